#pragma once

#include "server/TMemProxy.h"

#include <QColor>
#include <QList>
#include <QPoint>
#include <QPolygon>
#include <QWidget>

#include <memory>
#include <vector>

class QMouseEvent;
class QPaintEvent;
class QPainter;
class ReverbKnob;
class RevShape;

// The picture at the centre of the hall, room and plate reverb editors: a box in oblique
// projection whose floor runs in time from left to right and in frequency from front (20 Hz) to
// back (20 kHz), its height the level from -60 to 0 dB. Three slices at 100 Hz, 1 kHz and 10 kHz
// show the decay envelope, the floor the reverb time over frequency, the left wall the reverb's
// input filters; ten drag knobs around the box follow and set the console's parameters.
// The picture is drawn only over the background its owner gives it (the box with its grid).
class CReverbGraph : public QWidget, public TMemProxy
{
    Q_OBJECT
    Q_PROPERTY(QString namedAddress READ namedAddress WRITE setNamedAddress)
    Q_PROPERTY(revType reverbType READ reverbType WRITE setReverbType)
    Q_PROPERTY(bool undoEnable READ isUndoEnable WRITE setUndoEnable)
    Q_PROPERTY(int numDefaultKind READ numDefaultKind WRITE setNumDefaultKind)

public:
    enum revType
    {
        Large_Hall = 0,
        Medium_Hall = 1,
        Warm_Room = 2,
        Woody_Room = 3,
        Plate_1 = 4,
        Plate_2 = 5
    };
    Q_ENUM(revType)

    // The box's corners: the floor front left, back left, back right, front right, then the
    // same four at 0 dB.
    static const QPoint defPoints[8];
    // The time spans of the zoom indices, ms.
    static constexpr int kZoomCount = 9;
    static const int kZoomRange[kZoomCount];
    // The frequency grid, Hz; entries 2, 5 and 8 place the three slices.
    static const int kFreqData[10];
    static constexpr int kKnobCount = 10;
    static constexpr int kEnvelopePoints = 280;
    static constexpr int kCurvePoints = 90;

    explicit CReverbGraph(QWidget* parent = nullptr, const char* name = nullptr);
    ~CReverbGraph() override;

    // The graph's only way in for parameter values, by graph parameter id.
    void SetParameter(long id, float v);
    float GetParameter(long id) const;
    // Refits the zoom to the reverb time when auto zoom is on (or for a type change) and no
    // knob is held, for ids -1, 1, 6 and 11.
    void AutoZoom(long id);
    // The zoom that fits the unit's reverb as the editor opens, whatever the auto-zoom flag.
    void OpeningAutoZoom(int unit);
    // The start values of one row of the types' defaults.
    void setDefaults(int t);

    int zoom() const { return m_zoom; }
    bool autoZoom() const { return m_autoZoom; }
    bool idle() const { return m_idle; }
    int activeKnobId() const { return m_activeId; }
    revType reverbType() const { return m_reverbType; }
    RevShape& shape() { return *m_shape; }
    const RevShape& shape() const { return *m_shape; }
    // The knobs in the order of creation, which is also their drawing and hit order.
    const QList<ReverbKnob*>& knobs() const { return m_knobs; }
    ReverbKnob* knob(long id) const;
    ReverbKnob* draggedKnob() const { return m_dragged; }
    // The top-most knob whose rectangle holds pos; null when none does.
    ReverbKnob* knobAt(const QPoint& pos) const;

    // The drawn curves in widget pixels, as the last paint computed them: a band's 282 points
    // (base-line start, 280 envelope points, base-line end), the reverb time on the floor and the
    // input filters on the left wall, 90 points each.
    const QPolygon& envelopePoints(int band) const { return m_envelope[band].points; }
    const QPolygon& reverbTimePoints() const { return m_reverbTimePoints; }
    const QPolygon& filterPoints() const { return m_filterPoints; }
    QPoint baseLineStart(int band) const { return m_envelope[band].start; }
    QPoint baseLineEnd(int band) const { return m_envelope[band].end; }
    QColor outlineColor(int band) const { return m_envelope[band].outline; }
    QColor fillColor(int band) const { return m_envelope[band].fill; }
    // Whether a band's envelope (0 to 2), the reverb-time curve (3) or the filter curve (4) waits
    // to be recomputed at the next paint.
    bool curveDirty(int curve) const { return m_dirty[curve]; }
    // Recomputes what is marked dirty, as a paint does first.
    void updateCurves();

    QObject* proxyObject() override { return this; }
    TMemProxy* realMemoryProxy(QMouseEvent* e) override;
    void connectMemAPI() override;
    void disconnectMemAPI() override;
    QString namedAddress() const override { return TMemProxy::namedAddress(); }
    bool isUndoEnable() const override { return TMemProxy::isUndoEnable(); }
    int numDefaultKind() const override { return TMemProxy::numDefaultKind(); }

signals:
    void zoomUpdated(int index);

public slots:
    void setZoom(int i);
    void setReverbType(const CReverbGraph::revType t);
    void setAutoZoom(bool on);
    void process(const UINT8* data, int command, UInt32 flags) override;
    void setNamedAddress(const QString& address) override;
    void reloadMemoryAPIValues();
    void setUndoEnable(bool on) override;
    void setNumDefaultKind(int kind) override;

protected:
    void mousePressEvent(QMouseEvent* e) override;
    void mouseReleaseEvent(QMouseEvent* e) override;
    void mouseMoveEvent(QMouseEvent* e) override;
    void paintEvent(QPaintEvent* e) override;

private:
    friend class ReverbKnob;
    // The knob pressed (-1 for none), whose guide lines the picture shows.
    void setActiveKnob(int id);

    enum Curve
    {
        kLowCurve = 0,
        kMidCurve = 1,
        kHighCurve = 2,
        kReverbTimeCurve = 3,
        kFilterCurve = 4,
        kCurveCount = 5
    };
    struct Band
    {
        QPoint start;
        QPoint end;
        QPolygon points;
        std::vector<float> values;
        QColor outline;
        QColor fill;
    };

    void markDirty(int curve);
    void calcEnvelopePoints(int band);
    void calcReverbTimePoints();
    void calcFilterPoints();
    // The first zoom whose span, less 5 %, goes beyond the reverb-time knob.
    void zoomToReverbTime();
    void drawCurves(QPainter& p);
    void drawEditMarker(QPainter& p);
    // The outline of a 5 by 5 square centred on c.
    static void drawSquare(QPainter& p, const QPoint& c);

    std::unique_ptr<RevShape> m_shape;
    int m_zoom = 8;
    int m_activeId = -1;
    Band m_envelope[3];
    QPolygon m_reverbTimePoints;
    std::vector<float> m_reverbTimeValues;
    QPolygon m_filterPoints;
    std::vector<float> m_filterValues;
    bool m_dirty[kCurveCount] = {true, true, true, true, true};
    revType m_reverbType = Large_Hall;
    ReverbKnob* m_dragged = nullptr;
    bool m_autoZoom = false;
    bool m_idle = true;
    QList<ReverbKnob*> m_knobs;
};
