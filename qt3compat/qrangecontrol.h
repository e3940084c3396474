#pragma once

#include <QtGlobal>

#include <climits>
#include <cstdlib>

// Qt 3's range control: a value held within a minimum and a maximum, with a line and a page
// step. Widgets that kept it as a second base take it from here; the hooks valueChange,
// rangeChange and stepChange tell the widget what moved.
class QRangeControl
{
public:
    QRangeControl() = default;
    QRangeControl(int minValue, int maxValue, int lineStep, int pageStep, int value)
        : m_min(minValue), m_max(maxValue), m_line(std::abs(lineStep)), m_page(std::abs(pageStep)),
          m_prevValue(minValue - 1)
    {
        m_value = bound(value);
    }
    virtual ~QRangeControl() = default;

    int value() const { return m_value; }
    int prevValue() const { return m_prevValue; }
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }
    int lineStep() const { return m_line; }
    int pageStep() const { return m_page; }

    // The value limited to the range; valueChange only when it moved.
    void setValue(int v)
    {
        directSetValue(v);
        if (m_prevValue != m_value)
            valueChange();
    }

    // A minimum above the maximum makes the range that one value.
    void setRange(int minValue, int maxValue)
    {
        if (minValue > maxValue)
            maxValue = minValue;
        if (minValue == m_min && maxValue == m_max)
            return;
        m_min = minValue;
        m_max = maxValue;
        const int bounded = bound(m_value);
        rangeChange();
        if (bounded != m_value) {
            m_prevValue = m_value;
            m_value = bounded;
            valueChange();
        }
    }
    void setMinValue(int v) { setRange(v, m_max < v ? v : m_max); }
    void setMaxValue(int v) { setRange(m_min > v ? v : m_min, v); }

    void setSteps(int line, int page)
    {
        if (line == m_line && page == m_page)
            return;
        m_line = std::abs(line);
        m_page = std::abs(page);
        stepChange();
    }

    void addLine() { setValue(saturatedSum(m_value, m_line)); }
    void subtractLine() { setValue(saturatedSum(m_value, -qint64(m_line))); }
    void addPage() { setValue(saturatedSum(m_value, m_page)); }
    void subtractPage() { setValue(saturatedSum(m_value, -qint64(m_page))); }

    int bound(int v) const { return v < m_min ? m_min : (v > m_max ? m_max : v); }

    // The place of a value on a travel of span pixels, rounded to the nearest pixel; 0 for an
    // empty range or travel.
    int positionFromValue(int v, int span) const
    {
        if (span <= 0 || v < m_min || m_max <= m_min)
            return 0;
        if (v > m_max)
            return span;
        const quint64 range = quint64(qint64(m_max) - m_min);
        const quint64 p = quint64(qint64(v) - m_min);
        return int((2 * p * quint64(span) + range) / (2 * range));
    }
    // The value at a place of a travel of span pixels, rounded to the nearest value.
    int valueFromPosition(int pos, int span) const
    {
        if (span <= 0 || pos <= 0)
            return m_min;
        if (pos >= span)
            return m_max;
        const quint64 range = quint64(qint64(m_max) - m_min);
        return int(qint64(m_min) +
                   qint64((2 * quint64(pos) * range + quint64(span)) / (2 * quint64(span))));
    }

protected:
    // Sets the value without the hook.
    void directSetValue(int v)
    {
        m_prevValue = m_value;
        m_value = bound(v);
    }

    virtual void valueChange() {}
    virtual void rangeChange() {}
    virtual void stepChange() {}

private:
    static int saturatedSum(int v, qint64 step)
    {
        const qint64 sum = qint64(v) + step;
        if (sum > INT_MAX)
            return INT_MAX;
        if (sum < INT_MIN)
            return INT_MIN;
        return int(sum);
    }

    int m_min = 0;
    int m_max = 99;
    int m_line = 1;
    int m_page = 10;
    int m_value = 0;
    int m_prevValue = -1;
};
