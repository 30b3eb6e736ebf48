/*
 * Play, Slide show and Stop share a small dialog whose template and bitmaps are registered during
 * static initialisation. OnInitDialog attaches the buttons, cuts their images from one strip and
 * lays Stop over Play; UpdatePlayButtons then shows whichever of the two fits the runner's state.
 * Play and Slide show only send the main window a request chosen by the active page, while Stop
 * ends the running show directly. The buttons do not follow the runner by themselves, so
 * UpdatePlayButtons has to be called when playing starts or ends elsewhere.
 */
#include "slides/TaskSlidePlayWnd.h"

#include "animation/XAnimationAct.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"
#include "platform/ui/WinApp.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/TaskpanStaticText.h"
#include "slides/TaskPaneLook.h"

namespace slide_play_wnd {

// The image each button shows: Play 1, Slide show 3, Stop 5; the cell before each (0, 2, 4)
// is its form under the pointer.
constexpr int kPlayImage = 1;
constexpr int kShowImage = 3;
constexpr int kStopImage = 5;

const CDialogTemplate& PlayTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"", 120, 20, WS_CHILD | DS_SETFONT | DS_CONTROL);
        d.AddPushButton(u"播放", kIdcSlidePlay, 4, 3, 50, 14);
        d.AddPushButton(u"幻灯片放映", kIdcSlideShow, 58, 3, 58, 14);
        // Moved onto Play when the window is made.
        d.AddPushButton(u"停止", kIdcSlideStop, 4, 3, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bPlayTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(CTaskSlidePlayWnd::IDD, &PlayTemplate());
    RegisterSlidePlayBitmaps();
    return true;
}();

BOOL IsRunnerPlaying()
{
    CXAnimationAct* pRunner = GetAnimationAct();
    return pRunner != nullptr && pRunner->IsRunning();
}

void SetShown(CWnd& wnd, BOOL bShow)
{
    // Reads the window's own style bit, because IsWindowVisible would also report hidden while the
    // parent is not yet shown, as during OnInitDialog.
    const BOOL bShown = (wnd.GetStyle() & WS_VISIBLE) != 0 ? TRUE : FALSE;
    if (bShown != bShow)
        wnd.ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

} // namespace slide_play_wnd

BEGIN_MESSAGE_MAP(CTaskSlidePlayWnd, CDialog)
    ON_WM_CTLCOLOR()
    ON_BN_CLICKED(kIdcSlidePlay, OnPlay)
    ON_BN_CLICKED(kIdcSlideShow, OnSlideShow)
    ON_BN_CLICKED(kIdcSlideStop, OnStop)
END_MESSAGE_MAP()

CTaskSlidePlayWnd::CTaskSlidePlayWnd()
{
    (void)slide_play_wnd::g_bPlayTemplateRegistered;
    m_nIDTemplate = IDD;
}

BOOL CTaskSlidePlayWnd::OnInitDialog()
{
    using namespace slide_play_wnd;
    CDialog::OnInitDialog();
    m_btnPlay.SubclassDlgItem(kIdcSlidePlay, this);
    m_btnShow.SubclassDlgItem(kIdcSlideShow, this);
    m_btnStop.SubclassDlgItem(kIdcSlideStop, this);
    // If the strip cannot be loaded the buttons simply keep their text.
    if (m_images.Create(kIdbSlidePlayButtons, kSlidePlayImageSize, 0, kSlidePlayImageMask)) {
        SetButtonImage(m_btnPlay, kPlayImage);
        SetButtonImage(m_btnShow, kShowImage);
        SetButtonImage(m_btnStop, kStopImage);
    }
    CRect rcPlay;
    m_btnPlay.GetWindowRect(&rcPlay);
    // GetWindowRect gives screen coordinates, but MoveWindow on a child expects the parent's
    // client coordinates.
    ScreenToClient(&rcPlay);
    m_btnStop.MoveWindow(&rcPlay);
    UpdatePlayButtons();
    return TRUE;
}

// Returns a bitmap that the caller owns, or null when the memory DC or bitmap cannot be made.
HBITMAP CTaskSlidePlayWnd::MakeCellBitmap(int nImage)
{
    // The button copies its picture as it is, so the cell goes onto the button face here.
    CClientDC dcScreen(nullptr);
    CDC dcImage;
    CBitmap bitmap;
    if (!dcImage.CreateCompatibleDC(&dcScreen)
        || !bitmap.CreateCompatibleBitmap(&dcScreen, kSlidePlayImageSize, kSlidePlayImageSize))
        return nullptr;
    CBitmap* pOld = dcImage.SelectObject(&bitmap);
    dcImage.FillSolidRect(0, 0, kSlidePlayImageSize, kSlidePlayImageSize, ::GetSysColor(COLOR_BTNFACE));
    m_images.Draw(&dcImage, nImage, CPoint(0, 0), ILD_TRANSPARENT);
    // The bitmap has to leave the DC before it is handed on, since GDI lets a bitmap be selected
    // into only one DC at a time. Detach then keeps the destructor from deleting it.
    dcImage.SelectObject(pOld);
    return static_cast<HBITMAP>(bitmap.Detach());
}

void CTaskSlidePlayWnd::SetButtonImage(CMFCButton& button, int nImage)
{
    HBITMAP hNormal = MakeCellBitmap(nImage);
    if (hNormal == nullptr)
        return;
    // With bAutoDestroy the button takes over the bitmaps. For Play, cell 1 is the normal picture
    // and cell 0 the one under the pointer.
    button.SetImage(hNormal, /*bAutoDestroy=*/TRUE, MakeCellBitmap(nImage - 1), nullptr);
}

void CTaskSlidePlayWnd::UpdatePlayButtons()
{
    if (m_hWnd == nullptr)
        return;
    const BOOL bPlaying = slide_play_wnd::IsRunnerPlaying();
    slide_play_wnd::SetShown(m_btnPlay, !bPlaying);
    slide_play_wnd::SetShown(m_btnStop, bPlaying);
}

void CTaskSlidePlayWnd::SendRequest(WPARAM nOnTransitionPage, WPARAM nOnAnimationPage)
{
    // The same button means a different request on each page: Play sends 23 on the transition page
    // and 16 on the animation page.
    const WPARAM nRequest = GetSlidePanData()->IsAnimationPageActive() ? nOnAnimationPage : nOnTransitionPage;
    if (CWnd* pMain = AfxGetMainWnd())
        pMain->SendMessage(WM_SLIDE_ACTION, nRequest, 0);
}

void CTaskSlidePlayWnd::OnPlay() { SendRequest(kSlideActionPlayTransition, kSlideActionPlayAnimations); }

void CTaskSlidePlayWnd::OnSlideShow() { SendRequest(kSlideActionShowFromTransition, kSlideActionShowFromAnimations); }

void CTaskSlidePlayWnd::OnStop()
{
    // The preview may have ended by itself since Stop was shown, so the runner is checked again;
    // this also covers a null runner. The buttons are updated either way.
    if (slide_play_wnd::IsRunnerPlaying())
        GetAnimationAct()->EndShow();
    UpdatePlayButtons();
}

HBRUSH CTaskSlidePlayWnd::OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor)
{
    if (HBRUSH hbr = GetTaskPaneCtlColour(pDC, nCtlColor))
        return hbr;
    return CDialog::OnCtlColor(pDC, pWnd, nCtlColor);
}
