#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QList>
#include <QPixmap>
#include <QPointer>
#include <QRect>
#include <QString>
#include <QToolButton>

class CSimpleNotifier;
class QTimer;

// The toggle key of the effect and channel editors drawn from one vertical strip of frames:
// one console parameter switched between 0 and an on-value, with inverted logic, bit-mask
// linking after a question, channel select keys that blink while their pair partner is
// current, and a refer list that makes the key stand for a group of parameters when copying,
// pasting and resetting.
class COnOffButtonImages : public QToolButton, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(bool reverse READ reverse WRITE setReverse)
    Q_PROPERTY(QRect effective READ effective WRITE setEffective)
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
    Q_PROPERTY(
        QString referNamedAddressList READ referNamedAddressList WRITE setReferNamedAddressList)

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

    explicit COnOffButtonImages(QWidget* parent = nullptr, const char* name = nullptr,
                                Qt3::WFlags f = 0);
    ~COnOffButtonImages() override;

    QObject* proxyObject() override { return this; }

    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    bool reverse() const { return m_reverse; }
    QRect effective() const { return m_effective; }
    bool selectMode() const { return m_selectMode; }
    bool invertedLogic() const { return m_invertedLogic; }
    int boolClipValue() const { return m_boolClipValue; }
    int bitMask() const { return m_bitMask; }
    int clickDelay() const { return m_clickDelay; }
    QString referNamedAddressList() const { return m_referList; }
    int selectChannel() const { return m_selectChannel; }
    bool isPressedShown() const { return m_pressed; }
    bool blinking() const { return m_blinking; }
    bool pairMode() const { return m_pairMode; }
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }
    int referNotifierCount() const { return int(m_referNotifiers.size()); }

    // The frames of the strip: off, on, pressed while on, pressed while off.
    int offIndex() const { return m_offIndex; }
    int onIndex() const { return m_onIndex; }
    int pressedOnIndex() const { return m_pressedOnIndex; }
    int pressedOffIndex() const { return m_pressedOffIndex; }
    // The frame the button shows now.
    int imageIndex() const;

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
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

signals:
    void reset2Defaults();

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setReferNamedAddressList(const QString& list);
    void handleStateChanged(int state);
    void handleStateChangedSilent(int state);
    void setReverse(bool on);
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);
    void setSelectMode(bool on) { m_selectMode = on; }
    void setInvertedLogic(bool on) { m_invertedLogic = on; }
    void setBoolClipValue(int v) { m_boolClipValue = v; }
    void setBitMask(int mask) { m_bitMask = mask; }
    void setClickDelay(int ms) { m_clickDelay = ms; }
    void setDisabledUI(bool on) override { TMemProxy::setDisabledUI(on); }
    void setEffective(const QRect& r) { m_effective = r; }
    void updateErasePixmapSlot();
    void process_bridge() {}
    void setDisableAutoHide(bool on) { m_disableAutoHide = on; }
    void setOnStateTrigger(const COnOffButtonImages::TOnOffStateTrigger t) { m_onStateTrigger = t; }
    void setOffStateTrigger(const COnOffButtonImages::TOnOffStateTrigger t)
    {
        m_offStateTrigger = t;
    }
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
    // Whether a valid sensitive area leaves the position out.
    bool outsideEffective(const QPoint& pos) const;

    // The frames the strip shows; a derived face changes them per press.
    int m_onIndex = 2;
    int m_offIndex = 0;
    int m_pressedOnIndex = 1;
    int m_pressedOffIndex = 1;

private:
    void reAdjust();
    void setPictureIndex(int n);
    void rebuildReferNotifiers();
    void checkBlinkState();
    void stopBlinking();
    int ownChannelBit() const;
    bool pushTriggered() const;
    void selectChannelNow(int state);

    bool m_selectMode = false;
    bool m_invertedLogic = false;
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
    QPixmap m_image;
    QRect m_effective;
    QList<QPointer<CSimpleNotifier>> m_referNotifiers;
    QString m_referList;
    int m_nSubImages = 3;
    bool m_pressed = false;
    bool m_reverse = false;
    QPointer<CSimpleNotifier> m_pairNotifier;
};
