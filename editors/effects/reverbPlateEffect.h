#pragma once

#include "editors/effects/HaloReverbForm.h"

// The Halo Plate reverb's window: the hall window in the plate's red; its background is larger
// than the window, which shows its top left.
class reverbPlateEffect : public HaloReverbForm
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 60;

    explicit reverbPlateEffect(QWidget* parent = nullptr, const char* name = nullptr,
                               Qt3::WFlags fl = 0);
    ~reverbPlateEffect() override;

    static const HaloReverbLook& windowLook();

public slots:
    virtual void PlateRSizeChanged(int value);
    virtual void PlateOpeningAutoZoom();
};
