// The three pages of the file properties sheet: general (the file), statistics and summary.

#include <algorithm>
#include <memory>

#include "platform/base/FileSystem.h"
#include "platform/gdi/DC.h"
#include "platform/ui/CommonControls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/ShellFileInfo.h"
#include "platform/ui/WinMessages.h"
#include "platform/ui/WindowDC.h"
#include "textdialogs/FilePropertiesSheet.h"

namespace file_properties_pages {

// List view column widths are in pixels, unlike the template coordinates below, which are dialog
// units.
constexpr int kNameColumnWidth = 200;
constexpr int kValueColumnWidth = 100;
constexpr int kIconSize = 32;

// Ties a check box to its file attribute bit. Both the filling of the general page and its click
// handler walk the table, so a further attribute needs a row here, a control in the template and
// an id inside the message map's range.
struct AttributeBox {
    UINT nID;
    DWORD dwBit;
};
constexpr AttributeBox kAttributeBoxes[] = {
    {IDC_FILEPROP_READONLY, FILE_ATTRIBUTE_READONLY},
    {IDC_FILEPROP_HIDDEN, FILE_ATTRIBUTE_HIDDEN},
    {IDC_FILEPROP_SYSTEM, FILE_ATTRIBUTE_SYSTEM},
    {IDC_FILEPROP_ARCHIVE, FILE_ATTRIBUTE_ARCHIVE},
};

// A label and the read-only value beside it.
void AddValueRow(CDialogTemplate& d, LPCWSTR pszLabel, UINT nID, int y)
{
    d.AddLabel(pszLabel, IDC_STATIC, 7, y, 58, 9);
    d.AddLabel(u"", nID, 66, y, 150, 9);
}

// Three rows 13 units apart, used by two pages. From y = 100 they stand at 100, 113 and 126 and
// end at 135, clear of the separator at 140; from y = 7 they end at 42, above the one at 47.
void AddTimeRows(CDialogTemplate& d, int y)
{
    AddValueRow(d, u"创建时间:", IDC_FILEPROP_CREATED, y);
    AddValueRow(d, u"修改时间:", IDC_FILEPROP_MODIFIED, y + 13);
    AddValueRow(d, u"最后访问时间:", IDC_FILEPROP_ACCESSED, y + 26);
}

void AddSeparator(CDialogTemplate& d, int y)
{
    d.AddControl(u"STATIC", u"", IDC_STATIC, WS_CHILD | WS_VISIBLE | SS_ETCHEDHORZ, 7, y, 210, 1);
}

const CDialogTemplate& GeneralTemplate()
{
    // Built once, on first use, and kept for the life of the program, so the registration and the
    // page constructors refer to the same object.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"常规", 224, 200, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"", IDC_FILEPROP_ICON, 7, 7, 20, 20);
        d.AddLabel(u"", IDC_FILEPROP_NAME, 40, 12, 176, 9);
        AddSeparator(d, 32);
        AddValueRow(d, u"类型:", IDC_FILEPROP_TYPE, 40);
        // The whole path, scrolled within its row when it is longer.
        d.AddLabel(u"位置:", IDC_STATIC, 7, 53, 58, 9);
        d.AddControl(u"EDIT", u"", IDC_FILEPROP_PLACE, WS_CHILD | WS_VISIBLE | ES_READONLY | ES_AUTOHSCROLL, 66,
                     53, 150, 9);
        AddValueRow(d, u"大小:", IDC_FILEPROP_SIZE, 66);
        AddValueRow(d, u"MS-DOS 文件名:", IDC_FILEPROP_DOS_NAME, 79);
        AddSeparator(d, 93);
        AddTimeRows(d, 100);
        AddSeparator(d, 140);
        d.AddLabel(u"属性:", IDC_STATIC, 7, 150, 58, 9);
        d.AddCheckBox(u"只读(&R)", IDC_FILEPROP_READONLY, 66, 149, 60, 10);
        d.AddCheckBox(u"隐藏(&D)", IDC_FILEPROP_HIDDEN, 140, 149, 60, 10);
        d.AddCheckBox(u"档案(&C)", IDC_FILEPROP_ARCHIVE, 66, 163, 60, 10);
        d.AddCheckBox(u"系统", IDC_FILEPROP_SYSTEM, 140, 163, 60, 10);
        return d;
    }();
    return t;
}

const CDialogTemplate& StatisticsTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"统计", 224, 200, WS_CHILD | DS_SETFONT);
        AddTimeRows(d, 7);
        AddSeparator(d, 47);
        d.AddLabel(u"统计信息(&S):", IDC_STATIC, 7, 54, 100, 9);
        d.AddControl(WC_LISTVIEW, u"", IDC_FILEPROP_STATISTICS,
                     WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | LVS_REPORT | LVS_SINGLESEL, 7, 66, 210, 126);
        return d;
    }();
    return t;
}

const CDialogTemplate& SummaryTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"摘要", 224, 200, WS_CHILD | DS_SETFONT);
        // Label i belongs to edit i of kFilePropertiesTextEdits, so the order here has to follow
        // that array.
        static const LPCWSTR kLabels[kFilePropertiesTextCount] = {u"标题(&T):",  u"主题(&S):",   u"作者(&S):",
                                                                  u"单位(&O):",  u"关键词(&K):", u"备注(&C):",
                                                                  u"超链接基础(&H):", u"模板:"};
        // Each label is added just before its edit, because an access key in a static label moves
        // the focus to the next control.
        int y = 7;
        for (int i = 0; i < kFilePropertiesTextCount; ++i, y += 18) {
            d.AddLabel(kLabels[i], IDC_STATIC, 7, y + 2, 62, 9);
            d.AddEdit(kFilePropertiesTextEdits[i], 70, y, 147, 13);
            // The category has no place in the record: shown, but not for typing into.
            if (i == 4) {
                // The category takes a row of its own without using up an index. Keywords stand at
                // y = 79, the category at 97, and the loop's own step then puts the remarks at
                // 115; the last row, at 151, ends at 164.
                y += 18;
                d.AddLabel(u"类别(&E):", IDC_STATIC, 7, y + 2, 62, 9);
                d.AddEdit(IDC_FILEPROP_CATEGORY, 70, y, 147, 13, ES_AUTOHSCROLL | ES_READONLY);
            }
        }
        return d;
    }();
    return t;
}

// The initialiser runs the registration as a side effect during static initialisation. The
// template functions build their statics on demand, so this does not depend on the order of other
// globals.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_FILE_PROPERTIES_GENERAL, &GeneralTemplate());
    LumoraRegisterDialogTemplate(IDD_FILE_PROPERTIES_STATISTICS, &StatisticsTemplate());
    LumoraRegisterDialogTemplate(IDD_FILE_PROPERTIES_SUMMARY, &SummaryTemplate());
    return true;
}();

// The file's times into the three time fields. Modified and last access stand under their
// own labels.
void ShowTimes(CWnd& page, const FILEPROPERTIESFILEINFO& info)
{
    // A time that cannot be converted comes back as an empty string and leaves its field blank.
    page.SetDlgItemText(IDC_FILEPROP_CREATED, FormatFilePropertiesTime(info.ftCreated));
    page.SetDlgItemText(IDC_FILEPROP_MODIFIED, FormatFilePropertiesTime(info.ftModified));
    page.SetDlgItemText(IDC_FILEPROP_ACCESSED, FormatFilePropertiesTime(info.ftAccessed));
}

// Shows the file's own data and keeps the attribute boxes and the record in step. The record
// belongs to the caller and must outlive the page. Clicks change just the record; the disk is
// written by RunFilePropertiesSheet after OK.
class CYFilePropertiesPageNormal : public CPropertyPage {
public:
    explicit CYFilePropertiesPageNormal(FILE_PROPERTIES* pRecord)
        : CPropertyPage(&GeneralTemplate()), m_pRecord(pRecord)
    {
        (void)g_bRegistered;
    }

    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        FILEPROPERTIESFILEINFO info;
        // If the file can no longer be read, the fields stay blank, the record's attributes stay
        // as they were and m_nIcon stays -1, which makes OnPaint draw nothing.
        if (!ReadFilePropertiesFileInfo(m_pRecord->szPath, &info))
            return TRUE;
        // Takes the file's real attributes over whatever the record held. Bits without a check box
        // come along and are kept, so writing the value back later does not drop them.
        m_pRecord->dwAttributes = info.dwAttributes;
        SHFILEINFOW shell{};
        if (SHGetFileInfoW(m_pRecord->szPath, 0, &shell, sizeof(shell), SHGFI_DISPLAYNAME | SHGFI_TYPENAME) != 0) {
            SetDlgItemText(IDC_FILEPROP_NAME, shell.szDisplayName);
            SetDlgItemText(IDC_FILEPROP_TYPE, shell.szTypeName);
        }
        m_nIcon = shell.iIcon;
        // The icon control only keeps the place where the page draws the icon.
        if (CWnd* pIcon = GetDlgItem(IDC_FILEPROP_ICON))
            pIcon->ShowWindow(SW_HIDE);
        SetDlgItemText(IDC_FILEPROP_PLACE, m_pRecord->szPath);
        SetDlgItemText(IDC_FILEPROP_SIZE, FormatFilePropertiesSize(info.nSize));
        ShowTimes(*this, info);
        // CheckDlgButton sends no click notification, so filling the boxes does not run
        // OnAttributeClicked.
        for (const AttributeBox& box : kAttributeBoxes)
            CheckDlgButton(box.nID, (m_pRecord->dwAttributes & box.dwBit) != 0 ? BST_CHECKED : BST_UNCHECKED);
        return TRUE;
    }

protected:
    void OnAttributeClicked(UINT nID)
    {
        // An id inside the mapped range but without a row in the table changes nothing.
        for (const AttributeBox& box : kAttributeBoxes) {
            if (box.nID != nID)
                continue;
            // The bit follows the state the box shows instead of being flipped. With read-only
            // (0x01) and archive (0x20) set the value is 0x21; clearing the read-only box leaves
            // 0x20.
            if (IsDlgButtonChecked(nID) == BST_CHECKED)
                m_pRecord->dwAttributes |= box.dwBit;
            else
                m_pRecord->dwAttributes &= ~box.dwBit;
        }
    }

    // The shell's large icon of the file, where the icon control stands.
    void OnPaint()
    {
        // Has to be created before the early return: its construction and destruction validate the
        // window, and without that Windows would keep sending WM_PAINT.
        CPaintDC dc(this);
        CWnd* pIcon = GetDlgItem(IDC_FILEPROP_ICON);
        if (pIcon == nullptr || m_nIcon < 0)
            return;
        CRect rc;
        // A hidden window still has its rectangle. It arrives in screen coordinates and is turned
        // into the page's own for drawing.
        pIcon->GetWindowRect(&rc);
        ScreenToClient(&rc);
        SHFILEINFOW shell{};
        // With SHGFI_SYSICONINDEX the call returns the system image list. The shell owns that
        // list, so it must not be destroyed here.
        const auto hList = reinterpret_cast<HIMAGELIST>(
            SHGetFileInfoW(m_pRecord->szPath, 0, &shell, sizeof(shell), SHGFI_SYSICONINDEX | SHGFI_LARGEICON));
        // Centres the 32-pixel icon vertically in the control's place: a height of 40 leaves 4
        // pixels above it.
        if (hList != nullptr)
            ImageList_Draw(hList, m_nIcon, dc.GetSafeHdc(), rc.left, rc.top + (rc.Height() - kIconSize) / 2, ILD_TRANSPARENT);
    }

    FILE_PROPERTIES* m_pRecord;
    int m_nIcon = -1;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CYFilePropertiesPageNormal, CPropertyPage)
    ON_WM_PAINT()
    ON_CONTROL_RANGE(BN_CLICKED, IDC_FILEPROP_ARCHIVE, IDC_FILEPROP_SYSTEM, OnAttributeClicked)
END_MESSAGE_MAP()

class CYFilePropertiesPageStat : public CPropertyPage {
public:
    explicit CYFilePropertiesPageStat(FILE_PROPERTIES* pRecord) : CPropertyPage(&StatisticsTemplate()), m_pRecord(pRecord)
    {
        (void)g_bRegistered;
    }

    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        FILEPROPERTIESFILEINFO info;
        // This page is also shown for a document without a readable file; the times then stay
        // blank while the counts below are still listed.
        if (ReadFilePropertiesFileInfo(m_pRecord->szPath, &info))
            ShowTimes(*this, info);
        auto* pList = static_cast<CListCtrl*>(GetDlgItem(IDC_FILEPROP_STATISTICS));
        if (pList == nullptr)
            return TRUE;
        CString strName, strValue;
        (void)strName.LoadString(33963);
        (void)strValue.LoadString(33964);
        pList->InsertColumn(0, strName, LVCFMT_LEFT, kNameColumnWidth);
        pList->InsertColumn(1, strValue, LVCFMT_LEFT, kValueColumnWidth);
        // Adds to the present extended styles, so that a click anywhere in a row selects it.
        pList->SetExtendedStyle(pList->GetExtendedStyle() | LVS_EX_FULLROWSELECT);
        int nRow = 0;
        // The rows keep the order in which they were built. InsertItem and SetItemText need the
        // same index, so nRow goes up just in the second call.
        for (const auto& [strRowName, nValue] : BuildFileStatisticsRows(*m_pRecord)) {
            CString strNumber;
            strNumber.Format(u"%d", static_cast<int>(nValue));
            pList->InsertItem(nRow, strRowName);
            pList->SetItemText(nRow++, 1, strNumber);
        }
        return TRUE;
    }

private:
    FILE_PROPERTIES* m_pRecord;
};

// Copies the record's fixed-size text fields into the edits when the page opens, and back again
// when its window is destroyed. If the window is never created, neither happens and the record
// keeps its texts.
class CYFilePropertiesPageSummary : public CPropertyPage {
public:
    explicit CYFilePropertiesPageSummary(FILE_PROPERTIES* pRecord)
        : CPropertyPage(&SummaryTemplate()), m_pRecord(pRecord)
    {
        (void)g_bRegistered;
    }

    BOOL OnInitDialog() override
    {
        CPropertyPage::OnInitDialog();
        for (int i = 0; i < kFilePropertiesTextCount; ++i) {
            const WCHAR* pszText = GetFilePropertiesText(*m_pRecord, i);
            // The search stops one short of the field's size, so a field without a terminating
            // zero is not read past its end: a field of 4 characters shows at most 3.
            const WCHAR* pszEnd = std::find(pszText, pszText + kFilePropertiesTextChars[i] - 1, WCHAR(0));
            SetDlgItemText(kFilePropertiesTextEdits[i], CString(pszText, static_cast<int>(pszEnd - pszText)));
        }
        return TRUE;
    }

protected:
    // After OK or Cancel alike: the caller applies the texts only after OK.
    void OnDestroy()
    {
        // WM_DESTROY reaches a window before its children are destroyed, so the edits can still be
        // read here.
        for (int i = 0; i < kFilePropertiesTextCount; ++i) {
            CString strText;
            GetDlgItemText(kFilePropertiesTextEdits[i], strText);
            WCHAR* pszField = GetFilePropertiesText(*m_pRecord, i);
            const int nRoom = kFilePropertiesTextChars[i];
            // Clearing the whole field first removes the tail of a longer old text and supplies
            // the terminating zero. With room for 4, "abcdef" is stored as "abc" and a zero.
            std::fill(pszField, pszField + nRoom, WCHAR(0));
            std::copy_n(strText.GetString(), std::min(strText.GetLength(), nRoom - 1), pszField);
        }
        CPropertyPage::OnDestroy();
    }

    FILE_PROPERTIES* m_pRecord;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CYFilePropertiesPageSummary, CPropertyPage)
    ON_WM_DESTROY()
END_MESSAGE_MAP()

} // namespace file_properties_pages

// The three makers return the base class, so the sheet can own the pages without knowing their
// types. The record is passed on as a bare pointer and stays the caller's.
std::unique_ptr<CPropertyPage> MakeFilePropertiesGeneralPage(FILE_PROPERTIES* pRecord)
{
    return std::make_unique<file_properties_pages::CYFilePropertiesPageNormal>(pRecord);
}

std::unique_ptr<CPropertyPage> MakeFilePropertiesStatisticsPage(FILE_PROPERTIES* pRecord)
{
    return std::make_unique<file_properties_pages::CYFilePropertiesPageStat>(pRecord);
}

std::unique_ptr<CPropertyPage> MakeFilePropertiesSummaryPage(FILE_PROPERTIES* pRecord)
{
    return std::make_unique<file_properties_pages::CYFilePropertiesPageSummary>(pRecord);
}
