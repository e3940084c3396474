#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QLabel>
#include <QLoggingCategory>
#include <QPixmap>
#include <QRect>

class QTimer;

// What every picture on/off control does, whatever its frames come from: a lever switch that
// is dragged or clicked and animates between its ends, a simple toggle, a push button that may
// step through several output states, or a toggle that first runs to a waiting frame until
// the console echoes the new state. Frame 0 of a category is off, its last frame on, the
// frames between the steps of the travel. A face keeps only its pictures: how many frames a
// category has and how a frame is shown.
class CToggleSwitch : public QLabel, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(operMode operation READ operation WRITE setOperation)
    Q_PROPERTY(int frameDelay READ frameDelay WRITE setFrameDelay)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(int trackingStateIndex READ trackingStateIndex WRITE setTrackingStateIndex)
    Q_PROPERTY(TMemLinkMode memLinkMode READ memLinkMode WRITE setMemLinkMode)
    Q_PROPERTY(int outStateNum READ outStateNum WRITE setOutStateNum)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    enum operMode
    {
        HorizontalSwitch = 0,
        VerticalSwitch = 1,
        Simple = 2,
        Push = 3,
        Simple2 = 4
    };
    Q_ENUM(operMode)
    // What the parameter holds: the control's state, or the output state its pushes step.
    enum TMemLinkMode
    {
        ButtonState = 0,
        OutState = 1
    };
    Q_ENUM(TMemLinkMode)

    QObject* proxyObject() override { return this; }

    operMode operation() const { return m_operation; }
    TMemLinkMode memLinkMode() const { return m_memLinkMode; }
    int lastRegion() const { return m_lastRegion; }
    bool animating() const;
    bool tracking() const;
    // Frames in one category.
    virtual int framesPerCategory() const = 0;

    int clickedRegion(const QPoint& p) const;
    virtual void updateInternal() = 0;
    virtual void updateState(int region) = 0;
    void startAnimation(int delay, bool toOn);
    void startAnimationToTrackingState(int delay, bool toOn);

    // TMemProxy
    void connectMemAPI() override;

signals:
    void stateChanged(bool on);
    void pushed();
    void pressed();
    void released();

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    int nImageCategories() const { return m_nImageCategories; }
    QPixmap trackingState() const { return m_trackingState; }
    int frameDelay() const { return m_frameDelay; }
    int trackingStateIndex() const { return m_trackingStateIndex; }
    void setOperation(const CToggleSwitch::operMode mode) { m_operation = mode; }
    void setCurrentImage(int category);
    void setnImageCategories(int n) { m_nImageCategories = n; }
    void setFrameDelay(int ms) { m_frameDelay = ms; }
    void setTrackingState(const QPixmap& pm) { m_trackingState = pm; }
    void setTrackingStateIndex(int frame) { m_trackingStateIndex = frame; }
    void setState(bool on);
    bool getState() const { return m_state; }
    void toggleState();
    void animProc();
    virtual void UpdateAnim(int frame) = 0;
    void animProcToTrackingState();
    virtual void UpdateAnimToTrackingState(int frame) = 0;
    void setStateUnderTracking(bool on);
    int outStateNum() const { return m_outStateNum; }
    void setOutStateNum(int n) { m_outStateNum = n; }
    void setMemLinkMode(const CToggleSwitch::TMemLinkMode mode) { m_memLinkMode = mode; }
    void setCurrentOutState(int n);
    void toggleOutState();

protected:
    CToggleSwitch(QWidget* parent, const char* name, Qt3::WFlags f);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

    // The waiting picture a Simple press shows until the next frame.
    virtual void showTrackingPicture() = 0;
    // The category that says why a control stays unbound.
    virtual const QLoggingCategory& logCategory() const;
    // Stops the release animation; false when none ran.
    bool stopAnimation();
    // At the waiting frame the run to it stops and the control waits for the echo; false
    // when the run goes on or none ran.
    bool reachedTrackingFrame(int frame);
    bool effectiveValid() const { return m_effective.isValid(); }

    bool m_state = false;
    // A drag of a lever switch runs.
    bool m_pressed = false;
    operMode m_operation = HorizontalSwitch;
    int m_nImageCategories = 1;
    int m_category = 0;
    // The frame within the category.
    int m_frame = 0;
    int m_lastRegion = 0;
    int m_frameDelay = 50;
    QPixmap m_trackingState;
    int m_trackingStateIndex = 0;
    TMemLinkMode m_memLinkMode = ButtonState;
    int m_outStateNum = 2;
    int m_outState = 0;
    // The sensitive area; an invalid one is the whole control.
    QRect m_effective;
    // The lever's frames run the other way.
    bool m_swReverse = false;
    // The parameter holds the opposite of the state.
    bool m_turnoverOrder = false;
    // A release animation stops the run to the waiting frame.
    bool m_releaseStopsTracking = false;

private:
    void write(int value);

    QTimer* m_animTimer = nullptr;
    QTimer* m_trackingTimer = nullptr;
    int m_animTarget = 0;
    int m_trackingTarget = 0;
    bool m_pressAccepted = true;
};
