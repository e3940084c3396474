/*
 * Turns a value into a pan text and back around a centre, which lies where value plus
 * m_valueOffset is 0. valueFormat and valueParse are inverses and share the three labels, so text
 * that one writes must stay readable to the other. Storing, dragging and the line editor come from
 * CEditSlider.
 */
#include "imagewidgets/CEditPan.h"

#include "widgets/NS_Saturate.h"

#include <QPainter>

#include <algorithm>
#include <cmath>

CEditPan::CEditPan(QWidget* parent, const char* name, Qt3::WFlags f) : CEditSlider(parent, name, f)
{
    m_valueLabel.clear();
    m_formatLabel = tr("%0.0f");
    setMaxValue(126);
    m_rangeDiv = 1;
    // With this offset value 0 reads L63, 63 is the centre and 126 reads R63. The fields are set
    // directly, without the setters' refresh, so the text is formatted by hand below.
    m_valueOffset = -63;
    m_maxLength = 6;
    int v = value();
    valueFormat(v);
}

void CEditPan::setCenterImage(const QPixmap& pm)
{
    m_centerImage = pm;
    if (m_shown)
        updateErasePixmap(nullptr);
}

// With an empty negative label the number keeps its minus sign, so left and right can still be
// told apart.
void CEditPan::valueFormat(int& v)
{
    const qint64 p = qint64(v) + m_valueOffset;
    if (p == 0)
        m_text = m_centerLabel;
    else if (p < 0 && !m_negativeLabel.isEmpty())
        m_text = m_negativeLabel + QString::number(-p);
    else if (p < 0)
        m_text = QString::number(p);
    else
        m_text = m_positiveLabel + QString::number(p);
    m_editText = m_text;
}

void CEditPan::valuePaint(QPainter& p)
{
    if (qint64(value()) + m_valueOffset == 0 && !m_centerImage.isNull()) {
        // The picture is centred in the whole box, not in the text area.
        p.drawPixmap(int(width() * 0.5 - m_centerImage.width() * 0.5),
                     int(height() * 0.5 - m_centerImage.height() * 0.5), m_centerImage);
        return;
    }
    CEditSlider::valuePaint(p);
}

qint64 CEditPan::integerOf(const QString& s)
{
    if (s.contains(QLatin1Char('.')))
        return 0;
    // Far more digits than any pan reads as the farthest it can be: the range limits it.
    const double v = s.toDouble();
    return qint64(std::clamp(v, -1e12, 1e12));
}

// Case does not matter, and the first letter of the centre label is enough: "c" gives 63. "L20"
// and "-20" both give -20 + 63 = 43, and "R20" gives 83. The centre is tested first, so it wins
// over a side label with the same first letter. Unreadable text keeps the current value, and
// setValue applies the range.
int CEditPan::valueParse(QString& s)
{
    if (s.isEmpty())
        return value();
    const QString upper = s.toUpper();
    if (!m_centerLabel.isEmpty() && upper.at(0) == m_centerLabel.toUpper().at(0))
        return NS_Saturate::toInt(-qint64(m_valueOffset));
    if (!m_negativeLabel.isEmpty() && upper.startsWith(m_negativeLabel.toUpper())) {
        QString rest = s.mid(m_negativeLabel.size());
        if (isNumeric(rest))
            return NS_Saturate::toInt(-integerOf(rest) - m_valueOffset);
    }
    if (!m_positiveLabel.isEmpty() && upper.startsWith(m_positiveLabel.toUpper())) {
        QString rest = s.mid(m_positiveLabel.size());
        if (isNumeric(rest))
            return NS_Saturate::toInt(integerOf(rest) - m_valueOffset);
    }
    if (isNumeric(s))
        return NS_Saturate::toInt(integerOf(s) - m_valueOffset);
    return value();
}
