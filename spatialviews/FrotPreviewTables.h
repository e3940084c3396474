#pragma once

#include "spatialviews/FrotPreviewFrame.h"
#include "spatialviews/FrotPreviewSettings.h"

#include <vector>

class FrotPreviewMotion;

// Every position of every aspect of the field-rotation preview, worked out when a key, the
// current R ratio or the rotation mode changes, so that a tick of the preview costs a few
// reads: the angle of each tenth of a degree, and the radius, the ellipse's factors and the
// offset on the line and on the circle for each of 3600 steps from key 1 to key 2.
class FrotPreviewTables
{
public:
    static constexpr int kSize = 3600;
    // Pixels per parameter unit: an offset of 63 lies 41 pixels from the centre.
    static constexpr double kScale = 0.6507936507936508;

    FrotPreviewTables();

    // Works the tables out for the keys, the current R ratio and the rotation mode of s.
    void build(const FrotPreviewSettings& s);
    // What the preview shows for the motion's positions, the values of s standing in for the
    // aspects that stand still.
    FrotPreviewFrame frame(const FrotPreviewSettings& s, const FrotPreviewMotion& m) const;

    int degree(int i) const { return m_degree[i]; }
    int radius(int i) const { return m_radius[i]; }
    double rcx(int i) const { return m_rcx[i]; }
    double rcy(int i) const { return m_rcy[i]; }
    int lineX(int i) const { return m_lineX[i]; }
    int lineY(int i) const { return m_lineY[i]; }
    int circleX(int i) const { return m_circleX[i]; }
    int circleY(int i) const { return m_circleY[i]; }

private:
    std::vector<int> m_degree;
    std::vector<int> m_radius;
    std::vector<double> m_rcx;
    std::vector<double> m_rcy;
    std::vector<int> m_lineX;
    std::vector<int> m_lineY;
    std::vector<int> m_circleX;
    std::vector<int> m_circleY;
};
