#pragma once
// The power source's type page: counted cells or a battery group, the number of cells and the
// side of the positive plate. It edits the attached 36-byte block in place while the sheet is
// open; Cancel puts the kept copy back.

#include "physics/GPESourceIF.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PAGE_ESOURCE = 292;
constexpr UINT IDC_ESRC_GROUP = 1238;
constexpr UINT IDC_ESRC_COUNTED = 1242;
constexpr UINT IDC_ESRC_COUNT = 1257;
constexpr UINT IDC_ESRC_POSITIVE_LEFT = 1167;
constexpr UINT IDC_ESRC_POSITIVE_RIGHT = 1168;

class CPageESourceDlg : public CPropertyPage {
public:
    CPageESourceDlg();

    // Remembers the block and keeps a copy; call before the sheet opens.
    void Attach(SESourceBlock* pBlock);
    void Restore();
    BOOL OnInitDialog() override;
    void OnCancel() override { Restore(); }

private:
    void OnBatteryGroup();
    void OnCellCountKind();
    void OnChangeCellCount();
    void OnCellCountKillFocus();
    void OnPositiveLeft();
    void OnPositiveRight();

    SESourceBlock* m_pBlock = nullptr;   // link: the source's own block
    SESourceBlock m_saved;

    DECLARE_MESSAGE_MAP()
};
