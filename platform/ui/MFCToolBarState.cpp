// Toolbars in the profile: each toolbar's buttons as an archive in one binary value.

#include <algorithm>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/WinApp.h"

namespace {
// Version 2 adds the digest of the layout the state was made from. A version 1 state is read
// (and checked) as before but not applied: its layout is unknown.
constexpr int kToolBarStateVersion = 2;
constexpr int kToolBarStateVersionWithoutDigest = 1;
// The count in a saved state is data from the profile, so it is capped at 1024 buttons. A larger
// count throws badIndex before the first button is read, and LoadState then keeps the bar's
// present buttons.
constexpr DWORD_PTR kMaxSavedButtons = 0x400;

// Saving and loading must build the section from the same profile name and control ID, or the
// state is not found again. A null name becomes "UI": null with ID 500 gives "UI\MFCToolBar-500".
CString ToolBarSection(LPCWSTR lpszProfileName, UINT nID)
{
    CString str;
    str.Format(u"%s\\MFCToolBar-%u", lpszProfileName ? lpszProfileName : u"UI", nID);
    return str;
}
} // namespace

// Folds the resource's command IDs into one number, in order, so moving a button in the resource
// changes the result as much as adding one. A user toolbar, or a bar without a toolbar resource,
// gives 0 both when saved and when loaded, so the comparison in LoadState holds for it.
DWORD CMFCToolBar::GetOriginalLayoutDigest() const
{
    std::vector<UINT> arrCommands;
    CSize sizeImage;
    if (m_bUserToolBar || !m_uiOriginalResID || !LumoraFindToolBarResource(m_uiOriginalResID, arrCommands, sizeImage))
        return 0;
    DWORD dwDigest = 2166136261u;
    for (UINT nID : arrCommands)
        dwDigest = (dwDigest ^ nID) * 16777619u;
    return dwDigest;
}

// The archive holds version, user flag, window title, digest, button count, buttons and extra
// state. LoadState reads the fields in exactly this order, so a new field needs a new version
// number.
BOOL CMFCToolBar::SaveState(LPCWSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !m_hWnd)
        return FALSE;
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        ar << kToolBarStateVersion << static_cast<int>(m_bUserToolBar);
        CString strName;
        GetWindowText(strName);
        ar << strName << GetOriginalLayoutDigest();
        ar.WriteCount(m_Buttons.size());
        for (CMFCToolBarButton* p : m_Buttons)
            LumoraWriteToolBarButton(ar, *p);
        SaveExtraState(ar);
        // Closing flushes the archive's buffer into the memory file; the length taken below would
        // otherwise miss the last bytes.
        ar.Close();
    }
    const UINT nBytes = static_cast<UINT>(file.GetLength());
    // The length is read before this call because detaching leaves the file empty. The caller then
    // owns the block, which the memory file allocated with malloc, hence free below.
    BYTE* pData = file.Detach();
    const BOOL bOk = pApp->WriteProfileBinary(ToolBarSection(lpszProfileName, static_cast<UINT>(GetDlgCtrlID())),
                                              u"Buttons", pData, nBytes);
    std::free(pData);
    return bOk;
}

// Buttons are read into a separate list first, and the bar's own are replaced only when the whole
// archive was readable and the digest matched. On failure the new buttons are deleted and the bar
// keeps what it had.
BOOL CMFCToolBar::LoadState(LPCWSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (!pApp || !m_hWnd)
        return FALSE;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(ToolBarSection(lpszProfileName, static_cast<UINT>(GetDlgCtrlID())), u"Buttons", &pData, &nBytes))
        return FALSE;
    std::vector<CMFCToolBarButton*> arrLoaded;
    CString strName;
    BOOL bOk = TRUE;
    try {
        CMemFile file(pData, nBytes);
        CArchive ar(&file, CArchive::load);
        int nVersion = 0, nUser = 0;
        DWORD dwDigest = 0;
        ar >> nVersion >> nUser >> strName;
        if (nVersion != kToolBarStateVersion && nVersion != kToolBarStateVersionWithoutDigest)
            AfxThrowArchiveException(CArchiveException::badSchema);
        // A version 1 archive has the button count at this place, so reading a digest from it
        // would shift every later field.
        if (nVersion == kToolBarStateVersion)
            ar >> dwDigest;
        const DWORD_PTR nCount = ar.ReadCount();
        if (nCount > kMaxSavedButtons)
            AfxThrowArchiveException(CArchiveException::badIndex);
        // If a read throws halfway, the buttons made so far are already in arrLoaded and are
        // deleted with it below.
        for (DWORD_PTR i = 0; i < nCount; ++i)
            arrLoaded.push_back(LumoraReadToolBarButton(ar));
        LoadExtraState(ar);
        // A state made from another layout than the bar's resource gives way to the resource.
        bOk = nVersion == kToolBarStateVersion && dwDigest == GetOriginalLayoutDigest();
    } catch (CException* e) {
        e->Delete();
        bOk = FALSE;
    }
    // The profile data was allocated with new[]. It is released here for success and failure
    // alike, after the file that reads from it has gone out of scope.
    delete[] pData;
    if (!bOk) {
        for (CMFCToolBarButton* p : arrLoaded)
            delete p;
        return FALSE;
    }
    // From here on nothing returns early: each pointer passes from arrLoaded to m_Buttons, and the
    // bar owns the buttons.
    RemoveAllButtons();
    for (CMFCToolBarButton* p : arrLoaded) {
        m_Buttons.push_back(p);
        AttachButton(p);
    }
    // A bar made from a resource keeps its present title; a user toolbar has its name only in the
    // saved state.
    if (m_bUserToolBar)
        SetWindowText(strName);
    ApplyExtraState();
    AdjustLayout();
    return TRUE;
}

namespace {
// The section carries no control ID, since the icon size is one setting for all toolbars.
CString ParametersSection(LPCWSTR lpszProfileName)
{
    CString str;
    str.Format(u"%s\\MFCToolBarParameters", lpszProfileName ? lpszProfileName : u"UI");
    return str;
}
constexpr LPCWSTR kLargeIconsEntry = u"LargeIcons";
} // namespace

BOOL CMFCToolBar::SaveParameters(LPCWSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    return pApp != nullptr && pApp->WriteProfileInt(ParametersSection(lpszProfileName), kLargeIconsEntry, m_bLargeIcons ? 1 : 0);
}

BOOL CMFCToolBar::LoadParameters(LPCWSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    // The default of -1 tells a missing entry from a stored 0. A missing entry returns FALSE and
    // leaves the icon size alone, while 0 means small icons and 1 large ones.
    constexpr int kUnset = -1;
    const int nLarge = static_cast<int>(pApp->GetProfileInt(ParametersSection(lpszProfileName), kLargeIconsEntry, kUnset));
    if (nLarge == kUnset)
        return FALSE;
    if ((nLarge != 0) != (m_bLargeIcons != FALSE))
        SetLargeIcons(nLarge != 0);
    return TRUE;
}

// Saves the bars docked to this frame that have a window and a control ID other than 0. SaveState
// stands before bOk in the expression, so one failure does not stop the remaining bars from being
// saved; the result is FALSE if one of them failed.
BOOL CMFCToolBar::SaveAllState(CFrameWnd* pFrame, LPCWSTR lpszProfileName)
{
    BOOL bOk = TRUE;
    for (CMFCToolBar* pBar : GetAllToolbars())
        if (pBar->m_hWnd && pBar->GetDockSiteFrameWnd() == pFrame && pBar->GetDlgCtrlID())
            bOk = pBar->SaveState(lpszProfileName) && bOk;
    return bOk;
}

// Makes the frame's user toolbars again by trying each ID of the user range for a saved state, and
// returns how many were loaded.
int CMFCToolBar::LoadUserToolbars(CFrameWnd* pFrame, LPCWSTR lpszProfileName)
{
    CWinApp* pApp = AfxGetApp();
    UINT uiFirst = 0, uiLast = 0;
    GetUserToolbarRange(uiFirst, uiLast);
    if (!pApp || !pFrame || !uiFirst)
        return 0;
    int nMade = 0;
    for (UINT nID = uiFirst; nID <= uiLast; ++nID) {
        const auto& arrBars = GetAllToolbars();
        // An ID already in use by a bar of this frame is passed over, so a second call does not
        // make the same toolbar twice.
        if (std::any_of(arrBars.begin(), arrBars.end(), [&](CMFCToolBar* p) {
                return p->m_hWnd && static_cast<UINT>(p->GetDlgCtrlID()) == nID && p->GetDockSiteFrameWnd() == pFrame;
            }))
            continue;
        LPBYTE pData = nullptr;
        UINT nBytes = 0;
        // This read only asks whether a state exists. The data is dropped at once because
        // LoadState fetches it again through the new bar's control ID.
        if (!pApp->GetProfileBinary(ToolBarSection(lpszProfileName, nID), u"Buttons", &pData, &nBytes))
            continue;
        delete[] pData;
        // The bar starts without a name and LoadState gives it the saved one. If the state cannot
        // be applied, the bar is deleted again, so no empty toolbar stays behind.
        CMFCToolBar* pBar = MakeUserToolBar(pFrame, nID, u"");
        if (pBar && pBar->LoadState(lpszProfileName))
            ++nMade;
        else if (pBar)
            DeleteUserToolBar(pBar);
    }
    return nMade;
}
