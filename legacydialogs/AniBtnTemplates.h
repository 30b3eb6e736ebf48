#pragma once
// The templates of the animation-button sheet's pages, in Varnet's own module.

#include <vector>

#include "platform/ui/DialogTemplate.h"

struct AniBtnTemplate {
    UINT nID = 0;
    CDialogTemplate dialog;
};

// Templates 212 to 216 (the action pages) and the value and variable pages' 218 to 220 and
// 226 to 231.
std::vector<AniBtnTemplate> MakeAniBtnTemplates();
// The value and variable pages' templates.
void AddAniBtnValueTemplates(std::vector<AniBtnTemplate>& arr);
