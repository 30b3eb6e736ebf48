/*
 * Lets the user edit a label's text, superscript, subscript and font in a modal dialog.
 * EditMarkLabel copies the record into the dialog's members and writes them back only after OK, so
 * cancelling leaves the record untouched. Face, size and angle go into m_lf as soon as they
 * change, while the texts and the two check boxes are read in OnOK. FillSizes sets the kept height
 * that OnFaceChosen later puts back, so it has to run during initialisation.
 */
#include "graphics/MarkDlg.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <iterator>

#include "framework/UnitMapper.h"
#include "platform/base/Number.h"
#include "platform/gdi/FontList.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"

namespace {

// This must be a name from the font size list, since FillSizes looks up both its list position and
// its height.
constexpr LPCWSTR kFallbackSizeName = u"12";
// Windows lists faces for vertical writing under the ordinary name with this character in front;
// they are left out of the list.
constexpr WCHAR kMarkVerticalFacePrefix = u'@';

const CDialogTemplate& MarkTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"标注", 240, 150);
        d.AddLabel(u"字体", IDC_STATIC, 7, 9, 30, 8);
        d.AddComboBox(IDC_MARK_FACE, 40, 7, 100, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"字号", IDC_STATIC, 148, 9, 24, 8);
        d.AddComboBox(IDC_MARK_SIZE, 176, 7, 56, 120, CBS_DROPDOWN | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"基线角度", IDC_STATIC, 7, 29, 34, 8);
        d.AddEdit(IDC_MARK_ANGLE, 40, 27, 60, 13);
        d.AddCheckBox(u"倾斜", IDC_MARK_ITALIC, 120, 28, 40, 10);
        d.AddCheckBox(u"加粗", IDC_MARK_BOLD, 170, 28, 40, 10);
        d.AddLabel(u"上标", IDC_STATIC, 7, 53, 30, 8);
        d.AddEdit(IDC_MARK_SUPERSCRIPT, 40, 51, 120, 13);
        d.AddLabel(u"字符", IDC_STATIC, 7, 73, 30, 8);
        d.AddEdit(IDC_MARK_TEXT, 40, 71, 190, 13);
        d.AddLabel(u"下标", IDC_STATIC, 7, 93, 30, 8);
        d.AddEdit(IDC_MARK_SUBSCRIPT, 40, 91, 120, 13);
        d.AddDefPushButton(u"确认", IDOK, 120, 125, 50, 14);
        d.AddPushButton(u"放弃", IDCANCEL, 180, 125, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bMarkRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_MARK_LABEL, &MarkTemplate());
    return true;
}();

// Font enumeration callback: 1 asks for the next font and 0 stops. Skipped fonts therefore return
// 1, and only a failed AddString ends the run.
int AddTrueTypeFace(const LOGFONTW* pLogFont, const TEXTMETRICW*, DWORD dwFontType, LPARAM lParam)
{
    if ((dwFontType & TRUETYPE_FONTTYPE) == 0 || pLogFont->lfFaceName[0] == kMarkVerticalFacePrefix)
        return 1;
    auto* pCombo = reinterpret_cast<CComboBox*>(lParam);
    // Each face comes once per charset; it is listed once.
    if (pCombo->FindStringExact(-1, pLogFont->lfFaceName) != CB_ERR)
        return 1;
    return pCombo->AddString(pLogFont->lfFaceName) >= 0 ? 1 : 0;
}

// The face name is borrowed, so the string behind it has to live until the enumeration is over.
struct FaceLookup {
    LPCWSTR pszFace;
    LOGFONTW lf;
    BOOL bFound;
};

// Returning 0 ends the search at the first TrueType font of that name, so when a face comes in
// several charsets the first one reported is taken.
int TakeMatchingFace(const LOGFONTW* pLogFont, const TEXTMETRICW*, DWORD dwFontType, LPARAM lParam)
{
    auto* pLookup = reinterpret_cast<FaceLookup*>(lParam);
    if ((dwFontType & TRUETYPE_FONTTYPE) == 0 || CString(pLogFont->lfFaceName) != pLookup->pszFace)
        return 1;
    pLookup->lf = *pLogFont;
    pLookup->bFound = TRUE;
    return 0;
}

// nUnits includes the terminator and must be at least 1. With room for 5 units, a text of 7
// characters is cut to 4 and a zero; units after the zero keep their old content.
void CopyText(WCHAR* pszTarget, int nUnits, const CString& str)
{
    const int nLength = std::min(str.GetLength(), nUnits - 1);
    for (int i = 0; i < nLength; ++i)
        pszTarget[i] = str[i];
    pszTarget[nLength] = 0;
}

} // namespace

BEGIN_MESSAGE_MAP(CMarkDlg, CDialog)
    ON_CBN_SELCHANGE(IDC_MARK_FACE, OnFaceChosen)
    ON_CBN_SELCHANGE(IDC_MARK_SIZE, OnSizeChosen)
    ON_EN_CHANGE(IDC_MARK_ANGLE, OnAngleChanged)
    ON_EN_KILLFOCUS(IDC_MARK_ANGLE, OnAngleLeft)
END_MESSAGE_MAP()

CMarkDlg::CMarkDlg(CWnd* pParent) : CDialog(&MarkTemplate(), pParent)
{
    (void)g_bMarkRegistered;
    m_nIDTemplate = IDD_MARK_LABEL;
}

BOOL CMarkDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    FillFaces();
    FillSizes();
    m_fAngle = static_cast<float>(m_lf.lfEscapement / 10);
    ShowAngle();
    // The record holds the terminator after the last character.
    SendDlgItemMessage(IDC_MARK_TEXT, EM_LIMITTEXT, kMarkTextUnits - 1, 0);
    SendDlgItemMessage(IDC_MARK_SUPERSCRIPT, EM_LIMITTEXT, kMarkScriptUnits - 1, 0);
    SendDlgItemMessage(IDC_MARK_SUBSCRIPT, EM_LIMITTEXT, kMarkScriptUnits - 1, 0);
    SetDlgItemText(IDC_MARK_TEXT, m_strText);
    if (!m_strSuperscript.IsEmpty())
        SetDlgItemText(IDC_MARK_SUPERSCRIPT, m_strSuperscript);
    if (!m_strSubscript.IsEmpty())
        SetDlgItemText(IDC_MARK_SUBSCRIPT, m_strSubscript);
    CheckDlgButton(IDC_MARK_ITALIC, m_bItalic ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_MARK_BOLD, m_bBold ? BST_CHECKED : BST_UNCHECKED);
    MakeFieldFont();
    return TRUE;
}

void CMarkDlg::FillFaces()
{
    auto* pFaces = static_cast<CComboBox*>(GetDlgItem(IDC_MARK_FACE));
    if (pFaces == nullptr)
        return;
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    CFontList::Instance().EnumFontFamiliesEx(lf, AddTrueTypeFace, reinterpret_cast<LPARAM>(pFaces));
    // If the label's face is not in the list the search gives CB_ERR, which clears the selection.
    // The name in m_lf stays until the user picks another.
    pFaces->SetCurSel(pFaces->FindStringExact(-1, m_lf.lfFaceName));
}

void CMarkDlg::FillSizes()
{
    auto* pSizes = static_cast<CComboBox*>(GetDlgItem(IDC_MARK_SIZE));
    if (pSizes == nullptr)
        return;
    const LPCWSTR* pNames = nullptr;
    const int nNames = GetFontSizeNames(&pNames);
    for (int i = 0; i < nNames; ++i)
        pSizes->AddString(pNames[i]);
    // The sign is dropped for the lookup because a font height may be negative, meaning character
    // height, or positive, meaning cell height.
    const LPCWSTR pszName = GetFontSizeName(std::abs(m_lf.lfHeight));
    int nIndex = pszName != nullptr ? pSizes->FindStringExact(-1, pszName) : CB_ERR;
    // A height without a name in the list is replaced by the fallback in m_lf too, so that the
    // font agrees with the size shown.
    if (nIndex == CB_ERR) {
        nIndex = pSizes->FindStringExact(-1, kFallbackSizeName);
        m_lf.lfHeight = -GetFontSizeByName(kFallbackSizeName);
    }
    pSizes->SetCurSel(nIndex);
    m_nKeptHeight = m_lf.lfHeight;
}

void CMarkDlg::ShowAngle()
{
    CString strAngle;
    // An angle of 45 is shown as 45.00D. GetDlgItemFloat ignores where the number ended, so it
    // does not reject the letter.
    strAngle.Format(u"%5.2lfD", static_cast<double>(m_fAngle));
    SetDlgItemText(IDC_MARK_ANGLE, strAngle);
}

// Starts from the font the text field already uses and replaces just face and charset. The fields
// show the chosen face but keep the dialog's own text size.
void CMarkDlg::MakeFieldFont()
{
    CWnd* pText = GetDlgItem(IDC_MARK_TEXT);
    CFont* pBase = pText != nullptr ? pText->GetFont() : nullptr;
    LOGFONTW lf{};
    if (pBase == nullptr || pBase->GetLogFont(&lf) == 0)
        return;
    std::copy(std::begin(m_lf.lfFaceName), std::end(m_lf.lfFaceName), std::begin(lf.lfFaceName));
    lf.lfCharSet = m_lf.lfCharSet;
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    for (UINT nID : {IDC_MARK_TEXT, IDC_MARK_SUPERSCRIPT, IDC_MARK_SUBSCRIPT}) {
        if (CWnd* pField = GetDlgItem(nID))
            pField->SetFont(&font);
    }
    // The old font is deleted only after every field has been given the new one, so no field is
    // left with a dead handle. Detach passes ownership to the member; otherwise the local object
    // would delete the font on return.
    m_fontFields.DeleteObject();
    m_fontFields.Attach(font.Detach());
}

// Windows takes both angles in tenths of a degree, and they are kept equal here. The fraction is
// cut toward zero: 12.37 gives 123 and -12.37 gives -123.
void CMarkDlg::ApplyAngle()
{
    const LONG nTenths = static_cast<LONG>(std::trunc(static_cast<double>(m_fAngle) * 10.0));
    m_lf.lfEscapement = nTenths;
    m_lf.lfOrientation = nTenths;
}

void CMarkDlg::OnFaceChosen()
{
    auto* pFaces = static_cast<CComboBox*>(GetDlgItem(IDC_MARK_FACE));
    const int nIndex = pFaces != nullptr ? pFaces->GetCurSel() : CB_ERR;
    if (nIndex == CB_ERR)
        return;
    CString strFace;
    pFaces->GetLBText(nIndex, strFace);
    // Weight and italic are saved because a successful lookup replaces the whole of m_lf with the
    // enumerated font's values.
    const LONG nWeight = m_lf.lfWeight;
    const BYTE byItalic = m_lf.lfItalic;
    // The name is stored before the lookup, so the chosen face is kept even if no font is found
    // for it.
    CopyText(m_lf.lfFaceName, LF_FACESIZE, strFace);
    FaceLookup lookup{strFace, {}, FALSE};
    LOGFONTW lfFace{};
    lfFace.lfCharSet = DEFAULT_CHARSET;
    CopyText(lfFace.lfFaceName, LF_FACESIZE, strFace);
    CFontList::Instance().EnumFontFamiliesEx(lfFace, TakeMatchingFace, reinterpret_cast<LPARAM>(&lookup));
    if (lookup.bFound)
        m_lf = lookup.lf;
    // The kept height carries its sign: the size list's character height stays one.
    m_lf.lfHeight = m_nKeptHeight;
    // A zero width lets Windows pick the one that suits the height. The angles must be applied
    // again as well, since the enumerated font brought its own.
    m_lf.lfWidth = 0;
    ApplyAngle();
    m_lf.lfWeight = nWeight;
    m_lf.lfItalic = byItalic;
    MakeFieldFont();
}

void CMarkDlg::OnSizeChosen()
{
    auto* pSizes = static_cast<CComboBox*>(GetDlgItem(IDC_MARK_SIZE));
    const int nIndex = pSizes != nullptr ? pSizes->GetCurSel() : CB_ERR;
    if (nIndex == CB_ERR)
        return;
    CString strName;
    pSizes->GetLBText(nIndex, strName);
    const int nSize = GetFontSizeByName(strName);
    // A size name that yields no positive height leaves the font as it was.
    if (nSize <= 0)
        return;
    m_lf.lfHeight = -nSize;
    m_lf.lfWidth = 0;
    // OnFaceChosen restores this height, so without the update a later change of face would bring
    // back the previous size.
    m_nKeptHeight = m_lf.lfHeight;
}

void CMarkDlg::OnAngleChanged()
{
    GetDlgItemFloat(this, IDC_MARK_ANGLE, &m_fAngle);
    ApplyAngle();
}

// The controls are gone once DoModal has returned, so what EditMarkLabel needs is moved into
// members here.
void CMarkDlg::OnOK()
{
    GetDlgItemText(IDC_MARK_TEXT, m_strText);
    GetDlgItemText(IDC_MARK_SUPERSCRIPT, m_strSuperscript);
    GetDlgItemText(IDC_MARK_SUBSCRIPT, m_strSubscript);
    m_bItalic = IsDlgButtonChecked(IDC_MARK_ITALIC) == BST_CHECKED;
    m_bBold = IsDlgButtonChecked(IDC_MARK_BOLD) == BST_CHECKED;
    EndDialog(IDOK);
}

// The target is written on every call, even for a null dialog or an empty field, so the caller's
// old value never survives. pfValue itself must not be null.
void GetDlgItemFloat(CWnd* pDialog, UINT nID, float* pfValue)
{
    CString strText;
    if (pDialog != nullptr)
        pDialog->GetDlgItemText(static_cast<int>(nID), strText);
    LPCWSTR pszEnd = nullptr;
    *pfValue = static_cast<float>(WcsToDoubleDecimal(strText, &pszEnd));
}

// The scan stops at nUnits, so a field filled to the last unit without a terminator is not read
// past its end.
CString MarkFieldText(const WCHAR* pszField, int nUnits)
{
    int nLength = 0;
    while (nLength < nUnits && pszField[nLength] != 0)
        ++nLength;
    return CString(pszField, nLength);
}

void StoreMarkFieldText(WCHAR* pszField, int nUnits, const CString& str) { CopyText(pszField, nUnits, str); }

int EditMarkLabel(SMarkLabel* pLabel)
{
    if (pLabel == nullptr)
        return 0;
    CMarkDlg dialog;
    dialog.m_lf = pLabel->lf;
    dialog.m_strText = MarkFieldText(pLabel->szText, kMarkTextUnits);
    dialog.m_strSuperscript = MarkFieldText(pLabel->szSuperscript, kMarkScriptUnits);
    dialog.m_strSubscript = MarkFieldText(pLabel->szSubscript, kMarkScriptUnits);
    dialog.m_bItalic = pLabel->lf.lfItalic != 0;
    // Only this exact weight counts as bold. Any other leaves the box unchecked, and OK then
    // stores a weight of 0.
    dialog.m_bBold = pLabel->lf.lfWeight == kMarkBoldWeight;
    if (dialog.DoModal() != IDOK)
        return 0;
    StoreMarkFieldText(pLabel->szText, kMarkTextUnits, dialog.m_strText);
    StoreMarkFieldText(pLabel->szSuperscript, kMarkScriptUnits, dialog.m_strSuperscript);
    StoreMarkFieldText(pLabel->szSubscript, kMarkScriptUnits, dialog.m_strSubscript);
    // The font is copied whole first and then corrected from the check boxes, because m_lf still
    // holds the weight and slant the dialog was opened with.
    pLabel->lf = dialog.m_lf;
    pLabel->lf.lfWidth = 0;
    pLabel->lf.lfWeight = dialog.m_bBold ? kMarkBoldWeight : 0;
    pLabel->lf.lfItalic = dialog.m_bItalic ? 1 : 0;
    return 1;
}
