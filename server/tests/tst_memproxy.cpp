// placeholder
#include <QtTest>
class tst_memproxy : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_memproxy)
#include "tst_memproxy.moc"
