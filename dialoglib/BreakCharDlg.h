#pragma once
// The break-character dialog (template 242, "分隔符"): a page, column or line break, or a
// section break starting on the next page, continuing, or on an even or odd page.

#include "dialoglib/BreakLibraryRecords.h"
#include "platform/ui/Dialog.h"

constexpr UINT IDD_BREAK_CHAR = 242;
constexpr UINT IDC_BREAK_PAGE = 44200;
constexpr UINT IDC_BREAK_ODD_PAGE = 44206;
constexpr int kBreakChoices = 7;

class CBreakCharDlg : public CDialog {
public:
    explicit CBreakCharDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // The first checked button from 44200 on, 0 to 6 (none checked: 0).
    int m_nChoice = 0;
};

// What a choice writes into the host's record.
BREAKCHAR BreakOfChoice(int nChoice);
