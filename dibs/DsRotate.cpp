// Rotation and skew by nearest neighbour. Both work on stored rows, so the geometry is that of
// a picture whose y axis points up; pixels no source pixel covers are white.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "dibs/DibsExports.h"
#include "dibs/Sampling.h"

namespace dsrotate {

// Rotates and skews by working backwards from the result: for an output pixel, a locate function
// computes the source position it comes from. DsRotateBitmap and DsSkewBitmap check the source
// with IsSampleable, work out the size of the result, create it with CreateLike and hand locate to
// SampleInto at the source's depth.
bool IsSampleable(const DibSection* pSource, dibs::Surface& s)
{
    return dibs::SurfaceOf(pSource, s) && dibs::IsPixelFormat(s.Header());
}

}  // namespace dsrotate

DibSection* DsRotateBitmap(const DibSection* pSource, double dAngle)
{
    dibs::Surface s, out;
    if (!dsrotate::IsSampleable(pSource, s))
        return nullptr;
    const int nHalfWidth = s.nWidth / 2, nHalfHeight = s.nHeight / 2;
    const double c = std::cos(dAngle), sn = std::sin(dAngle);
    // The two corner vectors (W/2, H/2) and (W/2, -H/2), rotated.
    int x1, y1, x2, y2;
    if (!dibs::TruncToInt(nHalfWidth * c - nHalfHeight * sn, x1) || !dibs::TruncToInt(nHalfWidth * sn + nHalfHeight * c, y1) ||
        !dibs::TruncToInt(nHalfWidth * c + nHalfHeight * sn, x2) || !dibs::TruncToInt(nHalfWidth * sn - nHalfHeight * c, y2))
        return nullptr;
    // The other two corners are mirror images of these, so the larger absolute value doubled spans
    // the picture. A 100 by 50 source turned by a right angle becomes 50 by 100.
    const int nWidth = 2 * std::max(std::abs(x1), std::abs(x2));
    const int nHeight = 2 * std::max(std::abs(y1), std::abs(y2));
    if (nWidth <= 0 || nHeight <= 0)
        return nullptr;
    DibSection* pResult = dibs::CreateLike(pSource, nWidth, nHeight, out);
    if (!pResult)
        return nullptr;
    // The way back to the source is a rotation by the opposite angle.
    const double ci = std::cos(-dAngle), si = std::sin(-dAngle);
    // The terms of each column are the same on every row.
    std::vector<double> arrColumnX(static_cast<std::size_t>(nWidth)), arrColumnY(static_cast<std::size_t>(nWidth));
    for (int j = 0; j < nWidth; ++j) {
        const double x = j - nWidth / 2;
        arrColumnX[std::size_t(j)] = nHalfWidth + x * ci;
        arrColumnY[std::size_t(j)] = nHalfHeight + x * si;
    }
    // The row terms are kept until i changes, and -1 forces them to be computed first. Because
    // locate changes these variables, calls to it must not run concurrently.
    int nRowOfTerms = -1;
    double dRowX = 0, dRowY = 0;
    auto locate = [&](int i, int j, double& dColumn, double& dRow) {
        if (i != nRowOfTerms) {
            const double y = i - nHeight / 2;
            dRowX = y * si, dRowY = y * ci, nRowOfTerms = i;
        }
        // Unrotated at width 100, column 10 lies at x = -40 and comes back as 50 - 40 + 0.5 =
        // 10.5.
        dColumn = arrColumnX[std::size_t(j)] - dRowX + 0.5;
        dRow = arrColumnY[std::size_t(j)] + dRowY + 0.5;
    };
    dibs::DispatchDepth(s.nBitCount, [&]<int B>() { dibs::SampleInto<B>(s, out, locate); });
    return pResult;
}

DibSection* DsSkewBitmap(const DibSection* pSource, double dAngleX, double dAngleY)
{
    dibs::Surface s, out;
    if (!dsrotate::IsSampleable(pSource, s))
        return nullptr;
    const double t1 = std::tan(dAngleX), t2 = std::tan(dAngleY), d = 1 + t1 * t2;
    int dx, dy;
    if (!dibs::TruncToInt(std::fabs(t1 * s.nHeight), dx) || !dibs::TruncToInt(std::fabs(t2 * s.nWidth), dy))
        return nullptr;
    // The sums are made in 64 bits so that a size too large for int is caught before the
    // narrowing.
    const std::int64_t nWidth64 = std::int64_t(s.nWidth) + dx, nHeight64 = std::int64_t(s.nHeight) + dy;
    if (nWidth64 <= 0 || nHeight64 <= 0 || nWidth64 > INT32_MAX || nHeight64 > INT32_MAX)
        return nullptr;
    DibSection* pResult = dibs::CreateLike(pSource, int(nWidth64), int(nHeight64), out);
    if (!pResult)
        return nullptr;
    // A negative t1 moves points left and a positive t2 lowers their row, so the shift brings them
    // back to 0. With t1 = -0.5 and 40 rows, dx is 20.
    const int nShiftX = t1 < 0 ? dx : 0, nShiftY = t2 > 0 ? dy : 0;
    auto locate = [&](int i, int j, double& dColumn, double& dRow) {
        // With d at 0 the skew flattens the picture onto a line and has no inverse; -1 lies
        // outside the source.
        if (d == 0) {
            dColumn = dRow = -1;  // nothing is covered
            return;
        }
        const double x = j - nShiftX, y = i - nShiftY;
        // These two lines invert x + t1 * y and y - t2 * x, which is where d = 1 + t1 * t2 comes
        // from.
        dColumn = (x - t1 * y) / d + 0.5;
        dRow = (y + t2 * x) / d + 0.5;
    };
    dibs::DispatchDepth(s.nBitCount, [&]<int B>() { dibs::SampleInto<B>(s, out, locate); });
    return pResult;
}
