#pragma once

#include "spatialviews/AutoDopplerHelpers.h"
#include "spatialviews/Vector2.h"

#include <QPoint>
#include <QPolygon>
#include <QRect>

namespace AutoDopplerHelpers {

class CATDPMemProxy;

// What the path computation reads of the effect words, in the proxy's units.
struct PathParameters
{
    Vector2<double> offset;                  // the vertex O, decimetres
    double angle = 0.0;                      // degrees clockwise from the front
    int curve = 64;                          // the curve word, 64 straight
    Vector2<double> transitPoint{0.0, 50.0}; // decimetres
    double speed = 3.0;                      // km/h
    long startTime = 0;                      // ticks; bit 27 is the start trigger
    long transitTime = 0;
    long endTime = 0;
    int timeRefFrames = 0; // the setup's frame code

    static PathParameters read(const CATDPMemProxy& proxy);

    double theta() const { return angle * Pi / 180.0; }
    double curvature() const { return curvatureOfCurve(curve); }
};

// The path point P(t) of the parabola y' = a t^2 whose axis t runs along (cos theta,
// -sin theta), turned clockwise by theta and moved to the vertex o.
Vector2<double> parabolaFunc(double t, double theta, double a, const Vector2<double>& o);
// The path parameter of a point: its distance from o along the path's axis.
double pathParameterOf(const Vector2<double>& q, double theta, const Vector2<double>& o);
// The bearing of a point seen from the listener (degrees, 90 - atan(y/x) for x > 0); previous
// for the origin.
int bearingOf(const Vector2<double>& p, int previous);

// The auto-doppler field's geometry: the mapping of the plane (decimetres, listener at the
// origin) onto the drawing area at seven zoom levels, the path and the source's position at
// every video frame, the handles, the transit readout and the path as a polyline. Computed
// afresh from the words on every change, never edited in place; the field widget owns one.
class CAutoDopplerFieldGeometry
{
public:
    // The unzoomed plane, decimetres.
    static constexpr double AreaRectMin = -6400.0, AreaRectMax = 6400.0;
    // Path parameters drawn and used for start and end points.
    static constexpr double AreaPQRectMin = -14000.0, AreaPQRectMax = 14000.0;
    // Path parameters the walk samples.
    static constexpr double AreaCalcLimitRectMin = -3400000.0, AreaCalcLimitRectMax = 3400000.0;
    // The drawing area of the widget, pixels.
    static constexpr int DAreaLeft = 21, DAreaTop = 23, DAreaWidth = 247, DAreaHeight = 239;
    static QRect DAreaRect() { return QRect(DAreaLeft, DAreaTop, DAreaWidth, DAreaHeight); }
    static constexpr QPoint DAreaCenter() { return QPoint(144, 142); }
    static constexpr double ZoomMin = 200.0, ZoomMax = 12800.0;
    static constexpr int CurveHandleGuideCircleRadius = 46;
    static constexpr int AngleHandleGuideCircleRadius = 23;
    static constexpr double epsilon = 1.7;
    static constexpr double epsilon_Cur = 1e-05;

    static constexpr int ZoomLevels = 7;
    struct ZoomRow
    {
        double width;
        double grid;
        double polylineStep;
    };
    static constexpr ZoomRow ZoomRange[ZoomLevels] = {
        {200, 25, 15},   {400, 50, 20},   {800, 100, 25},   {1600, 200, 30},
        {3200, 400, 35}, {6400, 800, 40}, {12800, 1600, 50}};

    // Starts at the zoom of slider value 100 (the closest), so that the mapping gives pixels
    // before the first zoom fit.
    CAutoDopplerFieldGeometry();

    // --- zoom ---
    // Slider value 0 (the whole plane) to 100 (200 decimetres across) and beyond: factor,
    // level, grid and visible width. The handles and the polyline follow with the next
    // calcClossPoint / calcAngPoint / calcParabolaPos.
    void setZoom(double sliderValue);
    // The level of a zoom factor (unchanged outside 1 to 64), then its area size.
    void getZoom(double factor);
    void getAreaSize(int level);
    // The slider value that fits the start, transit and end points: 101 (closest) to 1.
    static int zoomFitSliderValue(const Vector2<double>& start, const Vector2<double>& transit,
                                  const Vector2<double>& end);

    int zoomLevel() const { return m_zoomLevel; }
    double zoomFactor() const { return m_zoomFactor; }
    double zoomSliderValue() const { return m_zoomSliderValue; }
    double areaSize() const { return m_areaSize; }
    double gridInterval() const { return m_gridInterval; }
    double zoomScale() const { return m_zoomScale; }

    // --- mapping, decimetres to widget pixels and back ---
    int logicalXToDeviceX(double x) const;
    int logicalYToDeviceY(double y) const;
    QPoint logicalToDevice(const Vector2<double>& p) const;
    double deviceXToLogicalX(int x) const;
    double deviceYToLogicalY(int y) const;
    Vector2<double> deviceToLogical(const QPoint& p) const;
    // n pixels across from the centre column, in decimetres.
    double deviceLengthToLogicalLength(int n) const;

    // --- the path ---
    // The walk: fills q with the source's position at every frame from the start to the end
    // and places the start and end points.
    void calcPoints(const PathParameters& p, SoundSourcePosBuffer& q);
    // The same on the proxy's words and unit table; the start and end points go to the proxy.
    void calcPoints(CATDPMemProxy& proxy);
    // The two curve handles, 46 pixels from the vertex along the path.
    void calcClossPoint(const PathParameters& p);
    // The rotation handle, 23 pixels from the vertex on the concave side.
    void calcAngPoint(const PathParameters& p);
    // The transit point's bearing and distance.
    void calcTransit(const PathParameters& p);
    // The path as a polyline with the start and end points as vertices.
    void calcParabolaPos(const PathParameters& p);
    // All of it: points, handles, transit, polyline.
    void calcFieldArea(const PathParameters& p, SoundSourcePosBuffer& q);
    void calcFieldArea(CATDPMemProxy& proxy);

    bool startReached() const { return m_startReached; }
    bool endReached() const { return m_endReached; }
    Vector2<double> startPoint() const { return m_startPoint; }
    Vector2<double> endPoint() const { return m_endPoint; }
    Vector2<double> curveHandleMinus() const { return m_curveHandleMinus; }
    Vector2<double> curveHandlePlus() const { return m_curveHandlePlus; }
    Vector2<double> rotationHandle() const { return m_rotationHandle; }
    int transitBearing() const { return m_transitBearing; }
    int transitDistance() const { return m_transitDistance; }
    const QPolygon& parabolaPoints() const { return m_parabolaPoints; }

private:
    enum class Walk
    {
        ForwardAfterTransit, // the movement starts after the transit
        Forward,             // from the transit to an end after it
        Backward,            // from the transit back to a start before it
        BackwardToEnd        // the movement ends before or at the transit
    };
    struct WalkState;
    void walk(WalkState& w, Walk kind, long fS, long fE, SoundSourcePosBuffer& q);

    int m_zoomLevel = 0;
    double m_zoomFactor = 0.0;
    double m_zoomSliderValue = 0.0;
    double m_areaSize = 0.0;
    double m_gridInterval = 25.0;
    double m_zoomScale = 0.0;
    int m_transitBearing = 0;
    int m_transitDistance = 0;
    bool m_startReached = false;
    bool m_endReached = false;
    Vector2<double> m_startPoint;
    Vector2<double> m_endPoint;
    Vector2<double> m_curveHandleMinus;
    Vector2<double> m_curveHandlePlus;
    Vector2<double> m_rotationHandle;
    QPolygon m_parabolaPoints;
};

} // namespace AutoDopplerHelpers
