#pragma once
// The replace page of the find and replace sheet (template 289, "替换"): the find page's
// controls and the replace text with its history, replace and replace all. When a search ends
// without a match, and after every replace all, it says that the document has been searched.

#include "app/FindReplaceSheetPage.h"

constexpr UINT kIddReplacePage = 289;
// "Lumora 已经搜索完文档。"
constexpr UINT kIdsSearchFinished = 7043;

class CReplacePage : public CFindReplaceSheetPage {
    DECLARE_DYNAMIC(CReplacePage)

public:
    CReplacePage();

    CComboBox& GetReplaceCombo() { return m_comboReplace; }

protected:
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void EnableActionButtons(BOOL bEnable) override;
    void UpdateHistories() override;
    void CopyTexts() override;
    void OnSearchDone(UINT nButton, int nResult, BOOL bSearched) override;

    void OnReplace() { Press(kIdcReplace, kFindForward); }
    void OnReplaceAll() { Press(kIdcReplaceAll, kFindReplaceAll | kFindForward); }

    CComboBox m_comboReplace;
    CString m_strReplace;

    DECLARE_MESSAGE_MAP()
};
