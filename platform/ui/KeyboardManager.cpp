/*
 * Swaps a frame's accelerator table for an edited one, keeps it in the profile and turns its keys
 * into text. Both edits and loads end in the UpdateAccelTable overload that takes a handle, which
 * copies the frame's first table into m_mapOriginals before destroying it; ResetAll rebuilds from
 * those copies. The frame's m_hAccelTable holds the current table, and saving and lookup read it
 * through GetEntries. The formatting options are static and so shared by all callers.
 */
#include "platform/ui/KeyboardManager.h"

#include "platform/ui/Accelerator.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/WinApp.h"

CKeyboardManager* afxKeyboardManager = nullptr;
BOOL CKeyboardManager::m_bAllAccelerators = FALSE;
CString CKeyboardManager::m_strDelimiter = u"; ";

namespace {
// One stored entry is the flag byte, a zero byte, then key and command as 16-bit words, low byte
// first. SaveState and LoadState must agree on this layout, and changing it makes saved values
// unreadable.
constexpr size_t kStoredAccelSize = 6;
constexpr size_t kMaxStoredAccels = 0x4000;

// Each frame gets its own section by control ID: with no profile name and ID 128 the result is
// "UI\Keyboard-128".
CString KeyboardSection(LPCWSTR lpszProfileName, CFrameWnd* pFrame)
{
    CString str;
    str.Format(u"%s\\Keyboard-%d", lpszProfileName ? lpszProfileName : u"UI", pFrame->GetDlgCtrlID());
    return str;
}

CString KeyName(WORD wKey, BOOL bVirtual)
{
    CString str;
    // Without FVIRTKEY the key field holds a character code, so the character itself is the name.
    if (!bVirtual) {
        str = CString(static_cast<WCHAR>(wKey));
        return str;
    }
    if ((wKey >= '0' && wKey <= '9') || (wKey >= 'A' && wKey <= 'Z')) {
        str = CString(static_cast<WCHAR>(wKey));
    } else if (wKey >= VK_F1 && wKey < VK_F1 + 24) {
        // VK_F1 is 0x70, so 0x74 gives "F5".
        str.Format(u"F%d", wKey - VK_F1 + 1);
    } else {
        static const struct { WORD wKey; const char16_t* pszName; } kNames[] = {
            {VK_DELETE, u"Del"}, {VK_INSERT, u"Ins"}, {VK_RETURN, u"Enter"}, {VK_ESCAPE, u"Esc"}, {VK_TAB, u"Tab"},
            {VK_BACK, u"Backspace"}, {VK_SPACE, u"Space"}, {VK_HOME, u"Home"}, {VK_END, u"End"}, {VK_PRIOR, u"PgUp"},
            {VK_NEXT, u"PgDn"}, {VK_LEFT, u"Left"}, {VK_RIGHT, u"Right"}, {VK_UP, u"Up"}, {VK_DOWN, u"Down"}};
        for (const auto& k : kNames)
            if (k.wKey == wKey)
                return k.pszName;
        // A key without a name still gets a visible text, its code in hex.
        str.Format(u"0x%02X", wKey);
    }
    return str;
}
} // namespace

CKeyboardManager::CKeyboardManager() = default;

CKeyboardManager::~CKeyboardManager()
{
    // Another manager may have been published since, and its pointer must stay.
    if (afxKeyboardManager == this)
        afxKeyboardManager = nullptr;
}

std::vector<ACCEL> CKeyboardManager::GetEntries(HACCEL hAccel)
{
    if (!hAccel)
        return {};
    // With a null buffer the call returns the number of entries, which sizes the vector for the
    // second call.
    const int nCount = ::CopyAcceleratorTableW(hAccel, nullptr, 0);
    std::vector<ACCEL> arr(static_cast<size_t>(std::max(0, nCount)));
    if (nCount > 0)
        ::CopyAcceleratorTableW(hAccel, arr.data(), nCount);
    return arr;
}

BOOL CKeyboardManager::UpdateAccelTable(CMultiDocTemplate* pTemplate, const ACCEL* lpAccel, int nSize, CFrameWnd* pDefaultFrame)
{
    if (nSize < 0 || (nSize > 0 && !lpAccel))
        return FALSE;
    // Zero entries are allowed and leave the frame without a table.
    HACCEL hNew = nSize ? ::CreateAcceleratorTableW(lpAccel, nSize) : nullptr;
    if (nSize && !hNew)
        return FALSE;
    // The new table belongs to the frame once this succeeds. On failure it is still ours and has
    // to be destroyed here.
    if (!UpdateAccelTable(pTemplate, hNew, pDefaultFrame)) {
        if (hNew)
            ::DestroyAcceleratorTable(hNew);
        return FALSE;
    }
    return TRUE;
}

BOOL CKeyboardManager::UpdateAccelTable(CMultiDocTemplate*, HACCEL hAccelNew, CFrameWnd* pDefaultFrame)
{
    CFrameWnd* pFrame = pDefaultFrame ? pDefaultFrame : dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    if (!pFrame)
        return FALSE;
    // Must come before the old table is destroyed below. The test keeps the first copy, so a
    // second edit doesn't make the first edit the original.
    if (!m_mapOriginals.count(pFrame))
        m_mapOriginals[pFrame] = GetEntries(pFrame->m_hAccelTable);
    // Installing the handle the frame already has must not destroy it.
    if (pFrame->m_hAccelTable && pFrame->m_hAccelTable != hAccelNew)
        ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
    pFrame->m_hAccelTable = hAccelNew;
    return TRUE;
}

BOOL CKeyboardManager::SaveState(LPCWSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    CFrameWnd* pFrame = pDefaultFrame ? pDefaultFrame : dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CWinApp* pApp = AfxGetApp();
    if (!pFrame || !pApp)
        return FALSE;
    const std::vector<ACCEL> arr = GetEntries(pFrame->m_hAccelTable);
    std::vector<BYTE> bytes;
    bytes.reserve(arr.size() * kStoredAccelSize);
    // Ctrl+S for command 0xE103 is stored as 09 00 53 00 03 E1.
    for (const ACCEL& a : arr)
        for (BYTE b : {a.fVirt, BYTE(0), BYTE(a.key & 0xFF), BYTE(a.key >> 8), BYTE(a.cmd & 0xFF), BYTE(a.cmd >> 8)})
            bytes.push_back(b);
    return pApp->WriteProfileBinary(KeyboardSection(lpszProfileName, pFrame), u"Accelerators", bytes.data(),
                                    static_cast<UINT>(bytes.size()));
}

BOOL CKeyboardManager::LoadState(LPCWSTR lpszProfileName, CFrameWnd* pDefaultFrame)
{
    CFrameWnd* pFrame = pDefaultFrame ? pDefaultFrame : dynamic_cast<CFrameWnd*>(AfxGetMainWnd());
    CWinApp* pApp = AfxGetApp();
    if (!pFrame || !pApp)
        return FALSE;
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (!pApp->GetProfileBinary(KeyboardSection(lpszProfileName, pFrame), u"Accelerators", &pData, &nBytes))
        return FALSE;
    // A value that is not whole entries, or absurdly long, is not ours: the table stays.
    const bool bValid = nBytes % kStoredAccelSize == 0 && nBytes / kStoredAccelSize <= kMaxStoredAccels;
    std::vector<ACCEL> arr;
    for (size_t i = 0; bValid && i < nBytes / kStoredAccelSize; ++i) {
        const BYTE* p = pData + i * kStoredAccelSize;
        arr.push_back({p[0], static_cast<WORD>(p[2] | (p[3] << 8)), static_cast<WORD>(p[4] | (p[5] << 8))});
    }
    // Freed before the validity test, so a rejected value is released too.
    delete[] pData;
    if (!bValid)
        return FALSE;
    // Going through UpdateAccelTable records the original, so a reset works after a load. A stored
    // value of zero length loads as no table.
    return UpdateAccelTable(nullptr, arr.data(), static_cast<int>(arr.size()), pFrame);
}

void CKeyboardManager::ResetAll()
{
    for (auto& [pFrame, arr] : m_mapOriginals) {
        if (!::IsWindow(pFrame->GetSafeHwnd()))
            continue;
        if (pFrame->m_hAccelTable)
            ::DestroyAcceleratorTable(pFrame->m_hAccelTable);
        // An empty original means the frame had no entries, and a table can't be created from
        // none. The copies stay in the map, so later edits can be reset again.
        pFrame->m_hAccelTable = arr.empty() ? nullptr : ::CreateAcceleratorTableW(arr.data(), static_cast<int>(arr.size()));
    }
}

CString CKeyboardManager::FormatAccelerator(const ACCEL& accel)
{
    CString str;
    if (accel.fVirt & FCONTROL)
        str += u"Ctrl+";
    if (accel.fVirt & FSHIFT)
        str += u"Shift+";
    if (accel.fVirt & FALT)
        str += u"Alt+";
    str += KeyName(accel.key, (accel.fVirt & FVIRTKEY) != 0);
    return str;
}

BOOL CKeyboardManager::FindDefaultAccelerator(UINT uiCmd, CString& str, CFrameWnd* pWndFrame, BOOL)
{
    str.Empty();
    if (!pWndFrame)
        return FALSE;
    BOOL bFound = FALSE;
    for (const ACCEL& a : GetEntries(pWndFrame->m_hAccelTable)) {
        if (a.cmd != uiCmd)
            continue;
        // The delimiter goes only between keys. With m_bAllAccelerators off the loop stops at the
        // first match, so the order of the table decides which key is shown.
        if (bFound)
            str += m_strDelimiter;
        str += FormatAccelerator(a);
        bFound = TRUE;
        if (!m_bAllAccelerators)
            break;
    }
    return bFound;
}

BOOL CKeyboardManager::IsKeyPrintable(UINT nChar)
{
    // A virtual key that types a character: digits, letters, space, the number pad and the
    // punctuation keys.
    return (nChar >= '0' && nChar <= '9') || (nChar >= 'A' && nChar <= 'Z') || nChar == VK_SPACE ||
           (nChar >= 0x60 && nChar <= 0x6F) || (nChar >= 0xBA && nChar <= 0xC0) || (nChar >= 0xDB && nChar <= 0xDF);
}

// Changes the text of every later lookup, for all frames. A null delimiter restores the default.
void CKeyboardManager::ShowAllAccelerators(BOOL bShowAll, LPCWSTR lpszDelimiter)
{
    m_bAllAccelerators = bShowAll;
    m_strDelimiter = lpszDelimiter ? lpszDelimiter : u"; ";
}
