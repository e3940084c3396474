/*
 * Draws a rotary knob and keeps it in step with one console parameter. A notification enters at
 * process(), which fetches range and value from the server and calls setValue(); keys, wheel and
 * mouse drags end in setValue() too. From there sliderChange() installs the new picture, and
 * emitValueChanges() writes the value and sends out its text. The assignment count, raised around
 * changes that come from the model, stops them being written back. connectMemAPI() registers the
 * dial, and disconnectMemAPI() must still see the index and channel used there.
 */
#include "widgets/CDial.h"

#include "server/CSimpleNotifier.h"
#include "server/NS_Utilities.h"
#include "server/TMemAPI.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_Saturate.h"
#include "widgets/WidgetsLog.h"
#include "widgets/addTimeScaleSample.h"

#include <QDataStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>

namespace {

const double kPi = std::acos(-1.0);

// The range a dial has before its first notification gives it the parameter's limits.
constexpr int kUnboundMinimum = -559038801;
// The span of this range is 2684354624, more than an int holds, which is why the range arithmetic
// below widens to qint64 or double first.
constexpr int kUnboundMaximum = 2125315823;

// Entries 0..44 map parameter values to knob positions, entries 45..90 positions back.
constexpr int kPositionEntries = 45;
// 45 + 46 = 91 entries are in use; the tables' last five are padding.
constexpr int kReturnEntries = 46;

} // namespace

// With minimum 0, value 5 reads entry 5 and gives position 6; position 6 reads entry 45 + 6 = 51
// and gives 5 back. Both halves must be changed together, or a value shown and then written would
// drift.
const int CDial::s_LOW_EQ_Tbl[96] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 0,  44, 0,  1,
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 43, 44, 0,  0,  0,  0,  0};

// Values 41 and 42 share position 42 here, and position 42 reads back as 42, so the round trip is
// not one to one.
const int CDial::s_HIGH_EQ_Tbl[96] = {
    1,  2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24,
    25, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 41, 42, 42, 0,  45, 43, 0,  1,
    2,  3,  4,  5,  6,  7,  8,  9,  10, 11, 12, 13, 14, 15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25,
    26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40, 42, 0,  0,  0,  0,  0,  0,  0,  0};

CDial::CDial(QWidget* parent, const char* name, Qt3::WFlags f)
    : QDial(parent), m_nImageCategories(1)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // This already runs CDial::sliderChange(). The slider's initial 0 lies inside the range and
    // survives, so the value has to be moved to the minimum explicitly below.
    setRange(kUnboundMinimum, kUnboundMaximum);
    setPageStep(10);
    setValue(kUnboundMinimum);
    setWrapping(false);
    setFocusPolicy(Qt::ClickFocus);
}

CDial::~CDial() = default;

// --- drawing ---

void CDial::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CDial::event(QEvent* e)
{
    // QDial goes first, so the style has polished the widget before the picture is prepared.
    const bool done = QDial::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

QString CDial::classifyState() const
{
    // The key is given the frame, not the value: values that fall on one frame share a picture. It
    // says nothing of the enabled state, so installPicture() must treat a disabled dial
    // separately.
    return NS_PixmapProtocol::cacheKey("CFader/%1/%2", this, currentIndex());
}

QPixmap CDial::lookupPixmapInCache()
{
    return NS_PixmapProtocol::cachedOrRendered(*this);
}

void CDial::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CDial::repaintScreen(const QRect* r)
{
    QPainter p(this);
    repaintScreenPrimitive(p, r);
}

void CDial::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // A disabled dial without a picture of its own draws nothing and leaves just the background.
    if (!isEnabled()) {
        if (!m_disabledState.isNull())
            p.drawPixmap(0, 0, m_disabledState);
        return;
    }
    const int k = currentIndex();
    if (k < 0 || m_pictures.isEmpty())
        return;
    // Without lookup each list entry is a whole frame; with it the first entry is a strip, one
    // column per category and one row per frame.
    if (!m_imageLookup) {
        if (k < m_pictures.size())
            p.drawPixmap(0, 0, m_pictures.at(k));
        return;
    }
    const QPixmap& strip = m_pictures.first();
    if (strip.isNull() || m_nImageCategories == 0 || m_nSubImages <= 0)
        return;
    // A strip of 120 x 640 with 2 categories and 16 frames has cells of 60 x 40, so column 1,
    // frame 3 starts at (60, 120).
    const int columnWidth = int(unsigned(strip.width()) / m_nImageCategories);
    const int frameHeight = int(unsigned(strip.height()) / unsigned(m_nSubImages));
    // Until a column is chosen the first one stands for all.
    const int column = std::max(m_currentImage, 0);
    // The size -1, -1 takes everything to the strip's bottom right corner. The surplus is cut off
    // because adjustParams() fixes the widget to the size of one cell.
    p.drawPixmap(0, 0, strip, columnWidth * column, k * frameHeight, -1, -1);
}

void CDial::paintEvent(QPaintEvent* e)
{
    {
        // The inner scope ends this painter before repaintScreen() opens its own; Qt allows one
        // active painter on a widget at a time.
        QPainter p(this);
        Qt3::drawErasePixmap(p, this, e->rect());
    }
    const QRect r = e->rect();
    repaintScreen(&r);
}

void CDial::resizeEvent(QResizeEvent* e)
{
    QDial::resizeEvent(e);
    // The picture is always exactly the widget's size.
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

void CDial::changeEvent(QEvent* e)
{
    QDial::changeEvent(e);
    if (e->type() != QEvent::EnabledChange)
        return;
    installPicture();
}

void CDial::installPicture()
{
    if (isEnabled()) {
        updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    } else {
        // A picture cached for the frame shows the enabled knob; the disabled look is drawn
        // afresh.
        QPixmap pm = NS_PixmapProtocol::renderPicture(*this);
        updateErasePixmap(&pm);
    }
}

QSize CDial::sizeHint() const
{
    // For a strip this is the size of the whole strip, but the fixed size set in adjustParams()
    // overrides it in layouts.
    if (!m_pictures.isEmpty()) {
        const QPixmap& first = m_pictures.first();
        if (first.width() >= 1 && first.height() > 0)
            return first.size();
    }
    return QSize(40, 30);
}

int CDial::currentIndex() const
{
    const int frames = m_imageLookup ? m_nSubImages : int(m_pictures.size());
    if (frames <= 0)
        return -1;
    int index = 0;
    // Mode 4 replaces the even spread of frames with the piecewise scale of getAttKnobIndex().
    if (m_tblLookup == 4) {
        index = getAttKnobIndex(value());
    } else {
        // Range 0..127 with 32 frames gives 3.97 values per frame, so value 64 lands on frame 16.
        // A range of one value gives 0 and keeps frame 0 instead of dividing by it.
        const float span = float(qint64(maximum()) - qint64(minimum()));
        const float perFrame = span / float(frames);
        if (perFrame > 0)
            index = NS_Saturate::toInt(
                double(std::trunc(float(qint64(value()) - minimum()) / perFrame)));
    }
    // The maximum itself computes to one past the end (127 / 3.97 = 32), so it is held to the last
    // frame.
    return std::min(index, frames - 1);
}

int CDial::getAttKnobIndex(int v) const
{
    // The scale has 31 places: 0..15 up to -300, 15..24 up to zero, 24..30 above it.
    const float mn = float(minimum());
    if (v < -300) {
        // The stretch from the minimum to -300 is cut into 16 equal parts; a minimum of -960 makes
        // each 41.25 wide.
        const float per = (-300.0f - mn) * 0.0625f;
        return per > 0 ? NS_Saturate::toInt(double((float(v) - mn) / per)) : 0;
    }
    if (v == -300)
        return 15;
    // With a minimum of -960 this is (v + 300) / 30 + 15, which meets place 15 at -300; -150 gives
    // 20.
    if (v < 0)
        return NS_Saturate::toInt(double((float(v) - mn - 660.0f) / 30.0f + 15.0f));
    if (v == 0)
        return 24;
    if (v >= maximum())
        return 30;
    // A maximum of 120 gives 20 per place, so 60 lands on 27. Integer division makes this 0 for
    // maxima below 6, which the next test catches before the division.
    const int per = maximum() / 6;
    if (per == 0)
        return 30;
    return NS_Saturate::toInt(double(float(v) / float(per) + 24.0f));
}

// --- images ---

void CDial::adjustParams()
{
    // Each setter that affects the pictures ends here and everything is loaded again, so the
    // properties may arrive in any order; incomplete strip settings just leave the size alone.
    m_pictures.clear();
    for (const QString& name : std::as_const(m_imageList))
        m_pictures.append(
            NS_Utilities::loadPixmap(name, m_pathPrefix.isEmpty() ? nullptr : &m_pathPrefix));
    // A strip fixes the widget to one cell. A plain list leaves the size to the layout and
    // sizeHint().
    if (!m_pictures.isEmpty() && m_imageLookup && m_nSubImages > 0 && m_nImageCategories != 0 &&
        m_pictures.first().width() > 0) {
        const QPixmap& strip = m_pictures.first();
        setFixedWidth(int(unsigned(strip.width()) / m_nImageCategories));
        setFixedHeight(int(unsigned(strip.height()) / unsigned(m_nSubImages)));
        if (m_nImageCategories == 1)
            m_currentImage = 0;
    }
    updateGeometry();
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CDial::setImageList(const QString& list)
{
    if (list == imageList())
        return;
    // Empty parts leave no gap: "a;;b" yields frame 0 from a and frame 1 from b.
    m_imageList = list.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    adjustParams();
}

void CDial::setPathPrefix(const QString& prefix)
{
    if (prefix == m_pathPrefix)
        return;
    m_pathPrefix = prefix;
    adjustParams();
}

void CDial::setImageLookup(bool on)
{
    m_imageLookup = on;
    adjustParams();
}

void CDial::setnSubImages(int n)
{
    m_nSubImages = n;
    adjustParams();
}

void CDial::setnImageCategories(int n)
{
    // Keeps the low three bits, so the count is 0..7 and 8 becomes 0. A count of 0 makes strip
    // drawing return early, which also keeps it out of the divisions.
    m_nImageCategories = unsigned(n) & 7u;
    adjustParams();
}

void CDial::setCurrentImage(int column)
{
    // A column outside 0..categories - 1 is ignored and the former one stays, so set the number of
    // categories first.
    if (column < 0 || column >= int(m_nImageCategories))
        return;
    m_currentImage = column;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CDial::setDisabledState(const QPixmap& pm)
{
    m_disabledState = pm;
}

void CDial::setDisableDblBuffering(bool on)
{
    m_disableDblBuffering = on;
}

void CDial::setTblLookup(int mode)
{
    // Modes 1 to 3 take effect at the next process(), which chooses table and maximum; mode 4 is
    // read whenever the frame is computed.
    m_tblLookup = mode;
}

void CDial::setAltAddress(int index)
{
    // Read by connectMemAPI(), so a bound dial follows the new index once it is bound again.
    m_altAddress = index;
}

void CDial::setTableId(int table)
{
    m_tableId = table;
}

void CDial::setDisableAutoHide(bool on)
{
    m_disableAutoHide = on;
}

void CDial::setSubAddressOffset(int offset)
{
    m_subAddressOffset = offset;
}

// --- binding ---

TMEMPROXY_SETTER_SLOTS(CDial)

void CDial::setAltNamedAddress(const QString& address)
{
    m_altNamedAddress = address;
    // The notifier belongs to the former address; connectMemAPI() creates one for the new address.
    if (m_altNotifier) {
        m_altNotifier->disconnectMemAPI();
        delete m_altNotifier;
    }
}

int CDial::boundDisplayChannel() const
{
    return m_channel + m_rangeOffset;
}

void CDial::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (memAPIReady() && server && globalElement() >= 0) {
        // While the count is raised, a value change caused by the binding is shown but not written
        // to the model.
        raiseAssignment();
        // A new assignment gave the named address's index back already.
        if (m_indexOverridden && m_index != m_altAddress)
            m_indexOverridden = false;
        m_secondIndex = -1;
        // In alternate mode m_index is replaced by the alternate one and the plain index is kept
        // in m_plainIndex. The flag prevents a second binding in this mode from saving the
        // alternate index as the plain one.
        if (m_altAddress >= 0 && m_altAddressMode) {
            if (!m_indexOverridden) {
                m_plainIndex = m_index;
                m_indexOverridden = true;
            }
            m_index = static_cast<std::int16_t>(m_altAddress);
        } else {
            if (m_indexOverridden) {
                m_index = static_cast<std::int16_t>(m_plainIndex);
                m_indexOverridden = false;
            }
            if (m_altAddress < 0 && m_subAddressOffset != 0)
                m_secondIndex = m_index + m_subAddressOffset;
        }

        const unsigned long element = static_cast<unsigned long>(globalElement());
        const unsigned long channel = static_cast<unsigned long>(m_channel);
        // The key is built from element, index and channel; disconnectMemAPI() rebuilds it from
        // the same members to find the registration.
        server->registerObserver(this, TMemAPIBasic::buildUniqueKey(element, m_index, channel),
                                 nullptr, false);
        // The second parameter is only observed: its changes trigger process(), which still reads
        // m_index. Index 12 with offset 3 observes 12 and 15.
        if (m_secondIndex >= 0)
            server->registerObserver(this,
                                     TMemAPIBasic::buildUniqueKey(element, m_secondIndex, channel),
                                     nullptr, false);

        if (m_altNamedAddress.isEmpty()) {
            if (m_altNotifier) {
                m_altNotifier->disconnectMemAPI();
                delete m_altNotifier;
            }
        } else {
            // The alternate parameter follows the console's selected channel, not the dial's.
            // The notifier is the dial's child, so binding the dial's tree has just given it the
            // dial's channel: it is bound again to the current one here, after its children.
            const int current = server->currentChannel();
            if (!m_altNotifier)
                m_altNotifier = CSimpleNotifier::Create(*server, this, m_altNamedAddress, current,
                                                        SLOT(handle_changeAltNamedValue(int)));
            else if (m_altNotifier->channel() != current)
                server->assignServerChannel(m_altNotifier, current);
        }
        lowerAssignment();
    } else if (server && !namedAddress().isEmpty()) {
        // A dial without an address waits for its window to give it one.
        qCDebug(lcWidgets) << "CDial" << objectName() << "named address" << namedAddress()
                           << "names no parameter";
    }
    // Makes the next process() send out the value and its text even if the number has not changed.
    m_reload = true;
}

void CDial::disconnectMemAPI()
{
    // Must run before m_index, m_channel or m_secondIndex change, since the keys are rebuilt from
    // their present values.
    if (registered() && memAPIReady() && m_server && globalElement() >= 0) {
        const unsigned long element = static_cast<unsigned long>(globalElement());
        const unsigned long channel = static_cast<unsigned long>(m_channel);
        m_server->unregisterObserver(this, TMemAPIBasic::buildUniqueKey(element, m_index, channel));
        if (m_secondIndex >= 0)
            m_server->unregisterObserver(
                this, TMemAPIBasic::buildUniqueKey(element, m_secondIndex, channel));
    }
    setFlag(kRegistered, false);
}

int CDial::tableToPosition(int v) const
{
    // The table counts from the range's minimum. A value outside it is logged and takes the
    // nearest end entry, so the array is not read out of bounds.
    const qint64 entry = qint64(v) - minimum();
    if (entry < 0 || entry >= kPositionEntries) {
        qCDebug(lcWidgets) << "CDial" << objectName() << "value" << v
                           << "lies outside its lookup table";
        return m_table[std::clamp<qint64>(entry, 0, kPositionEntries - 1)];
    }
    return m_table[entry];
}

int CDial::tableToParameter(int p) const
{
    if (p < 0 || p >= kReturnEntries) {
        qCDebug(lcWidgets) << "CDial" << objectName() << "position" << p
                           << "lies outside its lookup table";
        p = std::clamp(p, 0, kReturnEntries - 1);
    }
    return m_table[kPositionEntries + p];
}

void CDial::process(const UINT8* data, int kind, UInt32 arg)
{
    // Widgets may be touched on the main thread only, so another thread just posts an event for
    // this dial; data, kind and arg are not handed on.
    if (!mainThreadRunning()) {
        if (m_server)
            m_server->postObserverEvent(this);
        return;
    }
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    if (!memAPIReady() || !server || element < 0)
        return;

    // setRange() and setMaximum() can clamp the old value and so run valueChange(). Without the
    // raised count that leftover value would be written to the model.
    raiseAssignment();
    setRange(server->getIndParamMin(element, m_index, m_channel),
             server->getIndParamMax(element, m_index, m_channel));
    m_table = nullptr;
    // The alternate parameter has its own range, so the tables and their maxima are left out in
    // that mode.
    if (!m_altAddressMode) {
        switch (m_tblLookup) {
        case 1:
            setMaximum(42);
            m_table = s_LOW_EQ_Tbl;
            break;
        case 2:
            setMaximum(42);
            m_table = s_HIGH_EQ_Tbl;
            break;
        case 3:
            setMaximum(40);
            break;
        default:
            break;
        }
    }
    lowerAssignment();

    int v = server->getIndParam(element, m_index, m_channel);
    // Kind 4 resets to the default, with the alternate default taking precedence where the server
    // reports one.
    if (kind == 4) {
        std::int32_t alt = 0;
        v = server->getIndParamAltDefault(element, m_index, m_channel, &alt)
                ? alt
                : server->getIndParamDefault(element, m_index, m_channel);
    } else {
        v = commandValue(data, kind, v);
    }
    if (m_table)
        v = tableToPosition(v);

    // A notified change only shows the model's value; the other kinds write theirs.
    if (kind == 0)
        raiseAssignment();
    // setValue() does nothing for an equal value, so after a change of address mode the text has
    // to be sent by calling valueChange() directly.
    if (v == value()) {
        if (m_reemit) {
            m_reemit = false;
            valueChange();
        }
    } else {
        setValue(v);
    }
    if (kind == 0)
        lowerAssignment();

    // The alternate parameter follows the same command, so a reset reaches both.
    if (m_altNotifier)
        m_altNotifier->process(data, kind, arg);

    // Still set only if no value change above ran valueChange(), which clears it. A freshly bound
    // dial thus sends its first text here, without a write.
    if (m_reload) {
        raiseAssignment();
        valueChange();
        lowerAssignment();
    }
}

void CDial::reloadMemoryAPIValues()
{
    m_reload = true;
    // Kind 0 shows the model's present value under a raised count, so reloading does not write.
    process(nullptr, 0, 0);
}

void CDial::sliderChange(SliderChange change)
{
    QDial::sliderChange(change);
    if (change == SliderValueChange) {
        // Qt emits valueChanged itself once this returns.
        m_inSliderChange = true;
        valueChange();
        m_inSliderChange = false;
    } else if (change == SliderRangeChange) {
        // The frame depends on the range as well as the value, so a new range needs a new picture
        // even when the value stays.
        installPicture();
    }
}

void CDial::afterValueChange()
{
    installPicture();
    update();
    // When process() calls valueChange() directly, no slider change surrounds it and Qt sends no
    // signal, so it is sent here. The flag prevents a second one in the other case.
    if (!m_inSliderChange)
        emit valueChanged(value());
}

void CDial::valueChange()
{
    afterValueChange();
    m_reload = false;
    emitValueChanges(true);
}

void CDial::emitValueChanges(bool write)
{
    TMemAPIBasic* server = m_server;
    const int element = globalElement();
    if (!memAPIReady() || !server || element < 0)
        return;

    // With a table the slider holds a knob position, which must be turned back into the
    // parameter's value before anything leaves the dial.
    int v = m_table ? tableToParameter(value()) : value();
    // A count of zero means the change came from the user or from a command that writes.
    if (assignmentCount() == 0 && write) {
        server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel, v,
                            TMemAPIBasic::dirtyAllFlags());
        // Show what the model kept: its linked-parameter rules may have changed the value.
        v = server->getIndParam(element, m_index, m_channel);
    }
    emit memoryAPIValueChange(v);

    // The display tables count from 0.
    if (m_tableId >= 0 && minimum() < 0)
        v -= minimum();

    QString text;
    QPixmap picture;
    if (m_altAddressMode) {
        // In alternate mode the parameter reads as a switch: the minimum is OFF, everything above
        // it ON.
        text = value() == minimum() ? QStringLiteral("OFF") : QStringLiteral("ON");
    } else if (m_altNotifier && m_altNotifier->value() == 0) {
        text = QStringLiteral("Off");
    } else {
        const bool special = m_tableId == -3 && maximum() == 5;
        server->getDisplayStringForValue(boundDisplayChannel(), m_tableId, text, picture, v,
                                         special ? 1 : 0);
    }
    if (!picture.isNull())
        emit pixmapValueChange(picture);
    else
        emit textualValueChange(text);
    emit altAddressMode(value() == minimum());
}

void CDial::showEvent(QShowEvent* e)
{
    QDial::showEvent(e);
    // Only text and signals are refreshed here. The raised count also covers a slot that answers
    // by setting this dial, which would otherwise write.
    raiseAssignment();
    emitValueChanges(false);
    lowerAssignment();
}

void CDial::handle_changeAltNamedValue(int)
{
    // The text depends on whether the alternate parameter is 0, so it is sent again; the dial's
    // own value is unchanged and not written.
    emitValueChanges(false);
}

void CDial::changeAltAddressMode(bool on)
{
    if (on != m_altAddressMode) {
        m_altAddressMode = on;
        // Both parameters may hold the same number, in which case setValue() alone would leave the
        // old text standing.
        m_reemit = true;
    }
    // The index is swapped in connectMemAPI(), so the dial is assigned to its channel again.
    // Without an alternate index there is nothing to rebind.
    if (memAPIReady() && m_server && m_altAddress >= 0)
        m_server->assignServerChannel(this, boundDisplayChannel());
}

// --- keys and wheel ---

void CDial::stepBy(int step)
{
    if (m_tableId == -7) {
        // A time held in samples steps by tenths of a millisecond at the console's rate.
        if (!m_server)
            return;
        setValue(
            NS_Saturate::toInt(qint64(addTimeScaleSample(value(), step, m_server->frequency()))));
        return;
    }
    // The sum is formed in 64 bits and saturated, so a step near the int limits cannot wrap round;
    // the slider then clamps it to its range.
    setValue(NS_Saturate::toInt(qint64(value()) + step));
}

void CDial::setValue(int v)
{
    QDial::setValue(v);
}

void CDial::addLine()
{
    stepBy(singleStep());
}

void CDial::subtractLine()
{
    stepBy(-singleStep());
}

void CDial::addPage()
{
    stepBy(pageStep());
}

void CDial::subtractPage()
{
    stepBy(-pageStep());
}

void CDial::keyPressEvent(QKeyEvent* e)
{
    // Handled here rather than by QDial so that the steps pass through stepBy() and its time
    // scaling.
    switch (e->key()) {
    case Qt::Key_Left:
    case Qt::Key_Down:
        subtractLine();
        break;
    case Qt::Key_Up:
    case Qt::Key_Right:
        addLine();
        break;
    case Qt::Key_PageUp:
        addPage();
        break;
    case Qt::Key_PageDown:
        subtractPage();
        break;
    default:
        QDial::keyPressEvent(e);
        break;
    }
}

void CDial::wheelEvent(QWheelEvent* e)
{
    // One wheel notch is 120, so a delta of 240 moves the value by 2, one unit a notch without
    // stepBy()'s scaling.
    setValue(NS_Saturate::toInt(qint64(value()) + e->angleDelta().y() / 120));
    e->accept();
}

// --- mouse ---

double CDial::Degree(double r)
{
    return r * 180.0 / kPi;
}

double CDial::Radian(double d)
{
    return kPi * d / 180.0;
}

double CDial::CnvAngle(double a)
{
    // Converts between angles counted anticlockwise from the right and clockwise from the top. It
    // is its own inverse: 0 gives 90 degrees and 90 gives 0.
    return kPi / 2 - a;
}

bool CDial::CalcAngle(double x, double y, double& out) const
{
    // The centre has no direction; out is then left untouched.
    if (x == m_cx && y == m_cy)
        return false;
    out = kPi / 2 - std::atan2(-(y - m_cy), x - m_cx);
    return true;
}

double CDial::CalcVectorAngle(double cx, double cy, double px, double py, double mx, double my)
{
    // The unsigned angle at the centre, folded to at most half a turn: directions of 170 and -170
    // degrees differ by 340, which becomes 20.
    const double d = std::fabs(std::atan2(my - cy, mx - cx) - std::atan2(py - cy, px - cx));
    return d >= kPi ? 2 * kPi - d : d;
}

bool CDial::CalcIntersection(double x1, double y1, double x2, double y2, double x3, double y3,
                             double x4, double y4, double& x, double& y)
{
    constexpr double kTolerance = 1e-6;
    const double d1 = (x3 - x1) * (y1 - y2) + (y3 - y1) * (x2 - x1);
    const double d2 = (y1 - y2) * (x4 - x1) + (y4 - y1) * (x2 - x1);
    const double e1 = (y1 - y3) * (x4 - x3) + (x1 - x3) * (y3 - y4);
    const double e2 = (x4 - x3) * (y2 - y3) + (y3 - y4) * (x2 - x3);
    if (d1 * d2 > kTolerance || e1 * e2 > kTolerance)
        return false;
    // Equal distances mean parallel lines, and the division below would be by zero.
    if (e1 == e2)
        return false;
    // The fraction of the way from point 1 to point 2: for (0,0)-(4,0) against (3,-1)-(3,1), e1 =
    // 6 and e2 = -2 give 0.75, so x = 3.
    const double t = e1 / (e1 - e2);
    x = x1 + (x2 - x1) * t;
    y = y1 + (y2 - y1) * t;
    return true;
}

void CDial::setTipAt(double angle)
{
    // The tip lies one unit from the centre, clockwise from the top; y is subtracted because
    // screen y grows downwards. traceTo() needs just its direction.
    m_tx = m_cx + std::sin(angle);
    m_ty = m_cy - std::cos(angle);
}

double CDial::mousePressMoveStart(QMouseEvent* e, double minDegrees, double maxDegrees, bool)
{
    // The centre is kept in global coordinates because the mouse points are too; mixing in local
    // ones would spoil every angle.
    const QPoint topLeft = mapToGlobal(QPoint(0, 0));
    m_cx = topLeft.x() + width() / 2;
    m_cy = topLeft.y() + height() / 2;
    // Value 25 in 0..100 over -135..135 gives 25 * 270 / 100 - 135 = -67.5 degrees. The fixed 135
    // matches the start angle mousePressEvent() passes.
    const double span = double(maximum()) - double(minimum());
    // An empty range leaves the pointer at the start of the scale.
    const double degrees =
        span > 0 ? (double(value()) - double(minimum())) * (maxDegrees - minDegrees) / span - 135
                 : minDegrees;
    m_angle = degrees * kPi / 180;
    m_minAngle = Radian(minDegrees);
    m_maxAngle = Radian(maxDegrees);
    const QPointF global = e->globalPosition();
    m_px = global.x();
    m_py = global.y();
    setTipAt(m_angle);
    return Degree(m_angle);
}

double CDial::mousePressMoveTrace(QMouseEvent* e)
{
    const QPointF global = e->globalPosition();
    return traceTo(global.x(), global.y(), m_px, m_py, 1.0, false);
}

double CDial::traceTo(double mx, double my, double fx, double fy, double factor, bool alwaysStep)
{
    // The signs give directions: s1 is negative when the mouse moved clockwise, s2 when it lies
    // clockwise of the pointer.
    const double s1 = (m_cx - fx) * (my - fy) - (m_cy - fy) * (mx - fx);
    const double s2 = (m_cx - m_tx) * (my - m_ty) - (m_cy - m_ty) * (mx - m_tx);
    const double a = CalcVectorAngle(m_cx, m_cy, fx, fy, mx, my) * factor;

    if (!alwaysStep && s1 * s2 < 0) {
        // The mouse turned one way but lies on the other side of the pointer: the knob waits
        // at its limit until the mouse comes back past the pointer.
        const double limit = s1 < 0 ? m_maxAngle : m_minAngle;
        // A long ray from the centre, pointing away from the limit; for 135 degrees it runs at
        // 315. If the mouse path crosses it, the next move is measured from the crossing.
        const double ex = m_cx + 999.9 * std::sin(limit + kPi);
        const double ey = m_cy - 999.9 * std::cos(limit + kPi);
        double ix = 0;
        double iy = 0;
        if (CalcIntersection(m_cx, m_cy, ex, ey, m_px, m_py, mx, my, ix, iy)) {
            m_px = ix;
            m_py = iy;
        } else {
            m_px = mx;
            m_py = my;
        }
        return Degree(m_angle);
    }

    m_px = mx;
    m_py = my;
    // More than 135 degrees in one move, as when crossing near the centre, gives no reliable
    // direction. The pointer stays, but the mouse point has been taken over for the next move.
    if (a > 3 * kPi / 4)
        return Degree(m_angle);
    double step = s1 < 0 ? a : -a;
    // The step is cut to what is left: at 130 degrees with a maximum of 135, a step of 10 becomes
    // 5. A pointer already past the limit gets 0 and does not jump back.
    if (step > 0 && m_angle + step > m_maxAngle)
        step = std::max(0.0, m_maxAngle - m_angle);
    else if (step < 0 && m_angle + step < m_minAngle)
        step = std::min(0.0, m_minAngle - m_angle);
    m_angle += step;
    // The tip must follow the angle, since the next move's s2 is measured against it.
    setTipAt(m_angle);
    return Degree(m_angle);
}

int CDial::valueFromDegrees(double degrees) const
{
    const double span = double(maximum()) - double(minimum());
    // The inverse of the angle in mousePressMoveStart(), rounded to the nearest value: in 0..100,
    // 0 degrees gives 50 and -67.5 gives 25.
    return NS_Saturate::toInt(double(minimum()) + std::trunc(span * (degrees + 135) / 270 + 0.5));
}

void CDial::mousePressEvent(QMouseEvent* e)
{
    if (m_pressPending || e->button() != Qt::LeftButton ||
        (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier)))
        return;
    // Nothing is changed yet: the first move turns the press into a drag, a release before it
    // makes it a click.
    m_pressPending = true;
    mousePressMoveStart(e, -135, 135, false);
    emit dialPressed();
}

void CDial::mousePressEventInternal(QMouseEvent* e)
{
    if (!(e->buttons() & Qt::LeftButton))
        return;
    m_dragging = true;
    setValue(valueFromDegrees(mousePressMoveTrace(e)));
    emit dialPressed();
}

void CDial::mouseMoveEventInternal(QMouseEvent* e)
{
    if (!m_dragging || !(e->buttons() & Qt::LeftButton))
        return;
    // The trace adds up in m_angle, not in the rounded value, so moves too small to change the
    // value still count towards the next one.
    setValue(valueFromDegrees(mousePressMoveTrace(e)));
    emit dialMoved(value());
}

void CDial::mouseMoveEvent(QMouseEvent* e)
{
    if (m_pressPending) {
        m_pressPending = false;
        // The same event then goes on to the move handler, so the first move also sends dialMoved.
        mousePressEventInternal(e);
    }
    mouseMoveEventInternal(e);
}

void CDial::mouseReleaseEventInternal(QMouseEvent* e)
{
    if (e->button() != Qt::LeftButton)
        return;
    m_dragging = false;
    emit dialReleased();
}

void CDial::mouseReleaseEvent(QMouseEvent* e)
{
    if (m_pressPending) {
        // A click: it toggles the alternate parameter.
        m_pressPending = false;
        // Any value other than 0 becomes 0, and 0 becomes 1.
        if (m_altNotifier)
            m_altNotifier->setValue(m_altNotifier->value() == 0 ? 1 : 0);
        emit dialReleased();
        return;
    }
    mouseReleaseEventInternal(e);
}
