/*
 * Keeps cursors and icons in one handle table and tracks which cursor is current, how often it was
 * hidden and how deeply wait cursors are nested. A load looks for a shared entry first and builds
 * a system picture only when none exists. Shared entries stay in the table, while others leave it
 * through DestroyCursor or DestroyIcon. SetCursor merely records the handle; the UI host is told
 * only when visibility changes.
 */
#include "platform/ui/Cursor.h"
#include "platform/ui/UiHost.h"

#include <map>
#include <memory>
#include <tuple>
#include <unordered_map>

#include "platform/base/Module.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/IconData.h"
#include "platform/ui/WinUser.h"

namespace lumora::icon {
namespace {

// Every live cursor and icon handle, and the shared ones by where they were loaded from.
struct CIconTable {
    // Owns the data. The key is the object's own address, which is also the handle value, so a
    // handle can be looked up without being dereferenced.
    std::unordered_map<const CIconData*, std::unique_ptr<CIconData>> mapHandles;
    // Module, resource id and icon flag, with a null module for the system's own. The handles here
    // are not owned; they point at entries of mapHandles.
    std::map<std::tuple<HMODULE, UINT_PTR, bool>, HICON> mapShared;
    // Starts at 1, which leaves 0 as the value of a picture structure that was never filled in.
    UINT nNextSerial = 1;
};

// Never destroyed, so that static destructors of other files may still release handles.
CIconTable& IconTable()
{
    static auto* pTable = new CIconTable;
    return *pTable;
}

} // namespace

// Erasing the table entry runs this, so the GDI bitmaps made for the handle go with it.
CIconData::~CIconData()
{
    if (m_bitmaps.hbmBlend)
        ::DeleteObject(m_bitmaps.hbmBlend);
    if (m_bitmaps.hbmImage)
        ::DeleteObject(m_bitmaps.hbmImage);
    if (m_bitmaps.hbmMask)
        ::DeleteObject(m_bitmaps.hbmMask);
}

// Replaces any size set earlier with the picture's own, and prepares the pixels that
// LumoraGetCursorPicture later hands out by pointer.
void CIconData::SetPicture(CIconPicture picture)
{
    m_picture = std::move(picture);
    m_arrShown = m_picture.Shown();
    m_info.size = SIZE{m_picture.nWidth, m_picture.nHeight};
}

// Unknown values, including handles already destroyed and not since reused, are simply not found
// and give null.
CIconData* FromHandle(HICON hIcon)
{
    if (!hIcon)
        return nullptr;
    auto& table = IconTable();
    auto it = table.mapHandles.find(reinterpret_cast<const CIconData*>(hIcon));
    return it == table.mapHandles.end() ? nullptr : it->second.get();
}

HICON ToHandle(const CIconData* pData) { return reinterpret_cast<HICON>(const_cast<CIconData*>(pData)); }

HICON AddHandle(std::unique_ptr<CIconData> pData)
{
    if (!pData)
        return nullptr;
    auto& table = IconTable();
    pData->m_nSerial = table.nNextSerial++;
    // Taken while pData still owns the object, since the pointer is empty once the table has it.
    HICON hIcon = ToHandle(pData.get());
    if (pData->m_bShared)
        table.mapShared[{pData->m_hModule, pData->m_info.nID, bool(pData->m_info.bIcon)}] = hIcon;
    table.mapHandles.emplace(pData.get(), std::move(pData));
    return hIcon;
}

HICON FindShared(HMODULE hModule, UINT_PTR nID, bool bIcon)
{
    auto& table = IconTable();
    auto it = table.mapShared.find({hModule, nID, bIcon});
    return it == table.mapShared.end() ? nullptr : it->second;
}

bool DestroyHandle(HICON hIcon)
{
    CIconData* pData = FromHandle(hIcon);
    // A shared entry must stay, because mapShared would otherwise keep a handle to freed data.
    if (!pData || pData->m_bShared)
        return false;
    IconTable().mapHandles.erase(pData);
    return true;
}

} // namespace lumora::icon

namespace lumora::cursor {
namespace {

struct CursorState {
    HCURSOR hCurrent = nullptr;
    // The cursor counts as shown while this is 0 or more.
    int nShowCount = 0;
    int nWaitCount = 0;
    // The cursor that the outermost AfxBeginWaitCursor replaced; null makes AfxEndWaitCursor fall
    // back to the arrow.
    HCURSOR hBeforeWait = nullptr;
};

CursorState& State()
{
    static auto* pState = new CursorState;
    return *pState;
}

bool IsSystemCursorId(UINT_PTR nID)
{
    switch (nID) {
    case kIdcArrow: case kIdcIbeam: case kIdcWait: case kIdcCross: case kIdcUpArrow: case kIdcSizeNwse:
    case kIdcSizeNesw: case kIdcSizeWe: case kIdcSizeNs: case kIdcSizeAll: case kIdcNo: case kIdcHand:
    case kIdcAppStarting: case kIdcHelp:
        return true;
    default:
        return false;
    }
}

// IDI_APPLICATION .. IDI_SHIELD.
bool IsSystemIconId(UINT_PTR nID) { return nID >= 32512 && nID <= 32518; }

// The first request builds the picture and later ones get the same handle. A system icon takes its
// centre, (16, 16) of 32 by 32, as hot spot.
HICON LoadSystem(UINT_PTR nID, bool bIcon)
{
    namespace ico = lumora::icon;
    if (HICON h = ico::FindShared(nullptr, nID, bIcon))
        return h;
    auto pData = std::make_unique<ico::CIconData>();
    pData->m_info.nID = nID;
    pData->m_info.bSystem = TRUE;
    pData->m_info.bIcon = bIcon;
    pData->m_info.ptHotSpot = bIcon ? POINT{16, 16} : ico::SystemCursorHotSpot(nID);
    pData->m_bShared = true;
    pData->SetPicture(bIcon ? ico::SystemIconPicture(nID) : ico::SystemCursorPicture(nID));
    return ico::AddHandle(std::move(pData));
}

// A pictureless program cursor or icon: it keeps its id, hot spot and size and shows the
// system's arrow or application icon.
HICON RegisterProgram(UINT nID, bool bIcon, POINT ptHotSpot, SIZE size)
{
    namespace ico = lumora::icon;
    HMODULE hProgram = GetModuleHandle(nullptr);
    // The first registration of an id wins: a repeated call returns the existing handle and
    // ignores the new hot spot and size.
    if (HICON h = ico::FindShared(hProgram, nID, bIcon))
        return h;
    auto pData = std::make_unique<ico::CIconData>();
    pData->m_info.nID = nID;
    pData->m_info.bIcon = bIcon;
    pData->m_bShared = true;
    pData->m_hModule = hProgram;
    ico::CIconPicture picture = bIcon ? ico::SystemIconPicture(32512) : ico::SystemCursorPicture(kIdcArrow);
    // A size with a zero or negative side keeps the stock picture's own dimensions. The hot spot
    // is stored as given and is not scaled with the picture.
    if (size.cx > 0 && size.cy > 0 && (size.cx != picture.nWidth || size.cy != picture.nHeight))
        picture = ico::ResamplePicture(picture, size.cx, size.cy);
    pData->SetPicture(std::move(picture));
    pData->m_info.ptHotSpot = ptHotSpot;
    return ico::AddHandle(std::move(pData));
}

} // namespace
} // namespace lumora::cursor

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR pszCursorName)
{
    // Only numeric ids are supported; a cursor asked for by name gives null. The test also
    // guarantees that the id fits the UINT conversion below.
    if (!IS_INTRESOURCE(pszCursorName))
        return nullptr;
    const auto nID = reinterpret_cast<UINT_PTR>(pszCursorName);
    if (hInstance == nullptr)
        return lumora::cursor::IsSystemCursorId(nID) ? lumora::cursor::LoadSystem(nID, false) : nullptr;
    return lumora::icon::LoadSharedResource(hInstance, UINT(nID), /*bIcon=*/false);
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR pszIconName)
{
    if (!IS_INTRESOURCE(pszIconName))
        return nullptr;
    const auto nID = reinterpret_cast<UINT_PTR>(pszIconName);
    if (hInstance == nullptr)
        return lumora::cursor::IsSystemIconId(nID) ? lumora::cursor::LoadSystem(nID, true) : nullptr;
    return lumora::icon::LoadSharedResource(hInstance, UINT(nID), /*bIcon=*/true);
}

HCURSOR LumoraRegisterProgramCursor(UINT nID, POINT ptHotSpot, SIZE size)
{
    return lumora::cursor::RegisterProgram(nID, false, ptHotSpot, size);
}

HICON LumoraRegisterProgramIcon(UINT nID, SIZE size)
{
    return lumora::cursor::RegisterProgram(nID, true, POINT{size.cx / 2, size.cy / 2}, size);
}

BOOL LumoraGetCursorData(HCURSOR hCursor, LumoraCursorInfo* pInfo)
{
    lumora::icon::CIconData* p = lumora::icon::FromHandle(hCursor);
    if (!p)
        return FALSE;
    // A null pInfo is allowed, which makes the call a plain test of the handle.
    if (pInfo)
        *pInfo = p->m_info;
    return TRUE;
}

BOOL LumoraGetCursorPicture(HCURSOR hCursor, LumoraCursorPicture* pPicture)
{
    lumora::icon::CIconData* p = lumora::icon::FromHandle(hCursor);
    if (!p || !pPicture || !p->m_picture.IsValid())
        return FALSE;
    pPicture->nWidth = p->m_picture.nWidth;
    pPicture->nHeight = p->m_picture.nHeight;
    // Points into the handle's own data rather than at a copy, so the caller must not free it.
    pPicture->pPixels = p->m_arrShown.data();
    pPicture->ptHotSpot = p->m_info.ptHotSpot;
    pPicture->nSerial = p->m_nSerial;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    auto& t = lumora::cursor::State();
    HCURSOR hOld = t.hCurrent;
    t.hCurrent = hCursor;
    return hOld;
}

HCURSOR GetCursor() { return lumora::cursor::State().hCurrent; }

int ShowCursor(BOOL bShow)
{
    auto& t = lumora::cursor::State();
    // The host hears only of a crossing between -1 and 0. From 0, two hides give -1 (reported) and
    // -2 (silent); two shows then give -1 (silent) and 0 (reported).
    const bool bWasShown = t.nShowCount >= 0;
    t.nShowCount += bShow ? 1 : -1;
    const bool bShown = t.nShowCount >= 0;
    if (bShown != bWasShown)
        LumoraGetUiHost().CursorShown(bShown ? TRUE : FALSE);
    return t.nShowCount;
}

namespace lumora::cursor {
namespace {

// Shared handles of the system and the program stay for the run. A destroyed cursor that was
// shown gives way to the arrow, so that the display never shows a freed picture.
BOOL DestroyCursorOrIcon(HICON hIcon)
{
    lumora::icon::CIconData* p = lumora::icon::FromHandle(hIcon);
    if (!p)
        return FALSE;
    // Reports success although nothing is freed, so callers may pair loading and destroying
    // without knowing which handles are shared.
    if (p->m_bShared)
        return TRUE;
    auto& t = State();
    const bool bShown = t.hCurrent == hIcon;
    // Otherwise the end of a wait would bring back a handle that no longer exists.
    if (t.hBeforeWait == hIcon)
        t.hBeforeWait = nullptr;
    lumora::icon::DestroyHandle(hIcon);
    if (bShown)
        t.hCurrent = LoadCursorW(nullptr, IDC_ARROW);
    return TRUE;
}

} // namespace
} // namespace lumora::cursor

BOOL DestroyCursor(HCURSOR hCursor) { return lumora::cursor::DestroyCursorOrIcon(hCursor); }
BOOL DestroyIcon(HICON hIcon) { return lumora::cursor::DestroyCursorOrIcon(hIcon); }

BOOL GetCursorInfo(CURSORINFO* pci)
{
    if (!pci)
        return FALSE;
    auto& t = lumora::cursor::State();
    pci->flags = t.nShowCount >= 0 ? CURSOR_SHOWING : 0;
    pci->hCursor = t.hCurrent;
    GetCursorPos(&pci->ptScreenPos);
    return TRUE;
}

void AfxBeginWaitCursor()
{
    auto& t = lumora::cursor::State();
    // Only the outermost call saves the cursor. A nested one would save the wait cursor itself,
    // and the last AfxEndWaitCursor would then leave it showing.
    if (t.nWaitCount++ == 0)
        t.hBeforeWait = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void AfxEndWaitCursor()
{
    auto& t = lumora::cursor::State();
    // A surplus end is ignored, which keeps the count from going negative and upsetting the next
    // begin.
    if (t.nWaitCount == 0)
        return;
    if (--t.nWaitCount == 0)
        SetCursor(t.hBeforeWait ? t.hBeforeWait : LoadCursorW(nullptr, IDC_ARROW));
}

// Puts the wait cursor back after something else changed it during a wait, leaving the nesting
// count and the saved cursor untouched.
void AfxRestoreWaitCursor()
{
    if (lumora::cursor::State().nWaitCount > 0)
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

// Makes no sound and reports success.
BOOL MessageBeep(UINT) { return TRUE; }
// Nothing flashes; the result only tells whether the handle is a window.
BOOL FlashWindow(HWND hWnd, BOOL) { return IsWindow(hWnd); }
