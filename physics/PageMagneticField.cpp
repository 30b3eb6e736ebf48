/*
 * Drives a property page that writes radio clicks and typed numbers straight into the attached
 * record, so OK has nothing left to store. Attach comes first and keeps a copy; OnInitDialog fills
 * the controls from the record, the handlers write each change back, and OnCancel restores the
 * copy. Filling a box from code also raises EN_CHANGE, so m_bFilling marks those moments and
 * OnNumberChanged ignores them. With no record attached, nothing is stored.
 */
#include "physics/PageMagneticField.h"

#include "mathkit/NumberFields.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace page_magnetic_field {

constexpr UINT kIdsMillimetres = 1277;
constexpr double kHundredths = 100.0;
constexpr LPCWSTR kNumberFormat = u"%.2f";

struct KindRadio {
    UINT nID;
    BYTE byKind;
};

// Read in both directions: OnInitDialog searches by kind, OnKindRadio by id. A new row also needs
// its id to lie between kFirstRadio and kLastRadio, or its clicks are not routed.
const KindRadio kRadios[] = {
    {IDC_FIELD_INTO, kFieldInto}, {IDC_FIELD_OUT_OF, kFieldOutOf}, {IDC_FIELD_UP, kFieldUp},
    {IDC_FIELD_DOWN, kFieldDown}, {IDC_FIELD_LEFT, kFieldLeft},    {IDC_FIELD_RIGHT, kFieldRight},
};
constexpr UINT kFirstRadio = IDC_FIELD_DOWN;  // the lowest id of the radios
constexpr UINT kLastRadio = IDC_FIELD_UP;     // the highest

const CDialogTemplate& MagneticFieldTemplate()
{
    // Built on first use, so it does not matter whether the registration below or a page's
    // constructor asks first. Being static, it outlives the pointers handed to both.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"类型转换", 250, 209, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"类型", IDC_STATIC, 7, 7, 236, 62);
        d.AddRadioButton(u"进磁场", IDC_FIELD_INTO, 16, 22, 60, 10, true);
        d.AddRadioButton(u"出磁场", IDC_FIELD_OUT_OF, 90, 22, 60, 10);
        d.AddRadioButton(u"上磁场", IDC_FIELD_UP, 164, 22, 60, 10);
        d.AddRadioButton(u"下磁场", IDC_FIELD_DOWN, 16, 44, 60, 10);
        d.AddRadioButton(u"左磁场", IDC_FIELD_LEFT, 90, 44, 60, 10);
        d.AddRadioButton(u"右磁场", IDC_FIELD_RIGHT, 164, 44, 60, 10);
        d.AddLabel(u"磁场大小:(&S)", IDC_STATIC, 14, 84, 60, 10);
        d.AddEdit(IDC_FIELD_SIZE, 78, 82, 70, 12);
        d.AddLabel(u"磁场间距:(&C)", IDC_STATIC, 14, 104, 60, 10);
        d.AddEdit(IDC_FIELD_SPACING, 78, 102, 70, 12);
        return d;
    }();
    return t;
}

const bool g_bMagneticFieldRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_MAGNETIC_FIELD, &MagneticFieldTemplate());
    return true;
}();

} // namespace page_magnetic_field

// A range names its lower id first, hence spacing (1304) before size (1305). The radio range also
// spans ids of no radio here, such as 1241; OnKindRadio finds no row for them and does nothing.
BEGIN_MESSAGE_MAP(CPageMagneticField, CPropertyPage)
    ON_CONTROL_RANGE(BN_CLICKED, page_magnetic_field::kFirstRadio, page_magnetic_field::kLastRadio, OnKindRadio)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_FIELD_SPACING, IDC_FIELD_SIZE, OnNumberChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_FIELD_SPACING, IDC_FIELD_SIZE, OnNumberLeft)
END_MESSAGE_MAP()

CPageMagneticField::CPageMagneticField() : CPropertyPage(&page_magnetic_field::MagneticFieldTemplate())
{
    (void)page_magnetic_field::g_bMagneticFieldRegistered;
}

void CPageMagneticField::Attach(MagneticFieldRecord* pRecord)
{
    m_pRecord = pRecord;
    if (pRecord != nullptr)
        m_kept = *pRecord;
}

void CPageMagneticField::ShowNumber(UINT nID, LONG nValue)
{
    // Without the flag, the EN_CHANGE raised by the new text would make OnNumberChanged read the
    // box back into the record.
    m_bFilling = TRUE;
    SetDlgItemScaled(m_hWnd, static_cast<int>(nID), nValue, page_magnetic_field::kNumberFormat,
                     page_magnetic_field::kIdsMillimetres, 100);
    m_bFilling = FALSE;
}

void CPageMagneticField::EnableSize(BOOL bEnable)
{
    if (CWnd* pSize = GetDlgItem(IDC_FIELD_SIZE))
        pSize->EnableWindow(bEnable);
}

BOOL CPageMagneticField::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    EnableSize(TRUE);
    if (CWnd* pSpacing = GetDlgItem(IDC_FIELD_SPACING))
        pSpacing->EnableWindow(TRUE);
    if (m_pRecord == nullptr)
        return TRUE;
    for (const page_magnetic_field::KindRadio& radio : page_magnetic_field::kRadios) {
        if (radio.byKind != m_pRecord->byKind)
            continue;
        CheckDlgButton(static_cast<int>(radio.nID), BST_CHECKED);
        // Relies on the order of the kind values: into and out of lie below kFieldUp, the four
        // directions from it upwards. A kind without a radio leaves the size enabled, as set
        // above.
        if (radio.byKind >= kFieldUp)
            EnableSize(FALSE);
    }
    ShowNumber(IDC_FIELD_SIZE, m_pRecord->nSize);
    ShowNumber(IDC_FIELD_SPACING, m_pRecord->nSpacing);
    return TRUE;
}

void CPageMagneticField::OnKindRadio(UINT nID)
{
    if (m_pRecord == nullptr)
        return;
    for (const page_magnetic_field::KindRadio& radio : page_magnetic_field::kRadios) {
        if (radio.nID != nID)
            continue;
        m_pRecord->byKind = radio.byKind;
        if (radio.byKind == kFieldInto || radio.byKind == kFieldOutOf) {
            // A click replaces a size typed earlier, even when this kind was already chosen. The
            // four directions leave nSize alone and only lock its box.
            m_pRecord->nSize = radio.byKind == kFieldInto ? kFieldCrossSize : kFieldDotSize;
            ShowNumber(IDC_FIELD_SIZE, m_pRecord->nSize);
            EnableSize(TRUE);
        } else {
            EnableSize(FALSE);
        }
    }
}

void CPageMagneticField::OnNumberChanged(UINT nID)
{
    if (m_pRecord == nullptr || m_bFilling)
        return;
    const LONG nValue = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), page_magnetic_field::kHundredths);
    if (nID == IDC_FIELD_SIZE)
        m_pRecord->nSize = nValue;
    else if (nID == IDC_FIELD_SPACING)
        m_pRecord->nSpacing = nValue;
}

void CPageMagneticField::OnNumberLeft(UINT nID)
{
    // Reformatting changes the text too; under the flag the record keeps the value taken at the
    // last edit.
    m_bFilling = TRUE;
    FormatDlgItemNumberWithUnitEx(m_hWnd, static_cast<int>(nID), page_magnetic_field::kNumberFormat,
                                  page_magnetic_field::kIdsMillimetres);
    m_bFilling = FALSE;
}

void CPageMagneticField::OnCancel()
{
    if (m_pRecord != nullptr)
        *m_pRecord = m_kept;
}
