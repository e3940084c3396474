// The picture pull-down menu against a real console server: values to pictures, frames and
// menu texts and back, choosing an item, stepping, and values the lists do not hold.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/CMenuObject.h"
#include "widgets/CPullDownMenu.h"

#include <QAction>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

constexpr int kChannel = 3;
// kGateKeyAUX: 0..7.
constexpr int kKeyAux = 3;
// The address the menu and the watcher bind to. The checks rely on it naming the same parameter
// that model() reads through kInputGate and kKeyAux.
const QString kAddress = QStringLiteral("03kInputGate/kGateKeyAUX");
const QString kStrip = QStringLiteral("PullDownWave.png");
// The position of a text is its value: Triangle is 1, Square is 3.
const QString kTexts = QStringLiteral("Sine;Triangle;Saw;Square");
const QString kThreePictures = QStringLiteral("ToggleLever0.png;ToggleLever2.png;ToggleLever4.png");

void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at,
               Qt::MouseButton button = Qt::LeftButton)
{
    // Qt's buttons() gives the state after the event, so a release reports no button held while a
    // press reports the one going down.
    const Qt::MouseButtons held = type == QEvent::MouseButtonRelease ? Qt::NoButton : button;
    QMouseEvent e(type, QPointF(at), QPointF(w->mapToGlobal(at)), button, held, Qt::NoModifier);
    // sendEvent() returns only after the widget has handled the event, so callers can check the
    // result on the next line.
    QCoreApplication::sendEvent(w, &e);
}

// Cuts frame k out of a strip whose frames are stacked from top to bottom. With frames 18 pixels
// high, frame 2 starts at row 36.
QImage frameOf(const QString& strip, int frames, int k)
{
    const QPixmap pm = NS_Utilities::loadPixmap(strip);
    const int h = pm.height() / frames;
    return pm.copy(0, k * h, pm.width(), h).toImage().convertToFormat(QImage::Format_RGB32);
}

QImage shown(QWidget& w)
{
    // grab() renders the widget without it being on screen. RGB32 here and in frameOf() gives both
    // images one format without alpha, so comparing them compares colours only.
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

} // namespace

// Each test builds its menu on a fresh server, drives it from one side (mouse, menu call or server
// write) and checks the other: the widget's picture and checked item, the value in the server, and
// the writes a separate notifier saw. Tests call watch() after their setup, so that m_written
// holds only what the step under test caused.
class tst_PullDownMenu : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    std::vector<int> m_written;
    // Owned by the test: deleted in watch() before it is replaced, and in cleanup().
    CSimpleNotifier* m_watch = nullptr;

    // Asks the server itself, so a check does not depend on what the menu believes.
    std::int32_t model() const { return m_server->getIndParam(kInputGate, kKeyAux, kChannel); }
    void setQuietly(std::int32_t v)
    {
        // The channel comes before the key here, the reverse of getIndParam(). Both are 3 at
        // present, so mind the order when changing either constant.
        m_server->memory()->GetElements()[kInputGate]->SetIndParam(std::uint32_t(kChannel), kKeyAux,
                                                                   v, 0);
    }
    void watch()
    {
        // Two live notifiers would both append to m_written, and a single write would be recorded
        // twice.
        delete m_watch;
        m_watch = CSimpleNotifier::Create(*m_server, m_server.get(), kAddress, kChannel, nullptr);
        connect(m_watch, &CSimpleNotifier::valueChanged, this,
                [this](int v) { m_written.push_back(v); });
        m_written.clear();
    }
    std::unique_ptr<CPullDownMenu> stripMenu(bool bound = true)
    {
        auto m = std::make_unique<CPullDownMenu>(nullptr, "wave");
        m->setnSubImages(4);
        m->setImageList(kStrip);
        if (bound) {
            m->setNamedAddress(kAddress);
            m_server->assignServerChannel(m.get(), kChannel);
        }
        // Setting the texts chooses the first one and, on a bound menu, writes 0. A test that
        // needs another starting value must therefore set it after this call.
        m->setMenuItemList(kTexts);
        return m;
    }

private slots:
    void initTestCase() { CImageServer::Instance(); }
    void init()
    {
        // Qt Test runs init() before every data row too, so no row inherits a value from the one
        // before.
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        setQuietly(0);
    }
    void cleanup()
    {
        // The notifier was created on the server, so it goes first. The menus are locals of the
        // test functions and are already gone by now.
        delete m_watch;
        m_watch = nullptr;
        m_server.reset();
    }

    void constructedMenu()
    {
        CPullDownMenu m(nullptr, "wave");
        QCOMPARE(m.numDefaultKind(), 0);
        QVERIFY(!m.isUndoEnable());
        QCOMPARE(m.nSubImages(), 1);
        QCOMPARE(m.lastMenuId(), -1);
        QVERIFY(m.menu());
        QCOMPARE(m.menu()->objectName(), QStringLiteral("popup"));
        QVERIFY(m.menu()->isHidden());
        // Empty entries are dropped, so they take up no value: Saw becomes 1, not 3.
        m.setMenuItemList(QStringLiteral(";Sine;;Saw;"));
        QCOMPARE(m.menuItemList(), QStringLiteral("Sine;Saw"));
    }

    void valueCountComesFromThePictures_data()
    {
        QTest::addColumn<QString>("list");
        QTest::addColumn<int>("subImages");
        QTest::addColumn<int>("values");
        QTest::addColumn<QSize>("size");
        // The value count is pictures times frames: three files of one frame give 3, one file of
        // four frames gives 4. The widget takes the size of one frame.
        QTest::newRow("three pictures") << kThreePictures << 1 << 3 << QSize(48, 20);
        QTest::newRow("strip of four") << kStrip << 4 << 4 << QSize(84, 18);
    }
    void valueCountComesFromThePictures()
    {
        QFETCH(QString, list);
        QFETCH(int, subImages);
        QFETCH(int, values);
        QFETCH(QSize, size);
        CPullDownMenu m(nullptr, "wave");
        m.setnSubImages(subImages);
        m.setImageList(list);
        QCOMPARE(m.valueCount(), values);
        QCOMPARE(m.size(), size);
        m.setCurrentImage(values - 1);
        QCOMPARE(m.current(), values - 1);
        // The first index past the end must leave the last picture current.
        m.setCurrentImage(values);
        QCOMPARE(m.current(), values - 1);
        // The strip has one picture: toggling always comes back to 0.
        m.toggleImage();
        // Three pictures go from 2 to 0 and then to 1; the strip goes from 3 to 0 and stays there.
        QCOMPARE(m.current(), subImages > 1 ? 0 : 0);
        m.toggleImage();
        QCOMPARE(m.current(), subImages > 1 ? 0 : 1);
    }

    // Each value shows its frame of the strip and checks its text.
    void valueShowsItsFrameAndText_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("Sine") << 0 << QStringLiteral("Sine");
        QTest::newRow("Saw") << 2 << QStringLiteral("Saw");
        QTest::newRow("Square") << 3 << QStringLiteral("Square");
    }
    void valueShowsItsFrameAndText()
    {
        QFETCH(int, value);
        QFETCH(QString, text);
        auto m = stripMenu();
        // As from the console.
        m_server->setIndParamAndDirty(kInputGate, kKeyAux, -1 - kChannel, value,
                                      TMemAPIBasic::dirtyAllFlags());
        // No host loop runs in between: the server's write must have reached the menu by the time
        // the call returns.
        QCOMPARE(m->current(), value);
        QCOMPARE(m->itemText(m->current()), text);
        QCOMPARE(m->valueOfText(text), value);
        // A menu id is not a value. The value is the position in actions(), and the action's data
        // carries the id.
        const int id = m->checkedId();
        QCOMPARE(m->menu()->actions().at(value)->text(), text);
        QCOMPARE(m->menu()->actions().at(value)->data().toInt(), id);
        QCOMPARE(shown(*m), frameOf(kStrip, 4, value));
    }

    void choosingATextWritesItsValue_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("value");
        QTest::newRow("Triangle") << QStringLiteral("Triangle") << 1;
        QTest::newRow("Square") << QStringLiteral("Square") << 3;
    }
    void choosingATextWritesItsValue()
    {
        QFETCH(QString, text);
        QFETCH(int, value);
        auto m = stripMenu();
        // Connected after stripMenu(), so the choice made while setting the texts is not counted.
        QSignalSpy changed(m.get(), &CPullDownMenu::valueChanged);
        watch();
        sendMouse(m.get(), QEvent::MouseButtonPress, QPoint(5, 5));
        QVERIFY(m->menu()->isVisible());
        QCOMPARE(m->menu()->owner(), m.get());
        // Under the owner (the platform may add its frame).
        const QPoint corner = m->mapToGlobal(QPoint(0, m->height()));
        QVERIFY((m->menu()->pos() - corner).manhattanLength() <= 4);
        QVERIFY(m->menu()->y() >= corner.y());
        QAction* item = m->menu()->actions().at(m->valueOfText(text));
        // trigger() stands in for the click on the item, and the menu is then closed explicitly.
        // The single entry in m_written shows that closing writes nothing more.
        item->trigger();
        m->menu()->close();
        QCOMPARE(model(), value);
        QCOMPARE(m_written, std::vector<int>{value});
        QCOMPARE(changed.count(), 1);
        QCOMPARE(m->lastMenuId(), item->data().toInt());
        QVERIFY(item->isChecked());
        for (QAction* other : m->menu()->actions())
            QCOMPARE(other->isChecked(), other == item);
    }

    void resetWritesTheDefault()
    {
        auto m = stripMenu();
        // Moves away from the default before watch(), so the one recorded write is the reset's.
        m->indexChanged(3);
        QCOMPARE(model(), 3);
        watch();
        m->reset2defaults(0);
        QCOMPARE(m->current(), 0);
        QCOMPARE(model(), 0);
        QCOMPARE(m_written, std::vector<int>{0});
        QCOMPARE(m->checkedId(), m->itemIds().at(0));
    }

    void rightPressOpensNothing()
    {
        auto m = stripMenu();
        sendMouse(m.get(), QEvent::MouseButtonPress, QPoint(5, 5), Qt::RightButton);
        QVERIFY(!m->menu()->isVisible());
    }

    void settingTheTextsChoosesTheFirst()
    {
        setQuietly(2);
        auto m = std::make_unique<CPullDownMenu>(nullptr, "wave");
        m->setnSubImages(4);
        m->setImageList(kStrip);
        m->setNamedAddress(kAddress);
        m_server->assignServerChannel(m.get(), kChannel);
        // Without items the model's 2 has nothing to show.
        QCOMPARE(m->current(), 0);
        // Without texts the pictures alone limit the index. Standing at 2 makes the fall to 0
        // below a real change.
        m->setCurrentImage(2);
        QCOMPARE(model(), 2);
        watch();
        m->setMenuItemList(kTexts);
        QCOMPARE(m->current(), 0);
        QCOMPARE(model(), 0);
        QCOMPARE(m_written, std::vector<int>{0});
        // An empty list keeps the items.
        m->setMenuItemList(QStringLiteral(";;"));
        QCOMPARE(m->menu()->actions().size(), 4);
    }

    void valuesOutsideTheListsAreIgnored_data()
    {
        QTest::addColumn<int>("value");
        QTest::newRow("beyond the items") << 5;
        QTest::newRow("the item count") << 4;
        QTest::newRow("negative") << -1;
    }
    void valuesOutsideTheListsAreIgnored()
    {
        QFETCH(int, value);
        auto m = stripMenu();
        // Starts at 1 rather than 0, so that a wrong fallback to the first item would show.
        m_server->setIndParamAndDirty(kInputGate, kKeyAux, -1 - kChannel, 1,
                                      TMemAPIBasic::dirtyAllFlags());
        QCOMPARE(m->current(), 1);
        const QImage before = shown(*m);
        const int checked = m->checkedId();
        watch();
        // The negative value goes only through the menu's own calls. For 4 and 5 the watcher
        // records this server write, hence the one expected entry below.
        if (value >= 0)
            m_server->setIndParamAndDirty(kInputGate, kKeyAux, -1 - kChannel, value,
                                          TMemAPIBasic::dirtyAllFlags());
        m->setCurrentImage(value);
        m->indexChanged(value);
        QCOMPARE(m->current(), 1);
        QCOMPARE(m->checkedId(), checked);
        QCOMPARE(shown(*m), before);
        // Nothing is written back.
        QCOMPARE(int(m_written.size()), value >= 0 ? 1 : 0);
    }

    void steppingStopsAtTheEnds_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("end");
        QTest::newRow("up") << 1 << true << 2;
        // Stepping does not wrap as toggleImage() does: up from 3 stays at 3 and writes nothing.
        QTest::newRow("up at the last") << 3 << true << 3;
        QTest::newRow("down") << 1 << false << 0;
        QTest::newRow("down at 0") << 0 << false << 0;
    }
    void steppingStopsAtTheEnds()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, end);
        auto m = stripMenu();
        m->indexChanged(start);
        watch();
        if (up)
            m->incMenu();
        else
            m->decMenu();
        QCOMPARE(m->current(), end);
        QCOMPARE(model(), end);
        QCOMPARE(m_written, end == start ? std::vector<int>{} : std::vector<int>{end});
        QCOMPARE(m->checkedId(), m->itemIds().at(end));
    }

    // A picture list shorter than the values: the missing pictures draw nothing.
    void pictureListShorterThanTheItems()
    {
        CPullDownMenu m(nullptr, "wave");
        // The unloadable name still counts as a picture, so there are two values, and value 1 can
        // be chosen and painted.
        m.setImageList(QStringLiteral("ToggleLever0.png;NoSuchPicture.png"));
        m.setMenuItemList(kTexts);
        QCOMPARE(m.valueCount(), 2);
        m.indexChanged(1);
        QCOMPARE(m.current(), 1);
        m.grab();
        // 3 has a text but no picture, so the menu stays at 1.
        m.indexChanged(3);
        QCOMPARE(m.current(), 1);
        // A strip lower than its frames.
        m.setnSubImages(100);
        m.setImageList(kStrip);
        m.indexChanged(2);
        // With 100 frames the four texts are the tighter limit, and 2 is accepted. The height
        // divided by 100 rounds down to 0, and painting must cope with that.
        QCOMPARE(m.current(), 2);
        m.grab();
    }

    void closingTheMenuReleasesTheOwner()
    {
        auto m = stripMenu();
        struct Releases : QObject
        {
            int count = 0;
            bool eventFilter(QObject*, QEvent* e) override
            {
                count += e->type() == QEvent::MouseButtonRelease;
                // Returning false lets the event go on to the menu; the filter only counts.
                return false;
            }
        } releases;
        m->installEventFilter(&releases);
        // Opened without a mouse press, so the one release counted comes from closing the menu.
        m->popup();
        m->menu()->close();
        QCOMPARE(releases.count, 1);
        // A release outside the menu leaves it open.
        m->popup();
        sendMouse(m->menu(), QEvent::MouseButtonRelease, QPoint(-20, -20));
        QVERIFY(m->menu()->isVisible());
        m->menu()->close();
    }
};

// The .moc include below must stay: the Q_OBJECT class lives in this .cpp, and Qt Test finds its
// slots through the code generated there.
APPSERVER_TEST_MAIN(tst_PullDownMenu)
#include "tst_pulldownmenu.moc"
