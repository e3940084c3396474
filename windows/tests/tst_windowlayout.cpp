// The saved window layout: the open windows captured back to front with their frames, layers
// and private data, written into the editor document byte for byte, and opened again after a
// load, from the event loop; layouts naming windows, layers or frames that no longer fit, and
// damaged layouts, open what still makes sense and never leave the workspace empty.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "editors/effects/HaloReverbForm.h"
#include "server/EEditorIdentifier.h"
#include "server/EditorDocument.h"
#include "server/TDocuSaveLoad.h"
#include "server/TEditorUIState.h"
#include "server/TMemAPI.h"
#include "windows/EditorWindows.h"
#include "windows/MainMixerLayerWindow.h"
#include "windows/WorkspaceWindows.h"

#include <QBuffer>
#include <QMainWindow>
#include <QMdiSubWindow>
#include <QPointer>
#include <QtTest>

#include <memory>

namespace {

// What a reopened window shows: its identifier, its frame, and for a mixer layer window
// whether it is an additional view and its layer.
struct Shown
{
    QString name;
    QRect frame;
    bool additional = false;
    int layer = -1;
    // The window's private data: its layer and the strips' section word.
    QVariant data;
    bool operator==(const Shown& o) const
    {
        return name == o.name && frame == o.frame && additional == o.additional &&
               layer == o.layer && data == o.data;
    }
};

char* toString(const Shown& s)
{
    return QTest::toString(QStringLiteral("%1 %2,%3 %4x%5 %6 layer %7")
                               .arg(s.name)
                               .arg(s.frame.x())
                               .arg(s.frame.y())
                               .arg(s.frame.width())
                               .arg(s.frame.height())
                               .arg(s.additional ? "view" : "primary")
                               .arg(s.layer));
}

QByteArray qt3Bytes(const std::function<void(QDataStream&)>& write)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out.setVersion(QDataStream::Qt_3_3);
    write(out);
    return bytes;
}

// A record of the layout as the document holds it.
QList<QVariant> record(const QVariant& identifier, const QVariant& frame,
                       const QVariant& data = QVariant(), const QVariant& selector = QVariant())
{
    return {identifier, frame, data, selector};
}

// Keeps the messages a refused document shows, instead of showing them.
class KeptMessages : public NS_Utilities::IDocuDialogs
{
public:
    QStringList messages;

    QString getSaveFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override
    {
        return QString();
    }
    QString getOpenFileName(QWidget*, const QString&, const QString&, const QString&,
                            QString*) override
    {
        return QString();
    }
    Button question(QWidget*, const QString&, const QString&, const QList<Button>&,
                    Button defaultButton, Button) override
    {
        return defaultButton;
    }
    void message(QWidget*, Icon, const QString&, const QString& text) override
    {
        messages.append(text);
    }
};

} // namespace

class tst_WindowLayout : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::unique_ptr<QMainWindow> m_host;
    QWorkspace* m_workspace = nullptr;
    KeptMessages m_dialogs;

    static void flushDeletes()
    {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    QList<Shown> shown() const
    {
        QList<Shown> out;
        for (QMdiSubWindow* frame : m_workspace->subWindowList(QMdiArea::StackingOrder)) {
            QWidget* w = frame->widget();
            if (!w || w->isHidden())
                continue;
            Shown s;
            s.name = w->objectName();
            s.frame = frame->geometry();
            if (auto* mixer = qobject_cast<MainMixerLayerWindow*>(w)) {
                s.additional = mixer->isSlaveWindow();
                s.layer = mixer->layer();
                mixer->ppd_save(s.data);
            }
            out << s;
        }
        return out;
    }
    int shownCount() const { return int(shown().size()); }
    QSize area() const { return m_workspace->viewport()->size(); }

    MainMixerLayerWindow* openView(int layer)
    {
        return m_server->editor_mixer_additionalView_helper(-1, &layer);
    }
    static void place(QWidget* window, const QRect& r)
    {
        WorkspaceWindows::frame(window)->setGeometry(r);
    }
    // Whatever is posted (the reopening, then the opening of the windows) has run.
    void settle() { runHostLoopFor(150); }

    QByteArray saveDocument()
    {
        QByteArray bytes;
        QDataStream out(&bytes, QIODevice::WriteOnly);
        out.setVersion(QDataStream::Qt_3_3);
        if (m_server->saveViaStream(out, 0) != 0)
            return QByteArray();
        return bytes;
    }
    int loadDocument(const QByteArray& bytes)
    {
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        return m_server->loadViaStream(in, 0);
    }
    // The layout as a document's stream holds it, read back by the server's layout.
    int loadLayout(const QList<QVariant>& records)
    {
        const QByteArray bytes = qt3Bytes([&](QDataStream& out) {
            for (const QVariant& v : records)
                out << v;
            EditorDocument::writeLayoutEnd(out);
        });
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        return m_server->uiState().loadViaStream(in);
    }
    // Opens the held layout as the shell does when the page is shown: the default window
    // when there is none.
    void activate()
    {
        m_server->closeAllEditors();
        if (!m_server->triggerSavedUILoading())
            m_server->editor_defaultWindow();
        settle();
    }

private slots:
    void initTestCase() { NS_Utilities::TDocuSaveLoad::setDialogs(&m_dialogs); }
    void cleanupTestCase() { NS_Utilities::TDocuSaveLoad::setDialogs(nullptr); }

    void init()
    {
        m_dialogs.messages.clear();
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        m_server->setEditorWindows(std::make_unique<EditorWindows>(*m_server));
        m_server->notifyTaskObject(-1, true);
        m_host = std::make_unique<QMainWindow>();
        m_workspace = new QWorkspace(m_host.get(), "Briscai");
        m_host->setCentralWidget(m_workspace);
        m_host->resize(1000, 800);
        m_host->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_host.get()));
        m_server->assignContext(m_workspace);
        runHostLoopFor(20);
    }

    void cleanup()
    {
        m_host.reset();
        flushDeletes();
        m_server.reset();
    }

    void newServerHoldsTheEmptyLayout()
    {
        QVERIFY(m_server->uiState().isEmpty());
        QVERIFY(m_server->savedLayout().isEmpty());
        QVERIFY(!m_server->triggerSavedUILoading());
    }

    // The primary window and two views on other layers, saved in a document, closed, and the
    // document opened again: the same windows, back to front, on the same frames and layers.
    void sessionReopensItsWindows()
    {
        MainMixerLayerWindow* primary = m_server->editor_defaultWindow();
        QVERIFY(primary);
        settle();
        primary->setLayer(2);
        MainMixerLayerWindow* first = openView(1);
        MainMixerLayerWindow* second = openView(3);
        QVERIFY(first && second);
        settle();
        place(primary, QRect(0, 0, 700, 500));
        place(first, QRect(120, 60, 500, 400));
        place(second, QRect(260, 180, 600, 420));
        // Sections folded differently in each window.
        QCOMPARE(primary->ppd_load(QVariant(0x02000003u)), 0);
        QCOMPARE(first->ppd_load(QVariant(0x01000105u)), 0);
        QCOMPARE(second->ppd_load(QVariant(0x03000040u)), 0);
        WorkspaceWindows::activate(first);
        settle();
        const QList<Shown> before = shown();
        QCOMPARE(before.size(), 3);
        // The first view was brought to the front.
        QCOMPARE(before.last().layer, 1);

        const QByteArray document = saveDocument();
        QVERIFY(!document.isEmpty());
        m_server->closeAllEditors();
        flushDeletes();
        QCOMPARE(shownCount(), 0);
        primary = openView(0);
        settle();

        QCOMPARE(loadDocument(document), 0);
        // Nothing opens before the event loop runs again.
        QCOMPARE(shown().size(), 1);
        settle();
        flushDeletes();
        QCOMPARE(shown(), before);
        QVERIFY(shown().first().layer == 2 && !shown().first().additional);
        QCOMPARE(shown().at(2).data, QVariant(0x01000105u));
    }

    // A page shown again reopens what was open when it went away.
    void deactivationKeepsTheWindows()
    {
        m_server->editor_defaultWindow();
        openView(3);
        settle();
        const QList<Shown> before = shown();
        QCOMPARE(m_server->updateUIState(), 0);
        m_server->closeAllEditors();
        flushDeletes();
        activate();
        flushDeletes();
        QCOMPARE(shown(), before);
    }

    // The window state after the current channel: one record a window, then the end record,
    // in Qt 3's stream forms.
    void recordsAsTheDocumentHoldsThem()
    {
        QByteArray empty;
        {
            QDataStream out(&empty, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_3_3);
            QCOMPARE(m_server->saveLoadUIstate(false, out, true), 0);
        }
        // An invalid variant is type 0 followed by a null string, as Qt 3 wrote it.
        const QByteArray invalid = QByteArray::fromHex("00000000ffffffff");
        const QByteArray end = invalid.repeated(4);
        const QByteArray channel =
            qt3Bytes([&](QDataStream& out) { out << qint32(m_server->currentChannel()); });
        QVERIFY(empty.endsWith(channel + end));

        MainMixerLayerWindow* mixer = m_server->editor_defaultWindow();
        settle();
        place(mixer, QRect(16, 32, 640, 480));
        MainMixerLayerWindow* view = openView(3);
        settle();
        place(view, QRect(100, 50, 300, 200));
        m_server->updateUIState();
        QByteArray two;
        {
            QDataStream out(&two, QIODevice::WriteOnly);
            out.setVersion(QDataStream::Qt_3_3);
            QCOMPARE(m_server->saveLoadUIstate(false, out, true), 0);
        }
        QVariant mixerData;
        mixer->ppd_save(mixerData);
        QVariant viewData;
        view->ppd_save(viewData);
        // String "23", rectangle as left, top, right, bottom, the private word, the selector.
        const QByteArray expected = QByteArray::fromHex("00000003000000040032003300000008"
                                                        "00000010000000200000028f000001ff") +
                                    qt3Bytes([&](QDataStream& out) { out << mixerData; }) +
                                    invalid +
                                    QByteArray::fromHex("00000003000000040032003300000008"
                                                        "00000064000000320000018f000000f9") +
                                    qt3Bytes([&](QDataStream& out) { out << viewData; }) +
                                    QByteArray::fromHex("0000001000000003") + end;
        QVERIFY(mixerData.isValid() && viewData.isValid());
        QCOMPARE(two.right(expected.size()).toHex(), expected.toHex());
        QCOMPARE(two.left(two.size() - expected.size()), empty.left(empty.size() - end.size()));
    }

    // A Halo hall window with its parameter panel folded away, saved in a document and opened
    // again: the panel stays folded.
    void reverbPanelReopensFolded()
    {
        const int unit = 1;
        m_server->setIndParam(kEffectAddOnEnable, 0, 58, 1, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 49, unit, 58, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->setIndParam(kEffect, 53, unit, 1, TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        auto* hall = qobject_cast<HaloReverbForm*>(m_server->editor_reverb_hall_helper(-1, unit));
        QVERIFY(hall);
        settle();
        hall->setMenuStatus(0);
        const QByteArray document = saveDocument();
        QVERIFY(!document.isEmpty());
        m_server->closeAllEditors();
        flushDeletes();
        QCOMPARE(loadDocument(document), 0);
        settle();
        flushDeletes();
        HaloReverbForm* reopened = nullptr;
        for (QMdiSubWindow* frame : m_workspace->subWindowList())
            if (auto* f = qobject_cast<HaloReverbForm*>(frame->widget()))
                reopened = f;
        QVERIFY(reopened);
        QCOMPARE(reopened->effectUnit(), unit);
        QCOMPARE(reopened->menuStatus(), 0);
        QVERIFY(reopened->params->isHidden());
    }

    // A primary editor the user closed is hidden, not gone; it is not saved.
    void hiddenWindowIsNotSaved()
    {
        MainMixerLayerWindow* mixer = m_server->editor_defaultWindow();
        openView(1);
        settle();
        mixer->close();
        settle();
        m_server->updateUIState();
        const QList<QVariant> layout = m_server->savedLayout();
        QCOMPARE(layout.size(), 4);
        QCOMPARE(layout.at(3), QVariant(1));
    }

    // The identifier is the part of the object name after its first ";"; a window without
    // one is saved whole, one without a name as identifier 0, and nothing ends the layout
    // early.
    void identifierFromTheObjectName_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("identifier");
        QTest::newRow("editor") << "Briscai;18"
                                << "18";
        QTest::newRow("two separators") << "Briscai;23;x"
                                        << "23;x";
        QTest::newRow("no separator") << "24"
                                      << "24";
        QTest::newRow("no name") << ""
                                 << "0";
        QTest::newRow("nothing after the separator") << "Briscai;"
                                                     << "0";
    }
    void identifierFromTheObjectName()
    {
        QFETCH(QString, name);
        QFETCH(QString, identifier);
        QWidget frame;
        auto* window = new QWidget(&frame);
        window->setObjectName(name);
        frame.setGeometry(30, 40, 200, 100);
        QByteArray bytes;
        QBuffer buffer(&bytes);
        buffer.open(QIODevice::WriteOnly);
        QDataStream out(&buffer);
        m_server->uiState().saveEditorWindowInfo(window, out);
        buffer.close();
        buffer.open(QIODevice::ReadOnly);
        QDataStream in(&buffer);
        QVariant fields[4];
        for (QVariant& v : fields)
            in >> v;
        QCOMPARE(fields[0], QVariant(identifier));
        // The frame around the window, where it stands in its own parent.
        QCOMPARE(fields[1].toRect(), QRect(30, 40, 200, 100));
        QVERIFY(!fields[2].isValid());
        QVERIFY(!fields[3].isValid());
    }

    // Records read back by the layout stop at the end record, whatever follows it.
    void readingStopsAtTheEndRecord()
    {
        const QByteArray bytes = qt3Bytes([](QDataStream& out) {
            for (const QVariant& v : record(QStringLiteral("23"), QRect(0, 0, 10, 10)))
                out << v;
            EditorDocument::writeLayoutEnd(out);
            out << QVariant(QStringLiteral("24")) << QVariant(QRect());
        });
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        QCOMPARE(m_server->uiState().loadViaStream(in), 0);
        QCOMPARE(m_server->savedLayout().size(), 4);
        QVERIFY(!in.atEnd());
    }

    // Saved layouts that no longer fit open what still makes sense; a workspace never stays
    // empty and no frame opens out of sight or without a size.
    void layoutsThatNoLongerFit_data()
    {
        QTest::addColumn<QList<QVariant>>("layout");
        // The windows expected, back to front: name, and the frame when it is known.
        QTest::addColumn<QStringList>("names");
        QTest::addColumn<QList<int>>("layers");
        QTest::addColumn<QList<QRect>>("frames");

        const QVariant mixer(QStringLiteral("23"));
        const QRect some(40, 30, 500, 400);
        QTest::newRow("no window of the identifier")
            << (record(QStringLiteral("21"), QRect(0, 0, 300, 300)) + record(mixer, some))
            << QStringList{"Briscai;23"} << QList<int>{-1} << QList<QRect>{some};
        QTest::newRow("identifier above the last")
            << (record(QStringLiteral("99"), some) + record(mixer, some, QVariant(), 2))
            << QStringList{"Briscai;23"} << QList<int>{2} << QList<QRect>{some};
        QTest::newRow("identifier that is no number")
            << (record(QStringLiteral("mixer"), some) + record(mixer, some, QVariant(), 1))
            << QStringList{"Briscai;23"} << QList<int>{1} << QList<QRect>{some};
        QTest::newRow("only windows that are gone: the default window")
            << (record(QStringLiteral("27"), some) + record(QStringLiteral("0"), some))
            << QStringList{"Briscai;23"} << QList<int>{-1} << QList<QRect>{};
        QTest::newRow("layer the console does not have")
            << (record(mixer, some, QVariant(), 7) + record(mixer, some, QVariant(), 3))
            << QStringList{"Briscai;23"} << QList<int>{3} << QList<QRect>{some};
        QTest::newRow("frame far outside")
            << record(mixer, QRect(5000, 4000, 600, 400)) << QStringList{"Briscai;23"}
            << QList<int>{-1} << QList<QRect>{QRect(-1, -1, 600, 400)};
        QTest::newRow("frame above and left")
            << record(mixer, QRect(-300, -200, 500, 400)) << QStringList{"Briscai;23"}
            << QList<int>{-1} << QList<QRect>{QRect(0, 0, 500, 400)};
        QTest::newRow("frame of no size")
            << record(mixer, QRect(10, 20, 0, 0)) << QStringList{"Briscai;23"} << QList<int>{-1}
            << QList<QRect>{QRect(10, 20, -1, -1)};
        QTest::newRow("frame larger than the workspace")
            << record(mixer, QRect(0, 0, 5000, 5000)) << QStringList{"Briscai;23"} << QList<int>{-1}
            << QList<QRect>{QRect(0, 0, -2, -2)};
        QTest::newRow("no frame") << record(mixer, QVariant()) << QStringList{"Briscai;23"}
                                  << QList<int>{-1} << QList<QRect>{};
        // Damaged: a field of a kind no editor writes; nothing of the layout is trusted.
        QTest::newRow("frame that is no rectangle")
            << (record(mixer, QStringLiteral("0,0,10,10"), QVariant(), 1) +
                record(mixer, some, QVariant(), 2))
            << QStringList{"Briscai;23"} << QList<int>{-1} << QList<QRect>{};
        QTest::newRow("identifier that is a rectangle")
            << (record(QRect(1, 2, 3, 4), some) + record(mixer, some, QVariant(), 2))
            << QStringList{"Briscai;23"} << QList<int>{-1} << QList<QRect>{};
        QTest::newRow("selector that is no number")
            << (record(mixer, some, QVariant(), QStringLiteral("one")) +
                record(mixer, some, QVariant(), 2))
            << QStringList{"Briscai;23"} << QList<int>{-1} << QList<QRect>{};
        // Private data the window cannot read: it opens as it opens by default.
        QTest::newRow("private data that is no word")
            << record(mixer, some, QStringLiteral("layer 2"), 1) << QStringList{"Briscai;23"}
            << QList<int>{1} << QList<QRect>{some};
        // Written by an older editor: the identifier as a number.
        QTest::newRow("identifier as a number")
            << record(QVariant(23), some, QVariant(), 3) << QStringList{"Briscai;23"}
            << QList<int>{3} << QList<QRect>{some};
    }
    void layoutsThatNoLongerFit()
    {
        QFETCH(QList<QVariant>, layout);
        QFETCH(QStringList, names);
        QFETCH(QList<int>, layers);
        QFETCH(QList<QRect>, frames);
        QCOMPARE(loadLayout(layout), 0);
        activate();
        flushDeletes();
        const QList<Shown> windows = shown();
        QStringList seen;
        for (const Shown& s : windows)
            seen << s.name;
        QCOMPARE(seen, names);
        for (int i = 0; i < windows.size(); ++i) {
            const Shown& s = windows.at(i);
            QCOMPARE(s.layer >= 0 && s.additional ? s.layer : -1, layers.at(i));
            // Never out of sight, never without a size, never larger than the workspace.
            // toString's text is the caller's to free: QVERIFY2 does not.
            const std::unique_ptr<char[]> shown(toString(s));
            QVERIFY2(QRect(QPoint(0, 0), area()).contains(s.frame), shown.get());
            QVERIFY(s.frame.width() > 0 && s.frame.height() > 0);
            if (i >= frames.size())
                continue;
            const QRect want = frames.at(i);
            if (want.x() >= 0)
                QCOMPARE(s.frame.topLeft(), want.topLeft());
            if (want.width() > 0)
                QCOMPARE(s.frame.size(), want.size());
            // -2: as large as the workspace lets it be.
            if (want.width() == -2)
                QCOMPARE(s.frame.size(), area());
            // -1 at the place: pushed back inside, against the far edges.
            if (want.x() == -1)
                QCOMPARE(s.frame.bottomRight(), QPoint(area().width() - 1, area().height() - 1));
        }
    }

    // A layout that ends early or holds what no writer writes is not read: the empty layout
    // is held, and the default window opens alone.
    void damagedLayoutOpensTheDefaultWindow_data()
    {
        QTest::addColumn<QByteArray>("bytes");
        const QByteArray whole = qt3Bytes([](QDataStream& out) {
            for (const QVariant& v :
                 record(QStringLiteral("23"), QRect(0, 0, 300, 300), QVariant(), 2))
                out << v;
            EditorDocument::writeLayoutEnd(out);
        });
        QTest::newRow("cut in the first record") << whole.left(20);
        QTest::newRow("cut before the end record") << whole.left(whole.size() - 32);
        QTest::newRow("cut in the end record") << whole.left(whole.size() - 3);
        QTest::newRow("unknown variant type") << QByteArray::fromHex("000000ff00000000") + whole;
        // A list variant claiming a billion entries.
        QTest::newRow("list variant") << QByteArray::fromHex("000000073b9aca00") + whole;
    }
    void damagedLayoutOpensTheDefaultWindow()
    {
        QFETCH(QByteArray, bytes);
        // Something was held before: the damaged layout replaces it with nothing.
        QCOMPARE(loadLayout(record(QStringLiteral("23"), QRect(0, 0, 100, 100), QVariant(), 3)), 0);
        QDataStream in(bytes);
        in.setVersion(QDataStream::Qt_3_3);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression("window layout is damaged"));
        QCOMPARE(m_server->uiState().loadViaStream(in), TEditorUIState::kFailed);
        QVERIFY(m_server->uiState().isEmpty());
        openView(1);
        settle();
        activate();
        flushDeletes();
        const QList<Shown> windows = shown();
        QCOMPARE(windows.size(), 1);
        QCOMPARE(windows.first().name, QStringLiteral("Briscai;23"));
        QVERIFY(!windows.first().additional);
    }

    // A stream that ends where the layout begins holds none.
    void missingLayoutIsTheEmptyOne()
    {
        QCOMPARE(loadLayout(record(QStringLiteral("23"), QRect(0, 0, 100, 100))), 0);
        QByteArray nothing;
        QDataStream in(nothing);
        QCOMPARE(m_server->uiState().loadViaStream(in), 0);
        QVERIFY(m_server->uiState().isEmpty());
    }

    // A document of another version or damaged is refused whole: the held layout and the open
    // windows stay as they were.
    void refusedDocumentKeepsTheLayout_data()
    {
        QTest::addColumn<int>("cut");
        QTest::addColumn<QString>("header");
        QTest::newRow("older version") << 0 << QStringLiteral("Version;0.90;Console;");
        QTest::newRow("cut in the layout") << 120 << QString();
    }
    void refusedDocumentKeepsTheLayout()
    {
        QFETCH(int, cut);
        QFETCH(QString, header);
        m_server->editor_defaultWindow();
        openView(2);
        settle();
        QByteArray document = saveDocument();
        QVERIFY(!document.isEmpty());
        const QList<QVariant> held = m_server->savedLayout();
        QCOMPARE(held.size(), 8);
        if (!header.isEmpty()) {
            const QString old = EditorDocument::headerText(QString());
            QByteArray from = qt3Bytes([&](QDataStream& out) { out << QVariant(old); });
            QByteArray to = qt3Bytes([&](QDataStream& out) { out << QVariant(header); });
            QVERIFY(document.contains(from.mid(8)));
            // The header is the document's first variant.
            QVariant first;
            QDataStream in(document);
            in.setVersion(QDataStream::Qt_3_3);
            in >> first;
            const QString model = first.toString().mid(old.size());
            const QByteArray was = qt3Bytes([&](QDataStream& out) { out << first; });
            document = qt3Bytes([&](QDataStream& out) { out << QVariant(header + model); }) +
                       document.mid(was.size());
        }
        if (cut > 0) {
            // The end of the window state: the layout's last bytes before the console data.
            const QByteArray end = QByteArray::fromHex("00000000ffffffff").repeated(4);
            const int at = int(document.indexOf(end));
            QVERIFY(at > 0);
            document = document.left(at + 4);
        }
        const QList<Shown> before = shown();
        QCOMPARE(loadDocument(document), int(TEditorUIState::kFailed));
        QCOMPARE(m_dialogs.messages.size(), 1);
        settle();
        QCOMPARE(m_server->savedLayout(), held);
        QCOMPARE(shown(), before);
    }

    // The frame a saved layout asks for, fitted to the workspace as it is now.
    void restoredFrame_data()
    {
        QTest::addColumn<QRect>("saved");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QRect>("expected");
        const QSize own(400, 300);
        QTest::newRow("fits") << QRect(10, 20, 200, 100) << own << QRect(10, 20, 200, 100);
        QTest::newRow("right of the area")
            << QRect(900, 20, 200, 100) << own << QRect(800, 20, 200, 100);
        QTest::newRow("below the area")
            << QRect(10, 5000, 200, 100) << own << QRect(10, 700, 200, 100);
        QTest::newRow("left and above")
            << QRect(-50, -60, 200, 100) << own << QRect(0, 0, 200, 100);
        QTest::newRow("no width") << QRect(10, 20, 0, 100) << own << QRect(10, 20, 400, 300);
        QTest::newRow("negative size") << QRect(10, 20, -5, -5) << own << QRect(10, 20, 400, 300);
        QTest::newRow("wider than the area")
            << QRect(30, 40, 3000, 100) << own << QRect(0, 40, 1000, 100);
        QTest::newRow("below the minimum") << QRect(30, 40, 20, 20) << own << QRect(30, 40, 50, 60);
    }
    void restoredFrame()
    {
        QFETCH(QRect, saved);
        QFETCH(QSize, size);
        QFETCH(QRect, expected);
        QCOMPARE(WorkspaceWindows::restoredFrame(QSize(1000, 800), saved, size, QSize(50, 60)),
                 expected);
    }
};

APPSERVER_TEST_MAIN(tst_WindowLayout)
#include "tst_windowlayout.moc"
