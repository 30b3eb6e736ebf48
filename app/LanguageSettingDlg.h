#pragma once
// The UI language dialog: lists the program's own language and every language whose main
// language library lies in the program folder, and stores the choice for the next start.

#include "platform/ui/Dialog.h"

class CWinAppProfile;

constexpr UINT kIddLanguageSetting = 445;
constexpr UINT kIdcLanguageCombo = 44250;
constexpr UINT kIdsLanguageNeedsRestart = 1588;
constexpr int kLanguageRowCount = 40;

struct LanguageRowEntry {
    UINT nNameId;
    LANGID wLanguage;
};
// The 40 languages the dialog may offer, in their order.
const LanguageRowEntry* GetLanguageRows();

class CLanguageSettingDlg : public CDialog {
public:
    explicit CLanguageSettingDlg(CWinAppProfile* pProfile, CWnd* pParentWnd = nullptr);

    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    CWinAppProfile* m_pProfile;
};

// Whether the main language library of a language lies in the program folder.
BOOL HasMainLanguageLibrary(LANGID wLanguage);
