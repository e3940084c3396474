#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QLabel>
#include <QList>
#include <QPixmap>
#include <QString>
#include <QStringList>

class QTimer;

// The picture on/off control of the graphical effect editors: a lever switch that is dragged or
// clicked and animates between its ends, a simple toggle, a push button that may step through
// several output states, or a toggle that first runs to a waiting picture until the console
// echoes the new state. The list holds nImageCategories categories of F frames each: frame 0
// off, frame F - 1 on, the frames between the steps of the travel.
class CToggleControl : public QLabel, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString imageList READ imageList WRITE setImageList)
    Q_PROPERTY(QString pathPrefix READ pathPrefix WRITE setPathPrefix)
    Q_PROPERTY(operMode operation READ operation WRITE setOperation)
    Q_PROPERTY(
        int nImageCategories READ nImageCategories WRITE setnImageCategories DESIGNABLE false)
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
    enum TMemLinkMode
    {
        ButtonState = 0,
        OutState = 1
    };
    Q_ENUM(TMemLinkMode)

    explicit CToggleControl(QWidget* parent = nullptr, const char* name = nullptr,
                            Qt3::WFlags f = 0);

    QObject* proxyObject() override { return this; }

    operMode operation() const { return m_operation; }
    TMemLinkMode memLinkMode() const { return m_memLinkMode; }
    int category() const { return m_category; }
    int currentFrame() const { return m_currentFrame; }
    int outState() const { return m_outState; }
    int lastRegion() const { return m_lastRegion; }
    bool isPressedDown() const { return m_pressed; }
    const QList<QPixmap>& pictures() const { return m_pictures; }
    // Frames in one category; 0 when the list is shorter than the categories.
    int framesPerCategory() const;
    // List entry of frame k of the current category; -1 when the list has none.
    int listEntry(int frame) const;
    // The list entry the label shows now; -1 for the tracking picture or none.
    int shownEntry() const { return m_shownEntry; }
    bool animating() const;
    bool tracking() const;

    int clickedRegion(const QPoint& p) const;
    void updateInternal();
    void updateState(int region);
    void startAnimation(int delay, bool toOn);
    void startAnimationToTrackingState(int delay, bool toOn);
    void adjustParams();

    // TMemProxy
    void connectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }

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
    QString imageList() const { return m_imageList.join(QLatin1Char(';')); }
    QString pathPrefix() const { return m_pathPrefix; }
    int nImageCategories() const { return m_nImageCategories; }
    QPixmap trackingState() const { return m_trackingState; }
    int frameDelay() const { return m_frameDelay; }
    int trackingStateIndex() const { return m_trackingStateIndex; }
    void setImageList(const QString& list);
    void setPathPrefix(const QString& prefix);
    void setOperation(const operMode mode) { m_operation = mode; }
    void setCurrentImage(int category);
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
    void setMemLinkMode(const TMemLinkMode mode) { m_memLinkMode = mode; }
    void setCurrentOutState(int n);
    void toggleOutState();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;

private:
    // Shows list entry i; false when the list has no picture there.
    bool showEntry(int i);
    void write(int value);

    QStringList m_imageList;
    QString m_pathPrefix;
    QList<QPixmap> m_pictures;
    int m_category = 0;
    bool m_state = false;
    bool m_pressed = false;
    operMode m_operation = HorizontalSwitch;
    int m_nImageCategories = 1;
    int m_lastRegion = 0;
    QTimer* m_animTimer = nullptr;
    QTimer* m_trackingTimer = nullptr;
    int m_animTarget = 0;
    int m_trackingTarget = 0;
    int m_currentFrame = 0;
    int m_shownEntry = -1;
    int m_frameDelay = 50;
    QPixmap m_trackingState;
    int m_trackingStateIndex = 0;
    TMemLinkMode m_memLinkMode = ButtonState;
    int m_outStateNum = 2;
    int m_outState = 0;
};
