// The surround panner against a real console server: the puck's travel and scale from its
// pictures, the drag that writes both positions for the console, the console's changes that
// move the puck without an echo, reset, copy and paste of the pair, and the guarded bindings.
#include "ElementNumbers.h"
#include "appserver/tests/HostLoop.h"
#include "images/CImageServer.h"
#include "memory/CMixerMemory.h"
#include "model/CElement.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "server/TParamInfo.h"
#include "widgets/CSurround.h"

#include <QBuffer>
#include <QDataStream>
#include <QMouseEvent>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QtTest>

#include <memory>
#include <thread>

namespace {

constexpr int kChannel = 3;
constexpr int kUnit = 1;
// The input channel's left-right and front-rear positions.
constexpr int kX = 5;
// The input's y is stored with the front positive, while position() has the rear positive, so a
// stored 20 is a position of -20.
constexpr int kY = 6;
// kEffect/kEffectParam1 and the parameter after it.
constexpr int kFxX = 16;
// An effect's pair is stored from 0 upwards with 63 as the centre: stored 73 and 43 are the
// position (10, -20).
constexpr int kFxY = 17;

// FE takes the channel the window is given in assignServerChannel(), so one address serves panners
// on different channels. Prefixes such as 03 or 3C are the channel itself, in hexadecimal.
const QString kInputAddress = QStringLiteral("FEkInputSurround");
const QString kEffectAddress = QStringLiteral("FEkEffect/kEffectParam1");

const QString kField = QStringLiteral("6710_SE_5-1.png");
const QString kPuck = QStringLiteral("6711_SE_5-2.png");

// Takes the button that caused the event apart from the buttons held: a move has no cause but the
// left button held, a release has the left button as cause and none held.
void sendMouse(QWidget* w, QEvent::Type type, const QPoint& at, Qt::MouseButton button,
               Qt::MouseButtons buttons)
{
    const QPointF local(at);
    QMouseEvent e(type, local, w->mapToGlobal(local), button, buttons, Qt::NoModifier);
    QCoreApplication::sendEvent(w, &e);
}

void press(QWidget* w, const QPoint& at, Qt::MouseButton button = Qt::LeftButton)
{
    sendMouse(w, QEvent::MouseButtonPress, at, button, button);
}

void moveTo(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseMove, at, Qt::NoButton, Qt::LeftButton);
}

void release(QWidget* w, const QPoint& at)
{
    sendMouse(w, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}

// With the 201 x 201 field and the 11 x 11 puck: the pointer that grabs the puck at the centre
// of the field (hot spot 1 left and 3 up of the pointer, the puck's middle 5 pixels in).
const QPoint kCentrePointer(95 + 5 + 1, 95 + 5 + 3);

// One format for the grabbed widget and its source pictures, so that pixel values can be compared
// and OR-ed bit by bit.
QImage premultiplied(const QPixmap& pm)
{
    return pm.toImage().convertToFormat(QImage::Format_ARGB32_Premultiplied);
}

} // namespace

// The tests change a parameter in three ways and tell them apart by what follows. setQuietly()
// changes only the stored value, setFromConsole() also notifies the panner but leaves no console
// mark, and a drag writes as a user does and sets the mark. A test that expects marks clears them
// beforehand, so that what it finds comes from the step under test.
class tst_Surround : public QObject
{
    Q_OBJECT

    std::unique_ptr<TMemAPI> m_server;
    CImageServer* m_images = nullptr;

    std::int32_t param(int element, int index, int channel) const
    {
        return m_server->getIndParam(element, index, channel);
    }
    // Straight into the element: no marks, no alerts, so that the binding hears nothing.
    void setQuietly(int element, int index, int channel, std::int32_t v)
    {
        m_server->memory()->GetElements()[element]->SetIndParam(std::uint32_t(channel),
                                                                std::uint32_t(index), v, 0);
    }
    // A change made elsewhere (the console, another view): shown, never sent back.
    void setFromConsole(int element, int index, int channel, std::int32_t v)
    {
        // Stores the value without the mark that markedForConsole() looks for; the trigger that
        // follows brings the change to the observers. The panner moves when the host loop runs, so
        // callers wait for it.
        m_server->setIndParam(element, index, channel, v, TMemAPI::dirtyAllWOhvFlags(),
                              TMemAPI::kNoPost);
        m_server->trigerMemAPITask(element, index, channel);
    }
    // The last argument 0 leaves the mark as it is, whereas clearConsoleMarks() passes 1 to take
    // it away.
    bool markedForConsole(int element, int index, int channel)
    {
        return m_server->getIndParamDirty(element, index, channel, TMemAPI::hvFlags(), 0) != 0;
    }
    void clearConsoleMarks(int element, int channel)
    {
        // Goes over the whole element, not just the pair, because the drag test later checks that
        // no other index is marked.
        for (int index = 0; index < int(m_server->getNumParams(element)); ++index)
            m_server->getIndParamDirty(element, index, channel, TMemAPI::hvFlags(), 1);
    }

    // A shown panner with the surround editor's pictures, bound to the window channel.
    std::unique_ptr<CSurround> boundPanner(const QString& address, int channel,
                                           CSurround::surrKind kind = CSurround::InChSurr)
    {
        // The kind comes before the binding because it decides which parameters are looked up and
        // registered. The binding also reads them, so position() is right on return if the values
        // were stored beforehand. The caller owns the panner and lets it go before cleanup() drops
        // the server.
        auto w = std::make_unique<CSurround>(nullptr, "se_surround_widget");
        w->setPixmapBgnd(NS_Utilities::loadPixmap(kField));
        w->setPixmapMain(NS_Utilities::loadPixmap(kPuck));
        w->setSurroundKind(kind);
        w->setNamedAddress(address);
        m_server->assignServerChannel(w.get(), channel);
        w->show();
        return w;
    }

    // Grabs the puck in the middle (where a panner at (0, 0) shows it) and drags it to at.
    void dragFromCentre(CSurround* w, const QPoint& at)
    {
        // Needs a panner at (0, 0) with the 201 x 201 field, otherwise the pointer misses the
        // puck. A QVERIFY that fails in here returns from this helper only, and the test goes on
        // as a failed one.
        press(w, kCentrePointer);
        QVERIFY(w->dragging());
        // A first stop away from every target, so that each target is a move of its own.
        moveTo(w, QPoint(200, 0));
        // The first stop put the puck at (63, -63), so even a drag to kCentrePointer is a change
        // back to (0, 0) and emits signals. Without it the spies of that row would be empty and
        // last() would have nothing to read.
        moveTo(w, at);
        release(w, at);
        QVERIFY(!w->dragging());
    }

private slots:
    void initTestCase() { m_images = CImageServer::Instance(); }
    void cleanupTestCase()
    {
        if (m_images)
            m_images->release();
    }
    void init()
    {
        m_server.reset(static_cast<TMemAPI*>(MemAPIBasicInstance(nullptr)));
        runHostLoopFor(20);
    }
    void cleanup() { m_server.reset(); }

    void picturesOfTheFormsExist_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("blackCorner");
        QTest::newRow("editor field") << kField << false;
        QTest::newRow("editor puck") << kPuck << true;
        QTest::newRow("effect field") << QStringLiteral("15060_EE_17-1.png") << false;
        QTest::newRow("effect puck") << QStringLiteral("7310_EE_17-2.png") << true;
    }
    void picturesOfTheFormsExist()
    {
        QFETCH(QString, name);
        QFETCH(bool, blackCorner);
        const QPixmap pm = NS_Utilities::loadPixmap(name);
        QVERIFY(!pm.isNull());
        const QImage image = pm.toImage();
        // A puck is round on black: OR-ed over the field, its corners leave the field as it is.
        QCOMPARE(qRgb(0, 0, 0) == image.pixel(0, 0), blackCorner);
        // A puck that is black in the middle would leave the field unchanged there, and the
        // drawing test samples just that point.
        QVERIFY(image.pixel(image.width() / 2, image.height() / 2) != qRgb(0, 0, 0));
    }

    void constructedPannerHasTheDefaults()
    {
        CSurround w(nullptr, "surroundControl");
        QCOMPARE(w.objectName(), QStringLiteral("surroundControl"));
        QCOMPARE(w.size(), QSize(16, 16));
        QCOMPARE(w.minimumSize(), w.maximumSize());
        // Without a puck it counts as one pixel square.
        QCOMPARE(w.rangeX(), 15);
        QCOMPARE(w.halfWidth(), 0);
        // 16 pixels less the one-pixel puck leave a travel of 15, and the 127 logical values from
        // -63 to 63 are spread over it.
        QCOMPARE(w.scaleX(), 127.0f / 15.0f);
        QCOMPARE(w.position(), QPoint(0, 0));
        QCOMPARE(w.surroundKind(), CSurround::InChSurr);
        QCOMPARE(w.ghosts(), 0);
        QCOMPARE(w.interval(), 50);
        QCOMPARE(w.focusPolicy(), Qt::ClickFocus);
        QCOMPARE(w.property("surroundKind").toInt(), int(CSurround::InChSurr));
        QVERIFY(w.setProperty("surroundKind", QStringLiteral("FxSurr")));
        QCOMPARE(w.surroundKind(), CSurround::FxSurr);
    }

    // Travel is the field's side less the puck's, the half size is rounded down, and the scale is
    // 127 divided by the travel. For the oblong row that is 129 - 9 = 120 and 65 - 4 = 61, with
    // halves 9 / 2 = 4 and 4 / 2 = 2. An absent field counts as 16 x 16 and an absent puck as 1 x
    // 1, so 40 x 30 without a puck gives 39 and 29.
    void picturesGiveSizeTravelAndScale_data()
    {
        QTest::addColumn<QSize>("field");
        QTest::addColumn<QSize>("puck");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<int>("rangeX");
        QTest::addColumn<int>("rangeY");
        QTest::addColumn<int>("halfWidth");
        QTest::addColumn<int>("halfHeight");
        QTest::addColumn<float>("scaleX");
        QTest::addColumn<float>("scaleY");
        QTest::newRow("editor") << QSize(201, 201) << QSize(11, 11) << QSize(201, 201) << 190 << 190
                                << 5 << 5 << 127.0f / 190 << 127.0f / 190;
        QTest::newRow("oblong") << QSize(129, 65) << QSize(9, 4) << QSize(129, 65) << 120 << 61 << 4
                                << 2 << 127.0f / 120 << 127.0f / 61;
        QTest::newRow("no field") << QSize() << QSize(5, 3) << QSize(16, 16) << 11 << 13 << 2 << 1
                                  << 127.0f / 11 << 127.0f / 13;
        QTest::newRow("no puck") << QSize(40, 30) << QSize() << QSize(40, 30) << 39 << 29 << 0 << 0
                                 << 127.0f / 39 << 127.0f / 29;
        // No travel: the scale stays at 0 instead of dividing by it.
        QTest::newRow("puck as wide as the field")
            << QSize(20, 30) << QSize(20, 10) << QSize(20, 30) << 0 << 20 << 10 << 5 << 0.0f
            << 127.0f / 20;
        QTest::newRow("puck larger than the field")
            << QSize(20, 20) << QSize(30, 30) << QSize(20, 20) << -10 << -10 << 15 << 15 << 0.0f
            << 0.0f;
    }
    void picturesGiveSizeTravelAndScale()
    {
        QFETCH(QSize, field);
        QFETCH(QSize, puck);
        QFETCH(QSize, size);
        QFETCH(int, rangeX);
        QFETCH(int, rangeY);
        QFETCH(int, halfWidth);
        QFETCH(int, halfHeight);
        QFETCH(float, scaleX);
        QFETCH(float, scaleY);
        CSurround w;
        // A default QSize() is invalid (-1 x -1) and stands for a picture that is not set, so the
        // panner keeps what it was built with.
        if (field.isValid()) {
            QPixmap pm(field);
            pm.fill(Qt::darkGray);
            w.setPixmapBgnd(pm);
        }
        if (puck.isValid()) {
            QPixmap pm(puck);
            pm.fill(Qt::red);
            w.setPixmapMain(pm);
        }
        QCOMPARE(w.size(), size);
        QCOMPARE(w.minimumSize(), size);
        QCOMPARE(w.maximumSize(), size);
        QCOMPARE(w.rangeX(), rangeX);
        QCOMPARE(w.rangeY(), rangeY);
        QCOMPARE(w.halfWidth(), halfWidth);
        QCOMPARE(w.halfHeight(), halfHeight);
        QCOMPARE(w.scaleX(), scaleX);
        QCOMPARE(w.scaleY(), scaleY);
        // Whatever the travel, every point maps into the logical range and back in sight.
        for (const QPoint p : {QPoint(0, 0), QPoint(size.width(), size.height()), QPoint(-9, 99)}) {
            // The point (-9, 99) is left of every field here and below the smaller ones, so the
            // limits at both ends are used. A scale of 0 must not be divided by on the way back
            // either; the bounds on the origin check this.
            const QPoint logical = w.scrnPos2LogicalPos(p);
            QVERIFY(qAbs(logical.x()) <= 63 && qAbs(logical.y()) <= 63);
            const QPoint origin = w.calcOrigin(logical);
            QVERIFY(qAbs(origin.x()) <= qMax(size.width(), 30));
            QVERIFY(qAbs(origin.y()) <= qMax(size.height(), 30));
        }
    }

    // In the text the first part is L or R for left and right, the second F or R for front and
    // rear, and C stands for 0 in either. The scale is 127 / 190, about 0.668 units a pixel, and
    // the result is cut to whole units and held within -63..63: the pointer at x = 0 is 101 pixels
    // left of the centre, about -67.5 units, and gives -63.
    void dragSetsPositionAndText_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("top-left corner") << QPoint(0, 0) << QPoint(-63, -63) << "L63 F63";
        QTest::newRow("bottom-right corner") << QPoint(200, 200) << QPoint(63, 63) << "R63 R63";
        QTest::newRow("centre") << kCentrePointer << QPoint(0, 0) << "C C";
        // 8 and 18 pixels right of and below the centre: 5.35 and 12.03 units.
        QTest::newRow("right and rear") << QPoint(109, 121) << QPoint(5, 12) << "R5 R12";
        // 15 right, 30 up: 10.03 and -20.05 units.
        QTest::newRow("right and front") << QPoint(116, 73) << QPoint(10, -20) << "R10 F20";
        // 2 left, 2 down: -1.34 and 1.34 units, cut towards zero.
        QTest::newRow("near the centre") << QPoint(99, 105) << QPoint(-1, 1) << "L1 R1";
        QTest::newRow("beyond the field") << QPoint(-50, 400) << QPoint(-63, 63) << "L63 R63";
    }
    void dragSetsPositionAndText()
    {
        QFETCH(QPoint, pointer);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        // Unbound: the puck still moves and tells its window.
        CSurround w;
        w.setPixmapBgnd(NS_Utilities::loadPixmap(kField));
        w.setPixmapMain(NS_Utilities::loadPixmap(kPuck));
        w.show();
        // Showing the panner emits its text, so the spies are attached after show() and see the
        // drag alone.
        QSignalSpy points(&w, &CSurround::positionChange);
        QSignalSpy texts(&w, &CSurround::textualPositionChange);
        dragFromCentre(&w, pointer);
        QCOMPARE(w.position(), position);
        QCOMPARE(points.last().at(0).toPoint(), position);
        QCOMPARE(texts.last().at(0).toString(), text);
        QCOMPARE(CSurround::positionText(position), text);
    }

    // The hot spot is the pointer less (1, 3), and the grab area runs from 94 to 106 both ways.
    // The pointer (95, 97) gives (94, 94) and (107, 109) gives (106, 106), the two outermost hits;
    // (94, 97) gives x = 93 and (107, 110) gives y = 107, just outside.
    void pressGrabsOnlyThePuck_data()
    {
        QTest::addColumn<QPoint>("pointer");
        QTest::addColumn<int>("button");
        QTest::addColumn<bool>("grabbed");
        // The puck of a panner at (0, 0) covers 95..105; the grab area reaches one further.
        QTest::newRow("puck middle") << kCentrePointer << int(Qt::LeftButton) << true;
        QTest::newRow("grown top-left corner") << QPoint(95, 97) << int(Qt::LeftButton) << true;
        QTest::newRow("grown bottom-right corner")
            << QPoint(107, 109) << int(Qt::LeftButton) << true;
        QTest::newRow("left of the grab area") << QPoint(94, 97) << int(Qt::LeftButton) << false;
        QTest::newRow("below the grab area") << QPoint(107, 110) << int(Qt::LeftButton) << false;
        QTest::newRow("far beside") << QPoint(20, 20) << int(Qt::LeftButton) << false;
        QTest::newRow("right button on the puck")
            << kCentrePointer << int(Qt::RightButton) << false;
    }
    void pressGrabsOnlyThePuck()
    {
        QFETCH(QPoint, pointer);
        QFETCH(int, button);
        QFETCH(bool, grabbed);
        setQuietly(kInputSurround, kX, kChannel, 0);
        setQuietly(kInputSurround, kY, kChannel, 0);
        auto w = boundPanner(kInputAddress, kChannel);
        QCOMPARE(w->position(), QPoint(0, 0));
        clearConsoleMarks(kInputSurround, kChannel);
        QSignalSpy points(w.get(), &CSurround::positionChange);
        press(w.get(), pointer, Qt::MouseButton(button));
        QCOMPARE(w->dragging(), grabbed);
        // If the puck was grabbed, this move drives it into the top-left corner; if not, the same
        // move must do nothing. One sequence so serves both kinds of row, and position, signal and
        // marks all have to agree with it.
        moveTo(w.get(), QPoint(0, 0));
        release(w.get(), QPoint(0, 0));
        QCOMPARE(w->position(), grabbed ? QPoint(-63, -63) : QPoint(0, 0));
        QCOMPARE(points.isEmpty(), !grabbed);
        QCOMPARE(markedForConsole(kInputSurround, kX, kChannel), grabbed);
        QCOMPARE(markedForConsole(kInputSurround, kY, kChannel), grabbed);
    }

    void dragWritesBothPositionsForTheConsole_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("xIndex");
        QTest::addColumn<int>("yIndex");
        QTest::addColumn<int>("storedX");
        QTest::addColumn<int>("storedY");
        // (10, -20): the input keeps the front positive, the effect counts from 0.
        QTest::newRow("input channel") << int(CSurround::InChSurr) << kInputAddress
                                       << int(kInputSurround) << kChannel << kX << kY << 10 << 20;
        // Whatever index the address names, the input uses its x and y.
        QTest::newRow("input channel, address of another index")
            << int(CSurround::InChSurr) << QStringLiteral("FEkInputSurround/kSurroundLFE")
            << int(kInputSurround) << kChannel << kX << kY << 10 << 20;
        QTest::newRow("effect") << int(CSurround::FxSurr) << kEffectAddress << int(kEffect) << kUnit
                                << kFxX << kFxY << 73 << 43;
    }
    void dragWritesBothPositionsForTheConsole()
    {
        QFETCH(int, kind);
        QFETCH(QString, address);
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, xIndex);
        QFETCH(int, yIndex);
        QFETCH(int, storedX);
        QFETCH(int, storedY);
        // Stored values for the centre, so that the panner starts at (0, 0).
        const bool fx = kind == int(CSurround::FxSurr);
        // The centre is 63 for the effect and 0 for the input. dragFromCentre() grabs the puck at
        // the centre, so the pair must be stored before the panner is bound.
        setQuietly(element, xIndex, channel, fx ? 63 : 0);
        setQuietly(element, yIndex, channel, fx ? 63 : 0);
        auto w = boundPanner(address, channel, CSurround::surrKind(kind));
        QVERIFY(w->registered());
        QVERIFY(w->isEnabled());
        QCOMPARE(w->position(), QPoint(0, 0));
        // Each of the two parameters has an observer entry of its own, so a change of either one
        // reaches the panner.
        QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(element, xIndex, channel)));
        QVERIFY(m_server->findObserver(TMemAPIBasic::buildUniqueKey(element, yIndex, channel)));
        clearConsoleMarks(element, channel);

        dragFromCentre(w.get(), QPoint(116, 73));
        QCOMPARE(w->position(), QPoint(10, -20));
        // The same drag to (10, -20) gives 10 and 20 for the input, where y changes sign, and 10 +
        // 63 = 73 and -20 + 63 = 43 for the effect.
        QCOMPARE(param(element, xIndex, channel), storedX);
        QCOMPARE(param(element, yIndex, channel), storedY);
        QVERIFY(markedForConsole(element, xIndex, channel));
        QVERIFY(markedForConsole(element, yIndex, channel));
        // Nothing else of the element was written, and no other channel.
        for (int index = 0; index < int(m_server->getNumParams(element)); ++index)
            if (index != xIndex && index != yIndex)
                QVERIFY2(!markedForConsole(element, index, channel),
                         qPrintable(QString::number(index)));
        QVERIFY(!markedForConsole(element, xIndex, channel + 1));
        // The server's notifications of the two writes left the puck where the drag put it.
        runHostLoopFor(50);
        QCOMPARE(w->position(), QPoint(10, -20));
    }

    void anotherViewFollowsEachMoveInOneStep()
    {
        setQuietly(kInputSurround, kX, kChannel, 0);
        setQuietly(kInputSurround, kY, kChannel, 0);
        auto w = boundPanner(kInputAddress, kChannel);
        auto other = boundPanner(kInputAddress, kChannel);
        QSignalSpy seen(other.get(), &CSurround::positionChange);
        press(w.get(), kCentrePointer);
        moveTo(w.get(), QPoint(116, 73));
        runHostLoopFor(50);
        // Never the new x with the old y: the two writes are told together.
        QCOMPARE(seen.count(), 1);
        QCOMPARE(seen.last().at(0).toPoint(), QPoint(10, -20));
        moveTo(w.get(), QPoint(109, 121));
        release(w.get(), QPoint(109, 121));
        runHostLoopFor(50);
        // The release is at the point of the last move and changes nothing, so the second move
        // accounts for the second signal and there is no third.
        QCOMPARE(seen.count(), 2);
        QCOMPARE(other->position(), QPoint(5, 12));
    }

    // Stored values turn into positions the other way round from a drag: the input's 45 becomes y
    // = -45, the effect's 0 becomes 0 - 63 = -63 and its 63 becomes 0.
    void consoleChangeMovesThePuckWithoutEcho_data()
    {
        QTest::addColumn<int>("kind");
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("element");
        QTest::addColumn<int>("channel");
        QTest::addColumn<int>("xIndex");
        QTest::addColumn<int>("yIndex");
        QTest::addColumn<int>("storedX");
        QTest::addColumn<int>("storedY");
        QTest::addColumn<QPoint>("position");
        QTest::addColumn<QString>("text");
        QTest::newRow("input, front left")
            << int(CSurround::InChSurr) << kInputAddress << int(kInputSurround) << kChannel << kX
            << kY << -30 << 45 << QPoint(-30, -45) << "L30 F45";
        QTest::newRow("input, rear right")
            << int(CSurround::InChSurr) << kInputAddress << int(kInputSurround) << kChannel << kX
            << kY << 7 << -63 << QPoint(7, 63) << "R7 R63";
        QTest::newRow("effect, front right")
            << int(CSurround::FxSurr) << kEffectAddress << int(kEffect) << kUnit << kFxX << kFxY
            << 73 << 43 << QPoint(10, -20) << "R10 F20";
        QTest::newRow("effect, left centre")
            << int(CSurround::FxSurr) << kEffectAddress << int(kEffect) << kUnit << kFxX << kFxY
            << 0 << 63 << QPoint(-63, 0) << "L63 C";
    }
    void consoleChangeMovesThePuckWithoutEcho()
    {
        QFETCH(int, kind);
        QFETCH(QString, address);
        QFETCH(int, element);
        QFETCH(int, channel);
        QFETCH(int, xIndex);
        QFETCH(int, yIndex);
        QFETCH(int, storedX);
        QFETCH(int, storedY);
        QFETCH(QPoint, position);
        QFETCH(QString, text);
        auto w = boundPanner(address, channel, CSurround::surrKind(kind));
        clearConsoleMarks(element, channel);
        QSignalSpy points(w.get(), &CSurround::positionChange);
        QSignalSpy texts(w.get(), &CSurround::textualPositionChange);
        // The two parameters change one after the other, each with its own notification, so the
        // puck may pass through the new x with the old y. The test waits for the final position
        // and looks at the last signal only, not at the count.
        setFromConsole(element, xIndex, channel, storedX);
        setFromConsole(element, yIndex, channel, storedY);
        QVERIFY(runHostLoopUntil([&] { return w->position() == position; }));
        QCOMPARE(points.last().at(0).toPoint(), position);
        QCOMPARE(texts.last().at(0).toString(), text);
        // Following the console writes nothing back.
        QVERIFY(!markedForConsole(element, xIndex, channel));
        QVERIFY(!markedForConsole(element, yIndex, channel));
        QCOMPARE(param(element, xIndex, channel), storedX);
        QCOMPARE(param(element, yIndex, channel), storedY);
    }

    void puckIsDrawnOverTheFieldWhereThePositionSays()
    {
        setQuietly(kInputSurround, kX, kChannel, 0);
        setQuietly(kInputSurround, kY, kChannel, 0);
        auto w = boundPanner(kInputAddress, kChannel);
        const QImage field = premultiplied(NS_Utilities::loadPixmap(kField));
        const QImage puck = premultiplied(NS_Utilities::loadPixmap(kPuck));
        // What the panner should paint at p: the field's pixel OR-ed with the puck's pixel at the
        // same spot. p - origin must lie within the 11 x 11 puck; (100, 100) less (95, 95) is (5,
        // 5), its middle.
        const auto orAt = [&](const QPoint& origin, const QPoint& p) {
            return field.pixel(p) | puck.pixel(p - origin);
        };
        QImage shown = premultiplied(w->grab());
        // At (0, 0) the puck's top-left corner lies at half the travel.
        QCOMPARE(shown.pixel(100, 100), orAt(QPoint(95, 95), QPoint(100, 100)));
        // The OR alone would also hold if the puck had no colour here, so the pixel must differ
        // from the bare field as well.
        QVERIFY(shown.pixel(100, 100) != field.pixel(100, 100));
        QCOMPARE(shown.pixel(30, 170), field.pixel(30, 170));

        setFromConsole(kInputSurround, kX, kChannel, 10);
        setFromConsole(kInputSurround, kY, kChannel, 20);
        QVERIFY(runHostLoopUntil([&] { return w->position() == QPoint(10, -20); }));
        // 10 and -20 units are 14.96 and -29.92 pixels, cut towards zero: 95 + 14, 95 - 29.
        QCOMPARE(w->calcOrigin(QPoint(10, -20)), QPoint(109, 66));
        shown = premultiplied(w->grab());
        QCOMPARE(shown.pixel(114, 71), orAt(QPoint(109, 66), QPoint(114, 71)));
        QVERIFY(shown.pixel(114, 71) != field.pixel(114, 71));
        // The puck left the middle.
        QCOMPARE(shown.pixel(100, 100), field.pixel(100, 100));
    }

    void unchangedValueEmitsNothing()
    {
        setQuietly(kInputSurround, kX, kChannel, 12);
        setQuietly(kInputSurround, kY, kChannel, -4);
        auto w = boundPanner(kInputAddress, kChannel);
        QCOMPARE(w->position(), QPoint(12, 4));
        QSignalSpy points(w.get(), &CSurround::positionChange);
        QSignalSpy texts(w.get(), &CSurround::textualPositionChange);
        w->reloadMemoryAPIValues();
        // The console stores the 12 that is there already. The notification still goes out, and
        // the panner has to notice that nothing changed.
        setFromConsole(kInputSurround, kX, kChannel, 12);
        runHostLoopFor(50);
        QVERIFY(points.isEmpty());
        QVERIFY(texts.isEmpty());
        // The same path does tell a change.
        setQuietly(kInputSurround, kX, kChannel, 13);
        w->reloadMemoryAPIValues();
        QCOMPARE(points.count(), 1);
        QCOMPARE(points.last().at(0).toPoint(), QPoint(13, 4));
    }

    void notificationOffTheQtThreadIsHandledOnIt()
    {
        setQuietly(kInputSurround, kX, kChannel, 0);
        auto w = boundPanner(kInputAddress, kChannel);
        setQuietly(kInputSurround, kX, kChannel, -40);
        CSurround* p = w.get();
        // join() makes sure the call is over before the check. The position is still 0 then,
        // because process() on a foreign thread only hands the work over; widgets may be touched
        // on the Qt thread alone.
        std::thread([p] { p->process(nullptr, 0, 0); }).join();
        QCOMPARE(w->position().x(), 0);
        QVERIFY(runHostLoopUntil([&] { return w->position().x() == -40; }));
        QVERIFY(!markedForConsole(kInputSurround, kX, kChannel));
    }

    void showingTellsThePositionWithoutWriting()
    {
        setQuietly(kInputSurround, kX, kChannel, -8);
        setQuietly(kInputSurround, kY, kChannel, 0);
        // The binding shows the panner, but its window is not shown yet.
        QWidget form;
        // The form owns the panner and, as a local, destroys it before the server goes.
        auto* w = new CSurround(&form, "surroundControl");
        w->setNamedAddress(kInputAddress);
        QSignalSpy texts(w, &CSurround::textualPositionChange);
        m_server->assignServerChannel(w, kChannel);
        QCOMPARE(w->position(), QPoint(-8, 0));
        // The position is already read, but a child of a form not yet shown gets no show event, so
        // no text has been sent. form.show() brings that event and with it exactly one text.
        QVERIFY(texts.isEmpty());
        clearConsoleMarks(kInputSurround, kChannel);
        form.show();
        QCOMPARE(texts.count(), 1);
        QCOMPARE(texts.last().at(0).toString(), QStringLiteral("L8 C"));
        QVERIFY(!markedForConsole(kInputSurround, kX, kChannel));
        QVERIFY(!markedForConsole(kInputSurround, kY, kChannel));
    }

    void resetWritesBothDefaults()
    {
        setQuietly(kInputSurround, kX, kChannel, 30);
        setQuietly(kInputSurround, kY, kChannel, -30);
        auto w = boundPanner(kInputAddress, kChannel);
        clearConsoleMarks(kInputSurround, kChannel);
        w->reset2defaults(0);
        const int x = m_server->getIndParamDefault(kInputSurround, kX, kChannel);
        const int y = m_server->getIndParamDefault(kInputSurround, kY, kChannel);
        // If both defaults equalled the stored pair, the reset would change nothing and the checks
        // below would prove little.
        QVERIFY(x != 30 || y != -30);
        QCOMPARE(param(kInputSurround, kX, kChannel), x);
        QCOMPARE(param(kInputSurround, kY, kChannel), y);
        QVERIFY(markedForConsole(kInputSurround, kX, kChannel));
        QVERIFY(markedForConsole(kInputSurround, kY, kChannel));
        QVERIFY(runHostLoopUntil([&] { return w->position() == QPoint(x, -y); }));
    }

    void copyThenPasteCarriesBothPositions()
    {
        setQuietly(kInputSurround, kX, kChannel, -17);
        setQuietly(kInputSurround, kY, kChannel, 33);
        setQuietly(kInputSurround, kX, kChannel + 1, 0);
        setQuietly(kInputSurround, kY, kChannel + 1, 0);
        auto from = boundPanner(kInputAddress, kChannel);
        // Bound one channel further, so the paste has to use the target's channel and not the one
        // in the records.
        auto to = boundPanner(kInputAddress, kChannel + 1);
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        from->copyParameters(out, 0);
        QCOMPARE(buffer.size(), qint64(2 * TParamInfo::kStreamSize));
        // Back to the start, since writing left the buffer at its end. The two readers take one
        // record each, x first; they use up both, so the buffer is rewound again before the paste.
        buffer.seek(0);
        QDataStream in(&buffer);
        TParamInfoReader first(&in);
        TParamInfoReader second(&in);
        QCOMPARE(int(first.index), kX);
        QCOMPARE(first.value, -17);
        QCOMPARE(int(second.index), kY);
        QCOMPARE(second.value, 33);

        buffer.seek(0);
        clearConsoleMarks(kInputSurround, kChannel + 1);
        to->pasteParameters(in, 0);
        QCOMPARE(param(kInputSurround, kX, kChannel + 1), -17);
        QCOMPARE(param(kInputSurround, kY, kChannel + 1), 33);
        QVERIFY(markedForConsole(kInputSurround, kX, kChannel + 1));
        QVERIFY(markedForConsole(kInputSurround, kY, kChannel + 1));
        QVERIFY(runHostLoopUntil([&] { return to->position() == QPoint(-17, -33); }));
    }

    void pasteOfAnotherParameterWritesNothingOfIt()
    {
        setQuietly(kInputSurround, kX, kChannel, 0);
        setQuietly(kInputSurround, kY, kChannel, 0);
        auto w = boundPanner(kInputAddress, kChannel);
        // An x record, then a record of the channel's width instead of its y.
        QBuffer buffer;
        buffer.open(QIODevice::ReadWrite);
        QDataStream out(&buffer);
        TParamInfo x;
        // Element and kind come from the panner itself, so the first record matches its binding
        // and the second fails to match in the index alone.
        x.element = std::int16_t(w->element());
        x.index = kX;
        x.kind = std::int8_t(w->kind());
        x.channel = kChannel;
        x.value = 21;
        TParamInfo other = x;
        other.index = 7;
        other.value = -50;
        TParamInfoWriter(x, &out);
        TParamInfoWriter(other, &out);
        buffer.seek(0);
        QDataStream in(&buffer);
        const int width = param(kInputSurround, 7, kChannel);
        w->pasteParameters(in, 0);
        // The matching x is taken, while the second record changes neither the panner's y nor the
        // parameter it names: one record that does not fit does not undo the other.
        QCOMPARE(param(kInputSurround, kX, kChannel), 21);
        QCOMPARE(param(kInputSurround, kY, kChannel), 0);
        QCOMPARE(param(kInputSurround, 7, kChannel), width);
    }

    // A new panner has 0 ghosts, so a refused count shows as 0 and an accepted one as itself.
    void ghostCountOutsideOneTo31ChangesNothing_data()
    {
        QTest::addColumn<int>("count");
        QTest::addColumn<int>("kept");
        QTest::newRow("0") << 0 << 0;
        QTest::newRow("32") << 32 << 0;
        QTest::newRow("-1") << -1 << 0;
        QTest::newRow("1") << 1 << 1;
        QTest::newRow("31") << 31 << 31;
    }
    void ghostCountOutsideOneTo31ChangesNothing()
    {
        QFETCH(int, count);
        QFETCH(int, kept);
        setQuietly(kInputSurround, kX, kChannel, 40);
        setQuietly(kInputSurround, kY, kChannel, 0);
        auto w = boundPanner(kInputAddress, kChannel);
        QCOMPARE(w->position(), QPoint(40, 0));
        w->setGhosts(count);
        QCOMPARE(w->ghosts(), kept);
        // An accepted count sends the puck home until the next value arrives.
        QCOMPARE(w->position(), kept ? QPoint(0, 0) : QPoint(40, 0));
        // The parameter still holds 40 after the puck went home, so a reload puts it back there.
        w->reloadMemoryAPIValues();
        QCOMPARE(w->position(), QPoint(40, 0));
    }

    void kindChangeKeepsTheRegisteredKeysToUnregister()
    {
        auto w = boundPanner(kEffectAddress, kUnit, CSurround::FxSurr);
        const auto key = TMemAPIBasic::buildUniqueKey(kEffect, kFxY, kUnit);
        QVERIFY(m_server->findObserver(key));
        QSignalSpy points(w.get(), &CSurround::positionChange);
        // From here the kind no longer matches the registered parameters. Disconnecting has to use
        // the keys kept from the binding; keys worked out from the new kind would leave the
        // effect's observers in place, and the change below would still reach the panner.
        w->setSurroundKind(CSurround::InChSurr);
        w->disconnectMemAPI();
        QVERIFY(!w->registered());
        // The key of the old kind no longer reaches the panner.
        setFromConsole(kEffect, kFxY, kUnit, 100);
        runHostLoopFor(50);
        QVERIFY(points.isEmpty());
    }

    void unknownNameLeavesThePannerDisabledAndShown()
    {
        // Must be announced before the binding, which prints the message. Qt Test fails the test
        // if an announced message does not come.
        QTest::ignoreMessage(QtDebugMsg,
                             QRegularExpression(QStringLiteral("CSurround.*names no surround")));
        setQuietly(kInputSurround, kX, kChannel, 0);
        auto w = boundPanner(QStringLiteral("03kNoSuchElement/kNoSuchParameter"), kChannel);
        QVERIFY(!w->isEnabled());
        QVERIFY(!w->isHidden());
        // Reloading and painting must work on a panner with no parameter behind it: the puck
        // simply stays at the centre.
        w->reloadMemoryAPIValues();
        QCOMPARE(w->position(), QPoint(0, 0));
        QVERIFY(!w->grab().isNull());
    }

    // The address fixes the channel, so the window channel 0 is not used. Each row names a known
    // element and fails on a limit instead, and the message has the channel in decimal: 3C is 60.
    void unservedParametersAreNotTouched_data()
    {
        QTest::addColumn<QString>("address");
        QTest::addColumn<int>("kind");
        QTest::addColumn<int>("channel");
        QTest::addColumn<QString>("message");
        // Channel 0x3C of an element of 40 channels.
        QTest::newRow("channel past the element")
            << QStringLiteral("3CkInputSurround") << int(CSurround::InChSurr) << 0
            << QStringLiteral("CSurround.*channel 60");
        // Unit 6 of the four effect units.
        QTest::newRow("unit past the effects")
            << QStringLiteral("06kEffect/kEffectParam1") << int(CSurround::FxSurr) << 0
            << QStringLiteral("CSurround.*channel 6");
        // The y of the element's last parameter would lie past its end.
        QTest::newRow("y past the last parameter")
            << QStringLiteral("01kEffect/kEffectReserved") << int(CSurround::FxSurr) << 0
            << QStringLiteral("CSurround.*channel 1");
    }
    void unservedParametersAreNotTouched()
    {
        QFETCH(QString, address);
        QFETCH(int, kind);
        QFETCH(int, channel);
        QFETCH(QString, message);
        QTest::ignoreMessage(QtDebugMsg, QRegularExpression(message));
        auto w = boundPanner(address, channel, CSurround::surrKind(kind));
        QVERIFY(!w->isEnabled());
        QVERIFY(!w->isHidden());
        // Neither a reload nor the user's move reaches the model.
        w->reloadMemoryAPIValues();
        QCOMPARE(w->position(), QPoint(0, 0));
        // Clears every channel of both elements, since a stray write could land under any of them;
        // the closing loop looks through the same range.
        for (const int element : {int(kInputSurround), int(kEffect)})
            for (int c = 0; c < int(m_server->getNumChannels(element)); ++c)
                clearConsoleMarks(element, c);
        w->reset2defaults(0);
        // A disabled widget receives no mouse events, so the drag would prove nothing. Enabled by
        // hand, the puck does move to (-63, -63), and the refusal to write has to come from the
        // binding.
        w->setEnabled(true);
        dragFromCentre(w.get(), QPoint(0, 0));
        QCOMPARE(w->position(), QPoint(-63, -63));
        for (const int element : {int(kInputSurround), int(kEffect)})
            for (int c = 0; c < int(m_server->getNumChannels(element)); ++c)
                for (int i = 0; i < int(m_server->getNumParams(element)); ++i)
                    QVERIFY(!markedForConsole(element, i, c));
    }

    // With FE the channel is the window's, and 45 lies past the element's 40 channels. The panner
    // is hidden then, not just disabled, and a later binding to a channel that exists brings it
    // back.
    void addressWithoutTheChannelHidesThePanner()
    {
        QWidget form;
        auto* w = new CSurround(&form, "surroundControl");
        w->setNamedAddress(kInputAddress);
        form.show();
        m_server->assignServerChannel(w, 45);
        QVERIFY(w->isHidden());
        m_server->assignServerChannel(w, kChannel);
        QVERIFY(!w->isHidden());
        QVERIFY(w->isEnabled());
        QCOMPARE(int(w->channel()), kChannel);
    }
};

APPSERVER_TEST_MAIN(tst_Surround)
#include "tst_surround.moc"
