#pragma once
// The file and web page of the insert-hyperlink dialog: a small browser of the shell's places
// (look-in list, the listing of one place) with buttons for up one level, the home page, the
// user's favourites and the file-open dialog; or an address typed in. Every place is listed by
// its full path: the process's current folder is never changed.

#include <vector>

#include "app/ButtonST.h"
#include "dialoglib/HyperLinkDlg.h"
#include "platform/ui/ComboBoxEx.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/ToolTipCtrl.h"

class CListCtrl;
class CMenu;
struct FavouriteFolder;
struct NMHDR;

class CHyperLinkFileDlg : public CHyperLinkDlgPage {
public:
    CHyperLinkFileDlg();
    BOOL OnInitDialog() override;
    BOOL PreTranslateMessage(MSG* pMsg) override;

    // The listed items' kinds.
    enum ItemKind { kItemDrive = -1, kItemFolder = 1, kItemFile = 2 };
    // The look-in list starts with the shell root, the documents folder and the computer;
    // folders entered below the documents folder come before the computer.
    enum { kLookInRoot = 0, kLookInDocuments = 1 };

    // Lists a place: the drives for the empty path, else its folders, then its files.
    void ListPlace(const CString& strPath);
    const std::vector<CString>& GetListedPaths() const { return m_arrListedPaths; }
    const std::vector<int>& GetListedKinds() const { return m_arrListedKinds; }
    const std::vector<CString>& GetLookInPaths() const { return m_arrLookInPaths; }

protected:
    void BuildLookIn();
    void RebuildLookIn(int nSelect);
    void AddLookInEntry(int nEntry);
    void SetUpButtons();
    int AddListItem(const CString& strPath, int nKind);
    void TakeLink(const CString& strDisplay, const CString& strTarget);
    void SelectLookIn(int nEntry, BOOL bList);
    CListCtrl* List() const;
    BOOL IsRootOrComputer(int nEntry) const;
    BOOL IsDriveEntry(int nEntry) const;
    // The entry of a path other than the root, or -1.
    int FindLookIn(const CString& strPath) const;
    int FindComputer() const { return FindLookIn(CString()); }

    void OnLookInChanged();
    void OnItemDoubleClicked(NMHDR* pNMHDR, LRESULT* pResult);
    void OnItemChanged(NMHDR* pNMHDR, LRESULT* pResult);
    void OnAddressLeft();
    void OnUp();
    void OnHomePage();
    void OnFavourites();
    void OnBrowse();
    void AddFavourites(CMenu& menu, const FavouriteFolder& folder, UINT& nNextId);

    CComboBoxEx m_lookIn;
    CImageList m_lookInImages;
    CImageList m_listImages;
    CImageList m_buttonImages;
    CButtonST m_arrButtons[4];
    CToolTipCtrl m_arrTips[4];
    // One per look-in entry: its path (empty for the computer) and its indent level.
    std::vector<CString> m_arrLookInPaths;
    std::vector<int> m_arrLookInLevels;
    std::vector<CString> m_arrListedPaths;
    std::vector<int> m_arrListedKinds;
    // Filled for each press of the favourites button, indexed by command id minus 1.
    std::vector<CString> m_arrFavouriteTargets;
    std::vector<CString> m_arrFavouriteTexts;

    DECLARE_MESSAGE_MAP()
};
