#pragma once

#include "qt3compat/qt3widgetflags.h"
#include "server/TMemProxy.h"

#include <QPixmap>
#include <QPoint>
#include <QString>
#include <QWidget>

class QMouseEvent;
class QPaintEvent;
class QShowEvent;
class QTimerEvent;

// The surround panner: a puck dragged over a picture of the listening field. It follows a
// left-right and a front-rear parameter of one channel, writes both while the puck moves and
// tells its window where the puck is, as a point and as a short text.
class CSurround : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QPixmap m_imageBgnd READ pixmapBgnd WRITE setPixmapBgnd)
    Q_PROPERTY(QPixmap m_imageMain READ pixmapMain WRITE setPixmapMain)
    Q_PROPERTY(QPixmap m_imageGhst READ pixmapGhst WRITE setPixmapGhst)
    Q_PROPERTY(int m_maxGhosts READ ghosts WRITE setGhosts)
    Q_PROPERTY(int interval READ interval WRITE setInterval)
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)
    Q_PROPERTY(surrKind surroundKind READ surroundKind WRITE setSurroundKind)
    Q_PROPERTY(QPoint value READ position)

public:
    // Which parameters the panner uses: the input channel's surround pan, or two adjacent
    // parameters of a surround effect.
    enum surrKind
    {
        InChSurr = 0,
        FxSurr = 1
    };
    Q_ENUM(surrKind)

    // Logical positions run from -kLimit to kLimit on both axes.
    static constexpr int kLimit = 63;
    // The size of a panner without a background picture.
    static const QSize s_defaultSize;
    // The letters of the text: left, centre, right; front, centre, rear.
    static const char* const s_lr[3];
    static const char* const s_fb[3];

    explicit CSurround(QWidget* parent = nullptr, const char* name = nullptr, Qt3::WFlags f = 0);
    ~CSurround() override;

    QObject* proxyObject() override { return this; }

    QPixmap pixmapBgnd() const { return m_imageBgnd; }
    QPixmap pixmapMain() const { return m_imageMain; }
    QPixmap pixmapGhst() const { return m_imageGhst; }
    int ghosts() const { return m_maxGhosts; }
    int interval() const { return m_interval; }
    surrKind surroundKind() const { return m_surroundKind; }

    int halfWidth() const { return m_halfWidth; }
    int halfHeight() const { return m_halfHeight; }
    int rangeX() const { return m_rangeX; }
    int rangeY() const { return m_rangeY; }
    float scaleX() const { return m_scaleX; }
    float scaleY() const { return m_scaleY; }
    QPoint position() const { return m_position; }
    bool dragging() const { return m_dragging; }

    // The parameter indexes the present kind uses for x and y.
    int xIndex() const;
    int yIndex() const;

    // The puck's size and the travel from the pictures.
    void reAdjust();
    // A point of the widget (already shifted to the puck's hot spot) as a logical position.
    QPoint scrnPos2LogicalPos(const QPoint& p) const;
    // The puck's top-left corner for a logical position.
    QPoint calcOrigin(const QPoint& logical) const;
    // The text of a position: "L63 F63", "C C", "R5 R12".
    static QString positionText(const QPoint& logical);

    // TMemProxy
    void connectMemAPI() override;
    void disconnectMemAPI() override;

signals:
    void positionChange(const QPoint& position);
    void textualPositionChange(const QString& text);

public slots:
    void process(const UINT8* data, int kind, UInt32 param) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setPixmapBgnd(const QPixmap& pm);
    void setPixmapMain(const QPixmap& pm);
    void setPixmapGhst(const QPixmap& pm);
    void setGhosts(int n);
    void setInterval(int ms);
    void setSurroundKind(const surrKind kind);

protected:
    void timerEvent(QTimerEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;
    void showEvent(QShowEvent* e) override;

    // Writes the position (unless the update-lock count is raised) and emits the signals.
    void emitValueChanged();

private:
    // Bound to parameters that exist: the channel and both indexes lie inside the element.
    bool bound() const;
    // The logical position the two stored values stand for, and the stored values of one.
    QPoint logicalFromStored(std::int32_t x, std::int32_t y) const;
    std::int32_t storedX(int x) const;
    std::int32_t storedY(int y) const;
    void readPosition();
    // The mouse position moved to the point the puck is grabbed at.
    static QPoint hotSpot(const QMouseEvent* e);
    void dragTo(const QMouseEvent* e);

    QPixmap m_imageBgnd;
    QPixmap m_imageMain;
    QPixmap m_imageGhst;
    int m_maxGhosts = 0;
    int m_interval = 50;
    int m_halfWidth = 0;
    int m_halfHeight = 0;
    int m_rangeX = -1;
    int m_rangeY = -1;
    QPoint m_position;
    bool m_dragging = false;
    float m_scaleX = 1.0f;
    float m_scaleY = 1.0f;
    surrKind m_surroundKind = InChSurr;

    // The indexes the observers were registered with: the kind may change meanwhile.
    int m_connectedX = -1;
    int m_connectedY = -1;
};
