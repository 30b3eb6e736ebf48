/*
 * Lays out and draws a horizontal arrow, a pair of lines or a pair of harpoons around one or two
 * small text labels. The member number decides how many labels there are, where the lines run and
 * which heads they carry. Measuring stores the rule thickness among the parameters and wraps a
 * rectangle around the labels; placing takes the same margins off again; drawing converts the
 * parameters to device lengths and finds the lines from the rectangle's edges. All three repeat
 * the same vertical sums, so a change of spacing must be made in all of them.
 */
#include "formula/ArrowEqu.h"

#include <algorithm>
#include <cstdint>

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(CArrowEqu, CEquationTemplate)
IMPLEMENT_DYNCREATE(CArrowEqu01, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu02, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu03, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu04, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu05, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu06, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu07, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu08, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu09, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu10, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu11, CArrowEqu)
IMPLEMENT_DYNCREATE(CArrowEqu12, CArrowEqu)
BIND_OBJECT_TYPE(CArrowEqu01);
BIND_OBJECT_TYPE(CArrowEqu02);
BIND_OBJECT_TYPE(CArrowEqu03);
BIND_OBJECT_TYPE(CArrowEqu04);
BIND_OBJECT_TYPE(CArrowEqu05);
BIND_OBJECT_TYPE(CArrowEqu06);
BIND_OBJECT_TYPE(CArrowEqu07);
BIND_OBJECT_TYPE(CArrowEqu08);
BIND_OBJECT_TYPE(CArrowEqu09);
BIND_OBJECT_TYPE(CArrowEqu10);
BIND_OBJECT_TYPE(CArrowEqu11);
BIND_OBJECT_TYPE(CArrowEqu12);

BEGIN_OBJECT_MESSAGE_MAP(CArrowEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace arrow_equ {

// In the order of CArrowEqu::Param, by which the stored copy is indexed; moving an enumerator
// means moving its number here.
constexpr int kDefaults[CArrowEqu::kParamCount] = {10, 40, 200, 20, 20, 120, 40, 58};
constexpr int kNarrowHeadHalfWidth = 30;
constexpr int kFullScale = 100;
// Bounds the rectangle's edges and the device lengths alike. The longest sums below, such as
// R.bottom - hL - g - 4s - 2t, come to at most 9 * 2^26 = 603979776, inside a 32-bit int.
constexpr int kFarDevice = 1 << 26;

enum class Heads { Right, Left, Both };

// Sums of stored values are taken in 64 bits.
using Long = std::int64_t;

// Members 1-6 and 10-12 repeat right, left, both.
Heads HeadsOf(int nMember)
{
    switch (nMember % 3) {
    case 1:
        return Heads::Right;
    case 2:
        return Heads::Left;
    default:
        return Heads::Both;
    }
}

} // namespace arrow_equ

struct CArrowEqu::DeviceLengths {
    int t = 0;    // rule thickness
    int g = 0;    // outer margin
    int s = 0;    // label gap
    int w = 0;    // head half-width
    int m = 0;    // end margin
    int h = 0;    // head length
    int k = 0;    // the notch of the head's back
    int hL = 0;   // the lower label's height
};

CArrowEqu::CArrowEqu(int nMember) : CEquationTemplate(kParamCount, EquationParamForm::Words), m_nMember(nMember)
{
    std::copy(std::begin(arrow_equ::kDefaults), std::end(arrow_equ::kDefaults), m_arrParams.begin());
    if (nMember == 9)
        m_arrParams[kHeadHalfWidth] = arrow_equ::kNarrowHeadHalfWidth;
}

LONG CArrowEqu::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    const int nLabels = HasTwoLabels() ? 2 : 1;
    for (int i = 0; i < nLabels; ++i) {
        // The order of creation fixes the meaning: of two labels, slot 0 is the one above and slot
        // 1 the one below. A single label stands above the line for members 1 to 3 and below it
        // for 4 to 6.
        CDrawableObj* pLabel = NewTextSlot(GetParam(kLabelPercent));
        if (pLabel == nullptr)
            return -1;
        AddSlot(pLabel);
    }
    SetActiveChild(GetFirstSlot());
    return 0;
}

LONG CArrowEqu::ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask)
{
    if (pFont == nullptr)
        return 0;
    // Works on a copy, so the caller's font keeps its size. At 58 percent a height of 200 becomes
    // 200 * 58 / 100 = 116; the width goes through unscaled.
    CFontInfo scaled(*pFont);
    scaled.SetSize(pFont->GetHeight() * GetParam(kLabelPercent) / arrow_equ::kFullScale, pFont->GetWidth());
    return CEquation::ApplyWholeTextFont(&scaled, dwMask);
}

// ---- sizing and placement

void CArrowEqu::MeasureLayout()
{
    MeasureWithRule(EquationRuleThickness(GetMaxFontHeight()));
}

void CArrowEqu::MeasureWithRule(int nRule)
{
    using arrow_equ::Long;
    // Stored first, since PlaceInRect and ConvertLengths read the thickness back from the
    // parameters.
    SetParam(kRule, nRule);
    const Long p0 = nRule;
    const Long p1 = GetParam(kEndMargin);
    const Long p2 = GetParam(kExtraWidth);
    const Long p3 = GetParam(kOuterMargin);
    const Long p4 = GetParam(kGap);
    if (!HasTwoLabels()) {
        // The label keeps its place and the rectangle grows around it, by 200 + 40 = 240 to the
        // left and right with the default parameters. On the line's side it grows by gap, rule and
        // outer margin, 20 + 10 + 20 = 50 for a rule of 10, and on the other side by the outer
        // margin alone.
        const RECT S = BoundsOf(GetSlot(0));
        const Long nLeft = S.left - p2 - p1;
        const Long nRight = S.right + p2 + p1;
        if (m_nMember <= 3)
            SetMeasured(MakeRect(nLeft, S.top - p3, nRight, S.bottom + p3 + p4 + p0), SaturatedInt(p3));
        else
            SetMeasured(MakeRect(nLeft, S.top - p4 - p3 - p0, nRight, S.bottom + p3),
                        SaturatedInt(p4 + p3 + (Long(S.bottom) - S.top) + p0));
        return;
    }
    const RECT U = BoundsOf(GetSlot(0));
    const RECT L = BoundsOf(GetSlot(1));
    const Long hL = Long(L.bottom) - L.top;
    // The wider label sets the horizontal extent, the lower one on equal widths. Vertically the
    // rectangle hangs on the upper label's place, and the lower label counts with its height
    // alone.
    const RECT X = (Long(U.right) - U.left) > (Long(L.right) - L.left) ? U : L;
    const Long nLeft = X.left - p1 - p2;
    const Long nRight = X.right + p1 + p2;
    // Members 7 and 8 have one gap between their two lines, member 9 has three, and 10 to 12 have
    // a single line. With gaps and margin of 20 and a rule of 10, the rectangle reaches 100, 140
    // or 70 plus the lower label's height below the upper label. The second value passed is the
    // alignment's distance from the bottom, halfway through the space between two lines or at the
    // single line: 60, 80 or 50 plus that height.
    if (m_nMember <= 8)
        SetMeasured(MakeRect(nLeft, U.top - p3, nRight, U.bottom + 3 * p4 + 2 * p0 + p3 + hL),
                    SaturatedInt(p4 / 2 + p3 + p4 + hL + p0));
    else if (m_nMember == 9)
        SetMeasured(MakeRect(nLeft, U.top - p3, nRight, U.bottom + 5 * p4 + 2 * p0 + p3 + hL),
                    SaturatedInt(p4 * 3 / 2 + p3 + p4 + hL + p0));
    else
        SetMeasured(MakeRect(nLeft, U.top - p3, nRight, U.bottom + 2 * p4 + p3 + hL + p0),
                    SaturatedInt(p4 + p3 + hL + p0));
}

void CArrowEqu::PlaceInRect(RECT rc)
{
    using arrow_equ::Long;
    CEquation::PlaceInRect(rc);
    const Long p0 = GetParam(kRule);
    const Long p1 = GetParam(kEndMargin);
    const Long p2 = GetParam(kExtraWidth);
    const Long p3 = GetParam(kOuterMargin);
    const Long p4 = GetParam(kGap);
    if (!HasTwoLabels()) {
        const RECT rcLabel = m_nMember <= 3
                                 ? MakeRect(rc.left + p2 + p1, rc.top + p3, rc.right - p2 - p1, rc.bottom - p4 - p0 - p3)
                                 : MakeRect(rc.left + p2 + p1, rc.top + p4 + p0 + p3, rc.right - p2 - p1, rc.bottom - p3);
        if (CDrawableObj* pLabel = GetSlot(0))
            pLabel->PlaceInRect(rcLabel);
        return;
    }
    // Both labels keep their height and are centred across the rectangle; halving drops a
    // remainder, so a label 101 wide is placed 100 wide. The lines are drawn up from the bottom,
    // so extra height opens between the upper label and the upper line.
    const Long nMid = (Long(rc.left) + rc.right) / 2;
    const RECT U = BoundsOf(GetSlot(0));
    const RECT L = BoundsOf(GetSlot(1));
    const Long wU = Long(U.right) - U.left;
    const Long hU = Long(U.bottom) - U.top;
    const Long wL = Long(L.right) - L.left;
    const Long hL = Long(L.bottom) - L.top;
    GetSlot(0)->PlaceInRect(MakeRect(nMid - wU / 2, rc.top + p3, nMid + wU / 2, rc.top + p3 + hU));
    GetSlot(1)->PlaceInRect(MakeRect(nMid - wL / 2, rc.bottom - p3 - hL, nMid + wL / 2, rc.bottom - p3));
}

// ---- drawing

CArrowEqu::DeviceLengths CArrowEqu::ConvertLengths(CUnitMapper* pMapper) const
{
    DeviceLengths len;
    len.t = LengthToDevice(pMapper, GetParam(kRule), kEquationAxisY);
    len.g = LengthToDevice(pMapper, GetParam(kOuterMargin), kEquationAxisY);
    len.s = LengthToDevice(pMapper, GetParam(kGap), kEquationAxisY);
    len.w = LengthToDevice(pMapper, GetParam(kHeadHalfWidth), kEquationAxisY);
    len.m = LengthToDevice(pMapper, GetParam(kEndMargin), kEquationAxisX);
    len.h = LengthToDevice(pMapper, GetParam(kHeadLength), kEquationAxisX);
    // Stored parameters may be anything: far lengths are held where sums of them stay defined.
    for (int* pLength : {&len.t, &len.g, &len.s, &len.w, &len.m, &len.h})
        *pLength = std::clamp(*pLength, -arrow_equ::kFarDevice, arrow_equ::kFarDevice);
    // Taken after the clamp, so that doubling stays in range; a head 120 long has its notch 80
    // from the tip.
    len.k = 2 * len.h / 3;
    if (HasTwoLabels()) {
        const RECT L = BoundsOf(GetSlot(1));
        len.hL = std::clamp(LengthToDevice(pMapper, SaturatedInt(std::int64_t(L.bottom) - L.top), kEquationAxisY),
                            -arrow_equ::kFarDevice, arrow_equ::kFarDevice);
    }
    return len;
}

// The head's back is notched at two thirds of its length.
void CArrowEqu::DrawHead(CDC* pDC, int x, int y, int b, BOOL bRight, const DeviceLengths& len) const
{
    FillArrowHead(pDC, x, y, len.h, len.k, b, bRight);
}

void CArrowEqu::DrawSingleLine(CDC* pDC, RECT R, int y, int b, const DeviceLengths& len) const
{
    const arrow_equ::Heads heads = arrow_equ::HeadsOf(m_nMember);
    const BOOL bRight = heads != arrow_equ::Heads::Left;
    const BOOL bLeft = heads != arrow_equ::Heads::Right;
    // The line stops at a head's notch, so it does not show past the tip. From 0 to 600 with m =
    // 40 and k = 80, a right arrow's line runs from 40 to 480 and its tip is at 560.
    const int x0 = R.left + (bLeft ? len.k : 0) + len.m;
    const int x1 = R.right - (bRight ? len.k : 0) - len.m;
    DrawRule(pDC, x0, y, x1, y, len.t);
    if (bRight)
        DrawHead(pDC, R.right - len.m, y, b, TRUE, len);
    if (bLeft)
        DrawHead(pDC, R.left + len.m, y, b, FALSE, len);
}

void CArrowEqu::DrawDoubleLine(CDC* pDC, RECT R, const DeviceLengths& len) const
{
    // Counted up past the margin and the lower label, as MeasureWithRule stacked them. The lines
    // are 3s + t apart for member 9 and s + t for 7 and 8, or 70 and 30 with s = 20 and t = 10.
    const int yB = R.bottom - len.hL - len.g - len.s - len.t;
    if (m_nMember == 9) {
        const int yA = R.bottom - len.hL - len.g - 4 * len.s - 2 * len.t;
        DrawRule(pDC, R.left + len.m, yA, R.right - len.k - len.m, yA, len.t);
        DrawHead(pDC, R.right - len.m, yA, len.w + len.t, TRUE, len);
        DrawRule(pDC, R.left + len.k + len.m, yB, R.right - len.m, yB, len.t);
        DrawHead(pDC, R.left + len.m, yB, len.w + len.t, FALSE, len);
        return;
    }
    const int yA = R.bottom - len.hL - len.g - 2 * len.s - 2 * len.t;
    if (m_nMember == 7) {
        DrawRule(pDC, R.left + len.m, yA, R.right - len.m, yA, len.t);
        DrawRule(pDC, R.left + len.m, yB, R.right - len.m, yB, len.t);
        return;
    }
    // Harpoons: the upper barb above its line, the lower one below.
    DrawRule(pDC, R.left + len.m, yA, R.right - len.k - len.m, yA, len.t);
    DrawRule(pDC, R.left + len.k + len.m, yB, R.right - len.m, yB, len.t);
    // The barb's flat edge runs from tip to notch, and its third corner sweeps back and up. For
    // R.right = 600, m = 40, h = 120, k = 80, w = 40 and t = 10 the corners are (560, yA + 4),
    // (440, yA - 50) and (480, yA + 4). The lower barb starts from the left edge, with its flat
    // edge at yB - 5 and its corner at yB + 50.
    const int yTipA = yA + len.t - 1 - len.t / 2;
    const POINT arrUpper[3] = {{R.right - len.m, yTipA}, {R.right - len.m - len.h, yA - len.w - len.t}, {R.right - len.m - len.k, yTipA}};
    FillPolygon(pDC, arrUpper, 3);
    const int yTipB = yB - len.t / 2;
    const POINT arrLower[3] = {{R.left + len.m, yTipB}, {R.left + len.m + len.h, yB + len.t + len.w}, {R.left + len.m + len.k, yTipB}};
    FillPolygon(pDC, arrLower, 3);
}

void CArrowEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    const RECT R = ToDevice(pDC, pMapper, m_rcBounds);
    // A formula this far off the page draws nothing a device could show.
    for (LONG nEdge : {R.left, R.top, R.right, R.bottom})
        if (nEdge < -arrow_equ::kFarDevice || nEdge > arrow_equ::kFarDevice)
            return;
    // Follows the edge test, since the sums in the drawing methods need edges and lengths both
    // within kFarDevice.
    const DeviceLengths len = ConvertLengths(pMapper);
    if (m_nMember <= 3)
        DrawSingleLine(pDC, R, R.bottom - len.g - len.t, len.w, len);
    else if (m_nMember <= 6)
        DrawSingleLine(pDC, R, R.top + len.g, len.w + len.t, len);
    else if (m_nMember <= 9)
        DrawDoubleLine(pDC, R, len);
    else
        DrawSingleLine(pDC, R, R.bottom - len.hL - len.s - len.g - len.t, len.w, len);
}
