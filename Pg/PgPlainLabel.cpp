/*
 * Measures, draws, moves, scales, saves and edits a one-line label with two scripts. Drawing and
 * measuring take their font from the same function, so both follow the view's scale. Measuring
 * converts the label's position to device units, builds the turned box there and converts the box
 * back to document units, while drawing expects a device point from its caller. Moving, scaling,
 * writing and editing work on the record alone and need no device context.
 */
#include "Pg/PgPlainLabel.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <cstring>
#include <numbers>

#include "Pg/board/PgInterface.h"
#include "Pg/PgView.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "graphics/MarkDlg.h"
#include "mathkit/GeoMath.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"

namespace pg_plain_label {

constexpr int kScriptGap = 2;
constexpr long long kTallestLabel = 16384;
constexpr LONG kWideTextsFlag = static_cast<LONG>(0x80000000u);
// The position and the head of the font: everything before the face name.
constexpr size_t kHeadBytes = 36;

// Writes no terminator and leaves the rest of the field alone, so the target must be zeroed
// beforehand. Stopping at N - 1 characters keeps the last one zero even for a source without an
// end, and characters behind the source's terminator are not copied.
template <size_t N>
void CopyTerminated(BYTE* pOut, const WCHAR (&sz)[N])
{
    size_t nLength = 0;
    while (nLength < N - 1 && sz[nLength] != 0)
        ++nLength;
    std::memcpy(pOut, sz, nLength * sizeof(WCHAR));
}

} // namespace pg_plain_label

LOGFONTW PlainLabelViewFont(const LOGFONTW& lfRecord)
{
    LOGFONTW lf = lfRecord;
    // Taking the absolute value in 64 bits keeps the smallest LONG from overflowing. A height of
    // -20000 is held to 16384, converted, and made negative again below, since the sign tells GDI
    // whether character or cell height is meant.
    const long long nRecordHeight = std::min(std::llabs(static_cast<long long>(lfRecord.lfHeight)), pg_plain_label::kTallestLabel);
    const int nHeight = PgDocLengthToDevice(static_cast<int>(nRecordHeight), kAxisY);
    lf.lfHeight = lfRecord.lfHeight < 0 ? -nHeight : nHeight;
    // A width of 0 lets GDI choose the width that suits the height.
    lf.lfWidth = 0;
    return lf;
}

void DrawPlainLabel(CDC* pDC, const MarkLabelRecord& label, int x, int y, COLORREF crText)
{
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    const UINT nOldAlign = pDC->SetTextAlign(TA_LEFT | TA_TOP);
    const COLORREF crOld = pDC->SetTextColor(crText);
    const LOGFONTW lf = PlainLabelViewFont(label.font);
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = pDC->SelectObject(&font);
    const CString strText(label.szText);
    pDC->TextOut(x, y, strText);
    const int nWidth = pDC->GetTextExtent(strText).cx;
    // The scripts stand upright in a font of half the height.
    LOGFONTW lfScript = lf;
    // Halving keeps the sign, so the scripts use the same height convention as the text.
    lfScript.lfHeight = lf.lfHeight / 2;
    lfScript.lfItalic = 0;
    CFont scriptFont;
    scriptFont.CreateFontIndirect(&lfScript);
    pDC->SelectObject(&scriptFont);
    const int nFull = std::abs(lf.lfHeight);
    const int nHalf = std::abs(lfScript.lfHeight);
    const int xScripts = x + nWidth + pg_plain_label::kScriptGap;
    // The offsets are from the top of the text. With a full height of 30 and a half height of 15,
    // the subscript starts at y + 20 and the superscript at y - 5.
    pDC->TextOut(xScripts, y + nFull - (2 * nHalf) / 3, CString(label.szSubscript));
    pDC->TextOut(xScripts, y - nHalf / 3, CString(label.szSuperscript));
    // The old font goes back before the two local fonts are destroyed, because a font must not be
    // deleted while it is selected.
    pDC->SelectObject(pOldFont);
    pDC->SetTextColor(crOld);
    pDC->SetTextAlign(nOldAlign);
    pDC->SetBkMode(nOldMode);
}

RECT ComputePlainLabelExtent(const MarkLabelRecord& label, int nViewContext)
{
    CDC dc;
    // Without a memory DC nothing can be measured, and the answer is an empty box at the label's
    // position, already in document units.
    if (!dc.CreateCompatibleDC(nullptr))
        return RECT{label.x, label.y, label.x, label.y};
    LOGFONTW lf = PlainLabelViewFont(label.font);
    // The text is measured level; the turn is applied to the corners of the box further down.
    lf.lfEscapement = 0;
    lf.lfOrientation = 0;
    CFont font;
    font.CreateFontIndirect(&lf);
    CFont* pOldFont = dc.SelectObject(&font);
    const CSize text = dc.GetTextExtent(CString(label.szText));
    const CSize super = dc.GetTextExtent(CString(label.szSuperscript));
    const CSize sub = dc.GetTextExtent(CString(label.szSubscript));
    dc.SelectObject(pOldFont);
    const int nScripts = std::max(super.cx, sub.cx);

    POINT corners[4];
    corners[0] = POINT{label.x, label.y};
    PgDocToDevice(corners, 1, nViewContext);
    const POINT tl = corners[0];
    // The scripts were measured in the full-size font but are drawn at half height, so half the
    // wider one is added, rounded up: 25 adds 13.
    const LONG nRight = tl.x + text.cx + (nScripts + 1) / 2;
    const LONG nBottom = tl.y + text.cy;
    corners[1] = POINT{nRight, tl.y};
    corners[2] = POINT{nRight, nBottom};
    corners[3] = POINT{tl.x, nBottom};
    // Escapement is in tenths of a degree and the angle in hundredths. The double remainder brings
    // negative turns into 0..35999: -450 becomes -4500 and then 31500.
    const int nAngle = static_cast<int>(((static_cast<long long>(label.font.lfEscapement) * 10) % 36000 + 36000) % 36000);
    if (nAngle != 0) {
        // Escapement turns anticlockwise while device y grows downward, hence the minus sign.
        // Corner 0 is the pivot and stays, so the loop starts at 1.
        const double dRadians = -(nAngle * std::numbers::pi / 18000.0);
        for (int i = 1; i < 4; ++i)
            RotatePointInt(&corners[i], tl, corners[i], dRadians);
    }
    // The result is the upright box around the turned corners. A text 100 wide and 20 high at (0,
    // 0), turned by 90 degrees, gives left 0, top -100, right 20, bottom 0.
    RECT rc = {corners[0].x, corners[0].y, corners[0].x, corners[0].y};
    for (const POINT& p : corners) {
        rc.left = std::min(rc.left, p.x);
        rc.top = std::min(rc.top, p.y);
        rc.right = std::max(rc.right, p.x);
        rc.bottom = std::max(rc.bottom, p.y);
    }
    PgDeviceToDocRects(&rc, 1, nViewContext);
    return rc;
}

void MovePlainLabel(MarkLabelRecord* pLabel, RECT* pBound, SIZE step)
{
    // The sums are formed in 64 bits, so they cannot overflow before they are saturated. Label and
    // box take the same step, which spares measuring again.
    pLabel->x = PgSaturate(static_cast<long long>(pLabel->x) + step.cx);
    pLabel->y = PgSaturate(static_cast<long long>(pLabel->y) + step.cy);
    *pBound = RECT{PgSaturate(static_cast<long long>(pBound->left) + step.cx), PgSaturate(static_cast<long long>(pBound->top) + step.cy),
                   PgSaturate(static_cast<long long>(pBound->right) + step.cx),
                   PgSaturate(static_cast<long long>(pBound->bottom) + step.cy)};
}

void ScalePlainLabel(MarkLabelRecord* pLabel, POINT ptStart, const RECT& rcSource, const RECT& rcTarget)
{
    const double dSourceWidth = static_cast<double>(rcSource.right) - rcSource.left;
    if (dSourceWidth == 0.0)
        return;
    // The horizontal ratio serves both axes, and the font is left alone. With a source from 0 to
    // 100 and a target from 200 to 250 the ratio is 0.5, and a start at x = 40 lands on 220.
    const double r = (static_cast<double>(rcTarget.right) - rcTarget.left) / dSourceWidth;
    const double dx = r * (static_cast<double>(ptStart.x) - rcSource.left);
    const double dy = r * (static_cast<double>(ptStart.y) - rcSource.top);
    // The clamp keeps the offset within the range of int before it is rounded.
    pLabel->x = PgSaturate(static_cast<long long>(rcTarget.left) + RoundToInt(std::clamp(dx, -1e9, 1e9)));
    pLabel->y = PgSaturate(static_cast<long long>(rcTarget.top) + RoundToInt(std::clamp(dy, -1e9, 1e9)));
}

void WriteWideLabelRecord(CEasyFile* pFile, const MarkLabelRecord& label)
{
    using namespace pg_plain_label;
    BYTE record[kWideLabelRecordSize] = {};
    // Copies the position (8 bytes) and the font up to its face name (28 bytes) as they lie in
    // memory, so the layout of MarkLabelRecord is part of the file format.
    std::memcpy(record, &label, kHeadBytes);
    LONG nWeight = label.font.lfWeight | kWideTextsFlag;
    // Has to follow the copy of the head, which wrote the plain weight to the same place. The
    // label itself keeps its weight without the flag.
    std::memcpy(record + offsetof(MarkLabelRecord, font) + offsetof(LOGFONTW, lfWeight), &nWeight, sizeof(nWeight));
    CopyTerminated(record + kHeadBytes, label.font.lfFaceName);
    CopyTerminated(record + offsetof(MarkLabelRecord, szText), label.szText);
    CopyTerminated(record + offsetof(MarkLabelRecord, szSuperscript), label.szSuperscript);
    CopyTerminated(record + offsetof(MarkLabelRecord, szSubscript), label.szSubscript);
    pFile->Write(record, kWideLabelRecordSize);
}

int EditPlainLabelRecord(MarkLabelRecord* pLabel)
{
    // The copies below are bounded by their source array only, so a field of another size in the
    // dialog's record would be overrun or left partly unset.
    static_assert(sizeof(SMarkLabel::szText) == sizeof(pLabel->szText) &&
                  sizeof(SMarkLabel::szSuperscript) == sizeof(pLabel->szSuperscript) &&
                  sizeof(SMarkLabel::szSubscript) == sizeof(pLabel->szSubscript));
    SMarkLabel edited;
    edited.lf = pLabel->font;
    std::copy(std::begin(pLabel->szText), std::end(pLabel->szText), edited.szText);
    std::copy(std::begin(pLabel->szSuperscript), std::end(pLabel->szSuperscript), edited.szSuperscript);
    std::copy(std::begin(pLabel->szSubscript), std::end(pLabel->szSubscript), edited.szSubscript);
    // The dialog edits its own record, so any answer but 1 leaves the caller's label as it was.
    if (EditMarkLabel(&edited) != 1)
        return 0;
    pLabel->font = edited.lf;
    std::copy(std::begin(edited.szText), std::end(edited.szText), pLabel->szText);
    std::copy(std::begin(edited.szSuperscript), std::end(edited.szSuperscript), pLabel->szSuperscript);
    std::copy(std::begin(edited.szSubscript), std::end(edited.szSubscript), pLabel->szSubscript);
    pLabel->font.lfFaceName[LF_FACESIZE - 1] = 0;
    pLabel->szText[kMarkTextLength - 1] = 0;
    pLabel->szSuperscript[kMarkScriptLength - 1] = 0;
    pLabel->szSubscript[kMarkScriptLength - 1] = 0;
    return 1;
}
