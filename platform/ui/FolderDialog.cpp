#include "platform/ui/FolderDialog.h"

#include <algorithm>
#include <vector>

#include "platform/base/FileSystem.h"
#include "platform/ui/CommonDialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/ListBox.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinUser.h"

namespace lumora::folderdlg {

constexpr UINT kPathEdit = 1152;
constexpr UINT kFolderList = 1120;
constexpr UINT kUpButton = 1153;

bool IsFolder(const CString& strPath)
{
    if (strPath.IsEmpty())
        return false;
    const DWORD dwAttributes = ::GetFileAttributesW(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

bool IsSeparator(WCHAR ch) { return ch == u'/' || ch == u'\\'; }

// One trailing separator goes, unless the path is the root.
CString WithoutTrailingSeparator(CString strPath)
{
    while (strPath.GetLength() > 1 && IsSeparator(strPath[strPath.GetLength() - 1]))
        strPath = strPath.Left(strPath.GetLength() - 1);
    return strPath;
}

CString ParentOf(const CString& strPath)
{
    int n = strPath.GetLength() - 1;
    while (n > 0 && !IsSeparator(strPath[n]))
        --n;
    return n <= 0 ? CString(u"/") : strPath.Left(n);
}

CString ChildOf(const CString& strFolder, const CString& strName)
{
    if (!strFolder.IsEmpty() && IsSeparator(strFolder[strFolder.GetLength() - 1]))
        return strFolder + strName;
    return strFolder + u"/" + strName;
}

// The path with one kind of separator and none at its end.
CString Normalised(CString strPath)
{
    strPath.Replace(u'\\', u'/');
    return WithoutTrailingSeparator(strPath);
}

std::vector<CString> SubfoldersOf(const CString& strFolder)
{
    std::vector<CString> arrNames;
    CFileFind find;
    BOOL bMore = find.FindFile(ChildOf(strFolder, u"*"));
    while (bMore) {
        bMore = find.FindNextFile();
        if (find.IsDirectory() && !find.IsDots() && !find.IsHidden())
            arrNames.push_back(find.GetFileName());
    }
    std::sort(arrNames.begin(), arrNames.end(), [](const CString& a, const CString& b) { return a.CompareNoCase(b) < 0; });
    return arrNames;
}

const CDialogTemplate& FolderTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 240, 200);
        d.AddEdit(kPathEdit, 7, 7, 176, 13);
        d.AddPushButton(u"上一级", kUpButton, 188, 6, 45, 14);
        d.AddListBox(kFolderList, 7, 26, 226, 146, LBS_NOTIFY | WS_VSCROLL | WS_BORDER | WS_TABSTOP);
        d.AddDefPushButton(u"确定", IDOK, 128, 178, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 183, 178, 50, 14);
        return d;
    }();
    return t;
}

class CFolderDialog : public CDialog {
public:
    CFolderDialog(CWnd* pOwner, const CString& strStart, const CString& strTitle, const CString& strRoot)
        : CDialog(&FolderTemplate(), pOwner), m_strFolder(strStart), m_strTitle(strTitle), m_strRoot(strRoot)
    {
    }

    CString m_strFolder;

    BOOL OnInitDialog() override
    {
        CDialog::OnInitDialog();
        SetWindowText(m_strTitle);
        m_list.SubclassDlgItem(kFolderList, this);
        ShowFolder(IsFolder(m_strFolder) ? WithoutTrailingSeparator(m_strFolder) : CString(u"/"));
        return TRUE;
    }

    // A folder the picker may show and answer: inside the root when it has one.
    bool IsAllowed(const CString& strFolder) const
    {
        return m_strRoot.IsEmpty() || LumoraIsFolderUnder(strFolder, m_strRoot);
        return TRUE;
    }

    void OnOK() override
    {
        CString strTyped;
        GetDlgItemText(kPathEdit, strTyped);
        strTyped = WithoutTrailingSeparator(strTyped);
        // Only a folder that exists is an answer; anything else keeps the dialog open.
        if (!IsFolder(strTyped) || !IsAllowed(strTyped)) {
            ::MessageBeep(MB_ICONWARNING);
            return;
        }
        m_strFolder = strTyped;
        CDialog::OnOK();
    }

protected:
    void ShowFolder(const CString& strWanted)
    {
        const CString strFolder = IsAllowed(strWanted) ? strWanted : WithoutTrailingSeparator(m_strRoot);
        m_strFolder = strFolder;
        SetDlgItemText(kPathEdit, strFolder);
        m_list.ResetContent();
        for (const CString& strName : SubfoldersOf(strFolder))
            m_list.AddString(strName);
    }
    void OnUp() { ShowFolder(ParentOf(m_strFolder)); }
    void OnOpen()
    {
        const int nIndex = m_list.GetCurSel();
        if (nIndex < 0)
            return;
        CString strName;
        m_list.GetText(nIndex, strName);
        ShowFolder(ChildOf(m_strFolder, strName));
    }
    void OnChosen()
    {
        const int nIndex = m_list.GetCurSel();
        if (nIndex < 0)
            return;
        CString strName;
        m_list.GetText(nIndex, strName);
        SetDlgItemText(kPathEdit, ChildOf(m_strFolder, strName));
    }

    CString m_strTitle;
    CString m_strRoot;
    CListBox m_list;

    DECLARE_MESSAGE_MAP()
};

BEGIN_MESSAGE_MAP(CFolderDialog, CDialog)
    ON_BN_CLICKED(kUpButton, OnUp)
    ON_LBN_DBLCLK(kFolderList, OnOpen)
    ON_LBN_SELCHANGE(kFolderList, OnChosen)
END_MESSAGE_MAP()

} // namespace lumora::folderdlg

BOOL LumoraIsFolderUnder(const CString& strFolder, const CString& strRoot)
{
    using namespace lumora::folderdlg;
    const CString strInner = Normalised(strFolder);
    const CString strOuter = Normalised(strRoot);
    if (strOuter.IsEmpty() || strInner.GetLength() < strOuter.GetLength() || strInner.Left(strOuter.GetLength()) != strOuter)
        return FALSE;
    return strInner.GetLength() == strOuter.GetLength() || strOuter == u"/" || strInner[strOuter.GetLength()] == u'/';
}

CString LumoraBrowseForFolder(HWND hWndOwner, const CString& strStart, const CString& strTitle, const CString& strRoot)
{
    using namespace lumora::folderdlg;
    const HWND hOwner = lumora::commdlg::ResolveOwner(hWndOwner);
    if (lumora::commdlg::ShowsWindow(u"folder", hOwner, strTitle, strStart)) {
        CFolderDialog dlg(CWnd::FromHandle(hOwner), strStart, strTitle, strRoot);
        return dlg.DoModal() == IDOK ? dlg.m_strFolder : CString();
    }
    const CommonDialogAnswer answer = lumora::commdlg::Ask(u"folder", hOwner, strTitle, strStart);
    if (answer.nResult != IDOK || answer.arrStrings.empty())
        return CString();
    const CString strChosen = WithoutTrailingSeparator(answer.arrStrings[0]);
    if (!strRoot.IsEmpty() && !LumoraIsFolderUnder(strChosen, strRoot))
        return CString();
    return IsFolder(strChosen) ? strChosen : CString();
}
