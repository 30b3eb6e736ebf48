// The templates and texts of the insert-hyperlink dialog, its three pages and its screen tip.

#include <iterator>

#include "dialoglib/HyperLinkIds.h"
#include "platform/base/Resource.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/TreeCtrl.h"
#include "platform/ui/WinUser.h"

namespace hyperlink_templates {

// DS_CONTROL lets a page work as a child inside the main dialog, with its controls in the parent's
// keyboard navigation. WS_VISIBLE is not among these styles.
constexpr DWORD kPageStyle = DS_SETFONT | DS_CONTROL | WS_CHILD;
constexpr int kPageWidth = 338;
constexpr int kPageHeight = 182;

// The display text and the screen-tip button, on top of every page.
void AddDisplayRow(CDialogTemplate& t)
{
    // Added before a page's own controls, so this row comes first in their tab order. The label
    // has id 0 as nothing needs to look it up; the button ends at 196 + 60 = 256, the right edge
    // the pages' wide controls also keep.
    t.AddLabel(u"要显示的文字(T)：", 0, 7, 8, 70, 10);
    t.AddEdit(IDC_HYPERLINK_DISPLAY_TEXT, 78, 6, 114, 13);
    t.AddPushButton(u"屏幕提示(P)...", IDC_HYPERLINK_SCREEN_TIP_BUTTON, 196, 5, 60, 14);
}

// The line feed inside the three item names breaks them over two lines. The four tips follow the
// order of the button ids from IDC_HYPERLINK_UP, so a reordered button needs its tip moved too.
const StringTableEntry kStrings[] = {
    {IDS_HYPERLINK_ITEM_FILE, u"原有文件或网 \n页(X)"},
    {IDS_HYPERLINK_ITEM_PLACE, u"本文档中的位 \n置(A)"},
    {IDS_HYPERLINK_ITEM_EMAIL, u"电子邮件地 \n址(M)"},
    {IDS_HYPERLINK_DOCUMENT_TOP, u"文档顶端"},
    {IDS_HYPERLINK_BOOKMARKS, u"书签"},
    {IDS_HYPERLINK_TIP_UP, u"上一级文件夹"},
    {IDS_HYPERLINK_TIP_UP + 1, u"主页"},
    {IDS_HYPERLINK_TIP_UP + 2, u"浏览收藏夹"},
    {IDS_HYPERLINK_TIP_UP + 3, u"浏览文件"},
    {IDS_HYPERLINK_NO_URL, u"no url"},
    {IDS_HYPERLINK_COMPUTER, u"我的电脑"},
    {IDS_HYPERLINK_DOCUMENTS, u"我的文档"},
    {IDS_HYPERLINK_TARGET_QUOTED, u"文件的地址不能含有双引号 (\") 或反斜杠 (\\)，请修改地址。"},
    {IDS_HYPERLINK_TOO_LONG, u"超链接的地址太长，请缩短地址或要显示的文字。"},
};

} // namespace hyperlink_templates

CDialogTemplate HyperLinkDlgTemplate()
{
    CDialogTemplate t(u"插入超链接", 401, 211);
    t.AddLabel(u"链接到：", 0, 7, 10, 50, 10);
    t.AddControl(u"STATIC", u"", IDC_HYPERLINK_NAVIGATION_BAR, SS_BLACKFRAME, 7, 23, 58, 180);
    t.AddControl(u"STATIC", u"", IDC_HYPERLINK_PAGE_AREA, SS_BLACKFRAME, 73, 7, 260, 174);
    // The items start at y = 25, 74 and 123, each 45 high with a gap of 4, inside the bar that
    // spans 23 to 203. Their ids run from 44000 to 44002 and the page area has 44003, so a fourth
    // item would clash with it.
    for (int i = 0; i < kHyperLinkItemCount; ++i)
        t.AddControl(u"STATIC", u"", IDC_HYPERLINK_ITEM_FIRST + static_cast<UINT>(i), SS_BLACKFRAME, 10, 25 + 49 * i, 53, 45);
    t.AddDefPushButton(u"确定", IDOK, 284, 192, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 344, 192, 50, 14);
    return t;
}

CDialogTemplate HyperLinkEmailTemplate()
{
    using namespace hyperlink_templates;
    CDialogTemplate t(u"", kPageWidth, kPageHeight, kPageStyle);
    AddDisplayRow(t);
    t.AddLabel(u"电子邮件地址(E):", 0, 7, 28, 100, 10);
    t.AddEdit(IDC_HYPERLINK_ADDRESS_EDIT, 7, 39, 249, 13);
    t.AddLabel(u"主题(U):", 0, 7, 58, 60, 10);
    t.AddEdit(IDC_HYPERLINK_SUBJECT_EDIT, 7, 69, 249, 13);
    t.AddLabel(u"最近用过的电子邮件地址(C):", 0, 7, 88, 140, 10);
    // LBS_NOTIFY makes the list box tell its parent about clicks and double clicks.
    t.AddListBox(IDC_HYPERLINK_LIST, 7, 99, 249, 76, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
    return t;
}

CDialogTemplate HyperLinkFileTemplate()
{
    using namespace hyperlink_templates;
    CDialogTemplate t(u"", kPageWidth, kPageHeight, kPageStyle);
    AddDisplayRow(t);
    // For a drop-down list the height of 150 covers the opened list as well. CBS_HASSTRINGS keeps
    // the entries' text in the control although the owner draws them.
    t.AddComboBox(IDC_HYPERLINK_LOOK_IN, 7, 26, 169, 150, CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL);
    // The buttons stand at x = 180, 199, 218 and 237, each 18 wide, and take the consecutive ids
    // 44101 to 44104.
    for (int i = 0; i < 4; ++i)
        t.AddPushButton(u"", IDC_HYPERLINK_UP + static_cast<UINT>(i), 180 + 19 * i, 25, 18, 15);
    // LVS_SHOWSELALWAYS keeps the chosen item marked while the focus is in another control, such
    // as the address box.
    t.AddControl(WC_LISTVIEW, u"", IDC_HYPERLINK_LIST,
                 WS_BORDER | WS_TABSTOP | LVS_LIST | LVS_SINGLESEL | LVS_SHOWSELALWAYS, 7, 44, 249, 112);
    t.AddLabel(u"地址(E):", 0, 7, 163, 36, 10);
    t.AddEdit(IDC_HYPERLINK_ADDRESS_EDIT, 44, 161, 212, 13);
    return t;
}

CDialogTemplate HyperLinkScreenTipTemplate()
{
    CDialogTemplate t(u"设置超链接屏幕提示", 220, 68);
    t.AddLabel(u"设置屏幕提示文字(T):", 0, 7, 7, 120, 10);
    // Shares its id with the pages' display text, so it must be looked up through this dialog's
    // own window.
    t.AddEdit(IDC_HYPERLINK_DISPLAY_TEXT, 7, 19, 206, 13);
    t.AddDefPushButton(u"确定", IDOK, 106, 46, 50, 14);
    t.AddPushButton(u"取消", IDCANCEL, 163, 46, 50, 14);
    return t;
}

CDialogTemplate HyperLinkPlaceTemplate()
{
    using namespace hyperlink_templates;
    CDialogTemplate t(u"", kPageWidth, kPageHeight, kPageStyle);
    AddDisplayRow(t);
    t.AddLabel(u"请选择文档中的位置(C)", 0, 7, 28, 120, 10);
    // TVS_LINESATROOT is what gives the top-level items their lines and expand buttons.
    t.AddControl(WC_TREEVIEW, u"", IDC_HYPERLINK_PLACE_TREE_CTRL,
                 WS_BORDER | WS_TABSTOP | TVS_HASLINES | TVS_HASBUTTONS | TVS_LINESATROOT | TVS_SHOWSELALWAYS, 7, 40, 249, 135);
    return t;
}

void AppendHyperLinkStrings(std::vector<StringTableEntry>& arrEntries)
{
    using hyperlink_templates::kStrings;
    // Appends behind the entries already present and does not check for repeated ids.
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
}
