/*
 * Sorts a component code by plain byte comparisons, once to plan the pages of its sheet and once
 * to shift it between two runs of three letters. Both functions work on their arguments alone and
 * keep no state.
 */
#include "dialoglib/ComponentCodeRule.h"

namespace component_code_rule {

constexpr BYTE kFirstResistorCode = '0';
constexpr BYTE kFirstNoDialogCode = 0x60;
constexpr BYTE kFirstShortLines = 'P';
constexpr BYTE kLastShortLines = 'R';
constexpr BYTE kFirstBare = 'S';
constexpr BYTE kLastBare = 'U';
// The distance is 3, so the partners are 'P' and 'S', 'Q' and 'T', 'R' and 'U'.
constexpr BYTE kBareOffset = kFirstBare - kFirstShortLines;

bool IsBare(BYTE byCode) { return byCode >= kFirstBare && byCode <= kLastBare; }
bool HasShortLines(BYTE byCode) { return byCode >= kFirstShortLines && byCode <= kLastShortLines; }

} // namespace component_code_rule

ComponentPlan PlanComponentSheet(BYTE byCode)
{
    using namespace component_code_rule;
    ComponentPlan plan;
    plan.nSwitchStart = IsBare(byCode) ? 0 : 1;
    // A code of 0x60 or above passes both branches and keeps the plan's default of no sheet.
    if (byCode < kFirstResistorCode) {
        plan.sheet = ComponentSheet::Light;
        plan.bFillPage = true;
    } else if (byCode < kFirstNoDialogCode) {
        plan.sheet = ComponentSheet::Resistor;
        plan.bFillPage = byCode == '0' || byCode == '2' || byCode == '3';
        plan.bCheckPage = byCode >= kFirstShortLines && byCode <= kLastBare;
    }
    return plan;
}

BYTE AdjustComponentCode(BYTE byCode, int nSwitch)
{
    using namespace component_code_rule;
    // Only a code of the opposite set moves: with the switch on, 'T' becomes 'Q', while 'Q' stays
    // as it is.
    if (nSwitch != 0 && IsBare(byCode))
        return static_cast<BYTE>(byCode - kBareOffset);
    if (nSwitch == 0 && HasShortLines(byCode))
        return static_cast<BYTE>(byCode + kBareOffset);
    return byCode;
}
