// placeholder
#include <QtTest>
class tst_circularbuffer : public QObject
{
    Q_OBJECT
};
QTEST_MAIN(tst_circularbuffer)
#include "tst_circularbuffer.moc"
