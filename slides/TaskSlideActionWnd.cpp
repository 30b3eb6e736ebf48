/*
 * Builds and lays out the animation page of the task pane and keeps its buttons and boxes in step
 * with the item list. OnCreate makes the list, which the template lacks, and OnInitDialog then
 * attaches the template's controls to their members, loads images and texts and does the first
 * refresh. Later sizes go through LayoutControls, and two private messages let others ask for a
 * new effect menu or a control refresh. The handlers for removing and moving just pass on to
 * m_list, which owns the selection they work on.
 */
#include "slides/TaskSlideActionWnd.h"

#include <algorithm>

#include "app/ColourPicker.h"
#include "app/TBFontComboBox.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WindowDC.h"
#include "slides/MenuRecent.h"
#include "slides/TaskPaneLook.h"

namespace task_action_wnd {

constexpr int kLayoutRightMargin = 4;
constexpr int kMinBoxWidth = 8;
constexpr int kGap = 8;
constexpr int kFontFieldHeight = 20;
constexpr COLORREF kDefaultPickerColour = RGB(128, 0, 0);
constexpr int kButtonImage = 16;
constexpr COLORREF kButtonMask = RGB(255, 0, 255);

struct StartChoice {
    UINT nTextId;
    LONG nStart;
};
// The order matters: OnStartChanged computes the stored start from the position of the chosen row,
// not from its item data.
constexpr StartChoice kStartChoices[] = {{1719, kStartOnClick}, {1720, kStartWithPrevious}, {1721, kStartAfterPrevious}};

const CDialogTemplate& ActionPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 130, 220, WS_CHILD | DS_SETFONT | DS_CONTROL);
        d.AddControl(u"Button", u"添加效果", kIdcActionAdd, BS_PUSHBUTTON | WS_TABSTOP, 7, 7, 66, 15);
        d.AddControl(u"Button", u"删除", kIdcActionRemove, BS_PUSHBUTTON | WS_TABSTOP, 77, 7, 46, 15);
        d.AddLabel(u"开始:", kIdcActionStartLabel, 7, 30, 30, 10);
        d.AddComboBox(kIdcActionStart, 40, 28, 83, 80);
        d.AddLabel(u"属性:", kIdcActionPropertyLabel, 7, 48, 32, 10);
        d.AddComboBox(kIdcActionProperty, 40, 46, 83, 120);
        // The colour button and the font box take the same place as the property box;
        // m_nPropertyControl names the one in use.
        d.AddControl(u"Button", u"", kIdcActionColour, BS_PUSHBUTTON | BS_OWNERDRAW | WS_TABSTOP, 40, 46, 83, 13);
        d.AddComboBox(kIdcActionFont, 40, 46, 83, 120, CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL);
        d.AddLabel(u"速度:", kIdcActionSpeedLabel, 7, 66, 32, 10);
        d.AddComboBox(kIdcActionSpeed, 40, 64, 83, 120);
        d.AddControl(u"Button", u"", kIdcActionMoveUp, BS_PUSHBUTTON | WS_TABSTOP, 20, 198, 16, 14);
        d.AddLabel(u"重新排序", kIdcActionReorderLabel, 42, 200, 36, 10);
        d.AddControl(u"Button", u"", kIdcActionMoveDown, BS_PUSHBUTTON | WS_TABSTOP, 84, 198, 16, 14);
        return d;
    }();
    return t;
}

const bool g_bTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddTaskSlideAction, &ActionPageTemplate());
    return true;
}();

CString LoadText(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

} // namespace task_action_wnd

void RegisterActionButtonImages();
HBITMAP LoadActionButtonImage(int nImage);

BEGIN_MESSAGE_MAP(CTaskSlideActionWnd, CDialog)
    ON_WM_CREATE()
    ON_WM_SIZE()
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
    ON_WM_CTLCOLOR()
    ON_WM_DESTROY()
    ON_MESSAGE(WM_ANIMPANE_MENU, OnAnimPaneMenu)
    ON_MESSAGE(WM_ANIMPANE_REFRESH, OnAnimPaneRefresh)
    ON_BN_CLICKED(kIdcActionAdd, OnAddClicked)
    ON_BN_CLICKED(kIdcActionRemove, OnRemoveClicked)
    ON_BN_CLICKED(kIdcActionMoveUp, OnMoveUpClicked)
    ON_BN_CLICKED(kIdcActionMoveDown, OnMoveDownClicked)
    ON_BN_CLICKED(kIdcActionColour, OnColourChosen)
    ON_CBN_SELCHANGE(kIdcActionStart, OnStartChanged)
    ON_CBN_SELCHANGE(kIdcActionProperty, OnPropertyChanged)
    ON_CBN_SELCHANGE(kIdcActionSpeed, OnSpeedChanged)
    ON_CBN_SELCHANGE(kIdcActionFont, OnFontChanged)
END_MESSAGE_MAP()

CTaskSlideActionWnd::CTaskSlideActionWnd() : m_pColour(std::make_unique<CColourPicker>())
{
    (void)task_action_wnd::g_bTemplateRegistered;
    // Must come before OnInitDialog, whose LoadActionButtonImage calls load the bitmap registered
    // here.
    RegisterActionButtonImages();
}

CTaskSlideActionWnd::~CTaskSlideActionWnd() = default;

BOOL CTaskSlideActionWnd::Create(UINT nIDTemplate, CWnd* pParentWnd)
{
    return CDialog::Create(nIDTemplate, pParentWnd);
}

int CTaskSlideActionWnd::OnCreate(LPCREATESTRUCT pCreateStruct)
{
    if (CWnd::OnCreate(pCreateStruct) == -1)
        return -1;
    // Created with an empty rectangle, as LayoutControls gives the list its size. Returning -1
    // makes the creation of the page fail.
    if (!m_list.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_TABSTOP, CRect(0, 0, 0, 0), this, kIdcActionList))
        return -1;
    return 0;
}

BOOL CTaskSlideActionWnd::OnInitDialog()
{
    using namespace task_action_wnd;
    CDialog::OnInitDialog();
    (void)m_btnAdd.SubclassDlgItem(kIdcActionAdd, this);
    (void)m_btnRemove.SubclassDlgItem(kIdcActionRemove, this);
    (void)m_btnMoveUp.SubclassDlgItem(kIdcActionMoveUp, this);
    (void)m_btnMoveDown.SubclassDlgItem(kIdcActionMoveDown, this);
    (void)m_lblStart.SubclassDlgItem(kIdcActionStartLabel, this);
    (void)m_lblProperty.SubclassDlgItem(kIdcActionPropertyLabel, this);
    (void)m_lblSpeed.SubclassDlgItem(kIdcActionSpeedLabel, this);
    (void)m_lblReorder.SubclassDlgItem(kIdcActionReorderLabel, this);
    (void)m_cboStart.SubclassDlgItem(kIdcActionStart, this);
    (void)m_cboProperty.SubclassDlgItem(kIdcActionProperty, this);
    (void)m_cboSpeed.SubclassDlgItem(kIdcActionSpeed, this);
    (void)m_cboFont.SubclassDlgItem(kIdcActionFont, this);
    (void)m_pColour->SubclassDlgItem(kIdcActionColour, this);

    m_pColour->SetDefaultText(u"");
    m_pColour->SetSelectedColour(kDefaultPickerColour);
    // Index -1 addresses the selection field of the combo box; the rows of its drop-down list keep
    // their height.
    m_cboFont.SetItemHeight(-1, kFontFieldHeight);
    FillFontNameCombo(&m_cboFont);
    m_btnAdd.SetMenuOwner(this);
    BuildEffectMenus();

    CMFCButton* const arrButtons[] = {&m_btnAdd, &m_btnRemove, &m_btnMoveUp, &m_btnMoveDown};
    for (int i = 0; i < 4; ++i) {
        arrButtons[i]->m_nFlatStyle = CMFCButton::BUTTONSTYLE_SEMIFLAT;
        // The buttons must stand in the order of the strip's images, which come in pairs of normal
        // and disabled: the down button, i = 3, takes images 6 and 7. The normal image also serves
        // as the hot one.
        HBITMAP hNormal = LoadActionButtonImage(2 * i);
        arrButtons[i]->SetImage(hNormal, TRUE, hNormal, LoadActionButtonImage(2 * i + 1));
        arrButtons[i]->SetImageTransparentColor(kButtonMask);
    }
    for (const StartChoice& choice : kStartChoices) {
        const int nItem = m_cboStart.AddString(LoadText(choice.nTextId));
        // Widened through INT_PTR so that the sign survives: a start of -1 is still -1 when the
        // item data is read as a signed value.
        m_cboStart.SetItemData(nItem, static_cast<DWORD_PTR>(static_cast<INT_PTR>(choice.nStart)));
    }
    m_cboStart.SetCurSel(0);
    RefreshControls();
    return TRUE;
}

void CTaskSlideActionWnd::OnSize(UINT nType, int cx, int cy)
{
    CDialog::OnSize(nType, cx, cy);
    // A size message can arrive before OnInitDialog has attached the controls; there is nothing to
    // move until then.
    if (m_cboSpeed.m_hWnd != nullptr)
        LayoutControls(cx, cy);
}

// Works from the top down: the boxes are stretched to the right margin, the list starts below the
// speed box, and the re-order row goes under the list. Tops and left edges of the boxes are read
// back from the windows, so the template's positions stay in force.
void CTaskSlideActionWnd::LayoutControls(int cx, int cy)
{
    using namespace task_action_wnd;
    const int nRight = std::max(0, cx - kLayoutRightMargin);
    auto stretch = [this, nRight](CWnd& wnd) {
        CRect rc;
        wnd.GetWindowRect(&rc);
        ScreenToClient(&rc);
        // A box keeps at least kMinBoxWidth: with cx = 200, nRight is 196 and a box at 60 ends at
        // 196; with cx = 50, nRight is 46 and the same box ends at 68.
        rc.right = std::max(nRight, rc.left + kMinBoxWidth);
        wnd.MoveWindow(&rc);
        return rc;
    };
    (void)stretch(m_cboStart);
    const CRect rcProperty = stretch(m_cboProperty);
    const CRect rcSpeed = stretch(m_cboSpeed);
    // Both alternatives follow the property box, so switching between the three needs no new
    // layout.
    m_pColour->MoveWindow(&rcProperty);
    m_cboFont.MoveWindow(&rcProperty);

    CRect rcLabel, rcUp, rcDown;
    m_lblReorder.GetWindowRect(&rcLabel);
    m_btnMoveUp.GetWindowRect(&rcUp);
    m_btnMoveDown.GetWindowRect(&rcDown);
    const int nListTop = rcSpeed.bottom + kGap;
    // The lower bound keeps the list's height from going negative. With nListTop = 128 and a label
    // 16 high, cy = 400 gives a bottom of 376 and a height of 248; cy = 100 would give 76, so the
    // bottom becomes 128 and the height 0.
    const int nListBottom = std::max(nListTop, cy - rcLabel.Height() - kGap);
    m_list.MoveWindow(0, nListTop, nRight, nListBottom - nListTop);

    const int nRowWidth = rcUp.Width() + rcLabel.Width() + rcDown.Width() + 2 * kGap;
    // The row is centred while it fits and otherwise starts at the left edge: widths of 24, 54 and
    // 24 with two gaps make 118, which in 196 starts at 39.
    const int nLeft = nRowWidth <= nRight ? (nRight - nRowWidth) / 2 : 0;
    const int nTop = nListBottom + kGap;
    m_btnMoveUp.MoveWindow(nLeft, nTop, rcUp.Width(), rcUp.Height());
    m_lblReorder.MoveWindow(nLeft + rcUp.Width() + kGap, nTop, rcLabel.Width(), rcLabel.Height());
    m_btnMoveDown.MoveWindow(nLeft + rcUp.Width() + rcLabel.Width() + 2 * kGap, nTop, rcDown.Width(), rcDown.Height());
}

void CTaskSlideActionWnd::OnPaint()
{
    // Constructing the paint DC is what clears the page's update region, even though nothing is
    // drawn with it here; the background comes from OnEraseBkgnd.
    CPaintDC dc(this);
    if (m_list.m_hWnd != nullptr) {
        // The list's pending region is dropped and the whole list marked instead, so it repaints
        // in full whenever the page does.
        m_list.ValidateRect(nullptr);
        m_list.Invalidate(/*bErase=*/FALSE);
    }
}

BOOL CTaskSlideActionWnd::OnEraseBkgnd(CDC* pDC)
{
    CRect rcClient;
    GetClientRect(&rcClient);
    FillTaskPaneBackground(pDC, rcClient);
    return TRUE;
}

HBRUSH CTaskSlideActionWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    HBRUSH hBrush = CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
    // For a static control the DC is the label's own, hence the fill over pWnd's client rectangle
    // rather than the page's. The base class runs first because its brush is still the one
    // returned.
    if (nCtlColor == CTLCOLOR_STATIC && pWnd != nullptr) {
        CRect rc;
        pWnd->GetClientRect(&rc);
        FillTaskPaneBackground(pDC, rc);
        pDC->SetBkColor(RGB(255, 255, 255));
    }
    return hBrush;
}

void CTaskSlideActionWnd::OnDestroy()
{
    // The recent lists are written out once, as the page goes; the menu handlers do not save them
    // after each choice.
    SaveRecentEffectLists(AfxGetApp());
    CDialog::OnDestroy();
}

LRESULT CTaskSlideActionWnd::OnAnimPaneMenu(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // Rebuilding picks up changed recent lists and whatever entries the current selection adds.
    BuildEffectMenus();
    return 0;
}

LRESULT CTaskSlideActionWnd::OnAnimPaneRefresh(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    RefreshControls();
    return 0;
}

void CTaskSlideActionWnd::Refresh()
{
    if (m_list.m_hWnd != nullptr) {
        m_list.RecalcLayout();
        m_list.Invalidate(/*bErase=*/FALSE);
    }
    RefreshControls();
}

void CTaskSlideActionWnd::UpdateAddButton()
{
    using namespace task_action_wnd;
    if (m_btnAdd.m_hWnd == nullptr)
        return;
    const int nMode = m_list.GetAddMode();
    // Mode 1 shows text 1730 and other modes 1729; mode -1 also disables the button. The text is
    // set only when it differs, which spares a needless repaint.
    const CString strWanted = LoadText(nMode == 1 ? 1730 : 1729);
    CString strNow;
    m_btnAdd.GetWindowText(strNow);
    if (strNow != strWanted)
        m_btnAdd.SetWindowText(strWanted);
    m_btnAdd.EnableWindow(nMode != -1);
    // Removing depends on the selection alone, whatever the add mode is.
    m_btnRemove.EnableWindow(!m_list.GetSelectedIndexes().empty());
}

BOOL CTaskSlideActionWnd::PreTranslateMessage(MSG* pMsg)
{
    // Enter and Escape stop here, before dialog handling can turn them into OnOK or OnCancel. The
    // empty overrides of those two keep the page open if such a command arrives another way. The
    // focused child does not see these keys either.
    if (pMsg->message == WM_KEYDOWN && (pMsg->wParam == VK_RETURN || pMsg->wParam == VK_ESCAPE))
        return TRUE;
    return CDialog::PreTranslateMessage(pMsg);
}

void CTaskSlideActionWnd::OnRemoveClicked()
{
    m_list.RemoveSelection();
}

void CTaskSlideActionWnd::OnMoveUpClicked()
{
    m_list.MoveSelectionUp();
}

void CTaskSlideActionWnd::OnMoveDownClicked()
{
    m_list.MoveSelectionDown();
}
