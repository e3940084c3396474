#pragma once

#include "server/TMemProxy.h"

#include <QObject>
#include <QRect>
#include <QString>

class CCompositeAux;
class CSimpleNotifier;
class QMouseEvent;
class QPainter;

// One bar of an AUX send stack: bound to the send's level, with a partner bound to the send's
// on switch. It draws into its stack and takes the mouse from it.
class CAuxChild : public QObject, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CAuxChild(QObject* parent = nullptr);
    ~CAuxChild() override;

    QObject* proxyObject() override { return this; }

    CCompositeAux* composite() const;
    CSimpleNotifier* partner() const { return m_partner; }
    QRect rect() const { return m_rect; }
    int value() const { return m_value; }
    int sendState() const { return m_sendState; }
    bool dragging() const { return m_dragging; }

    void setPos(const QPoint& p);
    void setSize(const QSize& s);
    int PositionFromValue(int v) const;
    int ValueFromPosition(int x) const;
    void SetValue(int v);
    void paintEventPrimitive(QPainter& p);
    void mousePressEvent(QMouseEvent* e);
    void mouseMoveEvent(QMouseEvent* e);
    void mouseReleaseEvent(QMouseEvent* e);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    int minValue() const { return m_min; }
    int maxValue() const { return m_max; }

    // Ready, on a server, and on a channel the element has.
    bool bound() const;

private:
    // The level's key and those of the on and pre-fader switches before it; -1 for none.
    unsigned long keyAt(int index) const;
    int thumbWidth() const;
    void repaintComposite();

    QRect m_rect;
    int m_value = 0;
    int m_min = 0;
    int m_max = 1;
    int m_sendState = -1;
    bool m_dragging = false;
    CSimpleNotifier* m_partner = nullptr;
};
