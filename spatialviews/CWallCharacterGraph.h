#pragma once

#include "server/TMemProxy.h"

#include <QFrame>
#include <QList>
#include <QPixmap>
#include <QPointer>

class CSimpleNotifier;
class QPainter;

// The small graph of the early-reflection editor that shows how the walls reflect: a flat line
// at the reflection level (kEffectParam11, pixels up from the baseline) up to the low-pass
// corner (kEffectParam12, pixels right of the left edge), then a slope falling 1.5 pixels per
// pixel. Its handle, shown while the pointer is over the graph, drags both words at once; the
// form's digit editors bind the same two words, so the graph always draws what the server
// holds rather than its working copies.
class CWallCharacterGraph : public QFrame, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)

public:
    // kEffectParam11 and kEffectParam12 of the effect element.
    static constexpr int kReflectionIndex = 26;
    static constexpr int kLowPassIndex = 27;
    // The plot in the graph's pixels: its left edge, baseline and right edge.
    static constexpr int kLeft = 7;
    static constexpr int kBaseline = 107;
    static constexpr int kRight = 108;
    static constexpr int kHandleSize = 9;

    enum Flag
    {
        kPointerInside = 1,
        kDragging = 2,
        kAcceptChanges = 4,
        kRepaintNow = 8
    };

    explicit CWallCharacterGraph(QWidget* parent = nullptr, const char* name = nullptr);
    ~CWallCharacterGraph() override;

    // Where the flat line ends and the slope ends for a reflection level r and corner l: the
    // slope stops at the plot's right edge when it would reach the baseline beyond it.
    static QPoint cornerPoint(int r, int l);
    static QPoint slopeEnd(int r, int l);
    // The handle's square for r and l, in pointer coordinates (event position moved 1 left
    // and 3 up).
    static QRect handleRect(int r, int l);

    int flags() const { return m_flags; }
    bool dragging() const { return (m_flags & kDragging) != 0; }
    bool pointerInside() const { return (m_flags & kPointerInside) != 0; }
    // The words as the server holds them; 0 without a server.
    int reflection() const;
    int lowPass() const;
    int notifierCount() const;
    const QPixmap& draggingHandle() const { return m_dragHandle; }
    const QPixmap& idleHandle() const { return m_idleHandle; }

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }

    void repaintScreen();
    void repaintScreenPrimitive(QPainter& p, const QRect* r);
    QPixmap lookupPixmapInCache() { return QPixmap(); }

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void valueChange();
    void setNamedAddress(const QString& address) override;
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;

protected:
    bool event(QEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void enterEvent(QEnterEvent* e) override;
    void leaveEvent(QEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    int channel() const { return m_rangeOffset + m_channel; }
    int read(int index) const;
    void write(int index, int value);
    // One step of a drag: the working words follow the pointer and are written as they are.
    void dragTo(const QPoint& pos);
    void deleteNotifiers();

    QPixmap m_dragHandle;
    QPixmap m_idleHandle;
    int m_lastX = 0;
    int m_lastY = 0;
    QList<QPointer<CSimpleNotifier>> m_notifiers;
    int m_flags = kAcceptChanges;
    int m_r = 0;
    int m_l = 0;
    bool m_inPaint = false;
};
