// placeholder
#include <QtTest>
class tst_notifiers : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_notifiers)
#include "tst_notifiers.moc"
