/*
 * Edits one arrow head in place through a property page. Attach stores the caller's head and a
 * byte copy of it, OnInitDialog subclasses and fills the lists and then shows the head, and from
 * there each change handler writes straight into the head and invalidates the preview, which
 * OnPaint redraws. Cancel copies the kept bytes back. Because the page's own writes to its fields
 * raise the same change notices as typing, m_bUpdatingFields is set around them. The head must
 * outlive the page's use of it.
 */
#include "graphics/PageArrowDlg.h"

#include <cstring>

#include "graphics/PropertyPageIds.h"
#include "graphics/PropertyPageSupport.h"
#include "mathkit/LineEnds.h"
#include "mathkit/NumberFields.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr DWORD kArrowSampleList = CBS_DROPDOWNLIST | CBS_OWNERDRAWFIXED | WS_VSCROLL | WS_TABSTOP;
// Preset widths in hundredths of a millimetre: 25 is shown as 0.25.
constexpr DWORD kArrowOutlineWidths[] = {25, 50, 75, 100, 125, 150, 175, 200, 225};
// Kinds 0 to 8, the values FillLists adds; ApplyKindEnabling has to cover any kind added here.
constexpr int kArrowPageKinds = 9;
constexpr int kArrowPageDashTypes = kDashLast + 1;
// Stored integers are hundredths of what the fields show, so a length of 1250 reads 12.50.
constexpr int kArrowFieldDivisor = 100;
constexpr COLORREF kArrowFirstPickerColour = 255;

const CDialogTemplate& PageArrowTemplate()
{
    // Built on the first call, so the registration below and the constructor get the same template
    // whichever runs first.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"箭头", 250, 180, WS_CHILD | DS_SETFONT);
        d.AddGroupBox(u"箭头", IDC_STATIC, 6, 4, 238, 62);
        d.AddLabel(u"样式(&S):", IDC_STATIC, 14, 19, 40, 10);
        d.AddComboBox(IDC_ARROW_KIND, 56, 16, 60, 120, kArrowSampleList);
        d.AddLabel(u"长度(&L):", IDC_STATIC, 126, 19, 36, 10);
        d.AddEdit(IDC_ARROW_LENGTH, 164, 16, 72, 13);
        d.AddLabel(u"角度(&A):", IDC_STATIC, 14, 40, 40, 10);
        d.AddEdit(IDC_ARROW_ANGLE, 56, 37, 60, 13);
        d.AddLabel(u"比例(&R):", IDC_STATIC, 126, 40, 36, 10);
        d.AddEdit(IDC_ARROW_RATIO, 164, 37, 72, 13);
        d.AddGroupBox(u"箭头线条", IDC_ARROW_OUTLINE_GROUP, 6, 70, 238, 56);
        d.AddLabel(u"颜色(&C):", IDC_STATIC, 14, 85, 40, 10);
        d.AddPushButton(u"", IDC_ARROW_COLOUR, 56, 82, 60, 14);
        d.AddLabel(u"粗细(&W):", IDC_STATIC, 126, 85, 36, 10);
        d.AddComboBox(IDC_ARROW_OUTLINE_WIDTH, 164, 82, 72, 120,
                      CBS_DROPDOWN | CBS_OWNERDRAWFIXED | CBS_HASSTRINGS | WS_VSCROLL | WS_TABSTOP);
        d.AddLabel(u"线型(&D):", IDC_STATIC, 14, 106, 40, 10);
        d.AddComboBox(IDC_ARROW_OUTLINE_DASH, 56, 103, 60, 140, kArrowSampleList);
        d.AddLabel(u"线端(&E):", IDC_STATIC, 126, 106, 36, 10);
        d.AddComboBox(IDC_ARROW_OUTLINE_END, 164, 103, 72, 60, CBS_DROPDOWNLIST | WS_VSCROLL | WS_TABSTOP);
        // Marks the place of the preview; OnPaint takes the rectangle of this control and draws
        // the sample there.
        d.AddControl(u"STATIC", u"", IDC_ARROW_PREVIEW, SS_ETCHEDFRAME, 6, 132, 238, 40);
        return d;
    }();
    return t;
}

// Registers the template during static initialisation, under the ID the constructor stores in
// m_nIDTemplate.
const bool g_bPageArrowRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_ARROW, &PageArrowTemplate());
    return true;
}();

CString LoadArrowPageText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

// Everything to disable when there is no target. A new editing control belongs here too, or it
// would stay live on an inert page.
constexpr UINT kArrowPageControls[] = {IDC_ARROW_KIND,          IDC_ARROW_LENGTH,       IDC_ARROW_ANGLE,
                                       IDC_ARROW_RATIO,         IDC_ARROW_COLOUR,       IDC_ARROW_OUTLINE_WIDTH,
                                       IDC_ARROW_OUTLINE_DASH,  IDC_ARROW_OUTLINE_END,  IDC_ARROW_OUTLINE_GROUP};
// The part of the list above that ApplyKindEnabling switches on for the open kinds.
constexpr UINT kArrowOutlineControls[] = {IDC_ARROW_COLOUR, IDC_ARROW_OUTLINE_WIDTH, IDC_ARROW_OUTLINE_DASH,
                                          IDC_ARROW_OUTLINE_END, IDC_ARROW_OUTLINE_GROUP};

} // namespace

// The two range entries rely on angle, ratio and length having the consecutive IDs 1096 to 1098.
// Renumbering one of them would drop it from the range or draw in other controls.
BEGIN_MESSAGE_MAP(CPageArrowDlg, CPropertyPage)
    ON_WM_PAINT()
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
    ON_CBN_SELCHANGE(IDC_ARROW_KIND, OnKindChosen)
    ON_CBN_EDITCHANGE(IDC_ARROW_OUTLINE_WIDTH, OnWidthEdited)
    ON_CBN_SELCHANGE(IDC_ARROW_OUTLINE_WIDTH, OnWidthChosen)
    ON_CBN_KILLFOCUS(IDC_ARROW_OUTLINE_WIDTH, ShowOutlineWidth)
    ON_CBN_SELCHANGE(IDC_ARROW_OUTLINE_DASH, OnDashChosen)
    ON_CBN_SELCHANGE(IDC_ARROW_OUTLINE_END, OnEndChosen)
    ON_CONTROL_RANGE(EN_CHANGE, IDC_ARROW_ANGLE, IDC_ARROW_LENGTH, OnFieldChanged)
    ON_CONTROL_RANGE(EN_KILLFOCUS, IDC_ARROW_ANGLE, IDC_ARROW_LENGTH, OnFieldLeft)
END_MESSAGE_MAP()

CPageArrowDlg::CPageArrowDlg() : CPropertyPage(&PageArrowTemplate())
{
    (void)g_bPageArrowRegistered;
    m_nIDTemplate = IDD_PAGE_ARROW;
}

// Cancel goes back to the bytes copied here, not to those present when the page is first shown. A
// null head turns the page inert and leaves the old copy unused.
void CPageArrowDlg::Attach(QLArrow* pHead)
{
    m_pHead = pHead;
    if (pHead != nullptr)
        std::memcpy(&m_headCopy, pHead, sizeof(QLArrow));
}

void CPageArrowDlg::RestoreTarget()
{
    if (m_pHead != nullptr)
        std::memcpy(m_pHead, &m_headCopy, sizeof(QLArrow));
}

BOOL CPageArrowDlg::OnInitDialog()
{
    CPropertyPage::OnInitDialog();
    // The lists are subclassed before FillLists, which adds values through these wrapper objects.
    m_comboKind.SubclassDlgItem(IDC_ARROW_KIND, this);
    m_comboWidth.SubclassDlgItem(IDC_ARROW_OUTLINE_WIDTH, this);
    m_comboDash.SubclassDlgItem(IDC_ARROW_OUTLINE_DASH, this);
    m_pickerColour.SubclassDlgItem(IDC_ARROW_COLOUR, this);
    // Held over the whole filling, so that no notice raised by it is taken for an edit and written
    // to the head.
    m_bUpdatingFields = TRUE;
    FillLists();
    if (m_pHead == nullptr) {
        // Nothing to show or edit: the page stays inert rather than reading a missing head.
        for (UINT nID : kArrowPageControls)
            property_pages::EnableControl(m_hWnd, nID, FALSE);
    } else {
        ShowTarget();
    }
    m_bUpdatingFields = FALSE;
    return TRUE;
}

void CPageArrowDlg::FillLists()
{
    // Insertion order gives the indices that EndChoice names, round 0 and square 1. The list is
    // created without CBS_SORT, which would order it by text instead.
    if (auto* pEnd = static_cast<CComboBox*>(GetDlgItem(IDC_ARROW_OUTLINE_END))) {
        pEnd->AddString(LoadArrowPageText(IDS_END_ROUND));
        pEnd->AddString(LoadArrowPageText(IDS_END_SQUARE));
    }
    for (int i = 0; i < kArrowPageKinds; ++i)
        m_comboKind.AddValue(static_cast<BYTE>(i));
    m_comboKind.SetCurSel(0);
    for (int i = 0; i < kArrowPageDashTypes; ++i)
        m_comboDash.AddValue(static_cast<WORD>(i));
    for (DWORD nPreset : kArrowOutlineWidths)
        m_comboWidth.AddValue(nPreset);
}

void CPageArrowDlg::ShowTarget()
{
    const LineAttr& outline = m_pHead->outline;
    m_comboKind.SelectValue(m_pHead->byKind);
    ShowFields();
    m_comboDash.SelectValue(outline.byDashType);
    // The text is written after the selection, so the edit part ends up with the head's own width
    // even when it is no preset: 60 shows as 0.60.
    m_comboWidth.SelectValue(outline.nWidth);
    ShowOutlineWidth();
    m_pickerColour.SetDefaultText(u"");
    m_pickerColour.SetSelectedColour(kArrowFirstPickerColour);
    m_pickerColour.SetSelectedColour(outline.crColor);
    SetSampleColours(outline.crColor);
    ::SendDlgItemMessageW(m_hWnd, IDC_ARROW_OUTLINE_END, CB_SETCURSEL,
                          outline.HasSquareCap() ? kEndSquare : kEndRound, 0);
    ApplyKindEnabling();
}

void CPageArrowDlg::ShowFields()
{
    if (m_pHead == nullptr)
        return;
    // Saved and put back rather than cleared, because OnInitDialog calls this with the flag
    // already set and still has fields to fill.
    const BOOL bWasUpdating = m_bUpdatingFields;
    m_bUpdatingFields = TRUE;
    SetDlgItemScaled(m_hWnd, IDC_ARROW_LENGTH, m_pHead->nLength, u"%.2f", IDS_UNIT_MM, kArrowFieldDivisor);
    SetDlgItemScaled(m_hWnd, IDC_ARROW_RATIO, m_pHead->nRatio, u"%.2f %%", 0, kArrowFieldDivisor);
    SetDlgItemScaled(m_hWnd, IDC_ARROW_ANGLE, m_pHead->nAngle, u"%.2f", IDS_UNIT_DEGREE, kArrowFieldDivisor);
    m_bUpdatingFields = bWasUpdating;
}

// Also the handler for leaving the width box, where it replaces whatever was typed with the stored
// width in standard form.
void CPageArrowDlg::ShowOutlineWidth()
{
    if (m_pHead == nullptr)
        return;
    const BOOL bWasUpdating = m_bUpdatingFields;
    m_bUpdatingFields = TRUE;
    SetDlgItemScaled(m_hWnd, IDC_ARROW_OUTLINE_WIDTH, static_cast<int>(m_pHead->outline.nWidth), u"%.2f",
                     IDS_UNIT_MM, kArrowFieldDivisor);
    m_bUpdatingFields = bWasUpdating;
}

// Kinds 1-4 and 7 have a length and an angle, 5 and 6 a ratio too, 8 only a length; only
// the open kinds are stroked with an outline.
void CPageArrowDlg::ApplyKindEnabling()
{
    // Reads the head without a null check; both callers, ShowTarget and OnKindChosen, have made
    // sure of one. Kind 0 matches none of the three ranges, so length, angle and ratio are all
    // disabled.
    const int nKind = m_pHead->byKind;
    const BOOL bLength = nKind >= 1 && nKind <= 8;
    const BOOL bAngle = (nKind >= 1 && nKind <= 7);
    const BOOL bRatio = nKind == 5 || nKind == 6;
    property_pages::EnableControl(m_hWnd, IDC_ARROW_LENGTH, bLength);
    property_pages::EnableControl(m_hWnd, IDC_ARROW_ANGLE, bAngle);
    property_pages::EnableControl(m_hWnd, IDC_ARROW_RATIO, bRatio);
    const BOOL bOutline = nKind == kArrowHeadOpen || nKind == kArrowHeadOpenAhead;
    for (UINT nID : kArrowOutlineControls)
        property_pages::EnableControl(m_hWnd, nID, bOutline);
}

void CPageArrowDlg::SetSampleColours(COLORREF crColour)
{
    m_comboKind.SetSampleColour(crColour);
    m_comboDash.SetSampleColour(crColour);
    m_comboWidth.SetSampleColour(crColour);
}

void CPageArrowDlg::RepaintPreview()
{
    if (!::IsWindow(m_hWnd))
        return;
    const CRect rc = property_pages::ControlRect(m_hWnd, IDC_ARROW_PREVIEW);
    // No erase is needed, as DrawPreview begins by filling the whole frame; erasing first would
    // only add flicker.
    InvalidateRect(&rc, /*bErase=*/FALSE);
}

void CPageArrowDlg::OnKindChosen()
{
    // An index below 0 means that nothing is selected, so there is no value to take.
    if (m_pHead == nullptr || m_comboKind.GetCurSel() < 0)
        return;
    m_pHead->byKind = m_comboKind.GetSelectedValue();
    ApplyKindEnabling();
    RepaintPreview();
}

void CPageArrowDlg::OnFieldChanged(UINT nID)
{
    if (m_bUpdatingFields || m_pHead == nullptr)
        return;
    // Only the head is updated while the user types. Reformatting the field here would disturb the
    // text under the caret, so that waits for OnFieldLeft.
    const int nValue = GetDlgItemScaled(m_hWnd, static_cast<int>(nID), kArrowFieldDivisor);
    if (nID == IDC_ARROW_LENGTH)
        m_pHead->nLength = nValue;
    else if (nID == IDC_ARROW_ANGLE)
        m_pHead->nAngle = nValue;
    else if (nID == IDC_ARROW_RATIO)
        m_pHead->nRatio = nValue;
    else
        return;
    RepaintPreview();
}

// Shows all three fields again from the head, so text that was typed loosely takes its stored
// value and unit.
void CPageArrowDlg::OnFieldLeft(UINT) { ShowFields(); }

LRESULT CPageArrowDlg::OnColourAccepted(WPARAM wParam, LPARAM)
{
    if (m_pHead == nullptr)
        return 0;
    const auto crColour = static_cast<COLORREF>(wParam);
    m_pHead->outline.crColor = crColour;
    // Stroke and fill take the same colour, so the head stays in one colour whichever of the two
    // its kind uses.
    m_pHead->fill.crColor = crColour;
    SetSampleColours(crColour);
    RepaintPreview();
    return 0;
}

void CPageArrowDlg::OnWidthEdited()
{
    if (m_bUpdatingFields || m_pHead == nullptr)
        return;
    // A stroke has no negative width: the typed size counts as it stands.
    const int nWidth = GetDlgItemScaled(m_hWnd, IDC_ARROW_OUTLINE_WIDTH, kArrowFieldDivisor);
    // Widened before the negation, since the smallest int has no positive counterpart in int. A
    // typed -0.50 gives -50 and is stored as 50.
    m_pHead->outline.nWidth = static_cast<DWORD>(nWidth < 0 ? -static_cast<long long>(nWidth) : nWidth);
    RepaintPreview();
}

void CPageArrowDlg::OnWidthChosen()
{
    if (m_pHead == nullptr || m_comboWidth.GetCurSel() < 0)
        return;
    m_pHead->outline.nWidth = m_comboWidth.GetSelectedValue();
    // Puts the chosen preset into the edit part with its unit; the flag set inside keeps
    // OnWidthEdited from reading it back.
    ShowOutlineWidth();
    RepaintPreview();
}

void CPageArrowDlg::OnDashChosen()
{
    if (m_pHead == nullptr || m_comboDash.GetCurSel() < 0)
        return;
    m_pHead->outline.byDashType = static_cast<BYTE>(m_comboDash.GetSelectedValue());
    RepaintPreview();
}

void CPageArrowDlg::OnEndChosen()
{
    const int nChoice =
        static_cast<int>(::SendDlgItemMessageW(m_hWnd, IDC_ARROW_OUTLINE_END, CB_GETCURSEL, 0, 0));
    if (m_pHead == nullptr || nChoice < 0)
        return;
    m_pHead->outline.SetSquareCap(nChoice == kEndSquare);
    RepaintPreview();
}

void CPageArrowDlg::OnPaint()
{
    // Created before the early return on purpose of validation: its BeginPaint clears the update
    // region, and without that WM_PAINT would keep coming.
    CPaintDC dc(this);
    const CRect rcFrame = property_pages::ControlRect(m_hWnd, IDC_ARROW_PREVIEW);
    if (rcFrame.IsRectEmpty())
        return;
    // Whatever DrawPreview selects or changes in the context is undone before the paint context
    // closes.
    const int nSaved = dc.SaveDC();
    DrawPreview(&dc, rcFrame);
    dc.RestoreDC(nSaved);
}
