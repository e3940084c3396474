#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QLabel>
#include <QPixmap>
#include <QRect>

class QTimer;

// A two-state control drawn from a strip of frames that travels between its states: a slide
// switch that follows the pointer (horizontal or vertical), a simple animated toggle, a push
// button that can step an output state, and a toggle that travels to a tracking frame. The
// strip holds nImageCategories rows of nSubImages / nImageCategories frames each; the current
// row picks the look, every frame is the control's size.
class CToggleControlImages : public QLabel, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(QRect effective READ effective WRITE setEffective)
    Q_PROPERTY(operMode operation READ operation WRITE setOperation)
    Q_PROPERTY(int nImageCategories READ nImageCategories WRITE setnImageCategories)
    Q_PROPERTY(int frameDelay READ frameDelay WRITE setFrameDelay)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(int trackingStateIndex READ trackingStateIndex WRITE setTrackingStateIndex)
    Q_PROPERTY(TMemLinkMode memLinkMode READ memLinkMode WRITE setMemLinkMode)
    Q_PROPERTY(int outStateNum READ outStateNum WRITE setOutStateNum)
    Q_PROPERTY(bool swReverse READ swReverse WRITE setSWReverse)
    Q_PROPERTY(bool turnoverOrder READ turnoverOrder WRITE setTurnoverOrder)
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

    explicit CToggleControlImages(QWidget* parent = nullptr, const char* name = nullptr,
                                  Qt3::WFlags f = 0);

    QObject* proxyObject() override { return this; }

    operMode operation() const { return m_operation; }
    TMemLinkMode memLinkMode() const { return m_memLinkMode; }
    bool swReverse() const { return m_swReverse; }
    bool turnoverOrder() const { return m_turnoverOrder; }
    int currentImage() const { return m_currentRow; }
    int framePosition() const { return m_framePos; }
    int drawnFrame() const { return m_drawnFrame; }
    int currentOutState() const { return m_outState; }
    int lastRegion() const { return m_lastRegion; }
    bool dragTracking() const { return m_dragTracking; }
    bool animating() const;
    bool trackingAnimating() const;
    // Frames of one row.
    int framesPerRow() const;

    int clickedRegion(const QPoint& p) const;
    void updateInternal();
    void updateState(int region);
    void startAnimation(int delay, bool toOn);
    void startAnimationToTrackingState(int delay, bool toOn);

    // TMemProxy
    void connectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }
    virtual void repaintImage(int frame);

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
    void setSWReverse(bool on) { m_swReverse = on; }
    void setTurnoverOrder(bool on) { m_turnoverOrder = on; }
    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    int nImageCategories() const { return m_nImageCategories; }
    QPixmap trackingState() const { return m_trackingState; }
    int frameDelay() const { return m_frameDelay; }
    int trackingStateIndex() const { return m_trackingStateIndex; }
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);
    void setOperation(const CToggleControlImages::operMode mode) { m_operation = mode; }
    void setCurrentImage(int row);
    void setnImageCategories(int n) { m_nImageCategories = n; }
    void setFrameDelay(int ms) { m_frameDelay = ms; }
    void setTrackingState(const QPixmap& pm) { m_trackingState = pm; }
    void setTrackingStateIndex(int frame) { m_trackingStateIndex = frame; }
    void setState(bool on);
    bool getState() const { return m_state; }
    void toggleState();
    void animProc();
    void UpdateAnim(int frame);
    void animProcToTrackingState();
    void UpdateAnimToTrackingState(int frame);
    void setStateUnderTracking(bool on);
    int outStateNum() const { return m_outStateNum; }
    void setOutStateNum(int n) { m_outStateNum = n; }
    void setMemLinkMode(const CToggleControlImages::TMemLinkMode mode) { m_memLinkMode = mode; }
    void setCurrentOutState(int n);
    void toggleOutState();
    void setEffective(const QRect& r) { m_effective = r; }
    QRect effective() const { return m_effective; }

protected:
    void polish();
    bool event(QEvent* e) override;
    virtual void drawContents(QPainter* p);
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void write(int value);
    bool effectiveValid() const { return m_effective.isValid(); }

    QPixmap m_image;
    QRect m_effective;
    int m_nSubImages = 2;
    int m_currentRow = 0;
    bool m_state = false;
    bool m_dragTracking = false;
    operMode m_operation = HorizontalSwitch;
    int m_nImageCategories = 1;
    int m_lastRegion = 0;
    QTimer* m_animTimer = nullptr;
    int m_animTarget = 0;
    int m_framePos = 0;
    int m_frameDelay = 50;
    QPixmap m_trackingState;
    int m_trackingStateIndex = 0;
    QTimer* m_trackingTimer = nullptr;
    int m_trackingTarget = 0;
    TMemLinkMode m_memLinkMode = ButtonState;
    int m_outStateNum = 2;
    int m_outState = 0;
    int m_drawnFrame = 0;
    bool m_swReverse = false;
    bool m_turnoverOrder = false;
    bool m_pressAccepted = true;
    // The tracking picture a Simple press shows until the next frame is drawn.
    bool m_showTrackingPicture = false;
};
