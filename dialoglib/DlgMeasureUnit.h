#pragma once
// The document's measure units: unit and decimals of angles, lengths and areas, the decimals
// of plain numbers, and whether angles are folded to at most 180 degrees. The eight bytes of
// the setting go in and come back on OK; bytes 4-7 are not the dialog's and stay as they were.

#include "platform/ui/Dialog.h"

class CDlgMeasureUnit : public CDialog {
public:
    static constexpr UINT IDD = 13037;
    static constexpr int kSettingBytes = 8;
    // The bytes of the setting: plain numbers, angles, lengths, areas.
    static constexpr int kNumberByte = 0;
    static constexpr int kAngleByte = 1;
    static constexpr int kLengthByte = 2;
    static constexpr int kAreaByte = 3;

    CDlgMeasureUnit() : CDialog(IDD) {}

    BYTE m_arrSetting[kSettingBytes] = {};

protected:
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    void ShowUnit(int nList, int nByte);
    void ShowPrecision(int nList, int nByte);
    void TakeUnit(int nList, int nByte);
    void TakePrecision(int nList, int nByte);
};
