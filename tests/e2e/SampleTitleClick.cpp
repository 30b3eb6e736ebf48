/*
 * Locates the title frame on the sample deck's first slide, and clicks near that title's right
 * edge with injected mouse input followed by the End key. Both functions start from the sample's
 * own title rectangle, one to match an object, the other to derive the click point.
 */
#include "tests/e2e/SampleTitleClick.h"

#include "app/QLDoc.h"
#include "framework/DocPageContainer.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "samples/SampleDeck.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"

namespace e2e {

CTextRectObj* FindSampleTitleFrame(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return nullptr;
    const RECT rcTitle = GetSampleTitleFrame();
    for (int i = 0; i < pSlides->GetPage(0)->GetObjectCount(); ++i) {
        auto* pFrame = dynamic_cast<CTextRectObj*>(pSlides->GetObjectAt(0, i));
        // Only the top-left corner is compared, and exactly: a frame of another size still
        // matches, one moved by a single unit does not.
        if (pFrame != nullptr && pFrame->GetBoundsRect().left == rcTitle.left && pFrame->GetBoundsRect().top == rcTitle.top)
            return pFrame;
    }
    return nullptr;
}

void ClickSampleTitleEnd(CWinApp& app, CQLView& view)
{
    // The end of the title's first row, in the view's client pixels, then on the screen.
    POINT ptClick = {GetSampleTitleFrame().right - 40, GetSampleTitleFrame().top + 200};
    // Each conversion rewrites the point in place, so their order matters.
    view.LogicalToDevicePoints(&ptClick, 1);
    view.PageToClientPoints(&ptClick, 1);
    app.m_pMainWnd->ShowWindow(SW_SHOW);
    view.GetParentFrame()->ShowWindow(SW_SHOW);
    ::ClientToScreen(view.GetSafeHwnd(), &ptClick);
    view.SetFocus();
    LumoraInjectMouseMove(ptClick.x, ptClick.y);
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptClick.x, ptClick.y);
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptClick.x, ptClick.y);
    CHeadlessHost::Get().PumpMessages();
    // Unlike the mouse events, the key is not followed by a pump here.
    LumoraInjectKey(VK_END, TRUE);
    LumoraInjectKey(VK_END, FALSE);
}

} // namespace e2e
