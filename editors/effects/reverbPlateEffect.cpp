/*
 * Sets up the shared reverb form with the plate's look and hands the room size and opening zoom
 * slots to the form.
 */
#include "editors/effects/reverbPlateEffect.h"

const HaloReverbLook& reverbPlateEffect::windowLook()
{
    // One object serves every plate window, made at the first call. Its values go by position, so
    // their order must follow HaloReverbLook's members.
    static const HaloReverbLook look{kOwnType,
                                     "reverbPlateEffect",
                                     "Halo Plate",
                                     "plate1",
                                     "HaloPlate",
                                     "Plate",
                                     "plate1DecZoomTgl",
                                     "ReverbDial1.png",
                                     "ReverbDial6.png",
                                     CReverbGraph::Plate_1,
                                     QColor(255, 0, 0),
                                     3,
                                     QSize(530, 450),
                                     QSize(610, 530),
                                     false};
    return look;
}

reverbPlateEffect::reverbPlateEffect(QWidget* parent, const char* name, Qt3::WFlags fl)
    : HaloReverbForm(windowLook(), parent, name, fl)
{
}

reverbPlateEffect::~reverbPlateEffect() = default;

void reverbPlateEffect::PlateRSizeChanged(int value)
{
    roomSizeChanged(value);
}

// Adds nothing of its own; the plate's behaviour differs only through the look.
void reverbPlateEffect::PlateOpeningAutoZoom()
{
    openingAutoZoom();
}
