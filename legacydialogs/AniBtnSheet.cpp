/*
 * Runs the property sheet that edits one animation-button record for a host program. SetParam
 * copies the caller's record into a working copy, whose nKind decides the title and the pages; the
 * pages edit that copy and GetParam hands it out. Prepare must load the record before it adds
 * pages and lets the host's callbacks fill the lists. SwitchObject asks the host for another
 * object and rebuilds the pages for it in the same sheet.
 */
#include "legacydialogs/AniBtnSheet.h"

#include <algorithm>
#include <cstring>
#include <string_view>

#include "legacydialogs/VarnetApp.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_sheet {

// Titles of kinds 0..17.
constexpr UINT kTitles[] = {3371, 3372, 3373, 3374, 3375, 3377, 3378, 3379, 3380,
                            3386, 3387, 3392, 3396, 3393, 3394, 3395, 3397, 3397};
constexpr int kKindCount = static_cast<int>(sizeof(kTitles) / sizeof(kTitles[0]));

// A text field up to its terminating zero, or whole when the host left none.
template <size_t N>
std::u16string_view Text(const WCHAR (&sz)[N])
{
    // Without a zero std::find returns sz + N, so the view covers the N units and does not run
    // past the array.
    return std::u16string_view(sz, size_t(std::find(sz, sz + N, u'\0') - sz));
}

} // namespace ani_btn_sheet

// The caller's record is kept only as a pointer and must outlive its use by the sheet. Nothing is
// read from it here: the working copy stays zeroed until SetParam runs. A negative start page
// becomes page 0.
CAniBtnSheet::CAniBtnSheet(const WCHAR* pszCaption, CWnd* pHostWindow, int nStartPage, ANIBTNSHEETPARAM* pCallerRecord)
    : CPropertySheet(pszCaption, pHostWindow, static_cast<UINT>(nStartPage < 0 ? 0 : nStartPage)),
      m_functionPage(VarnetApp().m_hResourceInstance), m_pHostWindow(pHostWindow),
      m_pWorking(std::make_unique<ANIBTNSHEETPARAM>()), m_pScratch(std::make_unique<ANIBTNSHEETPARAM>()),
      m_pCallerRecord(pCallerRecord)
{
    m_psh.hInstance = VarnetApp().m_hResourceInstance;
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
}

CAniBtnSheet::~CAniBtnSheet() = default;

UINT CAniBtnSheet::TitleOf(int nKind)
{
    return nKind >= 0 && nKind < ani_btn_sheet::kKindCount ? ani_btn_sheet::kTitles[nKind] : 0;
}

bool CAniBtnSheet::HasFunctionBlock() const
{
    return m_pWorking->nKind == kFunctionOnlyKind || m_pWorking->nKind == kFunctionKind;
}

void CAniBtnSheet::GetParam(ANIBTNSHEETPARAM* pOut)
{
    // The function page holds the function block itself, so for the two function kinds the block
    // is fetched into the working copy before that is handed out. pOut may be the working copy,
    // and then no copy is made.
    if (HasFunctionBlock())
        m_functionPage.CopyOut(&m_pWorking->function);
    if (pOut != m_pWorking.get())
        *pOut = *m_pWorking;
}

void CAniBtnSheet::SetParam(const ANIBTNSHEETPARAM* pIn, PFNSELECTOBJECT pfnSelect)
{
    if (pIn != m_pWorking.get())
        *m_pWorking = *pIn;
    // A null callback leaves the present one in place; SwitchObject relies on this when it passes
    // null.
    if (pfnSelect != nullptr)
        m_pfnSelect = pfnSelect;
    // Tested after the copy, so it is the new record's kind that decides whether the function page
    // is loaded.
    if (HasFunctionBlock())
        m_functionPage.CopyIn(m_pWorking->function);
}

void CAniBtnSheet::EnableOkButton(int nEnable)
{
    if (m_hWnd != nullptr)
        ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), nEnable != 0);
}

// Kinds without a variable page give null, and AddKindPages then adds nothing in its default case.
CPropertyVariablePage* CAniBtnSheet::GetVariablePage()
{
    switch (m_pWorking->nKind) {
    case 10: return &m_vectorPage;
    case 11: return &m_pointPage;
    case 12: return &m_vectorMovePage;
    case 13: return &m_scaleMovePage;
    case 14: return &m_rotatePage;
    case 15: return &m_scalePage;
    case kFunctionOnlyKind:
    case kFunctionKind: return &m_functionPage;
    default: return nullptr;
    }
}

void CAniBtnSheet::Enumerate(const AniBtnEnumerators& enumerators)
{
    // Each callback is optional. pContext1 goes first and pContext2 last, whereas the select
    // callback in SwitchObject receives their addresses the other way round.
    if (enumerators.pfnParents != nullptr)
        enumerators.pfnParents(enumerators.pContext1, AddParentObject, &m_objectPage, enumerators.pContext2);
    if (enumerators.pfnChildren != nullptr)
        enumerators.pfnChildren(enumerators.pContext1, AddChildObject, &m_objectPage, enumerators.pContext2);
    if (enumerators.pfnVariables != nullptr)
        enumerators.pfnVariables(enumerators.pContext1, AddVariable, GetVariablePage(), enumerators.pContext2);
}

void CAniBtnSheet::Prepare(PFNSELECTOBJECT pfnSelect, const AniBtnEnumerators& enumerators)
{
    // The record comes first, because AddKindPages and GetVariablePage choose by the working
    // copy's kind.
    SetParam(m_pCallerRecord, pfnSelect);
    AddPage(&m_objectPage);
    AddKindPages();
    Enumerate(enumerators);
}

// Compares the working copy with the reference values in the caller's record. The font is compared
// byte by byte, the label only up to its terminating zero, so units left behind a shorter label do
// not count as a change.
int CAniBtnSheet::IsLabelChanged() const
{
    const ANIBTNSHEETPARAM& work = *m_pWorking;
    const ANIBTNSHEETPARAM& ref = *m_pCallerRecord;
    const bool bFont = std::memcmp(&work.font, &ref.refFont, sizeof(LOGFONTW)) != 0;
    const bool bText = ani_btn_sheet::Text(work.szLabel) != ani_btn_sheet::Text(ref.szRefLabel);
    return bFont || work.crText != ref.crRefText || work.crObject != ref.crRefObject || bText ? 1 : 0;
}

bool CAniBtnSheet::EvaluatesFunction()
{
    // Other kinds have no function to evaluate and pass.
    if (!HasFunctionBlock())
        return true;
    return m_functionPage.Evaluate() != 0;
}

void CAniBtnSheet::AddKindPages()
{
    CPropertyPage* const kNone = nullptr;
    // A kind adds two pages at most, in slot order. Kinds outside the list with no variable page
    // leave both slots null.
    CPropertyPage* arrPages[2] = {kNone, kNone};
    switch (m_pWorking->nKind) {
    case 1: arrPages[0] = &m_showPage; break;
    case 2: arrPages[0] = &m_animatePage; break;
    case 3: arrPages[0] = &m_movePage; break;
    case 4: arrPages[0] = &m_seriesPage; break;
    case 5: arrPages[0] = &m_valuePage; arrPages[1] = &m_parameterPage; break;
    case 6: arrPages[0] = &m_animatePage; arrPages[1] = &m_parameterPage; break;
    case 7: arrPages[0] = &m_valuePage; break;
    case 8: arrPages[0] = &m_trackPage; break;
    case 9: arrPages[0] = &m_constPage; break;
    default: arrPages[0] = GetVariablePage(); break;
    }
    for (CPropertyPage* pPage : arrPages)
        if (pPage != nullptr)
            AddPage(pPage);
    // A function variable of its own shows no object page.
    if (m_pWorking->nKind == kFunctionOnlyKind)
        RemovePage(&m_objectPage);
}

void CAniBtnSheet::SetKindTitle()
{
    const UINT nTitle = TitleOf(m_pWorking->nKind);
    // The loaded string is a temporary that lives until the end of this statement, so its pointer
    // stays valid during the call.
    SetTitle(nTitle != 0 ? LoadVarnetString(m_psh.hInstance, nTitle).GetString() : u"");
}

// Called by the export before the sheet runs: the object page first, then the kind's pages.
BOOL CAniBtnSheet::OnInitDialog()
{
    const BOOL bResult = CPropertySheet::OnInitDialog();
    SetKindTitle();
    return bResult;
}

void CAniBtnSheet::SwitchObject(void* pObject)
{
    if (m_pfnSelect == nullptr || m_pCallerRecord == nullptr)
        return;
    AniBtnEnumerators enumerators;
    void* pIgnored = nullptr;
    const WCHAR* pszIgnored = u"";
    // The host gets the addresses of local copies. It may destroy the sheet during the call, so
    // the members are written only after the window test below; a sheet that had no window yet
    // skips that test.
    CWnd* pHostWindow = m_pHostWindow;
    PFNSELECTOBJECT pfnSelect = m_pfnSelect;
    const HWND hSheet = m_hWnd;
    m_pfnSelect(pObject, m_pCallerRecord, &enumerators.pfnParents, &enumerators.pfnChildren, &enumerators.pfnVariables,
                &enumerators.pContext2, &enumerators.pContext1, &pIgnored, &pszIgnored, &pHostWindow, &pfnSelect);
    if (hSheet != nullptr && !::IsWindow(hSheet))
        return;
    m_pHostWindow = pHostWindow;
    m_pfnSelect = pfnSelect;
    // The pages of the old kind go before the new record arrives, so none stores into it.
    while (GetPageCount() > 1)
        RemovePage(GetPageCount() - 1);
    // The function-only kind has no object page, so its function page is the one left at position
    // 0 and gives way here.
    if (GetPage(0) != &m_objectPage) {
        RemovePage(0);
        AddPage(&m_objectPage);
    }
    // Null keeps the callback stored just above. From here on the working copy has the new kind,
    // so GetVariablePage below names the new page, whose old entries are cleared before Enumerate
    // adds the new ones.
    SetParam(m_pCallerRecord, nullptr);
    m_objectPage.ClearObjects();
    if (CPropertyVariablePage* pPage = GetVariablePage())
        pPage->GetLists().Clear();
    Enumerate(enumerators);
    // Comes after Enumerate, so that the parent and child lists are complete when they are shown.
    m_objectPage.Fill();
    AddKindPages();
    SetKindTitle();
}
