#pragma once
// The page on which the user chooses the element of an electron shell diagram, types the
// indices around its symbol and, when wanted, the electrons of each shell. It edits one
// NuclearPageData record that the diagram fills before its sheet opens and applies after OK.

#include "chemistry/apparatus/CPNuclearOutElectronIF.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_NUCLEAR_OUT_ELE_PAGE = 353;
constexpr UINT IDC_NUCLEAR_SYMBOL = 44050;
constexpr UINT IDC_NUCLEAR_UPPER_LEFT = 44051;
constexpr UINT IDC_NUCLEAR_UPPER_RIGHT = 44058;
constexpr UINT IDC_NUCLEAR_LOWER_LEFT = 44059;
constexpr UINT IDC_NUCLEAR_LOWER_RIGHT = 44060;
constexpr UINT IDC_NUCLEAR_CUSTOM = 44150;
constexpr UINT IDC_NUCLEAR_SHELL_COUNT = 1157;
// The edits of the shells K to Q.
constexpr UINT kNuclearShellEdits[CCPNuclearOutElectronIF::kMostShells] = {1155, 1156, 1158, 1159, 1160, 1161, 1162};

class CCPNuclearOutEleDlg : public CPropertyPage {
public:
    CCPNuclearOutEleDlg();

    NuclearPageData& PageData() { return m_pageData; }
    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* pDX) override;
    void OnOK() override;

protected:
    void OnCustomClicked();
    void OnSymbolChanged();
    DECLARE_MESSAGE_MAP()

private:
    void EnableShellEdits();

    int m_nPageShellCount = 0;
    int m_arrPageShells[CCPNuclearOutElectronIF::kMostShells] = {};
    int m_nPageCustom = 0;
    CString m_strSymbol;
    CString m_strUpperLeft;
    CString m_strUpperRight;
    CString m_strLowerLeft;
    CString m_strLowerRight;
    NuclearPageData m_pageData;
};
