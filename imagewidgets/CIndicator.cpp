#include "imagewidgets/CIndicator.h"

#include "imagewidgets/ImageStrip.h"
#include "qt3compat/qerasepixmap.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QPaintEvent>
#include <QPainter>
#include <QRegularExpression>
#include <QTimerEvent>

CIndicator::CIndicator(QWidget* parent, const char* name) : QFrame(parent)
{
    Qt3::setName(this, name);
    hide();
}

CIndicator::~CIndicator() = default;

// --- properties ---

void CIndicator::setImage(const QPixmap& image)
{
    m_image = image;
    updateInternal();
}

void CIndicator::setnSubImages(int n)
{
    m_nSubImages = n;
    updateInternal();
}

void CIndicator::setFontImage(const QPixmap& image)
{
    m_fontImage = image;
    updateInternal();
}

void CIndicator::setFontLetter(const QString& letters)
{
    m_fontLetter = letters;
    updateInternal();
}

void CIndicator::setFontOffset(const QPoint& offset)
{
    m_fontOffset = offset;
    updateInternal();
}

void CIndicator::setFontOffsetRight(bool on)
{
    m_fontOffsetRight = on;
    updateInternal();
}

void CIndicator::setValueFormat(const QString& format)
{
    m_valueFormat = format;
    updateInternal();
}

void CIndicator::setValueDiv(int div)
{
    m_valueDiv = div;
    updateInternal();
}

void CIndicator::setValueOffset(int offset)
{
    m_valueOffset = offset;
    updateInternal();
}

// --- value and display ---

void CIndicator::setValue(int value)
{
    m_value = value;
    if (!m_valueSetOnce) {
        m_valueSetOnce = true;
        if (!m_ignoreFirstSet)
            m_showPending = true;
    } else {
        m_showPending = true;
    }
    updateInternal();
}

void CIndicator::updateInternal()
{
    if (!isEnabled())
        return;
    if (!m_hoverDisplay && !m_pressDisplay && m_showPending) {
        ++m_pendingTimers;
        if (isVisible())
            repaintScreen();
        else
            show();
        startHideTimer();
    } else if (isVisible()) {
        repaintScreen();
    }
}

void CIndicator::startHideTimer()
{
    startTimer(m_displayTime < 0 ? 0 : m_displayTime);
}

void CIndicator::timerEvent(QTimerEvent* e)
{
    killTimer(e->timerId());
    if (!m_hoverDisplay && !m_pressDisplay && m_pendingTimers < 2)
        hide();
    lowerPending();
}

void CIndicator::show()
{
    if (m_pendingTimers < 1)
        return;
    if (isHidden())
        updateErasePixmap(nullptr);
    QFrame::setVisible(true);
}

void CIndicator::setVisible(bool visible)
{
    // Only a value or a display begun shows the readout, never the form by itself.
    if (visible) {
        show();
        return;
    }
    QFrame::setVisible(false);
}

void CIndicator::absDisplayBegin()
{
    if (m_hoverDisplay)
        return;
    m_showPending = true;
    if (!isEnabled())
        return;
    ++m_pendingTimers;
    m_hoverDisplay = true;
    show();
}

void CIndicator::absDisplayEnd()
{
    if (!m_hoverDisplay)
        return;
    m_hoverDisplay = false;
    if (!m_pressDisplay && m_pendingTimers < 2)
        hide();
    lowerPending();
}

void CIndicator::altDisplayBegin()
{
    if (m_pressDisplay)
        return;
    m_showPending = true;
    if (!isEnabled())
        return;
    ++m_pendingTimers;
    m_pressDisplay = true;
    show();
}

void CIndicator::altDisplayEnd()
{
    if (!m_pressDisplay)
        return;
    m_pressDisplay = false;
    // The value stays readable for a while after the control is let go.
    startHideTimer();
}

// --- placement ---

void CIndicator::setGeometry(const QRect& r)
{
    QFrame::setGeometry(r);
    m_basePosition = r.topLeft();
}

void CIndicator::setGeometry(int x, int y, int w, int h)
{
    setGeometry(QRect(x, y, w, h));
}

void CIndicator::setPosition(const QPoint& offset)
{
    m_positionOffset = offset;
    move(m_basePosition + offset);
}

// --- text ---

bool CIndicator::isSafeFormat(const QString& format)
{
    // Literal text and %% around exactly one conversion of a double.
    static const QRegularExpression conversion(
        QStringLiteral("%[-+ #0]*[0-9]{0,3}(\\.[0-9]{0,3})?[eEfFgG]"));
    QString rest = format;
    rest.replace(QLatin1String("%%"), QString());
    const QRegularExpressionMatch m = conversion.match(rest);
    if (!m.hasMatch())
        return false;
    rest.remove(m.capturedStart(), m.capturedLength());
    return !rest.contains(QLatin1Char('%'));
}

QString CIndicator::valueText() const
{
    QString text;
    if (m_lookup && m_lookup(text, m_value))
        return text;
    const double x = m_valueDiv == 0 ? double(m_value) + m_valueOffset
                                     : double(m_value) / m_valueDiv + m_valueOffset;
    // The format comes from the form; one that printf would misread is never handed to it.
    const QString format = isSafeFormat(m_valueFormat) ? m_valueFormat : QStringLiteral("%0.0f");
    return QString::asprintf(format.toLatin1().constData(), x);
}

// --- drawing ---

void CIndicator::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CIndicator::event(QEvent* e)
{
    const bool done = QFrame::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CIndicator::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CIndicator::repaintScreen()
{
    updateErasePixmap(nullptr);
    repaint();
}

void CIndicator::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    const QRect all(0, 0, width(), height());
    const QBrush background = palette().brush(backgroundRole());
    p.fillRect(all, background.color());
    if (!background.texture().isNull())
        p.drawTiledPixmap(all, background.texture());
    p.setPen(palette().color(foregroundRole()));

    if (!m_image.isNull() && m_value >= 0 && m_value < m_nSubImages) {
        const int frameHeight = ImageStrip::frameHeight(m_image, m_nSubImages);
        ImageStrip::drawVerticalFrame(p, (width() - m_image.width()) / 2,
                                      (height() - frameHeight) / 2, m_image, m_nSubImages, m_value);
        return;
    }
    drawText(p, valueText());
}

void CIndicator::drawText(QPainter& p, const QString& text)
{
    if (!m_fontImage.isNull() && !m_fontLetter.isEmpty()) {
        const int cellWidth = m_fontImage.width();
        const int cellHeight = m_fontImage.height() / int(m_fontLetter.size());
        for (int i = 0; i < text.size(); ++i) {
            const int x = i * cellWidth + m_fontOffset.x();
            const int y = m_fontOffset.y();
            const int cell = int(m_fontLetter.indexOf(text.at(i)));
            if (cell >= 0 && cellHeight > 0)
                p.drawPixmap(x, y, m_fontImage, 0, cell * cellHeight, cellWidth, cellHeight);
            else
                p.drawText(QRect(x, y, cellWidth, cellHeight), Qt::AlignCenter,
                           QString(text.at(i)));
        }
        return;
    }
    if (m_fontOffsetRight) {
        p.drawText(
            QRect(0, m_fontOffset.y(), width() - m_fontOffset.x(), height() - m_fontOffset.y()),
            Qt::AlignRight | Qt::AlignTop, text);
    } else {
        p.drawText(QRect(m_fontOffset.x(), m_fontOffset.y(), width() - m_fontOffset.x(),
                         height() - m_fontOffset.y()),
                   Qt::AlignLeft | Qt::AlignTop, text);
    }
}

void CIndicator::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawFrame(&p);
}

void CIndicator::resizeEvent(QResizeEvent* e)
{
    QFrame::resizeEvent(e);
    // The picture is the widget's size: one made at another size would tile.
    if (Qt3::hasErasePixmap(this) && Qt3::erasePixmap(this).size() != size()) {
        Qt3::setErasePixmap(this, QPixmap());
        if (isVisible())
            updateErasePixmap(nullptr);
    }
}
