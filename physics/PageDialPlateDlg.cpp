/*
 * Edits a DialPlateRecord through a property page, writing to it while the user types or clicks.
 * Attach must run before the sheet opens: it links the record and copies it, OnInitDialog fills
 * the controls from it, and OnCancel writes the copy back. Start and end angles are mirrored
 * between record and screen, in both directions as a full turn minus the value. m_bFilling tells
 * OnFieldChanged to ignore the page's own writes to its edits.
 */
#include "physics/PageDialPlateDlg.h"

#include "mathkit/NumberFields.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_dial_plate {

constexpr UINT kIdsMillimetres = 1277;
constexpr UINT kIdsDegrees = 1278;
constexpr LPCWSTR kNumberFormat = u"%.2f";
constexpr int kHundredths = 100;
// Angles are counted in hundredths of a degree, so 360.00 degrees is 36000.
constexpr LONG kFullTurn = 36000;

const CDialogTemplate& DialPlateTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"自定义部件", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddRadioButton(u"表盘", IDC_DIAL_PLATE, 14, 12, 60, 10, true);
        d.AddRadioButton(u"声波", IDC_DIAL_WAVE, 90, 12, 60, 10);
        d.AddLabel(u"起始角度(&S):", IDC_STATIC, 14, 34, 64, 10);
        d.AddEdit(IDC_DIAL_START, 82, 32, 70, 12);
        d.AddLabel(u"终止角度(&E):", IDC_STATIC, 14, 54, 64, 10);
        d.AddEdit(IDC_DIAL_END, 82, 52, 70, 12);
        d.AddLabel(u"单位角度(&U):", IDC_STATIC, 14, 74, 64, 10);
        d.AddEdit(IDC_DIAL_UNIT, 82, 72, 70, 12);
        d.AddCheckBox(u"有外框线", IDC_DIAL_FRAME_LINES, 14, 96, 80, 10);
        d.AddCheckBox(u"有数字标记", IDC_DIAL_LABELS, 110, 96, 80, 10);
        d.AddLabel(u"波间隙(&C):", IDC_STATIC, 14, 120, 64, 10);
        d.AddEdit(IDC_DIAL_GAP, 82, 118, 70, 12);
        return d;
    }();
    return t;
}

// Runs during static initialisation. DialPlateTemplate builds its template on first use, so the
// template exists whether this or a page constructor asks first.
const bool g_bDialPlateRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_DIAL_PLATE, &DialPlateTemplate());
    return true;
}();

UINT UnitOf(UINT nID)
{
    return nID == IDC_DIAL_GAP ? kIdsMillimetres : kIdsDegrees;
}

} // namespace page_dial_plate

// The edit ranges run from the lowest to the highest edit id, 1147 to 1436, and take in the end
// angle 1165 and the gap 1434; an edit renumbered outside them would no longer be stored or
// reformatted.
BEGIN_MESSAGE_MAP(CPageDialPlateDlg, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DIAL_PLATE, IDC_DIAL_WAVE, OnKindRadio)
    ON_CONTROL_RANGE(BN_CLICKED, IDC_DIAL_FRAME_LINES, IDC_DIAL_LABELS, OnCheck)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_DIAL_UNIT, IDC_DIAL_START, OnFieldChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_DIAL_UNIT, IDC_DIAL_START, OnFieldLeft)
END_MESSAGE_MAP()

CPageDialPlateDlg::CPageDialPlateDlg() : CPropertyPage(&page_dial_plate::DialPlateTemplate())
{
    (void)page_dial_plate::g_bDialPlateRegistered;
}

LONG CPageDialPlateDlg::NormaliseAngle(long long nAngle)
{
    // The remainder keeps the sign, so -9000 stays -9000 here and the next step lifts it to 27000,
    // while 36000 becomes 0.
    nAngle %= page_dial_plate::kFullTurn;
    if (nAngle < 0)
        nAngle += page_dial_plate::kFullTurn;
    return static_cast<LONG>(nAngle % page_dial_plate::kFullTurn);
}

void CPageDialPlateDlg::Attach(DialPlateRecord* pRecord)
{
    m_pRecord = pRecord;
    if (pRecord != nullptr)
        m_kept = *pRecord;
}

void CPageDialPlateDlg::Enable(UINT nID, BOOL bEnable)
{
    if (CWnd* pItem = GetDlgItem(static_cast<int>(nID)))
        pItem->EnableWindow(bEnable);
}

void CPageDialPlateDlg::EnableForKind(BYTE byKind)
{
    const BOOL bWave = byKind == kDialKindWave;
    Enable(IDC_DIAL_GAP, bWave);
    for (UINT nID : {IDC_DIAL_UNIT, IDC_DIAL_FRAME_LINES, IDC_DIAL_LABELS})
        Enable(nID, !bWave);
}

BOOL CPageDialPlateDlg::OnInitDialog()
{
    using namespace page_dial_plate;
    CPropertyPage::OnInitDialog();
    if (m_pRecord == nullptr)
        return TRUE;
    const DialPlateRecord& d = *m_pRecord;
    // Setting an edit's text raises EN_CHANGE. Without the flag OnFieldChanged would write the
    // parsed text over the record just because the page opens.
    m_bFilling = TRUE;
    // Mirrors the stored angle: 9000 becomes 36000 - 9000 = 27000 and shows as 270.00.
    SetDlgItemScaled(m_hWnd, IDC_DIAL_START, NormaliseAngle(kFullTurn - d.nStartAngle), kNumberFormat, kIdsDegrees,
                     kHundredths);
    SetDlgItemScaled(m_hWnd, IDC_DIAL_END, NormaliseAngle(kFullTurn - d.nEndAngle), kNumberFormat, kIdsDegrees,
                     kHundredths);
    SetDlgItemScaled(m_hWnd, IDC_DIAL_UNIT, d.nUnitAngle, kNumberFormat, kIdsDegrees, kHundredths);
    SetDlgItemScaled(m_hWnd, IDC_DIAL_GAP, d.nWaveGap, kNumberFormat, kIdsMillimetres, kHundredths);
    m_bFilling = FALSE;
    CheckDlgButton(IDC_DIAL_FRAME_LINES, d.bFrameLines != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(IDC_DIAL_LABELS, d.bNumberLabels != 0 ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(d.byKind == kDialKindWave ? IDC_DIAL_WAVE : IDC_DIAL_PLATE, BST_CHECKED);
    EnableForKind(d.byKind);
    return TRUE;
}

void CPageDialPlateDlg::OnKindRadio(UINT nID)
{
    if (m_pRecord == nullptr)
        return;
    m_pRecord->byKind = nID == IDC_DIAL_WAVE ? kDialKindWave : kDialKindPlate;
    EnableForKind(m_pRecord->byKind);
}

void CPageDialPlateDlg::OnCheck(UINT nID)
{
    if (m_pRecord == nullptr)
        return;
    const LONG bChecked = IsDlgButtonChecked(static_cast<int>(nID)) == BST_CHECKED ? 1 : 0;
    (nID == IDC_DIAL_FRAME_LINES ? m_pRecord->bFrameLines : m_pRecord->bNumberLabels) = bChecked;
}

void CPageDialPlateDlg::OnFieldChanged(UINT nID)
{
    using namespace page_dial_plate;
    if (m_pRecord == nullptr || m_bFilling)
        return;
    const long long nValue = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), kHundredths);
    switch (nID) {
    case IDC_DIAL_START:
        // Same mirror as in OnInitDialog: a typed 30 is read as 3000 and stored as 33000; a typed
        // 0 or 360 is stored as 0.
        m_pRecord->nStartAngle = NormaliseAngle(kFullTurn - nValue);
        break;
    case IDC_DIAL_END:
        m_pRecord->nEndAngle = NormaliseAngle(kFullTurn - nValue);
        break;
    case IDC_DIAL_UNIT:
        // Not mirrored, just as OnInitDialog shows it unmirrored; a typed 360 wraps to 0.
        m_pRecord->nUnitAngle = NormaliseAngle(nValue);
        break;
    case IDC_DIAL_GAP:
        m_pRecord->nWaveGap = static_cast<LONG>(nValue);
        break;
    default:
        break;
    }
}

void CPageDialPlateDlg::OnFieldLeft(UINT nID)
{
    if (nID != IDC_DIAL_START && nID != IDC_DIAL_END && nID != IDC_DIAL_UNIT && nID != IDC_DIAL_GAP)
        return;
    // The reformat changes the text again; the flag keeps the record at the value taken while
    // typing.
    m_bFilling = TRUE;
    FormatDlgItemNumberWithUnitEx(m_hWnd, static_cast<int>(nID), page_dial_plate::kNumberFormat,
                                  page_dial_plate::UnitOf(nID));
    m_bFilling = FALSE;
}

void CPageDialPlateDlg::OnCancel()
{
    if (m_pRecord != nullptr)
        *m_pRecord = m_kept;
}
