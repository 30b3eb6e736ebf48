/*
 * Builds dialog templates in memory and finds them again by id. The shorthand Add methods each
 * choose a window class and styles and end in AddControl, which fills in a missing size or
 * position and appends the control, so the order of calls sets both the automatic layout and the
 * order in which the control windows are created. Finished templates go into one id map for the
 * program, while a library's templates are searched in the table it exports. Both hold bare
 * pointers, so a template must outlive its use.
 */
#include "platform/ui/DialogTemplate.h"

#include <algorithm>
#include <map>

#include "platform/base/Module.h"
#include "platform/base/Resource.h"

namespace lumora::dlgtemplate {
namespace {

std::map<UINT, const CDialogTemplate*>& Registry()
{
    static auto* pMap = new std::map<UINT, const CDialogTemplate*>;
    return *pMap;
}

// The usual size of a control of a kind, in dialog units.
CSize DefaultSize(const CString& strClass, DWORD dwStyle, const CString& strText)
{
    // Allows 4 units a character plus 10. A label of 6 characters gets 34 by 8 and a check box
    // with the same text 46 by 10.
    const int nTextWidth = 4 * strText.GetLength() + 10;
    if (strClass.CompareNoCase(u"BUTTON") == 0) {
        // The mask drops WS_TABSTOP and other bits so the kind can be compared.
        const DWORD dwType = dwStyle & BS_TYPEMASK;
        if (dwType == BS_PUSHBUTTON || dwType == BS_DEFPUSHBUTTON)
            return CSize(50, 14);
        return CSize(std::max(nTextWidth + 12, 20), 10);
    }
    if (strClass.CompareNoCase(u"EDIT") == 0)
        return CSize(60, 14);
    if (strClass.CompareNoCase(u"COMBOBOX") == 0)
        return CSize(60, 80);
    if (strClass.CompareNoCase(u"STATIC") == 0)
        return CSize(std::max(nTextWidth, 8), 8);
    if (strClass.CompareNoCase(u"msctls_updown32") == 0)
        return CSize(10, 14);
    return CSize(50, 14);
}

} // namespace
} // namespace lumora::dlgtemplate

CDialogTemplate::CDialogTemplate(LPCWSTR pszCaption, int cx, int cy, DWORD dwStyle, LPCWSTR pszFaceName,
                                 WORD nPointSize)
    : m_strCaption(pszCaption ? pszCaption : u""), m_dwStyle(dwStyle), m_rcDlu(0, 0, cx, cy),
      m_strFaceName(pszFaceName ? pszFaceName : u"宋体"), m_nPointSize(nPointSize)
{
}

CDialogTemplate& CDialogTemplate::AddControl(LPCWSTR pszClass, LPCWSTR pszText, UINT nID, DWORD dwStyle, int x, int y,
                                             int cx, int cy, DWORD dwExStyle)
{
    DialogControlTemplate control;
    control.strClass = pszClass ? pszClass : u"STATIC";
    control.strText = pszText ? pszText : u"";
    control.nID = nID;
    control.dwStyle = dwStyle | WS_CHILD | WS_VISIBLE;
    control.dwExStyle = dwExStyle;
    const CSize szDefault = lumora::dlgtemplate::DefaultSize(control.strClass, dwStyle, control.strText);
    if (cx <= 0)
        cx = szDefault.cx;
    if (cy <= 0)
        cy = szDefault.cy;
    // One negative coordinate is enough to replace both. After a control at (7, 7) of 50 by 14,
    // the next goes to (7, 25), since the bottom edge is 21 and 4 units are left between.
    if (x < 0 || y < 0) {
        // Below the previous control, or at the top left for the first.
        if (m_arrControls.empty()) {
            x = 7;
            y = 7;
        } else {
            const CRect& rcPrev = m_arrControls.back().rcDlu;
            x = rcPrev.left;
            y = rcPrev.bottom + 4;
        }
    }
    control.rcDlu = CRect(x, y, x + cx, y + cy);
    m_arrControls.push_back(control);
    return *this;
}

CDialogTemplate& CDialogTemplate::AddPushButton(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy)
{
    return AddControl(u"BUTTON", pszText, nID, BS_PUSHBUTTON | WS_TABSTOP, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddDefPushButton(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy)
{
    return AddControl(u"BUTTON", pszText, nID, BS_DEFPUSHBUTTON | WS_TABSTOP, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddCheckBox(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy)
{
    return AddControl(u"BUTTON", pszText, nID, BS_AUTOCHECKBOX | WS_TABSTOP, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddRadioButton(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy, bool bGroup)
{
    // bGroup belongs on the first button of a set: WS_GROUP marks where the arrow keys' range
    // begins, and WS_TABSTOP lets Tab enter the set.
    return AddControl(u"BUTTON", pszText, nID, BS_AUTORADIOBUTTON | (bGroup ? WS_GROUP | WS_TABSTOP : 0), x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddGroupBox(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy)
{
    return AddControl(u"BUTTON", pszText, nID, BS_GROUPBOX, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddLabel(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy)
{
    return AddControl(u"STATIC", pszText, nID, SS_LEFT, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddEdit(UINT nID, int x, int y, int cx, int cy, DWORD dwExtraStyle)
{
    return AddControl(u"EDIT", u"", nID, WS_TABSTOP | dwExtraStyle, x, y, cx, cy, WS_EX_CLIENTEDGE);
}

CDialogTemplate& CDialogTemplate::AddComboBox(UINT nID, int x, int y, int cx, int cy, DWORD dwKind)
{
    // cy covers the dropped list as well as the field, so a combo box defaults to 80 units rather
    // than 14.
    return AddControl(u"COMBOBOX", u"", nID, WS_TABSTOP | WS_VSCROLL | dwKind, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddListBox(UINT nID, int x, int y, int cx, int cy, DWORD dwExtraStyle)
{
    return AddControl(u"LISTBOX", u"", nID, WS_TABSTOP | WS_VSCROLL | WS_BORDER | dwExtraStyle, x, y, cx, cy);
}

CDialogTemplate& CDialogTemplate::AddSpin(UINT nID, int x, int y, int cx, int cy, DWORD dwExtraStyle)
{
    if ((x < 0 || y < 0) && !m_arrControls.empty()) {
        // Beside the buddy, which the up-down control moves onto anyway.
        const CRect& rcPrev = m_arrControls.back().rcDlu;
        // With an edit from (7, 7) to (67, 21) before it, the spin gets x 67, y 7 and height 14;
        // its width of 10 comes from AddControl.
        x = rcPrev.right;
        y = rcPrev.top;
        if (cy <= 0)
            cy = rcPrev.Height();
    }
    return AddControl(u"msctls_updown32", u"", nID, dwExtraStyle, x, y, cx, cy);
}

void LumoraRegisterDialogTemplate(UINT nID, const CDialogTemplate* pTemplate)
{
    // A second registration of an id replaces the first, and null removes it; removing an unknown
    // id does nothing.
    if (pTemplate)
        lumora::dlgtemplate::Registry()[nID] = pTemplate;
    else
        lumora::dlgtemplate::Registry().erase(nID);
}

const CDialogTemplate* LumoraFindDialogTemplate(UINT nID)
{
    auto& r = lumora::dlgtemplate::Registry();
    auto it = r.find(nID);
    return it == r.end() ? nullptr : it->second;
}

const CDialogTemplate* LumoraFindModuleDialogTemplate(HINSTANCE hModule, UINT nID)
{
    // No module means the program itself, so both cases use the registered templates. For a
    // library's handle the registry is not a fallback: an id missing from its table gives null.
    if (hModule == nullptr || hModule == AfxGetInstanceHandle())
        return LumoraFindDialogTemplate(nID);
    const auto* pTable = static_cast<const LUMORA_DIALOG_TABLE*>(lumora::ModuleSymbol(hModule, kLumoraDialogTableSymbol));
    if (pTable == nullptr || pTable->pEntries == nullptr)
        return nullptr;
    // The first entry wins if an id is listed twice.
    for (UINT i = 0; i < pTable->nCount; ++i)
        if (pTable->pEntries[i].nID == nID)
            return pTable->pEntries[i].pTemplate;
    return nullptr;
}
