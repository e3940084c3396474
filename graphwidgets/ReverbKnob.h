#pragma once

#include "server/TMemProxy.h"

#include <QObject>
#include <QPixmap>
#include <QPoint>
#include <QRect>
#include <QString>

class CReverbGraph;
class QMouseEvent;
class QPainter;
class QWidget;

// One drag knob of the reverb graph: a picture on a track around the box, bound to one effect
// parameter. Its place on the track stands for a time (the reverb time, the initial delay, the
// room size, the ratios, the decay), a frequency (the filters, the low shelf) or the diffusion
// itself. The knob is no widget: the graph draws it and hands it the mouse, and the value it
// shows comes back from the console before the knob or the picture move.
class ReverbKnob : public QObject, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    // The graph parameters the knobs stand for.
    enum Id
    {
        kReverbTime = 1,
        kDiffusion = 2,
        kInitialDelay = 3,
        kHighPass = 4,
        kLowPass = 5,
        kRoomSize = 6,
        kHighRatio = 7,
        kLowRatio = 8,
        kDecay = 9,
        kLowFreq = 12
    };

    // A knob moving from p1 to p2, its value text in the box of labelWidth at labelOffset from
    // its top left, drawn from image (two frames stacked, normal and pressed, or three with the
    // disabled one) and showing values min to max.
    ReverbKnob(long id, const QPoint& p1, const QPoint& p2, const QPoint& labelOffset,
               int labelWidth, const QString& image, bool threeFrames, float min, float max,
               QWidget* parent, const char* name);
    ~ReverbKnob() override;

    QObject* proxyObject() override { return this; }
    void connectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }

    // The value the graph starts from before the console says anything.
    void initValue(int v);
    // A ratio or room-size knob is disabled while its smallest value lies at or beyond the end
    // of the time axis.
    bool IsEnabled() const;
    // Where the knob is drawn and hit: from its top left, the image's width and one frame's
    // height, edges included.
    void GetKnobRect(QRect& r) const;
    QRect knobRect() const;
    // Draws the frame and the value text with the painter at the knob's top left.
    void DrawPrimitive(QPainter* p);
    // The value text: "None" without a server.
    QString labelText() const;

    // The graph hands the knob its mouse, in the graph's coordinates.
    void mousePressEvent(QMouseEvent* e);
    void mouseMoveEvent(QMouseEvent* e);
    void mouseReleaseEvent(QMouseEvent* e);
    // The time (ms) and frequency (Hz) a top-left corner at q stands for.
    float Pos2Sec(const QPoint& q) const;
    float Pos2Freq(const QPoint& q) const;
    // The graph's zoom index, 0 for the initial-delay knob, -1 without a graph.
    int getZoom() const;

    long id() const { return m_id; }
    int value() const { return m_value; }
    bool pressed() const { return m_pressed; }
    bool dragging() const { return m_dragging; }
    bool threeFrames() const { return m_threeFrames; }
    QPoint trackStart() const { return m_p1; }
    QPoint trackEnd() const { return m_p2; }
    QPoint labelOffset() const { return m_labelOffset; }
    int labelWidth() const { return m_labelWidth; }
    const QPixmap& image() const { return m_image; }
    // The values the knob takes: its own range, narrowed to the console's once it is bound.
    float minimum() const { return m_min; }
    float maximum() const { return m_max; }
    int parameterMinimum() const { return m_paramMin; }
    int parameterMaximum() const { return m_paramMax; }

    // The console's value of the knob's parameter for a value the knob shows, and back.
    double displayToParameter(double v) const;
    double parameterToDisplay(double p) const;

    // The zoom index to go back to after an initial-delay drag; -1 when there is none. One for
    // every graph, as only one drag runs at a time.
    static int m_sSavedZoom;

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;
    void setValue(float v);

private:
    enum class Kind
    {
        Time,
        Frequency,
        Linear
    };
    Kind kind() const;
    CReverbGraph* graph() const;
    // The time the knob stands for, from the shape's line; not below 0.
    float knobTime() const;
    // The value a top-left corner at q and the pointer at pointer stand for.
    float valueAt(const QPoint& q, const QPoint& pointer) const;
    void write(std::int32_t value);

    QPixmap m_image;
    bool m_pressed = false;
    bool m_dragging = false;
    bool m_threeFrames = false;
    QPoint m_p1;
    QPoint m_p2;
    std::int32_t m_id = 0;
    QPoint m_labelOffset;
    int m_labelWidth = 0;
    int m_value = 0;
    QPoint m_pressPos;
    // The knob's own range, and the one it keeps to, narrowed to the console's at binding.
    float m_tableMin = 0;
    float m_tableMax = 0;
    float m_min = 0;
    float m_max = 0;
    int m_paramMin = 0;
    int m_paramMax = 0;
    int m_imageWidth = 0;
    int m_halfImageHeight = 0;
    QRect m_pressRect;
};
