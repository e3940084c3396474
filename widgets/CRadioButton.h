#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QPixmap>
#include <QRadioButton>

class QTimer;

// One choice of a parameter, drawn from an off, an on and a press picture: several buttons on
// one parameter, each with its own value, form the choice, and the parameter's echo switches
// the others off.
class CRadioButton : public QRadioButton, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap offState READ offState WRITE setOffState)
    Q_PROPERTY(QPixmap trackingState READ trackingState WRITE setTrackingState)
    Q_PROPERTY(QPixmap onState READ onState WRITE setOnState)
    Q_PROPERTY(int onValue READ onValue WRITE setOnValue)
    Q_PROPERTY(int clickDelay READ clickDelay WRITE setClickDelay)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CRadioButton(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);

    QObject* proxyObject() override { return this; }

    QPixmap offState() const { return m_offState; }
    QPixmap trackingState() const { return m_trackingState; }
    QPixmap onState() const { return m_onState; }
    int onValue() const { return m_onValue; }
    int clickDelay() const { return m_clickDelay; }
    bool tracking() const { return m_tracking; }

    // The picture the button shows now; null where the standard look stands in.
    QPixmap shownPicture() const;
    virtual void drawButton(QPainter* p);

    // TMemProxy
    void connectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setOffState(const QPixmap& pm);
    void setTrackingState(const QPixmap& pm) { m_trackingState = pm; }
    void setOnState(const QPixmap& pm) { m_onState = pm; }
    void setOnValue(int v) { m_onValue = v; }
    void setClickDelay(int ms) { m_clickDelay = ms; }
    void handleStateChanged(int state);

protected slots:
    void clickDelayDone();

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    bool hitButton(const QPoint& pos) const override;
    // A click chooses; it never takes the choice back.
    void nextCheckState() override;
    // Activation does not change the look.
    void windowActivationChange(bool) {}

private:
    QPixmap m_offState;
    QPixmap m_trackingState;
    QPixmap m_onState;
    int m_onValue = 0;
    int m_clickDelay = 100;
    bool m_tracking = false;
    QTimer* m_delayTimer = nullptr;
};
