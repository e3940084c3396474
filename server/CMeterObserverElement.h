#pragma once

#include "server/TObserverProxy.h"

#include <QRecursiveMutex>

#include <array>
#include <cstdint>

// One meter as the editor shows it: collects the console's levels between two display frames
// (the loudest, or for a gain-reduction meter the deepest reduction), holds the peak, and hands
// value and peak as four bytes (value high, low, peak high, low) to its widgets when they
// changed. Levels arrive on the MIDI input thread while the Qt thread emits.
class CMeterObserverElement : public TObserverProxy
{
    Q_OBJECT

public:
    explicit CMeterObserverElement(bool reverse);

    // Stores one level: value[0] the high byte, value[1] the low byte.
    void activate(const unsigned char* value) override;

    bool reverse() const { return m_reverse; }
    bool peakHold() const;
    int meterPoint() const;
    bool dirty() const;
    // Value and peak as they stand, in the order they are emitted.
    std::array<std::uint8_t, 4> bytes() const;

public slots:
    // Emits value and peak when they changed since the last frame.
    void updateMeter();
    void peakHoldChange(int on);
    void positionChange(int point);
    void resetMeter();
    void emitParam();
    // Back to silence: value at its floor, no peak.
    void initMeter();
    void setDirty();

private:
    std::uint16_t floorValue() const { return m_reverse ? 0x3F7F : 0x0000; }

    const bool m_reverse;
    std::uint16_t m_value;
    std::uint16_t m_peak = 0;
    bool m_peakHold = false;
    int m_meterPoint = 0;
    bool m_dirty = false;
    bool m_received = false;
    mutable QRecursiveMutex m_mutex;
};
