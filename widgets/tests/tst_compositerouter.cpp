// The routing grid against a real console server: its layout, the children's binding to the
// bus switches, the toggle at the press with its tracking picture, the value logic (on-value,
// inverted logic, bit mask), the surround pictures and the reads that never write back.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/MimeSourceFactory_hv2_briscai_resources.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "widgets/CCompositeRouter.h"
#include "widgets/CRouterChild.h"

#include <QBuffer>
#include <QDataStream>
#include <QMouseEvent>
#include <QPainter>
#include <QSignalSpy>
#include <QtTest>

#include <map>
#include <memory>

namespace {

// Also serves as a bit position: the bit mask tests expect the channel's own bit, 1 << 6 = 0x40,
// in the written value.
constexpr int kChannel = 6;
// Parameter index of the first bus switch. Bus k, counted from 1, sits at kRoutingBus1 + k - 1, so
// the eight buses take indexes 3 to 10.
constexpr int kRoutingBus1 = 3;

const QString kAddress = QStringLiteral("FEkInputRouting/");
const QString kPrefix = QStringLiteral("kRoutingBus%1");

// Numbers from 1 and joins with semicolons, the form the image list setters take: with n = 2,
// "RouteBus%1Off.png" becomes "RouteBus1Off.png;RouteBus2Off.png".
QString names(const QString& format, int n = 8)
{
    QStringList list;
    for (int i = 0; i < n; ++i)
        list << format.arg(i + 1);
    return list.join(QLatin1Char(';'));
}

// Unlike the bus pictures, the surround pictures are numbered from 0, so the list runs from
// RouteSurr0 to RouteSurr7.
QString surroundNames(const QString& kind)
{
    QStringList list;
    for (int i = 0; i < 8; ++i)
        list << QStringLiteral("RouteSurr%1%2.png").arg(i).arg(kind);
    return list.join(QLatin1Char(';'));
}

void click(QWidget* w, QEvent::Type type, const QPoint& pos,
           Qt::MouseButton button = Qt::LeftButton)
{
    // A release reports no button as still held, while a press includes its own button in the held
    // set, as Qt does for real mouse events.
    const Qt::MouseButtons buttons =
        type == QEvent::MouseButtonRelease ? Qt::MouseButtons() : Qt::MouseButtons(button);
    QMouseEvent e(type, QPointF(pos), w->mapToGlobal(QPointF(pos)), button, buttons,
                  Qt::NoModifier);
    // sendEvent delivers synchronously, so the grid has handled the event by the time click
    // returns and the tests can check the result on the next line.
    QCoreApplication::sendEvent(w, &e);
}

bool samePicture(const QPixmap& a, const QPixmap& b)
{
    // Null pictures never match, otherwise two names that both fail to load would count as the
    // same picture.
    return !a.isNull() && !b.isNull() && a.toImage() == b.toImage();
}

// A server whose parameters hold any value: room for the bits of a bit-mask parameter.
class WordServer : public TMemAPIBasic
{
public:
    WordServer() : TMemAPIBasic("Word", nullptr) {}
    // Keyed by index and channel. Tests fill and read it directly, which goes round setIndParam
    // and so leaves the write count alone.
    std::map<std::pair<int, int>, std::int32_t> values;
    using TMemAPIBasic::setIndParam;
    int read(int, const void*) override { return 0; }
    std::uint32_t getNumChannels(std::uint32_t) const override { return 8; }
    std::int32_t getIndParam(std::uint32_t e, std::uint32_t i, int ch) const override
    {
        // Entries that were never set read as 0, and so does every element but kInputRouting. The
        // surround mode therefore reads as 0 here, which is the stereo case.
        const auto found = values.find({int(i), ch});
        return e == kInputRouting && found != values.end() ? found->second : 0;
    }
    // The range must hold the largest value the bit mask rows write, 0x100 | 0x3 | 0x40 = 0x143.
    std::int32_t getIndParamMax(std::uint32_t, std::uint32_t, int) const override { return 0xFFFF; }
    int writes = 0;
    int setIndParam(int e, int i, int ch, std::int32_t v, std::uint32_t, EPostAction) override
    {
        // Counts each write before looking at the element, so a write to any element shows up in
        // the count even though only routing values are stored.
        ++writes;
        if (e == kInputRouting)
            values[{i, ch}] = v;
        return 0;
    }
};

} // namespace

class tst_CompositeRouter : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;

    // Takes the bus number from 1 and asks the server, not the grid, so it shows what was really
    // written.
    int bus(int k) const
    {
        return m_server->getIndParam(kInputRouting, kRoutingBus1 + k - 1, kChannel);
    }
    // Stores into the memory element directly instead of going through the server's setIndParam. A
    // test that changes a value this way after binding calls reloadMemoryAPIValues on the child to
    // make it pick the value up.
    void setQuietly(int element, int index, int channel, std::int32_t v)
    {
        m_server->memory()->GetElements()[element]->SetIndParam(std::uint32_t(channel),
                                                                std::uint32_t(index), v, 0);
    }
    void setBusQuietly(int k, std::int32_t v)
    {
        setQuietly(kInputRouting, kRoutingBus1 + k - 1, kChannel, v);
    }
    // Looks at the change mark for the hvFlags set only. The closing 0 leaves the mark in place,
    // where clearMarks passes 1 to the same call to take it away.
    bool marked(int k)
    {
        return m_server->getIndParamDirty(kInputRouting, kRoutingBus1 + k - 1, kChannel,
                                          TMemAPI::hvFlags(), 0) != 0;
    }
    // Call this right before the action under test; a mark found afterwards then belongs to that
    // action and not to the set-up or the binding.
    void clearMarks()
    {
        for (int k = 1; k <= 8; ++k)
            m_server->getIndParamDirty(kInputRouting, kRoutingBus1 + k - 1, kChannel,
                                       TMemAPI::hvFlags(), 1);
    }

    // Builds the grid with pictures and addresses but without a server, so a test can still change
    // logic, clip value, mask or pictures before it binds.
    std::unique_ptr<CCompositeRouter> makeGrid()
    {
        auto w = std::make_unique<CCompositeRouter>(nullptr, "routing");
        w->setNumChildren(8);
        w->setNumColumns(2);
        w->setMargin(5);
        w->setHeaderSpace(1);
        w->setPaddingH(9);
        w->setPaddingV(1);
        w->setOffImageList(names(QStringLiteral("RouteBus%1Off.png")));
        w->setOnImageList(names(QStringLiteral("RouteBus%1On.png")));
        w->setTrackingImageList(names(QStringLiteral("RouteBus%1Track.png")));
        w->setOffImageList2(surroundNames(QStringLiteral("Off")));
        w->setOnImageList2(surroundNames(QStringLiteral("On")));
        w->setTrackingImageList2(surroundNames(QStringLiteral("Track")));
        w->setChildNamedAddressPrefix(kPrefix);
        w->setNamedAddress(kAddress);
        return w;
    }
    // Takes over the grid passed in, or makes the usual one, and binds it to channel 6 of
    // m_server. The caller's grid is a local of the test function, so it is gone before cleanup
    // deletes the server it observes.
    std::unique_ptr<CCompositeRouter> boundGrid(std::unique_ptr<CCompositeRouter> w = {})
    {
        if (!w)
            w = makeGrid();
        m_server->assignServerChannel(w.get(), kChannel);
        return w;
    }

private slots:
    // Runs once ahead of all tests, because the picture comparisons need the embedded images to be
    // registered before loadPixmap looks them up by name.
    void initTestCase() { qInitImages_hv2_briscai_resources(); }
    // Qt Test calls init and cleanup around each test function and each data row, so every row
    // gets its own server. The surround mode is set to 0 explicitly, so a test that chooses no
    // mode starts in stereo whatever the server came up with.
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
        setQuietly(kSceneSurroundMode, 0, 0, 0);
    }
    void cleanup() { m_server.reset(); }

    void constructedGridHasItsDefaults()
    {
        CCompositeRouter w;
        QCOMPARE(w.tableId(), 5);
        QCOMPARE(w.margin(), 2);
        QCOMPARE(w.headerSpace(), 0);
        QCOMPARE(w.paddingH(), 2);
        QCOMPARE(w.paddingV(), 2);
        QCOMPARE(w.numColumns(), 1);
        QCOMPARE(w.clickDelay(), 100);
        QCOMPARE(w.childSize(), QSize(10, 10));
        QCOMPARE(w.numDefaultKind(), 0);
        QVERIFY(!w.isUndoEnable());
        QVERIFY(!w.surroundModeNotifier());
        // A request for 0 columns still leaves one column.
        w.setNumColumns(0);
        QCOMPARE(w.numColumns(), 1);
    }

    void layoutGivesTheGridItsSize_data()
    {
        QTest::addColumn<int>("children");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<QList<QPoint>>("places");
        // Children fill row by row. Columns start at 5 and 5 + 10 + 9 = 24, rows at 1 and then
        // every 10 + 1 = 11 pixels. The width is 24 + 10 + 5 = 39 with the margin on both sides;
        // the height is 34 + 10 = 44 with nothing added below.
        QTest::newRow("channel strip")
            << 8 << QSize(39, 44) << QList<QPoint>{{5, 1},  {24, 1},  {5, 12}, {24, 12},
                                                   {5, 23}, {24, 23}, {5, 34}, {24, 34}};
        QTest::newRow("three in two columns")
            << 3 << QSize(39, 22) << QList<QPoint>{{5, 1}, {24, 1}, {5, 12}};
        // A single child takes up only one column although two are set: 5 + 10 + 5 = 20 wide and 1
        // + 10 = 11 high.
        QTest::newRow("one") << 1 << QSize(20, 11) << QList<QPoint>{{5, 1}};
    }
    void layoutGivesTheGridItsSize()
    {
        QFETCH(int, children);
        QFETCH(QSize, size);
        QFETCH(QList<QPoint>, places);
        // No pictures are set, so the children keep their default size of 10 x 10, on which the
        // expected places are based.
        CCompositeRouter w;
        w.setNumColumns(2);
        w.setMargin(5);
        w.setHeaderSpace(1);
        w.setPaddingH(9);
        w.setPaddingV(1);
        w.setNumChildren(children);
        QCOMPARE(w.size(), size);
        QCOMPARE(w.minimumSize(), size);
        const QList<CRouterChild*> list = w.routerChildren();
        QCOMPARE(list.size(), places.size());
        for (int i = 0; i < list.size(); ++i) {
            QCOMPARE(list.at(i)->rect(), QRect(places.at(i), QSize(10, 10)));
            QCOMPARE(list.at(i)->childIndex(), i);
        }
    }

    void plainPicturesSetTheChildSize()
    {
        CCompositeRouter w;
        w.setNumChildren(2);
        const QPixmap first = NS_Utilities::loadPixmap(QStringLiteral("RouteBus1Off.png"));
        QVERIFY(!first.isNull());
        // The empty entry between the two semicolons is dropped, so the second picture moves up to
        // child 1 instead of leaving it without one. The first picture sets the size for all
        // children.
        w.setOffImageList(QStringLiteral("RouteBus1Off.png;;RouteBus2Off.png"));
        QCOMPARE(w.offImageList(), QStringLiteral("RouteBus1Off.png;RouteBus2Off.png"));
        QCOMPARE(w.childSize(), first.size());
        QCOMPARE(w.routerChildren().at(1)->rect().size(), first.size());
        // The surround lists leave the size alone.
        w.setChildSize(QSize(3, 3));
        w.setOnImageList2(QStringLiteral("RouteSurr0On.png"));
        QCOMPARE(w.childSize(), QSize(3, 3));
    }

    void childrenBindTheBuses()
    {
        auto w = boundGrid();
        const QList<CRouterChild*> list = w->routerChildren();
        QCOMPARE(list.size(), 8);
        for (int k = 1; k <= 8; ++k) {
            CRouterChild* c = list.at(k - 1);
            // A child's address is the grid's address followed by the prefix, with the child's
            // number from 1 put in for %1.
            QCOMPARE(c->namedAddress(), kAddress + kPrefix.arg(k));
            QCOMPARE(c->globalElement(), int(kInputRouting));
            QCOMPARE(int(c->index()), kRoutingBus1 + k - 1);
            QCOMPARE(int(c->channel()), kChannel);
            // The server must know each child as an observer, since that is how changes on the
            // console reach it.
            QVERIFY(m_server->findObserver(c->uniqueKey()));
        }
        // makeGrid has no call to show, and a new top-level widget counts as hidden, so this
        // checks that a bound grid has become visible.
        QVERIFY(!w->isHidden());
        QVERIFY(w->isEnabled());
        // The parameters belong to the children; the grid itself does not report as ready even
        // after a successful binding.
        QVERIFY(!w->memAPIReady());
        // The surround mode and the 3 x 8 bus assignments repaint the grid.
        QVERIFY(w->surroundModeNotifier());
        // One notifier for the surround mode plus 3 x 8 = 24 for the bus assignments makes 25. The
        // search is limited to direct children, so notifiers held deeper down would not be
        // counted.
        QCOMPARE(w->findChildren<CSimpleNotifier*>(Qt::FindDirectChildrenOnly).size(), 25);
    }

    void consoleStateShowsWithoutEcho_data()
    {
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<bool>("on");
        QTest::newRow("on") << 1 << false << true;
        QTest::newRow("off") << 0 << false << false;
        QTest::newRow("inverted on") << 1 << true << false;
        QTest::newRow("inverted off") << 0 << true << true;
    }
    void consoleStateShowsWithoutEcho()
    {
        QFETCH(int, value);
        QFETCH(bool, inverted);
        QFETCH(bool, on);
        // Starts from the opposite value, so the expected state differs from the one at binding
        // and the wait below passes only once the change has arrived.
        setBusQuietly(3, 1 - value);
        auto w = makeGrid();
        w->setInvertedLogic(inverted);
        // Hands the grid to boundGrid and swaps the returned pointer back into w, so the logic is
        // set before the binding reads the first value.
        boundGrid(std::move(w)).swap(w);
        CRouterChild* c = w->routerChildren().at(2);
        clearMarks();
        // Marks the change with every flag but the hv ones. As marked looks at the hv flags only,
        // a mark on bus 3 afterwards could come only from the grid writing the value back.
        m_server->setIndParam(kInputRouting, kRoutingBus1 + 2, kChannel, value,
                              TMemAPI::dirtyAllWOhvFlags(), TMemAPI::kNoPost);
        m_server->trigerMemAPITask(kInputRouting, kRoutingBus1 + 2, kChannel);
        // The notification arrives through the host loop, so the state has to be waited for and
        // cannot be read straight after the trigger.
        QVERIFY(runHostLoopUntil([&] { return c->isOn() == on; }));
        QVERIFY(!marked(3));
        QCOMPARE(bus(3), value);
    }

    void pressTogglesAndWrites_data()
    {
        QTest::addColumn<bool>("inverted");
        QTest::addColumn<int>("clip");
        QTest::addColumn<int>("written");
        // Clip values 0 and 1 both give 1 as the value written for on. With inverted logic on is
        // written as 0, which is why that row starts the bus at 1.
        QTest::newRow("plain") << false << 0 << 1;
        QTest::newRow("inverted") << true << 0 << 0;
        QTest::newRow("clip value 1") << false << 1 << 1;
    }
    void pressTogglesAndWrites()
    {
        QFETCH(bool, inverted);
        QFETCH(int, clip);
        QFETCH(int, written);
        // Every row starts in the off state, so the press always has to switch on: inverted logic
        // reads 1 as off, plain logic reads 0 as off.
        setBusQuietly(5, inverted ? 1 : 0);
        auto w = makeGrid();
        w->setInvertedLogic(inverted);
        w->setBoolClipValue(clip);
        boundGrid(std::move(w)).swap(w);
        CRouterChild* c = w->routerChildren().at(4);
        QVERIFY(!c->isOn());
        clearMarks();
        const QPoint p = c->rect().center();
        click(w.get(), QEvent::MouseButtonPress, p);
        // The state and the server value change at the press already; the release ends only the
        // pressed state and, later, the tracking picture.
        QVERIFY(c->isOn());
        QVERIFY(c->tracking());
        QCOMPARE(w->pressedChild(), c);
        QCOMPARE(bus(5), written);
        QVERIFY(marked(5));
        // The neighbouring bus stays unmarked, so the press wrote to its own child's parameter
        // only.
        QVERIFY(!marked(4));
        click(w.get(), QEvent::MouseButtonRelease, p);
        QVERIFY(!w->pressedChild());
        // The tracking picture stays for the click delay.
        QVERIFY(c->tracking());
        QVERIFY(c->clickDelayTimer() && c->clickDelayTimer()->isActive());
        QCOMPARE(c->clickDelayTimer()->interval(), 100);
        // The delay is 100 ms by default; the longer limit leaves room for a slow machine.
        QTRY_VERIFY_WITH_TIMEOUT(!c->tracking(), 1000);
        QVERIFY(c->isOn());
    }

    void releaseWithoutTrackingPictureEndsTrackingAtOnce()
    {
        auto w = makeGrid();
        // With no tracking pictures there is nothing to keep on show, so the release ends tracking
        // directly and no delay timer is created. The press still sets the tracking state.
        w->setTrackingImageList(QString());
        boundGrid(std::move(w)).swap(w);
        CRouterChild* c = w->routerChildren().at(0);
        click(w.get(), QEvent::MouseButtonPress, c->rect().center());
        QVERIFY(c->tracking());
        click(w.get(), QEvent::MouseButtonRelease, c->rect().center());
        QVERIFY(!c->tracking());
        QVERIFY(!c->clickDelayTimer());
    }

    void pressesThatDoNothing()
    {
        setBusQuietly(1, 0);
        auto w = boundGrid();
        clearMarks();
        CRouterChild* c = w->routerChildren().at(0);
        click(w.get(), QEvent::MouseButtonPress, c->rect().center(), Qt::RightButton);
        // x = 16 lies in the padding between the columns, which for children 10 wide runs from 15
        // to 23, so the press hits no child.
        click(w.get(), QEvent::MouseButtonPress, QPoint(16, 1));
        click(w.get(), QEvent::MouseButtonRelease, QPoint(16, 1));
        QVERIFY(!c->isOn());
        QVERIFY(!w->pressedChild());
        QCOMPARE(bus(1), 0);
        QVERIFY(!marked(1));
    }

    void bitMaskLogic_data()
    {
        QTest::addColumn<int>("mask");
        QTest::addColumn<int>("value");
        QTest::addColumn<bool>("on");
        QTest::addColumn<int>("afterPress");
        // Bit 6, that is 0x40. Each row expects this bit in the value after the press, whether the
        // press switches on or off.
        const int own = 1 << kChannel;
        // A mask of the own channel's bit reads as on whatever the value.
        QTest::newRow("own bit, value 0") << own << 0 << true << own;
        // 0x100 & 0x3 is 0, so the child is off. The press switches on by setting the mask bits
        // and the own bit and keeps the rest: 0x143.
        QTest::newRow("mask bits clear") << 0x3 << 0x100 << false << (0x100 | 0x3 | own);
        // One mask bit is enough for on: 0x102 & 0x3 is 2. Switching off clears both mask bits,
        // keeps 0x100 and sets the own bit: 0x140.
        QTest::newRow("a mask bit set") << 0x3 << 0x102 << true << ((0x102 & ~0x3) | own);
    }
    void bitMaskLogic()
    {
        QFETCH(int, mask);
        QFETCH(int, value);
        QFETCH(bool, on);
        QFETCH(int, afterPress);
        WordServer server;
        const int index = kRoutingBus1 + 1;
        server.values[{index, kChannel}] = value;
        auto w = makeGrid();
        w->setBitMask(mask);
        server.assignServerChannel(w.get(), kChannel);
        CRouterChild* c = w->routerChildren().at(1);
        QCOMPARE(c->isOn(), on);
        // Binding reads the value and must leave it untouched, including bits outside the mask.
        QCOMPARE(server.values[std::make_pair(index, kChannel)], value);
        click(w.get(), QEvent::MouseButtonPress, c->rect().center());
        QCOMPARE(c->isOn(), !on);
        QCOMPARE(server.values[std::make_pair(index, kChannel)], afterPress);
        // Destroys the grid while the server it is bound to still exists.
        w.reset();
    }

    void readsNeverWriteBack()
    {
        WordServer server;
        const int index = kRoutingBus1;
        server.values[{index, kChannel}] = 0;
        auto w = makeGrid();
        server.assignServerChannel(w.get(), kChannel);
        CRouterChild* c = w->routerChildren().first();
        QVERIFY(!c->isOn());
        server.values[{index, kChannel}] = 1;
        // The value was changed in the map without any notification, so the child learns of it
        // only by reading again. The write count must stay 0 through both the binding and this
        // reload.
        c->reloadMemoryAPIValues();
        QVERIFY(c->isOn());
        QCOMPARE(server.writes, 0);
        // A reset is a deliberate change and does write, exactly once, unlike the reads before it.
        c->reset2defaults(0);
        QVERIFY(!c->isOn());
        QCOMPARE(server.writes, 1);
        QCOMPARE(server.values[std::make_pair(index, kChannel)], 0);
        w.reset();
    }

    void resetAndPasteWrite()
    {
        setBusQuietly(1, 1);
        setBusQuietly(2, 0);
        auto w = boundGrid();
        CRouterChild* first = w->routerChildren().at(0);
        CRouterChild* second = w->routerChildren().at(1);
        clearMarks();
        // Bus 1 starts at 1 and its default must be 0, otherwise the reset would change nothing
        // and the checks below would prove nothing.
        const int def = m_server->getIndParamDefault(kInputRouting, kRoutingBus1, kChannel);
        QCOMPARE(def, 0);
        first->reset2defaults(0);
        QVERIFY(!first->isOn());
        QCOMPARE(bus(1), 0);
        QVERIFY(marked(1));

        // A record of bus 2 pastes into bus 2 only.
        setBusQuietly(2, 1);
        second->reloadMemoryAPIValues();
        QByteArray bytes;
        {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::WriteOnly);
            QDataStream out(&buffer);
            second->copyParameters(out, 0);
        }
        // Opens a new buffer on each call, so every paste reads the same record from its
        // beginning.
        auto paste = [&](CRouterChild* into) {
            QBuffer buffer(&bytes);
            buffer.open(QIODevice::ReadOnly);
            QDataStream in(&buffer);
            into->pasteParameters(in, 0);
        };
        // The record holds a 1 from bus 2 and bus 1 stands at 0, so a paste that ignored the
        // record's bus would show up as a 1 here.
        paste(first);
        QCOMPARE(bus(1), 0);
        // Puts bus 2 back to 0 and reloads the child, so the 1 found after the paste can only come
        // from the record.
        setBusQuietly(2, 0);
        second->reloadMemoryAPIValues();
        QVERIFY(!second->isOn());
        clearMarks();
        paste(second);
        QVERIFY(second->isOn());
        QCOMPARE(bus(2), 1);
        QVERIFY(marked(2));
    }

    void contextOperationsActOnTheBusUnderTheMouse()
    {
        auto w = boundGrid();
        CRouterChild* c = w->routerChildren().at(3);
        QMouseEvent on(QEvent::MouseButtonPress, QPointF(c->rect().center()), QPointF(),
                       Qt::RightButton, Qt::RightButton, Qt::NoModifier);
        // The grid passes on the child under the mouse position as the target for context
        // operations; in the gap between the columns it gives a null pointer, which callers must
        // expect.
        QCOMPARE(w->realMemoryProxy(&on), static_cast<TMemProxy*>(c));
        QMouseEvent off(QEvent::MouseButtonPress, QPointF(16, 5), QPointF(), Qt::RightButton,
                        Qt::RightButton, Qt::NoModifier);
        QCOMPARE(w->realMemoryProxy(&off), static_cast<TMemProxy*>(nullptr));
    }

    void surroundPictures_data()
    {
        QTest::addColumn<int>("mode");
        QTest::addColumn<int>("child");
        QTest::addColumn<int>("assignment");
        QTest::addColumn<QString>("picture");
        // The modes are 0 for stereo, 1 for 3-1, 2 for 5.1 and 3 for 6.1. Children count from 0
        // and plain pictures from 1, so child 2 shows RouteBus3.
        QTest::newRow("stereo") << 0 << 2 << 5 << QStringLiteral("RouteBus3Off.png");
        QTest::newRow("5.1 bus assigned to LFE")
            << 2 << 2 << 5 << QStringLiteral("RouteSurr6Off.png");
        QTest::newRow("5.1 beyond the surround buses")
            << 2 << 6 << 1 << QStringLiteral("RouteBus7Off.png");
        QTest::newRow("3-1 child 4 stays plain")
            << 1 << 4 << 2 << QStringLiteral("RouteBus5Off.png");
        QTest::newRow("3-1 assigned to surround")
            << 1 << 3 << 3 << QStringLiteral("RouteSurr7Off.png");
        // An assignment number is not a picture number; the mode decides. Value 5 gives picture 6
        // in 5.1 but picture 5 in 6.1, where the LFE is value 6 and again shows picture 6.
        QTest::newRow("6.1 assigned to back surround")
            << 3 << 6 << 5 << QStringLiteral("RouteSurr5Off.png");
        QTest::newRow("6.1 bus 1 assigned to LFE")
            << 3 << 0 << 6 << QStringLiteral("RouteSurr6Off.png");
    }
    void surroundPictures()
    {
        QFETCH(int, mode);
        QFETCH(int, child);
        QFETCH(int, assignment);
        QFETCH(QString, picture);
        setQuietly(kSceneSurroundMode, 0, 0, mode);
        // The assignment table has no entry for stereo, so 5.1, mode 2, is stored at index 1 with
        // the child as the channel. The stereo row's assignment is never written.
        if (mode > 0)
            setQuietly(kSetupSurrBusAssign, mode - 1, child, assignment);
        auto w = boundGrid();
        const QPixmap expected = NS_Utilities::loadPixmap(picture);
        QVERIFY(samePicture(w->getImage(false, false, child), expected));

        QImage image(w->size(), QImage::Format_ARGB32);
        image.fill(Qt::transparent);
        QPainter p(&image);
        w->repaintScreenPrimitive(p, nullptr);
        p.end();
        const QRect r = w->routerChildren().at(child)->rect();
        // Checks the painted result as well as getImage. QImage comparison also depends on the
        // format, so the expected picture is converted to that of the canvas.
        QCOMPARE(image.copy(r), expected.toImage().convertToFormat(QImage::Format_ARGB32));
    }

    void picturesByState()
    {
        CCompositeRouter w;
        w.setOffImageList(names(QStringLiteral("RouteBus%1Off.png"), 2));
        w.setOnImageList(names(QStringLiteral("RouteBus%1On.png"), 2));
        w.setTrackingImageList(names(QStringLiteral("RouteBus%1Track.png"), 2));
        const auto pic = [](const char* n) { return NS_Utilities::loadPixmap(QLatin1String(n)); };
        // The arguments are the on state, the tracking state and the child counted from 0.
        QVERIFY(samePicture(w.getImage(true, false, 1), pic("RouteBus2On.png")));
        QVERIFY(samePicture(w.getImage(false, true, 1), pic("RouteBus2Track.png")));
        QVERIFY(samePicture(w.getImage(false, false, 0), pic("RouteBus1Off.png")));
        // Guards the checks above: if the on and off pictures were alike, a wrong choice between
        // them would go unnoticed.
        QVERIFY(!samePicture(pic("RouteBus1Off.png"), pic("RouteBus1On.png")));
        // The lists hold two pictures, so 2 is just past the end; an index outside the list on
        // either side gives a null picture.
        QVERIFY(w.getImage(true, false, 2).isNull());
        QVERIFY(w.getImage(true, false, -1).isNull());
    }

    void childWithoutPictureIsOutlined()
    {
        CCompositeRouter w;
        w.setNumChildren(1);
        QImage image(w.size(), QImage::Format_ARGB32);
        image.fill(Qt::white);
        QPainter p(&image);
        w.repaintScreenPrimitive(p, nullptr);
        p.end();
        const QRect r = w.routerChildren().first()->rect();
        // QRect's bottomRight is the last pixel inside the rectangle, so both corners belong to
        // the outline, while the white centre shows that the inside is not filled.
        QCOMPARE(image.pixelColor(r.topLeft()), QColor(Qt::black));
        QCOMPARE(image.pixelColor(r.bottomRight()), QColor(Qt::black));
        QCOMPARE(image.pixelColor(r.center()), QColor(Qt::white));
    }

    void addressProblems_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("windowChannel");
        QTest::addColumn<bool>("hidden");
        QTest::addColumn<bool>("enabled");
        // An address that cannot be resolved leaves the grid visible but disabled. A good address
        // whose window channel is out of range hides the grid instead and leaves it enabled.
        QTest::newRow("unknown name")
            << QStringLiteral("03kNoSuchElement/") << kChannel << false << false;
        QTest::newRow("fixed channel beyond the element")
            << QStringLiteral("7FkInputRouting/") << kChannel << false << false;
        QTest::newRow("window channel not covered") << kAddress << 250 << true << true;
    }
    void addressProblems()
    {
        QFETCH(QString, address);
        QFETCH(int, windowChannel);
        QFETCH(bool, hidden);
        QFETCH(bool, enabled);
        CCompositeRouter w;
        w.setNumChildren(2);
        w.setChildNamedAddressPrefix(kPrefix);
        w.setNamedAddress(address);
        // A new top-level widget counts as hidden, so it is shown first; a grid hidden afterwards
        // was then hidden by the assignment.
        w.show();
        m_server->assignServerChannel(&w, windowChannel);
        QCOMPARE(w.isHidden(), hidden);
        QCOMPARE(w.isEnabled(), enabled);
        CRouterChild* c = w.routerChildren().first();
        QVERIFY(!c->bound());
        // Reloading a child that has no binding must leave it off.
        c->reloadMemoryAPIValues();
        QVERIFY(!c->isOn());
    }
};

APPSERVER_TEST_MAIN(tst_CompositeRouter)
#include "tst_compositerouter.moc"
