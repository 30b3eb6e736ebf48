#pragma once
// The message popup: a hidden, disabled, borderless pop-up owned by the main frame that never
// takes the activation. The fetch thread's reply sizes it into the bottom-right corner of the
// work area with the page it fetched; it then fades in over six ticks of 100 ms, holds 3.9 s
// (and as long as the pointer rests on it, fully opaque), and closes by itself. The page's text
// is drawn with its links (a click hands the address to the desktop's opener) and its close
// element "BtnClose" as the close box.

#include <memory>
#include <string>
#include <vector>

#include "helpers/msgpopup/PopupPage.h"
#include "helpers/msgpopup/PopupReply.h"
#include "platform/ui/Dialog.h"

namespace halvex {

inline constexpr UINT kMsgPopupReply = WM_USER + 1000;
inline constexpr UINT_PTR kFadeTimer = 100;
inline constexpr UINT kFadeTickMs = 100;
inline constexpr int kFadeStart = -220;
inline constexpr int kFadeStep = 40;
inline constexpr int kHoldEnd = 1500;

// What the fetch thread posts (the window frees it).
struct PopupPost {
    PopupReply reply;
    PopupPage page;
};

class CADPopupDlg : public CDialog {
public:
    CADPopupDlg() = default;

    // The modeless window from the popup's template, owned by pParent.
    BOOL CreatePopup(CWnd* pParent);

    const std::u16string& GetPageUrl() const { return m_strPageUrl; }
    int GetFadeCounter() const { return m_nFade; }
    // The places the page's links and close box took at the last layout (client coordinates).
    struct Hot {
        CRect rc;
        std::u16string strLink;  // empty: the close box
    };
    const std::vector<Hot>& GetHotAreas() const { return m_arrHot; }

protected:
    BOOL OnInitDialog() override;
    BOOL PreCreateWindow(CREATESTRUCT& cs) override;
    void OnOK() override;
    void OnCancel() override;
    void PostNcDestroy() override { delete this; }
    // The page that came with the reply is complete: shown when it is the reply's own page.
    void OnDocumentComplete(const std::u16string& strUrl);

    LRESULT OnPopupReply(WPARAM wParam, LPARAM lParam);
    void OnTimer(UINT_PTR nIDEvent);
    int OnMouseActivate(CWnd* pDesktopWnd, UINT nHitTest, UINT message);
    void OnPaint();
    void OnLButtonUp(UINT nFlags, CPoint point);
    DECLARE_MESSAGE_MAP()

private:
    void PlaceInWorkArea(int nWidth, int nHeight);
    void SetAlpha(int nAlpha);
    void LayOutPage(CDC& dc);

    std::u16string m_strPageUrl;
    PopupPage m_page;
    int m_nFade = kFadeStart;
    bool m_bMouseOver = false;
    bool m_bCloseRequested = false;
    std::vector<Hot> m_arrHot;
    struct Placed {
        CRect rc;
        std::u16string strText;
        bool bLink = false;
    };
    std::vector<Placed> m_arrPlaced;
};

}  // namespace halvex
