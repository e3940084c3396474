#pragma once

#include "editors/effects/EffectEditorFrame.h"

#include <array>

class CButtonGroup;
class CDialHighPrecision;
class CEditDigit;
class CEditPan;
class CEditSlider;
class CFaderImages;
class COnOffButtonImages;
class CPositionMarkButton;
class CRadioButtonImages;
class CRoomERPositionView;
class CShowDigit;
class CSurroundPanel2;
class CWallCharacterGraph;
class QFrame;
class QTimer;
class TMemAPIBasic;

// The editor of the surround early reflections: the room seen from above with the source and
// the listener, the walls' reflection graph, the edits of positions, directions, the room's
// scale and aspect, reflection level, low-pass and air absorption, the divergence panel, and
// the trajectory the automation moves the source or the listener along: a start and two key
// positions, four times against the console's time code, and ten position marks that outlive
// the window.
class RoomER : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 62;
    static constexpr int kWidth = 867;
    static constexpr int kHeight = 387;
    static constexpr int kMarks = 10;

    explicit RoomER(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~RoomER() override;

    // The frames per second of the console's time reference; 30 without a server.
    int getTimeRefFrames() const;
    // The start time in frames of that rate; 0 without a server.
    int getStartFrame() const;

    // Mark button n + 1 for mark n (0 to 9); null outside.
    CPositionMarkButton* markButton(int mark) const;
    bool isBusy() const { return busy; }
    bool markLightOn() const { return markLight; }
    QTimer* blinkTimer() const { return markBlinkTimer; }
    int currentTime(int part) const;

    QFrame* background;
    CButtonGroup* SourceDirectionCharacteristicsGroup;
    CRadioButtonImages* SourceDirectionCharacteristicsNarrow;
    CRadioButtonImages* SourceDirectionCharacteristicsWide;
    CRadioButtonImages* SourceDirectionCharacteristicsOMNI;
    CButtonGroup* SourceDirectionModeGroup;
    CRadioButtonImages* SourceDirectionModeLis;
    CRadioButtonImages* SourceDirectionModeForward;
    CRadioButtonImages* SourceDirectionModeManual;
    COnOffButtonImages* EndCapture;
    COnOffButtonImages* Key2Capture;
    COnOffButtonImages* Key1Capture;
    COnOffButtonImages* StartCapture;
    CButtonGroup* LisDirectionModeGroup;
    CRadioButtonImages* LisDirectionModeLis;
    CRadioButtonImages* LisDirectionModeForward;
    CRadioButtonImages* LisDirectionModeManual;
    CSurroundPanel2* SurroundPanel;
    COnOffButtonImages* SurroundLink;
    CDialHighPrecision* DivFDial;
    CDialHighPrecision* DivRDial;
    CEditSlider* DivFEdit;
    CEditSlider* DivREdit;
    COnOffButtonImages* SmoothButton;
    COnOffButtonImages* TCTrig;
    CButtonGroup* PlaybackModeGroup;
    CRadioButtonImages* PlaybackModeGoRev;
    CRadioButtonImages* PlaybackModeLoop;
    CRadioButtonImages* PlaybackModeOnce;
    CButtonGroup* AutoStartGroup;
    CRadioButtonImages* RTZ;
    CRadioButtonImages* Stop;
    CRadioButtonImages* Play;
    CButtonGroup* AutomationAssignGroup;
    CRadioButtonImages* AutomationAssignLis;
    CRadioButtonImages* AutomationAssignOff;
    CRadioButtonImages* AutomationAssignSource;
    CFaderImages* AirAbsorptionSlider;
    CFaderImages* ScaleFader;
    CEditPan* SourceLR;
    CEditPan* SourceFR;
    CEditPan* LisLR;
    CEditPan* LisFR;
    CEditSlider* ScaleEdit;
    CEditSlider* AspectEdit;
    CEditSlider* SourceDeg;
    CEditSlider* LisDeg;
    CEditSlider* AirAbsorptionEdit;
    CEditSlider* REF;
    CEditSlider* LPF;
    CEditSlider* StartDeg;
    CWallCharacterGraph* WallCharacterGraph;
    CRoomERPositionView* RoomERPositionView;
    COnOffButtonImages* DelayButton;
    CPositionMarkButton* Mark1;
    CPositionMarkButton* Mark2;
    CPositionMarkButton* Mark3;
    CPositionMarkButton* Mark4;
    CPositionMarkButton* Mark5;
    CPositionMarkButton* Mark6;
    CPositionMarkButton* Mark7;
    CPositionMarkButton* Mark8;
    CPositionMarkButton* Mark9;
    CPositionMarkButton* Mark10;
    COnOffButtonImages* MarkStore;
    CEditPan* Key2FR;
    CEditPan* Key2LR;
    CEditPan* Key1FR;
    CEditPan* Key1LR;
    CEditPan* StartFR;
    CEditPan* StartLR;
    CShowDigit* CurrentH;
    CShowDigit* CurrentM;
    CShowDigit* CurrentS;
    CShowDigit* CurrentF;
    CEditDigit* StartH;
    CEditDigit* StartM;
    CEditDigit* StartS;
    CEditDigit* StartF;
    CEditDigit* Key1DeltaM;
    CEditDigit* Key1DeltaS;
    CEditDigit* Key1DeltaF;
    CEditDigit* Key1H;
    CEditDigit* Key1M;
    CEditDigit* Key1S;
    CEditDigit* Key1F;
    CEditDigit* Key2DeltaM;
    CEditDigit* Key2DeltaS;
    CEditDigit* Key2DeltaF;
    CEditDigit* Key2H;
    CEditDigit* Key2M;
    CEditDigit* Key2S;
    CEditDigit* Key2F;
    CEditDigit* EndDeltaM;
    CEditDigit* EndDeltaS;
    CEditDigit* EndDeltaF;
    CEditDigit* EndH;
    CEditDigit* EndM;
    CEditDigit* EndS;
    CEditDigit* EndF;

public slots:
    void init() override;
    virtual void surroundModeChanged();
    virtual void timeRefFramesChanged();
    virtual void automationChanged();
    virtual void startPositionChanged(int value);
    virtual void key1PositionChanged(int value);
    virtual void key2PositionChanged(int value);
    virtual void updateStartPosition();
    virtual void updateKey1Position();
    virtual void updateKey2Position();
    virtual void reset2DefaultsStartLR();
    virtual void reset2DefaultsStartFR();
    virtual void reset2DefaultsKey1LR();
    virtual void reset2DefaultsKey1FR();
    virtual void reset2DefaultsKey2LR();
    virtual void reset2DefaultsKey2FR();
    virtual void startTimeOrTriggerChanged();
    virtual void updateStartTimeOrTrigger();
    virtual void reset2DefaultsStartTime();
    virtual void captureStartTime();
    virtual void key1TimeChanged();
    virtual void updateKey1Time();
    virtual void updateKey1DeltaTime();
    virtual void reset2DefaultsKey1Time();
    virtual void captureKey1Time();
    virtual void key2TimeChanged();
    virtual void updateKey2Time();
    virtual void updateKey2DeltaTime();
    virtual void reset2DefaultsKey2Time();
    virtual void captureKey2Time();
    virtual void endTimeChanged();
    virtual void updateEndTime();
    virtual void updateEndDeltaTime();
    virtual void reset2DefaultsEndTime();
    virtual void captureEndTime();
    virtual void currentTimeChanged(int timeCode);
    virtual void markBlinking(bool on);
    virtual void markLightToggle();
    virtual void mark1Toggled(bool on);
    virtual void mark1Entered(bool entered);
    virtual void mark2Toggled(bool on);
    virtual void mark2Entered(bool entered);
    virtual void mark3Toggled(bool on);
    virtual void mark3Entered(bool entered);
    virtual void mark4Toggled(bool on);
    virtual void mark4Entered(bool entered);
    virtual void mark5Toggled(bool on);
    virtual void mark5Entered(bool entered);
    virtual void mark6Toggled(bool on);
    virtual void mark6Entered(bool entered);
    virtual void mark7Toggled(bool on);
    virtual void mark7Entered(bool entered);
    virtual void mark8Toggled(bool on);
    virtual void mark8Entered(bool entered);
    virtual void mark9Toggled(bool on);
    virtual void mark9Entered(bool entered);
    virtual void mark10Toggled(bool on);
    virtual void mark10Entered(bool entered);
    virtual void markChanged(int mark);

protected slots:
    void languageChange() override;

protected:
    void postInitializeForm(TMemAPIBasic& server) override;

private:
    // The parts of the form, in their creation order.
    void buildDirectionGroups();
    void buildCaptureButtons();
    void buildSurroundPanel();
    void buildTransport();
    void buildFadersAndEdits();
    void buildViewsAndMarks();
    void buildTimeDigits();
    void makeConnections();

    CButtonGroup* radioGroup(const char* name, const QRect& r);
    CRadioButtonImages* radio(CButtonGroup* group, const char* name, const QRect& r,
                              const char* image, int onValue);
    COnOffButtonImages* key(QWidget* parent, const char* name, const QRect& r, const char* image);
    CEditSlider* valueEdit(const char* name, const QRect& r, int maxValue, int maxLength);
    CEditPan* positionEdit(const char* name, const QRect& r);
    CEditDigit* timeDigit(const char* name, int x, int y, bool hours);

    // The parameter of the effect element (by index) on the form's unit, and a write of it as a
    // user's edit.
    int read(int index) const;
    int readDefault(int index) const;
    void write(int index, int value);
    // A key's frame count written; the key's digits redrawn at once when the model kept another.
    void writeKeyFrames(int index, int value, void (RoomER::*refresh)());
    // A key's frame count back to its default; redrawn when that changed it.
    void resetKeyFrames(int index, void (RoomER::*refresh)());
    // The start time with its trigger written as its two halves, then every key redrawn.
    void writeStartTime(int stored);
    void setFrameDigits(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f, int frames,
                        int fps);
    int digitFrames(CEditDigit* h, CEditDigit* m, CEditDigit* s, CEditDigit* f, int fps) const;
    int currentFrames(int fps) const;
    void showKeyPosition(CEditPan* lr, CEditPan* fr, int value);
    void writeKeyPosition(int index, CEditPan* lr, CEditPan* fr);
    void markToggled(int mark, bool on);
    void markEntered(int mark, bool entered);

    std::array<CPositionMarkButton*, kMarks> m_marks{};
    bool busy = false;
    int currentH = 0;
    int currentM = 0;
    int currentS = 0;
    int currentF = 0;
    bool markLight = false;
    QTimer* markBlinkTimer = nullptr;
};
