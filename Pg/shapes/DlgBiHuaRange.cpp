/*
 * Edits which strokes of a character are shown: a display mode and a start and end position.
 * Attach copies the stroke's settings into the page's own fields, and the controls change only
 * those fields. The stroke itself is written in ApplyTo, which passes the raw numbers through
 * StrokeRangeToStore first, so the edits may hold out-of-range or reversed positions until then.
 */
#include "Pg/shapes/DlgBiHuaRange.h"

#include <algorithm>
#include <utility>

#include "Pg/shapes/ChineseStroke.h"
#include "Pg/shapes/DlgBiHuaShared.h"
#include "platform/base/String.h"
#include "platform/ui/ComboBox.h"
#include "platform/ui/MessageMap.h"

namespace dlg_bihua_range {

constexpr UINT kIdsFirstMode = 7053;
// The order must match the consecutive texts that start at kIdsFirstMode: entry 3,
// kStrokeModeWholeAndRange, takes text 7053 + 3 = 7056.
constexpr WORD kModes[] = {kStrokeModeWhole,    kStrokeModeWholeAndOne, kStrokeModeWholeUpToCurrent,
                           kStrokeModeWholeAndRange, kStrokeModeOne, kStrokeModeUpToCurrent,
                           kStrokeModeRange};

BOOL UsesEnd(WORD wMode)
{
    return wMode == kStrokeModeWholeAndRange || wMode == kStrokeModeRange;
}

// Holds a 1-based position to the character: of 8 strokes, 12 gives 8 and 0 gives 1. Without
// strokes, 5 gives 0, which the caller's lower bound absorbs.
BYTE ClampStroke(BYTE by, int nStrokes)
{
    if (by > nStrokes)
        return static_cast<BYTE>(std::min(nStrokes, 255));
    return by == 0 ? 1 : by;
}

} // namespace dlg_bihua_range

BEGIN_MESSAGE_MAP(CDlgBiHuaRange, CPropertyPage)
    ON_CBN_SELCHANGE(IDC_BIHUA_CHARACTERS, OnModeChanged)
    ON_EN_KILLFOCUS(IDC_BIHUA_FIRST_EDIT, OnStartLeft)
    ON_EN_KILLFOCUS(IDC_BIHUA_SECOND_EDIT, OnEndLeft)
END_MESSAGE_MAP()

CDlgBiHuaRange::CDlgBiHuaRange() : CPropertyPage(BiHuaTemplate(IDD_BIHUA_RANGE))
{
    m_nIDTemplate = IDD_BIHUA_RANGE;
}

void CDlgBiHuaRange::Attach(CChineseStroke* pStroke)
{
    m_pStroke = pStroke;
    m_wMode = pStroke->GetDisplayMode();
    m_byStart = static_cast<BYTE>(pStroke->GetRangeStart() + 1);
    m_byEnd = static_cast<BYTE>(pStroke->GetRangeEnd() + 1);
}

BOOL CDlgBiHuaRange::OnInitDialog()
{
    using namespace dlg_bihua_range;
    CPropertyPage::OnInitDialog();
    if (auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS))) {
        for (int i = 0; i < static_cast<int>(std::size(kModes)); ++i) {
            CString strMode;
            strMode.LoadString(kIdsFirstMode + static_cast<UINT>(i));
            const int nItem = pList->AddString(strMode);
            pList->SetItemData(nItem, kModes[i]);
        }
        // The first row is only the fallback for a mode that is not listed; m_wMode keeps its
        // value. Rows are matched by item data, so their order does not matter here.
        pList->SetCurSel(0);
        for (int i = 0; i < pList->GetCount(); ++i) {
            if (pList->GetItemData(i) == m_wMode)
                pList->SetCurSel(i);
        }
    }
    EnableEdits();
    SetDlgItemInt(IDC_BIHUA_FIRST_EDIT, m_byStart, TRUE);
    SetDlgItemInt(IDC_BIHUA_SECOND_EDIT, m_byEnd, TRUE);
    return TRUE;
}

BOOL CDlgBiHuaRange::OnKillActive()
{
    OnStartLeft();
    OnEndLeft();
    return CPropertyPage::OnKillActive();
}

void CDlgBiHuaRange::EnableEdits()
{
    using namespace dlg_bihua_range;
    BOOL bStart = FALSE;
    BOOL bEnd = FALSE;
    switch (m_wMode) {
    case kStrokeModeWhole:
        break;
    case kStrokeModeWholeAndOne:
    case kStrokeModeWholeUpToCurrent:
    case kStrokeModeOne:
    case kStrokeModeUpToCurrent:
        bStart = TRUE;
        break;
    case kStrokeModeWholeAndRange:
    case kStrokeModeRange:
        bStart = TRUE;
        bEnd = TRUE;
        break;
    default:
        // Another value is only stored.
        return;
    }
    if (CWnd* pStart = GetDlgItem(IDC_BIHUA_FIRST_EDIT))
        pStart->EnableWindow(bStart);
    if (CWnd* pEnd = GetDlgItem(IDC_BIHUA_SECOND_EDIT))
        pEnd->EnableWindow(bEnd);
}

void CDlgBiHuaRange::OnModeChanged()
{
    auto* pList = static_cast<CComboBox*>(GetDlgItem(IDC_BIHUA_CHARACTERS));
    if (pList == nullptr || pList->GetCurSel() < 0)
        return;
    m_wMode = static_cast<WORD>(pList->GetItemData(pList->GetCurSel()));
    EnableEdits();
}

void CDlgBiHuaRange::OnStartLeft()
{
    // An empty or non-numeric edit reads as 0, which StrokeRangeToStore later raises to 1.
    m_byStart = static_cast<BYTE>(GetDlgItemInt(IDC_BIHUA_FIRST_EDIT, nullptr, TRUE));
}

void CDlgBiHuaRange::OnEndLeft()
{
    m_byEnd = static_cast<BYTE>(GetDlgItemInt(IDC_BIHUA_SECOND_EDIT, nullptr, TRUE));
}

void StrokeRangeToStore(WORD wMode, BYTE byStart, BYTE byEnd, int nStrokes, BYTE* pbyFirst, BYTE* pbyLast)
{
    using namespace dlg_bihua_range;
    byStart = ClampStroke(byStart, nStrokes);
    byEnd = ClampStroke(byEnd, nStrokes);
    // Exchanged after clamping: a range from 9 to 3 in a character of 6 strokes becomes 6 and 3,
    // then 3 and 6, and is stored as 2 and 5.
    if (UsesEnd(wMode) && byEnd < byStart)
        std::swap(byStart, byEnd);
    *pbyFirst = static_cast<BYTE>(std::max(byStart - 1, 0));
    *pbyLast = static_cast<BYTE>(std::max(byEnd - 1, 0));
}

void CDlgBiHuaRange::ApplyTo()
{
    if (m_pStroke == nullptr)
        return;
    BYTE byFirst = 0;
    BYTE byLast = 0;
    // The count comes from the stroke as it is now, so a newly chosen character must be set before
    // this call, or the range is held to the old one.
    StrokeRangeToStore(m_wMode, m_byStart, m_byEnd, m_pStroke->GetStrokeCount(), &byFirst, &byLast);
    m_pStroke->SetDisplayMode(m_wMode);
    m_pStroke->SetRange(byFirst, byLast);
}
