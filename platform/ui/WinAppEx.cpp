/*
 * Saves and restores a frame window's workspace under a registry base, and owns the context-menu,
 * keyboard and tooltip managers. LoadState and SaveState handle the window placement here, then
 * hand the base string to the toolbars, the docking manager and the keyboard manager, which each
 * deal with their own part. The base is shared state: the value helpers build their section from
 * it, so it has to be set before they are used. The managers are made on first request and
 * published through global pointers. A keyboard manager that was not requested before loading or
 * saving takes no part in it.
 */
#include "platform/ui/WinAppEx.h"

#include <algorithm>

#include <array>
#include <vector>
#include <cstdint>

#include "platform/base/Registry.h"
#include "platform/ui/ContextMenuManager.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/KeyboardManager.h"
#include "platform/ui/MFCToolBar.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/TooltipManager.h"

IMPLEMENT_DYNAMIC(CWinAppEx, CWinApp)

namespace lumora::winappex {
namespace {

constexpr const WCHAR* kMainFrameSection = u"MainFrame";
constexpr const WCHAR* kPlacementEntry = u"WindowPlacement";

// The stored placement: left, top, right, bottom, flags and show state, each a
// little-endian 32-bit integer.
constexpr UINT kPlacementFields = 6;
// Six fields of four bytes make 24, and LoadWindowPlacement accepts no other size.
constexpr UINT kPlacementBytes = kPlacementFields * 4;

// Writes the lowest byte first whatever the machine's own byte order. The unsigned type keeps
// negative coordinates exact: -8 becomes 0xFFFFFFF8 and is stored as F8 FF FF FF.
void PackPlacement(const std::array<int, kPlacementFields>& arr, BYTE* p)
{
    for (UINT i = 0; i < kPlacementFields; ++i) {
        const auto n = static_cast<std::uint32_t>(arr[i]);
        for (UINT b = 0; b < 4; ++b)
            p[i * 4 + b] = static_cast<BYTE>(n >> (8 * b));
    }
}

// Reverses PackPlacement and reads 24 bytes, so the caller checks the size first. Each byte is
// widened to 32 unsigned bits before the shift, because shifting by 24 in a signed int could run
// into the sign bit. F8 FF FF FF comes back as -8.
std::array<int, kPlacementFields> UnpackPlacement(const BYTE* p)
{
    std::array<int, kPlacementFields> arr{};
    for (UINT i = 0; i < kPlacementFields; ++i) {
        std::uint32_t n = 0;
        for (UINT b = 0; b < 4; ++b)
            n |= static_cast<std::uint32_t>(p[i * 4 + b]) << (8 * b);
        arr[i] = static_cast<int>(n);
    }
    return arr;
}

} // namespace
} // namespace lumora::winappex

CWinAppEx::CWinAppEx(LPCWSTR pszAppName) : CWinApp(pszAppName), m_strRegSection(u"Workspace") {}

// The body runs before the unique_ptr members are destroyed, so the global is cleared while the
// manager still exists. The comparison leaves the global alone when it points at another manager.
CWinAppEx::~CWinAppEx()
{
    // The keyboard and tooltip managers take themselves off their globals; this one does not.
    if (afxContextMenuManager == m_pContextMenuManager.get())
        afxContextMenuManager = nullptr;
}

// A repeated call keeps the existing manager and publishes it again, so pointers handed out
// earlier stay valid. The other two Init methods work the same way.
BOOL CWinAppEx::InitContextMenuManager()
{
    if (!m_pContextMenuManager)
        m_pContextMenuManager = std::make_unique<CContextMenuManager>();
    afxContextMenuManager = m_pContextMenuManager.get();
    return TRUE;
}

BOOL CWinAppEx::InitKeyboardManager()
{
    if (!m_pKeyboardManager)
        m_pKeyboardManager = std::make_unique<CKeyboardManager>();
    afxKeyboardManager = m_pKeyboardManager.get();
    return TRUE;
}

BOOL CWinAppEx::InitTooltipManager()
{
    if (!m_pTooltipManager)
        m_pTooltipManager = std::make_unique<CTooltipManager>();
    afxTooltipManager = m_pTooltipManager.get();
    return TRUE;
}

// Calls the Init method first, so the result is not null even if the application never set the
// manager up.
CContextMenuManager* CWinAppEx::GetContextMenuManager()
{
    InitContextMenuManager();
    return m_pContextMenuManager.get();
}

CKeyboardManager* CWinAppEx::GetKeyboardManager()
{
    InitKeyboardManager();
    return m_pKeyboardManager.get();
}

CTooltipManager* CWinAppEx::GetTooltipManager()
{
    InitTooltipManager();
    return m_pTooltipManager.get();
}

BOOL CWinAppEx::ShowPopupMenu(UINT uiMenuResId, const CPoint& point, CWnd* pWnd)
{
    return GetContextMenuManager()->ShowPopupMenu(uiMenuResId, point.x, point.y, pWnd);
}

// Null or an empty name goes back to "Workspace", so the base is never empty through this call.
// The old base is copied before it is overwritten, which lets a caller switch for a while and then
// restore it.
CString CWinAppEx::SetRegistryBase(LPCWSTR pszSectionName)
{
    CString strOld = m_strRegSection;
    m_strRegSection = pszSectionName && *pszSectionName ? pszSectionName : u"Workspace";
    return strOld;
}

// With the base "Workspace", the section "MainFrame" gives "Workspace\MainFrame". Null or an empty
// section gives the base alone, without a trailing backslash.
CString CWinAppEx::GetRegSectionPath(LPCWSTR pszSection) const
{
    CString str = m_strRegSection;
    if (pszSection && *pszSection) {
        str += u"\\";
        str += pszSection;
    }
    return str;
}

int CWinAppEx::GetInt(LPCWSTR pszEntry, int nDefault) { return static_cast<int>(GetProfileInt(m_strRegSection, pszEntry, nDefault)); }

CString CWinAppEx::GetString(LPCWSTR pszEntry, LPCWSTR pszDefault) { return GetProfileString(m_strRegSection, pszEntry, pszDefault); }

BOOL CWinAppEx::WriteInt(LPCWSTR pszEntry, int nValue) { return WriteProfileInt(m_strRegSection, pszEntry, nValue); }

BOOL CWinAppEx::WriteString(LPCWSTR pszEntry, LPCWSTR pszValue) { return WriteProfileString(m_strRegSection, pszEntry, pszValue); }

int CWinAppEx::GetSectionInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nDefault)
{
    return static_cast<int>(GetProfileInt(GetRegSectionPath(pszSection), pszEntry, nDefault));
}

CString CWinAppEx::GetSectionString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszDefault)
{
    return GetProfileString(GetRegSectionPath(pszSection), pszEntry, pszDefault);
}

// On success the caller owns the buffer in *ppData and releases it with delete[], as
// LoadWindowPlacement does.
BOOL CWinAppEx::GetSectionBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE* ppData, UINT* pBytes)
{
    return GetProfileBinary(GetRegSectionPath(pszSection), pszEntry, ppData, pBytes);
}

BOOL CWinAppEx::WriteSectionInt(LPCWSTR pszSection, LPCWSTR pszEntry, int nValue)
{
    return WriteProfileInt(GetRegSectionPath(pszSection), pszEntry, nValue);
}

BOOL CWinAppEx::WriteSectionString(LPCWSTR pszSection, LPCWSTR pszEntry, LPCWSTR pszValue)
{
    return WriteProfileString(GetRegSectionPath(pszSection), pszEntry, pszValue);
}

BOOL CWinAppEx::WriteSectionBinary(LPCWSTR pszSection, LPCWSTR pszEntry, LPBYTE pData, UINT nBytes)
{
    return WriteProfileBinary(GetRegSectionPath(pszSection), pszEntry, pData, nBytes);
}

// The three output parameters are written only on success, so a caller's defaults survive a FALSE
// result.
BOOL CWinAppEx::LoadWindowPlacement(CRect& rectNormalPosition, int& nFlags, int& nShowCmd)
{
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!GetSectionBinary(lumora::winappex::kMainFrameSection, lumora::winappex::kPlacementEntry, &pData, &nBytes))
        return FALSE;
    // A record of another size is somebody else's: it is not read.
    const bool bSized = nBytes == lumora::winappex::kPlacementBytes;
    std::array<int, lumora::winappex::kPlacementFields> arr{};
    if (bSized)
        arr = lumora::winappex::UnpackPlacement(pData);
    // The fields are already copied out, so the buffer is freed here once for both the accepted
    // and the rejected record.
    delete[] pData;
    // A rectangle without width or height is refused: left 100 with right 100 would give a window
    // nobody can see.
    if (!bSized || arr[2] <= arr[0] || arr[3] <= arr[1])
        return FALSE;
    rectNormalPosition.SetRect(arr[0], arr[1], arr[2], arr[3]);
    nFlags = arr[4];
    nShowCmd = arr[5];
    return TRUE;
}

BOOL CWinAppEx::StoreWindowPlacement(const CRect& rc, int nFlags, int nShowCmd)
{
    BYTE data[lumora::winappex::kPlacementBytes];
    // The order of the values here is the stored format. LoadWindowPlacement reads them back by
    // index, 0 to 3 for the rectangle, 4 for the flags and 5 for the show state.
    lumora::winappex::PackPlacement({static_cast<int>(rc.left), static_cast<int>(rc.top), static_cast<int>(rc.right),
                                     static_cast<int>(rc.bottom), nFlags, nShowCmd},
                                    data);
    return WriteSectionBinary(lumora::winappex::kMainFrameSection, lumora::winappex::kPlacementEntry, data,
                              lumora::winappex::kPlacementBytes);
}

BOOL CWinAppEx::LoadState(CFrameWnd* pFrame, LPCWSTR pszSectionName)
{
    // The new base stays in force after the call, even when the frame is missing and nothing is
    // loaded.
    if (pszSectionName && *pszSectionName)
        SetRegistryBase(pszSectionName);
    if (!pFrame || !pFrame->m_hWnd)
        return FALSE;
    BOOL bRead = LoadFramePlacement(pFrame);
    // The toolbars first, so that the docking state finds the user toolbars it places.
    const CString strBase = GetRegistryBase();
    // The call stands to the left of || on purpose. With bRead first, a placement already read
    // would skip the toolbars and the steps after them.
    bRead = CMFCToolBar::LoadParameters(strBase) || bRead;
    bRead = CMFCToolBar::LoadUserToolbars(pFrame, strBase) > 0 || bRead;
    // The loop runs over a copy of the list, so a toolbar added while another loads its state
    // cannot upset the iteration. Bars without a window, with control id 0 or belonging to another
    // frame are passed over.
    for (CMFCToolBar* pBar : std::vector<CMFCToolBar*>(CMFCToolBar::GetAllToolbars()))
        if (pBar->m_hWnd && pBar->GetDockSiteFrameWnd() == pFrame && pBar->GetDlgCtrlID() && pBar->LoadState(strBase))
            bRead = TRUE;
    if (CDockingManager* pManager = CDockingManager::FromFrame(pFrame))
        bRead = pManager->LoadState(strBase) || bRead;
    // The member is tested directly, since GetKeyboardManager would create a manager just to load
    // into it.
    if (m_pKeyboardManager)
        bRead = m_pKeyboardManager->LoadState(strBase, pFrame) || bRead;
    return bRead;
}

// Example: in a work area of 0,0 to 1280,1000 a frame saved at 1500,100 to 2500,900 keeps its size
// of 1000 by 800. Its left edge may be at most 280, so it moves to 280,100 to 1280,900.
CRect ClampFrameToWorkArea(const CRect& rcFrame, const RECT& rcWork)
{
    // A place saved on a larger screen keeps its size where it fits and its corner where the
    // frame still fits beside it, so that its edges and buttons stay on this screen.
    const LONG cx = std::min<LONG>(rcFrame.Width(), rcWork.right - rcWork.left);
    const LONG cy = std::min<LONG>(rcFrame.Height(), rcWork.bottom - rcWork.top);
    // The size was cut first, so the upper bound is not below the lower one, which std::clamp
    // requires. The work area itself must not be inverted; LoadFramePlacement checks that before
    // calling.
    const LONG x = std::clamp<LONG>(rcFrame.left, rcWork.left, rcWork.right - cx);
    const LONG y = std::clamp<LONG>(rcFrame.top, rcWork.top, rcWork.bottom - cy);
    return CRect(x, y, x + cx, y + cy);
}

BOOL CWinAppEx::LoadFramePlacement(CFrameWnd* pFrame)
{
    CRect rc;
    int nFlags = 0;
    int nShowCmd = SW_SHOWNORMAL;
    if (!LoadWindowPlacement(rc, nFlags, nShowCmd))
        return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    // The frame's current placement fills the fields that are not stored, such as the minimized
    // and maximized positions, so that setting it back does not reset them.
    pFrame->GetWindowPlacement(&wp);
    RECT rcWork{};
    // If the work area cannot be read or is empty, the stored rectangle is used as it is.
    if (::SystemParametersInfoW(SPI_GETWORKAREA, 0, &rcWork, 0) && rcWork.right > rcWork.left && rcWork.bottom > rcWork.top)
        rc = ClampFrameToWorkArea(rc, rcWork);
    wp.rcNormalPosition = rc;
    wp.flags = static_cast<UINT>(nFlags);
    // Only a maximized state is brought back. A frame that was minimized when it was saved opens
    // as a normal window instead of starting out of sight.
    wp.showCmd = static_cast<UINT>(nShowCmd == SW_SHOWMAXIMIZED ? SW_SHOWMAXIMIZED : SW_SHOWNORMAL);
    return pFrame->SetWindowPlacement(&wp);
}

// Each step runs even after an earlier one failed, because the call stands to the left of &&. TRUE
// therefore means that all the parts attempted were written.
BOOL CWinAppEx::SaveState(CFrameWnd* pFrame, LPCWSTR pszSectionName)
{
    if (pszSectionName && *pszSectionName)
        SetRegistryBase(pszSectionName);
    if (!m_bSaveState || !pFrame || !pFrame->m_hWnd)
        return FALSE;
    WINDOWPLACEMENT wp{};
    wp.length = sizeof(wp);
    if (!pFrame->GetWindowPlacement(&wp))
        return FALSE;
    // The normal rectangle is the restored place even while the frame is maximized, so both the
    // show state and the size to return to are kept.
    BOOL bOk = StoreWindowPlacement(CRect(wp.rcNormalPosition), static_cast<int>(wp.flags), static_cast<int>(wp.showCmd));
    const CString strBase = GetRegistryBase();
    bOk = CMFCToolBar::SaveParameters(strBase) && bOk;
    bOk = CMFCToolBar::SaveAllState(pFrame, strBase) && bOk;
    if (CDockingManager* pManager = CDockingManager::FromFrame(pFrame))
        bOk = pManager->SaveState(strBase) && bOk;
    // The keyboard table is written only if the manager was made and the frame has a default
    // accelerator table.
    if (m_pKeyboardManager && pFrame->GetDefaultAccelerator())
        bOk = m_pKeyboardManager->SaveState(strBase, pFrame) && bOk;
    return bOk;
}

BOOL CWinAppEx::CleanState(LPCWSTR pszSectionName)
{
    // The base and everything under it (the frame's and the bars' sections).
    HKEY hApp = GetAppRegistryKey();
    if (!hApp)
        return FALSE;
    // A name given here is used for this call alone; unlike LoadState and SaveState, it does not
    // change the current base.
    const CString strBase = pszSectionName && *pszSectionName ? CString(pszSectionName) : m_strRegSection;
    const LONG nResult = ::RegDeleteTree(hApp, strBase);
    ::RegCloseKey(hApp);
    // A missing key counts as success, since the state is then already gone, and so a second call
    // also returns TRUE.
    return nResult == ERROR_SUCCESS || nResult == ERROR_FILE_NOT_FOUND;
}
