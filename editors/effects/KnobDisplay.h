#pragma once

#include "imagewidgets/CDialHighPrecision.h"
#include "imagewidgets/CIndicator.h"

// The pop-up display of an image knob: it shows while the knob is held and for its display
// time after it is let go or its value changes, and (hovering) while the pointer is over it.
namespace KnobDisplay {

inline void followPressAndValue(CDialHighPrecision* knob, CIndicator* display)
{
    QObject::connect(knob, &CDial::dialPressed, display, &CIndicator::altDisplayBegin);
    QObject::connect(knob, &CDial::dialReleased, display, &CIndicator::altDisplayEnd);
    QObject::connect(knob, &QAbstractSlider::valueChanged, display, &CIndicator::setValue);
}

inline void followHover(CDialHighPrecision* knob, CIndicator* display)
{
    QObject::connect(knob, &CDialHighPrecision::mouseEnter, display, &CIndicator::absDisplayBegin);
    QObject::connect(knob, &CDialHighPrecision::mouseLeave, display, &CIndicator::absDisplayEnd);
}

} // namespace KnobDisplay
