#pragma once
// The standard and common control classes by name, their registration, and the notification
// records they share. Every class is registered by LumoraRegisterStandardControls (also run by
// InitCommonControls/InitCommonControlsEx and by each control wrapper's Create), so a dialog
// template can name any of them.

#include "platform/base/WinTypes.h"
#include "platform/ui/WinMessages.h"

inline constexpr const WCHAR* WC_STATIC = u"Static";
inline constexpr const WCHAR* WC_LISTBOX = u"ListBox";
inline constexpr const WCHAR* WC_LISTVIEW = u"SysListView32";
inline constexpr const WCHAR* WC_TREEVIEW = u"SysTreeView32";
inline constexpr const WCHAR* WC_TABCONTROL = u"SysTabControl32";
inline constexpr const WCHAR* WC_HEADER = u"SysHeader32";
inline constexpr const WCHAR* TRACKBAR_CLASS = u"msctls_trackbar32";
inline constexpr const WCHAR* PROGRESS_CLASS = u"msctls_progress32";
inline constexpr const WCHAR* TOOLTIPS_CLASS = u"tooltips_class32";

struct INITCOMMONCONTROLSEX {
    DWORD dwSize;
    DWORD dwICC;
};
constexpr DWORD ICC_LISTVIEW_CLASSES = 0x00000001;
constexpr DWORD ICC_TREEVIEW_CLASSES = 0x00000002;
constexpr DWORD ICC_BAR_CLASSES = 0x00000004;
constexpr DWORD ICC_TAB_CLASSES = 0x00000008;
constexpr DWORD ICC_UPDOWN_CLASS = 0x00000010;
constexpr DWORD ICC_PROGRESS_CLASS = 0x00000020;
constexpr DWORD ICC_WIN95_CLASSES = 0x000000FF;
constexpr DWORD ICC_STANDARD_CLASSES = 0x00004000;

// Registers every control class of this file once; later calls do nothing.
void LumoraRegisterStandardControls();
void InitCommonControls();
BOOL InitCommonControlsEx(const INITCOMMONCONTROLSEX* pInit);

// Common notification codes beyond NM_*.
constexpr UINT NM_CHAR = NM_FIRST - 18;
constexpr UINT NM_KEYDOWN = NM_FIRST - 15;

// Custom draw, sent as NM_CUSTOMDRAW by the list and tree views.
constexpr DWORD CDDS_PREPAINT = 0x00000001;
constexpr DWORD CDDS_POSTPAINT = 0x00000002;
constexpr DWORD CDDS_ITEM = 0x00010000;
constexpr DWORD CDDS_ITEMPREPAINT = CDDS_ITEM | CDDS_PREPAINT;
constexpr DWORD CDDS_ITEMPOSTPAINT = CDDS_ITEM | CDDS_POSTPAINT;
constexpr DWORD CDDS_SUBITEM = 0x00020000;
constexpr LRESULT CDRF_DODEFAULT = 0x00000000;
constexpr LRESULT CDRF_NEWFONT = 0x00000002;
constexpr LRESULT CDRF_SKIPDEFAULT = 0x00000004;
constexpr LRESULT CDRF_NOTIFYPOSTPAINT = 0x00000010;
constexpr LRESULT CDRF_NOTIFYITEMDRAW = 0x00000020;
constexpr LRESULT CDRF_NOTIFYSUBITEMDRAW = 0x00000020;
constexpr UINT CDIS_SELECTED = 0x0001;
constexpr UINT CDIS_FOCUS = 0x0010;
struct NMCUSTOMDRAW {
    NMHDR hdr;
    DWORD dwDrawStage;
    HDC hdc;
    RECT rc;
    DWORD_PTR dwItemSpec;
    UINT uItemState;
    LPARAM lItemlParam;
};
using LPNMCUSTOMDRAW = NMCUSTOMDRAW*;

struct NMKEY {
    NMHDR hdr;
    UINT nVKey;
    UINT uFlags;
};
