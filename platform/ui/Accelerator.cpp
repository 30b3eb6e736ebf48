/*
 * Keeps accelerator tables and turns matching key messages into WM_COMMAND. Programs register
 * entries under an id; loading an id copies them into a new table with its own handle, and
 * translation looks tables up by that handle. Both maps live in one process-wide object that takes
 * no lock, so calls must not overlap on different threads.
 */
#include "platform/ui/Accelerator.h"

#include <algorithm>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

#include "platform/ui/WinUser.h"

namespace lumora::accel {
namespace {

struct Tables {
    std::unordered_map<HACCEL, std::vector<ACCEL>> mapTables;
    std::map<UINT, std::vector<ACCEL>> mapRegistered;
    UINT_PTR nNext = 0x30000;
};

Tables& TheTables()
{
    // Never freed, so handles can still be looked up or destroyed while other static objects are
    // being torn down.
    static auto* p = new Tables;
    return *p;
}

bool ModifiersMatch(BYTE fVirt)
{
    const bool bShift = GetKeyState(VK_SHIFT) < 0;
    const bool bCtrl = GetKeyState(VK_CONTROL) < 0;
    const bool bAlt = GetKeyState(VK_MENU) < 0;
    // The match is exact in both directions: an entry with only FCONTROL doesn't fire on
    // Ctrl+Shift.
    return bShift == ((fVirt & FSHIFT) != 0) && bCtrl == ((fVirt & FCONTROL) != 0) && bAlt == ((fVirt & FALT) != 0);
}

} // namespace
} // namespace lumora::accel

HACCEL CreateAcceleratorTableW(const ACCEL* pAccel, int cAccel)
{
    if (!pAccel || cAccel <= 0)
        return nullptr;
    auto& t = lumora::accel::TheTables();
    HACCEL h = reinterpret_cast<HACCEL>(t.nNext);
    // Handles are plain numbers and not pointers. Destroying a table doesn't give its number back,
    // so a stale handle finds nothing and not a later table.
    t.nNext += 4;
    t.mapTables[h].assign(pAccel, pAccel + cAccel);
    return h;
}

BOOL DestroyAcceleratorTable(HACCEL hAccel) { return lumora::accel::TheTables().mapTables.erase(hAccel) != 0; }

int CopyAcceleratorTableW(HACCEL hAccelSrc, ACCEL* pAccelDst, int cAccelEntries)
{
    auto& t = lumora::accel::TheTables();
    auto it = t.mapTables.find(hAccelSrc);
    if (it == t.mapTables.end())
        return 0;
    const int nCount = static_cast<int>(it->second.size());
    if (!pAccelDst)
        return nCount;
    const int n = std::min(nCount, cAccelEntries);
    for (int i = 0; i < n; ++i)
        pAccelDst[i] = it->second[static_cast<size_t>(i)];
    return n;
}

int TranslateAcceleratorW(HWND hWnd, HACCEL hAccTable, const MSG* pMsg)
{
    if (!pMsg || !IsWindow(hWnd))
        return 0;
    auto& t = lumora::accel::TheTables();
    auto it = t.mapTables.find(hAccTable);
    if (it == t.mapTables.end())
        return 0;
    const bool bKey = pMsg->message == WM_KEYDOWN || pMsg->message == WM_SYSKEYDOWN;
    const bool bChar = pMsg->message == WM_CHAR || pMsg->message == WM_SYSCHAR;
    if (!bKey && !bChar)
        return 0;
    // The first matching entry wins; a later duplicate of the same key is not reached.
    for (const ACCEL& a : it->second) {
        const bool bVirtual = (a.fVirt & FVIRTKEY) != 0;
        // Virtual-key entries match only key-down messages and the others only character messages.
        // Characters are compared by code, so 'a' and 'A' are different entries.
        if (bVirtual != bKey || a.key != static_cast<WORD>(pMsg->wParam))
            continue;
        if (bVirtual && !lumora::accel::ModifiersMatch(a.fVirt))
            continue;
        if (!bVirtual && (a.fVirt & FALT) && pMsg->message != WM_SYSCHAR)
            continue;
        // The handler runs inside this call and may destroy the table being walked, so the loop
        // must end here and not touch the entries again.
        SendMessageW(hWnd, WM_COMMAND, MAKEWPARAM(a.cmd, 1), 0);
        return 1;
    }
    return 0;
}

void LumoraRegisterAcceleratorTable(UINT nID, const ACCEL* pAccel, size_t nCount)
{
    // Registering an id again replaces its entries; a null pointer leaves the earlier ones in
    // place.
    if (pAccel)
        lumora::accel::TheTables().mapRegistered[nID].assign(pAccel, pAccel + nCount);
}

HACCEL LoadAcceleratorsW(HINSTANCE, LPCWSTR pszTableName)
{
    if (!IS_INTRESOURCE(pszTableName))
        return nullptr;
    auto& t = lumora::accel::TheTables();
    auto it = t.mapRegistered.find(static_cast<UINT>(reinterpret_cast<UINT_PTR>(pszTableName)));
    if (it == t.mapRegistered.end() || it->second.empty())
        return nullptr;
    // Each load makes a separate table, which needs its own DestroyAcceleratorTable.
    return CreateAcceleratorTableW(it->second.data(), static_cast<int>(it->second.size()));
}
