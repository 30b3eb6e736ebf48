#pragma once
// The custom shows dialog: the list of a container's custom shows with New, Edit, Delete, Copy
// and Show. It works on its own copy of the list; OK (or Show) builds a new list from the copy
// that the caller takes over, Cancel leaves the caller's list as it was.

#include <memory>
#include <vector>

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "slides/CustomShowList.h"
#include "slides/CustomShowsLayout.h"

constexpr UINT IDD_CUSTOM_PLAY_LIST = 537;
constexpr UINT kIdcCustomShowList = 44300;
constexpr UINT kIdcCustomShowNew = 44100;
constexpr UINT kIdcCustomShowEdit = 44101;
constexpr UINT kIdcCustomShowDelete = 44102;
constexpr UINT kIdcCustomShowCopy = 44103;
constexpr UINT kIdcCustomShowPlay = 44104;

// A custom show as the dialog edits it.
class CPlayListElement {
public:
    LONG m_nNumber = -1;
    CString m_strName;
    std::vector<LONG> m_arrSlideIds;
};

class CCustomPlayListDlg : public CDialog {
public:
    CCustomPlayListDlg(const CCustomShowList& list, CWnd* pParentWnd,
                       const SCustomShowsLayout& layout = ProgramCustomShowsLayout());

    BOOL OnInitDialog() override;
    void OnOK() override;

    // After OK: the list built from the dialog's copy.
    std::unique_ptr<CCustomShowList> TakeResult() { return std::move(m_pResult); }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    // The definition dialog on the slides; FALSE when it was cancelled.
    virtual BOOL RunDefinition(CString* pstrName, std::vector<LONG>* pSlideIds);
    void EnableShowButtons(BOOL bEnable);
    void AppendShow(CPlayListElement element, BOOL bSelect);
    std::unique_ptr<CCustomShowList> BuildList() const;

    void OnSelectionChanged();
    void OnNew();
    void OnEdit();
    void OnDelete();
    void OnCopy();
    void OnPlay();

    const SCustomShowsLayout& m_layout;
    // The copy: the header's words, the slide entries and the shows.
    LONG m_nSelectedNumber;
    LONG m_nNextNumber;
    std::vector<SLIDEINFO> m_arrSlides;
    std::vector<CPlayListElement> m_arrShows;
    // Set by Show.
    BOOL m_bPlayRequest = FALSE;
    LONG m_nPlayNumber = -1;
    std::unique_ptr<CCustomShowList> m_pResult;
    CListBox m_list;

};

// Runs the dialog on a copy of the list; the new list on OK, null on Cancel.
std::unique_ptr<CCustomShowList> ShowCustomShowsDialog(const CCustomShowList* pList, CWnd* pParentWnd,
                                                       const SCustomShowsLayout& layout = ProgramCustomShowsLayout());
