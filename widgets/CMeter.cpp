#include "widgets/CMeter.h"

#include "qt3compat/qerasepixmap.h"
#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QEvent>
#include <QImage>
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
    installPicture();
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
    installPicture();
}

bool CMeter::event(QEvent* e)
{
    // A picture installed from outside is not the one whose pixels were checked: until the
    // next picture of the meter's own, the widgets behind it paint again.
    if (e->type() == QEvent::DynamicPropertyChange && !m_installing &&
        static_cast<QDynamicPropertyChangeEvent*>(e)->propertyName() ==
            Qt3::detail::erasePixmapProperty() &&
        Qt3::erasePixmap(this).cacheKey() != m_shown.picture) {
        m_shown = Shown();
        setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    return CMeterWidget::event(e);
}

void CMeter::paintEvent(QPaintEvent* e)
{
    // The bar is the erase pixmap; Qt 6 does not erase with it on its own.
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

CMeter::Background CMeter::background() const
{
    // The background picture of the nearest ancestor that has one shows through where the bar
    // is unlit (a meter in a group frame shows its section's picture, not its own colour).
    Background b;
    for (const QWidget* a = parentWidget(); a; a = a->isWindow() ? nullptr : a->parentWidget()) {
        b.picture = Qt3::erasePixmap(a);
        if (b.picture.isNull())
            b.picture = a->palette().brush(a->backgroundRole()).texture();
        if (!b.picture.isNull()) {
            b.offset = mapTo(a, QPoint(0, 0));
            return b;
        }
    }
    // The background brush comes from the parent's palette picture, which lies at the
    // parent's origin.
    b.offset = pos();
    return b;
}

void CMeter::litAreas(int pos, int peakPos, QRect* bar, QRect* segment) const
{
    const int w = width();
    const int h = height();
    *bar = rect();
    if (m_vertical) {
        if (m_reductionMode)
            *bar = QRect(QPoint(0, m_segmentSize + 1), QPoint(w - 1, pos - 1));
        else
            bar->setTop(pos);
    } else {
        if (m_reductionMode)
            bar->setLeft(w - pos);
        else
            bar->setWidth(w - pos);
    }
    if (bar->isEmpty())
        *bar = QRect();
    *segment = QRect();
    if (!m_reductionMode && peakPos < pos)
        *segment = m_vertical ? QRect(0, peakPos, w, m_segmentSize)
                              : QRect(w - peakPos - m_segmentSize, 0, m_segmentSize, h);
}

CMeter::Shown CMeter::shownState(const Background& b) const
{
    const int span = available();
    const int maximum = maxValue();
    Shown s;
    s.size = size();
    s.image = m_meterImage.cacheKey();
    s.segmentSize = m_segmentSize;
    s.reduction = m_reductionMode;
    s.background = b.picture.cacheKey();
    s.offset = b.offset;
    s.palette = palette().cacheKey();
    s.pos = positionFromValue(maximum - value(), span);
    s.peakPos = positionFromValue(maximum - m_peakIndex, span);
    return s;
}

void CMeter::repaintScreenPrimitive(QPainter& p, const QRect* r)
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
    const int span = available();
    const int maximum = maxValue();
    if (m_segmentSize == 0 && maximum > 0)
        m_segmentSize = span / maximum;
    const int pos = positionFromValue(maximum - value(), span);

    p.save();
    if (r)
        p.setClipRect(*r, Qt::IntersectClip);
    const Background b = background();
    if (!b.picture.isNull()) {
        p.drawPixmap(-b.offset, b.picture);
    } else {
        p.setBrushOrigin(-b.offset);
        p.eraseRect(rect());
        p.setBrushOrigin(0, 0);
    }

    QRect bar;
    QRect segment;
    litAreas(pos, positionFromValue(maximum - m_peakIndex, span), &bar, &segment);
    for (const QRect& lit : {bar, segment}) {
        if (lit.isEmpty())
            continue;
        p.save();
        p.setClipRect(lit, Qt::IntersectClip);
        p.drawPixmap(0, 0, m_meterImage);
        p.restore();
    }
    p.restore();
}

void CMeter::installPicture()
{
    m_installing = true;
    updateErasePixmap(NS_PixmapProtocol::installStatePicture());
    m_installing = false;
    const QPixmap picture = Qt3::erasePixmap(this);
    m_shown = shownState(background());
    m_shown.picture = picture.cacheKey();
    // An opaque picture hides whatever lies behind the meter, so that a change of the level
    // repaints the meter alone, not the section and frame under it.
    setAttribute(Qt::WA_OpaquePaintEvent,
                 !picture.isNull() && opaque(picture.toImage(), picture.rect()));
}

bool CMeter::opaque(const QImage& image, const QRect& area)
{
    if (!image.hasAlphaChannel())
        return true;
    if (image.format() != QImage::Format_ARGB32_Premultiplied &&
        image.format() != QImage::Format_ARGB32)
        return false;
    const QRect r = area & image.rect();
    for (int y = r.top(); y <= r.bottom(); ++y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = r.left(); x <= r.right(); ++x)
            if (qAlpha(line[x]) != 255)
                return false;
    }
    return true;
}

bool CMeter::repaintChangedBands()
{
    if (m_reductionPicture != m_reductionMode || m_meterImage.isNull() || m_segmentSize == 0 ||
        m_shown.picture == 0)
        return false;
    const Background b = background();
    Shown now = shownState(b);
    now.picture = m_shown.picture;
    if (!now.samePictureAs(m_shown))
        return false;
    QPixmap picture = Qt3::erasePixmap(this);
    if (picture.cacheKey() != m_shown.picture || picture.size() != size())
        return false;

    // The pixels that change are the rows (or columns) lit before and not now, or now and not
    // before: at most a few bands across the bar.
    QRect barBefore, segmentBefore, barNow, segmentNow;
    litAreas(m_shown.pos, m_shown.peakPos, &barBefore, &segmentBefore);
    litAreas(now.pos, now.peakPos, &barNow, &segmentNow);
    auto lit = [this](const QRect& bar, const QRect& segment, int c) {
        const auto in = [this, c](const QRect& area) {
            return !area.isEmpty() && (m_vertical ? area.top() <= c && c <= area.bottom()
                                                  : area.left() <= c && c <= area.right());
        };
        return in(bar) || in(segment);
    };
    constexpr int kMaxBands = 4;
    QRect bands[kMaxBands];
    int count = 0;
    const int span = m_vertical ? height() : width();
    for (int c = 0; c < span;) {
        if (lit(barBefore, segmentBefore, c) == lit(barNow, segmentNow, c)) {
            ++c;
            continue;
        }
        int end = c + 1;
        while (end < span && lit(barBefore, segmentBefore, end) != lit(barNow, segmentNow, end))
            ++end;
        const QRect band =
            m_vertical ? QRect(0, c, width(), end - c) : QRect(c, 0, end - c, height());
        if (count < kMaxBands)
            bands[count++] = band;
        else
            bands[kMaxBands - 1] |= band;
        c = end;
    }

    // Painted over in place: the installed reference is swapped for a null picture first, so
    // that the painter does not copy the pixels, then put back.
    m_installing = true;
    setProperty(Qt3::detail::erasePixmapProperty(), QVariant::fromValue(QPixmap()));
    {
        QPainter p;
        if (Qt3::beginPainterFrom(p, &picture, this)) {
            for (int i = 0; i < count; ++i) {
                // What the state does not paint shows what lies behind the meter, as in a
                // fresh picture.
                p.setCompositionMode(QPainter::CompositionMode_Source);
                p.fillRect(bands[i], Qt::transparent);
                p.setCompositionMode(QPainter::CompositionMode_SourceOver);
                repaintScreenPrimitive(p, &bands[i]);
            }
            p.end();
        }
    }
    setProperty(Qt3::detail::erasePixmapProperty(), QVariant::fromValue(picture));
    m_installing = false;
    m_shown = now;
    m_shown.picture = picture.cacheKey();
    // Only the bands painted over can have changed their cover: each is read back alone rather
    // than the whole picture once a level.
    for (int i = 0; i < count && testAttribute(Qt::WA_OpaquePaintEvent); ++i) {
        const QImage band = picture.copy(bands[i]).toImage();
        if (!opaque(band, band.rect()))
            setAttribute(Qt::WA_OpaquePaintEvent, false);
    }
    for (int i = 0; i < count; ++i)
        update(bands[i]);
    return true;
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
    // A level that moved repaints the bands that changed; anything else draws the picture
    // afresh.
    if (repaintChangedBands())
        return;
    installPicture();
    update();
}

void CMeter::resetMeter()
{
    m_rawPeak = 0;
    m_peakIndex = 0;
    m_rawLevel = m_reductionMode ? kReductionRest : 0;
    directSetValue(m_reductionMode ? maxValue() : 0);
    installPicture();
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
