#pragma once
// The dialog that asks how many terminals the left and the right side of a circuit connection
// piece get, before its creation drag. Each count entry is checked as it is typed: the two
// together must be at least 3.

#include "platform/ui/Dialog.h"

constexpr UINT IDD_LINK_OBJECT = 312;
constexpr UINT IDC_LINK_LEFT_COUNT = 1287;
constexpr UINT IDC_LINK_RIGHT_COUNT = 1412;

class CLinkObjectDlg : public CDialog {
public:
    explicit CLinkObjectDlg(CWnd* pParent = nullptr);

    void SetCounts(int nLeft, int nRight);
    void GetCounts(int* pnLeft, int* pnRight) const;
    BOOL OnInitDialog() override;
    // Both edits show the stored counts with their unit.
    void UpdateCountEdits();

protected:
    void OnChangeLeftCount();
    void OnChangeRightCount();
    void OnCountKillFocus();

private:
    // The entry of the edit, stored unless it makes the sum fall below 3.
    void TakeCount(UINT nID, int* pnCount, int nOther);

    int m_nLeft = 3;
    int m_nRight = 3;
    // Set while the dialog writes its own edits, so that their change notices are ignored.
    BOOL m_bWriting = FALSE;

    DECLARE_MESSAGE_MAP()
};

// Runs the dialog on the two values; on OK each becomes at most 15 (by magnitude) and at least
// 1 and is written back, and the answer is 1. Cancel answers 0 and leaves them.
int AskCircuitTerminalCounts(int* pnLeft, int* pnRight);
