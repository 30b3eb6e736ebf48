#pragma once
// The type page of the resistors, fuse, knife switches and springs: radios turn the symbol into
// another of its group. The box forms are set for resistors, the forms with end segments for
// springs (the sheet's check page decides those). Record and Cancel as the lamp page.

#include "physics/PageEleLightDlg.h"

constexpr UINT IDD_PAGE_RESISTANCE = 320;
constexpr UINT IDC_RES_PLAIN = 1241;
constexpr UINT IDC_RES_SLIDING = 1250;
constexpr UINT IDC_RES_TRIMMER = 1258;
constexpr UINT IDC_RES_FUSE = 1234;
constexpr UINT IDC_RES_SWITCH_OPEN = 1256;
constexpr UINT IDC_RES_SWITCH_CLOSED = 1255;
constexpr UINT IDC_RES_ZIGZAG_SPRING = 1254;
constexpr UINT IDC_RES_SPRING1 = 1252;
constexpr UINT IDC_RES_SPRING2 = 1251;

class CPageResistanceDlg : public CPageEleLightDlg {
public:
    CPageResistanceDlg();

    BOOL OnInitDialog() override;
    void DoDataExchange(CDataExchange* /*pDX*/) override {}

private:
    void OnKindRadio(UINT nID);

    DECLARE_MESSAGE_MAP()
};
