#pragma once
// The definition dialog of one custom show: its name, the presentation's slides to pick from
// and the slides the show plays, in order. Ids of deleted slides (negative) are not listed but
// keep their places in the show.

#include <vector>

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/ListBox.h"
#include "slides/CustomShowList.h"
#include "slides/CustomShowsLayout.h"

constexpr UINT IDD_CUSTOM_PLAY_LIST_DEF = 538;
constexpr UINT kIdcDefShowName = 44050;
constexpr UINT kIdcDefPresentationSlides = 44300;
constexpr UINT kIdcDefShowSlides = 44301;
constexpr UINT kIdcDefAdd = 44100;
constexpr UINT kIdcDefRemove = 44101;
constexpr UINT kIdcDefMoveUp = 44102;
constexpr UINT kIdcDefMoveDown = 44103;

// The program's definition template.
const CDialogTemplate& CustomShowDefinitionTemplate();

class CCustomPlayListDefDlg : public CDialog {
public:
    CCustomPlayListDefDlg(const std::vector<SLIDEINFO>& arrSlides, const CString& strName,
                          const std::vector<LONG>& arrSlideIds, CWnd* pParentWnd,
                          const SCustomShowsLayout& layout = ProgramCustomShowsLayout());

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The results after OK: the name, at most kShowNameMaxChars long, and the show's ids.
    const CString& GetName() const { return m_strName; }
    const std::vector<LONG>& GetSlideIds() const { return m_arrSlideIds; }

protected:
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    CString FindTitle(LONG nSlideId) const;
    // The place in the ids of the show list's item; -1 when there is none.
    int IdIndexOfItem(int nItem) const;
    void EnableButtons(BOOL bAdd, BOOL bRemove);
    void TakeName();
    void MoveSelected(int nStep);

    void OnAdd();
    void OnRemove();

    const SCustomShowsLayout& m_layout;
    const std::vector<SLIDEINFO>& m_arrSlides;
    CString m_strName;
    std::vector<LONG> m_arrSlideIds;
    CListBox m_presentation;
    CListBox m_show;
};
