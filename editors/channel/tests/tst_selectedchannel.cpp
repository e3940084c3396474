// The selected-channel window's construction.
#include "editors/channel/SelectedChannel.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"

#include <QtTest>

// Constructs the window without a server and checks its object name, title and font family. The
// rows run it once with a null name, which falls back to the class name, and once with a given
// one.
class tst_SelectedChannel : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { qInitImages_hv2_briscai_resources(); }

    void objectName_data()
    {
        QTest::addColumn<QByteArray>("name");
        QTest::addColumn<QString>("expected");
        QTest::newRow("no name") << QByteArray() << QStringLiteral("SelectedChannel");
        QTest::newRow("a name") << QByteArray("second") << QStringLiteral("second");
    }
    void objectName()
    {
        QFETCH(QByteArray, name);
        QFETCH(QString, expected);
        // constData() of a null QByteArray points to an empty string, not null, so the null
        // pointer is passed explicitly.
        SelectedChannel w(nullptr, name.isNull() ? nullptr : name.constData());
        QCOMPARE(w.objectName(), expected);
        QCOMPARE(w.windowTitle(), QStringLiteral("Selected Channel"));
        QCOMPARE(w.font().family(), QStringLiteral("Halvard Dot Font 1"));
    }
};

QTEST_MAIN(tst_SelectedChannel)
#include "tst_selectedchannel.moc"
