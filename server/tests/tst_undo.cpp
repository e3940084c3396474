// placeholder
#include <QtTest>
class tst_undo : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_undo)
#include "tst_undo.moc"
