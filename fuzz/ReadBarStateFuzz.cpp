// Feeds arbitrary bytes to the readers of the bars' state in the profile: the docking manager's
// pane values, the keyboard manager's accelerator table and a toolbar's buttons. A reader that
// refuses its value leaves the bars as the program placed them; whatever it loads, the frame
// lays out and paints.

#include <cstddef>
#include <cstdint>
#include <vector>

#include "fuzz/BarStateFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "platform/ui/PaneFrameWnd.h"

namespace {

// Where each bar is, as far as a refused value must leave it alone.
struct BarPlaces {
    std::vector<DWORD> arrAlignments;
    std::vector<bool> arrFloating;
    bool operator==(const BarPlaces&) const = default;
};

BarPlaces PlacesOf(const CBarStateFuzzBars& bars)
{
    BarPlaces places;
    for (CPane* pBar : {static_cast<CPane*>(bars.m_pBarA.get()), static_cast<CPane*>(bars.m_pBarB.get()),
                        static_cast<CPane*>(bars.m_pLeft.get()), static_cast<CPane*>(bars.m_pRight.get()),
                        static_cast<CPane*>(bars.m_pOther.get())}) {
        places.arrAlignments.push_back(pBar->GetCurrentAlignment());
        places.arrFloating.push_back(pBar->IsFloating() != FALSE);
    }
    return places;
}

std::vector<UINT> ButtonIDs(CMFCToolBar& bar)
{
    std::vector<UINT> arr;
    for (int i = 0; i < bar.GetCount(); ++i)
        arr.push_back(bar.GetItemID(i));
    return arr;
}

std::vector<WORD> AccelCommands(CFrameWnd* pFrame)
{
    std::vector<WORD> arr;
    for (const ACCEL& a : CKeyboardManager::GetEntries(pFrame->m_hAccelTable))
        arr.push_back(a.cmd);
    return arr;
}

void ReadState(CBarStateFuzzBars& bars, uint8_t nSelector)
{
    if (nSelector == kBarStateFuzzDocking) {
        const BarPlaces before = PlacesOf(bars);
        if (!bars.m_pFrame->m_dockManager.LoadState(kBarStateProfile) && !(PlacesOf(bars) == before))
            __builtin_trap();
    } else if (nSelector == kBarStateFuzzKeyboard) {
        const std::vector<WORD> before = AccelCommands(bars.m_pFrame);
        if (!bars.m_keyboard.LoadState(kBarStateProfile, bars.m_pFrame) && AccelCommands(bars.m_pFrame) != before)
            __builtin_trap();
    } else {
        const std::vector<UINT> before = ButtonIDs(*bars.m_pBarA);
        if (!bars.m_pBarA->LoadState(kBarStateProfile) && ButtonIDs(*bars.m_pBarA) != before)
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    if (nSize < 1)
        return 0;
    const uint8_t nSelector = pData[0] % kBarStateFuzzReaders;
    CBarStateFuzzBars bars;
    if (!bars.IsValid())
        __builtin_trap();
    bars.WriteBody(nSelector, pData + 1, nSize - 1);
    ReadState(bars, nSelector);
    bars.LayOutAndPaint();
    return 0;
}
