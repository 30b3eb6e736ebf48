#pragma once
// The page "自定义部件" of a dial plate or sound wave: the kind, the start, end and unit angles
// (shown counter-clockwise, as the user counts), the radii and number label switches and the
// wave gap. Every field writes into the attached 40-byte block at once; Cancel puts the bytes
// back.

#include "physics/GPDialPlateIF.h"
#include "platform/ui/PropertySheet.h"

constexpr UINT IDD_PAGE_DIAL_PLATE = 324;
constexpr UINT IDC_DIAL_PLATE = 1127;
constexpr UINT IDC_DIAL_WAVE = 1128;
constexpr UINT IDC_DIAL_START = 1436;
constexpr UINT IDC_DIAL_END = 1165;
constexpr UINT IDC_DIAL_UNIT = 1147;
constexpr UINT IDC_DIAL_FRAME_LINES = 1264;
constexpr UINT IDC_DIAL_LABELS = 1265;
constexpr UINT IDC_DIAL_GAP = 1434;

class CPageDialPlateDlg : public CPropertyPage {
public:
    CPageDialPlateDlg();

    // Remembers the block and copies its bytes; call before the sheet opens.
    void Attach(DialPlateRecord* pRecord);
    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override;

    // Reduced modulo 36000 into 0..35999.
    static LONG NormaliseAngle(long long nAngle);

private:
    void OnKindRadio(UINT nID);
    void OnFieldChanged(UINT nID);
    void OnFieldLeft(UINT nID);
    void OnCheck(UINT nID);
    void EnableForKind(BYTE byKind);
    void Enable(UINT nID, BOOL bEnable);

    DialPlateRecord* m_pRecord = nullptr;  // the element's
    DialPlateRecord m_kept;
    BOOL m_bFilling = FALSE;

    DECLARE_MESSAGE_MAP()
};
