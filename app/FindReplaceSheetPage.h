#pragma once
// What the find page and the replace page share: the find combo with its history, the four
// option boxes, the find buttons and the cancel button, the request record and the way a
// button press builds it and hands it to the active page view's search.

#include "platform/base/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/PropertySheet.h"
#include "view/FindReplaceRequest.h"

// Controls of both pages (templates 288 and 289).
constexpr UINT kIdcFindText = 1420;
constexpr UINT kIdcMatchCase = 1123;
constexpr UINT kIdcDistinguishWidth = 1418;
constexpr UINT kIdcWholeWord = 1455;
constexpr UINT kIdcIncludeFormulas = 1271;
constexpr UINT kIdcFindPrevious = 1188;
constexpr UINT kIdcFindNext = 1187;
constexpr UINT kIdcFindCancel = 1122;
// Controls of the replace page only.
constexpr UINT kIdcReplaceText = 1407;
constexpr UINT kIdcReplace = 1406;
constexpr UINT kIdcReplaceAll = 1405;

class CDialogTemplate;

// Adds the option boxes from yOptions down and the find and cancel buttons on the right.
void AddFindPageControls(CDialogTemplate& d, int yOptions);

class CFindReplaceSheetPage : public CPropertyPage {
    DECLARE_DYNAMIC(CFindReplaceSheetPage)

public:
    CFindReplaceSheetPage(const CFindReplaceSheetPage&) = delete;
    CFindReplaceSheetPage& operator=(const CFindReplaceSheetPage&) = delete;

    // The request the last button press built.
    const FINDREPLACEREQUEST& GetRequest() const { return m_request; }
    CComboBox& GetFindCombo() { return m_comboFind; }

    // Adds the text at the top of the combo's list unless the list holds it already (compared
    // without case), then selects the whole edit text. Empty texts are not kept.
    static void AddToHistory(CComboBox& combo, const CString& strText);

protected:
    explicit CFindReplaceSheetPage(const CDialogTemplate* pTemplate);

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The page's action buttons: enabled while the find text is not empty.
    virtual void EnableActionButtons(BOOL bEnable);
    // Histories of the page's texts.
    virtual void UpdateHistories();
    // Copies the page's texts into the cleared record.
    virtual void CopyTexts();
    // After a press: the search's answer, and whether a search ran at all.
    virtual void OnSearchDone(UINT /*nButton*/, int /*nResult*/, BOOL /*bSearched*/) {}

    // A button press: exchange, clear, histories, flags, texts, search.
    void Press(UINT nButton, int nButtonFlags);
    static void CopyText(WCHAR* pszTarget, const CString& strText);

    void OnFindTextChanged();
    void OnFindNext() { Press(kIdcFindNext, kFindFind | kFindForward); }
    void OnFindPrevious() { Press(kIdcFindPrevious, kFindFind); }
    void OnCancelButton();

    CComboBox m_comboFind;
    CString m_strFind;
    int m_bMatchCase = 0;
    int m_bDistinguishWidth = 0;
    int m_bWholeWord = 0;
    int m_bIncludeFormulas = 0;
    FINDREPLACEREQUEST m_request;

    DECLARE_MESSAGE_MAP()
};
