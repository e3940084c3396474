// What the editor writes to the debug log in the stand-in host's ordinary use: a start, layer
// changes and the selected-channel window on every kind of channel print nothing but the host's
// own lines. A control that a channel's kind does not have is simply not there.

#include "host/tests/HostScriptRun.h"

#include <QTest>

namespace {

const QStringList kStart = {QStringLiteral("connect"), QStringLiteral("ports console"),
                            QStringLiteral("activate"), QStringLiteral("show"),
                            QStringLiteral("sleep 300")};

// The console selects the channel (in its numbering of every channel) and the window follows.
QStringList selectAtConsole(std::initializer_list<int> channels)
{
    QStringList lines;
    for (int channel : channels)
        lines << QStringLiteral("console set kBackupKeySelect kKeySelectSelCh 0 %1").arg(channel)
              << QStringLiteral("sleep 400");
    return lines;
}

} // namespace

class tst_HostDebugLog : public QObject
{
    Q_OBJECT

private slots:
    void ordinaryUsePrintsOnlyTheHostsLines_data()
    {
        QTest::addColumn<QStringList>("script");
        QTest::newRow("start") << kStart;
        QStringList layers = kStart;
        for (int layer : {1, 2, 3, 0})
            layers << QStringLiteral("console set kBackupKeySelect kKeySelectLayer 0 %1").arg(layer)
                   << QStringLiteral("sleep 300");
        QTest::newRow("layer changes") << layers;
        QTest::newRow("selected channel on the stereo master")
            << kStart +
                   QStringList{QStringLiteral("menu Windows \"Selected Channel/Main View\""),
                               QStringLiteral("sleep 300")} +
                   selectAtConsole({56});
        // A stereo input, an AUX, a bus, the stereo master's right side, an input again.
        QTest::newRow("selected channel on each kind")
            << kStart +
                   QStringList{QStringLiteral("dclick Briscai;23/ChannelStrip3/chIndex_display"),
                               QStringLiteral("sleep 300")} +
                   selectAtConsole({33, 44, 49, 57, 0});
    }

    void ordinaryUsePrintsOnlyTheHostsLines()
    {
        QFETCH(QStringList, script);
        HostScriptRun host;
        QVERIFY2(host.run(script + QStringList{QStringLiteral("quit")}), qPrintable(host.errors()));
        QVERIFY2(host.exitCode() == 0, qPrintable(host.answers().join(u'\n') + host.errors()));
        QStringList others;
        for (const QString& line : host.errors().split(u'\n', Qt::SkipEmptyParts))
            if (!line.startsWith(QStringLiteral("editorhost: ")))
                others << line;
        QVERIFY2(others.isEmpty(), qPrintable(others.join(u'\n')));
    }
};

QTEST_GUILESS_MAIN(tst_HostDebugLog)
#include "tst_hostdebuglog.moc"
