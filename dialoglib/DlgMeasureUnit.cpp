/*
 * Edits packed setting bytes for angles, lengths, areas and plain numbers. OnInitDialog fills the
 * lists and then selects entries by the codes in the bytes, so a position in a list is the stored
 * code itself. The bytes stay unchanged until OnOK, which puts each choice back under its own mask
 * and leaves the remaining bits alone. Numbers have a precision but no unit.
 */
#include "dialoglib/DlgMeasureUnit.h"

#include "dialoglib/PrecisionChoices.h"
#include "dialoglib/ValueText.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"

namespace dlg_measure_unit {

constexpr int kAngleUnits = 44250;
constexpr int kAnglePrecision = 44251;
constexpr int kLengthUnits = 44252;
constexpr int kLengthPrecision = 44253;
constexpr int kAreaUnits = 44254;
constexpr int kAreaPrecision = 44255;
constexpr int kNumberPrecision = 44257;
constexpr int kAtMost180Check = 44150;

constexpr UINT IDS_FIRST_ANGLE_UNIT = 5500;
constexpr UINT IDS_FIRST_LENGTH_UNIT = 5504;
constexpr UINT IDS_FIRST_AREA_UNIT = 5510;
// Each kind uses consecutive texts, for example 5504 to 5506 for lengths. As the position becomes
// the stored code, reordering the texts would change the meaning of saved settings.
constexpr int kUnitsPerKind = 3;

constexpr BYTE kUnitBits = kUnitMask;
// The mask at its place within the byte, used both to pick out the precision and to clear it.
constexpr BYTE kPrecisionBits = kPrecisionMask << kPrecisionShift;

void FillUnits(HWND hList, UINT nFirstText)
{
    // The loaded text is a temporary that lives until the send returns, which is long enough
    // because the call waits for the list to take the string.
    for (int i = 0; i < kUnitsPerKind; ++i)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(LoadText(nFirstText + i).GetString()));
}

void FillPrecisions(HWND hList)
{
    for (const char16_t* pszText : kPrecisionChoiceTexts)
        ::SendMessageW(hList, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(pszText));
}

} // namespace dlg_measure_unit

BOOL CDlgMeasureUnit::OnInitDialog()
{
    using namespace dlg_measure_unit;
    CDialog::OnInitDialog();
    // Filling comes before any selecting, since an empty list cannot take a selection.
    FillUnits(::GetDlgItem(m_hWnd, kAngleUnits), IDS_FIRST_ANGLE_UNIT);
    FillUnits(::GetDlgItem(m_hWnd, kLengthUnits), IDS_FIRST_LENGTH_UNIT);
    FillUnits(::GetDlgItem(m_hWnd, kAreaUnits), IDS_FIRST_AREA_UNIT);
    for (int nList : {kAnglePrecision, kLengthPrecision, kAreaPrecision, kNumberPrecision})
        FillPrecisions(::GetDlgItem(m_hWnd, nList));
    ShowPrecision(kAnglePrecision, kAngleByte);
    ShowPrecision(kLengthPrecision, kLengthByte);
    ShowPrecision(kAreaPrecision, kAreaByte);
    ShowPrecision(kNumberPrecision, kNumberByte);
    ShowUnit(kAngleUnits, kAngleByte);
    ShowUnit(kLengthUnits, kLengthByte);
    ShowUnit(kAreaUnits, kAreaByte);
    const BOOL bAtMost180 = (m_arrSetting[kAngleByte] & kAngleAtMost180) != 0;
    ::SendMessageW(::GetDlgItem(m_hWnd, kAtMost180Check), BM_SETCHECK, bAtMost180 ? BST_CHECKED : BST_UNCHECKED, 0);
    return TRUE;
}

// A code without an entry leaves the list without selection.
void CDlgMeasureUnit::ShowUnit(int nList, int nByte)
{
    const int nUnit = m_arrSetting[nByte] & dlg_measure_unit::kUnitBits;
    ::SendMessageW(::GetDlgItem(m_hWnd, nList), CB_SETCURSEL, static_cast<WPARAM>(nUnit), 0);
}

void CDlgMeasureUnit::ShowPrecision(int nList, int nByte)
{
    using namespace dlg_measure_unit;
    // Masking before the shift keeps the other bits of the byte out of the list index.
    const int nCode = (m_arrSetting[nByte] & kPrecisionBits) >> kPrecisionShift;
    ::SendMessageW(::GetDlgItem(m_hWnd, nList), CB_SETCURSEL, static_cast<WPARAM>(nCode), 0);
}

// A list without selection keeps the bits it was given.
void CDlgMeasureUnit::TakeUnit(int nList, int nByte)
{
    using namespace dlg_measure_unit;
    const LRESULT nChosen = ::SendMessageW(::GetDlgItem(m_hWnd, nList), CB_GETCURSEL, 0, 0);
    // No selection is reported as -1, and masking that would set every unit bit.
    if (nChosen < 0)
        return;
    m_arrSetting[nByte] = static_cast<BYTE>((m_arrSetting[nByte] & ~kUnitBits) | (nChosen & kUnitBits));
}

void CDlgMeasureUnit::TakePrecision(int nList, int nByte)
{
    using namespace dlg_measure_unit;
    const LRESULT nChosen = ::SendMessageW(::GetDlgItem(m_hWnd, nList), CB_GETCURSEL, 0, 0);
    if (nChosen < 0)
        return;
    // The old code is cleared before the new one is put in; merging alone would turn an old 2 and
    // a new 1 into 3.
    m_arrSetting[nByte] =
        static_cast<BYTE>((m_arrSetting[nByte] & ~kPrecisionBits) | ((nChosen << kPrecisionShift) & kPrecisionBits));
}

void CDlgMeasureUnit::OnOK()
{
    using namespace dlg_measure_unit;
    // The number byte gets only its precision here, having no unit list to read.
    TakePrecision(kAnglePrecision, kAngleByte);
    TakePrecision(kLengthPrecision, kLengthByte);
    TakePrecision(kAreaPrecision, kAreaByte);
    TakePrecision(kNumberPrecision, kNumberByte);
    TakeUnit(kAngleUnits, kAngleByte);
    TakeUnit(kLengthUnits, kLengthByte);
    TakeUnit(kAreaUnits, kAreaByte);
    // This flag shares the angle byte with unit and precision, so only its own bit is set or
    // cleared.
    const bool bAtMost180 = ::SendMessageW(::GetDlgItem(m_hWnd, kAtMost180Check), BM_GETCHECK, 0, 0) == BST_CHECKED;
    m_arrSetting[kAngleByte] = static_cast<BYTE>(bAtMost180 ? m_arrSetting[kAngleByte] | kAngleAtMost180
                                                            : m_arrSetting[kAngleByte] & ~kAngleAtMost180);
    // The base call ends the dialog, so the bytes are complete before it.
    CDialog::OnOK();
}
