/*
 * Runs the motion console, a tool window that starts, stops, reverses, pauses and re-speeds the
 * motions of the selected elements. Button handlers pass the work to the motion list, which the
 * console owns and publishes for other code. A site object links the motion code to the active
 * view and back to the console, so selection and repainting go through it. UpdateControls is the
 * one place where texts, enabled states and the shown speed are derived from the selection and the
 * command state. The site must be unbound before the console goes away.
 */
#include "app/DlgMotionControl.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/board/PgPtOnCircleIF.h"
#include "app/MainFrame.h"
#include "framework/DrawingContext.h"
#include "platform/base/Array.h"
#include "platform/gdi/DC.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace motion_console {

constexpr UINT kIdsKindOnLine = 7095;
constexpr UINT kIdsKindOnCircle = 7096;
constexpr UINT kIdsKindOnEllipse = 7097;
constexpr UINT kIdsKindOnPolygon = 7098;
constexpr UINT kIdsKindConstant = 7099;
constexpr UINT kIdsKindFree = 7100;
constexpr UINT kIdsTargetItem = 7101;
constexpr UINT kIdsTargetAll = 7118;
constexpr UINT kIdsTargetSelected = 7119;
constexpr UINT kIdsTargetOne = 7120;
constexpr UINT kIdsTargetNone = 7121;
constexpr WCHAR kAllItem[] = u"对象: 所有";
// The two factors are reciprocal, so a step up followed by a step down returns to the same speed,
// apart from truncation.
constexpr double kSpeedUp = 1.25;
constexpr double kSpeedDown = 0.8;
constexpr double kSlowest = 0.00001;
constexpr double kFastest = 100000.0;
constexpr double kSixDecimals = 1000000.0;
constexpr WORD kEllipsePath = 2;
constexpr COLORREF kWhite = 0xFFFFFF;
constexpr COLORREF kGrey = 0x808080;
constexpr COLORREF kBlack = 0;
constexpr int kTargetMargin = 16;

const CDialogTemplate& ConsoleTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"运动控制台", 129, 71);
        d.m_dwStyle = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
        d.m_dwExStyle = WS_EX_TOOLWINDOW;
        // Owner-drawn, so this button and the pause button have no look of their own until
        // OnInitDialog attaches the classes that paint them.
        d.AddControl(u"BUTTON", u"目标", kIdcMotionTarget, BS_OWNERDRAW | WS_TABSTOP, 5, 5, 119, 14);
        d.AddPushButton(u"开始", kIdcMotionStart, 5, 24, 28, 14);
        d.AddPushButton(u"停止", kIdcMotionStop, 35, 24, 28, 14);
        d.AddPushButton(u"反向", kIdcMotionReverse, 65, 24, 28, 14);
        d.AddControl(u"BUTTON", u"暂停", kIdcMotionPause, BS_OWNERDRAW | WS_TABSTOP, 95, 24, 29, 14);
        d.AddLabel(u"速度: ", IDC_STATIC, 5, 48, 26, 8);
        d.AddEdit(kIdcMotionSpeed, 32, 45, 80, 14);
        // UDS_AUTOBUDDY attaches the spin to the control added just before it, so it must stay
        // directly after the speed edit. Without UDS_SETBUDDYINT it does not write the edit
        // itself; OnSpeedDeltaPos does.
        d.AddSpin(kIdcMotionSpeedSpin, -1, -1, 0, 0, UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS);
        return d;
    }();
    return t;
}

// Runs during static initialisation and makes the template known under its dialog id.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(kIddMotionControl, &ConsoleTemplate());
    return true;
}();

CString LoadConsoleText(UINT nId)
{
    CString str;
    str.LoadString(nId);
    return str;
}

// The console's motion site: the active view's select tool and window.
class CConsoleMotionSite : public CPgMotionSite {
public:
    explicit CConsoleMotionSite(CDlgMotionControl* pConsole) : m_pConsole(pConsole) {}
    BOOL HasActiveView() override { return View() != nullptr; }
    void GetSelectedElements(std::vector<CPgBase*>* pElements) override
    {
        // Cleared before the view is checked, so the caller gets an empty list, not old contents,
        // when there is no view.
        pElements->clear();
        CQLView* pView = View();
        if (pView == nullptr)
            return;
        // The select tool keeps the list (only while nothing but boards is selected); the
        // boards add and remove their elements there.
        CPtrArray arrSelected;
        pView->GetSelectTool()->CopySelectedElements(&arrSelected);
        for (INT_PTR i = 0; i < arrSelected.GetSize(); ++i) {
            // The array holds untyped pointers, so each must first go back to CDrawableObj; the
            // dynamic cast then drops objects that are not CPgBase.
            if (auto* pElement = dynamic_cast<CPgBase*>(static_cast<CDrawableObj*>(arrSelected.GetAt(i))))
                pElements->push_back(pElement);
        }
    }
    void SelectBoardInView(CPgCollect* pBoard) override
    {
        if (CQLView* pView = View())
            (void)pView->GetSelectTool()->Select(pBoard);
    }
    void DeselectAllInView() override
    {
        if (CQLView* pView = View())
            (void)pView->GetSelectTool()->DeselectAll();
    }
    void InvalidateActiveView() override
    {
        if (CQLView* pView = View(); pView != nullptr && pView->GetSafeHwnd() != nullptr)
            pView->Invalidate(/*bErase=*/TRUE);
    }
    void SendViewCommand(UINT nCommand) override
    {
        // SendMessage returns only after the view has handled the command. A zero lParam marks it
        // as not coming from a control.
        if (CQLView* pView = View(); pView != nullptr && pView->GetSafeHwnd() != nullptr)
            pView->SendMessage(WM_COMMAND, nCommand, 0);
    }
    // Goes through the check for a running show, so a playing show does not cause constant control
    // updates.
    void RefreshConsole() override { m_pConsole->RefreshUnlessPlaying(); }
    void WakeMotionTimer() override
    {
        if (auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd()))
            pFrame->ResumeMotionTimer();
    }
    BOOL IsShowPlaying() override { return GetMainFrameServices().IsShowRunning(); }
    // A running show gets the shorter interval.
    int GetMotionInterval() override { return GetMainFrameServices().IsShowRunning() ? 15 : 20; }

    const CDlgMotionControl* Console() const { return m_pConsole; }

private:
    // Looked up on every call and never stored, so the site follows a change of active view. The
    // result is null when there is no view or it is of another class, which is why each user tests
    // it.
    static CQLView* View() { return dynamic_cast<CQLView*>(GetActivePageView()); }

    // Not owned. The console's destructor unbinds the site that points to it.
    CDlgMotionControl* m_pConsole;
};

// Owns the site; the motion code is given only the plain pointer.
std::unique_ptr<CConsoleMotionSite> g_pSite;

void DrawCentredText(CDC* pDC, const CString& str, RECT rc, COLORREF cr)
{
    pDC->SetTextColor(cr);
    pDC->DrawText(str, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
}

} // namespace motion_console

void BindMotionConsoleSite(CDlgMotionControl* pConsole)
{
    if (pConsole == nullptr) {
        // The motion code has to let go of the pointer before the object behind it is destroyed.
        SetPgMotionSite(nullptr);
        motion_console::g_pSite.reset();
        return;
    }
    motion_console::g_pSite = std::make_unique<motion_console::CConsoleMotionSite>(pConsole);
    SetPgMotionSite(motion_console::g_pSite.get());
}

// ---- The owner-drawn buttons

void CButtonP::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    using namespace motion_console;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    RECT rc = pDrawItem->rcItem;
    const BOOL bDisabled = (pDrawItem->itemState & ODS_DISABLED) != 0 || !IsWindowEnabled();
    UINT nState = DFCS_BUTTONPUSH;
    if (bDisabled)
        nState |= DFCS_INACTIVE;
    // The pressed look comes from m_nPushed, not from the mouse state in itemState, so the button
    // stays down between clicks while the pause is on.
    if (m_nPushed != 0)
        nState |= DFCS_PUSHED;
    ::DrawFrameControl(pDrawItem->hDC, &rc, DFC_BUTTON, nState);
    CString strText;
    GetWindowText(strText);
    pDC->SetBkMode(TRANSPARENT);
    if (bDisabled) {
        // Disabled text looks engraved: a white copy one pixel down and right, then the grey text
        // over it. In the reverse order the white would cover the grey.
        RECT rcShadow = rc;
        ::OffsetRect(&rcShadow, 1, 1);
        DrawCentredText(pDC, strText, rcShadow, kWhite);
        DrawCentredText(pDC, strText, rc, kGrey);
        return;
    }
    // The text moves with the pushed frame.
    if (m_nPushed != 0)
        ::OffsetRect(&rc, 1, 1);
    DrawCentredText(pDC, strText, rc, kBlack);
}

void CButtonMC::DrawItem(LPDRAWITEMSTRUCT pDrawItem)
{
    using namespace motion_console;
    CDC* pDC = CDC::FromHandle(pDrawItem->hDC);
    RECT rc = pDrawItem->rcItem;
    const BOOL bEnabled = IsWindowEnabled() && (pDrawItem->itemState & ODS_DISABLED) == 0;
    ::DrawFrameControl(pDrawItem->hDC, &rc, DFC_BUTTON, DFCS_BUTTONPUSH);
    // The margin on the right keeps long text clear of the arrow drawn there.
    RECT rcText = {rc.left + kTargetMargin, rc.top, rc.right - kTargetMargin, rc.bottom};
    CString strText;
    GetWindowText(strText);
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(bEnabled ? kBlack : kGrey);
    pDC->DrawText(strText, &rcText, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    const int x = rcText.right;
    // A downward arrow, 8 wide and 4 high, starting where the text area ends. With top 0 and
    // bottom 20, y is 6, and the corners are (x, 6), (x + 8, 6) and (x + 4, 10).
    const int y = (rc.top + rc.bottom) / 2 - 4;
    const POINT triangle[3] = {{x, y}, {x + 8, y}, {x + 4, y + 4}};
    // The arrow is black only when a click can open the menu: OnTarget does nothing while the
    // motion list is empty.
    CBrush brush(bEnabled && GetMotionList().GetCount() > 0 ? kBlack : kWhite);
    // Declared after the brush and therefore destroyed before it, while the brush selected below
    // still exists.
    CDCSaver saved(*pDC);
    pDC->SelectObject(&brush);
    // Without a pen the triangle is only filled, with no outline.
    pDC->SelectStockObject(NULL_PEN);
    pDC->Polygon(triangle, 3);
}

// ---- The console

BEGIN_MESSAGE_MAP(CDlgMotionControl, CDialog)
    ON_BN_CLICKED(kIdcMotionTarget, OnTarget)
    ON_BN_CLICKED(kIdcMotionStart, OnStart)
    ON_BN_CLICKED(kIdcMotionStop, OnStop)
    ON_BN_CLICKED(kIdcMotionReverse, OnReverse)
    ON_BN_CLICKED(kIdcMotionPause, OnPause)
    ON_NOTIFY(UDN_DELTAPOS, kIdcMotionSpeedSpin, OnSpeedDeltaPos)
    ON_COMMAND_RANGE(kIdMotionTargetAll, kIdMotionTargetLast, OnTargetMenu)
END_MESSAGE_MAP()

CDlgMotionControl::CDlgMotionControl(CMainFrame* pFrame) : CDialog(&motion_console::ConsoleTemplate(), nullptr), m_pFrame(pFrame)
{
    (void)motion_console::g_bRegistered;
    // Publishes the member list, which CButtonMC reads through GetMotionList. The destructor
    // withdraws it again.
    SetMotionList(&m_motionList);
}

CDlgMotionControl::~CDlgMotionControl()
{
    // Unbinds only a site made for this console, so one bound to another console survives. The
    // list is then emptied while it is still published, and withdrawn last, before the member
    // itself is destroyed.
    if (motion_console::g_pSite != nullptr && motion_console::g_pSite->Console() == this)
        BindMotionConsoleSite(nullptr);
    m_motionList.RemoveAll();
    SetMotionList(nullptr);
}

BOOL CDlgMotionControl::OnInitDialog()
{
    CDialog::OnInitDialog();
    (void)m_btnTarget.SubclassDlgItem(kIdcMotionTarget, this);
    (void)m_btnPause.SubclassDlgItem(kIdcMotionPause, this);
    // Comes after the subclassing, because it sets the state of the buttons attached above.
    UpdateControls();
    return TRUE;
}

void CDlgMotionControl::DoDataExchange(CDataExchange* pDX)
{
    CDialog::DoDataExchange(pDX);
    DDX_Text(pDX, kIdcMotionSpeed, m_dSpeed);
}

double CDlgMotionControl::StepSpeed(double dSpeed, int nDelta)
{
    using namespace motion_console;
    // A delta of 0 takes the slower branch. From 1.953125 a step up gives 2.44140625, which the
    // truncation below turns into 2.441406.
    double d = dSpeed * (nDelta > 0 ? kSpeedUp : kSpeedDown);
    // At the lower end, 0.00001 * 0.8 would be 0.000008 and is held at 0.00001. Since the speed is
    // changed by factors, a value that reached 0 could never grow again.
    d = std::clamp(d, kSlowest, kFastest);
    return std::trunc(d * kSixDecimals) / kSixDecimals;
}

CString CDlgMotionControl::DescribeMotionTarget(const CPgBase* pElement)
{
    using namespace motion_console;
    const CPgInterface* pImpl = PgImplOf(pElement);
    // Stays in force for every type not listed below, and for a null element, which is described
    // with id 0.
    UINT nKind = kIdsKindFree;
    switch (pImpl != nullptr ? pImpl->GetTypeId() : 0) {
    case kPgClassPtOnLine:
        nKind = kIdsKindOnLine;
        break;
    case kPgClassPtOnCircle: {
        const auto* pOnCircle = dynamic_cast<const CPgPtOnCircleIF*>(pImpl);
        // Points on circles and on ellipses share one type id; the path mode tells them apart.
        nKind = pOnCircle != nullptr && pOnCircle->GetMode() == kEllipsePath ? kIdsKindOnEllipse : kIdsKindOnCircle;
        break;
    }
    case kPgClassPtOnPolygon:
        nKind = kIdsKindOnPolygon;
        break;
    case kPgClassConstant:
        nKind = kIdsKindConstant;
        break;
    default:
        break;
    }
    CString str;
    // The loaded format string must take a string first and an integer second. The temporaries
    // holding the texts live until the call is over.
    str.Format(LoadConsoleText(kIdsTargetItem).GetString(), LoadConsoleText(nKind).GetString(),
               static_cast<int>(pElement != nullptr ? pElement->GetObjectId() : 0));
    return str;
}

void CDlgMotionControl::EnableControl(UINT nId, BOOL bOn)
{
    if (CWnd* pControl = GetDlgItem(nId))
        pControl->EnableWindow(bOn);
}

void CDlgMotionControl::SetTargetText(const CString& strText)
{
    if (CWnd* pTarget = GetDlgItem(kIdcMotionTarget))
        pTarget->SetWindowText(strText);
}

void CDlgMotionControl::RefreshUnlessPlaying()
{
    // While a show runs, the controls keep their last state.
    if (!GetMainFrameServices().IsShowRunning())
        UpdateControls();
}

void CDlgMotionControl::UpdateControls()
{
    using namespace motion_console;
    // The commands' state is computed anew for the buttons below and the toolbars.
    (void)GetMotionCommandState(0);
    if (CWnd* pMain = AfxGetMainWnd(); pMain != nullptr && pMain->GetSafeHwnd() != nullptr)
        pMain->SendMessage(WM_IDLEUPDATECMDUI, TRUE, 0);
    // The command state and the toolbars above are brought up to date even when the console has no
    // window.
    if (GetSafeHwnd() == nullptr)
        return;
    CPgMotionSite* pSite = GetPgMotionSite();
    if (!pSite->HasActiveView()) {
        for (UINT nId : {kIdcMotionStart, kIdcMotionStop, kIdcMotionReverse, kIdcMotionPause})
            EnableControl(nId, FALSE);
        // Nothing can be paused without a view, so the pushed look is cleared before the console
        // is hidden.
        m_btnPause.m_nPushed = 0;
        if (m_pFrame != nullptr)
            m_pFrame->ShowMotionConsole(FALSE);
        return;
    }
    if (GetDlgItem(kIdcMotionTarget) == nullptr)
        return;
    std::vector<CPgBase*> arrSelected;
    pSite->GetSelectedElements(&arrSelected);
    const PgMotionSelectionCounts c = CountSelectedMotions(m_motionList, arrSelected);
    // Two or more selected motions share one general text, while a single one is named by its
    // object id.
    if (c.nTotal >= 2) {
        SetTargetText(LoadConsoleText(kIdsTargetSelected));
        EnableControl(kIdcMotionTarget, TRUE);
    } else if (c.nTotal == 1) {
        CString str;
        str.Format(LoadConsoleText(kIdsTargetOne).GetString(), static_cast<int>(c.pFirst->GetObjectId()));
        SetTargetText(str);
        EnableControl(kIdcMotionTarget, TRUE);
    } else {
        SetTargetText(LoadConsoleText(kIdsTargetNone));
        // With nothing selected the button stays usable as long as the list has motions, since its
        // menu is a way to select one.
        EnableControl(kIdcMotionTarget, m_motionList.GetCount() > 0);
    }
    const BOOL bSpeed = c.nIdle > 0 || c.nRunning > 0;
    EnableControl(kIdcMotionSpeed, bSpeed);
    EnableControl(kIdcMotionSpeedSpin, bSpeed);
    // An idle count above zero wins over the running one: with 1 idle and 3 running the field
    // shows 1.0. Only with no idle ones does the shared speed appear, and with neither the old
    // value stays in the disabled field.
    if (c.nIdle > 0)
        m_dSpeed = 1.0;
    else if (c.nRunning > 0)
        m_dSpeed = c.dSharedSpeed;
    // The buttons follow the same table as the commands; the pause command's check is the
    // pushed look.
    const PgMotionCommandState& state = GetMotionCommandState(1);
    EnableControl(kIdcMotionStart, state.nStart);
    EnableControl(kIdcMotionStop, state.nStop);
    EnableControl(kIdcMotionReverse, state.nReverse);
    // nPause is a set of bits: 1 enables the button and 2 shows it pushed. A value of 3 gives an
    // enabled, pushed button, and 2 a disabled one that still looks pushed.
    EnableControl(kIdcMotionPause, (state.nPause & 1) != 0);
    m_btnPause.m_nPushed = (state.nPause & 2) != 0 ? 1 : 0;
    // Writes m_dSpeed into the edit, replacing what was typed there.
    UpdateData(FALSE);
    Invalidate(/*bErase=*/TRUE);
}

void CDlgMotionControl::OnTarget()
{
    using namespace motion_console;
    if (m_motionList.GetCount() == 0)
        return;
    CMenu menu;
    if (!menu.CreatePopupMenu())
        return;
    menu.AppendMenu(MF_STRING, kIdMotionTargetAll, kAllItem);
    const std::vector<CPgMotion*>& arrMotions = m_motionList.GetMotions();
    // Entry i gets id kIdMotionTargetAll + 1 + i, which OnTargetMenu turns back into an index.
    // Motions whose id would pass kIdMotionTargetLast are left out, as the message map routes no
    // id beyond it.
    for (size_t i = 0; i < arrMotions.size() && kIdMotionTargetAll + 1 + i <= kIdMotionTargetLast; ++i)
        menu.AppendMenu(MF_STRING, kIdMotionTargetAll + 1 + i, DescribeMotionTarget(arrMotions[i]->GetElement()));
    POINT pt = {0, 0};
    ::GetCursorPos(&pt);
    (void)menu.TrackPopupMenu(TPM_LEFTBUTTON, pt.x, pt.y, this);
}

void CDlgMotionControl::OnTargetMenu(UINT nId)
{
    using namespace motion_console;
    // The elements are gathered first, so the selection changes below do not depend on walking the
    // motion list.
    std::vector<CPgBase*> arrTaken;
    const std::vector<CPgMotion*>& arrMotions = m_motionList.GetMotions();
    if (nId == kIdMotionTargetAll) {
        for (CPgMotion* pMotion : arrMotions)
            arrTaken.push_back(pMotion->GetElement());
        SetTargetText(LoadConsoleText(kIdsTargetAll));
    } else {
        // The first motion's id, kIdMotionTargetAll + 1, gives index 0.
        const size_t nIndex = nId - kIdMotionTargetAll - 1;
        // The list may be shorter than when the menu was built; returning here leaves the present
        // selection untouched.
        if (nIndex >= arrMotions.size())
            return;
        arrTaken.push_back(arrMotions[nIndex]->GetElement());
        SetTargetText(DescribeMotionTarget(arrTaken.front()));
    }
    CPgMotionSite* pSite = GetPgMotionSite();
    pSite->DeselectAllInView();
    // Two passes are needed because each board's selection is cleared here. In a single loop, two
    // elements on the same board would end with only the second selected, as the clearing for it
    // would remove the first. Elements without a board are skipped.
    for (CPgBase* pElement : arrTaken) {
        if (CPgCollect* pBoard = FindPgCollect(pElement)) {
            pSite->SelectBoardInView(pBoard);
            pBoard->ClearSelection();
        }
    }
    for (CPgBase* pElement : arrTaken) {
        if (CPgCollect* pBoard = FindPgCollect(pElement))
            (void)pBoard->AddToSelection(pElement);
    }
}

void CDlgMotionControl::OnStart()
{
    m_motionList.StartSelected();
}

void CDlgMotionControl::OnStop()
{
    m_motionList.StopSelected();
    // Asks the view to repaint once the motions have been stopped.
    GetPgMotionSite()->InvalidateActiveView();
}

void CDlgMotionControl::OnReverse()
{
    m_motionList.ReverseSelected();
}

void CDlgMotionControl::OnPause()
{
    // The look flips first and its new value is passed on as the pause state. The next
    // UpdateControls sets it again from the command state.
    m_btnPause.m_nPushed = m_btnPause.m_nPushed != 0 ? 0 : 1;
    m_motionList.SetPausedOfSelected(m_btnPause.m_nPushed);
}

void CDlgMotionControl::OnSpeedDeltaPos(NMHDR* pNotify, LRESULT* pResult)
{
    const auto* pUpDown = reinterpret_cast<const NMUPDOWN*>(pNotify);
    m_dSpeed = StepSpeed(m_dSpeed, pUpDown != nullptr ? pUpDown->iDelta : 0);
    // Shows the stepped speed in the edit.
    UpdateData(FALSE);
    // A zero result lets the spin control accept its own change of position.
    if (pResult != nullptr)
        *pResult = 0;
    // The new speed goes to the selected motions at once, without a further confirmation.
    m_motionList.SetSpeedOfSelected(m_dSpeed);
}
