#pragma once
// The modeless find and replace sheet ("查找和替换"): a find page and a replace page. The main
// frame makes it once and afterwards only shows it on the page asked for; hiding it (its
// cancel buttons, its close command, Escape) keeps its texts, options and histories.

#include "app/ReplacePage.h"
#include "app/SearchPage.h"

// "查找和替换"
constexpr UINT kIdsFindReplaceCaption = 7015;
constexpr int kFindReplaceSearchPage = 0;
constexpr int kFindReplaceReplacePage = 1;

class CFindReplaceSheet : public CPropertySheet {
    DECLARE_DYNAMIC(CFindReplaceSheet)

public:
    CFindReplaceSheet(UINT nIDCaption, CWnd* pParentWnd, UINT iSelectPage);
    CFindReplaceSheet(const CFindReplaceSheet&) = delete;
    CFindReplaceSheet& operator=(const CFindReplaceSheet&) = delete;

    CSearchPage& GetSearchPage() { return m_pageSearch; }
    CReplacePage& GetReplacePage() { return m_pageReplace; }

    BOOL OnInitDialog() override;
    // Escape hides the sheet; Enter presses the focused push button, else the active page's
    // find next button when it is enabled.
    BOOL PreTranslateMessage(MSG* pMsg) override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void PressDefaultButton();

    CSearchPage m_pageSearch;
    CReplacePage m_pageReplace;
};
