#pragma once

#include "server/TMemProxy.h"

#include <QObject>
#include <QRect>
#include <QString>

class CCompositeRouter;
class QMouseEvent;
class QPainter;
class QTimer;

// One bus toggle of a routing grid: bound to the channel's routing to that bus, toggled at
// the press, showing a tracking picture for a moment after it.
class CRouterChild : public QObject, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    CRouterChild(QObject* parent, int index);
    ~CRouterChild() override;

    QObject* proxyObject() override { return this; }

    CCompositeRouter* composite() const;
    QRect rect() const { return m_rect; }
    bool storedValue() const { return m_value; }
    bool tracking() const { return m_tracking; }
    int childIndex() const { return m_childIndex; }
    bool isOn() const { return m_on; }
    QTimer* clickDelayTimer() const { return m_clickDelayTimer; }
    // Ready, on a server, and on a channel the element has.
    bool bound() const;

    void setPos(const QPoint& p);
    void setSize(const QSize& s);
    void setOn(bool on);
    void SetValue(bool value);
    void paintEventPrimitive(QPainter& p);
    void mousePressEvent(QMouseEvent* e);
    void mouseReleaseEvent(QMouseEvent* e);
    void mouseMoveEvent(QMouseEvent*) {}

    // TMemProxy
    void connectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void handleStateChanged(int);
    void clickDelayDone();

private:
    int onValue() const;
    void refreshComposite(bool andUpdate);

    QRect m_rect;
    bool m_value = false;
    bool m_tracking = false;
    int m_childIndex = 0;
    bool m_on = false;
    QTimer* m_clickDelayTimer = nullptr;
};
