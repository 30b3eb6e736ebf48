#include "platform/ui/Cursor.h"

#include <memory>
#include <vector>

#include "platform/ui/WinUser.h"

namespace lumora::cursor {
namespace {

struct CursorTable {
    std::vector<std::unique_ptr<LumoraCursorInfo>> arrCursors;
    HCURSOR hCurrent = nullptr;
    int nShowCount = 0;
    int nWaitCount = 0;
    HCURSOR hBeforeWait = nullptr;
};

CursorTable& Table()
{
    static auto* pTable = new CursorTable;
    return *pTable;
}

HCURSOR ToHandle(LumoraCursorInfo* p) { return reinterpret_cast<HCURSOR>(p); }

LumoraCursorInfo* FromHandle(HCURSOR h)
{
    for (auto& p : Table().arrCursors)
        if (ToHandle(p.get()) == h)
            return p.get();
    return nullptr;
}

HCURSOR Find(UINT_PTR nID, bool bSystem, bool bIcon)
{
    for (auto& p : Table().arrCursors)
        if (p->nID == nID && bool(p->bSystem) == bSystem && bool(p->bIcon) == bIcon)
            return ToHandle(p.get());
    return nullptr;
}

HCURSOR Add(UINT_PTR nID, bool bSystem, bool bIcon, POINT ptHot, SIZE size)
{
    if (HCURSOR h = Find(nID, bSystem, bIcon))
        return h;
    auto p = std::make_unique<LumoraCursorInfo>();
    p->nID = nID;
    p->bSystem = bSystem;
    p->bIcon = bIcon;
    p->ptHotSpot = ptHot;
    p->size = size;
    HCURSOR h = ToHandle(p.get());
    Table().arrCursors.push_back(std::move(p));
    return h;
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

POINT SystemHotSpot(UINT_PTR nID)
{
    switch (nID) {
    case kIdcArrow: case kIdcAppStarting: case kIdcHelp: return POINT{0, 0};
    case kIdcHand: return POINT{5, 0};
    case kIdcUpArrow: return POINT{16, 0};
    default: return POINT{16, 16};
    }
}

} // namespace
} // namespace lumora::cursor

HCURSOR LoadCursorW(HINSTANCE hInstance, LPCWSTR pszCursorName)
{
    if (!IS_INTRESOURCE(pszCursorName))
        return nullptr;
    const auto nID = reinterpret_cast<UINT_PTR>(pszCursorName);
    if (hInstance == nullptr) {
        if (!lumora::cursor::IsSystemCursorId(nID))
            return nullptr;
        return lumora::cursor::Add(nID, true, false, lumora::cursor::SystemHotSpot(nID), SIZE{32, 32});
    }
    return lumora::cursor::Find(nID, false, false);
}

HICON LoadIconW(HINSTANCE hInstance, LPCWSTR pszIconName)
{
    if (!IS_INTRESOURCE(pszIconName))
        return nullptr;
    const auto nID = reinterpret_cast<UINT_PTR>(pszIconName);
    if (hInstance == nullptr)
        return lumora::cursor::IsSystemIconId(nID) ? lumora::cursor::Add(nID, true, true, POINT{16, 16}, SIZE{32, 32}) : nullptr;
    return lumora::cursor::Find(nID, false, true);
}

HCURSOR LumoraRegisterProgramCursor(UINT nID, POINT ptHotSpot, SIZE size)
{
    return lumora::cursor::Add(nID, false, false, ptHotSpot, size);
}

HICON LumoraRegisterProgramIcon(UINT nID, SIZE size)
{
    return lumora::cursor::Add(nID, false, true, POINT{size.cx / 2, size.cy / 2}, size);
}

BOOL LumoraGetCursorData(HCURSOR hCursor, LumoraCursorInfo* pInfo)
{
    LumoraCursorInfo* p = lumora::cursor::FromHandle(hCursor);
    if (!p)
        return FALSE;
    if (pInfo)
        *pInfo = *p;
    return TRUE;
}

HCURSOR SetCursor(HCURSOR hCursor)
{
    auto& t = lumora::cursor::Table();
    HCURSOR hOld = t.hCurrent;
    t.hCurrent = hCursor;
    return hOld;
}

HCURSOR GetCursor() { return lumora::cursor::Table().hCurrent; }

int ShowCursor(BOOL bShow)
{
    auto& t = lumora::cursor::Table();
    t.nShowCount += bShow ? 1 : -1;
    return t.nShowCount;
}

// Shared handles of the system and the program stay for the run.
BOOL DestroyCursor(HCURSOR hCursor) { return lumora::cursor::FromHandle(hCursor) != nullptr; }
BOOL DestroyIcon(HICON hIcon) { return lumora::cursor::FromHandle(hIcon) != nullptr; }

BOOL GetCursorInfo(CURSORINFO* pci)
{
    if (!pci)
        return FALSE;
    auto& t = lumora::cursor::Table();
    pci->flags = t.nShowCount >= 0 ? CURSOR_SHOWING : 0;
    pci->hCursor = t.hCurrent;
    GetCursorPos(&pci->ptScreenPos);
    return TRUE;
}

void AfxBeginWaitCursor()
{
    auto& t = lumora::cursor::Table();
    if (t.nWaitCount++ == 0)
        t.hBeforeWait = SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

void AfxEndWaitCursor()
{
    auto& t = lumora::cursor::Table();
    if (t.nWaitCount == 0)
        return;
    if (--t.nWaitCount == 0)
        SetCursor(t.hBeforeWait ? t.hBeforeWait : LoadCursorW(nullptr, IDC_ARROW));
}

void AfxRestoreWaitCursor()
{
    if (lumora::cursor::Table().nWaitCount > 0)
        SetCursor(LoadCursorW(nullptr, IDC_WAIT));
}

BOOL MessageBeep(UINT) { return TRUE; }
BOOL FlashWindow(HWND hWnd, BOOL) { return IsWindow(hWnd); }
