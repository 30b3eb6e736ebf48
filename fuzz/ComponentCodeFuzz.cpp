// Feeds the circuit component export's code rule with any input, read as pairs of a component
// code and a switch state: the sheet chosen, its further pages and the code after OK. Nothing
// may crash; a code leaves its set of forms only between 'P'..'R' and 'S'..'U', by three, and
// the switch as the sheet starts it changes no code.

#include <cstddef>
#include <cstdint>
#include <cstdlib>

#include "dialoglib/ComponentCodeRule.h"

namespace component_code_fuzz {

bool IsShortLines(int nCode) { return nCode >= 'P' && nCode <= 'R'; }
bool IsBare(int nCode) { return nCode >= 'S' && nCode <= 'U'; }

void Check(bool bHolds)
{
    if (!bHolds)
        std::abort();
}

void CheckCode(BYTE byCode, int nSwitch)
{
    const ComponentPlan plan = PlanComponentSheet(byCode);
    Check((plan.sheet == ComponentSheet::None) == (byCode >= 0x60));
    Check((plan.sheet == ComponentSheet::Light) == (byCode < '0'));
    Check(plan.bCheckPage == (IsShortLines(byCode) || IsBare(byCode)));
    Check(AdjustComponentCode(byCode, plan.nSwitchStart) == byCode);
    const BYTE byAfter = AdjustComponentCode(byCode, nSwitch);
    if (!plan.bCheckPage) {
        Check(byAfter == byCode);
        return;
    }
    Check(nSwitch != 0 ? !IsBare(byAfter) : !IsShortLines(byAfter));
    Check(byAfter == byCode || std::abs(byAfter - byCode) == 3);
    Check(AdjustComponentCode(byAfter, nSwitch) == byAfter);
}

} // namespace component_code_fuzz

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    for (size_t n = 0; n + 1 < nSize; n += 2)
        component_code_fuzz::CheckCode(pData[n], pData[n + 1] & 1);
    if (nSize % 2 == 1)
        component_code_fuzz::CheckCode(pData[nSize - 1], 1);
    return 0;
}
