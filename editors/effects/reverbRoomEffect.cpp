/*
 * Configures the shared reverb form as the room window through a constant look and leaves both
 * slots to the form's own functions.
 */
#include "editors/effects/reverbRoomEffect.h"

const HaloReverbLook& reverbRoomEffect::windowLook()
{
    // Every call returns this same object, made once. The initialiser is positional: a member
    // added to or moved in HaloReverbLook shifts the values here too.
    static const HaloReverbLook look{kOwnType,
                                     "reverbRoomEffect",
                                     "Halo Room",
                                     "warmRoom",
                                     "HaloRoom",
                                     "Room",
                                     "warmRoomDecZomTgl",
                                     "ReverbDial2.png",
                                     "ReverbDial3.png",
                                     CReverbGraph::Warm_Room,
                                     QColor(0, 204, 255),
                                     1,
                                     QSize(530, 450),
                                     QSize(530, 450),
                                     false};
    return look;
}

reverbRoomEffect::reverbRoomEffect(QWidget* parent, const char* name, Qt3::WFlags fl)
    : HaloReverbForm(windowLook(), parent, name, fl)
{
}

reverbRoomEffect::~reverbRoomEffect() = default;

// A slot under the room's own name; the value goes to the form unchanged.
void reverbRoomEffect::RoomRSizeChanged(int value)
{
    roomSizeChanged(value);
}

void reverbRoomEffect::RoomOpeningAutoZoom()
{
    openingAutoZoom();
}
