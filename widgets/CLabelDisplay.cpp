#include "widgets/CLabelDisplay.h"

#include "qt3compat/qerasepixmap.h"
#include "widgets/NS_PixmapProtocol.h"

#include <QFontInfo>
#include <QPaintEvent>
#include <QPainter>
#include <QStyle>
#include <QTimerEvent>

namespace {

// How long the alternative display stays after a gesture ends.
constexpr int kAlternativeHoldMs = 700;

} // namespace

CLabelDisplay::CLabelDisplay(QWidget* parent, const char* name, Qt3::WFlags f) : QLabel(parent)
{
    Qt3::setName(this, name);
    Qt3::applyWidgetFlags(this, f);
    // Centred across; the vertical placement stays the label's own.
    setAlignment((alignment() & ~Qt::AlignHorizontal_Mask) | Qt::AlignHCenter);
    setFocusPolicy(Qt::ClickFocus);
}

CLabelDisplay::~CLabelDisplay() = default;

// --- texts and pictures ---

void CLabelDisplay::setText(const QString& text)
{
    QString shown = text;
    // Infinity reaches the label as "INF" and is shown as one sign. The console's dot font
    // draws that sign at the euro's code; any other font has the infinity sign itself.
    const int inf = shown.indexOf(QLatin1String("INF"));
    if (inf >= 0) {
        const bool dotFont = QFontInfo(font()).family() == QLatin1String("Halvard Dot Font 1");
        shown.replace(inf, 3, QChar(dotFont ? 0x20AC : 0x221E));
    }

    const int slot = currentSlot();
    m_pictures[slot] = QPixmap();
    if (!m_lastWasPicture && shown == m_texts[slot])
        return;
    m_texts[slot] = shown;
    QLabel::setText(shown);
    updateErasePixmap(nullptr);
    m_lastWasPicture = false;
}

void CLabelDisplay::setPixmap(const QPixmap& pm)
{
    const int slot = currentSlot();
    if (m_lastWasPicture && pm.cacheKey() == m_pictures[slot].cacheKey())
        return;
    m_pictures[slot] = pm;
    QLabel::setPixmap(pm);
    updateErasePixmap(nullptr);
    m_lastWasPicture = true;
}

void CLabelDisplay::setTextNoUnit(const QString& text)
{
    // The value texts end in a two-letter unit.
    setText(text.size() < 2 ? text : text.left(text.size() - 2));
}

// --- alternative display ---

void CLabelDisplay::showSlotText()
{
    QLabel::setText(m_texts[currentSlot()]);
    updateErasePixmap(nullptr);
}

void CLabelDisplay::altDisplayBegin()
{
    ++m_level;
    showSlotText();
}

void CLabelDisplay::altDisplayEnd()
{
    // Each end has its own delay, so that a gesture that begins meanwhile keeps the
    // alternative display until its own end.
    startTimer(kAlternativeHoldMs);
}

void CLabelDisplay::timerEvent(QTimerEvent* e)
{
    killTimer(e->timerId());
    if (m_level > 0)
        --m_level;
    showSlotText();
}

// --- drawing ---

void CLabelDisplay::polish()
{
    NS_PixmapProtocol::polish(this);
}

bool CLabelDisplay::event(QEvent* e)
{
    const bool done = QLabel::event(e);
    if (e->type() == QEvent::Polish)
        polish();
    return done;
}

void CLabelDisplay::changeEvent(QEvent* e)
{
    QLabel::changeEvent(e);
    if (e->type() == QEvent::FontChange)
        fontChange(font());
}

void CLabelDisplay::fontChange(const QFont&)
{
    updateErasePixmap(nullptr);
}

void CLabelDisplay::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CLabelDisplay::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    p.fillRect(rect(), palette().brush(backgroundRole()));
    drawLabelContents(p);
}

void CLabelDisplay::drawLabelContents(QPainter& p)
{
    QRect r = contentsRect();
    const int m = margin();
    r.adjust(m, m, -m, -m);
    const QPixmap pm = pixmap();
    if (!pm.isNull()) {
        style()->drawItemPixmap(&p, r, int(alignment()), pm);
        return;
    }
    int flags = int(alignment());
    if (wordWrap())
        flags |= Qt::TextWordWrap;
    style()->drawItemText(&p, r, flags, palette(), isEnabled(), text(), foregroundRole());
}

void CLabelDisplay::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
    drawContents(&p);
    drawFrame(&p);
}

void CLabelDisplay::resizeEvent(QResizeEvent* e)
{
    QLabel::resizeEvent(e);
    // The picture is the widget's size: one made at another size would tile.
    if (Qt3::hasErasePixmap(this) && Qt3::erasePixmap(this).size() != size()) {
        Qt3::setErasePixmap(this, QPixmap());
        updateErasePixmap(nullptr);
    }
}
