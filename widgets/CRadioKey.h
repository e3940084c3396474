#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QLoggingCategory>
#include <QRadioButton>

class QTimer;

// What every choice button does, whatever it is drawn from: it is on while its parameter holds
// its on-value and writes that value when it is chosen, so that several of them on one
// parameter form the choice and the parameter's echo switches the others off. A click chooses
// and never takes the choice back; a press picture stays for the click delay. A face keeps only
// its pictures.
class CRadioKey : public QRadioButton, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(int onValue READ onValue WRITE setOnValue)
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // Qt 3's toggle states, as handleStateChanged takes them.
    enum ToggleState
    {
        Off = 0,
        NoChange = 1,
        On = 2
    };

    QObject* proxyObject() override { return this; }

    int onValue() const { return m_onValue; }
    int clickDelay() const { return m_clickDelay; }

    // TMemProxy
    void connectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setOnValue(int v) { m_onValue = v; }
    void setClickDelay(int ms) { m_clickDelay = ms; }
    void handleStateChanged(int state);

protected slots:
    void clickDelayDone();

protected:
    CRadioKey(QWidget* parent, const char* name, Qt3::WFlags f);

    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
    // A click chooses; it never takes the choice back.
    void nextCheckState() override;
    // Activation does not change the look.
    void windowActivationChange(bool) {}

    // Whether the button has a press picture to hold for the click delay; one without lets
    // the press go at the release.
    virtual bool showsPress() const = 0;
    // What a face does once the press is taken, and how it lets the button up.
    virtual void pressTaken() {}
    virtual void releaseButton(QMouseEvent* e) { QRadioButton::mouseReleaseEvent(e); }
    // Brings the face's stored picture up to the state.
    virtual void refreshLook() {}
    // The category that says why a button stays unbound.
    virtual const QLoggingCategory& logCategory() const;

    // Whether the press picture shows.
    bool m_pressed = false;

private:
    int m_onValue = 0;
    int m_clickDelay = 100;
    QTimer* m_clickDelayTimer = nullptr;
};
