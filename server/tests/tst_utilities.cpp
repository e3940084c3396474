// placeholder
#include <QtTest>
class tst_utilities : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_utilities)
#include "tst_utilities.moc"
