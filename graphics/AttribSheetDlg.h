#pragma once
// The object properties dialog: a tree of page names on the left and the chosen page on the
// right. It is not a tabbed property sheet. The caller makes the pages, binds them to the
// records they edit, adds them here and runs the sheet; the pages edit their records live,
// OK asks every page to commit and Cancel asks every page to put its records back. The sheet
// owns neither the pages nor their records.

#include <memory>
#include <vector>

#include "platform/base/Array.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/TreeCtrl.h"

class CPropertyPage;

// Where an ungrouped page goes in the tree.
constexpr BYTE kAttribPageLine = 0;
constexpr BYTE kAttribPageFill = 1;
constexpr BYTE kAttribPageOther = 2;

struct ATTRIB_PAGES {
    BYTE nImage = kAttribPageOther;
    int nReserved = 0;  // stored, never read
    CString strCaption;  // empty: the page's own window title
    CString strGroup;    // empty: no explicit group
    CPropertyPage* pPage = nullptr;  // the caller's
};

class CAttribSheetDlg : public CDialog {
public:
    explicit CAttribSheetDlg(CWnd* pParent = nullptr);
    CAttribSheetDlg(const CAttribSheetDlg&) = delete;
    CAttribSheetDlg& operator=(const CAttribSheetDlg&) = delete;
    ~CAttribSheetDlg() override;

    // Texts from the string table (id 0 or a missing id gives an empty text). The template id
    // is not used: every page is made from its own template. 0, with nothing added, for a
    // null page.
    int AddPage(CPropertyPage* pPage, int nImage, UINT nTemplateId, UINT nCaptionId, int nReserved, UINT nGroupId);
    int AddPage(CPropertyPage* pPage, int nImage, UINT nTemplateId, const CString& strCaption, int nReserved,
                const CString& strGroup);
    void SetStartPage(CPropertyPage* pPage) { m_pStartPage = pPage; }

    // Replaces the window caption when it is not empty at opening.
    CString m_strTitle;

    BOOL OnInitDialog() override;
    void OnOK() override;
    void OnCancel() override;

    int GetPageCount() const { return static_cast<int>(m_arrPages.GetSize()); }
    const ATTRIB_PAGES& GetPageEntry(int nIndex) const { return m_arrPages[nIndex]; }
    CTreeCtrl& GetTree() { return m_tree; }
    // The page area in client coordinates, as it grew while the pages were placed.
    CRect GetPageArea() const { return m_rcPageArea; }
    BOOL IsCloseVetoed() const { return m_bCloseVeto; }

protected:
    void CreatePageWindows(CSize& sizeGrowth);
    // The page's window as a hidden child of the sheet, made from its own template.
    BOOL CreatePageWindow(CPropertyPage* pPage);
    void InsertPageItem(const ATTRIB_PAGES& entry);
    HTREEITEM FindGroupNode(const CString& strGroup) const;
    HTREEITEM GetLineGroupNode(const CString& strTitle);
    HTREEITEM GetFillGroupNode();
    void GrowSheet(CSize sizeGrowth);
    void SelectFirstLeaf();
    // Selects the start page's item; FALSE without a start page in the tree.
    BOOL SelectStartPageItem();
    // The page's item; null when the tree has none (a group's item holds no page).
    HTREEITEM FindPageItem(const CPropertyPage* pPage) const;
    void ShowPage(CPropertyPage* pPage);

    void OnTreeSelChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnTreeSelChanging(NMHDR* pNMHDR, LRESULT* pResult);
    LRESULT OnPageValidity(WPARAM wParam, LPARAM lParam);

    CArray<ATTRIB_PAGES, const ATTRIB_PAGES&> m_arrPages;
    std::vector<std::unique_ptr<CDialogTemplate>> m_arrPageTemplates;  // the pages' child forms
    CImageList m_images;
    CTreeCtrl m_tree;
    CPropertyPage* m_pStartPage = nullptr;
    CRect m_rcPageArea;
    HTREEITEM m_hLineGroup = nullptr;
    HTREEITEM m_hFillGroup = nullptr;
    // Clear while the tree is built; set once the first page item exists.
    BOOL m_bTreeReady = FALSE;
    // The last validity message said some page holds invalid data.
    BOOL m_bCloseVeto = FALSE;

    DECLARE_MESSAGE_MAP()
};
