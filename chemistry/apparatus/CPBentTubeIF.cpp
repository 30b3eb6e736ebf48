/*
 * Gives tubes built from points and straight legs their shared state, storage, hit testing and
 * drawing, while a derived class supplies the geometry through virtual calls. Point order,
 * handles, legs, sleeve checks and the closed band come from those calls; the code here loops over
 * whatever they return. Points and extents are in document units and become device pixels in
 * DevicePoint and DeviceLength. WriteFields and ReadFields share GetBlockPointOrder() and
 * GetStyleRecords(), so a change to either list changes the stored format in both directions.
 */
#include "chemistry/apparatus/CPBentTubeIF.h"

#include <cstring>

#include "Pg/ApparatusDefaultsSite.h"
#include "Pg/PgView.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "mathkit/StyledDC.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CCPBentTubeIF, CCPTubeIF)

namespace cp_bent_tube {

constexpr int kTubeRadius = 35;
constexpr int kSleeveThickness = 50;
constexpr DWORD kSleeveLineWidth = 20;
constexpr COLORREF kSleeveColor = 0xC0C0C0;
constexpr int kSegmentTolerance = 34;
// The block's head: a reserved byte, the flags and two reserved bytes; the three lengths end it.
constexpr UINT kHeadSize = 4;
constexpr UINT kLengthsSize = 12;

} // namespace cp_bent_tube

void CCPBentTubeIF::InitBentTube(const PgCreateParams* pParams)
{
    using namespace cp_bent_tube;
    // These fields are set before the base initialisation and the style records after it, so the
    // document's outline and background replace anything the base put there.
    m_nTubeRadius = kTubeRadius;
    m_nSleeveLength = GetDefaultSleeveLength();
    m_nSleeveThickness = kSleeveThickness;
    m_byTubeFlags = GetDefaultFlags();
    m_arrReserved = {0, 0, 0};
    CCPTubeIF::InitFromParams(pParams);
    ApparatusDefaults defaults;
    // The cast yields null when the document is no defaults site; the default-constructed record
    // then supplies both styles.
    if (auto* pSite = dynamic_cast<CApparatusDefaultsSite*>(GetDocument()))
        pSite->GetApparatusDefaults(&defaults);
    m_outlineStyle = defaults.outlineStyle;
    m_backgroundFill = defaults.backgroundFill;
    m_sleeveStyle = LineAttr();
    m_sleeveStyle.byDashType = 1;
    m_sleeveStyle.nWidth = kSleeveLineWidth;
    m_sleeveStyle.crColor = 0;
    m_sleeveFill = SFillStyle(0, kSleeveColor, 0, -1);
}

// The radius widens the rectangle as document units.
RECT* CCPBentTubeIF::ComputeExtent(RECT* pOut)
{
    // The buffer holds kMostPoints entries, so GetPointCount() must not exceed that.
    std::array<POINT, kMostPoints> points = {};
    for (int i = 0; i < GetPointCount(); ++i)
        points[static_cast<size_t>(i)] = GetPoint(i);
    BoundingRectOfPoints(points.data(), GetPointCount(), pOut);
    NormalizeRectInPlace(pOut);
    // The sums run in long long and are saturated afterwards, so a coordinate near the limit of
    // LONG cannot wrap. A rectangle of 100, 200, 400, 200 with radius 35 becomes 65, 165, 435,
    // 235.
    const LONG r = PgClampCoordinate(m_nTubeRadius);
    *pOut = RECT{PgSaturate(static_cast<long long>(pOut->left) - r), PgSaturate(static_cast<long long>(pOut->top) - r),
                 PgSaturate(static_cast<long long>(pOut->right) + r), PgSaturate(static_cast<long long>(pOut->bottom) + r)};
    return pOut;
}

// Handles by their points, then the legs as segments of the radius's width; no base handles.
int CCPBentTubeIF::HitTest(POINT pt, LPARAM /*lFirst*/, LPARAM /*lSecond*/)
{
    if (IsHidden() || IsHitDisabled())
        return kPgHitMiss;
    // Handles are tried before legs, so a point near both picks the handle. Within each list the
    // first match wins, and a miss leaves the hit code as it was.
    for (const HandleCode& handle : GetHandleCodes()) {
        if (IsPointNearPoint(handle.pt, pt, 0, kHitPointTolerance)) {
            SetHitCode(handle.nCode);
            return kPgHitHandle;
        }
    }
    const int nWidth = PgClampCoordinate(m_nTubeRadius);
    for (const LegCode& leg : GetLegCodes()) {
        if (IsPointNearSegment(leg.ptFrom, leg.ptTo, pt, nWidth, cp_bent_tube::kSegmentTolerance)) {
            SetHitCode(leg.nCode);
            return kPgHitInside;
        }
    }
    return kPgHitMiss;
}

POINT CCPBentTubeIF::DevicePoint(int nIndex) const
{
    POINT pt = GetPoint(nIndex);
    PgDocToDevice(&pt, 1, GetBoardViewContext());
    return pt;
}

int CCPBentTubeIF::DeviceLength(int nHundredthsMm) const
{
    return PgDocLengthToDevice(HundredthsMmToDocUnits(PgClampCoordinate(nHundredthsMm)), 1);
}

void CCPBentTubeIF::DrawDragOutline(CDC* pDC)
{
    if (pDC == nullptr)
        return;
    const CPTubeFigure band = GetBand();
    (void)PolyDrawCompat(pDC, band.points.data(), band.types.data(), static_cast<int>(band.points.size()));
}

void CCPBentTubeIF::DrawBandAndSleeves(CDC* pDC, const std::vector<std::pair<BYTE, CPTubeFigure>>& sleeves)
{
    // The sleeves are drawn after the band so that they cover it; with flags 0x02 only the pairs
    // whose byte contains that bit appear.
    const CPTubeFigure band = GetBand();
    DrawFilledFigure(pDC, band.points, band.types, &m_backgroundFill, &m_outlineStyle);
    for (const auto& [byBit, sleeve] : sleeves) {
        if ((m_byTubeFlags & byBit) != 0)
            DrawFilledFigure(pDC, sleeve.points, sleeve.types, &m_sleeveFill, &m_sleeveStyle);
    }
}

// ---- Records: the head, the points in the class's order, the three lengths, then outline,
// background, sleeve fill and sleeve line, in every form.

std::vector<CPStyleRecord> CCPBentTubeIF::GetStyleRecords()
{
    using Kind = CPStyleRecord::Kind;
    // The pointers lead into this object: ReadFields fills the members through them, and the list
    // must not outlive the tube.
    return {{Kind::Line, &m_outlineStyle}, {Kind::Fill, &m_backgroundFill}, {Kind::Fill, &m_sleeveFill}, {Kind::Line, &m_sleeveStyle}};
}

void CCPBentTubeIF::WriteFields(CEasyFile* pFile, RecordForm /*form*/) const
{
    using namespace cp_bent_tube;
    // The flags sit at offset 1 between reserved bytes, which go back in the places they were read
    // from.
    const BYTE head[kHeadSize] = {m_arrReserved[0], m_byTubeFlags, m_arrReserved[1], m_arrReserved[2]};
    pFile->Write(head, kHeadSize);
    for (int nIndex : GetBlockPointOrder()) {
        const LONG words[2] = {GetPoint(nIndex).x, GetPoint(nIndex).y};
        pFile->Write(words, sizeof(words));
    }
    const LONG lengths[3] = {m_nTubeRadius, m_nSleeveLength, m_nSleeveThickness};
    pFile->Write(lengths, kLengthsSize);
    WriteStyleRecords(pFile, const_cast<CCPBentTubeIF*>(this)->GetStyleRecords());
}

void CCPBentTubeIF::ReadFields(CEasyFile* pFile, RecordForm /*form*/)
{
    using namespace cp_bent_tube;
    const std::vector<int> order = GetBlockPointOrder();
    // With three points this is 4 + 24 + 12 = 40 bytes. The block is read whole, so a short one
    // throws before a member changes.
    const UINT nSize = kHeadSize + static_cast<UINT>(order.size()) * 8 + kLengthsSize;
    std::vector<BYTE> block(nSize);
    if (pFile->Read(block.data(), nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    ReadStyleRecords(pFile, GetStyleRecords());
    m_arrReserved = {block[0], block[2], block[3]};
    m_byTubeFlags = block[1];
    for (size_t i = 0; i < order.size(); ++i) {
        LONG words[2] = {};
        std::memcpy(words, block.data() + kHeadSize + i * 8, sizeof(words));
        SetPoint(order[i], POINT{PgClampCoordinate(words[0]), PgClampCoordinate(words[1])});
    }
    LONG lengths[3] = {};
    std::memcpy(lengths, block.data() + kHeadSize + order.size() * 8, kLengthsSize);
    // The lengths are kept as read, unlike the points; ComputeExtent, HitTest and DeviceLength
    // clamp them at each use.
    m_nTubeRadius = lengths[0];
    m_nSleeveLength = lengths[1];
    m_nSleeveThickness = lengths[2];
}

int CCPBentTubeIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    return ShowTubeSheet(TubeSheet{&m_outlineStyle, &m_sleeveStyle, &m_backgroundFill, &m_sleeveFill, &m_byTubeFlags,
                                   GetSleeveChecks(), &m_nTubeRadius, &m_nSleeveLength});
}
