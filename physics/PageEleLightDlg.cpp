/*
 * Turns a lamp, meter, capacitor or diode symbol into another of its group by rewriting the kind
 * and symbol bytes of the linked record. Attach links and copies the record before the sheet
 * opens; OnInitDialog then fills the symbol list, checks the radio of the current kind and
 * disables the other group. A radio click goes through OnKindRadio to SetKind; combo changes go
 * through TakeSymbolText, which converts the text to at most two bytes, and ShowSymbolText
 * converts back. Methods that read the record without a null test rely on their callers having
 * made it.
 */
#include "physics/PageEleLightDlg.h"

#include <algorithm>
#include <cstring>

#include "app/UiLanguage.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/base/CodePage.h"
#include "platform/base/Resource.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_ele_light {

constexpr UINT kKoreanCodePage = 949;
constexpr UINT IDS_SYMBOL_ITEMS = 35310;
constexpr UINT IDS_PERCENT_UNIT = 33956;
constexpr UINT IDS_MILLIMETRE_UNIT = 1277;
constexpr int kHundredthsPerMm = 100;

struct KindRadio {
    UINT nID;
    int nKind;
};

// The radios' kinds; the lamp's is chosen by the code page, the two small meters set none.
const KindRadio kRadios[] = {
    {IDC_ELE_AMMETER, kEleAmmeter},         {IDC_ELE_VOLTMETER, kEleVoltmeter},
    {IDC_ELE_MOTOR, kEleMotor},             {IDC_ELE_CUSTOM, kEleCustomMeter},
    {IDC_ELE_CAPACITOR, kEleCapacitor},     {IDC_ELE_VARIABLE_CAPACITOR, kEleVariableCapacitor},
    {IDC_ELE_ELECTROLYTIC, kEleElectrolytic}, {IDC_ELE_DIODE, kEleDiode},
};
// These two lists decide what is enabled, kRadios decides the kind. A new radio needs a place in
// one of them, and an id between kFirstRadio and kLastRadio for its clicks to arrive.
const UINT kMeterRadios[] = {IDC_ELE_LAMP,  IDC_ELE_AMMETER, IDC_ELE_MILLIAMMETER, IDC_ELE_MICROAMMETER,
                             IDC_ELE_VOLTMETER, IDC_ELE_MOTOR,   IDC_ELE_CUSTOM};
const UINT kCapacitorRadios[] = {IDC_ELE_CAPACITOR, IDC_ELE_VARIABLE_CAPACITOR, IDC_ELE_ELECTROLYTIC, IDC_ELE_DIODE};
constexpr UINT kFirstRadio = IDC_ELE_AMMETER;   // the lowest id of the radios
constexpr UINT kLastRadio = IDC_ELE_VOLTMETER;  // the highest

const CDialogTemplate& EleLightTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"电表", IDC_STATIC, 7, 7, 116, 122);
        d.AddRadioButton(u"电灯(&E)", IDC_ELE_LAMP, 16, 20, 90, 10, true);
        d.AddRadioButton(u"安培表(&A)", IDC_ELE_AMMETER, 16, 34, 90, 10);
        d.AddRadioButton(u"伏特表(&V)", IDC_ELE_VOLTMETER, 16, 48, 90, 10);
        d.AddRadioButton(u"电动机(&M)", IDC_ELE_MOTOR, 16, 62, 90, 10);
        d.AddRadioButton(u"毫安表(&M)", IDC_ELE_MILLIAMMETER, 16, 76, 90, 10);
        d.AddRadioButton(u"微安表(&M)", IDC_ELE_MICROAMMETER, 16, 90, 90, 10);
        d.AddRadioButton(u"自定义(&C)", IDC_ELE_CUSTOM, 16, 104, 50, 10);
        // Starts disabled; OnInitDialog and SetKind enable it for the custom meter.
        d.AddComboBox(IDC_ELE_SYMBOL, 68, 102, 48, 120, CBS_DROPDOWN | CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_DISABLED);
        d.AddGroupBox(u"电容与二极管", IDC_STATIC, 128, 7, 115, 122);
        d.AddRadioButton(u"电容", IDC_ELE_CAPACITOR, 137, 20, 90, 10);
        d.AddRadioButton(u"可变电容器", IDC_ELE_VARIABLE_CAPACITOR, 137, 34, 90, 10);
        d.AddRadioButton(u"电解电容器", IDC_ELE_ELECTROLYTIC, 137, 48, 90, 10);
        d.AddRadioButton(u"二极管", IDC_ELE_DIODE, 137, 62, 90, 10);
        d.AddGroupBox(u"组件", IDC_ELE_GROUP, 7, 134, 236, 68);
        d.AddLabel(u"组件位置:(&L)", IDC_ELE_POSITION_LABEL, 14, 148, 56, 10);
        d.AddEdit(IDC_ELE_POSITION, 72, 146, 50, 12);
        d.AddLabel(u"组件大小(&Z):", IDC_ELE_SIZE_LABEL, 128, 148, 56, 10);
        d.AddEdit(IDC_ELE_SIZE, 186, 146, 50, 12);
        d.AddLabel(u"起点位置:(&S)", IDC_ELE_START_LABEL, 14, 168, 56, 10);
        d.AddEdit(IDC_ELE_START, 72, 166, 50, 12);
        d.AddLabel(u"终点位置(&N):", IDC_ELE_END_LABEL, 128, 168, 56, 10);
        d.AddEdit(IDC_ELE_END, 186, 166, 50, 12);
        return d;
    }();
    return t;
}

const bool g_bEleLightRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_ELE_LIGHT, &EleLightTemplate());
    return true;
}();

} // namespace page_ele_light

BEGIN_MESSAGE_MAP(CPageEleLightDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, page_ele_light::kFirstRadio, page_ele_light::kLastRadio, OnKindRadio)
    ON_CBN_EDITCHANGE(IDC_ELE_SYMBOL, OnSymbolEdited)
    ON_CBN_SELCHANGE(IDC_ELE_SYMBOL, OnSymbolChosen)
END_MESSAGE_MAP()

CPageEleLightDlg::CPageEleLightDlg() : CPageEleLightDlg(&page_ele_light::EleLightTemplate(), IDD_PAGE_ELE_LIGHT)
{
    (void)page_ele_light::g_bEleLightRegistered;
}

// For derived pages that bring their own template and id but share the record handling.
CPageEleLightDlg::CPageEleLightDlg(const CDialogTemplate* pTemplate, UINT nIDTemplate) : CPropertyPage(pTemplate)
{
    m_nIDTemplate = nIDTemplate;
}

void CPageEleLightDlg::Attach(SEleLightRecord* pRecord)
{
    m_pRecord = pRecord;
    if (pRecord != nullptr)
        m_saved = *pRecord;
}

void CPageEleLightDlg::RestoreRecord()
{
    if (m_pRecord != nullptr)
        *m_pRecord = m_saved;
}

void CPageEleLightDlg::OnCancel()
{
    RestoreRecord();
}

void CPageEleLightDlg::DoDataExchange(CDataExchange* pDX)
{
    // DDX_CBString moves m_strSymbol to or from the combo. The text limit set after it restrains
    // typing; a longer list entry is cut by TakeSymbolText instead.
    CPropertyPage::DoDataExchange(pDX);
    DDX_CBString(pDX, IDC_ELE_SYMBOL, m_strSymbol);
    ::SendDlgItemMessageW(m_hWnd, IDC_ELE_SYMBOL, CB_LIMITTEXT, kEleSymbolChars, 0);
}

BOOL CPageEleLightDlg::OnInitDialog()
{
    using namespace page_ele_light;
    CPropertyPage::OnInitDialog();
    if (m_pRecord == nullptr)
        return TRUE;
    ::SendDlgItemMessageW(m_hWnd, IDC_ELE_SYMBOL, CB_RESETCONTENT, 0, 0);
    const CString strItems = LoadText(IDS_SYMBOL_ITEMS);
    int nStart = 0;
    // The <= gives the text after the last newline its own pass. For A, newline, BC the ends are 1
    // and 4, giving A and BC; nStart is then 5 and the loop stops. An empty text or a trailing
    // newline yields an empty item, which is skipped.
    while (nStart <= strItems.GetLength()) {
        int nEnd = strItems.Find(u'\n', nStart);
        if (nEnd < 0)
            nEnd = strItems.GetLength();
        const CString strItem = strItems.Mid(nStart, nEnd - nStart);
        if (!strItem.IsEmpty())
            ::SendDlgItemMessageW(m_hWnd, IDC_ELE_SYMBOL, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(strItem.GetString()));
        nStart = nEnd + 1;
    }
    const int nKind = m_pRecord->byKind;
    // Stays 0 for a kind without a radio; then nothing is checked and both groups keep the
    // template's state.
    UINT nChecked = 0;
    if (nKind == kEleLamp || nKind == kEleRaisedLamp)
        nChecked = IDC_ELE_LAMP;
    for (const KindRadio& radio : kRadios) {
        if (radio.nKind == nKind)
            nChecked = radio.nID;
    }
    if (nChecked != 0) {
        CheckDlgButton(static_cast<int>(nChecked), BST_CHECKED);
        EnableKindGroups();
    }
    if (nKind == kEleCustomMeter) {
        ShowSymbolText();
        property_pages::EnableControl(m_hWnd, IDC_ELE_SYMBOL, TRUE);
    }
    WriteHiddenFields(FALSE);
    return TRUE;
}

// Needs a linked record. TRUE is for a template with separate width and height edits; FALSE puts
// the width into the single size edit. This class's message map has no handler for these edits, so
// writing them does not feed back into the record.
void CPageEleLightDlg::WriteHiddenFields(BOOL bWidthAndHeight)
{
    using namespace page_ele_light;
    const SEleLightRecord& r = *m_pRecord;
    // Scale 1 leaves the number as stored, so 50 reads 50.00; the next call adds the percent unit.
    SetDlgItemScaled(m_hWnd, IDC_ELE_POSITION, r.nPosition, u"%.2f", 0, 1);
    FormatDlgItemNumberWithUnitEx(m_hWnd, IDC_ELE_POSITION, u"%.2f", IDS_PERCENT_UNIT);
    if (bWidthAndHeight) {
        SetDlgItemScaled(m_hWnd, IDC_ELE_WIDTH, r.nWidth, u"%.2f", IDS_MILLIMETRE_UNIT, kHundredthsPerMm);
        SetDlgItemScaled(m_hWnd, IDC_ELE_HEIGHT, r.nHeight, u"%.2f", IDS_MILLIMETRE_UNIT, kHundredthsPerMm);
    } else {
        SetDlgItemScaled(m_hWnd, IDC_ELE_SIZE, r.nWidth, u"%.2f", IDS_MILLIMETRE_UNIT, kHundredthsPerMm);
    }
    CString str;
    str.Format(u"%d, %d", static_cast<int>(r.x1), static_cast<int>(r.y1));
    SetDlgItemText(IDC_ELE_START, str);
    str.Format(u"%d, %d", static_cast<int>(r.x2), static_cast<int>(r.y2));
    SetDlgItemText(IDC_ELE_END, str);
    // The component's fields are kept for the record; the page never shows them.
    for (UINT nID : {IDC_ELE_GROUP, IDC_ELE_POSITION_LABEL, IDC_ELE_SIZE_LABEL, IDC_ELE_WIDTH_LABEL,
                     IDC_ELE_HEIGHT_LABEL, IDC_ELE_START_LABEL, IDC_ELE_END_LABEL, IDC_ELE_POSITION, IDC_ELE_SIZE,
                     IDC_ELE_WIDTH, IDC_ELE_HEIGHT, IDC_ELE_START, IDC_ELE_END})
        property_pages::ShowControl(m_hWnd, nID, FALSE);
}

void CPageEleLightDlg::EnableGroups(const UINT* pFirst, int nFirst, const UINT* pSecond, int nSecond, BOOL bFirst)
{
    for (int i = 0; i < nFirst; ++i)
        property_pages::EnableControl(m_hWnd, pFirst[i], bFirst);
    for (int i = 0; i < nSecond; ++i)
        property_pages::EnableControl(m_hWnd, pSecond[i], !bFirst);
}

void CPageEleLightDlg::EnableKindGroups()
{
    using namespace page_ele_light;
    const int nKind = m_pRecord->byKind;
    // A kind outside this list counts as the capacitor group, the diode included. Deciding this
    // once at opening is enough: the other group's radios are disabled, so clicks cannot leave the
    // group.
    const BOOL bMeter = nKind == kEleLamp || nKind == kEleRaisedLamp || nKind == kEleAmmeter ||
                        nKind == kEleVoltmeter || nKind == kEleMotor || nKind == kEleCustomMeter;
    EnableGroups(kMeterRadios, static_cast<int>(std::size(kMeterRadios)), kCapacitorRadios,
                 static_cast<int>(std::size(kCapacitorRadios)), bMeter);
}

void CPageEleLightDlg::SetKind(int nKind)
{
    if (m_pRecord == nullptr)
        return;
    m_pRecord->byKind = static_cast<BYTE>(nKind);
    property_pages::EnableControl(m_hWnd, IDC_ELE_SYMBOL, nKind == kEleCustomMeter);
    // The symbol bytes are not touched by a change of kind, so an earlier text is still there when
    // the user returns to the custom meter.
    ShowSymbolText();
}

void CPageEleLightDlg::OnKindRadio(UINT nID)
{
    using namespace page_ele_light;
    if (nID == IDC_ELE_LAMP) {
        // UI code page 949 gives the raised lamp, any other the plain one.
        SetKind(GetUICodePage() == kKoreanCodePage ? kEleRaisedLamp : kEleLamp);
        return;
    }
    // An id without a row, such as the milliammeter's, falls through and leaves the record
    // unchanged.
    for (const KindRadio& radio : kRadios) {
        if (radio.nID == nID) {
            SetKind(radio.nKind);
            return;
        }
    }
}

void CPageEleLightDlg::ShowSymbolText()
{
    const BYTE* p = m_pRecord->szSymbol;
    // A zero first byte means no symbol, whatever follows; V, 0 gives length 1 and m, A gives 2. A
    // double-byte character also has length 2 but can convert to a single WCHAR, so the string is
    // built from the returned n and not from nBytes.
    const int nBytes = p[0] == 0 ? 0 : (p[1] == 0 ? 1 : 2);
    WCHAR sz[kEleSymbolChars + 1] = {};
    const int n = nBytes == 0 ? 0
                              : ::MultiByteToWideChar(CP_THREAD_ACP, 0, reinterpret_cast<LPCSTR>(p), nBytes, sz,
                                                      kEleSymbolChars);
    m_strSymbol = CString(sz, std::max(n, 0));
    SetDlgItemText(IDC_ELE_SYMBOL, m_strSymbol);
}

void CPageEleLightDlg::TakeSymbolText(const CString& strText)
{
    if (m_pRecord == nullptr)
        return;
    m_strSymbol = strText.Left(kEleSymbolChars);
    char sz[8] = {};
    // An empty text skips the call, which fails for a length of zero. Two double-byte characters
    // give n = 4, and just the first of them is kept; a failed conversion gives 0 and clears the
    // symbol.
    const int n = m_strSymbol.IsEmpty() ? 0
                                        : ::WideCharToMultiByte(CP_THREAD_ACP, 0, m_strSymbol.GetString(),
                                                                m_strSymbol.GetLength(), sz, sizeof(sz), nullptr, nullptr);
    // At most two bytes: a double-byte character, or two single-byte ones.
    m_pRecord->szSymbol[0] = n > 0 ? static_cast<BYTE>(sz[0]) : 0;
    m_pRecord->szSymbol[1] = n > 1 ? static_cast<BYTE>(sz[1]) : 0;
    m_pRecord->byTerminator = 0;
}

void CPageEleLightDlg::OnSymbolEdited()
{
    CString str;
    GetDlgItemText(IDC_ELE_SYMBOL, str);
    TakeSymbolText(str);
}

void CPageEleLightDlg::OnSymbolChosen()
{
    // At CBN_SELCHANGE the edit part still holds the previous text, so the choice is read from the
    // list by its index. No selection clears the symbol.
    const LRESULT nItem = ::SendDlgItemMessageW(m_hWnd, IDC_ELE_SYMBOL, CB_GETCURSEL, 0, 0);
    if (nItem < 0) {
        TakeSymbolText(CString());
        return;
    }
    WCHAR sz[16] = {};
    const LRESULT nLength = ::SendDlgItemMessageW(m_hWnd, IDC_ELE_SYMBOL, CB_GETLBTEXTLEN, static_cast<WPARAM>(nItem), 0);
    // CB_GETLBTEXT takes no buffer size, so the length is tested first: 15 characters plus the
    // terminator fill sz. A longer entry leaves the record as it was.
    if (nLength < 0 || nLength >= 16)
        return;
    ::SendDlgItemMessageW(m_hWnd, IDC_ELE_SYMBOL, CB_GETLBTEXT, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(sz));
    TakeSymbolText(CString(sz));
}
