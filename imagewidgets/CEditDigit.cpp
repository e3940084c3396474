/*
 * Shows a number as a row of digit pictures and lets it be typed in place, without a line editor.
 * CEditSlider sets m_editing on a double click; from then on the keys change m_editText,
 * drawEditor paints it, and endEntry takes or drops it. m_entryStarted marks m_editText as the
 * user's, so startEntry and endEntry must set and clear it in the right order around valueFormat.
 */
#include "imagewidgets/CEditDigit.h"

#include "imagewidgets/ImageStrip.h"
#include "server/TMemAPIBasic.h"

#include <QBuffer>
#include <QFocusEvent>
#include <QKeyEvent>
#include <QPainter>

#include <algorithm>
#include <cmath>
#include <limits>

CEditDigit::CEditDigit(QWidget* parent, const char* name, Qt3::WFlags f)
    : CEditSlider(parent, name, f)
{
    // Keeps CEditSlider::showEvent from creating its line editor.
    m_editorAllowed = false;
    setRange(-32768, 32767);
}

int CEditDigit::places() const
{
    return std::clamp(m_digits, 1, ImageStrip::kMaxDigitPlaces);
}

void CEditDigit::setDigitImage(const QPixmap& pm)
{
    // The picture is cached in the erase pixmap, so a new strip needs a rebuild. Before the first
    // show there is nothing to rebuild; showEvent does it then.
    m_digitImage = pm;
    if (m_shown)
        updateErasePixmap(nullptr);
}

void CEditDigit::setDigits(int n)
{
    m_digits = n;
    int v = value();
    valueFormat(v);
    if (m_shown)
        updateErasePixmap(nullptr);
}

void CEditDigit::setDigitInterval(int n)
{
    m_digitInterval = n;
    if (m_shown)
        updateErasePixmap(nullptr);
}

// The format is built from the number of places: two places give "%02d", and 7 becomes "07". The
// offset is added in 64 bits and limited afterwards, so a value near the end of int cannot
// overflow.
void CEditDigit::valueFormat(int& v)
{
    const QByteArray format = QString::asprintf("%%0%dd", places()).toLatin1();
    const qint64 shown = qint64(v) + m_valueOffset;
    m_text = QString::asprintf(format.constData(),
                               int(std::clamp<qint64>(shown, std::numeric_limits<int>::min(),
                                                      std::numeric_limits<int>::max())));
    // The places typed so far belong to the entry: a refresh meanwhile (the undo snapshot the
    // server takes around each key) must not wipe them.
    if (!m_entryStarted)
        m_editText = m_text;
}

void CEditDigit::valuePaint(QPainter& p)
{
    if (m_digitImage.isNull()) {
        CEditSlider::valuePaint(p);
        return;
    }
    const QRect area = textArea();
    // The pictures show digits and no sign, so a negative number is drawn as 0 and one too large
    // for the places as the largest they hold.
    const qint64 n = std::clamp<qint64>(qint64(value()) + m_valueOffset, 0,
                                        ImageStrip::largestForPlaces(places()));
    // QRect::right() is the last column inside the rectangle; the added 1 makes it an exclusive
    // edge like width().
    const int right = m_display.isValid() ? m_display.right() + 1 : width();
    ImageStrip::drawDigitRow(p, m_digitImage, n, places(), m_digitInterval, right, area.top(),
                             area.height());
}

// The base mouse handlers pass -1, and the hint is then worked out from the places. If the largest
// number is 999, the hint is 500, and a press in the left half of the box moves ten times as fast.
int CEditDigit::valueFromPoint(const QPoint& p, int hint) const
{
    if (hint < 1)
        hint = int(std::min<qint64>(ImageStrip::largestForPlaces(places()) + 1, 1000000000) / 2);
    return CEditSlider::valueFromPoint(p, hint);
}

void CEditDigit::drawEditor(QPainter& p)
{
    if (!m_entryStarted)
        startEntry();
    const QRect area = textArea();
    const QRect box =
        p.fontMetrics().boundingRect(area, Qt::AlignRight | Qt::AlignVCenter, m_editText);
    const QColor fill = m_highlight.isValid() ? m_highlight : palette().color(foregroundRole());
    const QColor ink =
        m_highlightedText.isValid() ? m_highlightedText : palette().color(backgroundRole());
    p.fillRect(box, fill);
    p.setPen(ink);
    p.drawText(area, Qt::AlignRight | Qt::AlignVCenter, m_editText);
}

// valueFormat has to run before m_entryStarted is set, since it leaves m_editText alone
// afterwards. A count of 0 makes the first digit replace the old number instead of joining it.
void CEditDigit::startEntry()
{
    m_typedCount = 0;
    m_entryStartValue = value();
    int v = m_entryStartValue;
    valueFormat(v);
    m_entryStarted = true;
}

int CEditDigit::typedValue() const
{
    // The places hold digits only, so the number fits a 64-bit int; the range limits it.
    bool ok = false;
    const qint64 v = m_editText.toLongLong(&ok);
    if (!ok)
        return value();
    // The places show the value with the offset: an untouched entry gives the value back.
    return int(std::clamp<qint64>(v - m_valueOffset, std::numeric_limits<int>::min(),
                                  std::numeric_limits<int>::max()));
}

void CEditDigit::endEntry(bool take, bool undoPoint)
{
    m_editing = false;
    m_entryStarted = false;
    if (!take) {
        int v = value();
        valueFormat(v);
        return;
    }
    // Read before the undo record is made: with m_entryStarted cleared, a refresh caused by the
    // server would overwrite m_editText.
    const int typed = typedValue();
    // The undo point holds the value the entry replaces, so it is taken whenever the entry
    // changes the value.
    if (undoPoint && typed != value() && memAPIReady() && m_server) {
        if (QBuffer* record = m_server->save4undo(this, 0))
            m_server->pushUndoObject(record, true, true, false);
    }
    setValue(typed);
}

void CEditDigit::keyPressEvent(QKeyEvent* e)
{
    if (!m_editing) {
        CEditSlider::keyPressEvent(e);
        return;
    }
    // A key before the first paint of the entry still starts from the value.
    if (!m_entryStarted)
        startEntry();
    const int n = places();
    const int key = e->key();
    if (key >= Qt::Key_0 && key <= Qt::Key_9) {
        // With three places showing "047", typing 5 gives "005" and then 2 gives "052". Once the
        // count has reached the number of places, each further digit pushes the leftmost one out.
        m_typedCount = std::min(m_typedCount + 1, n);
        const QString joined = m_editText + QChar(QLatin1Char('0' + (key - Qt::Key_0)));
        m_editText = joined.right(m_typedCount).rightJustified(n, QLatin1Char('0'));
    } else if (key == Qt::Key_Backspace || key == Qt::Key_Delete) {
        // Shifts the places right and fills with a zero: "052" becomes "005".
        m_editText = (QStringLiteral("0") + m_editText.left(n - 1)).right(n);
    } else if (key == Qt::Key_Return || key == Qt::Key_Enter) {
        endEntry(true, true);
    } else if (key == Qt::Key_Escape) {
        endEntry(false, false);
    } else {
        e->ignore();
        return;
    }
    e->accept();
    refreshPicture();
}

void CEditDigit::focusOutEvent(QFocusEvent* e)
{
    // Leaving the box takes the entry, as Enter does, but pushes no undo record.
    if (m_editing)
        endEntry(true, false);
    CEditSlider::focusOutEvent(e);
    refreshPicture();
}
