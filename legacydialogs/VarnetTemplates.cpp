// Varnet's own dialog templates, exported for the module loader and never registered in the
// program's table, so that a host's templates of the same ids never stand in for them.

#include <vector>

#include "legacydialogs/AniBtnTemplates.h"
#include "legacydialogs/FuncVariablePage.h"
#include "platform/ui/DialogTemplate.h"

namespace varnet_templates {

constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;

CDialogTemplate FuncVariableTemplate()
{
    CDialogTemplate t(u"函数变量", 250, 170, kPageStyle);
    t.AddLabel(u"f(x) = ", 0, 7, 9, 30, 10);
    t.AddEdit(1201, 40, 7, 203, 13);
    t.AddPushButton(u"计算结果", 1002, 7, 25, 50, 14);
    t.AddControl(u"Edit", u"", 1203, WS_BORDER | ES_MULTILINE | ES_READONLY, 62, 25, 181, 22);
    t.AddLabel(u"变量数:", 0, 7, 56, 32, 10);
    t.AddEdit(1202, 40, 54, 28, 13, ES_NUMBER);
    t.AddLabel(u"", 2009, 72, 56, 80, 10);
    for (int r = 0; r < kFuncVariableRows; ++r) {
        t.AddLabel(u"", 1501 + r, 7, 75 + 18 * r, 22, 10);
        t.AddComboBox(1301 + r, 30, 73 + 18 * r, 84, 80, CBS_DROPDOWN | WS_VSCROLL);
    }
    t.AddControl(u"SCROLLBAR", u"", 1701, SBS_VERT, 116, 73, 9, 67);
    t.AddGroupBox(u"函数列表", 0, 132, 64, 111, 82);
    t.AddListBox(1401, 138, 76, 99, 66, LBS_NOTIFY | WS_VSCROLL | WS_BORDER);
    t.AddLabel(u"精度:", 0, 7, 153, 30, 10);
    t.AddComboBox(1305, 40, 151, 84, 80);
    return t;
}

// The templates and the table the module loader reads, made when the library loads.
struct CTemplates {
    CTemplates() : arrSheet(MakeAniBtnTemplates()), funcVariable(FuncVariableTemplate())
    {
        for (const VarnetTemplate& t : arrSheet)
            arrEntries.push_back({t.nID, &t.dialog});
        arrEntries.push_back({kFuncVariableTemplate, &funcVariable});
    }
    std::vector<VarnetTemplate> arrSheet;
    CDialogTemplate funcVariable;
    std::vector<DialogTemplateEntry> arrEntries;
};
const CTemplates s_templates;

} // namespace varnet_templates

extern "C" __attribute__((visibility("default"))) const LUMORA_DIALOG_TABLE LumoraDialogTable = {
    static_cast<UINT>(varnet_templates::s_templates.arrEntries.size()), varnet_templates::s_templates.arrEntries.data()};
