/*
 * Keeps an integer in a range, shows it as text and ties it to a server parameter. Drags, wheel,
 * keys and typed text go through setValue, which calls valueChange if the number really changed;
 * notices from the server enter through process. valueChange writes a bound parameter, formats the
 * text, redraws and emits the signal. The picture is drawn into the erase pixmap, which paintEvent
 * copies to the screen, so a change to the look has to rebuild that pixmap. m_shown holds drawing
 * back until the first show.
 */
#include "imagewidgets/CEditSlider.h"

#include "imagewidgets/CEditSliderEdit.h"
#include "imagewidgets/ImageWidgetsLog.h"
#include "server/CSimpleNotifier.h"
#include "server/TMemAPIBasic.h"
#include "server/TParamInfo.h"
#include "widgets/NS_PixmapProtocol.h"
#include "widgets/NS_RangeKeys.h"
#include "widgets/NS_Saturate.h"
#include "widgets/NumberFormat.h"
#include "widgets/addTimeScaleSample.h"

#include <QDataStream>
#include <QKeyEvent>
#include <QMouseEvent>
#include <QPaintEvent>
#include <QPainter>
#include <QWheelEvent>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// The bound of a drag's travel, in pixels.
constexpr double kMaxDrag = 1e6;

} // namespace

CEditSlider::CEditSlider(QWidget* parent, const char* name, Qt3::WFlags f) : CValueField(parent)
{
    init(f, name);
}

CEditSlider::CEditSlider(int minValue, int maxValue, int pageStep, int value, QWidget* parent,
                         const char* name)
    : CValueField(minValue, maxValue, 1, pageStep, value, parent)
{
    init(0, name);
}

void CEditSlider::init(Qt3::WFlags f, const char* name)
{
    d = new CEditSliderPrivate;
    Qt3::setName(this, name);
    // The whole picture lives in the erase pixmap; nothing is to be erased before painting.
    Qt3::applyWidgetFlags(this, f | Qt3::WNoAutoErase | Qt3::WRepaintNoErase);
    // The editor's colours are copied from the palette at this moment; setPalette below does not
    // renew them.
    const QPalette pal = palette();
    m_editForeground = pal.color(foregroundRole());
    m_editBackground = pal.color(backgroundRole());
    // The selection shows in inverted colours.
    m_highlight = m_editForeground;
    m_highlightedText = m_editBackground;
    // A click gives the focus that mouseDoubleClickEvent asks for before it opens the editor.
    setFocusPolicy(Qt::ClickFocus);
}

// The server drops the binding as the box goes (the box may outlive the server, so it does
// not call it).
CEditSlider::~CEditSlider()
{
    delete d;
    d = nullptr;
}

void CEditSlider::initWidget()
{
    m_lookup = nullptr;
    m_setup = nullptr;
    setFocusPolicy(Qt::ClickFocus);
}

// --- text ---

void CEditSlider::setLookupFunc(LookupFunc f)
{
    m_lookup = f;
    // valueChange serves as the refresh: it formats and redraws, and it also emits valueChanged
    // although the number is the same.
    valueChange(true);
}

// A result of false makes valueFormat keep the text it had.
bool CEditSlider::valueLookup(QString& s, int v)
{
    if (m_lookup)
        return m_lookup(s, v);
    qCWarning(lcImageWidgets,
              "Attempted value lookup (%d) on CEditSlider widget in non-static mode", v);
    s = QStringLiteral(" ");
    return false;
}

// The way back from typed text to a value. On false, valueParse keeps the current value.
bool CEditSlider::valueSetup(QString& s, int& v)
{
    if (m_setup)
        return m_setup(s, v);
    qCWarning(lcImageWidgets, "Attempted value setup (%s) on CEditSlider widget in non-static mode",
              qPrintable(s));
    return false;
}

// Trims s in place, so callers go on with the trimmed text. A sign may lead and one point may
// stand anywhere but at the end: "-12.5" and ".5" pass, "5." and "1e3" do not.
bool CEditSlider::isNumeric(QString& s)
{
    s = s.trimmed();
    if (s.isEmpty())
        return false;
    int i = 0;
    if (s.at(0) == QLatin1Char('+') || s.at(0) == QLatin1Char('-'))
        ++i;
    bool point = false;
    for (; i < s.size(); ++i) {
        const QChar c = s.at(i);
        if (c >= QLatin1Char('0') && c <= QLatin1Char('9'))
            continue;
        if (c == QLatin1Char('.') && !point && i != s.size() - 1) {
            point = true;
            continue;
        }
        return false;
    }
    return true;
}

double CEditSlider::divisor() const
{
    if (m_rangeDiv >= 1)
        return m_rangeDiv;
    // A time in samples: shown in milliseconds at the console's rate.
    if (m_server && m_server->frequency() > 0)
        return m_server->frequency();
    // Without a server the rate is unknown; dividing by 1 shows the plain number.
    return 1.0;
}

// The text comes from the first source that is set: the lookup function, then the server's table,
// then the printf format. With a table but no server the old text stays.
void CEditSlider::valueFormat(int& v)
{
    if (m_lookup) {
        QString s;
        if (valueLookup(s, NS_Saturate::toInt(qint64(value()) + m_valueOffset))) {
            m_text = s;
            m_editText = s;
        }
        return;
    }
    if (m_useTableId) {
        if (!m_server)
            return;
        QString s;
        QPixmap picture;
        m_server->getDisplayStringForValue(m_channel + TMemProxy::rangeOffset(), m_tableId, s,
                                           picture, v, 0);
        m_text = s;
        m_editText = m_text;
        return;
    }
    // With m_rangeDiv 10, offset 0, format "%0.1f" and label " dB", value 125 gives m_text "12.5
    // dB" and m_editText "12.5". The label is joined to the format before printing, so a percent
    // sign in it must be written as "%%".
    const float shown = float(double(qint64(v) + m_valueOffset) / divisor());
    const QByteArray number = m_formatLabel.toLatin1();
    const QByteArray withUnit = (m_formatLabel + m_valueLabel).toLatin1();
    // A form's format reads exactly one number; any other would read arguments not given.
    if (!NumberFormat::takesOneDouble(withUnit) || !NumberFormat::takesOneDouble(number)) {
        qCDebug(lcImageWidgets) << "CEditSlider" << objectName() << "format" << withUnit
                                << "does not take one number";
        // The fallback adds the label as plain text, so nothing in it is read as a format.
        m_editText = QString::number(double(shown));
        m_text = m_editText + m_valueLabel;
        return;
    }
    m_text = QString::asprintf(withUnit.constData(), double(shown));
    m_editText = QString::asprintf(number.constData(), double(shown));
}

// Undoes valueFormat: with m_rangeDiv 10 and offset -10, typing 12.5 gives 125 + 10 = 135. A setup
// function takes the place of this arithmetic. Text that is no number returns the current value,
// which setValue then sees as no change.
int CEditSlider::valueParse(QString& s)
{
    if (m_setup) {
        int v = value();
        return valueSetup(s, v) ? v : value();
    }
    if (!isNumeric(s))
        return value();
    double multiplier = 1.0;
    if (m_rangeDiv >= 1)
        multiplier = m_rangeDiv;
    else if (m_server)
        multiplier = m_server->frequency();
    // A typed number far beyond any range still lands on an int (the range then limits it),
    // instead of an undefined conversion.
    return NS_Saturate::toInt(multiplier * s.toDouble() - double(m_valueOffset));
}

// Replaces both texts without a redraw; a later valueFormat may write over them.
void CEditSlider::setValueText(QString s)
{
    m_text = s;
    m_editText = s;
}

// The comparison here and in the next three setters matters because valueChange can write to the
// server and emits a signal, which an unchanged setting should not cause.
void CEditSlider::setValueLabel(const QString& label)
{
    if (label == m_valueLabel)
        return;
    m_valueLabel = label;
    valueChange(true);
}

void CEditSlider::setFormatLabel(const QString& format)
{
    if (format == m_formatLabel)
        return;
    m_formatLabel = format;
    valueChange(true);
}

void CEditSlider::setRangeDiv(int div)
{
    if (div == m_rangeDiv)
        return;
    m_rangeDiv = div;
    valueChange(true);
}

void CEditSlider::setRangeOffset(int offset)
{
    if (offset == m_valueOffset)
        return;
    m_valueOffset = offset;
    valueChange(true);
}

// --- value ---

void CEditSlider::setValue(int v)
{
    // Wraps a value around the range. For 0 to 9 the span is 10: 12 becomes 12 - 10 = 2. C++
    // division rounds towards zero, so a negative offset is first lowered by span - 1: -1 becomes
    // -10, the quotient is -1, and the result is 9.
    if (m_rangeRepeat && minValue() < maxValue()) {
        const qint64 span = qint64(maxValue()) - minValue() + 1;
        qint64 offset = qint64(v) - minValue();
        if (offset < 0)
            offset -= span - 1;
        v = NS_Saturate::toInt(qint64(v) - span * (offset / span));
    }
    // valueFromPoint sets this flag to say that the coming value belongs to the drag itself. It is
    // cleared even when the value turns out unchanged, or the next key step would be taken for a
    // drag.
    const bool jumped = d->jumped;
    d->jumped = false;
    const int old = value();
    directSetValue(v);
    if (value() == old)
        return;
    valueChange(true);
    // A step by key or console while dragging: the drag goes on from the new value.
    if (!jumped)
        d->baseValue = NS_Saturate::toInt(qint64(d->baseValue) + value() - old);
}

// A negative global element means that the box is not bound to a parameter.
bool CEditSlider::boundToParameter() const
{
    return m_server && memAPIReady() && globalElement() >= 0;
}

// Writes to the server only when no assignment is raised; otherwise a value arriving from the
// server would be sent back to it. A box with a reference list does not write here either. With
// full set the picture is rebuilt at once, else paintEvent does it.
void CEditSlider::valueChange(bool full)
{
    // Cleared first, so after the call process sees only a reload that was asked for during it.
    m_reload = false;
    int v = value();
    if (m_referNotifiers.isEmpty() && m_referNamedAddressList.isEmpty() && boundToParameter() &&
        assignmentCount() == 0) {
        const int element = globalElement();
        if (m_server->getIndParam(element, m_index, m_channel) != v) {
            m_server->setIndParam(static_cast<unsigned char>(m_kind), m_element, m_index, m_channel,
                                  v, TMemAPIBasic::dirtyAllFlags());
            // Show what the model kept: its rules may have changed the value.
            v = m_server->getIndParam(element, m_index, m_channel);
        }
    }
    valueFormat(v);
    if (m_shown) {
        if (full) {
            updateErasePixmap(nullptr);
            repaintScreen(nullptr);
        } else {
            m_repaintPending = true;
            update();
        }
    }
    // With tracking off, mouse moves set no value, so this holds the signal back when letting go
    // of Shift changes the value in mid-drag. The mouse release then sets the value with moving
    // off.
    if (!(d->moving && !m_tracking))
        emit valueChanged(v);
}

void CEditSlider::rangeChange()
{
    refreshPicture();
}

// Rebuilds the cached picture now and leaves the copy to the screen to the next paint event.
void CEditSlider::refreshPicture()
{
    if (!m_shown)
        return;
    updateErasePixmap(nullptr);
    update();
}

// --- binding ---

void CEditSlider::rebuildReferNotifiers()
{
    // The old notifiers would go on following their parameters, and pile up with every
    // binding: they go with the list.
    qDeleteAll(m_referNotifiers);
    m_referNotifiers.clear();
    // Entries are separated by semicolons, and empty ones are skipped. m_server is dereferenced
    // below, so both callers test it first.
    const QStringList entries = m_referNamedAddressList.split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& entry : entries)
        m_referNotifiers.append(CSimpleNotifier::Create(
            *m_server, this, entry, m_channel + TMemProxy::rangeOffset(), nullptr));
}

void CEditSlider::connectMemAPI()
{
    if (!memAPIReady() || !m_server)
        return;
    if (boundToParameter()) {
        // The raised assignment keeps valueChange from writing the box's own starting value over
        // the parameter while the box is being connected.
        raiseAssignment();
        m_server->registerObserver(this, uniqueKey(), nullptr, false);
        valueChange(true);
        lowerAssignment();
    }
    if (!m_referNamedAddressList.isEmpty())
        rebuildReferNotifiers();
}

void CEditSlider::setReferNamedAddressList(const QString& list)
{
    m_referNamedAddressList = list;
    if (namedAddress().isEmpty())
        setNamedAddress(QStringLiteral("FEkEffect/"));
    // Before the box is connected the list is just stored; connectMemAPI builds the notifiers
    // later.
    if (memAPIReady() && m_server)
        rebuildReferNotifiers();
}

void CEditSlider::process(const UINT8* data, int kind, UInt32)
{
    if (!memAPIReady() || !m_server)
        return;
    // Qt widgets may be touched only on the GUI thread, so a notice on another thread is posted as
    // an event and goes no further here.
    if (!mainThreadRunning()) {
        m_server->postObserverEvent(this);
        return;
    }
    // A box with a reference list deals in records instead of a value of its own. Kind 2 reads one
    // and takes its value if the element and index match, kind 3 writes one for each notifier that
    // is ready, and kind 1 asks for the defaults. For kinds 2 and 3 data is really a pointer to a
    // QDataStream, so the sender must pass exactly that.
    if (!m_referNamedAddressList.isEmpty()) {
        if (kind == 2 && data) {
            QDataStream* s = reinterpret_cast<QDataStream*>(const_cast<UINT8*>(data));
            const TParamInfoReader record(s);
            if (record.ok() && record.identicalElements(globalElement(), m_index))
                setValue(record.value);
        } else if (kind == 3 && data) {
            QDataStream* s = reinterpret_cast<QDataStream*>(const_cast<UINT8*>(data));
            for (CSimpleNotifier* n : std::as_const(m_referNotifiers)) {
                if (n->memAPIReady())
                    TParamInfoWriter(*n, n->getValue(), s);
            }
        } else if (kind == 1) {
            emit reset2Defaults();
        }
        return;
    }
    if (globalElement() < 0)
        return;
    const int v = takeRangeAndValue(data, kind);
    // Set directly, so setValue's wrapping and its test for an unchanged value are passed over,
    // and the box is refreshed even if just the range is new.
    directSetValue(v);
    valueChange(false);
    // The second pass runs under a raised assignment, so it shows the value without writing it to
    // the server again.
    if (m_reload) {
        raiseAssignment();
        valueChange(true);
        lowerAssignment();
    }
    if (kind == 0)
        lowerAssignment();
    if (m_shown)
        updateErasePixmap(nullptr);
}

// --- drag, wheel and keys ---

void CEditSlider::setValueBase(int value, int x, int y)
{
    d->baseValue = value;
    d->pressX = x;
    // Heights are measured upwards from the middle of the box, here and in valueFromPoint, so
    // their difference is the travel and dragging up raises the value.
    d->pressOffset = height() / 2 - y;
    if (m_highPrecision)
        d->fineAnchor = d->pressOffset;
}

// Works from the press point and the base value, not from the last move, so rounding does not
// build up over a drag. Sets d->jumped, so the result is meant for setValue straight away.
int CEditSlider::valueFromPoint(const QPoint& p, int hint) const
{
    const qint64 dy = height() / 2 - p.y();
    qint64 delta;
    if (m_highPrecision) {
        // Travel up to the anchor counts in full, and travel beyond it is scaled. With a press at
        // 0, the anchor at 20, the pointer at 60 and a magnification of 0.25, the total is 40 *
        // 0.25 + 20 = 30 pixels. A total that is not a number counts as no travel.
        const double fine = double(dy - d->fineAnchor) * m_magnification;
        const double total = fine + double(d->fineAnchor - d->pressOffset);
        delta = std::isnan(total) ? 0 : qint64(std::trunc(std::clamp(total, -kMaxDrag, kMaxDrag)));
    } else {
        delta = dy - d->pressOffset;
    }
    // No drag travels this far; the bound keeps the steps' product within 64 bits whatever
    // the magnification, step and acceleration.
    delta = std::clamp<qint64>(delta, -qint64(kMaxDrag), qint64(kMaxDrag));
    // A setting of 0 would divide by zero, so it counts as one pixel per step. The division drops
    // part steps: 7 pixels at 2 per step make 3 steps.
    const int perStep = d->pixelsPerStep != 0 ? d->pixelsPerStep : 1;
    qint64 change = (delta / perStep) * lineStep();
    // From a hint of 1000 the thirds of the box count 100, 10 and 1 times, from 100 the halves
    // count 10 and 1 times, and below that, including the handlers' -1, there is no factor. The
    // place of the press decides, so the speed stays the same if the pointer drifts sideways.
    if (hint >= 1000) {
        if (d->pressX < width() / 3)
            change *= 100;
        else if (d->pressX < 2 * width() / 3)
            change *= 10;
    } else if (hint >= 100 && hint <= 999) {
        if (d->pressX < width() / 2)
            change *= 10;
    }
    d->jumped = true;
    const qint64 result = qint64(d->baseValue) + change;
    // A repeating range is not limited here, because setValue wraps the result.
    if (m_rangeRepeat)
        return NS_Saturate::toInt(result);
    qint64 low = minValue();
    qint64 high = maxValue();
    // An inner bound counts only if it lies strictly inside the outer range. std::clamp is
    // undefined when the low bound is above the high one, hence the std::max for inner bounds that
    // cross.
    if (innerRangeInUse()) {
        if (m_minSliderValue > minValue() && m_minSliderValue < maxValue())
            low = m_minSliderValue;
        if (m_maxSliderValue > minValue() && m_maxSliderValue < maxValue())
            high = m_maxSliderValue;
    }
    return NS_Saturate::toInt(std::clamp(result, low, std::max(low, high)));
}

void CEditSlider::mousePressEvent(QMouseEvent* e)
{
    d->lastPosition = e->position().toPoint();
    // A second button pressed during a drag must not set a new base.
    if (m_editing || d->pressed)
        return;
    d->pressed = true;
    setValueBase(value(), d->lastPosition.x(), d->lastPosition.y());
    // The travel is still zero, so this changes the value only if it lay outside the limits
    // valueFromPoint applies.
    setValue(valueFromPoint(d->lastPosition, -1));
    emit dialPressed();
}

void CEditSlider::mouseMoveEvent(QMouseEvent* e)
{
    // Recorded before any early return, since keyReleaseEvent has no pointer position of its own
    // and relies on this one.
    d->lastPosition = e->position().toPoint();
    if (m_editing || !d->pressed || !m_tracking || !(e->buttons() & Qt::LeftButton))
        return;
    // Fine steps count only while Shift is held.
    if (m_highPrecision && !(e->modifiers() & Qt::ShiftModifier))
        d->fineAnchor = height() / 2 - d->lastPosition.y();
    d->moving = true;
    setValue(valueFromPoint(d->lastPosition, -1));
    emit dialMoved(value());
    d->moving = false;
}

void CEditSlider::mouseReleaseEvent(QMouseEvent* e)
{
    d->lastPosition = e->position().toPoint();
    if (m_editing)
        return;
    // Needed here as well: with tracking off, mouseMoveEvent returns before it moves the anchor.
    if (m_highPrecision && !(e->modifiers() & Qt::ShiftModifier))
        d->fineAnchor = height() / 2 - d->lastPosition.y();
    if (!d->pressed)
        return;
    d->pressed = false;
    // With tracking off, this is where the drag's travel reaches the value.
    setValue(valueFromPoint(d->lastPosition, -1));
    emit dialReleased();
}

void CEditSlider::mouseDoubleClickEvent(QMouseEvent*)
{
    if (!hasFocus() || m_editing)
        return;
    // Opens the editor indirectly: with m_editing set, the redraw calls drawEditor instead of
    // valuePaint.
    m_editing = true;
    refreshPicture();
}

void CEditSlider::wheelEvent(QWheelEvent* e)
{
    if (m_editing)
        return;
    // One wheel notch is 120 units and makes one line step. Multiplying before dividing keeps part
    // notches: 60 units at a line step of 4 give 2.
    qint64 v = qint64(value()) + (qint64(e->angleDelta().y()) * lineStep()) / 120;
    if (innerRangeInUse())
        v = std::clamp<qint64>(v, m_minSliderValue, m_maxSliderValue);
    setValue(NS_Saturate::toInt(v));
    e->accept();
}

void CEditSlider::keyPressEvent(QKeyEvent* e)
{
    // The line editor has the focus while it is open, so keys arriving here are ones it passed on.
    // Return reaches the box through the editor's signal instead.
    if (m_editing) {
        if (e->key() == Qt::Key_Escape) {
            finishEditing(false);
            e->accept();
        } else {
            e->ignore();
        }
        return;
    }
    NS_RangeKeys::keyPress(*this, e);
}

void CEditSlider::keyReleaseEvent(QKeyEvent* e)
{
    if (e->key() != Qt::Key_Shift || !d->pressed || !m_highPrecision) {
        e->ignore();
        return;
    }
    // Fine adjustment lasts only while Shift is held: the value goes back to where a plain
    // drag to this place puts it.
    d->fineAnchor = height() / 2 - d->lastPosition.y();
    // Marks the change as part of the drag, so valueChange stays silent if tracking is off.
    d->moving = true;
    setValue(valueFromPoint(d->lastPosition, -1));
    emit dialMoved(value());
    d->moving = false;
}

void CEditSlider::stepBy(int step, void (QRangeControl::*)())
{
    qint64 v;
    // Without a server there is no rate to turn the time step into samples, so the step is
    // dropped.
    if (m_rangeDiv < 1) {
        // A time in samples: the step is in tenths of a millisecond at the console's rate.
        if (!m_server)
            return;
        v = addTimeScaleSample(value(), step, m_server->frequency());
    } else {
        v = qint64(value()) + step;
    }
    // Only the bound in the direction of the step is applied.
    if (innerRangeInUse()) {
        if (step > 0)
            v = std::min<qint64>(v, m_maxSliderValue);
        else
            v = std::max<qint64>(v, m_minSliderValue);
    }
    setValue(NS_Saturate::toInt(v));
}

// --- editing ---

void CEditSlider::finishEditing(bool take)
{
    if (!m_editing)
        return;
    // Cleared before the editor is hidden: hiding it takes its focus away, and editLostFocus must
    // then find nothing left to finish.
    m_editing = false;
    QString typed = m_editor ? m_editor->text() : QString();
    if (m_editor)
        m_editor->hide();
    // On a cancel the focus returns to the box. When the entry is taken because the focus went
    // elsewhere, it stays there.
    if (!take)
        setFocus();
    if (take) {
        // Whatever was typed is judged here: text that is no number keeps the value, and
        // setValue keeps a number within the range.
        setValue(valueParse(typed));
    }
    refreshPicture();
}

// Return takes the text as finishEditing(true) does, but also brings the focus back to the box, so
// keys go on working on the value.
void CEditSlider::editReturnPressed()
{
    if (!m_editing)
        return;
    m_editing = false;
    QString typed = m_editor ? m_editor->text() : QString();
    if (m_editor)
        m_editor->hide();
    setFocus();
    setValue(valueParse(typed));
    refreshPicture();
}

void CEditSlider::editLostFocus()
{
    if (!m_editing)
        return;
    // If the focus went to the box itself, the edit is not over and the editor gets it back. If it
    // went anywhere else, the typed text is taken.
    if (hasFocus()) {
        if (m_editor)
            m_editor->setFocus();
        return;
    }
    finishEditing(true);
}

// Runs as part of drawing the picture. The unit label is painted at the right and the line editor
// gets the room to its left, down to a width of 0 if the label fills the area.
void CEditSlider::drawEditor(QPainter& p)
{
    const QRect area = textArea();
    int labelLeft = area.right() + 1;
    if (!m_valueLabel.isEmpty()) {
        const QRect label =
            p.fontMetrics().boundingRect(area, Qt::AlignRight | Qt::AlignVCenter, m_valueLabel);
        p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, m_valueLabel);
        labelLeft = label.left();
    }
    // An editor already on show is left alone, or each redraw during the edit would put the old
    // text back over what was typed.
    if (!m_editor || !m_editor->isHidden())
        return;
    m_editor->setGeometry(area.left(), area.top(), std::max(0, labelLeft - area.left()),
                          area.height());
    QPalette pal = m_editor->palette();
    pal.setColor(QPalette::Text, m_editForeground);
    pal.setColor(QPalette::WindowText, m_editForeground);
    pal.setColor(QPalette::Base, m_editBackground);
    pal.setColor(QPalette::Window, m_editBackground);
    for (QPalette::ColorGroup g : {QPalette::Active, QPalette::Inactive, QPalette::Disabled}) {
        pal.setColor(g, QPalette::Highlight, m_highlight);
        pal.setColor(g, QPalette::HighlightedText, m_highlightedText);
    }
    m_editor->setPalette(pal);
    m_editor->setFont(font());
    if (m_maxLength > 0)
        m_editor->setMaxLength(m_maxLength);
    // The text without the unit, so that valueParse can read it back.
    m_editor->setText(m_editText);
    m_editor->selectAll();
    m_editor->show();
    m_editor->setFocus();
}

// --- drawing ---

QRect CEditSlider::textArea() const
{
    // A display rectangle that was not set stands for the whole box.
    return m_display.isNull() ? rect() : m_display;
}

void CEditSlider::paintText(QPainter& p, const QString& text)
{
    p.drawText(textArea(), Qt::AlignRight | Qt::AlignVCenter, text);
}

// The part subclasses replace to draw digits or a picture; the background is already in place when
// it runs.
void CEditSlider::valuePaint(QPainter& p)
{
    paintText(p, m_text);
}

void CEditSlider::setDisplay(const QRect& r)
{
    m_display = r;
    if (m_shown)
        updateErasePixmap(nullptr);
}

// QWidget::setPalette is not virtual, so the rebuild happens only for calls made through this
// class.
void CEditSlider::setPalette(const QPalette& p)
{
    QWidget::setPalette(p);
    if (m_shown)
        updateErasePixmap(nullptr);
}

void CEditSlider::repaintScreenPrimitive(QPainter& p, const QRect*)
{
    if (!m_shown)
        return;
    // The parent's background shows through; without one the box is erased with its own, as
    // Qt 3 erased it.
    const QWidget* parent = parentWidget();
    const QPixmap behind = Qt3::erasePixmap(parent);
    // The tile offset is the box's position in its parent, so the pattern runs on without a seam
    // at the edges.
    if (!behind.isNull())
        p.drawTiledPixmap(rect(), behind, pos());
    else
        p.fillRect(rect(), p.background());
    if (m_editing)
        drawEditor(p);
    else
        valuePaint(p);
}

void CEditSlider::updateErasePixmap(QPixmap* pm)
{
    if (!pm && width() > 0 && height() > 0) {
        // The box draws every pixel of its picture anew: what was drawn before must go.
        QPixmap fresh(width(), height());
        fresh.fill(Qt::transparent);
        Qt3::setErasePixmap(this, fresh);
    }
    NS_PixmapProtocol::updateErasePixmap(*this, pm);
}

void CEditSlider::repaintScreen(const QRect* r)
{
    // Qt 6 paints a widget only from its paint event: the erase pixmap holds the picture.
    if (r)
        update(*r);
    else
        update();
}

void CEditSlider::paintEvent(QPaintEvent* e)
{
    // valueChange(false) leaves the rebuild to this point, so several changes between two paints
    // need just one here.
    if (m_repaintPending) {
        m_repaintPending = false;
        updateErasePixmap(nullptr);
    }
    QPainter p(this);
    Qt3::drawErasePixmap(p, this, e->rect());
}

void CEditSlider::resizeEvent(QResizeEvent* e)
{
    QWidget::resizeEvent(e);
    // The old pixmap has the old size, so it is dropped before the new one is built.
    Qt3::setErasePixmap(this, QPixmap());
    updateErasePixmap(nullptr);
}

void CEditSlider::showEvent(QShowEvent* e)
{
    QWidget::showEvent(e);
    // The editor is made at the first show, not in the constructor, so a subclass constructor can
    // still clear m_editorAllowed, as CEditDigit does.
    if (!m_shown && m_editorAllowed && !m_editor) {
        m_editor = new CEditSliderEdit(this, "editor");
        m_editor->setFrame(false);
        m_editor->setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        m_editor->setDragEnabled(false);
        m_editor->hide();
        connect(m_editor, &CEditSliderEdit::lostFocus, this, &CEditSlider::editLostFocus);
        connect(m_editor, &QLineEdit::returnPressed, this, &CEditSlider::editReturnPressed);
    }
    // Must come before the rebuild, because repaintScreenPrimitive draws nothing while it is
    // false.
    m_shown = true;
    updateErasePixmap(nullptr);
}
