#pragma once
// A smooth curve of cubic Hermite segments through a polyline of integer points, open or
// closed, sampled into integer points for drawing, hit testing and bounds. The working arrays
// and the output stay allocated between calls and grow only for a larger input, because the
// freehand line recomputes its curve at every change of its points.

#include <vector>

#include "platform/base/Rect.h"

class CubicSplineCurve {
public:
    CubicSplineCurve() = default;
    CubicSplineCurve(const CubicSplineCurve&) = delete;
    CubicSplineCurve& operator=(const CubicSplineCurve&) = delete;

    // No points, a closed input whose points come down to one distinct point, or points so far
    // apart that the samples would not fit in memory, give no output.
    void Compute(const POINT* pPoints, int nCount, BOOL bClosed);
    // The number of output points to use from the start of GetPoints: a closed curve of five
    // or more prepared points leaves out the lead-in of its first three segments.
    int GetPointCount() const;
    const POINT* GetPoints() const { return m_arrOutput.data(); }

    // Releases the working arrays; FreeOutput releases the samples.
    void Free();
    void FreeOutput();

private:
    bool Prepare(const POINT* pPoints, int nCount);
    void Reserve(int nSize);
    void ComputeTangents();
    void ComputeAxisTangents(const std::vector<float>& d, std::vector<float>& t);
    void SolveTridiagonal(std::vector<float>& t);
    int SegmentSampleCount(int i) const;
    long long TotalSampleCount() const;
    void SampleSegments();

    int m_nCount = 0;
    int m_nCapacity = 0;
    std::vector<float> m_x, m_y, m_dx, m_dy, m_tx, m_ty, m_ex, m_ey, m_r, m_a, m_b, m_c;
    // The distinct input points of a closed curve.
    std::vector<POINT> m_arrScratch;
    // Solver working copy of the previous sweep.
    std::vector<float> m_arrSweep;
    int m_nOutputCount = 0;
    std::vector<POINT> m_arrOutput;
    BOOL m_bClosed = FALSE;
};
