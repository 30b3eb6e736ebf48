/*
 * Turns a polyline into a smooth curve and samples it into integer points. Compute drives the
 * stages: distinct points are copied into float arrays, with extra points wrapped round the ends
 * of a closed curve; a tridiagonal system per axis gives the tangents; then each segment is
 * evaluated as a cubic Hermite piece. Counting and writing the samples use the same step rule, so
 * the buffer sized from the count fits exactly what is written. The stages hand data on through
 * m_nCount and the working arrays, so their order is fixed.
 */
#include "graphics/CubicSplineCurve.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace spline_curve {

// Two points are added in front of a closed curve and two behind it.
constexpr int kClosedLeadPoints = 4;
// The solver runs this fixed number of sweeps without a convergence test.
constexpr int kSweeps = 10;
constexpr float kStepsPerUnit = 0.25f;
constexpr int kClosedSkipSegments = 3;
constexpr int kClosedSkipMinimum = 5;
// A step every four units: a segment longer than 32768 units (32 inches, past any page) is
// drawn with no more steps than one of that length.
constexpr int kMaxSegmentSteps = 8192;
// The most samples one curve gives; a curve that would need more (points billions of units
// apart) has no output, as a curve that cannot be built.
constexpr long long kMaxOutputPoints = 1LL << 23;

// Toward zero; a value that has no integer (a zero-length segment's ratio) gives 0.
int Trunc(float f)
{
    // The limit is the largest float below 2^31. Casting NaN, infinity or a value outside the int
    // range would be undefined.
    if (!std::isfinite(f) || std::fabs(f) >= 2147483520.0f)
        return 0;
    return static_cast<int>(f);
}

// One segment of the sampler: start, difference and the two tangents.
struct HermiteSegment {
    float x0, y0, dx, dy, tx0, ty0, tx1, ty1;
    int nSteps = 1;

    // Steps along the larger axis, one per four units; a short segment still has one step.
    void Init()
    {
        // A difference of (100, -30) gives 25 steps and so 26 samples; (3, 1) truncates to 0 steps
        // and is raised to 1.
        const int n = std::max(std::abs(Trunc(dx)), std::abs(Trunc(dy)));
        nSteps = std::clamp(Trunc(static_cast<float>(n) * kStepsPerUnit), 1, kMaxSegmentSteps);
    }

    // Writes nSteps + 1 points and returns the next free position. Neighbouring segments both
    // write the point they share.
    POINT* Evaluate(POINT* pOut) const
    {
        *pOut++ = {Trunc(x0), Trunc(y0)};
        for (int k = 1; k <= nSteps; ++k) {
            const float u = static_cast<float>(k) / static_cast<float>(nSteps);
            // h1 runs from 0 to 1, while h2 and h3 are 0 at both ends. The curve therefore starts
            // and ends exactly on the segment's points, and the tangents shape only what lies
            // between.
            const float h1 = u * u * (3 - 2 * u);
            const float h2 = u * (u - 1) * (u - 1);
            const float h3 = u * u * (u - 1);
            *pOut++ = {Trunc(x0 + dx * h1 + tx0 * h2 + tx1 * h3), Trunc(y0 + dy * h1 + ty0 * h2 + ty1 * h3)};
        }
        return pOut;
    }
};

bool SamePoint(POINT a, POINT b)
{
    return a.x == b.x && a.y == b.y;
}

} // namespace spline_curve

// Swapping with an empty vector gives the memory back, which clear would not do. The samples are
// left alone.
void CubicSplineCurve::Free()
{
    for (std::vector<float>* p : {&m_x, &m_y, &m_dx, &m_dy, &m_tx, &m_ty, &m_ex, &m_ey, &m_r, &m_a, &m_b, &m_c,
                                  &m_arrSweep})
        std::vector<float>().swap(*p);
    std::vector<POINT>().swap(m_arrScratch);
    m_nCount = 0;
    m_nCapacity = 0;
}

void CubicSplineCurve::FreeOutput()
{
    std::vector<POINT>().swap(m_arrOutput);
    m_nOutputCount = 0;
}

// Growing discards the old contents and sets the point count to 0, so this must run before the
// arrays are filled. All arrays have one common size.
void CubicSplineCurve::Reserve(int nSize)
{
    if (m_nCapacity >= nSize)
        return;
    Free();
    for (std::vector<float>* p : {&m_x, &m_y, &m_dx, &m_dy, &m_tx, &m_ty, &m_ex, &m_ey, &m_r, &m_a, &m_b, &m_c,
                                  &m_arrSweep})
        p->resize(static_cast<size_t>(nSize));
    m_arrScratch.resize(static_cast<size_t>(nSize));
    m_nCapacity = nSize;
}

// Drops points equal to their predecessor, because a segment of no length would put a zero into
// the length ratios. A closed input of one or two points is treated as open.
bool CubicSplineCurve::Prepare(const POINT* pPoints, int nCount)
{
    using spline_curve::SamePoint;
    const bool bClosedInput = m_bClosed && nCount > 2;
    Reserve(std::max(nCount, 2) + (bClosedInput ? spline_curve::kClosedLeadPoints : 0));
    if (!bClosedInput) {
        m_x[0] = static_cast<float>(pPoints[0].x);
        m_y[0] = static_cast<float>(pPoints[0].y);
        int n = 1;
        for (int i = 1; i < nCount; ++i) {
            if (SamePoint(pPoints[i], pPoints[i - 1]))
                continue;
            m_x[n] = static_cast<float>(pPoints[i].x);
            m_y[n] = static_cast<float>(pPoints[i].y);
            ++n;
        }
        // When all points coincide, a second one is made 2 units away on both axes, so (10,10)
        // becomes a short stroke to (12,12).
        if (n == 1) {
            m_x[1] = m_x[0] + 2;
            m_y[1] = m_y[0] + 2;
            n = 2;
        }
        m_nCount = n;
        return true;
    }
    int k = 0;
    m_arrScratch[k++] = pPoints[0];
    for (int i = 1; i < nCount; ++i) {
        if (!SamePoint(pPoints[i], pPoints[i - 1]))
            m_arrScratch[k++] = pPoints[i];
    }
    // A closing point that repeats the first would make a segment of no length.
    while (k > 1 && SamePoint(m_arrScratch[k - 1], m_arrScratch[0]))
        --k;
    // The two lead-in points of each end need two distinct points.
    if (k < 2)
        return false;
    int n = 0;
    const auto put = [&](POINT pt) {
        m_x[n] = static_cast<float>(pt.x);
        m_y[n] = static_cast<float>(pt.y);
        ++n;
    };
    // Four distinct points 0 1 2 3 become 2 3 0 1 2 3 0 1, so the seam lies inside the solved run
    // and gets tangents like any other joint.
    put(m_arrScratch[k - 2]);
    put(m_arrScratch[k - 1]);
    for (int i = 0; i < k; ++i)
        put(m_arrScratch[i]);
    put(m_arrScratch[0]);
    put(m_arrScratch[1]);
    m_nCount = n;
    return true;
}

// Needs at least two prepared points, which Prepare guarantees. The ratio is a segment's length
// over the next one's; the last segment has no successor and gets 1.
void CubicSplineCurve::ComputeTangents()
{
    const int n = m_nCount;
    for (int i = 0; i + 1 < n; ++i) {
        m_dx[i] = m_x[i + 1] - m_x[i];
        m_dy[i] = m_y[i + 1] - m_y[i];
    }
    const auto length = [&](int i) { return std::sqrt(m_dx[i] * m_dx[i] + m_dy[i] * m_dy[i]); };
    for (int i = 0; i + 2 < n; ++i)
        m_r[i] = length(i) / length(i + 1);
    m_r[n - 2] = 1;
    ComputeAxisTangents(m_dx, m_tx);
    ComputeAxisTangents(m_dy, m_ty);
    // A joint's tangent is scaled to the segment that starts there. Multiplying by the ratio
    // converts it for the segment that ends there: with lengths 10 and 5 the end tangent is twice
    // the stored one.
    for (int i = 0; i + 1 < n; ++i) {
        m_ex[i] = m_tx[i + 1] * m_r[i];
        m_ey[i] = m_ty[i + 1] * m_r[i];
    }
}

// Sets up one row per point. The inner rows make the second derivative continuous across a joint,
// allowing for unequal lengths, and the two end rows make it zero. On entry t is only storage: it
// takes the right-hand side and comes back as the solution.
void CubicSplineCurve::ComputeAxisTangents(const std::vector<float>& d, std::vector<float>& t)
{
    const int n = m_nCount;
    m_a[0] = 0;
    m_b[0] = 2;
    m_c[0] = m_r[0];
    t[0] = 3 * d[0];
    for (int j = 1; j + 1 < n; ++j) {
        const float r0 = m_r[j - 1];
        m_a[j] = 1;
        m_b[j] = 2 * r0 * (r0 + 1);
        m_c[j] = r0 * r0 * m_r[j];
        t[j] = 3 * (r0 * r0 * d[j] + d[j - 1]);
    }
    m_a[n - 1] = 1;
    m_b[n - 1] = 2 * m_r[n - 2];
    m_c[n - 1] = 0;
    t[n - 1] = 3 * d[n - 2];
    SolveTridiagonal(t);
}

// Jacobi sweeps: every new value comes from the previous sweep's values only.
void CubicSplineCurve::SolveTridiagonal(std::vector<float>& t)
{
    const int n = m_nCount;
    std::vector<float>& rhs = m_arrSweep;
    // The right-hand side arrives in t, which the sweeps overwrite, so it is saved first.
    std::copy(t.begin(), t.begin() + n, rhs.begin());
    std::vector<float> old(static_cast<size_t>(n));
    // The first guess ignores the neighbours and divides by the diagonal alone.
    for (int i = 0; i < n; ++i)
        t[i] = rhs[i] / m_b[i];
    for (int nSweep = 0; nSweep < spline_curve::kSweeps; ++nSweep) {
        std::copy(t.begin(), t.begin() + n, old.begin());
        for (int i = 0; i < n; ++i) {
            float v = rhs[i];
            if (i > 0)
                v -= m_a[i] * old[i - 1];
            if (i + 1 < n)
                v -= m_c[i] * old[i + 1];
            t[i] = v / m_b[i];
        }
    }
}

// The tangents can be zero here because the number of steps depends only on the differences.
int CubicSplineCurve::SegmentSampleCount(int i) const
{
    spline_curve::HermiteSegment segment{m_x[i], m_y[i], m_dx[i], m_dy[i], 0, 0, 0, 0};
    segment.Init();
    return segment.nSteps + 1;
}

// Summed in 64 bits: at up to 8193 samples a segment, about 262,000 long segments would overflow
// an int.
long long CubicSplineCurve::TotalSampleCount() const
{
    long long nTotal = 0;
    for (int i = 0; i + 1 < m_nCount; ++i)
        nTotal += SegmentSampleCount(i);
    return nTotal;
}

void CubicSplineCurve::SampleSegments()
{
    POINT* pOut = m_arrOutput.data();
    for (int i = 0; i + 1 < m_nCount; ++i) {
        spline_curve::HermiteSegment segment{m_x[i], m_y[i], m_dx[i], m_dy[i], m_tx[i], m_ty[i], m_ex[i], m_ey[i]};
        segment.Init();
        pOut = segment.Evaluate(pOut);
    }
}

void CubicSplineCurve::Compute(const POINT* pPoints, int nCount, BOOL bClosed)
{
    m_bClosed = bClosed;
    m_nOutputCount = 0;
    if (pPoints == nullptr || nCount <= 0 || !Prepare(pPoints, nCount)) {
        m_nCount = 0;
        return;
    }
    ComputeTangents();
    const long long nTotal = TotalSampleCount();
    // Tested before the buffer is resized, so an oversized curve allocates no output.
    if (nTotal > spline_curve::kMaxOutputPoints) {
        m_nCount = 0;
        return;
    }
    // The buffer is not shrunk, so it may hold old samples past m_nOutputCount.
    if (m_arrOutput.size() < static_cast<size_t>(nTotal))
        m_arrOutput.resize(static_cast<size_t>(nTotal));
    SampleSegments();
    m_nOutputCount = static_cast<int>(nTotal);
}

int CubicSplineCurve::GetPointCount() const
{
    // A closed input that was wrapped has at least six prepared points; one treated as open has
    // two and keeps all its samples.
    if (!m_bClosed || m_nCount < spline_curve::kClosedSkipMinimum)
        return m_nOutputCount;
    // For 2 3 0 1 2 3 0 1 the last three segments repeat the first three and have the same sample
    // counts. Taking those counts off the end leaves one full loop, 2 3 0 1 2.
    int nSkipped = 0;
    for (int i = 0; i < spline_curve::kClosedSkipSegments && i + 1 < m_nCount; ++i)
        nSkipped += SegmentSampleCount(i);
    return m_nOutputCount - nSkipped;
}
