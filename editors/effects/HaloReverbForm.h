#pragma once

#include "editors/effects/EffectEditorFrame.h"
#include "graphwidgets/CReverbGraph.h"
#include "server/IPersistPrivateData.h"

#include <QColor>
#include <QList>
#include <QSize>

class CAnimMenu;
class CFader;
class CPixmapMeter;
class CPixmapSwitcher;
class CPullDownMenu;
class CTextSlider;
class COnOffButton;
class CToggleControl;
class QFrame;

// What tells the hall, room and plate reverb windows apart: the names of their widgets, their
// pictures, the readouts' colour, the zoom they start at and the reverb the graph draws.
struct HaloReverbLook
{
    int type;
    // The window's object name (its class's) and caption.
    const char* formName;
    const char* caption;
    // The widgets' object name prefix ("largeHall") and the meters' ("HaloHall").
    const char* prefix;
    const char* meterPrefix;
    // The word in the window's picture names: "Hall" in "ReverbBack_Hall.png".
    const char* pictures;
    // The object name of the zoom-in key, which not every window spells as the others.
    const char* decZoomName;
    // The panel dial's two alternating pictures.
    const char* dialA;
    const char* dialB;
    CReverbGraph::revType graphType;
    QColor readoutText;
    int initialZoom;
    QSize pageSize;
    QSize backgroundSize;
    // The level meters lie on the page (else on the form itself, in the same place).
    bool metersOnPage;
};

// The window of a Halo reverb: the reverb graph over a time grid that follows its zoom, the
// zoom menu with its two step keys and the auto-zoom key, the fold-out panel of ten readouts
// with its dial and label, the mix fader and the unit's two output meters. The hall, room and
// plate windows are this form with their own look.
class HaloReverbForm : public EffectEditorFrame, public IPersistPrivateData
{
    Q_OBJECT

public:
    static constexpr int kWidth = 530;
    static constexpr int kHeight = 450;
    static constexpr int kReadouts = 10;
    static constexpr int kZoomSteps = 9;

    // The window's look; the constructor of each reverb's class passes its own.
    HaloReverbForm(const HaloReverbLook& look, QWidget* parent, const char* name, Qt3::WFlags fl);
    ~HaloReverbForm() override;

    const HaloReverbLook& look() const { return m_look; }

    // 1 while the parameter panel is open, else 0; what the window layout keeps.
    virtual int menuStatus() const;
    // The saved window layout keeps the panel's state; data that is no number leaves the panel
    // as it is.
    int ppd_save(QVariant& data) override;
    int ppd_load(const QVariant& data) override;

    // The readouts in their creation order: decay, room size, HPF, LPF, high ratio, low
    // ratio, low frequency, initial delay, reverb time, diffusion.
    QList<CTextSlider*> readouts() const;
    // The readout of effect parameter n (1 to 10).
    CTextSlider* readoutOfParameter(int n) const;

    QWidget* page;
    QFrame* background;
    CPixmapSwitcher* grid;
    CReverbGraph* graph;
    QFrame* zoomGroup;
    CPullDownMenu* zoomMenu;
    CToggleControl* decZoomKey;
    CToggleControl* incZoomKey;
    COnOffButton* autoZoomKey;
    CAnimMenu* animMenu;
    CPixmapSwitcher* openCloseLabel;
    CFader* mixFader;
    CToggleControl* animDial;
    QFrame* params;
    CTextSlider* paramDecay;
    CTextSlider* paramRoomSize;
    CTextSlider* paramHPF;
    CTextSlider* paramLPF;
    CTextSlider* paramHiRatio;
    CTextSlider* paramLowRatio;
    CTextSlider* paramLowFreq;
    CTextSlider* paramInitialDelay;
    CTextSlider* paramReverbTime;
    CTextSlider* paramDiffusion;
    CPixmapMeter* meterR;
    CPixmapMeter* meterL;

public slots:
    void init() override;
    // Opens (non-zero) or closes the panel at once, its label following.
    virtual void setMenuStatus(int open);
    // A new room size changes the reverb time's limits: its readout reads them again.
    void roomSizeChanged(int);
    // The zoom that fits the unit's reverb time, as the window opens.
    void openingAutoZoom();

protected slots:
    void languageChange() override;

protected:
    void postInitializeForm(TMemAPIBasic& server) override;

private:
    void buildZoomControls();
    void buildPanel();
    CTextSlider* readout(const char* name, int x, int y, int parameter, bool plain);
    void makeConnections();
    QString picture(const char* pattern) const;
    QString widgetName(const char* suffix) const;

    const HaloReverbLook m_look;
};
