#pragma once
// The play window shared by the slide transition and custom animation pages: Play previews the
// current slide's transition or animations in the editing view, Slide show starts the show
// from the current slide, and Stop (in Play's place while something plays) ends the preview.

#include "platform/ui/Dialog.h"
#include "platform/ui/ImageList.h"
#include "platform/ui/MFCButton.h"

constexpr UINT kIdcSlidePlay = 44100;
constexpr UINT kIdcSlideShow = 44101;
constexpr UINT kIdcSlideStop = 44102;
// The buttons' images: 16-pixel cells on magenta, two per button.
constexpr UINT kIdbSlidePlayButtons = 465;
constexpr int kSlidePlayImageSize = 16;
constexpr COLORREF kSlidePlayImageMask = 0xFF00FF;

// Requests of the two pages.
constexpr WPARAM kSlideActionPlayAnimations = 16;
constexpr WPARAM kSlideActionShowFromAnimations = 17;
constexpr WPARAM kSlideActionPlayTransition = 23;
constexpr WPARAM kSlideActionShowFromTransition = 24;

class CTaskSlidePlayWnd : public CDialog {
public:
    enum { IDD = 459 };

    CTaskSlidePlayWnd();
    CTaskSlidePlayWnd(const CTaskSlidePlayWnd&) = delete;
    CTaskSlidePlayWnd& operator=(const CTaskSlidePlayWnd&) = delete;

    // Play while nothing plays, Stop while the show runner plays.
    void UpdatePlayButtons();

    BOOL OnInitDialog() override;
    void OnOK() override {}
    void OnCancel() override {}

protected:
    // The pane's background behind the window and its labels.
    HBRUSH OnCtlColor(CDC* pDC, CWnd* pWnd, UINT nCtlColor);
    // The button shows cell nImage, and cell nImage - 1 under the pointer.
    void SetButtonImage(CMFCButton& button, int nImage);
    HBITMAP MakeCellBitmap(int nImage);
    void SendRequest(WPARAM nOnTransitionPage, WPARAM nOnAnimationPage);
    void OnPlay();
    void OnSlideShow();
    void OnStop();

    CImageList m_images;
    CMFCButton m_btnPlay;
    CMFCButton m_btnShow;
    CMFCButton m_btnStop;

    DECLARE_MESSAGE_MAP()
};

// The image strip of the play window's buttons (bitmap 465), for the resource table.
void RegisterSlidePlayBitmaps();
