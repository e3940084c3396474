// The early reflection editor bound to its unit: the watchers of the effect's words and of the
// console's surround, time reference and time code, the key positions packed in one word each,
// the divergence panel's rear controls, the capture buttons' looks and the position marks.
#include "editors/effects/RoomER.h"

#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditPan.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "server/CCurrentTime.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "spatialviews/CPositionMarkButton.h"
#include "spatialviews/CRoomERPositionView.h"

#include <QTimer>

namespace {

constexpr std::uint32_t kEffectElement = 87;
constexpr std::uint32_t kSurroundModeElement = 19;
constexpr std::uint32_t kTimeReferenceElement = 210;
constexpr std::uint32_t kTimeReferenceIndex = 0;
// A time reference the capture cannot follow.
constexpr int kUncapturableReference = 2;

// kEffectParam19 and kEffectParam30 to 32.
constexpr int kAssignIndex = 34;
// The effect's words are numbered, so kEffectParam30, 31 and 32 are indices 45, 46 and 47. The
// watchers name the same words by text, so an index and its watcher's text must change together.
constexpr int kStartPositionIndex = 45;
constexpr int kKey1PositionIndex = 46;
constexpr int kKey2PositionIndex = 47;

// One word holds a key's position as LR x 127 + FR.
constexpr int kPositionSteps = 127;

constexpr int kBlinkMs = 400;

} // namespace

// Each part follows one pattern: the slot is called once by hand so the form shows the stored
// state, then a watcher is registered to run it again on later changes. Slots without an argument
// read the words anew, while the three position slots take the value they are given, which is why
// their first calls pass read().
void RoomER::postInitializeForm(TMemAPIBasic& server)
{
    // The time slots return at once while busy is set, so it has to be cleared before the first
    // calls below or the time digits would stay undrawn.
    busy = false;
    const int unit = effectUnit();
    surroundModeChanged();
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0,
                            SLOT(surroundModeChanged()));
    // Buses 0 to 7 give the prefixes "00" to "07", and with three assign words each that makes 24
    // watchers. They all run the slot of the mode itself, so a changed assignment hands the
    // current mode to the panel again.
    for (int bus = 0; bus < 8; ++bus) {
        const QString prefix = QString::asprintf("%02X", bus);
        for (const char* assign : {"kSurr31BusAssign", "kSurr51BusAssign", "kSurr61BusAssign"})
            CSimpleNotifier::Create(server, this,
                                    prefix + QStringLiteral("kSetupSurrBusAssign/") +
                                        QLatin1String(assign),
                                    0, SLOT(surroundModeChanged()));
    }

    // Fills the current hours, minutes, seconds and frames from time code 0, so that a capture
    // before the first report works with defined numbers.
    currentTimeChanged(0);
    CCurrentTime::Create(server, this, SLOT(currentTimeChanged(int)));

    // The look of the capture buttons depends on the assigned object, the time reference and the
    // online state; each of the three has its own watcher below, and all run this one slot.
    automationChanged();
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam19"), unit,
                            SLOT(automationChanged()));
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSetupTimeReference/kTimeReference"), 0,
                            SLOT(automationChanged()));
    connect(&server, SIGNAL(onlineStateChanged(bool)), this, SLOT(automationChanged()));

    startPositionChanged(read(kStartPositionIndex));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam30"), unit,
                            SLOT(startPositionChanged(int)));
    key1PositionChanged(read(kKey1PositionIndex));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam31"), unit,
                            SLOT(key1PositionChanged(int)));
    key2PositionChanged(read(kKey2PositionIndex));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam32"), unit,
                            SLOT(key2PositionChanged(int)));

    // One call draws all the time digits: the start redraw goes on to key 1, key 1 to key 2 and
    // key 2 to the end. The frame rate enters every one of these conversions, so a change of it
    // has to redraw them all.
    timeRefFramesChanged();
    CSimpleNotifier::Create(server, this, QStringLiteral("00kSetupTimeReference/kTimeRefFrames"), 0,
                            SLOT(timeRefFramesChanged()));
    // The start time is split over two words, this one and the next. A change of either half
    // redraws the whole time, because neither half can be shown alone.
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam28"), unit,
                            SLOT(startTimeOrTriggerChanged()));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam29"), unit,
                            SLOT(startTimeOrTriggerChanged()));
    // Key 2 and the end need no redraw call of their own here, as this slot passes on to them; key
    // 2's delta is counted from key 1 and would otherwise go stale.
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam22"), unit,
                            SLOT(key1TimeChanged()));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam23"), unit,
                            SLOT(key2TimeChanged()));
    CSimpleNotifier::Create(server, this, QStringLiteral("FEkEffect/kEffectParam21"), unit,
                            SLOT(endTimeChanged()));

    // The marks outlive every window: a window opened later shows those stored before.
    for (int m = 0; m < kMarks; ++m)
        markChanged(m);
}

// Without a server the answer is 0, which can't be told from a stored 0; callers for which that
// matters check memoryServer() first.
int RoomER::read(int index) const
{
    TMemAPIBasic* server = memoryServer();
    return server ? server->getIndParam(kEffectElement, std::uint32_t(index), effectUnit()) : 0;
}

int RoomER::readDefault(int index) const
{
    TMemAPIBasic* server = memoryServer();
    return server ? server->getIndParamDefault(kEffectElement, std::uint32_t(index), effectUnit())
                  : 0;
}

// Without a server the value is dropped silently and the caller is not told.
void RoomER::write(int index, int value)
{
    if (TMemAPIBasic* server = memoryServer())
        server->setIndParam(int(kEffectElement), index, effectUnit(), value,
                            TMemAPIBasic::dirtyAllFlags(), TMemAPIBasic::kPost);
}

// --- Key positions ---

void RoomER::showKeyPosition(CEditPan* lr, CEditPan* fr, int value)
{
    // Two edits are set one after the other. If the first one's change signal leads to an update
    // slot, writeKeyPosition sees busy and returns; otherwise the new LR would be stored together
    // with the old FR.
    busy = true;
    lr->setValue(value / kPositionSteps);
    // The remainder of the division. For example 8097 / 127 is 63 for LR, and 8097 - 63 x 127
    // leaves 96 for FR.
    fr->setValue(value - (value / kPositionSteps) * kPositionSteps);
    busy = false;
}

void RoomER::writeKeyPosition(int index, CEditPan* lr, CEditPan* fr)
{
    if (!memoryServer() || busy)
        return;
    // Both edits go into the word whichever of them was moved. Only an FR of 0 to 126 survives the
    // round trip: 127 would read back as 0 with LR one higher.
    write(index, lr->value() * kPositionSteps + fr->value());
}

void RoomER::startPositionChanged(int value)
{
    showKeyPosition(StartLR, StartFR, value);
}

void RoomER::key1PositionChanged(int value)
{
    showKeyPosition(Key1LR, Key1FR, value);
}

void RoomER::key2PositionChanged(int value)
{
    showKeyPosition(Key2LR, Key2FR, value);
}

void RoomER::updateStartPosition()
{
    writeKeyPosition(kStartPositionIndex, StartLR, StartFR);
}

void RoomER::updateKey1Position()
{
    writeKeyPosition(kKey1PositionIndex, Key1LR, Key1FR);
}

void RoomER::updateKey2Position()
{
    writeKeyPosition(kKey2PositionIndex, Key2LR, Key2FR);
}

// The keys' home positions: the start in front of the middle, the two keys behind it, left and
// right.
void RoomER::reset2DefaultsStartLR()
{
    // The home positions are fixed numbers set on the edits, not the model's defaults from
    // readDefault as for the times. 63 is the middle of 0 to 126, and with FR 96 it packs to 8097.
    StartLR->setValue(63);
}

void RoomER::reset2DefaultsStartFR()
{
    StartFR->setValue(96);
}

void RoomER::reset2DefaultsKey1LR()
{
    // Key 1 at 34 and key 2 at 92 lie 29 steps to either side of the middle, 63; keep them
    // mirrored if one is changed.
    Key1LR->setValue(34);
}

void RoomER::reset2DefaultsKey1FR()
{
    Key1FR->setValue(46);
}

void RoomER::reset2DefaultsKey2LR()
{
    Key2LR->setValue(92);
}

void RoomER::reset2DefaultsKey2FR()
{
    Key2FR->setValue(46);
}

// --- Surround panel and capture buttons ---

void RoomER::surroundModeChanged()
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return;
    // The mode is read here rather than taken as an argument, because the bus assignment watchers
    // run this slot too and have no mode to give.
    const int mode = server->getIndParam(kSurroundModeElement, 0, 0);
    SurroundPanel->changeSurroundMode(mode);
    // The rear divergence and its link exist in 6.1 only; a mode the console does not have
    // leaves them as they were.
    if (mode >= 0 && mode <= 2) {
        SurroundLink->hide();
        DivRDial->hide();
        DivREdit->hide();
    } else if (mode == 3) {
        SurroundLink->show();
        DivRDial->show();
        DivREdit->show();
    }
}

void RoomER::automationChanged()
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return;
    // The conditions are tested left to right, so the time reference is read only once both online
    // checks have passed.
    const bool available = server->online() && server->hardOnline() &&
                           server->getIndParam(kTimeReferenceElement, kTimeReferenceIndex, 0) !=
                               kUncapturableReference;
    // Ties each button to the start of its picture names; the ending is added below. Key 1 gives
    // "rmer_psw_tc1_dis.png" when disabled and "rmer_psw_tc1_lis.png" when the assign word is 2.
    const struct
    {
        COnOffButtonImages* button;
        const char* prefix;
    } captures[] = {
        {StartCapture, "rmer_psw_tcs_"},
        {Key1Capture, "rmer_psw_tc1_"},
        {Key2Capture, "rmer_psw_tc2_"},
        {EndCapture, "rmer_psw_tce_"},
    };
    const QString images = QStringLiteral("images/");
    if (!available) {
        for (const auto& c : captures) {
            c.button->setEnabled(false);
            c.button->setImage(NS_Utilities::loadPixmap(
                QLatin1String(c.prefix) + QStringLiteral("dis.png"), &images));
            // The disabled picture is a single image, whereas the enabled ones hold two
            // sub-images; the count has to go along with the picture each time.
            c.button->setnSubImages(1);
        }
        return;
    }
    // Which object the automation moves: the source, none or the listener.
    const int assign = read(kAssignIndex);
    // Only 0 and 2 are told apart; 1 and any unexpected value take the "mon" picture.
    const char* suffix = assign == 0 ? "src" : assign == 2 ? "lis" : "mon";
    for (const auto& c : captures) {
        c.button->setnSubImages(2);
        c.button->setImage(NS_Utilities::loadPixmap(
            QLatin1String(c.prefix) + QLatin1String(suffix) + QStringLiteral(".png"), &images));
        c.button->setEnabled(true);
    }
}

// --- Position marks ---

void RoomER::markBlinking(bool on)
{
    for (CPositionMarkButton* b : m_marks)
        b->setBlink(on);
    // Blinking begins with the light on, so the buttons respond at once and not only after the
    // first 400 ms. Stopping clears the light as well, so no button is left lit from the last half
    // of a blink.
    if (on) {
        markBlinkTimer->start(kBlinkMs);
        markLight = true;
    } else {
        markBlinkTimer->stop();
        markLight = false;
    }
    for (CPositionMarkButton* b : m_marks)
        b->setLight(markLight);
}

void RoomER::markLightToggle()
{
    // All the buttons follow the one markLight flag, which keeps them blinking in step.
    markLight = !markLight;
    for (CPositionMarkButton* b : m_marks)
        b->setLight(markLight);
}

// The mark is counted from 0 and indexes m_marks unchecked, so callers must pass a valid one.
void RoomER::markToggled(int mark, bool on)
{
    CPositionMarkButton* button = m_marks[mark];
    if (MarkStore->isOn()) {
        // Storing: the mark takes the selected objects' positions and shows them at once.
        RoomERPositionView->setMark(mark);
        button->setOn(true);
        // Storing ends after one mark, so the next click shows a mark instead of overwriting it.
        // The button was set on above whatever the click made of it, since a click on a lit mark
        // would have turned it off.
        MarkStore->setOn(false);
        return;
    }
    // The highlight wins over on and off while the button is entered. The new state is not lost:
    // markEntered looks at isOn() on leaving and then switches the mark's lights to match.
    if (button->entered())
        RoomERPositionView->highlightMark(mark);
    else if (on)
        RoomERPositionView->lightsOnMark(mark);
    else
        RoomERPositionView->lightsOffMark(mark);
}

void RoomER::markEntered(int mark, bool entered)
{
    // While a mark is about to be stored, passing over the buttons leaves the view's lights alone.
    if (MarkStore->isOn())
        return;
    if (entered)
        RoomERPositionView->highlightMark(mark);
    else if (m_marks[mark]->isOn())
        RoomERPositionView->lightsOnMark(mark);
    else
        RoomERPositionView->lightsOffMark(mark);
}

// Rebuilds the picture on the button from the positions the view holds for this mark. The old ones
// are cleared first, so a mark with a count of 0 ends up empty and a shorter list leaves nothing
// behind. A null button is tolerated and nothing is drawn.
void RoomER::markChanged(int mark)
{
    CPositionMarkButton* button = markButton(mark);
    if (button)
        button->clearMark();
    const int count = RoomERPositionView->getMarkCount(mark);
    for (int i = 0; i < count && button; ++i)
        button->setMark(RoomERPositionView->getMarkLR(mark, i),
                        RoomERPositionView->getMarkFR(mark, i));
}

// The slots carry the marks' numbers from 1 to 10, the shared methods count from 0, so each pair
// passes its number less one.
void RoomER::mark1Toggled(bool on)
{
    markToggled(0, on);
}
void RoomER::mark1Entered(bool entered)
{
    markEntered(0, entered);
}
void RoomER::mark2Toggled(bool on)
{
    markToggled(1, on);
}
void RoomER::mark2Entered(bool entered)
{
    markEntered(1, entered);
}
void RoomER::mark3Toggled(bool on)
{
    markToggled(2, on);
}
void RoomER::mark3Entered(bool entered)
{
    markEntered(2, entered);
}
void RoomER::mark4Toggled(bool on)
{
    markToggled(3, on);
}
void RoomER::mark4Entered(bool entered)
{
    markEntered(3, entered);
}
void RoomER::mark5Toggled(bool on)
{
    markToggled(4, on);
}
void RoomER::mark5Entered(bool entered)
{
    markEntered(4, entered);
}
void RoomER::mark6Toggled(bool on)
{
    markToggled(5, on);
}
void RoomER::mark6Entered(bool entered)
{
    markEntered(5, entered);
}
void RoomER::mark7Toggled(bool on)
{
    markToggled(6, on);
}
void RoomER::mark7Entered(bool entered)
{
    markEntered(6, entered);
}
void RoomER::mark8Toggled(bool on)
{
    markToggled(7, on);
}
void RoomER::mark8Entered(bool entered)
{
    markEntered(7, entered);
}
void RoomER::mark9Toggled(bool on)
{
    markToggled(8, on);
}
void RoomER::mark9Entered(bool entered)
{
    markEntered(8, entered);
}
// The last pair passes index 9, so m_marks must hold at least ten buttons.
void RoomER::mark10Toggled(bool on)
{
    markToggled(9, on);
}
void RoomER::mark10Entered(bool entered)
{
    markEntered(9, entered);
}
