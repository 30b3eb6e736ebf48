#pragma once
// The prompt for the new name of a master pair. The caller sets the name before running it and
// reads it after OK; whether the name is free is the caller's question.

#include "platform/base/String.h"
#include "platform/ui/Dialog.h"

constexpr UINT kIddRenameMasterPair = 488;
constexpr UINT kIdcMasterPairName = 44050;
// The longest name the edit takes.
constexpr int kMasterPairNameLimit = 256;

class CDlgRenameMasterPair : public CDialog {
public:
    explicit CDlgRenameMasterPair(CWnd* pParentWnd = nullptr);

    CString m_strName;

    // The focus goes to the name, its text selected.
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
};
