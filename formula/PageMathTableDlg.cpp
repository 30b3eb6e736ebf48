/*
 * Builds a property page's controls in code and ties its edits and check boxes to fields of a
 * record that the page only points to. Attach has to come before the page is created, because
 * OnInitDialog fills the controls from the record, or disables them when there is none. From then
 * on the change and click handlers write straight into the record, while leaving an edit mainly
 * tidies the shown text. Control ids do the routing: the message map, the target lookups and the
 * loops rely on their consecutive numbering.
 */
#include "formula/PageMathTableDlg.h"

#include <algorithm>
#include <climits>
#include <cstring>

#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SpinButton.h"

namespace page_math_table {

constexpr UINT IDS_MILLIMETRES = 1277;
constexpr LPCWSTR kSizeFormat = u"%.2f";
constexpr LPCWSTR kDecimalsFormat = u"%d 位";
constexpr double kHundredths = 100.0;
// The order matters: PageTemplate pairs these ids with its size labels by index, and OnInitDialog
// pairs them with its values the same way.
constexpr UINT kSizeEdits[] = {IDC_MATH_CELL_WIDTH, IDC_MATH_CELL_HEIGHT, IDC_MATH_SPACING_X, IDC_MATH_SPACING_Y};

const CDialogTemplate& PageTemplate()
{
    // Built on the first call and kept until the program ends, because both the registration below
    // and the page's base class are handed its address.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 277, 248, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"表达式：", IDC_STATIC, 8, 10, 40, 10);
        d.AddEdit(IDC_MATH_EXPRESSION, 50, 8, 218, 14);
        d.AddGroupBox(u"操作数属性", IDC_STATIC, 6, 28, 130, 30);
        d.AddCheckBox(u"显示外框", 44150, 12, 40, 55, 12);
        d.AddCheckBox(u"显示数字", 44151, 72, 40, 55, 12);
        d.AddGroupBox(u"操作符属性", IDC_STATIC, 140, 28, 130, 78);
        const LPCWSTR rows[] = {u"±：", u"×：", u"＝：", u"，："};
        // Each entry is the id of a row's frame box, and the symbol box takes the next id. The
        // last row skips to 44159 because 44158 belongs to the cell check box added at the end.
        const UINT frames[] = {44152, 44154, 44156, 44159};
        for (int i = 0; i < 4; ++i) {
            d.AddLabel(rows[i], IDC_STATIC, 146, 41 + 15 * i, 20, 10);
            d.AddCheckBox(u"显示外框", frames[i], 166, 40 + 15 * i, 50, 12);
            d.AddCheckBox(u"显示符号", frames[i] + 1, 216, 40 + 15 * i, 50, 12);
        }
        d.AddGroupBox(u"格子属性", IDC_STATIC, 6, 62, 130, 80);
        const LPCWSTR sizes[] = {u"宽度：", u"高度：", u"水平间距：", u"垂直间距："};
        for (int i = 0; i < 4; ++i) {
            d.AddLabel(sizes[i], IDC_STATIC, 12, 76 + 16 * i, 44, 10);
            d.AddEdit(kSizeEdits[i], 58, 74 + 16 * i, 72, 13);
        }
        d.AddGroupBox(u"显示样式", IDC_STATIC, 6, 146, 264, 50);
        d.AddCheckBox(u"以不同长度显示除法中横线", 44161, 12, 158, 126, 12);
        d.AddCheckBox(u"以梯形样式显示短除法折线", 44162, 140, 158, 126, 12);
        d.AddCheckBox(u"显示除法中横线", 44164, 12, 176, 126, 12);
        d.AddCheckBox(u"法式除法", IDC_MATH_FRENCH_DIVISION, 140, 176, 126, 12);
        d.AddGroupBox(u"小数除法", IDC_STATIC, 6, 200, 264, 30);
        d.AddLabel(u"相对初始时，商的小数部分增加：", IDC_STATIC, 12, 213, 130, 10);
        d.AddEdit(IDC_MATH_EXTRA_DECIMALS, 144, 211, 60, 13);
        d.AddSpin(IDC_MATH_DECIMALS_SPIN);
        d.AddCheckBox(u"显示单元格", 44158, 140, 112, 126, 12);
        return d;
    }();
    return t;
}

const bool g_bPageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_MATH_TABLE, &PageTemplate());
    return true;
}();

// Leading sign and digits, as typed; anything after them is ignored.
int ParseLeadingInt(const CString& str)
{
    // The cap is applied after each digit, so the product stays far inside 64 bits however many
    // digits are typed. "-12 位" gives -12, an empty text or a lone sign gives 0, and 99999999999
    // gives INT_MAX.
    long long nValue = 0;
    int i = 0;
    while (i < str.GetLength() && str[i] == u' ')
        ++i;
    const bool bNegative = i < str.GetLength() && str[i] == u'-';
    if (i < str.GetLength() && (str[i] == u'-' || str[i] == u'+'))
        ++i;
    for (; i < str.GetLength() && str[i] >= u'0' && str[i] <= u'9'; ++i)
        nValue = std::min<long long>(nValue * 10 + (str[i] - u'0'), INT_MAX);
    return static_cast<int>(bNegative ? -nValue : nValue);
}

CString WithoutBlanks(CString str)
{
    str.Remove(u' ');
    return str;
}

} // namespace page_math_table

BEGIN_MESSAGE_MAP(CPageMathTableDlg, CPropertyPage)
    ON_EN_CHANGE(IDC_MATH_EXPRESSION, OnExpressionChanged)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_MATH_CELL_WIDTH, IDC_MATH_SPACING_Y, OnSizeChanged)
    ON_EN_CHANGE(IDC_MATH_EXTRA_DECIMALS, OnDecimalsChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_MATH_EXPRESSION, IDC_MATH_SPACING_Y, OnEditKillFocus)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_MATH_CHECK_FIRST, IDC_MATH_CHECK_LAST, OnCheckClicked)
END_MESSAGE_MAP()

CPageMathTableDlg::CPageMathTableDlg() : CPropertyPage(&page_math_table::PageTemplate())
{
    (void)page_math_table::g_bPageRegistered;
    m_nIDTemplate = IDD_PAGE_MATH_TABLE;
}

// The page does not take ownership, so the record has to outlive its use here. The copy is made at
// this moment, and a later RestoreRecord also undoes changes other code made to the record since
// then.
void CPageMathTableDlg::Attach(MathTableParams* pRecord)
{
    m_pRecord = pRecord;
    if (pRecord != nullptr)
        m_kept = *pRecord;
}

void CPageMathTableDlg::RestoreRecord()
{
    if (m_pRecord != nullptr)
        *m_pRecord = m_kept;
}

// Callers check m_pRecord first, since it is dereferenced at once. Ids 44163 and 44164 reach the
// default, and the callers then handle them by id.
BYTE* CPageMathTableDlg::CheckTarget(UINT nID) const
{
    MathTableParams& r = *m_pRecord;
    MathClassFlags& f = r.classFlags;
    switch (nID) {
    case 44150: return &f.showOperandFrame;
    case 44151: return &f.showOperandDigits;
    case 44152: return &f.showPlusMinusFrame;
    case 44153: return &f.showPlusMinusSymbol;
    case 44154: return &f.showTimesFrame;
    case 44155: return &f.showTimesSymbol;
    case 44156: return &f.showEqualsFrame;
    case 44157: return &f.showEqualsSymbol;
    case 44158: return &r.showCells;
    case 44159: return &r.showCommaFrame;
    case 44160: return &r.showCommaSymbol;
    case 44161: return &r.divisionBarsOfDifferentLength;
    case 44162: return &r.trapezoidShortDivision;
    default: return nullptr;
    }
}

int* CPageMathTableDlg::SizeTarget(UINT nID) const
{
    switch (nID) {
    case IDC_MATH_CELL_WIDTH: return &m_pRecord->cellWidth;
    case IDC_MATH_CELL_HEIGHT: return &m_pRecord->cellHeight;
    case IDC_MATH_SPACING_X: return &m_pRecord->cellSpacingX;
    case IDC_MATH_SPACING_Y: return &m_pRecord->cellSpacingY;
    default: return nullptr;
    }
}

void CPageMathTableDlg::DisableAll()
{
    for (UINT nID = IDC_MATH_EXPRESSION; nID <= IDC_MATH_EXTRA_DECIMALS; ++nID)
        property_pages::EnableControl(m_hWnd, nID, FALSE);
    for (UINT nID = IDC_MATH_CHECK_FIRST; nID <= IDC_MATH_CHECK_LAST; ++nID)
        property_pages::EnableControl(m_hWnd, nID, FALSE);
}

void CPageMathTableDlg::InitChecks()
{
    for (UINT nID = IDC_MATH_CHECK_FIRST; nID <= IDC_MATH_CHECK_LAST; ++nID) {
        BOOL bChecked = FALSE;
        // Two boxes have no byte target: 44163 is checked when ordinaryDivision is 0, and 44164,
        // the only other id left in the range, follows showDivisionBar.
        if (const BYTE* pFlag = CheckTarget(nID))
            bChecked = *pFlag != 0;
        else if (nID == IDC_MATH_FRENCH_DIVISION)
            bChecked = m_pRecord->ordinaryDivision == 0;
        else
            bChecked = m_pRecord->showDivisionBar != 0;
        CheckDlgButton(static_cast<int>(nID), bChecked ? BST_CHECKED : BST_UNCHECKED);
    }
    property_pages::EnableControl(m_hWnd, IDC_MATH_FRENCH_DIVISION, m_pRecord->operationKind == kMathKindDivision);
}

BOOL CPageMathTableDlg::OnInitDialog()
{
    using namespace page_math_table;
    CPropertyPage::OnInitDialog();
    if (m_pRecord == nullptr) {
        DisableAll();
        return TRUE;
    }
    // Copied before the first edit is filled, because setting its text runs OnExpressionChanged at
    // once and that rewrites the record. Reading the sizes from the copy keeps them independent of
    // what the handlers store meanwhile.
    const MathTableParams values = *m_pRecord;
    SetDlgItemText(static_cast<int>(IDC_MATH_EXPRESSION), CString(GetMathTableExpression(values)));
    const int sizes[] = {values.cellWidth, values.cellHeight, values.cellSpacingX, values.cellSpacingY};
    for (int i = 0; i < 4; ++i)
        SetDlgItemScaled(m_hWnd, static_cast<int>(kSizeEdits[i]), sizes[i], kSizeFormat, IDS_MILLIMETRES, 100);
    InitChecks();
    if (auto* pSpin = static_cast<CSpinButtonCtrl*>(GetDlgItem(static_cast<int>(IDC_MATH_DECIMALS_SPIN)))) {
        // The range goes first because a spin control pulls a position outside its current range
        // to the nearest limit.
        pSpin->SetRange32(values.extraDecimalsMin, values.extraDecimalsMax);
        pSpin->SetPos32(values.extraDecimals);
    }
    // Filling the edits went through their change handlers; the record keeps what it held.
    *m_pRecord = values;
    return TRUE;
}

void CPageMathTableDlg::OnExpressionChanged()
{
    if (m_pRecord == nullptr)
        return;
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_MATH_EXPRESSION), strText);
    // The narrow string is a named local so that the pointer from GetString stays valid through
    // the call. Typing "1 + 2" stores "1+2", while the edit keeps its blanks until focus leaves.
    const CStringA strAnsi(page_math_table::WithoutBlanks(strText));
    SetMathTableExpression(*m_pRecord, strAnsi.GetString());
}

void CPageMathTableDlg::OnSizeChanged(UINT nID)
{
    if (m_pRecord == nullptr)
        return;
    if (int* pTarget = SizeTarget(nID))
        *pTarget = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), page_math_table::kHundredths);
}

// Stored as typed at every change, so that a value set with the spin reaches OK too.
void CPageMathTableDlg::OnDecimalsChanged()
{
    if (m_pRecord == nullptr)
        return;
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_MATH_EXTRA_DECIMALS), strText);
    // Nothing is clamped here: "3 位" stores 3, and an emptied edit stores 0.
    m_pRecord->extraDecimals = page_math_table::ParseLeadingInt(strText);
}

void CPageMathTableDlg::OnEditKillFocus(UINT /*nID*/)
{
    using namespace page_math_table;
    if (m_pRecord == nullptr)
        return;
    for (UINT nSize : kSizeEdits)
        FormatDlgItemNumberWithUnitEx(m_hWnd, static_cast<int>(nSize), kSizeFormat, IDS_MILLIMETRES);
    CString strText;
    GetDlgItemText(static_cast<int>(IDC_MATH_EXTRA_DECIMALS), strText);
    const int nTyped = ParseLeadingInt(strText);
    // The lower limit is applied last, so it wins should the limits ever cross. With limits 0 and
    // 5, typing 9 shows "5 位".
    const int nShown = std::max(std::min(nTyped, m_pRecord->extraDecimalsMax), m_pRecord->extraDecimalsMin);
    CString strDecimals;
    strDecimals.Format(kDecimalsFormat, nShown);
    SetDlgItemText(static_cast<int>(IDC_MATH_EXTRA_DECIMALS), strDecimals);
    // Setting the text has just run OnDecimalsChanged, which stored the shown number. This puts
    // the typed one back, so in the example the edit shows 5 and the record holds 9.
    m_pRecord->extraDecimals = nTyped;
    GetDlgItemText(static_cast<int>(IDC_MATH_EXPRESSION), strText);
    SetDlgItemText(static_cast<int>(IDC_MATH_EXPRESSION), WithoutBlanks(strText));
}

void CPageMathTableDlg::OnCheckClicked(UINT nID)
{
    if (m_pRecord == nullptr)
        return;
    const BOOL bChecked = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED;
    // Checking French division stores 0 in ordinaryDivision. The mapping mirrors InitChecks, and
    // the two have to change together.
    if (BYTE* pFlag = CheckTarget(nID))
        *pFlag = bChecked ? 1 : 0;
    else if (nID == IDC_MATH_FRENCH_DIVISION)
        m_pRecord->ordinaryDivision = bChecked ? 0 : 1;
    else if (nID == IDC_MATH_CHECK_LAST)
        m_pRecord->showDivisionBar = bChecked ? 1 : 0;
}
