#pragma once
// The templates of Varnet's pages and dialogs, in Varnet's own module.

#include <vector>

#include "platform/ui/DialogTemplate.h"

struct VarnetTemplate {
    UINT nID = 0;
    CDialogTemplate dialog;
};

// Templates 212 to 216 (the action pages) and the value and variable pages' 218 to 220 and
// 226 to 231.
std::vector<VarnetTemplate> MakeAniBtnTemplates();
// The value and variable pages' templates.
void AddAniBtnValueTemplates(std::vector<VarnetTemplate>& arr);
// The transform dialogs' 221 to 223 and the parameter colour dialog's 224.
void AddVarnetDialogTemplates(std::vector<VarnetTemplate>& arr);
// The animation option sheet's pages: 201 to 205 and 225.
void AddAniOptionTemplates(std::vector<VarnetTemplate>& arr);
// The slide show setup page's 206 and the custom shows dialogs' 210 and 211.
void AddVarnetShowTemplates(std::vector<VarnetTemplate>& arr);
