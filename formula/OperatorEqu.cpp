/*
 * Carries what the operator templates share: creating the slots, storing the sign's parameters,
 * placing slots and drawing the sign. A variant sets its gaps and scale in its constructor;
 * OnCreate then makes the slots and calls the variant's MeasureSign, whose results are kept as
 * parameters. Layout and drawing work from those parameters, so they must be measured or loaded
 * first. On storage the formula's own data come first and the parameters follow in enum order. The
 * sign's font is looked up by its stored index whenever it is needed, so that index has to fit the
 * table of the document the template lives in.
 */
#include "formula/OperatorEqu.h"

#include <algorithm>
#include <memory>

#include "app/QLDoc.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/SaturatedMath.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"

IMPLEMENT_DYNAMIC(COperatorEqu, CEquationTemplate)

BEGIN_OBJECT_MESSAGE_MAP(COperatorEqu, CEquationTemplate)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace operator_equ {

constexpr int kFullScale = 100;
// The document's default font that the sign follows: the "Symbol" default.
constexpr int kSignBaseDefaultFont = 2;

// One test serves all four record routines, so the readers skip just the value the writers left
// out. A skipped limitScale keeps the value it already had.
bool Writes(int nIndex, OperatorRecordForm form)
{
    return form == OperatorRecordForm::Twelve || nIndex != COperatorEqu::kLimitScale;
}

} // namespace operator_equ

COperatorEqu::COperatorEqu(int nLimitSlots, OperatorRecordForm archiveForm, OperatorRecordForm streamForm)
    : CEquationTemplate(kParamCount, EquationParamForm::Words), m_nLimitSlots(nLimitSlots), m_archiveForm(archiveForm),
      m_streamForm(streamForm)
{
}

CDocData* COperatorEqu::GetDocData() const
{
    auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument());
    return pDoc != nullptr ? pDoc->GetDocData() : nullptr;
}

CFontInfo* COperatorEqu::GetSignFont() const
{
    CDocData* pData = GetDocData();
    return pData != nullptr ? pData->GetFontInfo(GetParam(kSignFontIndex)) : nullptr;
}

// Slot 0 is the operand, the limits follow at limitScale percent; the sign is measured in the
// template's own document, so a formula made away from the active view keeps its sign.
LONG COperatorEqu::OnCreate(LPARAM lParam)
{
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    for (int i = 0; i <= m_nLimitSlots; ++i) {
        // The limit scale is read here, so the variant's constructor must have set it. Slots are
        // added in index order, which makes the operand slot 0.
        CDrawableObj* pSlot = NewTextSlot(i == 0 ? 0 : GetParam(kLimitScale));
        if (pSlot == nullptr)
            return -1;
        AddSlot(pSlot);
    }
    SetActiveChild(GetSlot(0));
    MeasureSignFromDocument();
    return 0;
}

void COperatorEqu::MeasureSignFromDocument()
{
    auto* pDoc = dynamic_cast<CQLDoc*>(GetDocument());
    CFontInfo* pBase = pDoc != nullptr ? pDoc->GetDefaultFont(operator_equ::kSignBaseDefaultFont) : nullptr;
    CDocData* pData = GetDocData();
    // The parameters then keep their earlier values and creation still succeeds, with the sign
    // unmeasured.
    if (pBase == nullptr || pData == nullptr)
        return;
    MeasureSign(pData, *pBase, pBase->GetHeight(), pBase->GetWidth(), true);
}

LONG COperatorEqu::ApplyWholeTextFont(const CFontInfo* pFont, DWORD dwMask)
{
    if (pFont == nullptr)
        return 0;
    if ((dwMask & kFontApplyHeight) != 0) {
        CDocData* pData = GetDocData();
        if (CFontInfo* pSign = GetSignFont(); pSign != nullptr && pData != nullptr) {
            // A copy, because MeasureSign may add a record to the same font table that pSign
            // points into.
            const CFontInfo base(*pSign);
            MeasureSign(pData, base, pFont->GetHeight(), pFont->GetWidth(), false);
        }
    }
    CFontInfo scaled(*pFont);
    // Only the height is scaled, multiplied before the division: 400 at 58 percent gives 232. The
    // width is passed on as it is.
    scaled.SetSize(pFont->GetHeight() * GetParam(kLimitScale) / operator_equ::kFullScale, pFont->GetWidth());
    for (int i = 0; i < GetSlotCount(); ++i) {
        const CFontInfo* pFor = i == 0 || m_nLimitSlots == 0 ? pFont : &scaled;
        GetSlot(i)->SendObjectMessage(kMsgWholeTextFont, reinterpret_cast<WPARAM>(pFor), static_cast<LPARAM>(dwMask));
    }
    return 1;
}

// ---- the stored record

void COperatorEqu::WriteRecord(CArchive& ar, OperatorRecordForm form) const
{
    for (int i = 0; i < kParamCount; ++i)
        if (operator_equ::Writes(i, form))
            ar << static_cast<LONG>(GetParam(i));
}

void COperatorEqu::ReadRecord(CArchive& ar, OperatorRecordForm form)
{
    for (int i = 0; i < kParamCount; ++i) {
        if (!operator_equ::Writes(i, form))
            continue;
        LONG nValue = 0;
        ar >> nValue;
        SetParam(i, nValue);
    }
}

void COperatorEqu::WriteRecord(CEasyFile* pFile, OperatorRecordForm form) const
{
    for (int i = 0; i < kParamCount; ++i) {
        if (!operator_equ::Writes(i, form))
            continue;
        const std::int32_t nValue = GetParam(i);
        pFile->Write(&nValue, sizeof(nValue));
    }
}

void COperatorEqu::ReadRecord(CEasyFile* pFile, OperatorRecordForm form)
{
    for (int i = 0; i < kParamCount; ++i) {
        if (!operator_equ::Writes(i, form))
            continue;
        LONG nValue = 0;
        // A short read throws; the parameters read before it have already been replaced.
        if (pFile->ReadInt32(&nValue) != sizeof(nValue))
            AfxThrowArchiveException(CArchiveException::endOfFile);
        SetParam(i, nValue);
    }
}

BOOL COperatorEqu::Save(CArchive& ar)
{
    (void)CEquation::Save(ar);
    WriteRecord(ar, m_archiveForm);
    return TRUE;
}

BOOL COperatorEqu::SaveToStream(CEasyFile* pFile)
{
    (void)CEquation::SaveToStream(pFile);
    WriteRecord(pFile, m_streamForm);
    return TRUE;
}

BOOL COperatorEqu::Load(CArchive& ar)
{
    // The parameters follow the formula's data, so a failure there ends the load before any of
    // them is read.
    if (!CEquation::Load(ar))
        return FALSE;
    ReadRecord(ar, m_archiveForm);
    return TRUE;
}

// From another document the sign font's index is taken over into this document's table.
BOOL COperatorEqu::LoadWithContext(CArchive& ar, void* pContext)
{
    if (!CEquation::LoadWithContext(ar, pContext))
        return FALSE;
    ReadRecord(ar, m_archiveForm);
    CDocData* pData = GetDocData();
    // Translates the index that ReadRecord has just stored, so it has to come after it. Without a
    // context the index is kept as read.
    if (pContext != nullptr && pData != nullptr) {
        int nIndex = GetParam(kSignFontIndex);
        pData->ImportFontIndex(&nIndex, static_cast<CDocTables*>(pContext));
        SetParam(kSignFontIndex, nIndex);
    }
    return TRUE;
}

BOOL COperatorEqu::LoadFromStream(CEasyFile* pFile)
{
    if (!CEquation::LoadFromStream(pFile))
        return FALSE;
    ReadRecord(pFile, m_streamForm);
    return TRUE;
}

// ---- layout pieces

COperatorEqu::Box COperatorEqu::SlotBox(int nIndex) const
{
    CDrawableObj* pSlot = GetSlot(nIndex);
    if (pSlot == nullptr)
        return Box{};
    const RECT rc = BoundsOf(pSlot);
    // The fifth value, d, is the slot's baseline offset, so b - d is the height of its baseline.
    // The layout code relies on this throughout.
    return Box{rc.left, rc.top, rc.right, rc.bottom, pSlot->GetBaselineOffset()};
}

// With the operand from -300 to 90, d = 90, U = -460, D = 240 and a vertical margin of 10, the
// baseline is 0, the top -470, the bottom 250 and the baseline offset 250.
void COperatorEqu::SetOperatorBounds(const Box& I, std::int64_t U, std::int64_t D, std::int64_t nLeft)
{
    const std::int64_t vM = GetParam(kVerticalMargin);
    const std::int64_t Y = I.b - I.d;
    const std::int64_t nTop = std::min(I.t, U) - vM;
    const std::int64_t nBottom = std::max(I.b, D) + vM;
    SetMeasured(MakeRect(nLeft, nTop, I.r + GetParam(kSideMargin), nBottom), SaturatedInt(nBottom - Y));
}

// The operand's bottom goes I.d below the template's baseline, so both baselines coincide. Its box
// is read again after the move, since callers set the limits off from the new position. The
// template must have been measured before, as its baseline offset is used here.
COperatorEqu::Box COperatorEqu::PlaceOperand(RECT rc)
{
    Box I = SlotBox(0);
    const std::int64_t nRight = std::int64_t(rc.right) - GetParam(kSideMargin);
    const std::int64_t nBaseline = std::int64_t(rc.bottom) - GetBaselineOffset();
    PlaceSlotAt(0, nRight - I.W(), nBaseline + I.d - I.H());
    return SlotBox(0);
}

void COperatorEqu::PlaceSlotAt(int nIndex, std::int64_t nLeft, std::int64_t nTop)
{
    CDrawableObj* pSlot = GetSlot(nIndex);
    if (pSlot == nullptr)
        return;
    const Box box = SlotBox(nIndex);
    pSlot->PlaceInRect(MakeRect(nLeft, nTop, nLeft + box.W(), nTop + box.H()));
}

// ---- the sign

// One device font from the stored record and one character at the sign cell's corner.
void COperatorEqu::DrawDecorations(CDC* pDC, CUnitMapper* pMapper, int /*nFlags*/)
{
    CFontInfo* pSign = GetSignFont();
    if (pDC == nullptr || pSign == nullptr)
        return;
    // The cell's bottom lies the stored drop below the baseline and its top one sign height above
    // that, the geometry MeasureSign laid down.
    const std::int64_t Y = std::int64_t(m_rcBounds.bottom) - GetBaselineOffset();
    const std::int64_t nTop = Y + GetParam(kSignDrop) - GetParam(kSignHeight);
    const std::int64_t nLeft = SignCellLeft();
    const RECT rcCell = ToDevice(pDC, pMapper, MakeRect(nLeft, nTop, nLeft + GetParam(kSignWidth), nTop + GetParam(kSignHeight)));
    CUnitMapper* pConverter = pMapper != nullptr ? pMapper : GetActiveViewUnitMapper();
    // Uses the same mapper as the fallback in GetActiveViewUnitMapper allows, so a null mapper
    // still gives a font to the active view's scale. Declared before the saver below, the font is
    // destroyed after it, when the device context has let go of it.
    std::unique_ptr<CFont> pFont(pSign->CreateFont(pConverter));
    if (pFont == nullptr)
        return;
    CDCSaver saved(*pDC);
    pDC->SelectObject(pFont.get());
    pDC->SetTextColor(m_crColor);
    pDC->SetBkMode(TRANSPARENT);
    const WCHAR ch = GetSignChar();
    if (IsEightBitSign()) {
        // Only the low byte goes out, so a variant with an 8-bit sign must keep the character code
        // there.
        const char chByte = static_cast<char>(ch & 0xFF);
        ::TextOutA(pDC->GetSafeHdc(), rcCell.left, rcCell.top, &chByte, 1);
        return;
    }
    pDC->TextOut(rcCell.left, rcCell.top, &ch, 1);
}
