// The file dialog window: its template, its modal run, the dialog procedure, the hook's child
// dialog and the CDM_ requests answered from the live controls.
#include "platform/ui/FileDialogWindow.h"

#include <algorithm>

#include "platform/base/Module.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/FileDialogSession.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

namespace lumora::filedlgwnd {
namespace {

// The layout, in dialog units.
constexpr int kDialogWidth = 320;
// The columns meet without overlap: labels run from 7 to 59, fields from 62 to 252 and buttons
// from 258 to 313, which leaves 7 of the 320 units as the right margin.
constexpr int kLabelX = 7;
constexpr int kLabelWidth = 52;
constexpr int kFieldX = 62;
constexpr int kFieldWidth = 190;
constexpr int kButtonX = 258;
constexpr int kButtonWidth = 55;
// The list ends at 25 + 122 = 147, six units above the name row at 153; moving either row or
// changing the height must keep that gap.
constexpr int kListTop = 25;
constexpr int kListHeight = 122;
constexpr int kNameRow = 153;
constexpr int kTypeRow = 171;
constexpr int kReadOnlyRow = 189;
constexpr int kBottomMargin = 7;

// The styles a program's template loses when it becomes the hook's child dialog.
constexpr DWORD kPopupStyles = WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_MODALFRAME | DS_CENTER;

// The sub-item number equals the column number, so text set for sub-item n of a row appears in
// column n. The message only reads the text, which is why the const can be cast away.
void InsertColumn(HWND hList, int nColumn, LPCWSTR pszText, int nFormat, int cx)
{
    LVCOLUMNW column{};
    column.mask = LVCF_FMT | LVCF_WIDTH | LVCF_TEXT | LVCF_SUBITEM;
    column.fmt = nFormat;
    column.cx = cx;
    column.pszText = const_cast<LPWSTR>(pszText);
    column.iSubItem = nColumn;
    ::SendMessageW(hList, LVM_INSERTCOLUMNW, static_cast<WPARAM>(nColumn), reinterpret_cast<LPARAM>(&column));
}

} // namespace
} // namespace lumora::filedlgwnd

namespace lumora::filedlg {

CFileDialogWindow::CFileDialogWindow(FileDialogSession& session, const CString& strTitle)
    : m_session(session), m_strTitle(strTitle)
{
}

// The list is created with LVS_SHAREIMAGELISTS, so it doesn't destroy its icons; they are released
// here, once the modal run is over.
CFileDialogWindow::~CFileDialogWindow()
{
    if (m_hIcons)
        ::ImageList_Destroy(m_hIcons);
}

// Both templates are built before the loop starts, because the child dialog is created from
// m_childTemplate while the window is still handling WM_INITDIALOG. The object passes itself as
// the init parameter, and must outlive the call.
INT_PTR CFileDialogWindow::Run(HWND hOwner)
{
    LumoraRegisterStandardControls();
    BuildTemplate();
    BuildChildTemplate();
    return ::DialogBoxIndirectParamW(nullptr, &m_template, hOwner, DialogProc, reinterpret_cast<LPARAM>(this));
}

void CFileDialogWindow::BuildTemplate()
{
    using namespace lumora::filedlgwnd;
    const OPENFILENAMEW& ofn = *m_session.pOfn;
    m_bShowReadOnly = !(ofn.Flags & OFN_HIDEREADONLY);
    // The last row decides the height: with the read-only box it is 189 + 10 + 7 = 206 units,
    // without it 171 + 14 + 7 = 192.
    const int cy = (m_bShowReadOnly ? kReadOnlyRow + 10 : kTypeRow + 14) + kBottomMargin;
    m_template = CDialogTemplate(m_strTitle, kDialogWidth, cy, CDialogTemplate::kDefaultStyle | DS_CENTER);
    // Sharing the image list leaves its ownership with this class. Without OFN_ALLOWMULTISELECT
    // the control itself limits the selection to one row.
    const DWORD dwListStyle = LVS_REPORT | LVS_SHOWSELALWAYS | LVS_SHAREIMAGELISTS | LVS_NOSORTHEADER | WS_TABSTOP |
                              WS_GROUP | ((ofn.Flags & OFN_ALLOWMULTISELECT) ? 0 : LVS_SINGLESEL);
    m_template
        .AddLabel(m_session.bSave ? u"保存在(&I):" : u"查找范围(&I):", kFileDialogFolderLabel, kLabelX, 9, kLabelWidth, 8)
        .AddComboBox(kFileDialogFolderCombo, kFieldX, 7, kFieldWidth + 4, 150,
                     CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_GROUP)
        .AddPushButton(u"上一级(&U)", kFileDialogUpButton, kButtonX, 6, kButtonWidth, 14)
        .AddControl(WC_LISTVIEW, u"", kFileDialogFileList, dwListStyle, kLabelX, kListTop, kButtonX + kButtonWidth - kLabelX,
                    kListHeight, WS_EX_CLIENTEDGE)
        .AddLabel(u"文件名(&N):", kFileDialogFileNameLabel, kLabelX, kNameRow + 2, kLabelWidth, 8)
        .AddEdit(kFileDialogFileNameEdit, kFieldX, kNameRow, kFieldWidth, 13, ES_AUTOHSCROLL | WS_GROUP)
        .AddLabel(u"文件类型(&T):", kFileDialogTypeLabel, kLabelX, kTypeRow + 2, kLabelWidth, 8)
        .AddComboBox(kFileDialogTypeCombo, kFieldX, kTypeRow, kFieldWidth, 100, CBS_DROPDOWNLIST | WS_GROUP);
    if (m_bShowReadOnly)
        m_template.AddCheckBox(u"以只读方式打开(&R)", kFileDialogReadOnlyCheck, kFieldX, kReadOnlyRow, kFieldWidth, 10);
    m_template.AddDefPushButton(m_session.bSave ? u"保存(&S)" : u"打开(&O)", IDOK, kButtonX, kNameRow - 1, kButtonWidth, 14)
        .AddPushButton(u"取消", IDCANCEL, kButtonX, kTypeRow - 1, kButtonWidth, 14);
    // WS_GROUP ends the group before a control, so the arrow keys don't run from the type combo
    // into the check box or from there into the buttons. Open/save and cancel stay together in one
    // group.
    for (DialogControlTemplate& control : m_template.m_arrControls)
        if (control.nID == kFileDialogReadOnlyCheck || control.nID == static_cast<UINT>(IDOK))
            control.dwStyle |= WS_GROUP;
}

// The hook's child dialog: the program's template named by id, or an empty one, made a child.
void CFileDialogWindow::BuildChildTemplate()
{
    const OPENFILENAMEW& ofn = *m_session.pOfn;
    const CDialogTemplate* pFound = nullptr;
    // Only a template given as an integer id is looked up; one named by a string, or an id that
    // isn't found, falls back to the empty template. Even a 0 by 0 child is useful, since the hook
    // needs a window to receive its messages.
    if ((ofn.Flags & OFN_ENABLETEMPLATE) && ofn.lpTemplateName && IS_INTRESOURCE(ofn.lpTemplateName))
        pFound = LumoraFindDialogTemplate(static_cast<UINT>(reinterpret_cast<ULONG_PTR>(ofn.lpTemplateName)));
    // Works on a copy, so the changes below don't touch the template that was found.
    m_childTemplate = pFound ? *pFound : CDialogTemplate(u"", 0, 0);
    m_childTemplate.m_strCaption.Empty();
    // A popup or captioned style would conflict with WS_CHILD, so those go first. DS_CONTROL lets
    // the Tab key move between the child's controls and the standard ones.
    m_childTemplate.m_dwStyle = (m_childTemplate.m_dwStyle & ~lumora::filedlgwnd::kPopupStyles) | WS_CHILD | WS_VISIBLE |
                                WS_CLIPSIBLINGS | DS_CONTROL | DS_SETFONT;
    // Only the size is kept; CreateChildDialog decides the position once it knows the height of
    // the standard part.
    m_childTemplate.m_rcDlu = CRect(0, 0, m_childTemplate.m_rcDlu.Width(), m_childTemplate.m_rcDlu.Height());
}

// Gives null for a null handle, before WM_INITDIALOG has stored the pointer and after WM_NCDESTROY
// has cleared it, so both procedures must test the result.
CFileDialogWindow* CFileDialogWindow::FromHandle(HWND hDlg)
{
    return hDlg ? reinterpret_cast<CFileDialogWindow*>(::GetWindowLongPtrW(hDlg, GWLP_USERDATA)) : nullptr;
}

INT_PTR CFileDialogWindow::DialogProc(HWND hDlg, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    if (nMsg == WM_INITDIALOG) {
        // The parameter is the object that Run passed. It is stored before OnInitDialog runs,
        // because that creates the hook's child, and ChildProc finds this object through the
        // parent's user data.
        auto* pWindow = reinterpret_cast<CFileDialogWindow*>(lParam);
        ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, lParam);
        pWindow->m_hDlg = hDlg;
        // Stays true after the window is gone, so the caller can tell a window that never appeared
        // from one that closed.
        pWindow->m_bCreated = true;
        return pWindow->OnInitDialog();
    }
    // The folder combo measures its items while the controls are made, before WM_INITDIALOG.
    if (nMsg == WM_MEASUREITEM)
        return OnMeasureItem(reinterpret_cast<MEASUREITEMSTRUCT*>(lParam));
    CFileDialogWindow* pWindow = FromHandle(hDlg);
    if (!pWindow)
        return FALSE;
    // A dialog procedure's return value only says whether the message was handled; the answer the
    // sender receives has to go through DWLP_MSGRESULT.
    if (IsFileDialogRequest(nMsg)) {
        const LRESULT nResult = pWindow->OnRequest(nMsg, wParam, lParam);
        ::SetWindowLongPtrW(hDlg, DWLP_MSGRESULT, nResult);
        return TRUE;
    }
    switch (nMsg) {
    case WM_COMMAND: return pWindow->OnCommand(LOWORD(wParam), HIWORD(wParam));
    case WM_NOTIFY: return pWindow->OnNotify(reinterpret_cast<const NMHDR*>(lParam));
    case WM_DRAWITEM: return pWindow->OnDrawItem(reinterpret_cast<const DRAWITEMSTRUCT*>(lParam));
    case kFileDialogSelectionChanged: pWindow->OnSelectionChanged(); return TRUE;
    case kFileDialogActivate: pWindow->OnActivate(static_cast<int>(wParam)); return TRUE;
    case kFileDialogEnterChain:
        // The index was posted, so the chain may have been rebuilt since; one past the end is
        // dropped.
        if (wParam < pWindow->m_arrChain.size()) {
            // Copied, because EnterFolder refills m_arrChain and would leave a reference to the
            // element dangling.
            const CString strFolder = pWindow->m_arrChain[wParam];
            pWindow->EnterFolder(strFolder);
        }
        return TRUE;
    case WM_DESTROY: pWindow->OnDestroy(); return FALSE;
    case WM_NCDESTROY:
        // The hook's child is gone by now; it saw its own WM_DESTROY with the window still known.
        ::SetWindowLongPtrW(hDlg, GWLP_USERDATA, 0);
        pWindow->m_hDlg = nullptr;
        return FALSE;
    default: return FALSE;
    }
}

// The hook's child dialog takes the hook as its dialog procedure; its first message makes it
// the session's hook window (and the CFileDialog's window), as the hidden pair does.
INT_PTR CFileDialogWindow::ChildProc(HWND hChild, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    CFileDialogWindow* pWindow = FromHandle(::GetParent(hChild));
    if (!pWindow)
        return FALSE;
    FileDialogSession& s = pWindow->m_session;
    // These messages already arrive while CreateDialogIndirectParamW is running, so waiting for
    // its return value would leave the hook without hChild during its own WM_INITDIALOG. An object
    // that already has a window keeps it.
    if (!s.hChild) {
        s.hChild = hChild;
        if (s.pObject && !s.pObject->m_hWnd)
            s.pObject->Attach(hChild);
    }
    // Without a hook the child still exists, and FALSE leaves its messages to the default dialog
    // handling.
    if (!(s.pOfn->Flags & OFN_ENABLEHOOK) || !s.pOfn->lpfnHook)
        return FALSE;
    return static_cast<INT_PTR>(s.pOfn->lpfnHook(hChild, nMsg, wParam, lParam));
}

// The order matters: the types are filled before the list, because FillList takes its patterns
// from the type combo, and the folder is settled before anything is built from it. The hook's
// child comes after the fills, so its WM_INITDIALOG finds the controls with their contents.
BOOL CFileDialogWindow::OnInitDialog()
{
    FileDialogSession& s = m_session;
    s.hExplorer = m_hDlg;
    s.hPromptOwner = m_hDlg;
    // Activated first, so that the control the activation focuses duly loses the focus when
    // the hook's child or the file-name field takes it.
    ::SetActiveWindow(m_hDlg);
    SetUpList();
    FillTypes();
    ::SetDlgItemTextW(m_hDlg, kFileDialogFileNameEdit, s.strSpec);
    if (m_bShowReadOnly)
        ::CheckDlgButton(m_hDlg, kFileDialogReadOnlyCheck, (s.pOfn->Flags & OFN_READONLY) ? BST_CHECKED : BST_UNCHECKED);
    s.strFolder = NormalizeFilePath(s.strFolder, CString());
    if (!FolderExists(s.strFolder))
        s.strFolder = NormalizeFilePath(u".", CString());
    FillFolderCombo();
    FillList();
    UpdateUpButton();
    CreateChildDialog();
    HWND hEdit = Item(kFileDialogFileNameEdit);
    ::SetFocus(hEdit);
    ::SendMessageW(hEdit, EM_SETSEL, 0, -1);
    // Kept in a local because a notification handler may destroy the dialog, and WM_NCDESTROY then
    // sets m_hDlg to null.
    const HWND hDlg = m_hDlg;
    s.Notify(CDN_INITDONE);
    if (::IsWindow(hDlg))
        s.Notify(CDN_FOLDERCHANGE);
    return FALSE;  // the focus is set
}

void CFileDialogWindow::SetUpList()
{
    HWND hList = Item(kFileDialogFileList);
    m_hIcons = CreateFileDialogIcons();
    ::SendMessageW(hList, LVM_SETIMAGELIST, LVSIL_SMALL, reinterpret_cast<LPARAM>(m_hIcons));
    ::SendMessageW(hList, LVM_SETEXTENDEDLISTVIEWSTYLE, 0, LVS_EX_FULLROWSELECT);
    RECT rc{};
    ::GetClientRect(hList, &rc);
    // Room for a vertical scroll bar is set aside, so its appearance doesn't force a horizontal
    // one. With 300 pixels left, size gets 60, date 90 and name the remaining 150; the name column
    // also absorbs what the integer divisions drop.
    const int cx = rc.right - rc.left - ::GetSystemMetrics(SM_CXVSCROLL);
    const int cxSize = cx / 5;
    const int cxTime = cx * 3 / 10;
    lumora::filedlgwnd::InsertColumn(hList, 0, u"名称", LVCFMT_LEFT, cx - cxSize - cxTime);
    lumora::filedlgwnd::InsertColumn(hList, 1, u"大小", LVCFMT_RIGHT, cxSize);
    lumora::filedlgwnd::InsertColumn(hList, 2, u"修改日期", LVCFMT_LEFT, cxTime);
}

// Makes the hook's child dialog below the standard controls; the window grows to hold it.
void CFileDialogWindow::CreateChildDialog()
{
    RECT rcClient{};
    ::GetClientRect(m_hDlg, &rcClient);
    const int cyStandard = rcClient.bottom;
    // The hook receives the OPENFILENAMEW record as the lParam of its WM_INITDIALOG, as
    // Explorer-style hooks expect.
    HWND hChild = ::CreateDialogIndirectParamW(nullptr, &m_childTemplate, m_hDlg, ChildProc,
                                               reinterpret_cast<LPARAM>(m_session.pOfn));
    // Creating the child runs the hook, which may have closed the whole dialog by the time the
    // call returns.
    if (!hChild || !::IsWindow(m_hDlg))
        return;
    m_session.hChild = hChild;
    RECT rcChild{};
    ::GetWindowRect(hChild, &rcChild);
    const int cxChild = rcChild.right - rcChild.left;
    const int cyChild = rcChild.bottom - rcChild.top;
    ::SetWindowPos(hChild, nullptr, 0, cyStandard, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    if (cyChild <= 0 && cxChild <= rcClient.right)
        return;
    RECT rcWindow{};
    ::GetWindowRect(m_hDlg, &rcWindow);
    // The width grows only by what the child needs beyond the client area, the height by the whole
    // child. For a client width of 480 and a child of 520 by 100, the window becomes 40 wider and
    // 100 taller and moves 20 left and 50 up, so its centre stays put.
    const int cxGrow = std::max(0, cxChild - static_cast<int>(rcClient.right));
    ::SetWindowPos(m_hDlg, nullptr, rcWindow.left - cxGrow / 2, rcWindow.top - cyChild / 2,
                   rcWindow.right - rcWindow.left + cxGrow, rcWindow.bottom - rcWindow.top + cyChild,
                   SWP_NOZORDER | SWP_NOACTIVATE);
}

BOOL CFileDialogWindow::OnCommand(UINT nID, UINT nCode)
{
    switch (nID) {
    case IDOK: OnOK(); return TRUE;
    case IDCANCEL: ::EndDialog(m_hDlg, IDCANCEL); return TRUE;
    case kFileDialogUpButton:
        if (nCode == BN_CLICKED)
            EnterFolder(u"..");
        return TRUE;
    case kFileDialogFolderCombo:
        // The combo box is refilled when the folder changes, so not inside its own notification.
        if (nCode == CBN_SELCHANGE) {
            const LRESULT nSel = ::SendDlgItemMessageW(m_hDlg, kFileDialogFolderCombo, CB_GETCURSEL, 0, 0);
            // CB_GETCURSEL gives a negative value when nothing is selected, and that must not be
            // posted as an index.
            if (nSel >= 0)
                ::PostMessageW(m_hDlg, kFileDialogEnterChain, static_cast<WPARAM>(nSel), 0);
        }
        return TRUE;
    case kFileDialogTypeCombo:
        if (nCode == CBN_SELCHANGE)
            OnTypeChanged();
        return TRUE;
    default:
        return FALSE;
    }
}

BOOL CFileDialogWindow::OnNotify(const NMHDR* pHeader)
{
    if (!pHeader || pHeader->idFrom != static_cast<UINT_PTR>(kFileDialogFileList))
        return FALSE;
    if (pHeader->code == LVN_ITEMCHANGED) {
        const auto* pChange = reinterpret_cast<const NMLISTVIEW*>(pHeader);
        // The exclusive or keeps only the state bits that flipped, so a row that merely gains or
        // loses the focus doesn't count as a selection change.
        const bool bSelection = (pChange->uChanged & LVIF_STATE) && ((pChange->uNewState ^ pChange->uOldState) & LVIS_SELECTED);
        // One notification for the whole change, however many items it touched.
        if (bSelection && !m_bFilling && !m_bSelectionPosted) {
            // Stays set until OnSelectionChanged or FillList clears it; until then further changes
            // ride on the message already queued.
            m_bSelectionPosted = true;
            ::PostMessageW(m_hDlg, kFileDialogSelectionChanged, 0, 0);
        }
    } else if (pHeader->code == LVN_ITEMACTIVATE) {
        // Posted because opening a folder empties the list that is sending this notification. The
        // index may be out of date on arrival, so OnActivate checks it.
        const auto* pActivate = reinterpret_cast<const NMITEMACTIVATE*>(pHeader);
        ::PostMessageW(m_hDlg, kFileDialogActivate, static_cast<WPARAM>(pActivate->iItem), 0);
    }
    return FALSE;
}

// The requests change the live controls; the session answers from the field's text.
LRESULT CFileDialogWindow::OnRequest(UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    // Programs address the name field by the combo's id as well as the edit's, but this window has
    // only the edit. The session still gets the original wParam.
    int nID = static_cast<int>(wParam);
    if (nID == kFileDialogFileNameCombo)
        nID = kFileDialogFileNameEdit;
    if (nMsg == CDM_SETCONTROLTEXT)
        ::SetDlgItemTextW(m_hDlg, nID, lParam ? reinterpret_cast<LPCWSTR>(lParam) : u"");
    else if (nMsg == CDM_HIDECONTROL && Item(nID))
        ::ShowWindow(Item(nID), SW_HIDE);
    // Has to follow the text change and precede the session's answer, or the session would work
    // from the old name.
    SyncSpec();
    return m_session.Request(nMsg, wParam, lParam);
}

void CFileDialogWindow::OnDestroy()
{
    FileDialogSession& s = m_session;
    // Detaches only if the object holds the hook's child, so that it doesn't keep a handle to a
    // destroyed window. A window attached by someone else is left alone.
    if (s.pObject && s.pObject->m_hWnd && s.pObject->m_hWnd == s.hChild)
        s.pObject->Detach();
    s.hExplorer = nullptr;
    s.hPromptOwner = nullptr;
}

// Null when the template has no such control, for example the read-only box under
// OFN_HIDEREADONLY; OnRequest relies on this before it hides one.
HWND CFileDialogWindow::Item(int nID) const { return ::GetDlgItem(m_hDlg, nID); }

} // namespace lumora::filedlg
