/*
 * Gathers 16-bit levels under one mutex and passes them on a frame at a time. activate merges a
 * level into the value and marks a change as dirty; updateMeter emits only when dirty, and
 * emitParam then puts the value back to its floor while the peak stays. The mutex has to be
 * recursive because some locked methods call others that lock it again.
 */
#include "server/CMeterObserverElement.h"

#include <QMutexLocker>

#include <algorithm>

CMeterObserverElement::CMeterObserverElement(bool reverse)
    : TObserverProxy(true), m_reverse(reverse), m_value(floorValue())
{
}

void CMeterObserverElement::activate(const unsigned char* value)
{
    if (!value)
        return;
    const std::uint16_t level = std::uint16_t(value[0] << 8 | value[1]);
    QMutexLocker guard(&m_mutex);
    const std::uint16_t oldValue = m_value;
    const std::uint16_t oldPeak = m_peak;
    if (m_reverse) {
        // Less is more reduction: the deepest reduction of the frame is kept.
        if (!(m_received && level >= m_value))
            m_value = level;
    } else {
        // With peak hold on, 0x0100 then 0x0080 in one frame leave value and peak at 0x0100; when
        // 0x0080 comes first in the next frame, the value drops to it and the peak stays.
        m_value = m_received ? std::max(m_value, level) : level;
        if (m_peakHold && level > m_peak)
            m_peak = level;
    }
    if (m_value != oldValue || m_peak != oldPeak)
        m_dirty = true;
    m_received = true;
}

bool CMeterObserverElement::peakHold() const
{
    QMutexLocker guard(&m_mutex);
    return m_peakHold;
}

int CMeterObserverElement::meterPoint() const
{
    QMutexLocker guard(&m_mutex);
    return m_meterPoint;
}

bool CMeterObserverElement::dirty() const
{
    QMutexLocker guard(&m_mutex);
    return m_dirty;
}

std::array<std::uint8_t, 4> CMeterObserverElement::bytes() const
{
    QMutexLocker guard(&m_mutex);
    return {std::uint8_t(m_value >> 8), std::uint8_t(m_value), std::uint8_t(m_peak >> 8),
            std::uint8_t(m_peak)};
}

void CMeterObserverElement::updateMeter()
{
    if (dirty())
        emitParam();
}

void CMeterObserverElement::peakHoldChange(int on)
{
    QMutexLocker guard(&m_mutex);
    m_peakHold = on != 0;
    if (!m_peakHold && m_peak != 0) {
        m_peak = 0;
        m_dirty = true;
    }
}

void CMeterObserverElement::positionChange(int point)
{
    QMutexLocker guard(&m_mutex);
    // An unchanged point must not reach initMeter, which would wipe the held peak.
    if (point == m_meterPoint)
        return;
    m_meterPoint = point;
    initMeter();
}

void CMeterObserverElement::resetMeter()
{
    initMeter();
}

void CMeterObserverElement::emitParam()
{
    // The copy lets the signal go out after the lock is released, so slots don't hold up activate;
    // its pointer is valid only during the emit.
    std::array<std::uint8_t, 4> copy;
    {
        QMutexLocker guard(&m_mutex);
        copy = bytes();
        // The next frame shows what arrives until then, starting from silence.
        m_value = floorValue();
        m_dirty = false;
        m_received = false;
    }
    emit trigger(copy.data(), 0, 0);
}

void CMeterObserverElement::initMeter()
{
    QMutexLocker guard(&m_mutex);
    m_value = floorValue();
    m_peak = 0;
    m_received = false;
    m_dirty = true;
}

void CMeterObserverElement::setDirty()
{
    QMutexLocker guard(&m_mutex);
    m_dirty = true;
}
