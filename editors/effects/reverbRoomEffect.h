#pragma once

#include "editors/effects/HaloReverbForm.h"

// The Halo Room reverb's window: the hall window in the room's blue, opening at the short zoom a
// room's decay needs.
class reverbRoomEffect : public HaloReverbForm
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 59;

    explicit reverbRoomEffect(QWidget* parent = nullptr, const char* name = nullptr,
                              Qt3::WFlags fl = 0);
    ~reverbRoomEffect() override;

    static const HaloReverbLook& windowLook();

public slots:
    virtual void RoomRSizeChanged(int value);
    virtual void RoomOpeningAutoZoom();
};
