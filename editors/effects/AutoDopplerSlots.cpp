// The auto doppler editor bound to its unit: the watchers of the effect's words and of the
// console's surround, time reference and running time code, the divergence panel's rear
// controls, the capture buttons' looks, the views told when to recompute, the speed edit's unit
// and the three times of the pass kept in order.
#include "editors/effects/AutoDoppler.h"

#include "editors/effects/AutoDopplerSpeedTexts.h"
#include "editors/effects/AutoDopplerTimes.h"
#include "editors/effects/SurroundCurrentTime.h"
#include "imagewidgets/CComboBoxImages.h"
#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CEditDigit.h"
#include "imagewidgets/CEditSlider.h"
#include "imagewidgets/CFaderImages.h"
#include "imagewidgets/COnOffButtonImages.h"
#include "imagewidgets/CShowDigit.h"
#include "imagewidgets/CSurroundPanel2.h"
#include "server/CCurrentTime.h"
#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPIBasic.h"
#include "spatialviews/CAutoDopplerField.h"
#include "spatialviews/CPitchGraph.h"

namespace {

constexpr std::uint32_t kSurroundModeElement = 19;
constexpr int k61Mode = 3;
// A time reference the capture cannot follow.
constexpr int kUncapturableReference = 2;

} // namespace

// Each handler is run once directly before or alongside its registration as a watcher, so the form
// shows the console's present state at once instead of waiting for the first change. A handler
// added here needs both steps.
void AutoDoppler::postInitializeForm(TMemAPIBasic& server)
{
    // This must come before the handlers below: they read the time reference, the frame rate and
    // the three times through the proxy, not through the server argument.
    dopplerProxy.assignServer(&server);
    // A guard left up would make idle() false, and the start, transit and end handlers run below
    // would return without filling their rows.
    busy = false;
    // The zoom fader is the field's, bound to no parameter; the binding of the form's widgets
    // has just disabled it for naming none.
    cFaderImages_ZOOM->setEnabled(true);
    const int unit = effectUnit();
    const auto watch = [&](const QString& address, int channel, const char* slot) {
        CSimpleNotifier::Create(server, this, address, channel, slot);
    };

    // Besides showing zero, this fills the four digit members the capture slots read, so display
    // and members agree until the running time code reports.
    currentTimeChanged(0);
    CCurrentTime::Create(server, this, SLOT(currentTimeChanged(int)));

    automationChanged();
    watch(QStringLiteral("00kSetupTimeReference/kTimeReference"), 0, SLOT(automationChanged()));
    connect(&server, SIGNAL(onlineStateChanged(bool)), this, SLOT(automationChanged()));

    // One call fills all three time rows, since this handler runs the start, transit and end
    // handlers in turn; the six watches that follow therefore need no first call of their own.
    timeRefFramesChanged();
    watch(QStringLiteral("00kSetupTimeReference/kTimeRefFrames"), 0, SLOT(timeRefFramesChanged()));
    // Each time is watched under two parameters that lead to the same slot. The slot reads the
    // time again through the proxy, so it need not know which of the two changed, and a second run
    // merely repeats the display.
    watch(QStringLiteral("FEkEffect/kEffectParam17"), unit, SLOT(startTimeOrTriggerChanged()));
    watch(QStringLiteral("FEkEffect/kEffectParam18"), unit, SLOT(startTimeOrTriggerChanged()));
    watch(QStringLiteral("FEkEffect/kEffectParam19"), unit, SLOT(transitTimeChanged()));
    watch(QStringLiteral("FEkEffect/kEffectParam20"), unit, SLOT(transitTimeChanged()));
    watch(QStringLiteral("FEkEffect/kEffectParam21"), unit, SLOT(endTimeChanged()));
    watch(QStringLiteral("FEkEffect/kEffectParam22"), unit, SLOT(endTimeChanged()));

    surroundModeChanged();
    watch(QStringLiteral("00kSceneSurroundMode/kSurroundMode"), 0, SLOT(surroundModeChanged()));
    // The prefix is the bus number as two hex digits, "00" to "07", giving 24 watches with the
    // three assignments. The slot ignores which bus changed: it reads the mode again and hands it
    // to the panel.
    for (int bus = 0; bus < 8; ++bus) {
        const QString prefix = QString::asprintf("%02X", bus);
        for (const char* assign : {"kSurr31BusAssign", "kSurr51BusAssign", "kSurr61BusAssign"})
            watch(prefix + QStringLiteral("kSetupSurrBusAssign/") + QLatin1String(assign), 0,
                  SLOT(surroundModeChanged()));
    }

    callPitchGraph();
    watch(QStringLiteral("FEkEffect/kEffectParam2"), unit, SLOT(callPitchGraph()));
    callSetSpeed();
    watch(QStringLiteral("FEkEffect/kEffectParam1"), unit, SLOT(callSetSpeed()));
    cAutoDopplerField1->zoomFitAct();
    callAutodopplerField();
    for (int n : {5, 6, 7, 8, 27, 28})
        watch(QStringLiteral("FEkEffect/kEffectParam%1").arg(n), unit,
              SLOT(callAutodopplerField()));
    // A new frame rate moves the source's path in time as well.
    watch(QStringLiteral("00kSetupTimeReference/kTimeRefFrames"), 0, SLOT(callAutodopplerField()));
}

// The console holds a code for the frame rate, not the rate itself, so it is converted here. The
// server test comes first to avoid reading through the proxy when there is no console.
int AutoDoppler::getTimeRefFrames() const
{
    if (!memoryServer())
        return 30;
    return SurroundTimeCode::ofTimeRefFrames(dopplerProxy.getTimeRefFrames()).framesPerSecond();
}

// Built anew on each call and never kept, so every conversion between digits and ticks uses the
// frame rate in force at that moment.
SurroundTimeCode AutoDoppler::timeCode() const
{
    return SurroundTimeCode(getTimeRefFrames());
}

// --- Speed units ---

void AutoDoppler::comboChanged()
{
    struct Unit
    {
        CEditSlider::LookupFunc lookup;
        CEditSlider::SetupFunc setup;
        QRect display;
        int maxLength;
    };
    // The row number is the combo box item, so the order here must match the order of its entries:
    // item 1, for example, selects metres per second with at most 6 characters.
    static const Unit units[] = {
        {&SPEEDLookupFuncKmH, &SPEEDSetupFuncKmH, QRect(2, 2, 26, 9), 4},
        {&SPEEDLookupFuncMSec, &SPEEDSetupFuncMSec, QRect(2, 2, 28, 9), 6},
        {&SPEEDLookupFuncMph, &SPEEDSetupFuncMph, QRect(2, 2, 26, 9), 5},
    };
    const int item = cComboBoxImages_SpeedUnit->currentItem();
    // With no selection (-1) or an item past the table, the edit keeps the unit it had.
    if (item < 0 || item >= int(std::size(units)))
        return;
    // Only the way the edit displays and reads speed is changed; this slot writes no speed to the
    // effect.
    const Unit& u = units[item];
    SPEED->setDisplay(u.display);
    SPEED->setLookupFunc(u.lookup);
    SPEED->setSetupFunc(u.setup);
    SPEED->setMaxLength(u.maxLength);
}

// --- Surround panel, capture buttons, views ---

void AutoDoppler::surroundModeChanged()
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return;
    const int mode = server->getIndParam(kSurroundModeElement, 0, 0);
    SurroundPanel->changeSurroundMode(mode);
    // The rear divergence and its link exist in 6.1 only. What they show follows the mode the
    // console holds now, not the last mode that was valid: a mode the panel does not know
    // hides them too.
    const bool rear = mode == k61Mode;
    for (QWidget* w : std::initializer_list<QWidget*>{SurroundLink, DivRDial, DivREdit})
        w->setVisible(rear);
}

void AutoDoppler::automationChanged()
{
    TMemAPIBasic* server = memoryServer();
    if (!server)
        return;
    const QString prefix = QStringLiteral("images/AutoDoppler/");
    const struct
    {
        COnOffButtonImages* button;
        const char* image;
    } captures[] = {
        {TimeCodeButtonStart, "atdp_psw_tcs"},
        {TimeCodeButtonTransit, "atdp_psw_tc2"},
        {TimeCodeButtonEnd, "atdp_psw_tce"},
    };
    // Capturing needs all three conditions, which is why this slot is bound to both the time
    // reference and the server's online signal.
    const bool available = server->online() && server->hardOnline() &&
                           dopplerProxy.getTimeReference() != kUncapturableReference;
    for (const auto& c : captures) {
        if (available) {
            // The normal picture holds two sub-images and the disabled one a single image, so the
            // count and the picture have to be changed together in both branches.
            c.button->setnSubImages(2);
            c.button->setImage(
                NS_Utilities::loadPixmap(QLatin1String(c.image) + QStringLiteral(".png"), &prefix));
            c.button->setEnabled(true);
        } else {
            c.button->setEnabled(false);
            c.button->setImage(NS_Utilities::loadPixmap(
                QLatin1String(c.image) + QStringLiteral("_dis.png"), &prefix));
            c.button->setnSubImages(1);
        }
    }
}

void AutoDoppler::callPitchGraph()
{
    PitchGraph->calculatePitch();
}

void AutoDoppler::callAutodopplerField()
{
    cAutoDopplerField1->calcFieldArea();
    PitchGraph->calculatePitch();
}

void AutoDoppler::callSetSpeed()
{
    cAutoDopplerField1->calcPoints();
    cAutoDopplerField1->setSpeed();
    PitchGraph->calculatePitch();
}

// Redraws both views after a change of times. The transit and end handlers call it on a condition,
// the capture and reset slots in every case.
void AutoDoppler::refreshViews()
{
    cAutoDopplerField1->setTimeCode();
    PitchGraph->calculatePitch();
}

// --- Times ---

qint64 AutoDoppler::editTicks(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f) const
{
    return timeCode().ticks({h->value(), m->value(), s->value(), f->value()});
}

// Uses the digits last stored by currentTimeChanged, converted at the present frame rate. The
// digits themselves are not recomputed when the rate changes.
qint64 AutoDoppler::currentTicks() const
{
    return timeCode().ticks({currentH, currentM, currentS, currentF});
}

// The start value carries the trigger flag along with the time. The flag is stripped here so that
// the result can be compared with the transit and end times, which have none.
std::int32_t AutoDoppler::storedStart() const
{
    return SurroundTimeCode::timeOf(std::int32_t(dopplerProxy.getStartTime()));
}

// Callers must hold the guard: the row is half old and half new between these calls, and an update
// slot set off by one of them has to stop at idle() rather than write the mixture.
void AutoDoppler::showTicks(std::int32_t ticks, CEditDigit* h, CEditDigit* m, CEditDigit* s,
                            CEditDigit* f)
{
    const SurroundTimeCode::Digits d = timeCode().digits(ticks);
    f->setValue(d.frames);
    s->setValue(d.seconds);
    m->setValue(d.minutes);
    h->setValue(d.hours);
}

// Works without the guard or a server, because it touches only the display and the members and
// writes nothing to the effect.
void AutoDoppler::currentTimeChanged(int tc)
{
    const SurroundTimeCode::Digits d = showCurrentTime(tc, CurrentH, CurrentM, CurrentS, CurrentF);
    currentH = d.hours;
    currentM = d.minutes;
    currentS = d.seconds;
    currentF = d.frames;
}

// The guard is a plain flag, not a counter. The idle() test keeps this handler from running inside
// another guarded section, where its last line would lower the guard too early.
void AutoDoppler::startTimeOrTriggerChanged()
{
    if (!idle())
        return;
    busy = true;
    const std::int32_t v = std::int32_t(dopplerProxy.getStartTime());
    TCTrig->setOn(SurroundTimeCode::hasTrigger(v));
    showTicks(SurroundTimeCode::timeOf(v), StartH, StartM, StartS, StartF);
    busy = false;
}

void AutoDoppler::transitTimeChanged()
{
    if (!idle())
        return;
    busy = true;
    showTicks(std::int32_t(dopplerProxy.getTransitTime()), TransitH, TransitM, TransitS, TransitF);
    // The condition rests on the stored start and end; when it fails, the digits are updated but
    // the views stay as they are.
    if (AutoDopplerTimes::transitChangeRedraws(storedStart(), dopplerProxy.getEndTime()))
        refreshViews();
    busy = false;
}

void AutoDoppler::endTimeChanged()
{
    if (!idle())
        return;
    busy = true;
    showTicks(std::int32_t(dopplerProxy.getEndTime()), EndH, EndM, EndS, EndF);
    if (AutoDopplerTimes::endChangeRedraws(storedStart(), dopplerProxy.getEndTime()))
        refreshViews();
    busy = false;
}

// A new frame rate changes how the stored times split into digits, so the rows are shown again and
// nothing is written. The handlers are called bare because each would return at once if the guard
// were already up.
void AutoDoppler::timeRefFramesChanged()
{
    startTimeOrTriggerChanged();
    transitTimeChanged();
    endTimeChanged();
}

void AutoDoppler::moveStart(std::int32_t oldStart, std::int32_t newStart, bool trigger)
{
    // Worked out before anything is written, while the stored transit and end still belong to the
    // old start.
    const AutoDopplerTimes::Following following =
        AutoDopplerTimes::follow(oldStart, std::int32_t(dopplerProxy.getTransitTime()),
                                 std::int32_t(dopplerProxy.getEndTime()), newStart);
    // Time and flag go out in one write. The handler comes after the guard has dropped, since
    // inside quietly it would return without showing the new start.
    quietly([&] { dopplerProxy.setStartTime(SurroundTimeCode::withTrigger(newStart, trigger)); });
    startTimeOrTriggerChanged();
    // Both writes share one guard, so an echo of the first cannot run a handler while the end
    // still belongs to the old start.
    quietly([&] {
        dopplerProxy.setTransitTime(following.transit);
        dopplerProxy.setEndTime(following.end);
    });
    transitTimeChanged();
    endTimeChanged();
}

// Serves both the digits and the trigger button. When only the trigger is switched, the row still
// shows the stored time, so the old and new start normally agree and just the flag changes.
void AutoDoppler::updateStartTimeOrTrigger()
{
    if (!idle())
        return;
    const AutoDopplerTimes times(getTimeRefFrames());
    moveStart(storedStart(), times.typedStart(startEdits()), TCTrig->isOn());
}

void AutoDoppler::updateTransitTime()
{
    if (!idle())
        return;
    const AutoDopplerTimes times(getTimeRefFrames());
    const std::int32_t t =
        times.typedTransit(editTicks(TransitH, TransitM, TransitS, TransitF), startEdits());
    // Written under the guard, then read back by the handler, so the row shows what is stored, not
    // what was typed: 75 minutes reappear as 1 hour 15 if the limits let the time stand.
    quietly([&] { dopplerProxy.setTransitTime(t); });
    transitTimeChanged();
}

// Writes the end alone; start and transit stay put, unlike a new start, which takes the other two
// along.
void AutoDoppler::updateEndTime()
{
    if (!idle())
        return;
    const AutoDopplerTimes times(getTimeRefFrames());
    const std::int32_t e = times.typedEnd(editTicks(EndH, EndM, EndS, EndF), startEdits());
    quietly([&] { dopplerProxy.setEndTime(e); });
    endTimeChanged();
}

void AutoDoppler::captureStartTime()
{
    if (!idle())
        return;
    const AutoDopplerTimes times(getTimeRefFrames());
    moveStart(storedStart(), times.capturedStart(currentTicks()), TCTrig->isOn());
    // The handlers inside moveStart redraw only on their conditions; this call makes sure the
    // views follow the captured start in any case.
    refreshViews();
}

void AutoDoppler::captureTransitTime()
{
    if (!idle())
        return;
    const AutoDopplerTimes times(getTimeRefFrames());
    // The captured time is judged against the start as its edit row shows it, while the resets
    // below use the start stored in the console.
    const std::int32_t t = times.capturedTransit(currentTicks(), startEdits());
    quietly([&] { dopplerProxy.setTransitTime(t); });
    transitTimeChanged();
    refreshViews();
}

void AutoDoppler::captureEndTime()
{
    if (!idle())
        return;
    const AutoDopplerTimes times(getTimeRefFrames());
    const std::int32_t e = times.capturedEnd(currentTicks(), startEdits());
    quietly([&] { dopplerProxy.setEndTime(e); });
    endTimeChanged();
    refreshViews();
}

void AutoDoppler::reset2DefaultsStartTime()
{
    if (!idle())
        return;
    // The time goes to 0; the trigger stays as the console holds it.
    moveStart(storedStart(), 0,
              SurroundTimeCode::hasTrigger(std::int32_t(dopplerProxy.getStartTime())));
    refreshViews();
}

void AutoDoppler::reset2DefaultsTransitTime()
{
    if (!idle())
        return;
    // The default is derived from the stored start without its trigger flag, so resetting the
    // transit after moving the start gives a time that belongs to the new start.
    quietly([&] { dopplerProxy.setTransitTime(AutoDopplerTimes::defaultTransit(storedStart())); });
    transitTimeChanged();
    refreshViews();
}

void AutoDoppler::reset2DefaultsEndTime()
{
    if (!idle())
        return;
    // As with the transit, the default end comes from the stored start; the transit time is
    // neither consulted nor changed here.
    quietly([&] { dopplerProxy.setEndTime(AutoDopplerTimes::defaultEnd(storedStart())); });
    endTimeChanged();
    refreshViews();
}
