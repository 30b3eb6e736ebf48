/*
 * Edits an object's label, font, colours and flags in the sheet's working copy, and lets the user
 * move on to a parent or child object. The sheet passes AddParentObject and AddChildObject to the
 * host's enumerators; they add entries only to a page found among the live pages, which the
 * constructor and destructor keep up to date. Fill shows the record and both lists, and the
 * handlers store changes through EditParam. Picking a list entry runs Choose, which tells the host
 * window and then calls the sheet's SwitchObject, and that clears the lists, enumerates again and
 * calls Fill.
 */
#include "legacydialogs/AniBtnObjPage.h"

#include <algorithm>
#include <iterator>

#include "app/ColorPopupPalettes.h"
#include "legacydialogs/AniBtnSheet.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/FontDialog.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_obj_page {

constexpr UINT kDescription = 1501, kLabel = 1201, kHidden = 1101, kSelectable = 1102, kLabelInTools = 1103;
constexpr UINT kFont = 1002, kColour = 1001, kParents = 1301, kChildren = 1302;
constexpr UINT kAutomaticText = 3335, kOtherColourText = 3336;
constexpr COLORREF kAutomaticColour = 0xFFFFFF;
// Counts UTF-16 units without the terminating zero, so the label field needs room for 256.
constexpr int kLabelUnits = 255;

// The list holds addresses and owns no page. It is built on the first call, so a page can register
// however early it is constructed.
std::vector<CAniBtnObjPage*>& LivePages()
{
    static std::vector<CAniBtnObjPage*> s_pages;
    return s_pages;
}

// Cuts str to nUnits and always adds a zero, so pDest must hold nUnits + 1 units. With nUnits 255,
// a text of 300 units fills pDest[0] to pDest[254] and the zero goes to pDest[255].
void CopyText(const CString& str, WCHAR* pDest, int nUnits)
{
    const int n = std::min(str.GetLength(), nUnits);
    std::copy_n(str.GetString(), n, pDest);
    pDest[n] = 0;
}

// Returns a reference so that the caller can assign through it. Any identifier other than the
// first two selects nLabelInTools; the message map sends only 1101 to 1103 here.
int& FlagOf(ANIBTNSHEETPARAM& record, UINT nID)
{
    return nID == kHidden ? record.nHidden : nID == kSelectable ? record.nSelectable : record.nLabelInTools;
}

} // namespace ani_btn_obj_page

BEGIN_MESSAGE_MAP(CAniBtnObjPage, CAniBtnPage)
    ON_EN_KILLFOCUS(1201, OnLabelLeft)
    ON_CONTROL_RANGE(BN_CLICKED, 1101, 1103, OnFlagClicked)
    ON_BN_CLICKED(1001, OnColourChosen)
    ON_BN_CLICKED(1002, OnFontClicked)
    ON_CBN_SELCHANGE(1301, OnParentChosen)
    ON_CBN_SELCHANGE(1302, OnChildChosen)
END_MESSAGE_MAP()

CAniBtnObjPage::CAniBtnObjPage() : CAniBtnPage(kAniBtnObjTemplate)
{
    ani_btn_obj_page::LivePages().push_back(this);
}

CAniBtnObjPage::~CAniBtnObjPage()
{
    // Once the address is gone from the list, FromUser answers null for it instead of handing out
    // a destroyed page.
    auto& pages = ani_btn_obj_page::LivePages();
    pages.erase(std::remove(pages.begin(), pages.end(), this), pages.end());
}

// pUser is only compared as an address and is not dereferenced, so a stale or foreign pointer
// gives null. It must have been made from a CAniBtnObjPage pointer, because the cast from void*
// adjusts nothing.
CAniBtnObjPage* CAniBtnObjPage::FromUser(void* pUser)
{
    const auto& pages = ani_btn_obj_page::LivePages();
    const auto it = std::find(pages.begin(), pages.end(), static_cast<CAniBtnObjPage*>(pUser));
    return it == pages.end() ? nullptr : *it;
}

void CAniBtnObjPage::AddParent(void* pObject, const WCHAR* pszName)
{
    // The position in this vector matters: FillList adds the names in the same order, and Choose
    // uses the list index to find pObject again.
    m_arrParents.push_back({pObject, pszName != nullptr ? CString(pszName) : CString()});
}

void CAniBtnObjPage::AddChild(void* pObject, const WCHAR* pszName)
{
    m_arrChildren.push_back({pObject, pszName != nullptr ? CString(pszName) : CString()});
}

void CAniBtnObjPage::ClearObjects()
{
    m_arrParents.clear();
    m_arrChildren.clear();
}

BOOL CAniBtnObjPage::OnInitDialog()
{
    CAniBtnPage::OnInitDialog();
    // The picker must be attached before Fill, because SetUpColourButton does nothing while the
    // picker has no window.
    m_colourButton.SubclassDlgItem(ani_btn_obj_page::kColour, this);
    ::SendDlgItemMessageW(m_hWnd, ani_btn_obj_page::kLabel, EM_LIMITTEXT, ani_btn_obj_page::kLabelUnits, 0);
    Fill();
    return TRUE;
}

void CAniBtnObjPage::Fill()
{
    using namespace ani_btn_obj_page;
    CAniBtnSheet* pSheet = GetAniBtnSheet();
    // SwitchObject calls this whether or not the page has a window. Without one nothing is shown
    // now, and OnInitDialog calls Fill later.
    if (pSheet == nullptr || m_hWnd == nullptr)
        return;
    const ANIBTNSHEETPARAM& record = pSheet->GetWorkingCopy();
    SetDlgItemText(kDescription, record.szDescription);
    SetDlgItemText(kLabel, record.szLabel);
    SetCheck(kHidden, record.nHidden != 0);
    SetCheck(kSelectable, record.nSelectable != 0);
    SetCheck(kLabelInTools, record.nLabelInTools != 0);
    SetUpColourButton(record.crObject);
    FillList(kParents, m_arrParents);
    FillList(kChildren, m_arrChildren);
    // Without the host's select callback no other object can be shown.
    const BOOL bCanSwitch = pSheet->GetSelectCallback() != nullptr;
    Enable(kParents, bCanSwitch);
    Enable(kChildren, bCanSwitch);
}

void CAniBtnObjPage::SetUpColourButton(COLORREF crObject)
{
    using namespace ani_btn_obj_page;
    if (m_colourButton.GetSafeHwnd() == nullptr)
        return;
    m_colourButton.SetDefaultText(LoadText(kAutomaticText).GetString());
    m_colourButton.SetSelectedColour(crObject);
    m_colourButton.SetCustomText(LoadText(kOtherColourText).GetString());
    m_colourButton.Invalidate();
}

void CAniBtnObjPage::FillList(UINT nID, const std::vector<HostObject>& arrObjects)
{
    const HWND hList = ::GetDlgItem(m_hWnd, static_cast<int>(nID));
    ::SendMessageW(hList, CB_RESETCONTENT, 0, 0);
    // List index and vector index must stay equal for Choose, so the combo box must not sort its
    // entries. Setting the selection by message sends no CBN_SELCHANGE, so filling a list does not
    // switch the object.
    for (const HostObject& object : arrObjects)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(object.strName.GetString()));
    ::SendMessageW(hList, CB_SETCURSEL, 0, 0);
}

void CAniBtnObjPage::OnLabelLeft()
{
    const CString str = GetItemText(ani_btn_obj_page::kLabel);
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) {
        ani_btn_obj_page::CopyText(str, record.szLabel, ani_btn_obj_page::kLabelUnits);
    });
}

void CAniBtnObjPage::OnFlagClicked(UINT nID)
{
    const int nValue = IsChecked(nID) ? 1 : 0;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { ani_btn_obj_page::FlagOf(record, nID) = nValue; });
}

void CAniBtnObjPage::OnColourChosen()
{
    COLORREF crColour = m_colourButton.GetSelectedColour();
    // The picker's marker for its default choice is not stored; the record gets white, 0xFFFFFF,
    // in its place.
    if (crColour == kColourDefault)
        crColour = ani_btn_obj_page::kAutomaticColour;
    GetAniBtnSheet()->EditParam([&](ANIBTNSHEETPARAM& record) { record.crObject = crColour; });
}

// The dialog edits a copy of the label font and starts with its own colour; OK takes the
// chosen face, size and styles, and keeps the angles, character set, precision and quality.
void CAniBtnObjPage::OnFontClicked()
{
    CAniBtnSheet* pSheet = GetAniBtnSheet();
    LOGFONTW lf = pSheet->GetWorkingCopy().font;
    CFontDialog dialog(&lf, CF_SCREENFONTS | CF_EFFECTS, nullptr, this);
    // The page can be destroyed while the modal dialog runs its message loop, so the handle is
    // kept in a local and tested before the sheet is used again.
    const HWND hWnd = m_hWnd;
    if (dialog.DoModal() != IDOK || !::IsWindow(hWnd))
        return;
    const LOGFONTW& chosen = *dialog.m_cf.lpLogFont;
    const COLORREF crText = dialog.GetColor();
    pSheet->EditParam([&](ANIBTNSHEETPARAM& record) {
        LOGFONTW& font = record.font;
        font.lfHeight = chosen.lfHeight;
        font.lfWidth = chosen.lfWidth;
        font.lfWeight = chosen.lfWeight;
        font.lfItalic = chosen.lfItalic;
        font.lfUnderline = chosen.lfUnderline;
        font.lfStrikeOut = chosen.lfStrikeOut;
        std::copy(std::begin(chosen.lfFaceName), std::end(chosen.lfFaceName), std::begin(font.lfFaceName));
        // The whole array is copied, so the last unit is set to zero to make sure the name ends
        // inside it.
        font.lfFaceName[LF_FACESIZE - 1] = 0;
        record.crText = crText;
    });
}

void CAniBtnObjPage::OnParentChosen() { Choose(m_arrParents, ani_btn_obj_page::kParents); }

void CAniBtnObjPage::OnChildChosen() { Choose(m_arrChildren, ani_btn_obj_page::kChildren); }

// Tells the host window which object was picked and where the sheet stands, then has the
// sheet show that object.
void CAniBtnObjPage::Choose(const std::vector<HostObject>& arrObjects, UINT nID)
{
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, static_cast<int>(nID), CB_GETCURSEL, 0, 0);
    CAniBtnSheet* pSheet = GetAniBtnSheet();
    // An empty list has no selection and gives -1, which ends here like a missing callback.
    if (nItem < 0 || size_t(nItem) >= arrObjects.size() || pSheet == nullptr || pSheet->GetSelectCallback() == nullptr)
        return;
    // Taken out now, because SwitchObject clears the vector that arrObjects refers to.
    void* pObject = arrObjects[size_t(nItem)].pObject;
    if (CWnd* pHost = pSheet->GetHostWindow(); pHost != nullptr && pHost->GetSafeHwnd() != nullptr) {
        // The position travels as two 16-bit words, so a left edge of -8 is sent as 0xFFF8, which
        // is -8 again when read as a signed word.
        RECT rc{};
        ::GetWindowRect(pSheet->GetSafeHwnd(), &rc);
        // The host may close the sheet while it handles the message, so this copy of the handle is
        // tested before pSheet is used again.
        const HWND hSheet = pSheet->GetSafeHwnd();
        ::SendMessageW(pHost->GetSafeHwnd(), WM_ANIBTN_SELECT, reinterpret_cast<WPARAM>(pObject),
                       MAKELPARAM(static_cast<WORD>(rc.left), static_cast<WORD>(rc.top)));
        if (!::IsWindow(hSheet))
            return;
    }
    pSheet->SwitchObject(pObject);
}

int AddParentObject(void* pObject, const WCHAR* pszName, void* pUser)
{
    // The page is looked up before anything is added, so a pUser that is no live page changes
    // nothing and the caller gets 0.
    CAniBtnObjPage* pPage = CAniBtnObjPage::FromUser(pUser);
    if (pPage == nullptr)
        return 0;
    pPage->AddParent(pObject, pszName);
    return 1;
}

int AddChildObject(void* pObject, const WCHAR* pszName, void* pUser)
{
    CAniBtnObjPage* pPage = CAniBtnObjPage::FromUser(pUser);
    if (pPage == nullptr)
        return 0;
    pPage->AddChild(pObject, pszName);
    return 1;
}
