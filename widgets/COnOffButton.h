#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"
#include "widgets/NS_SelectKey.h"

#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QToolButton>

class CSimpleNotifier;
class QTimer;
class TMemAPIBasic;

// The toggle key of the strips and windows: one console parameter switched between 0 and an
// on-value, drawn from an off, an on and a press picture. It can invert its logic, switch the
// bits of a bit mask after asking, or act as a channel select key that shows and makes its
// channel the current one and blinks while its channel is the current one's pair partner.
class COnOffButton : public QToolButton, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap offState READ offState WRITE setOffState)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(QPixmap onState READ onState WRITE setOnState)
    Q_PROPERTY(bool selectMode READ selectMode WRITE setSelectMode)
    Q_PROPERTY(bool invertedLogic READ invertedLogic WRITE setInvertedLogic)
    Q_PROPERTY(int boolClipValue READ boolClipValue WRITE setBoolClipValue)
    Q_PROPERTY(int bitMask READ bitMask WRITE setBitMask)
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(bool disabledUI READ disabledUI WRITE setDisabledUI)
    Q_PROPERTY(bool disableAutoHide READ disableAutoHide WRITE setDisableAutoHide)
    Q_PROPERTY(TOnOffStateTrigger offStateTrigger READ offStateTrigger WRITE setOffStateTrigger)
    Q_PROPERTY(TOnOffStateTrigger onStateTrigger READ onStateTrigger WRITE setOnStateTrigger)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // Whether a click switches at the release or already at the press.
    enum TOnOffStateTrigger
    {
        buttonRelease = 0,
        buttonPush = 1
    };
    Q_ENUM(TOnOffStateTrigger)

    // Qt 3's toggle states, as handleStateChanged takes them.
    enum ToggleState
    {
        Off = 0,
        NoChange = 1,
        On = 2
    };

    explicit COnOffButton(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~COnOffButton() override;

    QObject* proxyObject() override { return this; }

    QPixmap offState() const { return m_offState; }
    QPixmap trackingState() const { return m_trackingState; }
    QPixmap onState() const { return m_onState; }
    bool selectMode() const { return m_selectMode; }
    bool invertedLogic() const { return m_invertedLogic; }
    int boolClipValue() const { return m_boolClipValue; }
    int bitMask() const { return m_bitMask; }
    int clickDelay() const { return m_clickDelay; }
    int selectChannel() const { return m_selectChannel; }
    bool tracking() const { return m_tracking; }
    bool blinking() const { return m_blinking; }
    bool pairMode() const { return m_pairMode; }
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    // The picture the button shows now.
    QPixmap staticPixmap() const;

    // The cached-pixmap drawing, with the stored picture as the state's picture.
    void polish();
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    virtual void drawButton(QPainter* p);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }
    bool disabledUI() const override { return TMemProxy::disabledUI(); }
    bool disableAutoHide() const override { return m_disableAutoHide; }
    virtual TOnOffStateTrigger onStateTrigger() const { return m_onStateTrigger; }
    virtual TOnOffStateTrigger offStateTrigger() const { return m_offStateTrigger; }

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void handleStateChanged(int state);
    void handleStateChangedSilent(int state);
    void setOffState(const QPixmap& pm);
    void setTrackingState(const QPixmap& pm);
    void setOnState(const QPixmap& pm);
    void setSelectMode(bool on) { m_selectMode = on; }
    void setInvertedLogic(bool on) { m_invertedLogic = on; }
    void setBoolClipValue(int v) { m_boolClipValue = v; }
    void setBitMask(int mask) { m_bitMask = mask; }
    void setClickDelay(int ms) { m_clickDelay = ms; }
    void setDisabledUI(bool on) override { TMemProxy::setDisabledUI(on); }
    void updateErasePixmapSlot();
    void process_bridge() {}
    void setDisableAutoHide(bool on) { m_disableAutoHide = on; }
    void setOnStateTrigger(const COnOffButton::TOnOffStateTrigger t) { m_onStateTrigger = t; }
    void setOffStateTrigger(const COnOffButton::TOnOffStateTrigger t) { m_offStateTrigger = t; }
    void pairModeChanged(int v);
    void doBlink();
    void channelChanged(int channel);

protected slots:
    void clickDelayDone();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

private:
    void reAdjust();
    void checkBlinkState();
    void stopBlinking();
    // The value written for on: the bool clip value, 0 standing for 1.
    int onValue() const;
    // The bit of the button's own console channel; 0 for a channel no int bit stands for.
    int ownChannelBit() const;
    // Which of the switches a click in the button's present state obeys.
    bool pushTriggered() const;
    void selectChannelNow(int state);

    QPixmap m_offState;
    QPixmap m_trackingState;
    QPixmap m_onState;
    bool m_selectMode = false;
    bool m_invertedLogic = false;
    bool m_tracking = false;
    bool m_disableAutoHide = false;
    TOnOffStateTrigger m_onStateTrigger = buttonRelease;
    TOnOffStateTrigger m_offStateTrigger = buttonRelease;
    int m_selectChannel = -1;
    int m_boolClipValue = 0;
    int m_bitMask = 0;
    QTimer* m_clickDelayTimer = nullptr;
    int m_clickDelay = 100;
    bool m_blinking = false;
    bool m_pairMode = false;
    QPointer<CSimpleNotifier> m_pairNotifier;
};
