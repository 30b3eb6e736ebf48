#pragma once
// The small dialog that names a slide group.

#include "platform/ui/Dialog.h"

constexpr int kGroupNameLength = 128;

class CPageGroupDlg : public CDialog {
public:
    explicit CPageGroupDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    WCHAR m_szName[kGroupNameLength] = {};

protected:
    void OnNameLeft();

    DECLARE_MESSAGE_MAP()
};

// Shows the dialog on the name; on OK the edited name is copied back and TRUE returned.
BOOL RunGroupNameDialog(WCHAR szName[kGroupNameLength]);
