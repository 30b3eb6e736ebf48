#pragma once
// The type page of the changeover switch and triode: radios turn the symbol into any of the five
// forms. It edits the attached 16-byte block in place while the sheet is open; Cancel puts the
// kept copy back. The bell family's page shares the block and its Cancel.

#include "physics/GPBoxSymbolIF.h"
#include "platform/ui/PropertySheet.h"

class CDialogTemplate;

constexpr UINT IDD_PAGE_SWITCH = 298;
constexpr UINT IDC_SWITCH_OPEN = 1243;
constexpr UINT IDC_SWITCH_UPPER = 1244;
constexpr UINT IDC_SWITCH_LOWER = 1245;
constexpr UINT IDC_TRIODE_OUTER = 1247;
constexpr UINT IDC_TRIODE_INNER = 1236;

// The radio of a variant on a type page.
struct SymbolVariantRadio {
    UINT nID;
    BYTE byVariant;
};

class CPageSwitchDlg : public CPropertyPage {
public:
    CPageSwitchDlg();

    // Remembers the block and keeps a copy of its 16 bytes; call before the sheet opens.
    void Attach(SBoxSymbolBlock* pBlock);
    void Restore();
    BOOL OnInitDialog() override;
    void OnCancel() override { Restore(); }

protected:
    CPageSwitchDlg(const CDialogTemplate* pTemplate, UINT nIDTemplate);
    // The radio of the block's variant is checked; none when no radio stands for it.
    void CheckVariantRadio(const SymbolVariantRadio* pRadios, int nCount);
    // A radio's click writes its variant into the block at once.
    void TakeVariantOfRadio(const SymbolVariantRadio* pRadios, int nCount, UINT nID);

    SBoxSymbolBlock* m_pBlock = nullptr;   // link: the symbol's own block
    SBoxSymbolBlock m_saved;

private:
    void OnVariantRadio(UINT nID);

    DECLARE_MESSAGE_MAP()
};
