#pragma once

#include "editors/effects/EffectEditorFrame.h"
#include "editors/effects/SurroundTimeCode.h"
#include "spatialviews/CATDPMemProxy.h"

class CAutoDopplerField;
class CButtonGroup;
class CComboBoxImages;
class CDialHighPrecision;
class CEditDigit;
class CEditSlider;
class CFaderImages;
class CFaderTune;
class COnOffButtonImages;
class CPitchGraph;
class CRadioButtonImages;
class CShowDigit;
class CSurroundPanel2;
class TMemAPIBasic;

// The editor of the surround auto doppler: a sound source passes the listener along a path,
// moved in the surround field and shifted in pitch as it goes. The window shows the path in the
// field view and the pitch along it in the graph, edits speed, fade time, distance and air
// absorption, the Doppler and auto-mute switches, the playback mode, the transport that starts
// the pass, the surround divergence, and the three times of the pass (start, transit, end),
// typed, captured from the console's running time code or reset.
class AutoDoppler : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 63;
    static constexpr int kWidth = 828;
    static constexpr int kHeight = 334;

    explicit AutoDoppler(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~AutoDoppler() override;

    void init() override;
    // The frames per second of the console's time reference: 30 without a server.
    int getTimeRefFrames() const;
    bool isBusy() const { return busy; }
    const AutoDopplerHelpers::CATDPMemProxy& proxy() const { return dopplerProxy; }

    CComboBoxImages* cComboBoxImages_SpeedUnit;
    CSurroundPanel2* SurroundPanel;
    COnOffButtonImages* SurroundLink;
    CDialHighPrecision* DivFDial;
    CDialHighPrecision* DivRDial;
    CEditSlider* DivFEdit;
    CEditSlider* DivREdit;
    CShowDigit* CurrentM;
    CShowDigit* CurrentS;
    CShowDigit* CurrentF;
    COnOffButtonImages* TCTrig;
    CButtonGroup* PlaybackModeGroup;
    CRadioButtonImages* PlaybackModeOnce;
    CRadioButtonImages* PlaybackModeGoRev;
    COnOffButtonImages* DopplerButton;
    COnOffButtonImages* AutoMuteButton;
    CEditSlider* DISTANCE;
    CEditSlider* AIRABSORPTION;
    CEditSlider* SPEED;
    CEditSlider* FADETIME;
    COnOffButtonImages* FITButton;
    CButtonGroup* AutoStartGroup;
    CRadioButtonImages* RTZ;
    CRadioButtonImages* Play;
    CRadioButtonImages* Stop;
    CPitchGraph* PitchGraph;
    CShowDigit* CurrentH;
    CAutoDopplerField* cAutoDopplerField1;
    COnOffButtonImages* TimeCodeButtonStart;
    COnOffButtonImages* TimeCodeButtonTransit;
    COnOffButtonImages* TimeCodeButtonEnd;
    CFaderTune* cFaderImages_SPEED;
    CFaderTune* cFaderImages_FADE_TIME;
    CFaderImages* cFaderImages_AIR_ABSORPTION;
    CFaderImages* cFaderImages_DISTANCE;
    CFaderImages* cFaderImages_ZOOM;
    CEditDigit* StartH;
    CEditDigit* TransitH;
    CEditDigit* EndH;
    CEditDigit* EndM;
    CEditDigit* TransitM;
    CEditDigit* StartM;
    CEditDigit* StartS;
    CEditDigit* TransitS;
    CEditDigit* EndS;
    CEditDigit* EndF;
    CEditDigit* TransitF;
    CEditDigit* StartF;

public slots:
    virtual void comboChanged();
    virtual void currentTimeChanged(int timeCode);
    virtual void updateStartTimeOrTrigger();
    virtual void startTimeOrTriggerChanged();
    virtual void updateTransitTime();
    virtual void transitTimeChanged();
    virtual void updateEndTime();
    virtual void endTimeChanged();
    virtual void timeRefFramesChanged();
    virtual void captureStartTime();
    virtual void captureTransitTime();
    virtual void captureEndTime();
    virtual void surroundModeChanged();
    virtual void automationChanged();
    virtual void callPitchGraph();
    virtual void callAutodopplerField();
    virtual void callSetSpeed();
    virtual void reset2DefaultsStartTime();
    virtual void reset2DefaultsTransitTime();
    virtual void reset2DefaultsEndTime();

protected slots:
    void languageChange() override;

protected:
    void postInitializeForm(TMemAPIBasic& server) override;
    // The face is the form's own background picture; the frame's window flags make the form
    // paint opaquely, so it draws the picture itself.
    void paintEvent(QPaintEvent* e) override;

private:
    void buildPanelAndDigits();
    void buildButtons();
    void buildEditsAndViews();
    void buildFadersAndTimes();
    void makeConnections();

    // The time code at the console's present frame rate.
    SurroundTimeCode timeCode() const;
    // A row of time edits as ticks, each digit as typed (75 minutes are an hour and a quarter).
    qint64 editTicks(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f) const;
    // Shows a time in a row, frames first, under the guard.
    void showTicks(std::int32_t ticks, CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f);
    qint64 startEdits() const { return editTicks(StartH, StartM, StartS, StartF); }
    qint64 currentTicks() const;
    std::int32_t storedStart() const;
    // Writes a new start (its flag given) and moves transit and end by as much.
    void moveStart(std::int32_t oldStart, std::int32_t newStart, bool trigger);
    void refreshViews();
    // The form's own writes of times, whose echoes are not to be written back.
    template <class Write>
    void quietly(Write write)
    {
        busy = true;
        write();
        busy = false;
    }
    bool idle() const { return memoryServer() && !busy; }

    AutoDopplerHelpers::CATDPMemProxy dopplerProxy;
    bool busy = false;
    int currentH = 0;
    int currentM = 0;
    int currentS = 0;
    int currentF = 0;
};
