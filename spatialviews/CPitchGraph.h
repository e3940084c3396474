#pragma once

#include "spatialviews/CATDPMemProxy.h"
#include "spatialviews/PitchCurve.h"

#include <QPixmap>
#include <QWidget>

class QPainter;
class QRect;

// The auto-doppler editor's small pitch graph: the pitch of the moving source as the listener
// hears it, one column per step of time from the start to the end, an octave up at the top and
// an octave down at the bottom, with a flag at the moment of the transit. It follows no
// parameter by itself: the editor asks it to recompute once the field has recomputed the
// movement's positions.
class CPitchGraph : public QWidget, public AutoDopplerHelpers::CATDPMemProxy
{
    Q_OBJECT

public:
    static constexpr int kWidth = 103;
    static constexpr int kHeight = 78;
    // Where the graph lies in the editor, whose background it shows behind the curve.
    static constexpr int kFormX = 536;
    static constexpr int kFormY = 66;
    static constexpr int kCurveBottom = 64;
    static constexpr int kLabelTop = 67;

    explicit CPitchGraph(QWidget* parent = nullptr, const char* name = nullptr);
    ~CPitchGraph() override;

    QObject* proxyObject() override { return this; }
    // The graph follows no word by itself: the editor asks it to recompute.
    void connectMemAPI() override {}

    int transitColumn() const { return m_columns.transitColumn; }
    bool effectOn() const { return m_effectOn; }
    int pitch(int column) const { return m_columns.rows[std::size_t(column)]; }
    static QPixmap lookupPixmapInCache() { return QPixmap(); }

public slots:
    void process(const UINT8* data, int command, UInt32 flags) override;
    void calculatePitch();

protected:
    void paintEvent(QPaintEvent* e) override;

private:
    void repaintScreenPrimitive(QPainter& p, const QRect* rect);

    PitchCurve::Columns m_columns;
    bool m_effectOn = true;
    QPixmap m_transitLabel;
    QPixmap m_background;
};
