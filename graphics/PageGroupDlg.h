#pragma once
// The small dialog that names a slide group.

#include "platform/ui/Dialog.h"

constexpr int kGroupNameLength = 128;
// The settings block the group page keeps for its callers.
constexpr int kGroupSettingsBlockSize = 256;

class CPageGroupDlg : public CDialog {
public:
    explicit CPageGroupDlg(CWnd* pParent = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

    // Copies a 256-byte settings block into the page, and the page's block out.
    void SetSettingsBlock(const BYTE* pBlock);
    void GetSettingsBlock(BYTE* pBlock) const;

    WCHAR m_szName[kGroupNameLength] = {};
    BYTE m_settings[kGroupSettingsBlockSize] = {};

protected:
    void OnNameLeft();

    DECLARE_MESSAGE_MAP()
};

// Shows the dialog on the name; on OK the edited name is copied back and TRUE returned.
BOOL RunGroupNameDialog(WCHAR szName[kGroupNameLength]);
