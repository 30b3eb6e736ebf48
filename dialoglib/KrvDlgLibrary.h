#pragma once
// The graphics library browser of the host-engine dialogs: the program's browser on the
// library's template 353, rooted at the folder the host names (or the engine's library),
// storing the item the host has just written (mode 1) or choosing one, with its previews and
// descriptions through the engine where it has them, and a button that moves the library.

#include "dialoglib/LibraryRelocation.h"
#include "graphics/DlgLibrary.h"

constexpr UINT IDD_KRV_LIBRARY = 353;

class CKrvDlgLibrary : public CDlgLibrary, public CGraphicsLibraryBrowserSite {
public:
    explicit CKrvDlgLibrary(const CString& strRoot, CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnSelectionChanged() override;

    // The item the host wrote (mode 1), and what the host passed along unread.
    CString m_strItemPath;
    const WCHAR* m_pExtra = nullptr;
    // The description typed for the item, as OK found it.
    CString m_strDescription;

    // The browser as the relocation command sees it.
    CString GetLibraryPath() const override { return GetLibraryFolder(); }
    void ShowLibrary(const CString& strPath) override { ShowLibraryFolder(strPath); }
    CWnd* GetOwnerWindow() override { return this; }

protected:
    CString FindLibraryFolder() override;
    CString ReadItemDescription(const CString& strPath) override;
    void WriteItemDescription(const CString& strPath, const CString& strDescription) override;
    void DrawEntryPreview(CDC& dc, const CRect& rc, int nKind) override;
    void OnMoveLibraryFolder();
    // The folder an item typed now would go into.
    CString TargetFolder() const;

    DECLARE_MESSAGE_MAP()

private:
    CString m_strRoot;
};
