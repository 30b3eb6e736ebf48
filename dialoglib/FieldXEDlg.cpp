/*
 * Keeps one modeless dialog that turns the document's selected text into an XE index-entry field.
 * ShowInstance creates it or points it at another document, and activation makes TakeSelection
 * copy the selection into the main entry. OnOK builds the code and hands it to the engine without
 * closing the dialog, so entry after entry can be marked. Cancel only hides the window;
 * DestroyInstance, called by the export or when the library's globals go, ends it.
 */
#include "dialoglib/FieldXEDlg.h"

#include <memory>

#include "dialoglib/KrvEngineBinding.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/NoteFieldResources.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace field_xe_dlg {

constexpr int kMainEntry = 44050;
constexpr int kMainPinYin = 44051;
constexpr int kSubEntry = 44052;
constexpr int kSubPinYin = 44053;
constexpr int kCrossReference = 44054;
constexpr int kCrossReferenceRadio = 44200;
constexpr int kCurrentPageRadio = 44201;
constexpr int kPageRangeRadio = 44202;
constexpr int kBookmark = 44250;
constexpr int kBold = 44150;
constexpr int kItalic = 44151;
constexpr UINT IDS_SEE = 5226;
constexpr UINT IDS_MAIN_ENTRY_MISSING = 5230;
// Counts the terminator, so at most 255 units of the selection are taken.
constexpr int kSelectionChars = 256;

// The one dialog of the library; deleting it destroys its window, also when the library goes.
std::unique_ptr<CFieldXEDlg> g_pInstance;

bool HoldsFieldSyntax(const CString& str) { return str.Find(u'"') >= 0 || str.Find(u'\\') >= 0; }

} // namespace field_xe_dlg

BEGIN_MESSAGE_MAP(CFieldXEDlg, CDialog)
    ON_EN_CHANGE(44054, OnCrossReferenceChanged)
    ON_CBN_SELCHANGE(44250, OnPageRangeChanged)
    ON_CBN_EDITCHANGE(44250, OnPageRangeChanged)
    ON_WM_ACTIVATE()
END_MESSAGE_MAP()

CFieldXEDlg* CFieldXEDlg::GetInstance() { return field_xe_dlg::g_pInstance.get(); }

BOOL CFieldXEDlg::ShowInstance(void* pDocument)
{
    using field_xe_dlg::g_pInstance;
    if (g_pInstance == nullptr) {
        // Held locally until the window exists, so a failed Create frees the object and the next
        // call tries again. During OnInitDialog GetInstance therefore still answers null.
        auto pDlg = std::make_unique<CFieldXEDlg>(pDocument);
        if (!pDlg->Create(IDD, nullptr))
            return FALSE;
        pDlg->CenterWindow();
        g_pInstance = std::move(pDlg);
    } else {
        // Must come before the window is shown, since activation reads the selection of
        // m_pDocument.
        g_pInstance->m_pDocument = pDocument;
    }
    g_pInstance->ShowWindow(SW_SHOW);
    g_pInstance->SetFocus();
    return TRUE;
}

void CFieldXEDlg::DestroyInstance()
{
    using field_xe_dlg::g_pInstance;
    // The window is destroyed while the object is still whole, then the object is deleted. A
    // second call finds null and does nothing, which matters because both the export and g_owner
    // call this.
    if (g_pInstance != nullptr && g_pInstance->GetSafeHwnd() != nullptr)
        g_pInstance->DestroyWindow();
    g_pInstance.reset();
}

BOOL CFieldXEDlg::OnInitDialog()
{
    using namespace field_xe_dlg;
    CDialog::OnInitDialog();
    CheckRadioButton(kCrossReferenceRadio, kPageRangeRadio, kCurrentPageRadio);
    SetDlgItemText(kCrossReference, LoadText(IDS_SEE));
    // Setting the text counts as a change of it, so the cross-reference is what starts chosen.
    OnCrossReferenceChanged();
    return TRUE;
}

// Typing a cross-reference chooses its radio button, so the text cannot be left unused by
// oversight.
void CFieldXEDlg::OnCrossReferenceChanged()
{
    using namespace field_xe_dlg;
    CheckRadioButton(kCrossReferenceRadio, kPageRangeRadio, kCrossReferenceRadio);
}

void CFieldXEDlg::OnPageRangeChanged()
{
    using namespace field_xe_dlg;
    CheckRadioButton(kCrossReferenceRadio, kPageRangeRadio, kPageRangeRadio);
}

// The activation state is ignored, so this runs when the dialog loses activation as well as when
// it gains it. A main entry typed by hand is replaced whenever the document has a selection.
void CFieldXEDlg::OnActivate(UINT, CWnd*, BOOL) { TakeSelection(); }

// The document's selected text becomes the main entry; without a selection "标记" is disabled.
void CFieldXEDlg::TakeSelection()
{
    const KrvEngineInterface engine = KrvDlgEngine();
    int nFirst = 0, nSecond = 0;
    // A missing engine entry counts as no selection.
    BOOL bSelected = engine.pfnGetTextSelPosition != nullptr && engine.pfnGetRichTextEx != nullptr &&
                     engine.pfnGetTextSelPosition(m_pDocument, &nFirst, &nSecond) != 0;
    if (bSelected) {
        // Zeroed first, so a call that writes nothing leaves an empty text, which disables the
        // button below.
        WCHAR szText[field_xe_dlg::kSelectionChars] = {};
        (void)engine.pfnGetRichTextEx(m_pDocument, nFirst, nSecond, szText, field_xe_dlg::kSelectionChars);
        szText[field_xe_dlg::kSelectionChars - 1] = 0;
        SetDlgItemText(field_xe_dlg::kMainEntry, szText);
        bSelected = szText[0] != 0;
    }
    ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), bSelected);
}

CString CFieldXEDlg::ItemText(int nID) const
{
    CString str;
    GetDlgItemText(nID, str);
    return str;
}

// Builds XE main:sub and then the switches: "Apple" with sub-entry "Red" in bold gives XE
// Apple:Red \b. On FALSE a message has been shown and strCode may already be partly filled, so it
// must not be used.
BOOL CFieldXEDlg::BuildCode(CString& strCode)
{
    using namespace field_xe_dlg;
    const CString strMain = ItemText(kMainEntry), strMainPinYin = ItemText(kMainPinYin);
    const CString strSub = ItemText(kSubEntry), strSubPinYin = ItemText(kSubPinYin);
    const BOOL bCrossReference = IsDlgButtonChecked(kCrossReferenceRadio) == BST_CHECKED;
    const CString strCrossReference = ItemText(kCrossReference);
    if (strMain.IsEmpty()) {
        AfxMessageBox(IDS_MAIN_ENTRY_MISSING, MB_OK | MB_ICONQUESTION);
        return FALSE;
    }
    // The entries stand in the code unquoted: a quotation mark or backslash would end or
    // escape them and change what the field says.
    for (const CString* pText : {&strMain, &strMainPinYin, &strSub, &strSubPinYin})
        if (HoldsFieldSyntax(*pText) || (bCrossReference && HoldsFieldSyntax(strCrossReference))) {
            AfxMessageBox(IDS_FIELD_BAD_CHARACTER, MB_OK | MB_ICONWARNING);
            return FALSE;
        }
    strCode = CString(u"XE ") + strMain;
    if (!strSub.IsEmpty())
        strCode += CString(u":") + strSub;
    // The second reading follows a colon, matching main:sub, so it is written only when the main
    // reading and the sub-entry are both there.
    if (!strMainPinYin.IsEmpty()) {
        strCode += CString(u" \\y ") + strMainPinYin;
        if (!strSub.IsEmpty() && !strSubPinYin.IsEmpty())
            strCode += CString(u":") + strSubPinYin;
    }
    // The radio buttons exclude each other; the current page is the case that adds no switch.
    if (bCrossReference)
        strCode += CString(u" \\t ") + strCrossReference;
    else if (IsDlgButtonChecked(kPageRangeRadio) == BST_CHECKED)
        strCode += CString(u" \\r ") + ItemText(kBookmark);
    if (IsDlgButtonChecked(kBold) == BST_CHECKED)
        strCode += u" \\b";
    if (IsDlgButtonChecked(kItalic) == BST_CHECKED)
        strCode += u" \\i";
    // Measured on the finished code, as each part may be short enough alone and the sum still too
    // long.
    if (strCode.GetLength() > kMostCodeUnits) {
        AfxMessageBox(IDS_FIELD_CODE_TOO_LONG, MB_OK | MB_ICONWARNING);
        return FALSE;
    }
    return TRUE;
}

void CFieldXEDlg::OnOK()
{
    // The dialog outlives the export that showed it: its texts come from the library here too.
    CLocalResource resource;
    CString strCode;
    const KRVINSERTFIELD pfnInsert = KrvDlgEngine().pfnInsertField;
    // BuildCode is asked first, so its messages appear even when there is no document or engine to
    // insert into.
    if (!BuildCode(strCode) || m_pDocument == nullptr || pfnInsert == nullptr)
        return;
    (void)pfnInsert(m_pDocument, strCode.GetString(), 0);
}

// The base class would end a modal dialog, which this is not. Hiding keeps the typed texts for the
// next ShowInstance.
void CFieldXEDlg::OnCancel() { ShowWindow(SW_HIDE); }

namespace field_xe_dlg {

// The dialog's window and class live in the library: it goes before the library does.
struct CInstanceOwner {
    ~CInstanceOwner() { CFieldXEDlg::DestroyInstance(); }
};
// Defined after g_pInstance in the same file and so destroyed before it: the pointer is still
// valid when DestroyInstance uses it.
const CInstanceOwner g_owner;

} // namespace field_xe_dlg
