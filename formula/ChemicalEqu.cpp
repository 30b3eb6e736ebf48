/*
 * Sizes, places and stores the labels of twenty-one connector kinds that share one class, with the
 * member number choosing the branch. Creation adds the label slots and, for the ring kinds, takes
 * the ring's box from a document font. MeasureLayout turns the label boxes and stored words into
 * bounds and a baseline offset, and PlaceInRect moves the labels by matching formulas, so a change
 * to one has to be mirrored in the other. The grid keeps row and column metrics between the two
 * passes, so it must be measured or loaded before it is placed, and it stores them through its own
 * save and load path.
 */
#include "formula/ChemicalEqu.h"

#include <algorithm>
#include <cstdint>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"

// The shared class takes a member number in its constructor, so it gets run-time type information
// only; the numbered classes have default constructors and can be created dynamically.
IMPLEMENT_DYNAMIC(CChemicalEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CChemicalEqu01, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu02, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu03, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu04, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu05, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu06, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu07, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu08, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu09, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu10, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu11, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu12, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu13, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu14, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu15, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu16, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu17, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu18, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu19, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu20, CChemicalEqu)
IMPLEMENT_DYNCREATE(CChemicalEqu21, CChemicalEqu)
BIND_OBJECT_TYPE(CChemicalEqu01);
BIND_OBJECT_TYPE(CChemicalEqu02);
BIND_OBJECT_TYPE(CChemicalEqu03);
BIND_OBJECT_TYPE(CChemicalEqu04);
BIND_OBJECT_TYPE(CChemicalEqu05);
BIND_OBJECT_TYPE(CChemicalEqu06);
BIND_OBJECT_TYPE(CChemicalEqu07);
BIND_OBJECT_TYPE(CChemicalEqu08);
BIND_OBJECT_TYPE(CChemicalEqu09);
BIND_OBJECT_TYPE(CChemicalEqu10);
BIND_OBJECT_TYPE(CChemicalEqu11);
BIND_OBJECT_TYPE(CChemicalEqu12);
BIND_OBJECT_TYPE(CChemicalEqu13);
BIND_OBJECT_TYPE(CChemicalEqu14);
BIND_OBJECT_TYPE(CChemicalEqu15);
BIND_OBJECT_TYPE(CChemicalEqu16);
BIND_OBJECT_TYPE(CChemicalEqu17);
BIND_OBJECT_TYPE(CChemicalEqu18);
BIND_OBJECT_TYPE(CChemicalEqu19);
BIND_OBJECT_TYPE(CChemicalEqu20);
BIND_OBJECT_TYPE(CChemicalEqu21);

// The numbered classes declare no map of their own, so the create message reaches OnCreate through
// this one for all of them.
BEGIN_OBJECT_MESSAGE_MAP(CChemicalEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace chemical_equ {

using Long = std::int64_t;

constexpr int kRingFontIndex = 2;
constexpr int kRingParamCount = 11;
constexpr int kBondParamCount = 7;
constexpr WCHAR kRingWidthChar = u'S';

// The constructor sizes the parameter store with this count and SetDefaults copies the same number
// of words, so the two cannot drift apart. The grid, member 9, counts as a seven-word kind.
int ParamCountOf(int nMember)
{
    return nMember >= 10 && nMember <= 15 ? kRingParamCount : kBondParamCount;
}

// The stored words of each kind of member before creation measures the ring's font.
void SetDefaults(int nMember, std::int32_t* pParams)
{
    // The positions follow BondParam: the tall frame differs from this one only in kBondDown (150
    // for 60) and the wide frame only in kBondAcross.
    static const std::int32_t kFrame[7] = {20, 20, 100, 20, 20, 60, 60};
    static const std::int32_t kTallFrame[7] = {20, 20, 100, 20, 20, 60, 150};
    // Read through GridParam instead, where words 2 and 4 are the column and row gaps, 150 each.
    static const std::int32_t kGrid[7] = {20, 20, 150, 20, 150, 150, 150};
    static const std::int32_t kUpright[7] = {20, 20, 40, 20, 150, 80, 80};
    // Width, height, drop and font start at 0 and are filled in by SetRingFromDocumentFont; if no
    // font is found there, they stay 0.
    static const std::int32_t kRing[11] = {20, 0, 0, 0, 20, 20, 10, 20, 60, 60, 0};
    static const std::int32_t kWideFrame[7] = {20, 20, 100, 20, 20, 150, 60};
    // The order of the tests matters: 16 to 21 also satisfy the ring's lower bound, so they have
    // to be caught first. Member 17 gets kUpright, 12 gets kRing, and 5 falls through to kFrame.
    const std::int32_t* pDefaults = nMember == 3 || nMember == 6 ? kWideFrame : nMember == 8 ? kTallFrame : nMember == 9 ? kGrid : nMember >= 16 ? kUpright
                                    : nMember >= 10 ? kRing : kFrame;
    // The chosen table must have exactly as many entries as ParamCountOf returns, 11 for a ring
    // and 7 otherwise, or the copy runs past its end.
    std::copy(pDefaults, pDefaults + ParamCountOf(nMember), pParams);
}

// Slot numbers are fixed by kind: in the frames slot 0 is the centre and the outer labels follow,
// and in the upright pairs slot 0 is the upper label. The measuring and placing code relies on
// both the count and this order.
int LabelCountOf(int nMember)
{
    if (nMember == 9)
        return CChemicalEqu::kGridSize * CChemicalEqu::kGridSize;
    if (nMember >= 10 && nMember <= 15)
        return 1;
    if (nMember >= 16)
        return 2;
    return nMember == 3 || nMember == 6 || nMember == 7 ? 4 : 3;
}

// The label that is active after creation. In the grid, 4 is the middle cell, row 1 times 3 plus
// column 1; in 16 to 18 it is the lower label, the one whose baseline the pair follows.
int ActiveLabelOf(int nMember)
{
    if (nMember == 9)
        return 4;
    return nMember >= 16 && nMember <= 18 ? 1 : 0;
}

} // namespace chemical_equ

using chemical_equ::Long;

CChemicalEqu::CChemicalEqu(int nMember)
    : CEquationTemplate(chemical_equ::ParamCountOf(nMember),
                        nMember >= 10 && nMember <= 15 ? EquationParamForm::Eleven : EquationParamForm::Words),
      m_nMember(nMember)
{
    chemical_equ::SetDefaults(nMember, m_arrParams.data());
    // The grid arrays get their length here and keep it: measuring writes them by index, and
    // loading works out how many values to read from their sizes.
    if (IsGrid()) {
        m_grid.arrColumnWidths.assign(kGridSize, 0);
        m_grid.arrRowHeights.assign(kGridSize, 0);
        m_grid.arrColumnHalves.assign(kGridSize, 0);
        m_grid.arrRowDescents.assign(kGridSize, 0);
    }
}

LONG CChemicalEqu::OnCreate(LPARAM lParam)
{
    // Calls the CDrawableObj handler directly, so any handling in the classes between is not run.
    // A result of -1 stops creation before any label is made.
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    for (int i = 0; i < chemical_equ::LabelCountOf(m_nMember); ++i) {
        CDrawableObj* pLabel = NewTextSlot(0);
        if (pLabel == nullptr)
            return -1;
        AddSlot(pLabel);
    }
    // The slots have to exist before one can be made active, so this follows the loop.
    SetActiveChild(GetSlot(chemical_equ::ActiveLabelOf(m_nMember)));
    if (IsRing())
        SetRingFromDocumentFont();
    return 0;
}

// The ring box is three "S" wide and a line high in 10-12, turned upright in 13-15.
void CChemicalEqu::SetRingFromDocumentFont()
{
    // Without a document of this type, or without the default font, the method returns early and
    // the ring words keep the values they had.
    auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument());
    CFontInfo* pDefault = pDoc != nullptr ? pDoc->GetDefaultFont(chemical_equ::kRingFontIndex) : nullptr;
    if (pDefault == nullptr)
        return;
    // Works on a copy, so realizing the font for measurement does not touch the document's own
    // default font object.
    CFontInfo font(*pDefault);
    (void)font.Realize();
    const int H = font.GetLineHeight();
    const int D = font.GetDescent();
    const int nWide = 3 * font.GetCharWidth(chemical_equ::kRingWidthChar, 0);
    // With a line height of 70 and an "S" 40 wide, members 10 to 12 get a box of 120 by 70 and 13
    // to 15 one of 70 by 120. The drop is the font's descent in both cases.
    SetParam(kRingWidth, m_nMember <= 12 ? nWide : H);
    SetParam(kRingHeight, m_nMember <= 12 ? H : nWide);
    SetParam(kRingDrop, D);
    // The ring's font is stored as the value the document's font table returns for it; without
    // document data the word stays as it was.
    if (CDocData* pData = pDoc->GetDocData())
        SetParam(kRingFont, pData->FindOrAddFontInfo(font, TRUE));
}

// The d field is the distance from the label's bottom edge up to its baseline, so b - d is the
// baseline's position and h() - d the ascent. A missing slot gives a d of 0.
CChemicalEqu::Box CChemicalEqu::LabelBox(int nIndex) const
{
    CDrawableObj* pLabel = GetSlot(nIndex);
    const RECT rc = BoundsOf(pLabel);
    return Box{rc.left, rc.top, rc.right, rc.bottom, pLabel != nullptr ? pLabel->GetBaselineOffset() : 0};
}

// ---- sizing and placement

void CChemicalEqu::MeasureLayout()
{
    // Members 1 and 8 are what remains for the last branch. PlaceInRect has to choose by the same
    // tests, because each placing method relies on the bounds its measuring partner produced.
    if (IsGrid())
        MeasureGrid();
    else if (IsRing())
        MeasureRing();
    else if (m_nMember >= 16)
        MeasureUpright();
    else if (m_nMember == 2 || m_nMember == 5 || m_nMember == 3 || m_nMember == 6)
        MeasureSideFrame();
    else if (m_nMember == 4 || m_nMember == 7)
        MeasureMirroredFrame();
    else
        MeasureFrame();
}

void CChemicalEqu::PlaceInRect(RECT rc)
{
    // The base class takes the rectangle first; the labels are then positioned inside it.
    CEquation::PlaceInRect(rc);
    if (IsGrid())
        PlaceGrid(rc);
    else if (IsRing())
        PlaceRing(rc);
    else if (m_nMember >= 16)
        PlaceUpright(rc);
    else if (m_nMember == 2 || m_nMember == 5 || m_nMember == 3 || m_nMember == 6)
        PlaceSideFrame(rc);
    else if (m_nMember == 4 || m_nMember == 7)
        PlaceMirroredFrame(rc);
    else
        PlaceFrame(rc);
}

// 01: the centre with a label right of it and one below; 08: the centre between a label above
// and one below.
void CChemicalEqu::MeasureFrame()
{
    // Sums and differences are formed in 64 bits and narrowed through SaturatedInt at the end, so
    // large label sizes or stored words do not wrap midway.
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin), p5 = GetParam(kBondAcross), p6 = GetParam(kBondDown);
    const Box C = LabelBox(0);
    if (m_nMember == 8) {
        const Box U = LabelBox(1);
        const Box B = LabelBox(2);
        const Long nWidth = std::max({C.w(), U.w(), B.w()}) + 2 * p1;
        const Long nHeight = 2 * (p3 + p6) + U.h() + C.h() + B.h();
        // The offset runs from the bottom of the bounds up to the centre label's baseline. With
        // labels 100 high, a centre descent of 20, an end margin of 20 and a bond of 150, the
        // height is 640 and the offset 20 + 20 + 100 + 150 = 290.
        SetMeasured(MakeRect(-nWidth, 0, 0, nHeight), SaturatedInt(C.d + p3 + B.h() + p6));
        return;
    }
    const Box R = LabelBox(1);
    const Box B = LabelBox(2);
    // The centre shares a column with the label below and a row with the label to the right, so
    // the column is as wide as the wider of the one pair and the row as high as the taller of the
    // other.
    const Long mW = std::max(C.w(), B.w()), mH = std::max(R.h(), C.h());
    const Long nWidth = 2 * p1 + p5 + R.w() + mW;
    const Long nHeight = 2 * p3 + p6 + B.h() + mH;
    // The centre sits in the middle of its row, so half the height difference is left beneath it:
    // a centre 100 high beside a label 140 high adds 20 to the offset.
    SetMeasured(MakeRect(-nWidth, 0, 0, nHeight), SaturatedInt(C.d + (mH / 2 - C.h() / 2) + p6 + p3 + B.h()));
}

void CChemicalEqu::PlaceFrame(RECT rc)
{
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin), p6 = GetParam(kBondDown);
    const Box C = LabelBox(0);
    if (m_nMember == 8) {
        const Box U = LabelBox(1);
        const Box B = LabelBox(2);
        // Half the widest label gives the axis on which the labels are centred, whatever their own
        // widths.
        const Long g = std::max({C.w(), U.w(), B.w()}) / 2;
        MoveSlotTo(GetSlot(2), SaturatedInt(rc.left + p1 + g - B.w() / 2), SaturatedInt(rc.bottom - p3 - B.h()));
        MoveSlotTo(GetSlot(1), SaturatedInt(rc.right - p3 - g - U.w() / 2), SaturatedInt(rc.top + p3));
        MoveSlotTo(GetSlot(0), SaturatedInt(rc.left + p1 + g - C.w() / 2), SaturatedInt(rc.top + p3 + U.h() + p6));
        return;
    }
    const Box R = LabelBox(1);
    const Box B = LabelBox(2);
    const Long mW = std::max(C.w(), B.w()), mH = std::max(R.h(), C.h());
    const Long nColumn = rc.left + p1 + mW / 2;
    // The lower label is set from the bottom edge and the others from the top, so the bond gap
    // between them comes out as kBondDown when the rectangle has the measured height.
    MoveSlotTo(GetSlot(2), SaturatedInt(nColumn - B.w() / 2), SaturatedInt(rc.bottom - p3 - B.h()));
    MoveSlotTo(GetSlot(1), SaturatedInt(rc.right - p3 - R.w()), SaturatedInt(rc.top + p3 + mH / 2 - R.h() / 2));
    MoveSlotTo(GetSlot(0), SaturatedInt(nColumn - C.w() / 2), SaturatedInt(rc.top + p3 + mH / 2 - C.h() / 2));
}

// 02, 05: the centre with labels upper and lower right; 03, 06: with a label right and two
// left, upper and lower. Their bounds lie around the labels where they stand.
void CChemicalEqu::MeasureSideFrame()
{
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin), p5 = GetParam(kBondAcross);
    const Box C = LabelBox(0);
    if (m_nMember == 2 || m_nMember == 5) {
        const Box U = LabelBox(1), L = LabelBox(2);
        // Half the taller outer label serves as both the sideways and the vertical step to the
        // outer labels. With heights of 80 and 100, d is 50: the upper label's middle lies 50
        // above the centre's top, and the lower one's 50 below its bottom.
        const Long mW = std::max(L.w(), U.w()), d = std::max(L.h(), U.h()) / 2;
        SetMeasured(MakeRect(C.l - p1, C.t - d - U.h() / 2 - p3, C.r + p1 + d + mW, C.b + p3 + L.h() / 2 + d),
                    SaturatedInt(L.h() / 2 + C.d + d + p3));
        return;
    }
    const Box R = LabelBox(1), UL = LabelBox(2), LL = LabelBox(3);
    const Long d = std::max(UL.h(), LL.h()) / 2, mW = std::max(LL.w(), UL.w());
    // A tall label on the right can reach beyond the two on the left, so the top and bottom take
    // whichever extends farther.
    const Long nTop = std::min(C.t - d - UL.h() / 2, C.cy() - R.h() / 2) - p3;
    const Long nBottom = std::max(C.b + d + LL.h() / 2, C.cy() + R.h() / 2) + p3;
    SetMeasured(MakeRect(C.l - d - p1 - mW, nTop, C.r + p5 + p1 + R.w(), nBottom), SaturatedInt(C.d + (nBottom - C.b)));
}

void CChemicalEqu::PlaceSideFrame(RECT rc)
{
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin);
    const Box C = LabelBox(0);
    if (m_nMember == 2 || m_nMember == 5) {
        const Box U = LabelBox(1), L = LabelBox(2);
        const Long mW = std::max(L.w(), U.w());
        MoveSlotTo(GetSlot(2), SaturatedInt(rc.right - mW - p1), SaturatedInt(rc.bottom - p3 - L.h()));
        MoveSlotTo(GetSlot(1), SaturatedInt(rc.right - p3 - mW), SaturatedInt(rc.top + p3));
        MoveSlotTo(GetSlot(0), SaturatedInt(rc.left + p1), SaturatedInt(rc.top + p3 + U.h() / 2 + std::max(U.h(), L.h()) / 2));
        return;
    }
    const Box R = LabelBox(1), UL = LabelBox(2), LL = LabelBox(3);
    const Long d = std::max(UL.h(), LL.h()) / 2, mW = std::max(LL.w(), UL.w());
    // Since the right label may have set the bounds, the centre is found from the baseline offset
    // and not from a margin. With a bottom of 400, an offset of 110, and a centre 100 high with
    // descent 20, its top is 400 + 20 - 110 - 100 = 210.
    const Long nTop = rc.bottom + C.d - Long(GetBaselineOffset()) - C.h();
    MoveSlotTo(GetSlot(0), SaturatedInt(rc.left + p1 + mW + d), SaturatedInt(nTop));
    // The two left labels are aligned on their right edges, so their bond ends stay a distance d
    // from the centre whatever their widths.
    const Long nRight = rc.left + p1 + mW;
    MoveSlotTo(GetSlot(2), SaturatedInt(nRight - UL.w()), SaturatedInt(nTop - d - UL.h() / 2));
    MoveSlotTo(GetSlot(3), SaturatedInt(nRight - LL.w()), SaturatedInt(nTop + C.h() + d - LL.h() / 2));
    MoveSlotTo(GetSlot(1), SaturatedInt(rc.right - p1 - R.w()), SaturatedInt(nTop + C.h() / 2 - R.h() / 2));
}

// 04: the mirror of 01, a label left of the centre and one above; 07 adds one lower right.
void CChemicalEqu::MeasureMirroredFrame()
{
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin), p5 = GetParam(kBondAcross), p6 = GetParam(kBondDown);
    const Box C = LabelBox(0), L = LabelBox(1), U = LabelBox(2);
    const Long mW = std::max(U.w(), C.w()), mH = std::max(L.h(), C.h());
    if (m_nMember == 4) {
        SetMeasured(MakeRect(-(2 * p1 + p5 + L.w() + mW), 0, 0, 2 * p3 + p6 + U.h() + mH),
                    SaturatedInt(C.d + mH / 2 + p3 - C.h() / 2));
        return;
    }
    const Box LR = LabelBox(3);
    // The lower right label hangs from the centre's bottom. Its whole height is added unless the
    // left label already reaches that far below the centre: with a centre of 100 and a lower right
    // label of 80, a left label of 300 overhangs by 100 and adds nothing, while one of 200
    // overhangs by 50 and the full 80 is added.
    const Long nHeight = 2 * p3 + p6 + U.h() + mH + (L.h() / 2 - C.h() / 2 < LR.h() ? LR.h() : 0);
    const Long nCentreBottom = p3 + U.h() + p6 + mH / 2 + C.h() / 2;
    // The bounds continue right of zero by the lower right label's width plus half its height, the
    // half height being the gap between it and the centre's column.
    SetMeasured(MakeRect(-(L.w() + 2 * p1 + p5 + mW), 0, LR.w() + LR.h() / 2, nHeight), SaturatedInt(C.d + nHeight - nCentreBottom));
}

void CChemicalEqu::PlaceMirroredFrame(RECT rc)
{
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin), p5 = GetParam(kBondAcross), p6 = GetParam(kBondDown);
    const Box C = LabelBox(0), L = LabelBox(1), U = LabelBox(2);
    const Long mW = std::max(U.w(), C.w()), mH = std::max(L.h(), C.h());
    if (m_nMember == 4) {
        const Long nColumn = rc.right - p1 - mW / 2;
        // The row holding the left label and the centre lies at the bottom here, so it is measured
        // up from the bottom edge.
        const Long nBand = rc.bottom - p3 - mH / 2;
        MoveSlotTo(GetSlot(2), SaturatedInt(nColumn - U.w() / 2), SaturatedInt(rc.top + p3));
        MoveSlotTo(GetSlot(1), SaturatedInt(rc.left + p3), SaturatedInt(nBand - L.h() / 2));
        MoveSlotTo(GetSlot(0), SaturatedInt(nColumn - C.w() / 2), SaturatedInt(nBand - C.h() / 2));
        return;
    }
    const Box LR = LabelBox(3);
    // The lower right label may take up space at the bottom, so the row's middle is measured down
    // from the top instead.
    const Long nBand = rc.top + p3 + U.h() + p6 + mH / 2;
    // This is the same column axis that the centre label reaches from the left edge; the two agree
    // when the rectangle has the measured width.
    MoveSlotTo(GetSlot(2), SaturatedInt(rc.right - p1 - LR.w() - LR.h() / 2 - mW / 2 - U.w() / 2), SaturatedInt(rc.top + p3));
    MoveSlotTo(GetSlot(1), SaturatedInt(rc.left + p3), SaturatedInt(nBand - L.h() / 2));
    const Long nCentreTop = nBand - C.h() / 2;
    MoveSlotTo(GetSlot(0), SaturatedInt(rc.left + p1 + p5 + L.w() + mW / 2 - C.w() / 2), SaturatedInt(nCentreTop));
    MoveSlotTo(GetSlot(3), SaturatedInt(rc.right - p1 - LR.w()), SaturatedInt(nCentreTop + C.h()));
}

// Row descents and heights from the labels' descents and ascents, column widths from theirs.
void CChemicalEqu::MeasureGrid()
{
    const Long nSide = GetParam(kGridSideMargin), nEnd = GetParam(kGridEndMargin);
    Long nWidth = 2 * nSide + (kGridSize - 1) * Long(GetParam(kColumnGap));
    Long nHeight = 2 * nEnd + (kGridSize - 1) * Long(GetParam(kRowGap));
    for (int nRow = 0; nRow < kGridSize; ++nRow) {
        Long nDescent = 0, nAscent = 0;
        for (int nColumn = 0; nColumn < kGridSize; ++nColumn) {
            const Box L = LabelBox(nRow * kGridSize + nColumn);
            // Descent and ascent are maximised separately, because the tallest label need not be
            // the deepest. Heights of 100 and 90 with descents of 20 and 40 give a row of 80 + 40
            // = 120, higher than either label.
            nDescent = std::max(nDescent, L.d);
            nAscent = std::max(nAscent, L.h() - L.d);
        }
        m_grid.arrRowDescents[nRow] = SaturatedInt(nDescent);
        m_grid.arrRowHeights[nRow] = SaturatedInt(nAscent + nDescent);
        nHeight += m_grid.arrRowHeights[nRow];
    }
    for (int nColumn = 0; nColumn < kGridSize; ++nColumn) {
        Long nWidest = 0;
        for (int nRow = 0; nRow < kGridSize; ++nRow)
            nWidest = std::max(nWidest, LabelBox(nRow * kGridSize + nColumn).w());
        m_grid.arrColumnWidths[nColumn] = SaturatedInt(nWidest);
        m_grid.arrColumnHalves[nColumn] = SaturatedInt(nWidest / 2);
        nWidth += nWidest;
    }
    // The grid's offset is half its height, so it is centred on the surrounding baseline and not
    // aligned with a label's own.
    SetMeasured(MakeRect(0, 0, nWidth, nHeight), SaturatedInt(nHeight / 2));
}

void CChemicalEqu::PlaceGrid(RECT rc)
{
    Long nRowTop = rc.top + Long(GetParam(kGridEndMargin));
    for (int nRow = 0; nRow < kGridSize; ++nRow) {
        // Uses the metrics from the last measurement or load; labels resized since then would be
        // placed against old rows and columns.
        const Long nBaseline = nRowTop + m_grid.arrRowHeights[nRow] - m_grid.arrRowDescents[nRow];
        Long nColumnLeft = rc.left + Long(GetParam(kGridSideMargin));
        for (int nColumn = 0; nColumn < kGridSize; ++nColumn) {
            const int nIndex = nRow * kGridSize + nColumn;
            const Box L = LabelBox(nIndex);
            // Each label is centred in its column and lifted so that its baseline meets the row's.
            // With a row baseline of 80, a label 100 high with descent 20 starts at 0, and one 90
            // high with descent 40 starts at 30.
            MoveSlotTo(GetSlot(nIndex), SaturatedInt(nColumnLeft + m_grid.arrColumnHalves[nColumn] - L.w() / 2),
                       SaturatedInt(nBaseline + L.d - L.h()));
            nColumnLeft += m_grid.arrColumnWidths[nColumn] + Long(GetParam(kColumnGap));
        }
        nRowTop += m_grid.arrRowHeights[nRow] + Long(GetParam(kRowGap));
    }
}

void CChemicalEqu::MeasureRing()
{
    const Long p1 = GetParam(kRingWidth), p2 = GetParam(kRingHeight), p3 = GetParam(kRingDrop);
    const Long p4 = GetParam(kRingMargin), p5 = GetParam(kRingGap), p6 = GetParam(kRingPad);
    const Box S = LabelBox(0);
    // The ring stands on the label's baseline, so the parts above and below that line are compared
    // separately.
    const Long b = S.b - S.d;
    // Only the part of the ring's drop that exceeds the label's descent extends the bottom. With a
    // drop of 30, a descent of 20 and a pad of 10, the bounds end 20 below the label and the
    // offset is 40.
    SetMeasured(MakeRect(S.l - p5 - p1 - p4, b - std::max(S.h() - S.d, p2 - p3) - p6, S.r + p4, S.b + p6 + std::max<Long>(0, p3 - S.d)),
                SaturatedInt(std::max(S.d, p3) + p6));
}

void CChemicalEqu::PlaceRing(RECT rc)
{
    const Box S = LabelBox(0);
    // Going up from the bottom by the offset reaches the shared baseline, and going down by the
    // label's descent gives its bottom edge. The ring has no slot, so only the label is moved.
    const Long nBottom = rc.bottom - Long(GetBaselineOffset()) + S.d;
    MoveSlotTo(GetSlot(0), SaturatedInt(rc.right - Long(GetParam(kRingMargin)) - S.w()), SaturatedInt(nBottom - S.h()));
}

// The baseline follows the lower label in 16-18, the upper in 19-21.
void CChemicalEqu::MeasureUpright()
{
    const Long p1 = GetParam(kSideMargin), p3 = GetParam(kEndMargin), p4 = GetParam(kUprightGap), p5 = GetParam(kBondAcross);
    const Box U = LabelBox(0);
    const Box L = LabelBox(1);
    // The wider label fixes the horizontal extent and the upper one the vertical; at equal widths
    // the lower is used.
    const Box& X = U.w() > L.w() ? U : L;
    // With an end margin of 20, a gap of 150, a lower label 100 high with descent 20 and an upper
    // descent of 25, the offset is 40 for 16 to 18 and 25 + 100 + 150 + 20 = 295 for 19 to 21.
    const Long nDescent = m_nMember <= 18 ? L.d + p3 : U.d + L.h() + p4 + p3;
    SetMeasured(MakeRect(X.l - p1 - p5, U.t - p3, X.r + p5 + p1, U.b + p4 + p3 + L.h()), SaturatedInt(nDescent));
}

void CChemicalEqu::PlaceUpright(RECT rc)
{
    const Long p3 = GetParam(kEndMargin), p4 = GetParam(kUprightGap);
    // One side is widened before the addition, so the sum of two large coordinates cannot
    // overflow.
    const Long nMid = (Long(rc.left) + rc.right) / 2;
    const Box U = LabelBox(0);
    const Box L = LabelBox(1);
    MoveSlotTo(GetSlot(0), SaturatedInt(nMid - U.w() / 2), SaturatedInt(rc.top + p3));
    MoveSlotTo(GetSlot(1), SaturatedInt(nMid - L.w() / 2), SaturatedInt(rc.top + p3 + U.h() + p4));
}

// ---- storage: the grid keeps its counts and metrics before its words

BOOL CChemicalEqu::Save(CArchive& ar)
{
    // The grid skips the CEquationTemplate version and calls CEquation, because its counts and
    // metrics have to stand between the base data and the words.
    if (!IsGrid())
        return CEquationTemplate::Save(ar);
    (void)CEquation::Save(ar);
    WriteGrid(ar);
    return TRUE;
}

BOOL CChemicalEqu::Load(CArchive& ar)
{
    if (!IsGrid())
        return CEquationTemplate::Load(ar);
    // The base data comes first in the archive and ReadGrid checks the slot count, so the order is
    // fixed; if the base load fails, nothing of the grid is read.
    return CEquation::Load(ar) && ReadGrid(ar);
}

BOOL CChemicalEqu::LoadWithContext(CArchive& ar, void* pContext)
{
    if (!IsGrid())
        return CEquationTemplate::LoadWithContext(ar, pContext);
    // The context is used by the base load alone; the grid's values are plain numbers that do not
    // depend on it.
    return CEquation::LoadWithContext(ar, pContext) && ReadGrid(ar);
}

BOOL CChemicalEqu::SaveToStream(CEasyFile* pFile)
{
    if (!IsGrid())
        return CEquationTemplate::SaveToStream(pFile);
    (void)CEquation::SaveToStream(pFile);
    WriteGrid(pFile);
    return TRUE;
}

BOOL CChemicalEqu::LoadFromStream(CEasyFile* pFile)
{
    if (!IsGrid())
        return CEquationTemplate::LoadFromStream(pFile);
    // Same order as the archive version, and again the grid is skipped when the base part fails.
    return CEquation::LoadFromStream(pFile) && ReadGrid(pFile);
}

// The grid's metrics, row by row and column by column, then its seven words.
std::vector<std::int32_t> CChemicalEqu::GridValues() const
{
    // Yields 19 values, four arrays of three followed by seven words. The order is part of the
    // stored format and SetGridValues takes the list apart in the same order, so the two have to
    // change together.
    std::vector<std::int32_t> arrValues;
    for (const std::vector<std::int32_t>* pArray :
         {&m_grid.arrColumnWidths, &m_grid.arrRowHeights, &m_grid.arrColumnHalves, &m_grid.arrRowDescents})
        arrValues.insert(arrValues.end(), pArray->begin(), pArray->end());
    arrValues.insert(arrValues.end(), m_arrParams.begin(), m_arrParams.begin() + chemical_equ::kBondParamCount);
    return arrValues;
}

// Expects a list as long as the one GridValues returns and does not check it; both readers size
// their list that way before calling.
void CChemicalEqu::SetGridValues(const std::vector<std::int32_t>& arrValues)
{
    auto it = arrValues.begin();
    for (std::vector<std::int32_t>* pArray :
         {&m_grid.arrColumnWidths, &m_grid.arrRowHeights, &m_grid.arrColumnHalves, &m_grid.arrRowDescents})
        for (std::int32_t& nValue : *pArray)
            nValue = *it++;
    std::copy(it, arrValues.end(), m_arrParams.begin());
}

void CChemicalEqu::WriteGrid(CArchive& ar) const
{
    // The two counts go first so that a reader can reject another grid size before it interprets
    // the values.
    ar << static_cast<LONG>(kGridSize) << static_cast<LONG>(kGridSize);
    for (std::int32_t nValue : GridValues())
        ar << static_cast<LONG>(nValue);
}

// Only the 3 x 3 grid the program makes is read: other counts fail before anything is taken.
BOOL CChemicalEqu::ReadGrid(CArchive& ar)
{
    LONG nRows = 0, nColumns = 0;
    ar >> nRows >> nColumns;
    if (nRows != kGridSize || nColumns != kGridSize || GetSlotCount() != kGridSize * kGridSize)
        return FALSE;
    // Values are gathered in a separate list and applied once all have been read, so a read that
    // breaks off midway leaves the present metrics and words as they were.
    std::vector<std::int32_t> arrValues(GridValues().size());
    for (std::int32_t& nValue : arrValues) {
        LONG nRead = 0;
        ar >> nRead;
        nValue = nRead;
    }
    SetGridValues(arrValues);
    return TRUE;
}

void CChemicalEqu::WriteGrid(CEasyFile* pFile) const
{
    // The braces make a list of two elements, 3 and 3; parentheses would give three elements of
    // value 3. With the 19 grid values that makes 21 words, written as 84 bytes in one call.
    std::vector<std::int32_t> arrValues{kGridSize, kGridSize};
    const std::vector<std::int32_t> arrGrid = GridValues();
    arrValues.insert(arrValues.end(), arrGrid.begin(), arrGrid.end());
    pFile->Write(arrValues.data(), static_cast<UINT>(arrValues.size() * sizeof(std::int32_t)));
}

BOOL CChemicalEqu::ReadGrid(CEasyFile* pFile)
{
    LONG nRows = 0, nColumns = 0;
    // A result other than the full size of the value counts as a short read and fails the load.
    if (pFile->ReadInt32(&nRows) != sizeof(nRows) || pFile->ReadInt32(&nColumns) != sizeof(nColumns))
        return FALSE;
    if (nRows != kGridSize || nColumns != kGridSize || GetSlotCount() != kGridSize * kGridSize)
        return FALSE;
    std::vector<std::int32_t> arrValues(GridValues().size());
    for (std::int32_t& nValue : arrValues) {
        LONG nRead = 0;
        // Failing here discards the values read so far, and the grid keeps its earlier state,
        // although the file position has moved on.
        if (pFile->ReadInt32(&nRead) != sizeof(nRead))
            return FALSE;
        nValue = nRead;
    }
    SetGridValues(arrValues);
    return TRUE;
}
