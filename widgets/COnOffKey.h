#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"
#include "widgets/NS_SelectKey.h"

#include <QLoggingCategory>
#include <QPixmap>
#include <QPointer>
#include <QString>
#include <QToolButton>

class CSimpleNotifier;
class QTimer;

// What every toggle key does, whatever it is drawn from: one console parameter switched
// between 0 and an on-value, with inverted logic, bit-mask linking after a question, a press
// picture held for a click delay, and channel select keys that make their channel the current
// one and blink while their pair partner is current. A face keeps only its pictures: it draws
// through repaintScreenPrimitive and lookupPixmapInCache, and may narrow where a press counts.
class COnOffKey : public QToolButton, public TMemProxy
{
    Q_OBJECT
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

    ~COnOffKey() override;

    QObject* proxyObject() override { return this; }

    bool selectMode() const { return m_selectMode; }
    bool invertedLogic() const { return m_invertedLogic; }
    int boolClipValue() const { return m_boolClipValue; }
    int bitMask() const { return m_bitMask; }
    int clickDelay() const { return m_clickDelay; }
    int selectChannel() const { return m_selectChannel; }
    bool blinking() const { return m_blinking; }
    bool pairMode() const { return m_pairMode; }
    bool isOn() const { return isChecked(); }
    void setOn(bool on) { setChecked(on); }

    // The cached-pixmap drawing; the face gives the state's picture.
    void polish();
    virtual QPixmap lookupPixmapInCache() = 0;
    virtual void repaintScreenPrimitive(QPainter& p, const QRect* r) = 0;
    void updateErasePixmap(QPixmap* pm);
    virtual void drawButton(QPainter* p);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;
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
    void setSelectMode(bool on) { m_selectMode = on; }
    void setInvertedLogic(bool on) { m_invertedLogic = on; }
    void setBoolClipValue(int v) { m_boolClipValue = v; }
    void setBitMask(int mask) { m_bitMask = mask; }
    void setClickDelay(int ms) { m_clickDelay = ms; }
    void setDisabledUI(bool on) override { TMemProxy::setDisabledUI(on); }
    void updateErasePixmapSlot();
    void process_bridge() {}
    void setDisableAutoHide(bool on) { m_disableAutoHide = on; }
    void setOnStateTrigger(const COnOffKey::TOnOffStateTrigger t) { m_onStateTrigger = t; }
    void setOffStateTrigger(const COnOffKey::TOnOffStateTrigger t) { m_offStateTrigger = t; }
    void pairModeChanged(int v);
    void doBlink();
    void channelChanged(int channel);

protected slots:
    void clickDelayDone();

protected:
    COnOffKey(QWidget* parent, const char* name, Qt3::WFlags f);

    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;

    // Where a press counts; a release elsewhere brings the key up without a click.
    virtual bool sensitiveAt(const QPoint&) const { return true; }
    // Whether the key shows a press picture at all; one without lets the press go at once.
    virtual bool showsPress() const { return true; }
    // What the Link question sits on when no server asks it.
    virtual QWidget* questionParent() { return window(); }
    // Whether the key writes its own parameter when it switches.
    virtual bool writesOwnParameter() const { return true; }
    // Reading for a key that stands for something else than its parameter; true when done.
    virtual bool processOther(const UINT8*, int) { return false; }
    // What a face binds besides the key's parameter.
    virtual void bindMore() {}
    // The category that says why a key stays unbound.
    virtual const QLoggingCategory& logCategory() const;

    // The bit of the key's own console channel; 0 for a channel no int bit stands for.
    int ownChannelBit() const;
    // The value written for on: the bool clip value, 0 standing for 1.
    int onValue() const;
    // The blink phase shows the on picture.
    bool blinkShowsOn() const;

    // Whether the press picture shows.
    bool m_pressed = false;
    // The stereo output's select key shows on while either of its sides is current.
    bool m_stereoKeyShowsBoth = false;

private:
    void checkBlinkState();
    void stopBlinking();
    // Which of the switches a click in the key's present state obeys.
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
    QPointer<CSimpleNotifier> m_pairNotifier;
};
