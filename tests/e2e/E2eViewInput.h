#pragma once
// What scenarios that use the editing view with the mouse share: the messages waiting pumped as
// the program's loop does, a document point of the view's page on the screen, a click there,
// and the view shown with the focus on a slide.

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"

namespace e2e {

// The messages waiting, each offered to the windows' own translation first, as the program's
// message loop does: so Ctrl+Z and Ctrl+Y reach the menu commands.
inline void PumpTranslated()
{
    MSG msg;
    for (int i = 0; i < 100000 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE); ++i) {
        if (AfxPreTranslateMessage(&msg))
            continue;
        ::TranslateMessage(&msg);
        ::DispatchMessageW(&msg);
    }
}

// A key pressed and released, held with a modifier when one is named, and the messages pumped.
inline void PressKey(UINT nVirtKey, UINT nModifier = 0)
{
    if (nModifier != 0)
        LumoraInjectKey(nModifier, TRUE);
    LumoraInjectKey(nVirtKey, TRUE);
    LumoraInjectKey(nVirtKey, FALSE);
    if (nModifier != 0)
        LumoraInjectKey(nModifier, FALSE);
    PumpTranslated();
}

inline POINT ViewPointToScreen(CQLView& view, POINT ptLogical)
{
    view.LogicalToDevicePoints(&ptLogical, 1);
    view.PageToClientPoints(&ptLogical, 1);
    ::ClientToScreen(view.GetSafeHwnd(), &ptLogical);
    return ptLogical;
}

// A press and release of the left button at a document point of the view's page; each click
// stands alone, none joins the one before into a double click.
inline void ClickInView(CQLView& view, POINT ptLogical)
{
    LumoraResetInputState();
    const POINT pt = ViewPointToScreen(view, ptLogical);
    LumoraInjectMouseMove(pt.x, pt.y);
    PumpTranslated();
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, pt.x, pt.y);
    PumpTranslated();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, pt.x, pt.y);
    PumpTranslated();
}

// An insert command sent to the view, which must arm the class, and a click at the page point.
inline void CommandAndClick(CQLView& view, UINT nCommand, WORD wClass, POINT pt)
{
    view.SendMessage(WM_COMMAND, nCommand, 0);
    ASSERT_TRUE(view.IsCreating(wClass));
    ClickInView(view, pt);
}

// The view shown on slide nSlide of its document, with the focus.
inline void ShowViewOnSlide(CWinApp& app, CQLDoc& doc, CQLView& view, int nSlide)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    pSlides->SendObjectMessage(kObjMsgSetCurrentPage, static_cast<WPARAM>(nSlide), 0);
    app.m_pMainWnd->ShowWindow(SW_SHOW);
    view.GetParentFrame()->ShowWindow(SW_SHOW);
    view.SetFocus();
    PumpTranslated();
    ASSERT_EQ(view.GetCurrentPageIndex(), nSlide);
}

} // namespace e2e
