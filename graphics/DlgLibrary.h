#pragma once
// The graphic library's manager: the library's folder tree, a preview of the selected entry,
// its name and, for library items, its description; new folders and deletion.

#include <memory>

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

class CDC;
class CTreeCtrlLib;

constexpr UINT IDD_LIBRARY = 351;
constexpr UINT IDC_LIBRARY_TREE = 44600;
constexpr UINT IDC_LIBRARY_PREVIEW = 44000;
constexpr UINT IDC_LIBRARY_NAME = 44050;
constexpr UINT IDC_LIBRARY_DESCRIPTION = 44051;
constexpr UINT IDC_LIBRARY_MODIFY = 44100;
constexpr UINT IDC_LIBRARY_NEW_FOLDER = 44101;
constexpr UINT IDC_LIBRARY_DELETE = 44102;
constexpr UINT IDC_LIBRARY_MOVE_FOLDER = 44107;
// The only mode the program opens.
constexpr int kLibraryDialogManage = 0;
// The description edit accepts what the item's field holds.
constexpr int kLibraryDescriptionChars = 511;

class CDlgLibrary : public CDialog {
public:
    CDlgLibrary(LPCWSTR pszTitle, LPCWSTR pszPath, int nMode, CWnd* pParent = nullptr);
    ~CDlgLibrary() override;

    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // What the buttons and the tree's notifications run.
    virtual void OnSelectionChanged();
    void OnModify();
    void OnNewFolder();
    void OnDeleteEntry();

    CTreeCtrlLib* GetTree() const { return m_pTree.get(); }
    const CString& GetLibraryFolder() const { return m_strLibraryFolder; }
    const CString& GetPreviewPath() const { return m_strPreviewPath; }

    int m_nMode = kLibraryDialogManage;
    CString m_strResultPath;
    CString m_strTitle;

protected:
    // Where the library is; the program's own rule by default.
    virtual CString FindLibraryFolder();
    // The tree filled again from that folder as its root.
    void ShowLibraryFolder(const CString& strFolder);
    // An item's description (empty when it has none) and its new one, and an entry's picture.
    virtual CString ReadItemDescription(const CString& strPath);
    virtual void WriteItemDescription(const CString& strPath, const CString& strDescription);
    virtual void DrawEntryPreview(CDC& dc, const CRect& rc, int nKind);
    void OnPaint();
    void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnTreeRenamed(WPARAM wParam, LPARAM lParam);
    void EnableItem(UINT nID, BOOL bEnable);
    DECLARE_MESSAGE_MAP()

private:
    std::unique_ptr<CTreeCtrlLib> m_pTree;
    CString m_strPreviewPath;
    CString m_strLibraryFolder;
};

// Runs the manager modally: 0 unless closed with OK; then the dialog's result path goes to
// pszPath (MAX_PATH characters) and the answer is 1.
int OpenGraphicLibraryDialog(LPWSTR pszPath, LPCWSTR pszTitle, int nMode);
