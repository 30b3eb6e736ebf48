#pragma once
// The bell family's type page: radios switch a symbol within its group (the bell; the three
// circle signs; antenna and ground), and a hidden edit holds the box's size. It edits the
// attached 16-byte block in place; Cancel puts the kept copy back.

#include "physics/PageSwitchDlg.h"

constexpr UINT IDD_PAGE_ELE_BELL = 328;
constexpr UINT IDC_BELL_BELL = 1230;
constexpr UINT IDC_BELL_PLUS = 1213;
constexpr UINT IDC_BELL_MINUS = 1240;
constexpr UINT IDC_BELL_CROSS = 1248;
constexpr UINT IDC_BELL_ANTENNA = 1212;
constexpr UINT IDC_BELL_GROUND = 1227;
constexpr UINT IDC_BELL_SIZE = 1231;
constexpr UINT IDC_BELL_SIZE_TITLE = 1460;
constexpr UINT IDC_BELL_SIZE_LABEL = 1461;

class CPageEleBellDlg : public CPageSwitchDlg {
public:
    CPageEleBellDlg();

    BOOL OnInitDialog() override;
    // Only the radios of the group are enabled: 0 the bell, 1 the circles, 2 antenna and ground.
    void EnableKindRadios(int nGroup);

private:
    void OnKindRadio(UINT nID);
    void OnChangeSize();
    void OnSizeKillFocus();

    DECLARE_MESSAGE_MAP()
};
