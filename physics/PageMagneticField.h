#pragma once
// The type page of a magnetic field: radios turn it into a field of another direction (into and
// out of the page set their cross or dot size), two fields give the size and the spacing in
// millimetres. It edits the attached 28-byte record in place while the sheet is open; Cancel
// puts the bytes back.

#include "physics/GPMagneticFieldIF.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PAGE_MAGNETIC_FIELD = 296;
constexpr UINT IDC_FIELD_INTO = 1235;
constexpr UINT IDC_FIELD_OUT_OF = 1246;
constexpr UINT IDC_FIELD_UP = 1259;
constexpr UINT IDC_FIELD_DOWN = 1225;
constexpr UINT IDC_FIELD_LEFT = 1237;
constexpr UINT IDC_FIELD_RIGHT = 1249;
constexpr UINT IDC_FIELD_SIZE = 1305;
constexpr UINT IDC_FIELD_SPACING = 1304;

class CPageMagneticField : public CPropertyPage {
public:
    CPageMagneticField();

    // Remembers the record and copies its bytes; call before the sheet opens.
    void Attach(MagneticFieldRecord* pRecord);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

private:
    void OnKindRadio(UINT nID);
    void OnNumberChanged(UINT nID);
    void OnNumberLeft(UINT nID);
    void ShowNumber(UINT nID, LONG nValue);
    void EnableSize(BOOL bEnable);

    MagneticFieldRecord* m_pRecord = nullptr;  // the element's
    MagneticFieldRecord m_kept;
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};
