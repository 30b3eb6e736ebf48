#pragma once
// A dialog template described in code: the dialog's caption, styles, size in dialog units
// and font, and its controls (class, text, id, styles, rectangle in dialog units). A control
// added without a width or height gets the usual size of its kind, and one added at (-1, -1)
// goes below the previous control.

#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/Module.h"
#include "platform/base/String.h"
#include "platform/ui/WinMessages.h"

struct DialogControlTemplate {
    CString strClass;
    CString strText;
    UINT nID = 0;
    DWORD dwStyle = 0;
    DWORD dwExStyle = 0;
    CRect rcDlu;
};

class CDialogTemplate {
public:
    CDialogTemplate() = default;
    CDialogTemplate(LPCWSTR pszCaption, int cx, int cy, DWORD dwStyle = kDefaultStyle, LPCWSTR pszFaceName = u"宋体",
                    WORD nPointSize = 9);

    static constexpr DWORD kDefaultStyle = DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU;

    CString m_strCaption;
    DWORD m_dwStyle = kDefaultStyle;
    DWORD m_dwExStyle = 0;
    CRect m_rcDlu;           // position and size in dialog units
    CString m_strFaceName = u"宋体";
    WORD m_nPointSize = 9;
    std::vector<DialogControlTemplate> m_arrControls;

    // A control of any class; WS_CHILD | WS_VISIBLE are added.
    CDialogTemplate& AddControl(LPCWSTR pszClass, LPCWSTR pszText, UINT nID, DWORD dwStyle, int x, int y, int cx = 0,
                                int cy = 0, DWORD dwExStyle = 0);
    CDialogTemplate& AddPushButton(LPCWSTR pszText, UINT nID, int x, int y, int cx = 0, int cy = 0);
    CDialogTemplate& AddDefPushButton(LPCWSTR pszText, UINT nID, int x, int y, int cx = 0, int cy = 0);
    CDialogTemplate& AddCheckBox(LPCWSTR pszText, UINT nID, int x, int y, int cx = 0, int cy = 0);
    CDialogTemplate& AddRadioButton(LPCWSTR pszText, UINT nID, int x, int y, int cx = 0, int cy = 0, bool bGroup = false);
    CDialogTemplate& AddGroupBox(LPCWSTR pszText, UINT nID, int x, int y, int cx, int cy);
    CDialogTemplate& AddLabel(LPCWSTR pszText, UINT nID, int x, int y, int cx = 0, int cy = 0);
    CDialogTemplate& AddEdit(UINT nID, int x, int y, int cx = 0, int cy = 0, DWORD dwExtraStyle = ES_AUTOHSCROLL);
    CDialogTemplate& AddComboBox(UINT nID, int x, int y, int cx = 0, int cy = 0, DWORD dwKind = CBS_DROPDOWNLIST);
    CDialogTemplate& AddListBox(UINT nID, int x, int y, int cx, int cy, DWORD dwExtraStyle = LBS_NOTIFY);
    // An up-down control that takes the control before it as its buddy.
    CDialogTemplate& AddSpin(UINT nID, int x = -1, int y = -1, int cx = 0, int cy = 0,
                             DWORD dwExtraStyle = UDS_SETBUDDYINT | UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
};

// Makes a template available to CDialog(nIDTemplate) and CreateDialog by id.
void LumoraRegisterDialogTemplate(UINT nID, const CDialogTemplate* pTemplate);
const CDialogTemplate* LumoraFindDialogTemplate(UINT nID);

// A library keeps templates of its own, apart from the program's, by exporting
//
//     extern "C" const LUMORA_DIALOG_TABLE LumoraDialogTable = {_countof(kTemplates), kTemplates};
//
// A dialog whose m_hTemplateInstance is that library takes its template from there, and so
// does a dialog naming no module while that library is the resource handle.
struct DialogTemplateEntry {
    UINT nID;
    const CDialogTemplate* pTemplate;  // valid while the library is loaded
};
struct LUMORA_DIALOG_TABLE {
    UINT nCount;
    const DialogTemplateEntry* pEntries;
};
// The template of an id in one module: the program's registered ones for the executable's
// handle, the exported table for a library; null when the module has no such id.
const CDialogTemplate* LumoraFindModuleDialogTemplate(HINSTANCE hModule, UINT nID);

// Creates a dialog window from a template: its font, its controls and WM_INITDIALOG (with
// lParam). The window is an owned pop-up of hWndParent (or its child with WS_CHILD).
HWND CreateDialogIndirectParamW(HINSTANCE hInstance, const CDialogTemplate* pTemplate, HWND hWndParent,
                                DLGPROC pfnDialog, LPARAM lParam);
// Runs a dialog modally: the owner is disabled while the dialog's loop runs.
INT_PTR DialogBoxIndirectParamW(HINSTANCE hInstance, const CDialogTemplate* pTemplate, HWND hWndParent,
                                DLGPROC pfnDialog, LPARAM lParam);
LRESULT DefDlgProcW(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam);
// The dialog's base units: x = (width of "A..Za..z" / 26 + 1) / 2, y = the font's height.
SIZE LumoraGetDialogBaseUnits(HWND hDlg);
inline constexpr const WCHAR* kDialogClass = u"#32770";
