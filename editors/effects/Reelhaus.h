#pragma once

#include "editors/effects/EffectEditorFrame.h"

#include <QColor>
#include <QList>
#include <QString>

class CDial;
class CLabelDisplay;
class CMovieWidget;
class CPixmapMeter;
class CPixmapSwitcher;
class CPullDownMenu;
class CToggleControl;
class QLabel;
class TMemAPIBasic;

// The editor of the tape machine effect: a recording machine on the left and a reproducing
// machine on the right, each one of four machine models whose pictures, knobs, make-up switch
// and label colour the machine menus choose; the VU section between them (level and VU needle
// meters, or the VU adjust knob in place of the lower pair), the tape speed and tape kind
// switches and the running tape along the bottom.
class Reelhaus : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 57;
    static constexpr int kWidth = 533;
    static constexpr int kHeight = 270;

    // The machine models, in the order of every picture list and menu of the window.
    enum Machine
    {
        Swiss70 = 0,
        Swiss78 = 1,
        Swiss85 = 2,
        America70 = 3
    };
    static constexpr int kMachines = 4;

    explicit Reelhaus(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags fl = 0);
    ~Reelhaus() override;

    // The value labels' text colour for a machine: red on the two older Swiss machines,
    // white on every other (an id read as unsigned, so a negative one is white too).
    static QColor labelColour(int machine);
    // The two level meters' addresses for a VU type: the record pair for 1, the reproduce
    // pair for 0 and every other mode.
    static QStringList levelMeterAddresses(int mode);
    // The machine menus' texts, by machine id; empty outside the four.
    static QString machineName(int machine);

    int recordMode() const { return m_recordMode; }
    bool vuAdjustMode() const { return m_vuAdjustMode; }
    int leftImageId() const { return m_leftImageId; }
    int rightImageId() const { return m_rightImageId; }

    // The label groups of each machine, in their recolouring order; the VU adjust label is in
    // neither (it goes with the machine the VU section follows).
    QList<CLabelDisplay*> leftLabels() const;
    QList<CLabelDisplay*> rightLabels() const;

    QLabel* Background;
    CPixmapSwitcher* leftPixmapSwitcher;
    CPixmapSwitcher* rightPixmapSwitcher;
    CPullDownMenu* leftPullDownMenu;
    CPullDownMenu* rightPullDownMenu;
    CDial* farLeftDial;
    CDial* leftTopDial;
    CDial* bottomLeftDial;
    CDial* farRightDial;
    CDial* rightTopDial;
    CDial* lowDial;
    CDial* vuAdjustDial;
    CToggleControl* recordToggleControl;
    CToggleControl* speedToggleControl;
    CToggleControl* oldNewToggleControl;
    CToggleControl* MakeUpToggle;
    CToggleControl* vuAdjustToggle;
    CMovieWidget* tapeMovie;
    CPixmapMeter* LevelMeter1;
    CPixmapMeter* LevelMeter2;
    CPixmapMeter* VuMeter1;
    CPixmapMeter* VuMeter2;
    CLabelDisplay* lHighDisplay;
    CLabelDisplay* lHighDisplay_2;
    CLabelDisplay* lHighDisplay_2_2;
    CLabelDisplay* lHighDisplay_2_2_2;
    CLabelDisplay* lHighDisplay_2_2_2_2;
    CLabelDisplay* lHighDisplay_2_2_2_2_2;
    CLabelDisplay* lHighDisplay_2_2_2_2_2_2;

    virtual bool playbackSpeed();
    // The tape movies are files of the editor's resource folder, where there is one; without
    // it they are looked for under "images/".
    void setMovieFolder(const QString& folder);

signals:
    void updateLeftView(int machine);
    void updateRightView(int machine);

public slots:
    void init() override;
    virtual void setCurrentImage(int machine);
    virtual void setLeftImage(int machine);
    virtual void setRightImage(int machine);
    virtual void handleRecord(bool on);
    virtual void doVUChange();
    virtual void updateVUControls();
    virtual void setLeftFontColor(int machine);
    virtual void setRightFontColor(int machine);
    virtual void meterModeChange(int mode);
    virtual void setPlaybackSpeed(bool on);

protected slots:
    void languageChange() override;

protected:
    // The VU type as the console holds it, and the tape speed, once the window is bound.
    void postInitializeForm(TMemAPIBasic& server) override;

private:
    void buildMachines();
    void buildControls();
    void buildMeters();
    void buildLabels();
    void makeConnections();
    void recolour(const QList<CLabelDisplay*>& labels, int machine);

    int m_recordMode = 0;
    bool m_vuAdjustMode = false;
    int m_leftImageId = 1;
    int m_rightImageId = 1;
};
