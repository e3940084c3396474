#include "widgets/CMeter.h"

#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QEvent>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

constexpr std::uint16_t kReductionRest = 65535;

} // namespace

const std::uint16_t CMeter::s_db72[33] = {1031, 1542, 1695, 1865, 2052, 2160, 2308, 2415, 2563,
                                          2670, 2819, 2925, 3074, 3181, 3329, 3396, 3480, 3530,
                                          3585, 3616, 3651, 3691, 3735, 3785, 3840, 3871, 3907,
                                          3946, 3990, 4040, 4095, 8191, 65535};

const std::uint16_t CMeter::s_db48[13] = {2052, 2563, 2819, 3074, 3329, 3436, 3585,
                                          3691, 3840, 3946, 4095, 8191, 65535};

const std::uint16_t CMeter::s_db48gr[13] = {3331, 3586, 3756, 3799, 3842,  3883, 3926,
                                            3969, 4012, 4055, 4095, 65535, 65535};

int CMeter::levelIndex(const std::uint16_t* table, int n, unsigned v)
{
    if (!table || n <= 0)
        return 0;
    return int(std::upper_bound(table, table + n, v) - table);
}

CMeter::CMeter(QWidget* parent, const char* name, Qt3::WFlags f) : CMeterWidget(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    TMemProxy::setNumDefaultKind(0);
    TMemProxy::setUndoEnable(false);
    setupMeterTable();
}

CMeter::~CMeter()
{
    if (registered())
        unsubscribe();
}

void CMeter::setupMeterTable()
{
    int maximum = 12;
    if (m_reductionMode) {
        m_table = s_db48gr;
    } else if (!m_vertical || m_points32Mode) {
        m_table = s_db72;
        maximum = 32;
    } else {
        m_table = s_db48;
    }
    setRange(0, maximum);
    m_peakIndex = 0;
    m_rawPeak = 0;
    m_lastRawPeak = 0;
    m_rawLevel = m_reductionMode ? kReductionRest : 0;
    m_segmentSize = 0;
    directSetValue(m_reductionMode ? maxValue() : 0);
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

int CMeter::requestChannel() const
{
    int channel = m_channel;
    if (m_chMode == evenCh)
        channel &= ~1;
    else if (m_chMode == oddCh)
        channel |= 1;
    return channel;
}

// --- drawing ---

QString CMeter::classifyState() const
{
    const int pos = positionFromValue(maxValue() - value(), available());
    return QStringLiteral("CMeter/%1/%2/%3")
        .arg(objectName())
        .arg(pos)
        .arg(m_reductionPicture ? QStringLiteral("reduction") : QStringLiteral("level"));
}

QPixmap CMeter::lookupPixmapInCache()
{
    return NS_PixmapProtocol::renderPicture(*this);
}

void CMeter::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    m_segmentSize = 0;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
}

void CMeter::paintEvent(QPaintEvent* e)
{
    // The bar is the erase pixmap; Qt 6 does not erase with it on its own.
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

void CMeter::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (m_reductionPicture != m_reductionMode) {
        m_reductionPicture = m_reductionMode;
        if (!m_reductionImage.isNull()) {
            std::swap(m_meterImage, m_reductionImage);
            m_segmentSize = 0;
        }
    }
    if (m_meterImage.isNull())
        return;
    const int w = width();
    const int h = height();
    const int span = available();
    const int maximum = maxValue();
    if (m_segmentSize == 0 && maximum > 0)
        m_segmentSize = span / maximum;
    const int pos = positionFromValue(maximum - value(), span);

    // The background picture of the nearest ancestor that has one shows through where the bar
    // is unlit (a meter in a group frame shows its section's picture, not its own colour).
    QPixmap background;
    QPoint offset;
    for (const QWidget* a = parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
        background = Qt3::erasePixmap(a);
        if (background.isNull())
            background = a->palette().brush(a->backgroundRole()).texture();
        if (!background.isNull()) {
            offset = mapTo(a, QPoint(0, 0));
            break;
        }
    }
    if (!background.isNull()) {
        p.drawPixmap(-offset, background);
    } else {
        // The background brush comes from the parent's palette picture, which lies at the
        // parent's origin.
        p.setBrushOrigin(-x(), -y());
        p.eraseRect(rect());
        p.setBrushOrigin(0, 0);
    }

    QRect bar = rect();
    if (m_vertical) {
        if (m_reductionMode)
            bar = QRect(QPoint(0, m_segmentSize + 1), QPoint(w - 1, pos - 1));
        else
            bar.setTop(pos);
    } else {
        if (m_reductionMode)
            bar.setLeft(w - pos);
        else
            bar.setWidth(w - pos);
    }
    if (!bar.isEmpty()) {
        p.save();
        p.setClipRect(bar);
        p.drawPixmap(0, 0, m_meterImage);
        p.restore();
    }
    if (m_reductionMode)
        return;
    const int peakPos = positionFromValue(maximum - m_peakIndex, span);
    if (peakPos < pos) {
        const QRect segment = m_vertical ? QRect(0, peakPos, w, m_segmentSize)
                                         : QRect(w - peakPos - m_segmentSize, 0, m_segmentSize, h);
        p.save();
        p.setClipRect(segment);
        p.drawPixmap(0, 0, m_meterImage);
        p.restore();
    }
}

// --- reading ---

void CMeter::process(const UINT8* data, int kind, UInt32)
{
    if (kind != 0)
        return;
    if (data) {
        m_rawLevel = std::uint16_t(data[0] << 7 | data[1]);
        if (!m_reductionMode)
            m_rawPeak = std::uint16_t(data[2] << 7 | data[3]);
    }
    if (!mainThreadRunning()) {
        if (!m_eventPosted && m_server) {
            m_eventPosted = true;
            m_server->postObserverEvent(this);
        }
        return;
    }
    m_eventPosted = false;
    const int maximum = maxValue();
    const int level = levelIndex(m_table, maximum, m_rawLevel);
    int peak = m_peakIndex;
    if (m_rawPeak != m_lastRawPeak) {
        m_lastRawPeak = m_rawPeak;
        peak = levelIndex(m_table, maximum, m_rawPeak);
    }
    if (level != value() || peak != m_peakIndex) {
        m_changed = true;
        m_peakIndex = peak;
        setValue(level);
    }
    if (m_changed)
        valueChange();
}

void CMeter::valueChange()
{
    m_changed = false;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CMeter::resetMeter()
{
    m_rawPeak = 0;
    m_peakIndex = 0;
    m_rawLevel = m_reductionMode ? kReductionRest : 0;
    directSetValue(m_reductionMode ? maxValue() : 0);
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    update();
}

void CMeter::onlineChange(bool)
{
    resetMeter();
}

// --- binding ---

void CMeter::connectMemAPI()
{
    TMemAPIBasic* server = m_server;
    if (registered() && memAPIReady() && server && globalElement() >= 0) {
        m_subscription.start(server, this, requestChannel());
    } else if (server && !namedAddress().isEmpty() && !disableAutoHide()) {
        // The channel's kind has no such meter (a bus has no gate): like any control its kind
        // lacks, the meter is not there, and nothing is asked of the console for it.
        hide();
    }
    resetMeter();
}

void CMeter::unsubscribe()
{
    m_subscription.end(m_server, this);
}

void CMeter::disconnectMemAPI()
{
    if (memAPIReady() && m_server && registered())
        unsubscribe();
    setFlag(kRegistered, false);
}

// --- properties ---

void CMeter::setMeterImage(const QPixmap& pm)
{
    m_meterImage = pm;
    m_reductionPicture = false;
    if (pm.isNull())
        return;
    setFixedSize(pm.size());
    m_vertical = pm.width() < pm.height();
    setupMeterTable();
    updateGeometry();
}

void CMeter::setReductionImage(const QPixmap& pm)
{
    m_reductionImage = pm;
}

void CMeter::setReductionMode(bool on)
{
    m_reductionMode = on;
    setupMeterTable();
    updateGeometry();
}

void CMeter::setPoints32Mode(bool on)
{
    m_points32Mode = on;
    setupMeterTable();
    updateGeometry();
}

void CMeter::setChMode(meterChMode mode)
{
    if (!registered())
        m_chMode = mode;
}
