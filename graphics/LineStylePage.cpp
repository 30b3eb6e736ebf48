/*
 * Fills a property page from an attached line and two arrows and writes each edit straight back
 * into them. Attach has to come before the window is created, because OnInitDialog decides from
 * the three pointers which controls to load and which to disable. The change handlers store a
 * value and then invalidate the preview; those for the line also copy it over the arrows'
 * outlines. Filling a field can raise the same notice as typing in it, so m_bUpdatingFields is set
 * around such writes. Width, length, angle and ratio are kept as whole hundredths and shown with
 * two decimals.
 */
#include "graphics/LineStylePage.h"

#include <cmath>
#include <cstring>

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/NumberFields.h"
#include "platform/base/Resource.h"
#include "platform/ui/MessageMap.h"

namespace {

// Hundredths of a millimetre, the unit of LineAttr::nWidth: 25 is 0.25 mm and 225 is 2.25 mm.
const DWORD kLinePageWidthPresets[] = {25, 50, 75, 100, 125, 150, 175, 200, 225};
constexpr int kLinePageCompoundKinds = 5;
// Dash types count from 0, so the number of list entries is one more than the last type.
constexpr int kLinePageDashTypes = kDashLast + 1;
// Kinds 0 to 8 are offered. A kind added here also needs a case in ApplyArrowEnabling, or its
// length, angle and ratio fields stay disabled.
constexpr int kLinePageArrowKinds = 9;

// The arrow fields of the start head and of the end head: kind, length, angle, ratio.
struct LinePageArrowControls {
    UINT nKind;
    UINT nLength;
    UINT nAngle;
    UINT nRatio;
};
// Index 0 is the start head and 1 the end head, the same numbering that ArrowOf uses.
const LinePageArrowControls kLinePageArrowControls[2] = {
    {IDC_START_ARROW_KIND, IDC_START_ARROW_LENGTH, IDC_START_ARROW_ANGLE, IDC_START_ARROW_RATIO},
    {IDC_END_ARROW_KIND, IDC_END_ARROW_LENGTH, IDC_END_ARROW_ANGLE, IDC_END_ARROW_RATIO},
};

// The template is a local static, built on the first call, so the registration below and the
// page's constructor get the same object whichever comes first.
const CDialogTemplate& LineStylePageTemplate()
{
    static const CDialogTemplate t = [] {
        // Without CBS_HASSTRINGS these owner-drawn lists hold bare item values and no text. The
        // width list below does have the flag, as its edit part needs text.
        constexpr DWORD kSampleList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
        CDialogTemplate d(u"线型", 250, 204, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"线条", IDC_STATIC, 6, 4, 238, 82);
        d.AddLabel(u"颜色(&C):", IDC_STATIC, 14, 19, 40, 10);
        d.AddPushButton(u"", IDC_LINE_COLOUR, 56, 16, 60, 14);
        d.AddLabel(u"粗细(&W):", IDC_STATIC, 126, 19, 36, 10);
        d.AddComboBox(IDC_LINE_WIDTH, 164, 16, 72, 120,
                      CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"线型(&D):", IDC_STATIC, 14, 40, 40, 10);
        d.AddComboBox(IDC_LINE_DASH, 56, 37, 60, 140, kSampleList);
        d.AddLabel(u"线端(&E):", IDC_STATIC, 126, 40, 36, 10);
        d.AddComboBox(IDC_LINE_END, 164, 37, 72, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"复合(&M):", IDC_STATIC, 14, 61, 40, 10);
        d.AddComboBox(IDC_LINE_COMPOUND, 56, 58, 60, 80, kSampleList);
        d.AddGroupBox(u"箭头", IDC_STATIC, 6, 90, 238, 76);
        d.AddLabel(u"始端样式:", IDC_STATIC, 14, 104, 40, 10);
        d.AddComboBox(IDC_START_ARROW_KIND, 56, 101, 60, 120, kSampleList);
        d.AddLabel(u"末端样式:", IDC_STATIC, 126, 104, 36, 10);
        d.AddComboBox(IDC_END_ARROW_KIND, 164, 101, 72, 120, kSampleList);
        d.AddLabel(u"长度:", IDC_STATIC, 14, 122, 40, 10);
        d.AddEdit(IDC_START_ARROW_LENGTH, 56, 119, 60, 13);
        d.AddEdit(IDC_END_ARROW_LENGTH, 164, 119, 72, 13);
        d.AddLabel(u"角度:", IDC_STATIC, 14, 137, 40, 10);
        d.AddEdit(IDC_START_ARROW_ANGLE, 56, 134, 60, 13);
        d.AddEdit(IDC_END_ARROW_ANGLE, 164, 134, 72, 13);
        d.AddLabel(u"比例:", IDC_STATIC, 14, 152, 40, 10);
        d.AddEdit(IDC_START_ARROW_RATIO, 56, 149, 60, 13);
        d.AddEdit(IDC_END_ARROW_RATIO, 164, 149, 72, 13);
        // The preview is painted by the page into this control's rectangle.
        d.AddControl(u"STATIC", u"", IDC_LINE_PREVIEW, SS_ETCHEDFRAME, 6, 170, 238, 30);
        // The frame is hidden so that it cannot paint over the preview; only its rectangle is
        // used. back() must still be the control added just above, so nothing may be added in
        // between.
        d.m_arrControls.back().dwStyle &= ~WS_VISIBLE;
        return d;
    }();
    return t;
}

const bool g_bLineStylePageRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_LINE_STYLE_PAGE, &LineStylePageTemplate());
    return true;
}();

CString LoadLinePageText(UINT nID)
{
    CString str;
    str.LoadString(nID);
    return str;
}

} // namespace

// The two range entries rely on the ids of all six arrow edit fields lying between
// IDC_END_ARROW_ANGLE and IDC_START_ARROW_LENGTH. A field numbered outside that span would take
// typing without passing it on to the arrow.
BEGIN_MESSAGE_MAP(CLineStylePage, CPropertyPage)
    ON_WM_PAINT()
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
    ON_CBN_EDITCHANGE(IDC_LINE_WIDTH, OnWidthEdited)
    ON_CBN_SELCHANGE(IDC_LINE_WIDTH, OnWidthChosen)
    ON_CBN_KILLFOCUS(IDC_LINE_WIDTH, ShowAllFields)
    ON_CBN_SELCHANGE(IDC_LINE_DASH, OnDashChosen)
    ON_CBN_SELCHANGE(IDC_LINE_COMPOUND, OnCompoundChosen)
    ON_CBN_SELCHANGE(IDC_LINE_END, OnEndChosen)
    ON_CBN_SELCHANGE(IDC_START_ARROW_KIND, OnStartKindChosen)
    ON_CBN_SELCHANGE(IDC_END_ARROW_KIND, OnEndKindChosen)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_END_ARROW_ANGLE, IDC_START_ARROW_LENGTH, OnArrowFieldChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_END_ARROW_ANGLE, IDC_START_ARROW_LENGTH, OnFieldLeft)
END_MESSAGE_MAP()

CLineStylePage::CLineStylePage() : CPropertyPage(&LineStylePageTemplate())
{
    (void)g_bLineStylePageRegistered;
    m_nIDTemplate = IDD_LINE_STYLE_PAGE;
}

// The page keeps the pointers without owning what they point to, so the targets must outlive it.
// Each present target is copied whole at this moment; calling again moves the point that Cancel
// returns to. A null pointer leaves the matching copy as it was.
void CLineStylePage::Attach(LineAttr* pLine, QLArrow* pStart, QLArrow* pEnd)
{
    m_pLine = pLine;
    m_pStart = pStart;
    m_pEnd = pEnd;
    if (pLine)
        std::memcpy(&m_lineCopy, pLine, sizeof(LineAttr));
    if (pStart)
        std::memcpy(&m_startCopy, pStart, sizeof(QLArrow));
    if (pEnd)
        std::memcpy(&m_endCopy, pEnd, sizeof(QLArrow));
}

// Because whole arrows were kept, this also undoes the outlines that SyncArrowOutlines wrote. The
// controls are not refreshed, so they go on showing the edited values.
void CLineStylePage::RestoreTargets()
{
    if (m_pLine)
        std::memcpy(m_pLine, &m_lineCopy, sizeof(LineAttr));
    if (m_pStart)
        std::memcpy(m_pStart, &m_startCopy, sizeof(QLArrow));
    if (m_pEnd)
        std::memcpy(m_pEnd, &m_endCopy, sizeof(QLArrow));
}

// The controls are subclassed first, since the two fill methods work through the member combos and
// these need their windows by then.
BOOL CLineStylePage::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    m_pickerColour.SubclassDlgItem(IDC_LINE_COLOUR, this);
    m_comboWidth.SubclassDlgItem(IDC_LINE_WIDTH, this);
    m_comboDash.SubclassDlgItem(IDC_LINE_DASH, this);
    m_comboCompound.SubclassDlgItem(IDC_LINE_COMPOUND, this);
    m_comboStartKind.SubclassDlgItem(IDC_START_ARROW_KIND, this);
    m_comboEndKind.SubclassDlgItem(IDC_END_ARROW_KIND, this);
    // Writing the length field would otherwise call OnArrowFieldChanged, which would read the text
    // back into the arrow while the page is still loading.
    m_bUpdatingFields = TRUE;
    InitLineControls();
    InitArrowControls();
    m_bUpdatingFields = FALSE;
    return TRUE;
}

void CLineStylePage::SetHost(void* pHost)
{
    m_pHost = pHost;
    m_comboWidth.SetHost(pHost);
    m_comboDash.SetHost(pHost);
}

// The lists are filled and given a first selection even without a line, so that the disabled
// controls are not blank.
void CLineStylePage::InitLineControls()
{
    // The strings must be added in the order of EndChoice: the list is unsorted, and OnEndChosen
    // takes the selected index as the choice.
    CComboBox* pEnd = static_cast<CComboBox*>(GetDlgItem(IDC_LINE_END));
    pEnd->AddString(LoadLinePageText(IDS_END_ROUND));
    pEnd->AddString(LoadLinePageText(IDS_END_SQUARE));
    pEnd->AddString(LoadLinePageText(IDS_END_HEADLESS));

    for (int i = 0; i < kLinePageCompoundKinds; ++i)
        m_comboCompound.AddValue(static_cast<WORD>(i));
    m_comboCompound.SetCurSel(0);
    for (int i = 0; i < kLinePageDashTypes; ++i)
        m_comboDash.AddValue(static_cast<WORD>(i));
    m_comboDash.SetCurSel(0);
    for (DWORD nPreset : kLinePageWidthPresets)
        m_comboWidth.AddValue(nPreset);
    m_comboWidth.SetCurSel(0);

    // Red stands in when there is no line to take a colour from, so the arrow samples still have
    // one.
    const COLORREF crLine = m_pLine ? m_pLine->crColor : RGB(255, 0, 0);
    m_pickerColour.SetDefaultText(u"");
    m_pickerColour.SetSelectedColour(crLine);
    m_comboStartKind.SetSampleColour(crLine);
    m_comboEndKind.SetSampleColour(crLine);
    // Everything below reads through m_pLine, so the method has to end here without one.
    if (!m_pLine) {
        for (UINT nID : {IDC_LINE_COLOUR, IDC_LINE_WIDTH, IDC_LINE_DASH, IDC_LINE_END})
            property_pages::EnableControl(m_hWnd, nID, FALSE);
        return;
    }
    m_comboCompound.SetSampleColour(m_pLine->crColor);
    m_comboCompound.SelectValue(static_cast<WORD>(m_pLine->GetCompound()));
    m_comboDash.SetSampleColour(m_pLine->crColor);
    m_comboDash.SelectValue(m_pLine->byDashType);
    m_comboWidth.SetSampleColour(m_pLine->crColor);
    m_comboWidth.SelectValue(m_pLine->nWidth);
    // The text is written from the stored width after the list selection, so a width that is no
    // preset shows too: 110 appears as 1.10.
    SetDlgItemScaled(m_hWnd, IDC_LINE_WIDTH, static_cast<int>(m_pLine->nWidth), u"%.2f", IDS_UNIT_MM, 100);
    // Headless is tested before the square cap, so a line that reports both is shown as headless.
    EndChoice choice = kEndRound;
    if (m_pLine->IsHeadless())
        choice = kEndHeadless;
    else if (m_pLine->HasSquareCap())
        choice = kEndSquare;
    pEnd->SetCurSel(choice);
}

void CLineStylePage::InitArrowControls()
{
    for (int nArrow = 0; nArrow < 2; ++nArrow) {
        CLineArrowStyleComboxEx& combo = nArrow == 0 ? m_comboStartKind : m_comboEndKind;
        for (int i = 0; i < kLinePageArrowKinds; ++i)
            combo.AddValue(static_cast<BYTE>(i));
        combo.SetCurSel(0);
        const QLArrow* pArrow = ArrowOf(nArrow);
        const LinePageArrowControls& ids = kLinePageArrowControls[nArrow];
        // A missing arrow leaves its four controls disabled with the first kind selected, and the
        // loop goes on to the other head.
        if (!pArrow) {
            for (UINT nID : {ids.nKind, ids.nLength, ids.nAngle, ids.nRatio})
                property_pages::EnableControl(m_hWnd, nID, FALSE);
            continue;
        }
        combo.SelectValue(pArrow->byKind);
        ShowArrowFields(nArrow);
        ApplyArrowEnabling(nArrow);
    }
}

void CLineStylePage::ShowArrowFields(int nArrow)
{
    const QLArrow* pArrow = ArrowOf(nArrow);
    if (!pArrow)
        return;
    // The former value is put back at the end instead of FALSE. OnInitDialog and ShowAllFields
    // call this with the flag already set, and clearing it here would end their protection early.
    const BOOL bWasUpdating = m_bUpdatingFields;
    m_bUpdatingFields = TRUE;
    const LinePageArrowControls& ids = kLinePageArrowControls[nArrow];
    SetDlgItemScaled(m_hWnd, static_cast<int>(ids.nLength), pArrow->nLength, u"%.2f", IDS_UNIT_MM, 100);
    // The percent sign is part of the format, so no unit string is passed: a stored 5000 appears
    // as 50.00 %.
    SetDlgItemScaled(m_hWnd, static_cast<int>(ids.nRatio), pArrow->nRatio, u"%.2f %%", 0, 100);
    SetDlgItemScaled(m_hWnd, static_cast<int>(ids.nAngle), pArrow->nAngle, u"%.2f", IDS_UNIT_DEGREE, 100);
    m_bUpdatingFields = bWasUpdating;
}

// Leaving a field rewrites all seven in their formats.
void CLineStylePage::ShowAllFields()
{
    const BOOL bWasUpdating = m_bUpdatingFields;
    m_bUpdatingFields = TRUE;
    if (m_pLine)
        SetDlgItemScaled(m_hWnd, IDC_LINE_WIDTH, static_cast<int>(m_pLine->nWidth), u"%.2f", IDS_UNIT_MM, 100);
    ShowArrowFields(0);
    ShowArrowFields(1);
    m_bUpdatingFields = bWasUpdating;
}

// Kinds 1-4 and 7 have a length and an angle, 5 and 6 a ratio too, 8 only a length.
void CLineStylePage::ApplyArrowEnabling(int nArrow)
{
    const QLArrow* pArrow = ArrowOf(nArrow);
    if (!pArrow)
        return;
    const int nKind = pArrow->byKind;
    // All three start disabled, so kind 0 and any kind above 8 leave the arrow with no field to
    // edit.
    BOOL bLength = FALSE;
    BOOL bAngle = FALSE;
    BOOL bRatio = FALSE;
    if ((nKind >= 1 && nKind <= 4) || nKind == 7) {
        bLength = bAngle = TRUE;
    } else if (nKind == 5 || nKind == 6) {
        bLength = bAngle = bRatio = TRUE;
    } else if (nKind == 8) {
        bLength = TRUE;
    }
    const LinePageArrowControls& ids = kLinePageArrowControls[nArrow];
    // Disabling a field leaves the number in the arrow alone, so a ratio set for kind 5 is still
    // there after switching to kind 1 and back.
    property_pages::EnableControl(m_hWnd, ids.nLength, bLength);
    property_pages::EnableControl(m_hWnd, ids.nAngle, bAngle);
    property_pages::EnableControl(m_hWnd, ids.nRatio, bRatio);
}

// The whole line record is copied, so whatever an outline held before is lost. This runs on edits
// of the line and not while the page loads: an arrow keeps its own outline until the line is first
// changed.
void CLineStylePage::SyncArrowOutlines()
{
    if (!m_pLine)
        return;
    if (m_pStart)
        std::memcpy(&m_pStart->outline, m_pLine, sizeof(LineAttr));
    if (m_pEnd)
        std::memcpy(&m_pEnd->outline, m_pLine, sizeof(LineAttr));
}

// Nothing can be invalidated before the window exists. The background is not erased because
// DrawPreview fills the entire frame itself, and erasing first would only flicker.
void CLineStylePage::RepaintPreview()
{
    if (!m_hWnd)
        return;
    const CRect rc = property_pages::ControlRect(m_hWnd, IDC_LINE_PREVIEW);
    InvalidateRect(&rc, /*bErase=*/FALSE);
}

// The message carries the chosen colour in wParam. It has to be in the line before
// SyncArrowOutlines runs, since the outlines are copied from there.
LRESULT CLineStylePage::OnColourAccepted(WPARAM wParam, LPARAM)
{
    if (!m_pLine)
        return 0;
    const auto crColour = static_cast<COLORREF>(wParam);
    m_pLine->crColor = crColour;
    m_comboWidth.SetSampleColour(crColour);
    m_comboDash.SetSampleColour(crColour);
    m_comboStartKind.SetSampleColour(crColour);
    m_comboEndKind.SetSampleColour(crColour);
    SyncArrowOutlines();
    RepaintPreview();
    return 0;
}

// The field is not reformatted here, as that would change the text under the user's caret;
// ShowAllFields does it when the focus leaves.
void CLineStylePage::OnWidthEdited()
{
    if (m_bUpdatingFields || !m_pLine)
        return;
    // A stroke has no negative width: the typed size counts as it stands.
    const int nWidth = GetDlgItemScaled(m_hWnd, IDC_LINE_WIDTH, 100);
    // The negation is done in long long because the smallest int has no positive counterpart in
    // int: -2147483648 becomes 2147483648, which fits a DWORD. A typed -0.5, read as -50, is
    // stored as 50.
    m_pLine->nWidth = static_cast<DWORD>(nWidth < 0 ? -static_cast<long long>(nWidth) : nWidth);
    SyncArrowOutlines();
    RepaintPreview();
}

// The width comes from the selected item's value and not from the text. It is stored before
// ShowAllFields, which formats the field from the record.
void CLineStylePage::OnWidthChosen()
{
    if (!m_pLine || m_comboWidth.GetCurSel() < 0)
        return;
    m_pLine->nWidth = m_comboWidth.GetSelectedValue();
    ShowAllFields();
    SyncArrowOutlines();
    RepaintPreview();
}

void CLineStylePage::OnDashChosen()
{
    if (!m_pLine || m_comboDash.GetCurSel() < 0)
        return;
    m_pLine->byDashType = static_cast<BYTE>(m_comboDash.GetSelectedValue());
    SyncArrowOutlines();
    RepaintPreview();
}

void CLineStylePage::OnCompoundChosen()
{
    if (!m_pLine || m_comboCompound.GetCurSel() < 0)
        return;
    m_pLine->SetCompound(m_comboCompound.GetSelectedValue());
    SyncArrowOutlines();
    RepaintPreview();
}

// Headless is cleared first, so that picking round or square takes a line out of that state. The
// cap is set only for those two choices.
void CLineStylePage::OnEndChosen()
{
    // With nothing selected the message returns CB_ERR, which is -1, and the test below drops it.
    const int nChoice = static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_LINE_END, CB_GETCURSEL, 0, 0));
    if (!m_pLine || nChoice < 0)
        return;
    m_pLine->SetHeadless(false);
    if (nChoice == kEndHeadless)
        m_pLine->SetHeadless(true);
    else
        m_pLine->SetSquareCap(nChoice == kEndSquare);
    SyncArrowOutlines();
    RepaintPreview();
}

// The kind is stored first because ApplyArrowEnabling reads it back from the arrow. The line has
// not changed, so the outlines need no copying.
void CLineStylePage::OnStartKindChosen()
{
    if (!m_pStart || m_comboStartKind.GetCurSel() < 0)
        return;
    m_pStart->byKind = m_comboStartKind.GetSelectedValue();
    ApplyArrowEnabling(0);
    RepaintPreview();
}

void CLineStylePage::OnEndKindChosen()
{
    if (!m_pEnd || m_comboEndKind.GetCurSel() < 0)
        return;
    m_pEnd->byKind = m_comboEndKind.GetSelectedValue();
    ApplyArrowEnabling(1);
    RepaintPreview();
}

// The control id tells both the head and the member. For IDC_END_ARROW_RATIO the first pass
// matches no start field and continues; the second stores the value in the end arrow's nRatio,
// repaints and returns. Fields of a missing arrow are ignored.
void CLineStylePage::OnArrowFieldChanged(UINT nID)
{
    if (m_bUpdatingFields)
        return;
    for (int nArrow = 0; nArrow < 2; ++nArrow) {
        QLArrow* pArrow = ArrowOf(nArrow);
        const LinePageArrowControls& ids = kLinePageArrowControls[nArrow];
        if (!pArrow)
            continue;
        // The text is scaled to hundredths, so a typed 12.5 is stored as 1250.
        const int nValue = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), 100);
        if (nID == ids.nLength)
            pArrow->nLength = nValue;
        else if (nID == ids.nAngle)
            pArrow->nAngle = nValue;
        else if (nID == ids.nRatio)
            pArrow->nRatio = nValue;
        else
            continue;
        RepaintPreview();
        return;
    }
}

void CLineStylePage::OnFieldLeft(UINT) { ShowAllFields(); }
