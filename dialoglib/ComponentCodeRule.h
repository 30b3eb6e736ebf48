#pragma once
// What the circuit component export decides from a component code, the character at byte 3 of
// the component record: which type page and which further pages its sheet has, where the
// switch "两段带有短线" starts, and the code after OK. 'P'..'R' are the components drawn in two
// segments with short lines, 'S'..'U' the same without them.

#include "platform/base/WinTypes.h"

enum class ComponentSheet {
    None,       // 0x60 and above: no dialog
    Light,      // below '0': the light page, outline and fill
    Resistor,   // '0' up to 0x5F: the resistor page and outline, fill and check page by code
};

struct ComponentPlan {
    ComponentSheet sheet = ComponentSheet::None;
    bool bFillPage = false;
    bool bCheckPage = false;
    // The switch's first value: 0 for 'S'..'U', else 1.
    int nSwitchStart = 1;
};

ComponentPlan PlanComponentSheet(BYTE byCode);
// The code the resistor page left, moved between the two sets by the switch.
BYTE AdjustComponentCode(BYTE byCode, int nSwitch);
