/*
 * Keeps a thin straight piece as a start point, an end point and a radius, and handles its
 * creation by dragging, its scale, rotate and reshape tracks, its hit test, its records and its
 * property sheet. The ends sit unnormalised in m_rcEnds, which also serves as the frame. A track
 * begins with SaveEnds; scaling, rotating and dragging an end then compute from the saved ends, so
 * rounding does not build up. HitTest leaves a hit code that ReshapeStep reads to choose between
 * moving an end and changing the radius. Loading first settles from the document's version whether
 * a scale line is stored.
 */
#include "chemistry/apparatus/CPWandIF.h"

#include <algorithm>
#include <cmath>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "app/QLDoc.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/CPSegmentFrame.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/ui/WinUser.h"

IMPLEMENT_DYNCREATE(CCPWandIF, CGPPhysicsIF)

namespace cp_wand {

constexpr int kRodRadius = 60;           // 1/100 mm
constexpr int kThermometerRadius = 80;   // 1/100 mm
// In 1/100 mm, so 1 mm. It is stored as it is, while the radius is converted to document units.
constexpr int kDefaultTickSpacing = 100;
constexpr int kDefaultLength = 4000;     // 1/100 mm, straight down
constexpr int kCreationNudge = 4;
constexpr int kSegmentTolerance = 34;
constexpr DWORD kScaleLineWidth = 20;
constexpr COLORREF kColumnGrey = 0x808080;
constexpr double kPi = 3.14159265358979323846;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsBackground = 1327;
constexpr UINT kIdsRotation = 1329;
constexpr UINT kIdsHighlight = 1325;
constexpr UINT kIdsScale = 1326;
constexpr UINT kIdsColumn = 1323;

} // namespace cp_wand

// Takes the ends in any order and keeps that order, so left may exceed right. The bounding
// rectangle is brought up to date here as well.
void CCPWandIF::SetEnds(POINT ptStart, POINT ptEnd)
{
    m_rcEnds = RECT{ptStart.x, ptStart.y, ptEnd.x, ptEnd.y};
    RecomputeBoundRect();
}

RECT* CCPWandIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_rcEnds;
    // Callers get the ends as they lie: a piece drawn upwards has top greater than bottom.
    return pOut;
}

void CCPWandIF::InitFromParams(const PgCreateParams* pParams)
{
    using namespace cp_wand;
    // Only the low byte of the option counts, so 0x0102 gives 2, the thermometer. Without
    // parameters or an option the piece is a glass rod.
    m_byVariant = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF) : 0;
    // Needs the variant set above. The pointed tube shares the rod's radius.
    m_nRadius = HundredthsMmToDocUnits(m_byVariant == kThermometer ? kThermometerRadius : kRodRadius);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_byFlags = defaults.bDrawPolish != 0 ? kPolishFlag : 0;
    m_arrReserved = {0, 0};
    m_nTickSpacing = kDefaultTickSpacing;
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    SetRotatable(TRUE);
    SetRefPointMovable(TRUE);
    m_outline = defaults.outlineStyle;
    m_highlightLine = defaults.polishStyle;
    // The scale line and the column fill are fixed here instead of coming from the apparatus
    // defaults.
    m_scaleLine = LineAttr();
    m_scaleLine.byDashType = kDashSolid;
    m_scaleLine.nWidth = kScaleLineWidth;
    m_scaleLine.crColor = 0;
    m_background = defaults.backgroundFill;
    m_columnFill = SFillStyle(kFillSolid, kColumnGrey, 0, -1);
}

// ---- Creation

int CCPWandIF::OnCreateStart(int x, int y, UINT nFlags)
{
    m_rcEnds = RECT{x, y, x, y};
    RecomputeBoundRect();
    // The end starts 4 units away from the start. Adding 0LL makes the sum 64 bits wide, so
    // PgSaturate can limit it before it overflows an int.
    return OnCreateDrag(PgSaturate(x + 0LL + cp_wand::kCreationNudge), PgSaturate(y + 0LL + cp_wand::kCreationNudge), nFlags);
}

int CCPWandIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    // With Shift down the point is aligned against the start before it is stored, so the bounding
    // rectangle and the outline both use the aligned end.
    POINT pt = {x, y};
    if (IsKeyDown(VK_SHIFT))
        AlignSegmentEnd(&pt, GetStart());
    m_rcEnds.right = pt.x;
    m_rcEnds.bottom = pt.y;
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

// Only the height is tested: a horizontal drag also gives the piece straight down.
int CCPWandIF::OnCreateEnd(int x, int y, UINT nFlags)
{
    using namespace cp_wand;
    OnCreateDrag(x, y, nFlags);
    // The height comes from the bounding rectangle, so dragging upwards counts as much as dragging
    // downwards.
    const RECT& rc = BoundRect();
    if (rc.bottom - 0LL - rc.top < HundredthsMmToDocUnits(kGPLeastFrameHundredthsMm)) {
        // Puts the end exactly below the start, 4000 hundredths or 40 mm away.
        m_rcEnds.right = PgSaturate(m_rcEnds.left + 0LL + HundredthsMmToDocUnits(0));
        m_rcEnds.bottom = PgSaturate(m_rcEnds.top + 0LL + HundredthsMmToDocUnits(kDefaultLength));
    }
    RecomputeBoundRect();
    ResetRefPoint();
    return 1;
}

// ---- Tracks

void CCPWandIF::SaveEnds()
{
    // The rotation is saved along with the ends because RotateStep adds its angle to it.
    m_savedEnds = {GetStart(), GetEnd()};
    m_nRotationAtBegin = GetRotation();
}

void CCPWandIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    POINT scaled[2];
    // Scales the saved ends, not the current ones, so steps do not compound. If no scaling
    // results, the ends of the last step stay.
    if (!CCPFramedIF::ScalePointsUniformly(rcOld, rcNew, m_savedEnds.data(), scaled, 2))
        return;
    SetEnds(scaled[0], scaled[1]);
}

// The rotation is the one at the track's begin plus the whole angle rounded, so ends and
// rotation never part however many steps the track takes.
void CCPWandIF::RotateStep(PgDragRecord* pRecord)
{
    POINT turned[2];
    RotateSegmentEnds(m_savedEnds.data(), pRecord->ptCentre, pRecord->dTotalAngle, turned);
    // Turns radians into hundredths of a degree: a quarter turn, about 1.5708, gives 9000.
    const long long nTurn = std::llround(pRecord->dTotalAngle * 18000.0 / cp_wand::kPi);
    SetRotation(ReducedAngle(m_nRotationAtBegin + nTurn));
    SetEnds(turned[0], turned[1]);
}

void CCPWandIF::ReshapeStep(PgDragRecord* pRecord)
{
    const int nCode = GetHitCode();
    // The radius becomes the pointer's distance from the axis, so both side handles work alike.
    // With ends (0,0) and (100,0) and the pointer at (40,30), the foot is (40,0) and the radius
    // 30.
    if (nCode == kHitSidePlus || nCode == kHitSideMinus) {
        const POINT a = GetStart();
        const POINT b = GetEnd();
        const DPOINT p = {static_cast<double>(pRecord->ptCurrent.x), static_cast<double>(pRecord->ptCurrent.y)};
        DPOINT foot;
        PerpendicularFoot(&foot, p, DPOINT{static_cast<double>(a.x), static_cast<double>(a.y)},
                          DPOINT{static_cast<double>(b.x), static_cast<double>(b.y)});
        const double d = PointDistance(p, foot);
        // A distance that is not finite leaves the radius alone. The limit of 2.0e9 keeps the
        // conversion to an integer in range, and fractions are cut off.
        m_nRadius = std::isfinite(d) ? PgClampCoordinate(PgSaturate(static_cast<long long>(std::min(d, 2.0e9)))) : m_nRadius;
    } else if (nCode == kHitStart || nCode == kHitEnd) {
        const size_t nEnd = nCode == kHitStart ? 0 : 1;
        // Saved end plus total offset: from 100 with a total of 15 the end is at 115, however many
        // steps led there.
        POINT pt = {PgSaturate(m_savedEnds[nEnd].x + 0LL + pRecord->szTotal.cx),
                    PgSaturate(m_savedEnds[nEnd].y + 0LL + pRecord->szTotal.cy)};
        // Alt does here what Shift does during creation, with the end not being dragged as the
        // reference.
        if (IsKeyDown(VK_MENU))
            AlignSegmentEnd(&pt, nEnd == 0 ? GetEnd() : GetStart());
        if (nEnd == 0)
            SetEnds(pt, GetEnd());
        else
            SetEnds(GetStart(), pt);
    }
    // SetEnds has already done this for an end handle, but a side handle changes only the radius
    // and relies on this call.
    RecomputeBoundRect();
}

void CCPWandIF::EndReshape(PgDragRecord* pRecord)
{
    // One last step takes in the position at release before the reference point is reset.
    ReshapeStep(pRecord);
    RecomputeBoundRect();
    ResetRefPoint();
}

int CCPWandIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    // A hit found by the base wins over the handles and the body.
    if (const int nBase = CPgInterface::HitTest(pt, lFirst, lSecond); nBase != kPgHitMiss)
        return nBase;
    const CPSegmentHandles handles = GetSegmentHandles(GetStart(), GetEnd(), m_nRadius);
    // Must follow the order of the handles. The third has code 0, which matches no branch of
    // ReshapeStep, so dragging it changes neither ends nor radius.
    static constexpr int kCodes[kSegmentHandles] = {kHitStart, kHitEnd, 0, kHitSidePlus, kHitSideMinus};
    const int nHandle = FindSegmentHandle(handles, pt);
    if (nHandle >= 0) {
        SetHitCode(kCodes[nHandle]);
        return kPgHitHandle;
    }
    return IsPointNearSegment(GetStart(), GetEnd(), pt, m_nRadius, cp_wand::kSegmentTolerance) ? kPgHitInside : kPgHitMiss;
}

// ---- Records and sheet

void CCPWandIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // Four bytes and six longs make the 28 bytes of kLeadingBlockSize; a new field has to change
    // that constant and ReadLeadingBlock too.
    const BYTE head[4] = {m_byFlags, m_byVariant, m_arrReserved[0], m_arrReserved[1]};
    pFile->Write(head, sizeof(head));
    pFile->WriteLong(m_rcEnds.left);
    pFile->WriteLong(m_rcEnds.top);
    pFile->WriteLong(m_rcEnds.right);
    pFile->WriteLong(m_rcEnds.bottom);
    pFile->WriteLong(m_nRadius);
    pFile->WriteLong(m_nTickSpacing);
}

void CCPWandIF::ReadLeadingBlock(CEasyFile* pFile)
{
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    m_byFlags = head[0];
    m_byVariant = head[1];
    m_arrReserved = {head[2], head[3]};
    LONG words[6] = {};
    // Radius and tick spacing go through the same clamp as the coordinates.
    for (LONG& n : words)
        n = PgClampCoordinate(pFile->ReadLong());
    // Not normalised, since the order of the corners tells start from end.
    m_rcEnds = RECT{words[0], words[1], words[2], words[3]};
    m_nRadius = words[4];
    m_nTickSpacing = words[5];
}

// The scale line follows the column fill in every record but a document's of an older form.
void CCPWandIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {&m_highlightLine, nullptr}, {nullptr, &m_background}, {nullptr, &m_columnFill}};
    if (!m_bReadingWithoutScaleLine)
        pRecords->push_back({&m_scaleLine, nullptr});
}

BOOL CCPWandIF::StreamHasScaleLine() const
{
    const auto* pDoc = dynamic_cast<const CQLDoc*>(GetDocument());
    // Without such a document, or without a stored version for this type, the record is taken to
    // be of the current form.
    if (pDoc == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    if (pDoc->GetStoredObjectVersion(kTypeId, &dwVersion, nullptr) < 0)
        return TRUE;
    // Version 0x300 gives FALSE and 0x301 gives TRUE.
    return dwVersion >= kVersionWithScaleLine ? TRUE : FALSE;
}

// A record of the older form keeps the scale line's constructor defaults.
BOOL CCPWandIF::LoadFromStream(CEasyFile* pFile)
{
    // Has to be set before the base load, because GetAttribRecords uses it to leave the scale line
    // out of the list.
    m_bReadingWithoutScaleLine = !StreamHasScaleLine();
    if (m_bReadingWithoutScaleLine)
        m_scaleLine = LineAttr();
    try {
        CGPPhysicsIF::LoadFromStream(pFile);
    } catch (...) {
        // Cleared on failure too; left set, it would make later record lists omit the scale line.
        m_bReadingWithoutScaleLine = FALSE;
        throw;
    }
    m_bReadingWithoutScaleLine = FALSE;
    return TRUE;
}

int CCPWandIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_wand;
    CAttribSheetDlg sheet;
    CGPAttribPages pages;
    pages.Add(&sheet, {{&m_outline, nullptr}, {nullptr, &m_background}}, {kIdsOutline, kIdsBackground});
    // The page edits a copy, which ApplyRotationPage takes over only after OK.
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, kIdsRotation, 0, 0u);
    CGPAttribPages extraPages;
    // The pointed tube gets neither of the extra sets of pages.
    if (m_byVariant == kGlassRod)
        extraPages.Add(&sheet, {{&m_highlightLine, nullptr}}, {kIdsHighlight});
    else if (m_byVariant == kThermometer)
        extraPages.Add(&sheet, {{&m_scaleLine, nullptr}, {nullptr, &m_columnFill}}, {kIdsScale, kIdsColumn});
    if (sheet.DoModal() != IDOK)
        return 0;
    ApplyRotationPage(nAngle);
    // Drops every bit but the polish flag: 0x07 becomes 0x02.
    m_byFlags &= kPolishFlag;
    RecomputeBoundRect();
    return 1;
}
