/*
 * Supplies the hall's look to the shared reverb form and passes its two slots on to that form,
 * which does the work.
 */
#include "editors/effects/reverbEffect.h"

const HaloReverbLook& reverbEffect::windowLook()
{
    // Built on the first call and kept until the program ends, so the reference handed out stays
    // valid.
    static const HaloReverbLook look{kOwnType,
                                     "reverbEffect",
                                     "Halo Hall",
                                     "largeHall",
                                     "HaloHall",
                                     "Hall",
                                     "largeHallDecZoomTgl",
                                     "ReverbDial4.png",
                                     "ReverbDial5.png",
                                     CReverbGraph::Large_Hall,
                                     QColor(220, 221, 215),
                                     4,
                                     QSize(530, 460),
                                     QSize(530, 450),
                                     true};
    return look;
}

// windowLook() is static, so it can be called here before the base class is constructed.
reverbEffect::reverbEffect(QWidget* parent, const char* name, Qt3::WFlags fl)
    : HaloReverbForm(windowLook(), parent, name, fl)
{
}

reverbEffect::~reverbEffect() = default;

void reverbEffect::HallRSizeChanged(int value)
{
    roomSizeChanged(value);
}

void reverbEffect::HallOpeningAutoZoom()
{
    openingAutoZoom();
}
