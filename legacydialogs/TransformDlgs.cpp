/*
 * Edits a copy of the caller's record: CopyIn fills it, OnInitDialog shows it in the controls, the
 * click and focus handlers write each change back to it, and CopyOut hands it over. The radios of
 * a group have consecutive ids, so a mode is the clicked id less the first id of its group, and
 * OnInitDialog uses the same relation to check the right radio. A number enters the record when
 * its edit loses the focus, and the edit is then rewritten with the value that was taken.
 */
#include "legacydialogs/TransformDlgs.h"

#include "legacydialogs/AniBtnPage.h"
#include "legacydialogs/VarnetApp.h"
#include "platform/base/Resource.h"
#include "platform/ui/SpinButton.h"
#include "platform/ui/WinUser.h"

namespace transform_dlgs {

constexpr int kSpinMaximum = 268435455;
constexpr UINT kPolarTitle = 3381, kHorizontalTitle = 3382;
// Values of nCoordinateMode, in the order of the radios 1601 to 1603.
constexpr int kPolar = 0, kRectangular = 1, kByMark = 2;

} // namespace transform_dlgs

// ---- Shared ------------------------------------------------------------------------------

// Plain dialogs take their templates from the resource handle the export switched to.
CTransformDlg::CTransformDlg(UINT nIDTemplate, CWnd* pParent) : CDialog(nIDTemplate, pParent)
{
    // Read at construction, so the export has to switch the handle before it makes the dialog
    // object.
    m_hTemplateInstance = AfxGetResourceHandle();
}

bool CTransformDlg::CopyIn(const TRANSFORMPARAM* pRecord)
{
    if (pRecord == nullptr)
        return false;
    m_record = *pRecord;
    return true;
}

// Reads the record and not the controls, so it does not need the window to exist any more.
bool CTransformDlg::CopyOut(TRANSFORMPARAM* pRecord) const
{
    if (pRecord == nullptr)
        return false;
    *pRecord = m_record;
    return true;
}

void CTransformDlg::Check(UINT nID, BOOL bChecked)
{
    ::CheckDlgButton(m_hWnd, static_cast<int>(nID), bChecked ? BST_CHECKED : BST_UNCHECKED);
}

void CTransformDlg::Enable(UINT nID, BOOL bEnable) { ::EnableWindow(::GetDlgItem(m_hWnd, static_cast<int>(nID)), bEnable); }

// Rounds for display only: 2.46 stands as 2.5 in the edit, while the record keeps 2.46 until the
// edit is read again.
void CTransformDlg::ShowNumber(UINT nID, double d) { SetDlgItemText(nID, FormatNumber(u"%.1f", d)); }

double CTransformDlg::ReadNotNegative(UINT nID)
{
    CString str;
    GetDlgItemText(nID, str);
    const double d = ReadNumber(str);
    return d < 0 ? 0.0 : d;
}

// Covers nFirst to nLast inclusive, so the spins need consecutive ids; equal arguments set a
// single spin. The lower limit of 0 agrees with ReadNotNegative, which admits no negative number
// either.
void CTransformDlg::SetSpinRanges(UINT nFirst, UINT nLast)
{
    for (UINT nSpin = nFirst; nSpin <= nLast; ++nSpin)
        ::SendDlgItemMessageW(m_hWnd, static_cast<int>(nSpin), UDM_SETRANGE32, 0, transform_dlgs::kSpinMaximum);
}

// ---- Move --------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTransformMoveDlg, CTransformDlg)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1603, OnCoordinatesClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1604, 1605, OnDistanceClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1606, 1607, OnVerticalClicked)
    ON_CONTROL_RANGE(BN_CLICKED, 1608, 1609, OnAngleClicked)
    ON_EN_KILLFOCUS(1201, OnDistanceLeft)
    ON_EN_KILLFOCUS(1202, OnVerticalLeft)
    ON_EN_KILLFOCUS(1203, OnAngleLeft)
END_MESSAGE_MAP()

BOOL CTransformMoveDlg::OnInitDialog()
{
    CTransformDlg::OnInitDialog();
    // The caller's mode is not checked on the way in: a value outside 0 to 2 leaves all three
    // radios unchecked.
    for (int i = 0; i < 3; ++i)
        Check(1601 + static_cast<UINT>(i), m_record.nCoordinateMode == i);
    for (int i = 0; i < 2; ++i) {
        Check(1604 + static_cast<UINT>(i), m_record.nDistanceMode == i);
        Check(1606 + static_cast<UINT>(i), m_record.nVerticalMode == i);
        Check(1608 + static_cast<UINT>(i), m_record.nAngleMode == i);
    }
    ApplyCoordinateMode();
    ShowNumber(1201, m_record.dDistance);
    ShowNumber(1202, m_record.dVertical);
    ShowNumber(1203, m_record.dAngle);
    SetSpinRanges(1901, 1903);
    return TRUE;
}

// Polar: a radius and an angle; rectangular: two distances; by mark: nothing to type.
void CTransformMoveDlg::ApplyCoordinateMode()
{
    using namespace transform_dlgs;
    const int nMode = m_record.nCoordinateMode;
    // The distance group serves two modes and changes its title with them. By mark keeps the title
    // that stands there, the template's own if the dialog opens in that mode.
    if (nMode == kPolar || nMode == kRectangular)
        SetDlgItemText(1501, LoadVarnetString(m_hTemplateInstance, nMode == kPolar ? kPolarTitle : kHorizontalTitle));
    // Distance belongs to two modes, the vertical part to rectangular alone and the angle to polar
    // alone. Mode 1, for example, enables distance and vertical and disables the angle. Disabling
    // leaves the record's numbers as they are, so they are still there when the user switches
    // back.
    const BOOL bDistance = nMode != kByMark;
    const BOOL bVertical = nMode == kRectangular;
    const BOOL bAngle = nMode == kPolar;
    for (UINT nID : {1604u, 1605u, 1201u})
        Enable(nID, bDistance);
    for (UINT nID : {1606u, 1607u, 1202u})
        Enable(nID, bVertical);
    for (UINT nID : {1608u, 1609u, 1203u})
        Enable(nID, bAngle);
}

void CTransformMoveDlg::OnCoordinatesClicked(UINT nID)
{
    // The message map passes only 1601 to 1603, which keeps the mode within 0 to 2: 1603 gives 2,
    // by mark.
    m_record.nCoordinateMode = static_cast<int>(nID - 1601);
    ApplyCoordinateMode();
}

// These three change the record alone, 0 for fixed and 1 for marked: 1607 gives 1607 - 1606 = 1.
// Which edits are enabled depends on the coordinate mode, not on these.
void CTransformMoveDlg::OnDistanceClicked(UINT nID) { m_record.nDistanceMode = static_cast<int>(nID - 1604); }
void CTransformMoveDlg::OnVerticalClicked(UINT nID) { m_record.nVerticalMode = static_cast<int>(nID - 1606); }
void CTransformMoveDlg::OnAngleClicked(UINT nID) { m_record.nAngleMode = static_cast<int>(nID - 1608); }

// Writing the number back shows the user what was taken: an entry of -5 turns into 0.0. The
// vertical and angle handlers work the same way.
void CTransformMoveDlg::OnDistanceLeft()
{
    m_record.dDistance = ReadNotNegative(1201);
    ShowNumber(1201, m_record.dDistance);
}

void CTransformMoveDlg::OnVerticalLeft()
{
    m_record.dVertical = ReadNotNegative(1202);
    ShowNumber(1202, m_record.dVertical);
}

void CTransformMoveDlg::OnAngleLeft()
{
    m_record.dAngle = ReadNotNegative(1203);
    ShowNumber(1203, m_record.dAngle);
}

// ---- Rotate ------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTransformRotateDlg, CTransformDlg)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnModeClicked)
    ON_EN_KILLFOCUS(1201, OnAngleLeft)
END_MESSAGE_MAP()

BOOL CTransformRotateDlg::OnInitDialog()
{
    CTransformDlg::OnInitDialog();
    Check(1601, m_record.nAngleMode == 0);
    Check(1602, m_record.nAngleMode == 1);
    // The angle can be typed in fixed mode only. A mode other than 0 or 1 checks neither radio and
    // leaves the edit disabled.
    Enable(1201, m_record.nAngleMode == 0);
    ShowNumber(1201, m_record.dAngle);
    SetSpinRanges(1901, 1901);
    return TRUE;
}

void CTransformRotateDlg::OnModeClicked(UINT nID)
{
    m_record.nAngleMode = static_cast<int>(nID - 1601);
    // Repeats the rule of OnInitDialog after a click. The edit is disabled but not cleared, so the
    // angle reappears usable when fixed is chosen again.
    Enable(1201, nID == 1601);
}

void CTransformRotateDlg::OnAngleLeft()
{
    m_record.dAngle = ReadNotNegative(1201);
    ShowNumber(1201, m_record.dAngle);
}

// ---- Scale -------------------------------------------------------------------------------

BEGIN_MESSAGE_MAP(CTransformScaleDlg, CTransformDlg)
    ON_CONTROL_RANGE(BN_CLICKED, 1601, 1602, OnModeClicked)
    ON_EN_KILLFOCUS(1201, OnFirstLeft)
    ON_EN_KILLFOCUS(1202, OnSecondLeft)
END_MESSAGE_MAP()

BOOL CTransformScaleDlg::OnInitDialog()
{
    CTransformDlg::OnInitDialog();
    Check(1601, m_record.nScaleMode == 0);
    Check(1602, m_record.nScaleMode == 1);
    // One mode governs both numbers, so the two edits are enabled and disabled together, here and
    // in OnModeClicked.
    Enable(1201, m_record.nScaleMode == 0);
    Enable(1202, m_record.nScaleMode == 0);
    ShowNumber(1201, m_record.dScale1);
    ShowNumber(1202, m_record.dScale2);
    SetSpinRanges(1901, 1902);
    return TRUE;
}

void CTransformScaleDlg::OnModeClicked(UINT nID)
{
    m_record.nScaleMode = static_cast<int>(nID - 1601);
    Enable(1201, nID == 1601);
    Enable(1202, nID == 1601);
}

void CTransformScaleDlg::OnFirstLeft()
{
    m_record.dScale1 = ReadNotNegative(1201);
    ShowNumber(1201, m_record.dScale1);
}

// A second ratio of nothing would flatten the object: it becomes 1.
void CTransformScaleDlg::OnSecondLeft()
{
    // An entry of -2 is read as 0 and so ends as 1.0 too, while 0.5 is kept.
    const double d = ReadNotNegative(1202);
    m_record.dScale2 = d > 0 ? d : 1.0;
    ShowNumber(1202, m_record.dScale2);
}
