#pragma once
// Dialog templates of the library kept apart from the variable dialogs' table.

#include "platform/ui/DialogTemplate.h"

CDialogTemplate MeasureUnitTemplate();
CDialogTemplate ParameterColorTemplate();
