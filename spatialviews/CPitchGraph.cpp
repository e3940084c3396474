/*
 * Paints a stored pitch curve over a background that the constructor prepares once.
 * calculatePitch() reads the parameters and the position buffer, keeps the resulting columns and
 * repaints; painting works from those columns alone and reads no parameter.
 */
#include "spatialviews/CPitchGraph.h"

#include "qt3compat/qerasepixmap.h"
#include "spatialviews/SpatialPicture.h"

#include <QBitmap>
#include <QImage>
#include <QPaintEvent>
#include <QPainter>

#include <algorithm>

namespace {

const QColor kTransitLineColor(215, 225, 245);
const QColor kCurveColor(108, 13, 107);
// Behind the curve when the editor gives no background of its own.
const QColor kPlainBackground(16, 22, 38);

// The parent's background where the graph lies, as the editor's picture shows it.
QPixmap parentBackground(const QWidget* parent)
{
    if (!parent)
        return QPixmap();
    // The parent's erase pixmap comes first; the texture of its palette brush is the fallback, and
    // it may be null as well.
    QPixmap pm = Qt3::erasePixmap(parent);
    if (pm.isNull())
        pm = parent->palette().brush(parent->backgroundRole()).texture();
    return pm;
}

} // namespace

CPitchGraph::CPitchGraph(QWidget* parent, const char* name) : QWidget(parent)
{
    if (name)
        setObjectName(QString::fromLatin1(name));
    setMouseTracking(true);
    Qt3::setBackgroundMode(this, Qt3::NoBackground);

    m_transitLabel = SpatialPicture::load(QStringLiteral("atdp_txt_trn.png"),
                                          QStringLiteral("images/AutoDoppler/"));
    if (!m_transitLabel.isNull()) {
        // The label's own ground, the colour at (0, 5), is see-through.
        const QImage image = m_transitLabel.toImage();
        m_transitLabel.setMask(
            QBitmap::fromImage(image.createMaskFromColor(image.pixel(0, 5), Qt::MaskInColor)));
    }

    m_background = QPixmap(kWidth, kHeight);
    // The plain colour goes in first, so it remains wherever the parent gives no picture.
    m_background.fill(kPlainBackground);
    const QPixmap behind = parentBackground(parent);
    if (!behind.isNull()) {
        QPainter p(&m_background);
        p.drawPixmap(0, 0, behind, kFormX, kFormY, kWidth, kHeight);
    }
    resize(kWidth, kHeight);
}

CPitchGraph::~CPitchGraph() = default;

void CPitchGraph::process(const UINT8*, int, UInt32) {}

void CPitchGraph::calculatePitch()
{
    // While unbound, the last computed columns stay on screen.
    if (!assigned() || !memAPIReady())
        return;
    m_effectOn = isEnabledAutoDoppler();
    m_columns = PitchCurve::compute(m_effectOn, AutoDopplerHelpers::PathParameters::read(*this),
                                    soundSourcePosBuffer(), width(), height());
    repaint();
}

void CPitchGraph::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    repaintScreenPrimitive(p, nullptr);
}

void CPitchGraph::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    p.drawPixmap(0, 0, m_background);
    const int t = m_columns.transitColumn;
    if (t >= 0) {
        // The label starts 3 pixels left of the line and is 7 wide. From column 100 on it is cut
        // at the graph's right edge: t = 100 leaves 6 pixels, t = 102 leaves 4.
        const int w = t + 4 <= kWidth ? 7 : kWidth + 3 - t;
        if (!m_transitLabel.isNull())
            p.drawPixmap(t - 3, kLabelTop, m_transitLabel, 0, 0, w, 9);
        p.setPen(QPen(kTransitLineColor, 0));
        p.drawLine(t, 0, t, kCurveBottom);
    }
    p.setPen(QPen(kCurveColor, 0));
    for (int i = 0; i + 1 < PitchCurve::kColumns; ++i) {
        int y1 = m_columns.rows[std::size_t(i)];
        int y2 = m_columns.rows[std::size_t(i + 1)];
        // A segment with both ends off the same side is skipped, as clamping would draw it as a
        // false flat line along the edge. One that crosses the edge is kept: rows 70 and 60 are
        // drawn as 64 and 60.
        if ((y1 > kCurveBottom + 1 && y2 > kCurveBottom + 1) || (y1 < 0 && y2 < 0))
            continue;
        y1 = std::clamp(y1, 0, kCurveBottom);
        y2 = std::clamp(y2, 0, kCurveBottom);
        p.drawLine(i, y1, i + 1, y2);
    }
}
