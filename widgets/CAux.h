#pragma once

#include "qt3compat/qrangecontrol.h"
#include "server/TMemProxy.h"

#include <QPixmap>
#include <QString>
#include <QWidget>

class QPainter;

// One level shown and set as a horizontal bar over whatever lies behind it: the bar is the
// thumb picture cut at the value's length. A drag anywhere in the widget sets the level from
// the mouse's x and reports the value as text while it lasts.
class CAux : public QWidget, public QRangeControl, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(int minValue READ minValue WRITE setMinValue)
    Q_PROPERTY(int maxValue READ maxValue WRITE setMaxValue)
    Q_PROPERTY(int value READ value)
    Q_PROPERTY(QPixmap thumbImage READ thumbImage WRITE setThumbImage)
    Q_PROPERTY(int tableId READ tableId WRITE setTableId)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    explicit CAux(QWidget* parent = nullptr, const char* name = nullptr);
    ~CAux() override;

    QObject* proxyObject() override { return this; }

    QPixmap thumbImage() const { return m_thumbImage; }
    int tableId() const { return m_tableId; }
    bool dragging() const { return m_dragging; }
    bool alternativeDisplay() const { return m_alternativeDisplay; }
    // The bar's length in pixels for the current value.
    int barLength() const;
    // Ready, on a server, and on a channel the element has.
    bool bound() const;

    // The cached-pixmap drawing.
    void polish();
    QString classifyState() const;
    QPixmap lookupPixmapInCache();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    void updateErasePixmap(QPixmap* pm);

    // TMemProxy
    void connectMemAPI() override;

signals:
    void valueChanged(int value);
    void alternativeDisplayBegin();
    void alternativeDisplayEnd();
    void textualValueChange(const QString& text);
    void pixmapValueChange(const QPixmap& picture);

public slots:
    void process(const UINT8* data, int kind, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setMinValue(int v);
    void setMaxValue(int v);
    void setThumbImage(const QPixmap& pm);
    void setTableId(int table);

protected:
    bool event(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    // The bar keeps its look when the window is activated or deactivated.
    void windowActivationChange(bool) {}
    // The range control's hook: the level moved.
    void valueChange() override;

private:
    void setValueFromX(int x);

    QPixmap m_thumbImage;
    int m_tableId = 5;
    bool m_dragging = false;
    bool m_alternativeDisplay = false;
};
