/*
 * Plays a small moving picture of the field-rotation effect. Notifiers bound to the effect's
 * parameters call the setters, which ignore the number they are passed, read the parameter again
 * from the server and store it converted in m_settings. From there the tables are rebuilt, or the
 * motion is asked whether a new pass begins. A single-shot timer steps the motion, whose callback
 * takes a new m_frame out of the tables and asks for a repaint, and the paint draws that frame
 * over the parent's background. The tables must be built before a frame is taken from them.
 */
#include "spatialviews/CFrotPreview.h"

#include "qt3compat/qerasepixmap.h"
#include "qt3compat/qt3widgetflags.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "spatialviews/FrotPreviewShapes.h"

#include <QEvent>
#include <QPainter>
#include <QTimer>

#include <atomic>

namespace {

using S = FrotPreviewSettings;

// The word of kEffectParam n.
constexpr int param(int n)
{
    // Parameter 5, for example, is read at index 20 of the effect element.
    return n + 15;
}

// The parameters the preview follows and the slot each one feeds, in the order of binding.
struct Follow
{
    // Both are string literals, so the pointers stay valid. Qt matches slot names at run time: a
    // misspelt one compiles and simply never connects.
    const char* address;
    const char* slot;
};
// The number in an address must equal the one its setter hands to readInto, because the setter
// reads by its own number and not by what the notifier delivers.
const Follow kFollows[] = {
    {"FEkEffect/kEffectParam26", SLOT(setIpModeOffset(int))},
    {"FEkEffect/kEffectParam30", SLOT(setRotMode(int))},
    {"FEkEffect/kEffectParam12", SLOT(setRadiusKey1(int))},
    {"FEkEffect/kEffectParam13", SLOT(setRadiusKey2(int))},
    {"FEkEffect/kEffectParam16", SLOT(setRratioKey1(int))},
    {"FEkEffect/kEffectParam17", SLOT(setRratioKey2(int))},
    {"FEkEffect/kEffectParam20", SLOT(setOffsetXKey1(int))},
    {"FEkEffect/kEffectParam24", SLOT(setOffsetXKey2(int))},
    {"FEkEffect/kEffectParam21", SLOT(setOffsetYKey1(int))},
    {"FEkEffect/kEffectParam25", SLOT(setOffsetYKey2(int))},
    {"FEkEffect/kEffectParam14", SLOT(setSpRadius(int))},
    {"FEkEffect/kEffectParam18", SLOT(setSpRRatio(int))},
    {"FEkEffect/kEffectParam22", SLOT(setSpOffset(int))},
    {"FEkEffect/kEffectParam10", SLOT(setSpDegree(int))},
    {"FEkEffect/kEffectParam11", SLOT(setPbModeDegree(int))},
    {"FEkEffect/kEffectParam15", SLOT(setPbModeRadius(int))},
    {"FEkEffect/kEffectParam19", SLOT(setPbModeRRatio(int))},
    {"FEkEffect/kEffectParam23", SLOT(setPbModeOffset(int))},
    {"FEkEffect/kEffectParam5", SLOT(setRadius(int))},
    {"FEkEffect/kEffectParam6", SLOT(setRratio(int))},
    {"FEkEffect/kEffectParam7", SLOT(setOffsetX(int))},
    {"FEkEffect/kEffectParam8", SLOT(setOffsetY(int))},
    {"FEkEffect/kEffectParam1", SLOT(setDegree(int))},
};

// Nothing may leave a Qt handler: what goes wrong in one is told once and the picture stays.
void warnOnce(std::atomic_bool& told, const char* what)
{
    // The exchange hands back the old flag, so one caller sees false even if several fail at once.
    // Each place that warns keeps a flag of its own.
    if (!told.exchange(true))
        qWarning("field-rotation preview: %s", what);
}

} // namespace

CFrotPreview::CFrotPreview(QWidget* parent, const char* name) : QWidget(parent)
{
    Qt3::setName(this, name);
    setFocusPolicy(Qt::ClickFocus);
    // Every pixel is drawn by the paint: the window's background first, then the field.
    setAttribute(Qt::WA_OpaquePaintEvent);
    setAttribute(Qt::WA_NoSystemBackground);
    TMemProxy::setNamedAddress(QStringLiteral("FEkEffect/"));
    // Created before checkOnceMode is called below, which starts this timer without testing the
    // pointer.
    m_rateTimer = new QTimer(this);
    // Single shot because the wait varies: a tick returns the delay to the next one, and a new
    // pass sets a longer pause.
    m_rateTimer->setSingleShot(true);
    connect(m_rateTimer, &QTimer::timeout, this, &CFrotPreview::rateTimerSlot);
    m_rateTimer->start(FrotPreviewMotion::kTickMs);
    setAutoPrevBuffer();
    getCurrAutoPrevData();
    checkOnceMode();
    // Until the effect's values come in there is no pass to play.
    m_motion.clearPass();
}

CFrotPreview::~CFrotPreview() = default;

TMEMPROXY_SETTER_SLOTS(CFrotPreview)

// --- binding ---

void CFrotPreview::connectMemAPI()
{
    // Without a ready server the existing notifiers are left as they are.
    if (!memAPIReady() || !m_server)
        return;
    // A binding again replaces the notifiers of the one before: each parameter reaches the
    // preview once.
    deleteNotifiers();
    for (const Follow& f : kFollows)
        m_notifiers << CSimpleNotifier::Create(*m_server, this, QString::fromLatin1(f.address),
                                               m_channel, f.slot);
}

void CFrotPreview::disconnectMemAPI()
{
    TMemProxy::disconnectMemAPI();
    deleteNotifiers();
}

void CFrotPreview::deleteNotifiers()
{
    // The member list is emptied before the objects are destroyed, so nothing that runs during the
    // deletion can find a dangling pointer in it.
    const QList<CSimpleNotifier*> old = m_notifiers;
    m_notifiers.clear();
    qDeleteAll(old);
}

// Values arrive through the slots bound in connectMemAPI, so the raw data is not used.
void CFrotPreview::process(const UINT8*, int, UInt32) {}

bool CFrotPreview::read(int index, long& value) const
{
    // On false the value is left untouched, and callers must not use it.
    if (!m_server || !memAPIReady())
        return false;
    value = m_server->getIndParam(kEffectElement, std::uint32_t(index), m_channel);
    return true;
}

// --- the effect's values ---

bool CFrotPreview::readInto(int n, int& field, int (*convert)(long)) const
{
    long v = 0;
    // A failed read keeps the field's previous value, and the setters then skip the rebuild or
    // pass check that would follow.
    if (!read(param(n), v))
        return false;
    field = convert(v);
    return true;
}

void CFrotPreview::keyChanged()
{
    // Tables first: checkOnceMode may take a frame from them at once.
    setAutoPrevBuffer();
    checkOnceMode();
}

// Offset X and Y share one speed, so either counts as moving when the offset does. No frame is
// taken here; the new value shows when the next one is.
void CFrotPreview::currentChanged(int aspect)
{
    // A current value is the tables' business only while its aspect stands still.
    if (m_settings.speed[aspect] == 0)
        setAutoPrevBuffer();
}

namespace {
int asRead(long v)
{
    return int(v);
}
} // namespace

void CFrotPreview::setIpModeOffset(int)
{
    if (readInto(26, m_settings.offsetPathMode, asRead))
        checkOnceMode();
}

void CFrotPreview::setRotMode(int)
{
    if (!readInto(30, m_settings.rotationMode, asRead))
        return;
    // The new mode shows at once, from rebuilt tables, without restarting the pass.
    setAutoPrevBuffer();
    getCurrAutoPrevData();
    update();
}

void CFrotPreview::setRadiusKey1(int)
{
    // Index 0 holds key 1 and index 1 key 2, here and in the other key setters.
    if (readInto(12, m_settings.radiusKey[0], S::radiusFromStored))
        keyChanged();
}

void CFrotPreview::setRadiusKey2(int)
{
    if (readInto(13, m_settings.radiusKey[1], S::radiusFromStored))
        keyChanged();
}

void CFrotPreview::setRratioKey1(int)
{
    if (readInto(16, m_settings.rratioKey[0], asRead))
        keyChanged();
}

void CFrotPreview::setRratioKey2(int)
{
    if (readInto(17, m_settings.rratioKey[1], asRead))
        keyChanged();
}

void CFrotPreview::setOffsetXKey1(int)
{
    if (readInto(20, m_settings.offsetXKey[0], S::offsetFromStored))
        keyChanged();
}

void CFrotPreview::setOffsetXKey2(int)
{
    if (readInto(24, m_settings.offsetXKey[1], S::offsetFromStored))
        keyChanged();
}

void CFrotPreview::setOffsetYKey1(int)
{
    if (readInto(21, m_settings.offsetYKey[0], S::offsetFromStored))
        keyChanged();
}

void CFrotPreview::setOffsetYKey2(int)
{
    if (readInto(25, m_settings.offsetYKey[1], S::offsetFromStored))
        keyChanged();
}

void CFrotPreview::setSpRadius(int)
{
    // Speeds and playback modes do not rebuild the tables; they can only lead to a new pass.
    if (readInto(14, m_settings.speed[S::Radius], S::speedFromStored))
        checkOnceMode();
}

void CFrotPreview::setSpRRatio(int)
{
    if (readInto(18, m_settings.speed[S::RRatio], S::speedFromStored))
        checkOnceMode();
}

void CFrotPreview::setSpOffset(int)
{
    if (readInto(22, m_settings.speed[S::Offset], S::speedFromStored))
        checkOnceMode();
}

void CFrotPreview::setSpDegree(int)
{
    if (readInto(10, m_settings.speed[S::Degree], S::speedFromStored))
        checkOnceMode();
}

void CFrotPreview::setPbModeRadius(int)
{
    if (readInto(15, m_settings.playbackMode[S::Radius], asRead))
        checkOnceMode();
}

void CFrotPreview::setPbModeRRatio(int)
{
    if (readInto(19, m_settings.playbackMode[S::RRatio], asRead))
        checkOnceMode();
}

void CFrotPreview::setPbModeOffset(int)
{
    if (readInto(23, m_settings.playbackMode[S::Offset], asRead))
        checkOnceMode();
}

void CFrotPreview::setPbModeDegree(int)
{
    if (readInto(11, m_settings.playbackMode[S::Degree], asRead))
        checkOnceMode();
}

void CFrotPreview::setRadius(int)
{
    if (readInto(5, m_settings.radius, S::radiusFromStored))
        currentChanged(S::Radius);
}

void CFrotPreview::setRratio(int)
{
    if (readInto(6, m_settings.rratio, asRead))
        currentChanged(S::RRatio);
}

void CFrotPreview::setOffsetX(int)
{
    if (readInto(7, m_settings.offsetX, S::offsetFromStored))
        currentChanged(S::Offset);
}

void CFrotPreview::setOffsetY(int)
{
    if (readInto(8, m_settings.offsetY, S::offsetFromStored))
        currentChanged(S::Offset);
}

void CFrotPreview::setDegree(int)
{
    // Only stored: a turn of the degree neither rebuilds the tables nor asks for a repaint.
    readInto(1, m_settings.degree, asRead);
}

void CFrotPreview::setDegreeStep(int step)
{
    // Takes its argument directly, unlike the setters bound to parameters.
    m_settings.degreeStep = step;
}

// --- the motion ---

void CFrotPreview::setAutoPrevBuffer()
{
    // m_frame keeps its old content until getCurrAutoPrevData is called.
    m_tables.build(m_settings);
}

void CFrotPreview::getCurrAutoPrevData()
{
    m_frame = m_tables.frame(m_settings, m_motion);
}

// When the motion reports a new pass, starting the running timer again discards the pending tick,
// so the pause counts in full from now.
void CFrotPreview::checkOnceMode()
{
    if (!m_motion.checkOnceMode(m_settings))
        return;
    // Each pass starts with a pause on its starting positions.
    m_rateTimer->start(FrotPreviewMotion::kPassPauseMs);
    getCurrAutoPrevData();
    update();
}

void CFrotPreview::rateTimerSlot()
{
    // Stands as the delay if the tick throws, so the motion goes on at the normal pace.
    int next = FrotPreviewMotion::kTickMs;
    try {
        next = m_motion.tick(m_settings, [this] {
            getCurrAutoPrevData();
            update();
        });
    } catch (...) {
        static std::atomic_bool told{false};
        warnOnce(told, "a step of the motion failed");
    }
    // The timer runs for the life of the preview.
    m_rateTimer->start(next);
}

// --- drawing ---

bool CFrotPreview::event(QEvent* e)
{
    // The base class handles the event first; its answer is returned unchanged.
    const bool done = QWidget::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CFrotPreview::polish()
{
    Qt3::setBackgroundOrigin(this, Qt3::WidgetOrigin);
}

void CFrotPreview::paintEvent(QPaintEvent*)
{
    try {
        // Declared inside the try, so an exception ends the painting before the handler runs.
        QPainter p(this);
        repaintScreenPrimitive(p);
    } catch (...) {
        static std::atomic_bool told{false};
        warnOnce(told, "the picture could not be drawn");
    }
}

void CFrotPreview::repaintScreenPrimitive(QPainter& p)
{
    // Must come first and cover the whole widget, since Qt clears nothing beneath an opaque widget
    // and the previous frame would show through.
    drawBackground(p);
    FrotPreviewShapes::of(m_frame, m_settings).draw(p);
}

void CFrotPreview::drawBackground(QPainter& p)
{
    // The preview shows its window's background through it, as if it had none of its own.
    const QWidget* under = parentWidget();
    const QBrush ground =
        under ? under->palette().brush(under->backgroundRole()) : palette().brush(backgroundRole());
    if (!ground.texture().isNull()) {
        // The widget's position is the offset into the tile: at (40, 25) in its parent, the
        // top-left pixel shows the tile's pixel (40, 25), which continues a pattern laid from the
        // parent's corner without a seam.
        p.drawTiledPixmap(rect(), ground.texture(), pos());
        return;
    }
    static std::atomic_bool told{false};
    warnOnce(told, "its window has no background picture; drawn on plain ground");
    p.fillRect(rect(), ground.color());
}
