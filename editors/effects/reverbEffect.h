#pragma once

#include "editors/effects/HaloReverbForm.h"

// The Halo Hall reverb's window, the form the room and plate windows share in its own look.
class reverbEffect : public HaloReverbForm
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 58;

    explicit reverbEffect(QWidget* parent = nullptr, const char* name = nullptr,
                          Qt3::WFlags fl = 0);
    ~reverbEffect() override;

    static const HaloReverbLook& windowLook();

public slots:
    virtual void HallRSizeChanged(int value);
    virtual void HallOpeningAutoZoom();
};
