/*
 * Runs a property sheet whose single page edits a caller's PARAGRAPH_FORMAT and notes the touched
 * fields in a change mask. Bind hands over both pointers before the page opens; OnInitDialog then
 * fills the lists, shows the record and clears the mask. Typed values go into a trial copy that
 * replaces the record only if IsRecordValid accepts it; otherwise a message appears and the stored
 * value is shown again. Writing to an edit raises the same notification as typing, so the Show
 * methods set m_bShowing and the handlers return while it is set. Lengths are kept in micrometres
 * and shown in millimetres.
 */
#include "textdialogs/YParagraphFormatSheet.h"

#include <cmath>

#include "platform/base/MessageBox.h"
#include "platform/base/Number.h"
#include "platform/base/Resource.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"
#include "textdialogs/FontPageSupport.h"
#include "textdialogs/FormatDialogIds.h"

namespace paragraph_page {
namespace {

constexpr int kMicrometresPerMm = 1000;
// Line multiples are stored in tenths of a line: 15 is 1.5 lines, shown as 1.50.
constexpr int kTenthsPerLine = 10;
constexpr int kMultipleSingle = 10;
constexpr int kMultipleOneAndHalf = 15;
constexpr int kMultipleDouble = 20;
constexpr int kMultipleDefault = 30;

// The length edits, their record fields, mask bits and refusal messages.
struct LengthField {
    UINT nID;
    // Must be the offset of an int member, since FieldAt reads and writes an int there.
    size_t nOffset;
    DWORD dwMask;
    UINT nMessage;
};
// One row drives the display, parsing, mask bit and message of an edit. A new row also needs its
// id inside one of the ON_CONTROL_RANGE entries of the message map, or typing in that edit goes
// unnoticed.
const LengthField kLengthFields[] = {
    {IDC_PARA_RIGHT_INDENT, offsetof(PARAGRAPH_FORMAT, nRightIndent), kParaFormatMaskRightIndent, IDS_BAD_RIGHT_INDENT},
    {IDC_PARA_FIRST_INDENT, offsetof(PARAGRAPH_FORMAT, nFirstIndent), kParaFormatMaskFirstIndent, IDS_BAD_FIRST_INDENT},
    {IDC_PARA_HANGING_INDENT, offsetof(PARAGRAPH_FORMAT, nHangingIndent), kParaFormatMaskHangingIndent,
     IDS_BAD_HANGING_INDENT},
    {IDC_PARA_SPACE_BEFORE, offsetof(PARAGRAPH_FORMAT, nSpaceBefore), kParaFormatMaskSpaceBefore, IDS_BAD_SPACE_BEFORE},
    {IDC_PARA_SPACE_AFTER, offsetof(PARAGRAPH_FORMAT, nSpaceAfter), kParaFormatMaskSpaceAfter, IDS_BAD_SPACE_AFTER},
};

// Returns null for an id without a row; the range handlers rely on that to ignore other controls
// whose ids fall within their range.
const LengthField* FindLengthField(UINT nID)
{
    for (const LengthField& field : kLengthFields)
        if (field.nID == nID)
            return &field;
    return nullptr;
}

int& FieldAt(PARAGRAPH_FORMAT& record, size_t nOffset)
{
    return *reinterpret_cast<int*>(reinterpret_cast<BYTE*>(&record) + nOffset);
}

// The position in this array is the selection index, which LineChoiceOf returns and OnLineChoice
// switches on as the kLine constants. The order must match them, and the combo must stay unsorted.
const LPCWSTR kLineChoices[] = {u"单倍行距", u"1.5 倍行距", u"2 倍行距", u"最小值", u"固定行距", u"多倍行距", u"行间隙"};

const CDialogTemplate& NormalPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"段落和缩进", 262, 214, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"行对齐方式:", IDC_STATIC, 7, 9, 50, 9);
        d.AddComboBox(IDC_PARA_ALIGNMENT, 60, 7, 64, 80, CBS_DROPDOWNLIST | WS_TABSTOP);
        d.AddLabel(u"字对齐方式:", IDC_STATIC, 134, 9, 50, 9);
        d.AddComboBox(IDC_PARA_CHAR_ALIGNMENT, 190, 7, 64, 80, CBS_DROPDOWNLIST | WS_TABSTOP);
        d.AddGroupBox(u"缩进", IDC_STATIC, 7, 26, 248, 44);
        d.AddLabel(u"文本之后(&X):", IDC_STATIC, 12, 39, 54, 9);
        d.AddEdit(IDC_PARA_RIGHT_INDENT, 66, 37, 60, 13);
        d.AddLabel(u"首行缩进(&F):", IDC_STATIC, 132, 39, 56, 9);
        d.AddEdit(IDC_PARA_FIRST_INDENT, 188, 37, 60, 13);
        d.AddLabel(u"悬挂缩进(&W):", IDC_STATIC, 132, 55, 56, 9);
        d.AddEdit(IDC_PARA_HANGING_INDENT, 188, 53, 60, 13);
        d.AddGroupBox(u"间距", IDC_STATIC, 7, 74, 248, 60);
        d.AddLabel(u"段前(&B):", IDC_STATIC, 14, 87, 50, 9);
        d.AddEdit(IDC_PARA_SPACE_BEFORE, 66, 85, 60, 13);
        d.AddLabel(u"段后(&E):", IDC_STATIC, 14, 103, 50, 9);
        d.AddEdit(IDC_PARA_SPACE_AFTER, 66, 101, 60, 13);
        d.AddLabel(u"行距(&N):", IDC_STATIC, 134, 87, 50, 9);
        d.AddComboBox(IDC_PARA_LINE_SPACING, 188, 85, 60, 100, CBS_DROPDOWNLIST | WS_TABSTOP);
        d.AddLabel(u"设置值(&A)", IDC_STATIC, 134, 103, 50, 9);
        d.AddEdit(IDC_PARA_LINE_VALUE, 188, 101, 60, 13);
        // Unlike the other group boxes this one has an id of its own, because OnPaint and
        // RepaintPreview take the preview's rectangle from it.
        d.AddGroupBox(u"预览", IDC_PARA_PREVIEW, 7, 138, 248, 70);
        return d;
    }();
    return t;
}

const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PARAGRAPH_NORMAL_PAGE, &NormalPageTemplate());
    return true;
}();

// The window must exist and nID must name a combo box of the template: neither is checked before
// the reference is made.
CComboBox& ComboOf(CWnd* pPage, UINT nID)
{
    return *static_cast<CComboBox*>(pPage->GetDlgItem(nID));
}

void ShowRefusal(UINT nMessage)
{
    CString str;
    str.LoadString(nMessage);
    AfxMessageBox(str);
}

// The selection for a record's line-spacing rule and multiple.
int LineChoiceOf(const PARAGRAPH_FORMAT& record)
{
    // Multiples of 10, 15 and 20 have list entries of their own; another one, such as 12, selects
    // the general multiple entry. A rule not listed here is shown as a line gap.
    switch (record.nLineRule) {
    case kParaLineRuleMultiple:
        if (record.nLineMultiple == kMultipleSingle)
            return CYParagraphFormatNormalPage::kLineSingle;
        if (record.nLineMultiple == kMultipleOneAndHalf)
            return CYParagraphFormatNormalPage::kLineOneAndHalf;
        if (record.nLineMultiple == kMultipleDouble)
            return CYParagraphFormatNormalPage::kLineDouble;
        return CYParagraphFormatNormalPage::kLineMultiple;
    case kParaLineRuleAtLeast: return CYParagraphFormatNormalPage::kLineAtLeast;
    case kParaLineRuleExactly: return CYParagraphFormatNormalPage::kLineExactly;
    default: return CYParagraphFormatNormalPage::kLineGap;
    }
}

} // namespace
} // namespace paragraph_page

// The range entries depend on the numeric order of the control ids: the ids from
// IDC_PARA_SPACE_AFTER to IDC_PARA_HANGING_INDENT must enclose the other length edits, while the
// right indent has a range to itself. Renumbering the ids can silently disconnect an edit.
BEGIN_MESSAGE_MAP(CYParagraphFormatNormalPage, CPropertyPage)
    ON_WM_PAINT()
    ON_CBN_SELCHANGE(IDC_PARA_ALIGNMENT, OnAlignmentChosen)
    ON_CBN_SELCHANGE(IDC_PARA_CHAR_ALIGNMENT, OnCharAlignmentChosen)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PARA_SPACE_AFTER, IDC_PARA_HANGING_INDENT, OnLengthChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PARA_SPACE_AFTER, IDC_PARA_HANGING_INDENT, OnLengthLeft)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_PARA_RIGHT_INDENT, IDC_PARA_RIGHT_INDENT, OnLengthChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_PARA_RIGHT_INDENT, IDC_PARA_RIGHT_INDENT, OnLengthLeft)
    ON_CBN_SELCHANGE(IDC_PARA_LINE_SPACING, OnLineChoice)
    ON_EN_CHANGE(IDC_PARA_LINE_VALUE, OnLineValueChanged)
    ON_EN_KILLFOCUS(IDC_PARA_LINE_VALUE, OnLineValueLeft)
END_MESSAGE_MAP()

CYParagraphFormatNormalPage::CYParagraphFormatNormalPage() : CPropertyPage(&paragraph_page::NormalPageTemplate())
{
    (void)paragraph_page::g_bRegistered;
    m_nIDTemplate = IDD_PARAGRAPH_NORMAL_PAGE;
}

// Nothing is copied, so both objects must live as long as the page is in use. The handlers test
// just the record for null and then write through the mask pointer too, so a record must come with
// a mask.
void CYParagraphFormatNormalPage::Bind(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask)
{
    m_pRecord = pRecord;
    m_pdwMask = pdwMask;
}

BOOL CYParagraphFormatNormalPage::IsRecordValid(const PARAGRAPH_FORMAT& r)
{
    if (r.nRightIndent < 0 || r.nFirstIndent < 0 || r.nHangingIndent < 0 || r.nLineGap < 0 || r.nSpaceBefore < 0 ||
        r.nSpaceAfter < 0)
        return FALSE;
    // Summed in 64 bits because ReadMicrometres can return values up to the int limit. With 10000
    // available, 4000 before, a gap of 3000 and 3000 after just fit; one micrometre more is
    // refused.
    const long long nVertical = static_cast<long long>(r.nSpaceBefore) + r.nLineGap + r.nSpaceAfter;
    if (r.nAvailableHeight < nVertical)
        return FALSE;
    // First and hanging indent both count from the left edge and apply to different lines, so each
    // is checked separately together with the right indent. At least kLeastTextWidth must remain
    // for text.
    const long long nRoom = static_cast<long long>(r.nAvailableWidth) - kLeastTextWidth;
    return nRoom >= static_cast<long long>(r.nFirstIndent) + r.nRightIndent &&
           nRoom >= static_cast<long long>(r.nHangingIndent) + r.nRightIndent;
}

// Converts typed millimetres to micrometres: 12.5 becomes 12500, and 0.0016 rounds to 2. The end
// pointer is ignored, so a unit after the number need not be removed.
int CYParagraphFormatNormalPage::ReadMicrometres(const CString& str)
{
    LPCWSTR pszEnd = nullptr;
    const double d = std::round(WcsToDoubleDecimal(str, &pszEnd) * paragraph_page::kMicrometresPerMm);
    // Checked before the cast, since converting an out-of-range double to int is undefined. Such
    // values become the largest int of their sign, and a NaN the positive one.
    if (!std::isfinite(d) || std::fabs(d) > 2147483647.0)
        return d < 0 ? -0x7FFFFFFF : 0x7FFFFFFF;
    return static_cast<int>(d);
}

CString CYParagraphFormatNormalPage::FormatLength(int nMicrometres)
{
    CString str;
    // Three decimals resolve one micrometre, so showing a length and reading it back does not
    // change it. 12500 gives 12.500, and 5000 gives 5.000 with a leading space to fill six places.
    str.Format(u"%6.3lf", nMicrometres / static_cast<double>(paragraph_page::kMicrometresPerMm));
    CString strUnit;
    strUnit.LoadString(IDS_FORMAT_UNIT_MM);
    return str + strUnit;
}

BOOL CYParagraphFormatNormalPage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The five strings have consecutive ids, and their order matters: the list index is stored as
    // byAlignment. The loop for the character alignment below works the same way with four.
    for (UINT nID = IDS_ALIGN_LEFT; nID < IDS_ALIGN_LEFT + 5; ++nID) {
        CString str;
        str.LoadString(nID);
        paragraph_page::ComboOf(this, IDC_PARA_ALIGNMENT).AddString(str);
    }
    for (UINT nID = IDS_CHAR_ALIGN_TOP; nID < IDS_CHAR_ALIGN_TOP + 4; ++nID) {
        CString str;
        str.LoadString(nID);
        paragraph_page::ComboOf(this, IDC_PARA_CHAR_ALIGNMENT).AddString(str);
    }
    for (LPCWSTR pszChoice : paragraph_page::kLineChoices)
        paragraph_page::ComboOf(this, IDC_PARA_LINE_SPACING).AddString(pszChoice);
    // Without a record the lists are filled but nothing is shown.
    if (m_pRecord == nullptr || m_pdwMask == nullptr)
        return TRUE;
    // The mask is cleared after the controls have been loaded, so it starts empty and gathers just
    // what the user touches.
    ShowRecord();
    *m_pdwMask = 0;
    return TRUE;
}

void CYParagraphFormatNormalPage::ShowLength(UINT nID, int nValue)
{
    // The earlier flag is put back instead of FALSE because this also runs inside ShowRecord and
    // ShowLineValue, which still need the handlers held off afterwards.
    const BOOL bWasShowing = m_bShowing;
    m_bShowing = TRUE;
    SetDlgItemText(static_cast<int>(nID), FormatLength(nValue));
    m_bShowing = bWasShowing;
}

// One edit serves three fields, chosen by the rule: the multiple in lines, nLineValue for the
// at-least and exact rules, and the gap otherwise. Needs a bound record.
void CYParagraphFormatNormalPage::ShowLineValue()
{
    const BOOL bWasShowing = m_bShowing;
    m_bShowing = TRUE;
    const PARAGRAPH_FORMAT& r = *m_pRecord;
    if (r.nLineRule == kParaLineRuleMultiple) {
        CString str;
        str.Format(u"%.2f", r.nLineMultiple / static_cast<double>(paragraph_page::kTenthsPerLine));
        SetDlgItemText(static_cast<int>(IDC_PARA_LINE_VALUE), str);
    } else {
        const BOOL bValue = r.nLineRule == kParaLineRuleAtLeast || r.nLineRule == kParaLineRuleExactly;
        ShowLength(IDC_PARA_LINE_VALUE, bValue ? r.nLineValue : r.nLineGap);
    }
    m_bShowing = bWasShowing;
}

// Loads all controls from the record. The flag ends as FALSE whatever it was before, so this must
// not be called from within another showing section. The mask is saved and put back around the
// updates.
void CYParagraphFormatNormalPage::ShowRecord()
{
    const DWORD dwMask = *m_pdwMask;
    m_bShowing = TRUE;
    paragraph_page::ComboOf(this, IDC_PARA_ALIGNMENT).SetCurSel(m_pRecord->byAlignment);
    paragraph_page::ComboOf(this, IDC_PARA_CHAR_ALIGNMENT).SetCurSel(m_pRecord->byCharAlignment);
    for (const auto& field : paragraph_page::kLengthFields)
        ShowLength(field.nID, paragraph_page::FieldAt(*m_pRecord, field.nOffset));
    paragraph_page::ComboOf(this, IDC_PARA_LINE_SPACING).SetCurSel(paragraph_page::LineChoiceOf(*m_pRecord));
    ShowLineValue();
    m_bShowing = FALSE;
    *m_pdwMask = dwMask;
}

void CYParagraphFormatNormalPage::RepaintPreview()
{
    const CRect rcFrame = font_pages::ControlRect(m_hWnd, IDC_PARA_PREVIEW);
    // Invalidates the whole group box, although OnPaint draws in a smaller rectangle within it.
    InvalidateRect(&rcFrame, /*bErase=*/FALSE);
}

void CYParagraphFormatNormalPage::OnAlignmentChosen()
{
    const int nItem = paragraph_page::ComboOf(this, IDC_PARA_ALIGNMENT).GetCurSel();
    // A negative index means that nothing is selected; cast to a byte it would store a bogus
    // alignment.
    if (m_pRecord == nullptr || m_bShowing || nItem < 0)
        return;
    m_pRecord->byAlignment = static_cast<BYTE>(nItem);
    *m_pdwMask |= kParaFormatMaskAlignment;
    RepaintPreview();
}

void CYParagraphFormatNormalPage::OnCharAlignmentChosen()
{
    const int nItem = paragraph_page::ComboOf(this, IDC_PARA_CHAR_ALIGNMENT).GetCurSel();
    if (m_pRecord == nullptr || m_bShowing || nItem < 0)
        return;
    m_pRecord->byCharAlignment = static_cast<BYTE>(nItem);
    *m_pdwMask |= kParaFormatMaskCharAlignment;
    RepaintPreview();
}

// Runs on each change of the text, so the record and preview follow the typing. Validation needs
// the whole record, as an indent is acceptable only in combination with the others; hence the full
// trial copy.
void CYParagraphFormatNormalPage::OnLengthChanged(UINT nID)
{
    const auto* pField = paragraph_page::FindLengthField(nID);
    if (m_pRecord == nullptr || m_bShowing || pField == nullptr)
        return;
    CString str;
    GetDlgItemText(static_cast<int>(nID), str);
    PARAGRAPH_FORMAT trial = *m_pRecord;
    paragraph_page::FieldAt(trial, pField->nOffset) = ReadMicrometres(str);
    *m_pdwMask |= pField->dwMask;
    if (IsRecordValid(trial)) {
        *m_pRecord = trial;
        RepaintPreview();
        return;
    }
    paragraph_page::ShowRefusal(pField->nMessage);
    // Puts the last accepted value back in place of the refused text.
    ShowLength(nID, paragraph_page::FieldAt(*m_pRecord, pField->nOffset));
}

// Tidies the text once typing is over: 5 becomes 5.000 with its unit. Doing this in
// OnLengthChanged would rewrite the edit under the user's caret.
void CYParagraphFormatNormalPage::OnLengthLeft(UINT nID)
{
    const auto* pField = paragraph_page::FindLengthField(nID);
    if (m_pRecord == nullptr || m_bShowing || pField == nullptr)
        return;
    ShowLength(nID, paragraph_page::FieldAt(*m_pRecord, pField->nOffset));
}

void CYParagraphFormatNormalPage::OnLineChoice()
{
    using namespace paragraph_page;
    if (m_pRecord == nullptr || m_bShowing)
        return;
    PARAGRAPH_FORMAT& r = *m_pRecord;
    switch (ComboOf(this, IDC_PARA_LINE_SPACING).GetCurSel()) {
    case kLineSingle: r.nLineRule = kParaLineRuleMultiple; r.nLineMultiple = kMultipleSingle; break;
    case kLineOneAndHalf: r.nLineRule = kParaLineRuleMultiple; r.nLineMultiple = kMultipleOneAndHalf; break;
    case kLineDouble: r.nLineRule = kParaLineRuleMultiple; r.nLineMultiple = kMultipleDouble; break;
    case kLineAtLeast: r.nLineRule = kParaLineRuleAtLeast; break;
    case kLineExactly: r.nLineRule = kParaLineRuleExactly; break;
    case kLineMultiple:
        // Coming from another rule the multiple starts at 30, that is 3.00 lines. The test has to
        // precede the assignment of the rule below, which would make it always false.
        if (r.nLineRule != kParaLineRuleMultiple)
            r.nLineMultiple = kMultipleDefault;
        r.nLineRule = kParaLineRuleMultiple;
        break;
    default: r.nLineRule = kParaLineRuleGap; break;
    }
    *m_pdwMask |= kParaFormatMaskLineSpacing;
    // The value edit may stand for another field under the new rule, so the controls are loaded
    // again.
    ShowRecord();
    RepaintPreview();
}

void CYParagraphFormatNormalPage::OnLineValueChanged()
{
    if (m_pRecord == nullptr || m_bShowing)
        return;
    CString str;
    GetDlgItemText(static_cast<int>(IDC_PARA_LINE_VALUE), str);
    PARAGRAPH_FORMAT trial = *m_pRecord;
    // The current rule decides which field the text means, as in ShowLineValue.
    if (trial.nLineRule == kParaLineRuleMultiple) {
        LPCWSTR pszEnd = nullptr;
        // Tenths are cut off, not rounded: 1.25 gives 12.5 and is stored as 12, which reads 1.20
        // once the edit is left. An infinite, NaN or oversized result is stored as 0.
        const double d = std::trunc(WcsToDoubleDecimal(str, &pszEnd) * paragraph_page::kTenthsPerLine);
        trial.nLineMultiple = std::isfinite(d) && std::fabs(d) < 2147483647.0 ? static_cast<int>(d) : 0;
    } else if (trial.nLineRule == kParaLineRuleAtLeast || trial.nLineRule == kParaLineRuleExactly) {
        trial.nLineValue = ReadMicrometres(str);
    } else {
        trial.nLineGap = ReadMicrometres(str);
    }
    *m_pdwMask |= kParaFormatMaskLineSpacing;
    if (IsRecordValid(trial)) {
        *m_pRecord = trial;
        RepaintPreview();
        return;
    }
    paragraph_page::ShowRefusal(IDS_BAD_LINE_SPACING);
    ShowLineValue();
}

void CYParagraphFormatNormalPage::OnLineValueLeft()
{
    if (m_pRecord == nullptr || m_bShowing)
        return;
    // Reloads the list as well as the edit, because a typed multiple can match a named choice:
    // typing 2 stores 20, and the list then moves to double spacing.
    ShowRecord();
}

void CYParagraphFormatNormalPage::OnPaint()
{
    // Needed even when DrawPreview has no record to draw: it validates the window, without which
    // Windows would keep sending WM_PAINT.
    CPaintDC dc(this);
    CRect rcFrame = font_pages::ControlRect(m_hWnd, IDC_PARA_PREVIEW);
    // The group box's frame line and caption stay outside the drawn area.
    rcFrame.DeflateRect(2, 10, 2, 2);
    DrawPreview(&dc, rcFrame);
}

CYParagraphFormatSheet::CYParagraphFormatSheet(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask)
    : CPropertySheet(IDS_PARAGRAPH_SHEET_CAPTION)
{
    // Leaves out the Apply button; accepted edits reach the record immediately.
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    // The page gets its pointers here, before DoModal can create its window and run OnInitDialog.
    m_pageNormal.Bind(pRecord, pdwMask);
    AddPage(&m_pageNormal);
}

// Returns 1 when the sheet is closed with OK, and 0 on any other result or when a pointer is null,
// in which case no sheet opens. The sheet is modal, so the pointers need to stay valid only during
// the call.
int ShowParagraphFormatSheet(PARAGRAPH_FORMAT* pRecord, DWORD* pdwMask)
{
    if (pRecord == nullptr || pdwMask == nullptr)
        return 0;
    CYParagraphFormatSheet sheet(pRecord, pdwMask);
    return sheet.DoModal() == IDOK ? 1 : 0;
}
