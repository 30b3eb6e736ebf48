/*
 * Holds the editing side of an upright U-tube: its frame in document units, its fills and line
 * styles, and what is stored of them. Drag steps change the frame directly, while creation,
 * scaling and reshaping finish in RebuildAfterEdit, which brings the channel region, bounding
 * rectangle and reference point up to date. The region is a cache in device pixels that hit tests
 * use; it is released when the parameters are read or the property sheet closes, and built again
 * on demand.
 */
#include "physics/GPUTubeIF.h"

#include <algorithm>
#include <cstring>

#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgSheetItems.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageCommonEditDlg.h"
#include "graphics/PageUtubeDlg.h"
#include "graphics/PropertyPageIds.h"
#include "mathkit/GeoMath.h"
#include "mathkit/HitTest.h"
#include "physics/ApparatusDefaults.h"
#include "platform/gdi/DC.h"

IMPLEMENT_DYNCREATE(CGPUTubeIF, CGPPhysicsIF)

namespace gp_utube {

constexpr int kDefaultWidth = 1500;    // 1/100 mm
constexpr int kDefaultHeight = 2400;   // 1/100 mm
constexpr int kDragFallback = 100;     // document units
constexpr int kLeastSide = 100;        // document units
// HitTest stores one of these codes and ReshapeStep reads it back to tell which corner moves.
constexpr int kHitTopLeft = 256;
constexpr int kHitTopRight = 768;
constexpr int kHitBottomLeft = 1792;
constexpr int kHitBottomRight = 2304;
constexpr int kHandleHalf = 4;         // pixels
constexpr UINT kIdsFill = 1321;
constexpr UINT kIdsOutline = 1324;
constexpr UINT kIdsHighlight = 1325;
constexpr UINT kIdsBackground = 1327;
constexpr UINT kIdsCustomSize = 1357;
constexpr UINT kIdsSideRadius = 1356;
constexpr UINT kIdsSideLength = 1384;
constexpr UINT kLineRecordSize = 36;
constexpr UINT kFillRecordSize = 20;

} // namespace gp_utube

void CGPUTubeIF::InitFromParams(const PgCreateParams* pParams)
{
    SetChildCount(0);
    CGPIFBase::InitFromParams(pParams);
    SetSelectState(2, FALSE);
    SetEditMode1(TRUE);
    const ApparatusDefaults defaults = GetApparatusDefaults(this);
    m_param = UTUBEPARAM{};
    m_param.variant = pParams != nullptr && pParams->nOption != kPgNoOption ? static_cast<BYTE>(pParams->nOption & 0xFF)
                                                                            : kGPUTubeClosedArm;
    m_param.drawFlags = defaults.bDrawPolish != 0 ? kUtubeDrawLiquids | kUtubeDrawHighlight : kUtubeDrawLiquids;
    m_outline = defaults.outlineStyle;
    m_highlightLine = defaults.polishStyle;
    m_background = defaults.backgroundFill;
    std::fill(std::begin(m_liquidFills), std::end(m_liquidFills), SFillStyle{kFillSolid, 0, 0, -1});
}

RECT* CGPUTubeIF::GetFrameRect(RECT* pOut) const
{
    *pOut = m_param.frame;
    return pOut;
}

RECT* CGPUTubeIF::ComputeExtent(RECT* pOut)
{
    const RECT& f = m_param.frame;
    // Side tubes stick out of the frame on both sides: a frame from 100 to 400 with tubes 60 units
    // long spans 40 to 460. A variant beyond these three gets an empty extent, and DrawShape draws
    // no tube for it.
    switch (m_param.variant) {
    case kGPUTubeClosedArm:
    case kGPUTubeOpen:
        *pOut = f;
        break;
    case kGPUTubeSideTubes: {
        const long long nSide = HundredthsMmToDocUnits(m_param.sideLength);
        *pOut = RECT{PgSaturate(f.left - nSide), f.top, PgSaturate(f.right + nSide), f.bottom};
        break;
    }
    default:
        *pOut = RECT{0, 0, 0, 0};
        break;
    }
    return pOut;
}

int CGPUTubeIF::OnCreateDrag(int x, int y, UINT /*nFlags*/)
{
    DrawOutlineOnTracker();
    RECT& f = m_param.frame;
    f.right = x;
    f.bottom = y;
    // Above or left of the start the tube shows as a small square until the pointer comes back.
    if (x < f.left || y < f.top) {
        f.right = PgSaturate(f.left + 0LL + gp_utube::kDragFallback);
        f.bottom = PgSaturate(f.top + 0LL + gp_utube::kDragFallback);
        return 1;
    }
    RecomputeBoundRect();
    DrawOutlineOnTracker();
    return 1;
}

int CGPUTubeIF::OnCreateEnd(int x, int y, UINT /*nFlags*/)
{
    using namespace gp_utube;
    RECT& f = m_param.frame;
    EndCreationDrag(POINT{f.left, f.top}, kDefaultWidth, kDefaultHeight, POINT{x, y});
    // The drag may have left the sides swapped. ReshapeStep measures its limits with left before
    // right and top before bottom, and the channel stays empty for a layout whose right is not
    // beyond its left.
    f = RECT{std::min(f.left, f.right), std::min(f.top, f.bottom), std::max(f.left, f.right), std::max(f.top, f.bottom)};
    RebuildAfterEdit();
    return 1;
}

void CGPUTubeIF::RebuildAfterEdit()
{
    (void)BuildChannelRegion();
    RecomputeBoundRect();
    ResetRefPoint();
}

// The channel is laid out in device pixels at the frame's position, so a move makes the cached one
// stale.
void CGPUTubeIF::EndMove(PgDragRecord* /*pRecord*/)
{
    (void)BuildChannelRegion();
}

void CGPUTubeIF::ScaleByRects(const RECT& rcOld, const RECT& rcNew)
{
    const long long nOldWidth = rcOld.right - 0LL - rcOld.left;
    // A frame of no width gives no factor; the frame stays.
    if (nOldWidth == 0)
        return;
    // Both axes take the width's ratio, so the tube keeps its proportions.
    const double k = static_cast<double>(rcNew.right - 0LL - rcNew.left) / static_cast<double>(nOldWidth);
    // Scales the frame saved by BeginScale, not the current one, so repeated steps do not pile up
    // rounding. With rcOld from 0 to 200 and rcNew from 50 to 350, k is 1.5 and a saved left of 40
    // goes to 50 + 60 = 110.
    const RECT& s = m_rcSavedFrame;
    m_param.frame = RECT{RoundToInt(rcNew.left + k * (s.left - 0.0 - rcOld.left)),
                         RoundToInt(rcNew.top + k * (s.top - 0.0 - rcOld.top)),
                         RoundToInt(rcNew.left + k * (s.right - 0.0 - rcOld.left)),
                         RoundToInt(rcNew.top + k * (s.bottom - 0.0 - rcOld.top))};
    RecomputeBoundRect();
}

void CGPUTubeIF::EndScale()
{
    RebuildAfterEdit();
}

void CGPUTubeIF::ReshapeStep(PgDragRecord* pRecord)
{
    using namespace gp_utube;
    const long long x = pRecord->ptCurrent.x;
    const long long y = pRecord->ptCurrent.y;
    RECT& f = m_param.frame;
    // A step that would leave the frame under the least side either way is ignored whole.
    switch (GetHitCode()) {
    case kHitTopLeft:
        // The opposite corner stays fixed. With right and bottom at 500, a pointer at (400, 400)
        // is just accepted and one at (450, 300) changes neither side. The limits are worked out
        // in 64 bits, so they cannot wrap near the ends of the LONG range.
        if (y <= f.bottom - 0LL - kLeastSide && x <= f.right - 0LL - kLeastSide)
            f.left = static_cast<LONG>(x), f.top = static_cast<LONG>(y);
        break;
    case kHitTopRight:
        if (y <= f.bottom - 0LL - kLeastSide && x >= f.left + 0LL + kLeastSide)
            f.right = static_cast<LONG>(x), f.top = static_cast<LONG>(y);
        break;
    case kHitBottomLeft:
        if (y >= f.top + 0LL + kLeastSide && x <= f.right - 0LL - kLeastSide)
            f.left = static_cast<LONG>(x), f.bottom = static_cast<LONG>(y);
        break;
    case kHitBottomRight:
        if (y >= f.top + 0LL + kLeastSide && x >= f.left + 0LL + kLeastSide)
            f.right = static_cast<LONG>(x), f.bottom = static_cast<LONG>(y);
        break;
    default:
        break;
    }
    RecomputeBoundRect();
}

void CGPUTubeIF::EndReshape(PgDragRecord* /*pRecord*/)
{
    RebuildAfterEdit();
}

int CGPUTubeIF::HitTest(POINT pt, LPARAM lFirst, LPARAM lSecond)
{
    using namespace gp_utube;
    if (const int nBase = CGPIFBase::HitTest(pt, lFirst, lSecond))
        return nBase;
    if (!IsNearBoundRect(pt))
        return 0;
    const RECT& f = m_param.frame;
    const POINT centre = {static_cast<LONG>((f.left + 0LL + f.right) / 2), static_cast<LONG>((f.top + 0LL + f.bottom) / 2)};
    struct Handle {
        POINT pt;
        int nCode;
    };
    // The first match wins, so in a small frame the top corners come before the centre and the
    // centre before the bottom ones. Code 0 marks the centre, which lets the tube be picked up
    // between its arms, where the channel would not answer.
    const Handle handles[] = {{{f.left, f.top}, kHitTopLeft},
                              {{f.right, f.top}, kHitTopRight},
                              {centre, 0},
                              {{f.right, f.bottom}, kHitBottomRight},
                              {{f.left, f.bottom}, kHitBottomLeft}};
    for (const Handle& handle : handles) {
        if (!IsPointNearPoint(handle.pt, pt, 0, kGPHandleTolerance))
            continue;
        if (handle.nCode == 0)
            return kGPHitBody;
        SetHitCode(handle.nCode);
        return kGPHitHandle;
    }
    // The channel region is in device pixels, so the point has to be converted from document
    // coordinates first.
    POINT ptDevice = pt;
    PgDocToDevice(&ptDevice, 1, GetBoardViewContext());
    // Between the arms lies no glass: only the channel answers.
    return BuildChannelRegion().PtInRegion(ptDevice) ? kGPHitBody : 0;
}

void CGPUTubeIF::DrawControlPoints(CDC* pDC)
{
    using namespace gp_utube;
    const RECT& f = m_param.frame;
    POINT pts[4] = {{f.left, f.top}, {f.right, f.top}, {f.right, f.bottom}, {f.left, f.bottom}};
    // Converted before the squares are sized, so a handle keeps its size in pixels at any zoom.
    PgDocToDevice(pts, 4, GetBoardViewContext());
    for (const POINT& p : pts)
        pDC->Rectangle(p.x - kHandleHalf, p.y - kHandleHalf, p.x + kHandleHalf, p.y + kHandleHalf);
}

int CGPUTubeIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace gp_utube;
    CAttribSheetDlg sheet;
    CPageUtubeDlg fillPage;
    fillPage.Attach(&m_param, m_liquidFills);
    sheet.AddPage(&fillPage, kAttribPageOther, IDD_PAGE_UTUBE, kIdsFill, 0, 0u);
    CGPAttribPages pages;
    pages.Add(&sheet, {{&m_outline, nullptr}, {nullptr, &m_background}, {&m_highlightLine, nullptr}},
              {kIdsOutline, kIdsBackground, kIdsHighlight});
    // Declared outside the condition so that they outlive it and still exist while DoModal runs.
    // The page is offered by the variant at opening; changing the variant in the sheet does not
    // add or remove it.
    EDIT_ITEM items[2];
    CPageCommonEditDlg sizePage;
    if (m_param.variant == kGPUTubeSideTubes) {
        PgMillimetreItem(&items[0], kIdsSideRadius, &m_param.sideRadius);
        PgMillimetreItem(&items[1], kIdsSideLength, &m_param.sideLength);
        sizePage.SetItems(items, 2);
        sheet.AddPage(&sizePage, kAttribPageOther, IDD_PAGE_COMMON_EDIT, kIdsCustomSize, 0, 0u);
    }
    const int nResult = sheet.DoModal() == IDOK ? 1 : 0;
    ReleaseChannelRegion();
    return nResult;
}

// ---- Records

void CGPUTubeIF::WriteLeadingBlock(CEasyFile* pFile) const
{
    // The struct's bytes are the stored form, so its field order and sizes cannot change without
    // breaking saved records.
    pFile->Write(&m_param, sizeof(UTUBEPARAM));
}

void CGPUTubeIF::ReadLeadingBlock(CEasyFile* pFile)
{
    UTUBEPARAM param;
    (void)pFile->Read(&param, sizeof(UTUBEPARAM));
    // A stored count beyond the four segments draws and keeps four; the stream has passed all
    // the fills it stored.
    param.segmentCount = static_cast<BYTE>(UtubeSegmentsInUse(param));
    m_param = param;
    ReleaseChannelRegion();
}

void CGPUTubeIF::GetAttribRecords(std::vector<GPAttribRecord>* pRecords)
{
    *pRecords = {{&m_outline, nullptr}, {&m_highlightLine, nullptr}, {nullptr, &m_background}};
    // Unused fills are left out, so the number of records depends on the segment count, which has
    // to be known before them.
    for (int i = 0; i < UtubeSegmentsInUse(m_param); ++i)
        pRecords->push_back({nullptr, &m_liquidFills[i]});
}

UINT CGPUTubeIF::GetStoredRecordsSize(const BYTE* pLeadingBlock)
{
    using namespace gp_utube;
    // Taken from the raw block, before the limit to four: a stored count of 6 gives 72 + 20 + 120
    // = 212 bytes, where the limited count would give 172 and leave two fills unread.
    const UINT nStoredFills = pLeadingBlock[offsetof(UTUBEPARAM, segmentCount)];
    return 2 * kLineRecordSize + kFillRecordSize + nStoredFills * kFillRecordSize;
}
