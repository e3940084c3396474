#pragma once

#include "editors/effects/EffectEditorFrame.h"

class CButtonGroup;
class CCircleButton;
class CDialHighPrecision;
class CEditPan;
class CEditSlider;
class CFaderImages;
class CFrotFieldScope;
class CFrotPreview;
class CIndicator;
class COnOffButtonImages;
class CRadioButtonImages;
class CSurroundPanel2;
class QFrame;
class TMemProxy;

// The editor of the surround field rotation. On the left the field scope, where the field's
// ellipse is drawn over the speakers and its handles are dragged; beside it the round step keys
// with the edits of radius, radius ratio, degree and offset, the distance and degree step knobs,
// a small preview of the motion and the divergence panel. On the right the two keys of the
// trajectory, with a speed fader and a play mode for each value that moves between them, the
// offset's path, the rotation mode and the transport. The edit key switches the centre controls
// between the values being edited and the two keys.
class FieldRotation : public EffectEditorFrame
{
    Q_OBJECT

public:
    static constexpr int kOwnType = 64;
    static constexpr int kWidth = 889;
    static constexpr int kHeight = 335;

    explicit FieldRotation(QWidget* parent = nullptr, const char* name = nullptr,
                           Qt3::WFlags fl = 0);
    ~FieldRotation() override;

    void init() override;

    QFrame* frame3;
    CButtonGroup* btnGrpRot;
    CRadioButtonImages* rBtnCav;
    CRadioButtonImages* rBtnClv;
    CButtonGroup* btnGrpEditKey;
    CRadioButtonImages* btnEdit;
    CRadioButtonImages* btnKey1;
    CRadioButtonImages* btnKey2;
    CButtonGroup* btnGrpDegree;
    CRadioButtonImages* rBtnLoopDegree;
    CRadioButtonImages* rBtnGoRevDegree;
    CRadioButtonImages* rBtnOnceDegree;
    CButtonGroup* btnGrpRadius;
    CRadioButtonImages* rBtnOnceRadius;
    CRadioButtonImages* rBtnGoRevRadius;
    CRadioButtonImages* rBtnLoopRadius;
    CButtonGroup* btnGrpPlay;
    CRadioButtonImages* cRadioButtonImages18;
    CRadioButtonImages* cRadioButtonImages17;
    CRadioButtonImages* cRadioButtonImages16;
    CButtonGroup* btnGrpOffset;
    CRadioButtonImages* rBtnOnceOffset;
    CRadioButtonImages* rBtnGoRevOffset;
    CRadioButtonImages* rBtnLoopOffset;
    CButtonGroup* btnGrpOffsetIpMode;
    CRadioButtonImages* rBtnLineOffset;
    CRadioButtonImages* rBtnCircleOffset;
    CButtonGroup* btnGrpRRation;
    CRadioButtonImages* rBtnGoRevRratio;
    CRadioButtonImages* rBtnLoopRratio;
    CRadioButtonImages* rBtnOnceRratio;
    CFrotPreview* prevScope;
    CFaderImages* radiusSpSlider;
    CFaderImages* rratioSpSlider;
    CFaderImages* offsetSpSlider;
    CFaderImages* degreeSpSlider;
    CDialHighPrecision* stepDial;
    CSurroundPanel2* surroundPanel;
    COnOffButtonImages* surrLinkButton;
    CEditSlider* divFEdit;
    CDialHighPrecision* divFDial;
    CDialHighPrecision* divRDial;
    CEditSlider* divREdit;
    CEditSlider* stepEdit;
    CEditPan* offsetXKey1Edit;
    CEditPan* offsetYKey1Edit;
    CEditPan* offsetXKey2Edit;
    CEditPan* offsetYKey2Edit;
    CEditSlider* rratioKey1Edit;
    CIndicator* offsetSpIndicator;
    CIndicator* degreeSpIndicator;
    CEditPan* offsetVEdit;
    CCircleButton* radiusButton;
    CCircleButton* rratioButton;
    CEditSlider* degreeEdit;
    CCircleButton* degreeButton;
    CEditPan* offsetHEdit;
    CEditSlider* radiusEdit;
    CEditSlider* rratioEdit;
    CEditSlider* radiusKey1Edit;
    CEditSlider* radiusKey2Edit;
    CEditSlider* rratioKey2Edit;
    CIndicator* radiusSpIndicator;
    CIndicator* rratioSpIndicator;
    CDialHighPrecision* distanceDial;
    CEditSlider* distanceEdit;
    CCircleButton* offsetButton;
    CFrotFieldScope* fieldScope;
    COnOffButtonImages* viewButton;

public slots:
    // Follows the console's surround mode (and every bus assignment, which the mode's layout
    // depends on): the divergence panel and the scope take it, and the rear divergence with the
    // link exists only in 6.1.
    virtual void surroundModeChanged(int);
    // The round keys step the edit beside them by one, within its range.
    virtual void radiusButtonSlot(int direction);
    virtual void rratioButtonSlot(int direction);
    // The degree steps by the degree step and comes round past 0 and 359.
    virtual void degreeButtonSlot(int direction);
    // Up and down step the vertical offset, left and right the horizontal one.
    virtual void offsetButtonSlot(int direction);
    // The degree step reaches the degree edit's line and page steps and both views.
    virtual void stepEditValueChangeSlot(int);
    // Binds the centre controls to the values being edited, key 1 or key 2.
    virtual void editKeyChangeSlot(int);

protected slots:
    void languageChange() override;

protected:
    void postInitializeForm(TMemAPIBasic& server) override;

private:
    // The value set the edit key selects: 0 the values being edited, 1 key 1, 2 key 2.
    int selectedSet() const;
    // A widget bound again, to the parameter of the address, on the form's unit.
    void rebind(TMemProxy* widget, const QString& address);
    void rebindDegree(int set);
};
