#pragma once
// The type page of the lamps, meters, motor, custom meter, diode and capacitors: radios turn the
// symbol into another of its group (a meter into a meter, a capacitor or diode into one of
// those), a combo gives the custom meter's text. It edits the attached 32-byte symbol record in
// place while the sheet is open; Cancel puts the bytes back. It also serves as the base of the
// resistance page, which shares the record and its Cancel.

#include "physics/EleLightRecord.h"
#include "platform/ui/PropertySheet.h"

class CDialogTemplate;

constexpr UINT IDD_PAGE_ELE_LIGHT = 293;
constexpr UINT IDC_ELE_LAMP = 1228;
constexpr UINT IDC_ELE_AMMETER = 1211;
constexpr UINT IDC_ELE_VOLTMETER = 1261;
constexpr UINT IDC_ELE_MOTOR = 1229;
constexpr UINT IDC_ELE_CUSTOM = 1233;
constexpr UINT IDC_ELE_CAPACITOR = 1214;
constexpr UINT IDC_ELE_VARIABLE_CAPACITOR = 1226;
constexpr UINT IDC_ELE_ELECTROLYTIC = 1224;
constexpr UINT IDC_ELE_DIODE = 1223;
constexpr UINT IDC_ELE_MILLIAMMETER = 1239;
constexpr UINT IDC_ELE_MICROAMMETER = 1260;
constexpr UINT IDC_ELE_SYMBOL = 1232;
// The hidden fields of the component: position, width (or size), height, start and end.
constexpr UINT IDC_ELE_POSITION = 1353;
constexpr UINT IDC_ELE_SIZE = 1190;
constexpr UINT IDC_ELE_WIDTH = 1364;
constexpr UINT IDC_ELE_HEIGHT = 1351;
constexpr UINT IDC_ELE_START = 1437;
constexpr UINT IDC_ELE_END = 1166;
// The hidden group and labels of those fields.
constexpr UINT IDC_ELE_GROUP = 1450;
constexpr UINT IDC_ELE_POSITION_LABEL = 1451;
constexpr UINT IDC_ELE_SIZE_LABEL = 1452;
constexpr UINT IDC_ELE_WIDTH_LABEL = 1453;
constexpr UINT IDC_ELE_HEIGHT_LABEL = 1454;
constexpr UINT IDC_ELE_START_LABEL = 1455;
constexpr UINT IDC_ELE_END_LABEL = 1456;
constexpr int kEleSymbolChars = 2;

class CPageEleLightDlg : public CPropertyPage {
public:
    CPageEleLightDlg();

    // Remembers the record and copies its bytes; call before the sheet opens.
    void Attach(SEleLightRecord* pRecord);
    BOOL OnInitDialog() override;
    void OnCancel() override;
    void DoDataExchange(CDataExchange* pDX) override;

    // The kind of a radio; the lamp follows the UI code page.
    void SetKind(int nKind);
    void RestoreRecord();
    const CString& GetSymbolText() const { return m_strSymbol; }

protected:
    CPageEleLightDlg(const CDialogTemplate* pTemplate, UINT nIDTemplate);
    // The hidden fields, written once.
    void WriteHiddenFields(BOOL bWidthAndHeight);
    // The two radio groups; the one of the current kind is enabled, the other disabled.
    void EnableGroups(const UINT* pFirst, int nFirst, const UINT* pSecond, int nSecond, BOOL bFirst);

    SEleLightRecord* m_pRecord = nullptr;   // link: the symbol's own record
    SEleLightRecord m_saved;

private:
    void EnableKindGroups();
    void ShowSymbolText();
    void TakeSymbolText(const CString& strText);
    void OnKindRadio(UINT nID);
    void OnSymbolEdited();
    void OnSymbolChosen();

    CString m_strSymbol;

    DECLARE_MESSAGE_MAP()
};
