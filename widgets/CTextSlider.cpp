/*
 * Turns a parameter's integer into text and lets drags, the wheel and the keys change it. Each of
 * these ends in setValue; valueChange then writes to the server, reads back what it kept, rebuilds
 * the text and asks for a repaint. Messages from the server enter through process and take the
 * same road, with the assignment count deciding whether the value is written out again. The paint
 * event just copies the erase pixmap, so a change of look has to be rendered there first.
 */
#include "widgets/CTextSlider.h"

#include "server/TMemAPIBasic.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_RangeKeys.h"
#include "widgets/NS_Saturate.h"
#include "widgets/NumberFormat.h"
#include "widgets/WidgetsLog.h"
#include "widgets/addTimeScaleSample.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QPolygon>
#include <QWheelEvent>

#include <algorithm>
#include <cctype>
#include <cstring>

// The state of one drag. It is recorded at the press, and each move is worked out from it afresh
// instead of from the move before, so rounding losses do not add up.
class CTextSliderPrivate
{
public:
    // On while a drag move sets the value.
    bool suppressSignal = false;
    bool pressed = false;
    int baseValue = 0;
    // Half the widget's height less the press's y.
    int offsetY = 0;
    int pressX = 0;
    // Pixels of vertical travel per step, before the multiplier that valueFromPoint applies.
    int dragDivisor = 2;
    // Emptied whenever value, range or size change; nothing is drawn from it.
    QPolygon points;
};

CTextSlider::CTextSlider(QWidget* parent, const char* name, Qt3::WFlags f)
    : CValueField(parent), d(std::make_unique<CTextSliderPrivate>())
{
    Qt3::setName(this, name);
    // The whole picture lives in the erase pixmap; nothing is to be erased before painting.
    Qt3::applyWidgetFlags(this, f | Qt3::WNoAutoErase | Qt3::WRepaintNoErase);
    setFocusPolicy(Qt::ClickFocus);
}

CTextSlider::~CTextSlider() = default;

void CTextSlider::initWidget()
{
    // Without a lookup function valueChange goes back to the display-string table or the number
    // format.
    m_lookup = nullptr;
    setFocusPolicy(Qt::ClickFocus);
}

bool CTextSlider::isPressed() const
{
    return d->pressed;
}

// --- text ---

bool CTextSlider::valueLookup(QString& s, int v)
{
    // With no function set the text becomes a single space and the result is still true, so the
    // return value does not reveal that case.
    if (m_lookup)
        return m_lookup(s, v);
    qCWarning(lcWidgets, "Attempted value lookup (%d) on CTextSlider widget in non-static mode", v);
    s = QStringLiteral(" ");
    return true;
}

// A divisor of 1 or more is used as it stands: 480 with 10 shows 48. Below 1 the value counts
// samples and the server's frequency divides it: 24000 at 48000 shows 0.5. Without a server such a
// value is shown undivided.
QString CTextSlider::formattedValue(int v) const
{
    double divisor = m_rangeDiv >= 1 ? double(m_rangeDiv) : 1.0;
    if (m_rangeDiv < 1 && m_server)
        divisor = m_server->frequency();
    if (divisor == 0) {
        qCDebug(lcWidgets) << "CTextSlider" << objectName() << "has a divisor of 0";
        divisor = 1.0;
    }
    // Both labels together form a printf format, with text that comes from outside this method. It
    // must be checked before asprintf, because a format that wants a string or a second number
    // would read an argument that was never passed. A refused format falls back to the plain,
    // undivided integer.
    const QByteArray format = (m_formatLabel + m_valueLabel).toLatin1();
    if (!NumberFormat::takesOneDouble(format)) {
        qCDebug(lcWidgets) << "CTextSlider" << objectName() << "format" << format
                           << "does not take one number";
        return QString::number(v);
    }
    const float shown = float(v) / float(divisor);
    return QString::asprintf(format.constData(), double(shown));
}

void CTextSlider::setValueText(QString s)
{
    m_text = s;
}

void CTextSlider::setValueLabel(const QString& label)
{
    if (label != m_valueLabel)
        m_valueLabel = label;
}

void CTextSlider::setFormatLabel(const QString& format)
{
    if (format != m_formatLabel)
        m_formatLabel = format;
}

void CTextSlider::setRangeDiv(int div)
{
    if (div == m_rangeDiv)
        return;
    m_rangeDiv = div;
    updateErasePixmap(nullptr);
}

// --- value ---

void CTextSlider::setValue(int v)
{
    QRangeControl::setValue(v);
}

bool CTextSlider::boundToParameter() const
{
    return m_server && memAPIReady() && globalElement() >= 0;
}

void CTextSlider::valueChange()
{
    int v = value();
    m_reload = false;
    d->points.clear();

    // The write happens at an assignment count of 0, when the change began in the widget. While
    // the count is raised the value came from the server and is just read back. A blocked server
    // is neither written nor read.
    if (boundToParameter() && !m_server->blocked()) {
        if (assignmentCount() == 0)
            m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel,
                                  v, TMemAPIBasic::dirtyAllFlags());
        // Show what the model kept: its linked-parameter rules may have changed the value.
        v = m_server->getIndParam(globalElement(), m_index, m_channel);
    }

    // The text sources have a fixed priority: lookup function, then display-string table, then
    // number format. In table mode without a server the previous text stays.
    if (m_lookup) {
        QString s;
        valueLookup(s, value());
        m_text = s;
    } else if (m_useTableId) {
        if (m_server) {
            QString s;
            QPixmap picture;
            m_server->getDisplayStringForValue(m_channel + m_rangeOffset, m_tableId, s, picture, v,
                                               0);
            // The round trip restricts the text to Latin-1; other characters do not survive it.
            m_text = QString::fromLatin1(s.toLatin1());
        }
    } else {
        m_text = formattedValue(v);
    }

    repaintScreen(nullptr);
    // The signal carries v, the value after the read-back, which can differ from value().
    if (!(d->suppressSignal && !m_tracking))
        emit valueChanged(v);
}

void CTextSlider::rangeChange()
{
    d->points.clear();
    repaintScreen(nullptr);
}

// --- binding ---

void CTextSlider::connectMemAPI()
{
    if (boundToParameter()) {
        // Enables the field again only if a broken address had disabled it here, so a field
        // disabled for another reason stays disabled.
        if (m_disabledByAddress) {
            m_disabledByAddress = false;
            setEnabled(true);
        }
        // The count must be up before valueChange runs. Otherwise connecting would write the
        // widget's own value over the parameter instead of fetching it.
        raiseAssignment();
        m_server->registerObserver(this, uniqueKey(), nullptr, false);
        valueChange();
        updateErasePixmap(nullptr);
        lowerAssignment();
    } else if (m_server && !namedAddress().isEmpty()) {
        // The field stays on its form, greyed, so that the broken address shows.
        qCDebug(lcWidgets) << "CTextSlider" << objectName() << "named address" << namedAddress()
                           << "names no parameter";
        m_disabledByAddress = true;
        setEnabled(false);
        updateErasePixmap(nullptr);
    }
}

void CTextSlider::process(const UINT8* data, int kind, UInt32)
{
    if (!boundToParameter())
        return;
    // Off the main thread no widget state may be touched, so the work is left to the posted event
    // and this call's data is not kept.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    const int v = takeRangeAndValue(data, kind);
    setValue(v);
    // valueChange clears m_reload. If it is still set here, setValue did not get that far, as with
    // an unchanged number, and the text has to be rebuilt by an explicit call.
    if (m_reload) {
        raiseAssignment();
        valueChange();
        lowerAssignment();
    }
    updateErasePixmap(nullptr);
    // Comes last because valueChange would write the received value back to the server if the
    // count had already dropped to 0.
    if (kind == 0)
        lowerAssignment();
}

// --- drag, wheel and keys ---

void CTextSlider::setValueBase(int value, int x, int y)
{
    d->baseValue = value;
    d->pressX = x;
    // valueFromPoint undoes this subtraction to regain the press's y: height 20 and y 14 store -4,
    // and 10 + 4 gives 14 again.
    d->offsetY = height() / 2 - y;
}

// Upward travel raises the value. With a range of 5000, width 90, base 1000 and divisor 2, moving
// up 6 pixels gives 3 steps: a press at x 10 makes them 300 and returns 1300, x 40 makes 30, x 70
// leaves 3. Ranges of 100 to 999 have two zones, ×10 on the left half and ×1 on the right, and
// smaller ones have no multiplier.
int CTextSlider::valueFromPoint(const QPoint& p) const
{
    const int pressY = height() / 2 - d->offsetY;
    const int divisor = d->dragDivisor != 0 ? d->dragDivisor : 1;
    // The division truncates towards zero before the multiplier applies, so with divisor 2 a move
    // of one pixel either way changes nothing. The 64-bit types keep the range and the sum from
    // overflowing int.
    qint64 delta = (pressY - p.y()) / divisor;
    const qint64 range = qint64(maxValue()) - minValue();
    if (range > 999) {
        if (d->pressX < width() / 3)
            delta *= 100;
        else if (d->pressX < 2 * (width() / 3))
            delta *= 10;
    } else if (range >= 100) {
        if (d->pressX < width() / 2)
            delta *= 10;
    }
    return NS_Saturate::toInt(
        std::clamp<qint64>(qint64(d->baseValue) + delta, minValue(), maxValue()));
}

void CTextSlider::mousePressEvent(QMouseEvent* e)
{
    // A second button pressed during a drag must not reset the base value and the press position.
    if (d->pressed)
        return;
    d->pressed = true;
    const QPoint at = e->position().toPoint();
    setValueBase(value(), at.x(), at.y());
    setValue(valueFromPoint(at));
    emit dialPressed();
}

void CTextSlider::mouseMoveEvent(QMouseEvent* e)
{
    // With tracking off the moves are ignored and the value is set once, at the release.
    if (!d->pressed || !m_tracking || !(e->buttons() & Qt::LeftButton))
        return;
    d->suppressSignal = true;
    setValue(valueFromPoint(e->position().toPoint()));
    emit dialMoved(value());
    d->suppressSignal = false;
}

void CTextSlider::mouseReleaseEvent(QMouseEvent* e)
{
    if (!d->pressed)
        return;
    // Cleared before setValue, so listeners to valueChanged already see isPressed() as false.
    d->pressed = false;
    setValue(valueFromPoint(e->position().toPoint()));
    emit dialReleased();
}

void CTextSlider::wheelEvent(QWheelEvent* e)
{
    // A wheel notch is 120 units, so 240 adds 2 and anything under 120 adds 0. The sum is formed
    // in 64 bits and saturated, since value() may lie near the limits of int.
    setValue(NS_Saturate::toInt(qint64(value()) + e->angleDelta().y() / 120));
    e->accept();
}

void CTextSlider::keyPressEvent(QKeyEvent* e)
{
    NS_RangeKeys::keyPress(*this, e);
}

// With a positive divisor the range control's own step, passed as plain, is called and the step
// argument is not used.
void CTextSlider::stepBy(int step, void (QRangeControl::*plain)())
{
    if (m_rangeDiv > 0) {
        (this->*plain)();
        return;
    }
    // A time in samples: the step is in tenths of a millisecond at the console's rate.
    if (!m_server)
        return;
    setValue(NS_Saturate::toInt(qint64(addTimeScaleSample(value(), step, m_server->frequency()))));
}

// --- drawing ---

void CTextSlider::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    // The background is filled first, or the previous text would show through the new one.
    p.fillRect(rect(), p.background());
    p.drawText(rect(), Qt::AlignHCenter | Qt::AlignVCenter, m_text);
}

void CTextSlider::updateErasePixmap(QPixmap* pm)
{
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CTextSlider::repaintScreen(const QRect* r)
{
    // Qt 6 paints a widget only from its paint event: the picture goes into the erase pixmap,
    // which the paint event shows.
    updateErasePixmap(nullptr);
    if (r)
        update(*r);
    else
        update();
}

void CTextSlider::paintEvent(QPaintEvent* e)
{
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

void CTextSlider::resizeEvent(QResizeEvent* e)
{
    d->points.clear();
    QWidget::resizeEvent(e);
    // The picture is always exactly the widget's size: a picture of the old size goes.
    Qt3::setErasePixmap(this, QPixmap());
    updateErasePixmap(nullptr);
}
