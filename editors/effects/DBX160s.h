#pragma once

#include "editors/effects/DBX160Strip.h"
#include "editors/effects/EffectEditorFrame.h"

#include <QList>

class CDial;
class CLabelDisplay;
class CPixmapMeter;
class CToggleControl;
class QLabel;
class StateDisplayWidget;
class TMemAPIBasic;

// The editor of the single-channel Kestrels compressor: one strip of the two-channel Kestrel's
// controls (threshold, attack, release, ratio and output dials and their read-outs, the
// three-way knee key with its lamp) with a gain-reduction meter above the left and the right
// level meters. It has no link: there is no second channel to link.
class DBX160s : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 55;
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 60;

    explicit DBX160s(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~DBX160s() override;

    // The meters the editor attaches to its unit, in the order it attaches them.
    QList<CPixmapMeter*> meters() const;

    void init() override;

    QLabel* background;
    CDial* dbx_thresholdDial;
    CToggleControl* dbx_swKneeButton;
    StateDisplayWidget* stateDisplayWidget;
    CDial* dbx_attackDial;
    CDial* dbx_releaseDial;
    CDial* dbx_ratioDial;
    CDial* dbx_outputDial;
    CPixmapMeter* dbxGRMeter;
    CPixmapMeter* dbxLvlMeter_L;
    CPixmapMeter* dbxLvlMeter_R;
    CLabelDisplay* dbx_thresholdLabel;
    CLabelDisplay* dbx_attackLabel;
    CLabelDisplay* dbx_releaseLabel;
    CLabelDisplay* dbx_ratioLabel;
    CLabelDisplay* dbx_outputLabel;

public slots:
    virtual void kneeButtonPushed();
    virtual void updateKneeDisplay(int v);

protected slots:
    void languageChange() override;

protected:
    // The meters follow the editor's unit.
    void postInitializeForm(TMemAPIBasic& server) override;

private:
    DBX160Strip m_strip;
};
