#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QPixmap>
#include <QRadioButton>

class QTimer;

// One choice of a parameter drawn from a vertical strip of frames: it is on while the
// parameter holds its on-value and writes that value when it is chosen, so several of them on
// one parameter form the choice, and the parameter's echo switches the others off.
class CRadioButtonImages : public QRadioButton, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap image READ image WRITE setImage)
    Q_PROPERTY(int nSubImages READ nSubImages WRITE setnSubImages)
    Q_PROPERTY(int onValue READ onValue WRITE setOnValue)
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(bool clickFixed READ clickFixed WRITE setClickFixed)
    Q_PROPERTY(TTrigger trigger READ trigger WRITE setTrigger)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // Whether a click chooses at the release or already at the press.
    enum TTrigger
    {
        buttonRelease = 0,
        buttonPush = 1
    };
    Q_ENUM(TTrigger)

    // Qt 3's toggle states, as handleStateChanged and setState take them.
    enum ToggleState
    {
        Off = 0,
        NoChange = 1,
        On = 2
    };

    explicit CRadioButtonImages(QWidget* parent = nullptr, const char* name = nullptr,
                                Qt3::WFlags f = 0);

    QObject* proxyObject() override { return this; }

    QPixmap image() const { return m_image; }
    int nSubImages() const { return m_nSubImages; }
    int onValue() const { return m_onValue; }
    int clickDelay() const { return m_clickDelay; }
    bool clickFixed() const { return m_clickFixed; }
    TTrigger trigger() const { return m_trigger; }
    bool isPressedShown() const { return m_pressed; }
    bool isOn() const { return isChecked(); }

    int onIndex() const { return m_onIndex; }
    int offIndex() const { return m_offIndex; }
    int pressedIndex() const { return m_pressedIndex; }
    // The frame the button shows now; -1 where the standard look stands in.
    int imageIndex() const;

    virtual void setState(int state);

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);
    virtual void drawButton(QPainter* p);

    // TMemProxy
    void connectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setImage(const QPixmap& pm);
    void setnSubImages(int n);
    void setOnValue(int v) { m_onValue = v; }
    void setClickDelay(int ms) { m_clickDelay = ms; }
    void setClickFixed(bool on) { m_clickFixed = on; }
    void setTrigger(const CRadioButtonImages::TTrigger t) { m_trigger = t; }
    void handleStateChanged(int state);

protected slots:
    void clickDelayDone();

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
    // A click chooses; it never takes the choice back.
    void nextCheckState() override;
    // Activation does not change the look.
    void windowActivationChange(bool) {}

private:
    void reAdjust();

    QPixmap m_image;
    int m_nSubImages = 3;
    int m_onValue = 0;
    bool m_pressed = false;
    QTimer* m_clickDelayTimer = nullptr;
    int m_clickDelay = 100;
    bool m_clickFixed = false;
    TTrigger m_trigger = buttonRelease;
    int m_onIndex = 2;
    int m_offIndex = 0;
    int m_pressedIndex = 1;
};
