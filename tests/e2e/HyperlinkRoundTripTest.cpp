// A link to the deck's third slide, chosen by its title in the hyperlink dialog over the title
// being edited, is saved and opened again with its "OBJID" target.
#include <gtest/gtest.h>

#include <algorithm>
#include <sstream>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/Text.h"
#include "slides/PageInfo.h"
#include "text/FieldInfo.h"
#include "text/TextEditObj.h"
#include "textdialogs/HyperLinkDialog.h"
#include "platform/ui/TreeCtrl.h"
#include "framework/DocPageContainer.h"
#include "framework/ObjCreate.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinMessages.h"
#include "program/HeadlessRender.h"
#include "program/RenderApp.h"
#include "samples/SampleDeck.h"
#include "slides/RichTextObj.h"
#include "tests/e2e/E2eRenderApp.h"
#include "tests/e2e/E2eSupport.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextRectObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace hyperlink_round_trip_test {

constexpr UINT kCmdHyperlink = 35504;
constexpr int kThirdSlide = 2;

CTextRectObj* FindTitleFrame(CQLDoc& doc)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetPageContainer(kPageKindSlides));
    if (pSlides == nullptr)
        return nullptr;
    const RECT rcTitle = GetSampleTitleFrame();
    for (int i = 0; i < pSlides->GetPage(0)->GetObjectCount(); ++i) {
        auto* pFrame = dynamic_cast<CTextRectObj*>(pSlides->GetObjectAt(0, i));
        if (pFrame != nullptr && pFrame->GetBoundsRect().left == rcTitle.left && pFrame->GetBoundsRect().top == rcTitle.top)
            return pFrame;
    }
    return nullptr;
}

// Chooses the slide's title on the place page of the open dialog and confirms.
void ChooseSlideTitle(const CString& strTitle)
{
    auto* pDialog = dynamic_cast<CHyperLinkDialog*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
    ASSERT_NE(pDialog, nullptr);
    ASSERT_EQ(pDialog->GetCurrentPage(), kPagePlace);
    auto* pTree = static_cast<CTreeCtrl*>(pDialog->GetPage(kPagePlace)->GetDlgItem(IDC_HYPERLINK_PLACE_TREE));
    HTREEITEM hTitles = pTree->GetNextSiblingItem(pTree->GetNextSiblingItem(
        pTree->GetNextSiblingItem(pTree->GetNextSiblingItem(pTree->GetRootItem()))));
    ASSERT_NE(hTitles, nullptr);
    HTREEITEM hSlide = pTree->GetChildItem(hTitles);
    for (int i = 0; i < kThirdSlide && hSlide != nullptr; ++i)
        hSlide = pTree->GetNextSiblingItem(hSlide);
    ASSERT_NE(hSlide, nullptr);
    EXPECT_EQ(pTree->GetItemText(hSlide), strTitle);
    pTree->SelectItem(hSlide);
    CHeadlessHost::Get().QueueClickCenter(::GetDlgItem(pDialog->GetSafeHwnd(), IDOK));
}

class HyperlinkRoundTrip : public e2e::RenderAppTest {};

TEST_F(HyperlinkRoundTrip, ALinkToTheThirdSlideByTitleKeepsItsTargetAfterSavingAndOpening)
{
    const std::string strDeck = DocPath("Linked.lmd");
    ASSERT_TRUE(WriteSampleDeck(strDeck));
    CQLDoc* pDoc = OpenRenderDocument(*m_pApp, strDeck);
    ASSERT_NE(pDoc, nullptr);
    CQLView* pView = e2e::EditingViewOf(*pDoc);
    ASSERT_NE(pView, nullptr);
    CTextRectObj* pFrame = FindTitleFrame(*pDoc);
    ASSERT_NE(pFrame, nullptr);
    auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetPageContainer(kPageKindSlides));
    ASSERT_NE(pSlides, nullptr);
    const CString strThirdTitle = pSlides->GetShowSlideTitle(kThirdSlide);
    CString strTarget;
    strTarget.Format(u"HYPERLINK \\L \"OBJID%d\"", static_cast<int>(pSlides->GetPageIdentifier(kThirdSlide)));

    POINT ptClick = {GetSampleTitleFrame().right - 40, GetSampleTitleFrame().top + 200};
    pView->LogicalToDevicePoints(&ptClick, 1);
    pView->PageToClientPoints(&ptClick, 1);
    m_pApp->m_pMainWnd->ShowWindow(SW_SHOW);
    pView->GetParentFrame()->ShowWindow(SW_SHOW);
    ::ClientToScreen(pView->GetSafeHwnd(), &ptClick);
    pView->SetFocus();
    LumoraInjectMouseMove(ptClick.x, ptClick.y);
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseButton(VK_LBUTTON, TRUE, ptClick.x, ptClick.y);
    CHeadlessHost::Get().PumpMessages();
    LumoraInjectMouseButton(VK_LBUTTON, FALSE, ptClick.x, ptClick.y);
    CHeadlessHost::Get().PumpMessages();
    ASSERT_EQ(pView->GetSelectTool()->GetPrimary(), pFrame) << "the click selects the title";
    LumoraInjectKey(VK_END, TRUE);
    LumoraInjectKey(VK_END, FALSE);
    CHeadlessHost::Get().PumpMessages();
    const int nLengthBefore = pFrame->GetInnerText()->GetLength();

    CHeadlessHost::Get().QueueStep([strThirdTitle] { ChooseSlideTitle(strThirdTitle); });
    pView->SendMessage(WM_COMMAND, kCmdHyperlink, 0);
    CTextEditObj* pTitle = pFrame->GetInnerText();
    ASSERT_EQ(pTitle->GetLength(), nLengthBefore + strThirdTitle.GetLength()) << "the slide's title goes in as the link's text";
    int nStart = -1;
    CFieldInfoEx* pField = pTitle->FindHyperlinkAt(nLengthBefore, &nStart);
    ASSERT_NE(pField, nullptr);
    EXPECT_EQ(CString(pField->GetCode()), strTarget);

    const std::string strSaved = DocPath("Linked-saved.lmd");
    ASSERT_TRUE(pDoc->DoSave(Utf8ToUtf16(strSaved), TRUE));
    pDoc->OnCloseDocument();
    CQLDoc* pReopened = OpenRenderDocument(*m_pApp, strSaved);
    ASSERT_NE(pReopened, nullptr);
    CTextRectObj* pKept = FindTitleFrame(*pReopened);
    ASSERT_NE(pKept, nullptr);
    CFieldInfoEx* pKeptField = pKept->GetInnerText()->FindHyperlinkAt(nLengthBefore);
    ASSERT_NE(pKeptField, nullptr);
    EXPECT_EQ(CString(pKeptField->GetCode()), strTarget);
}

} // namespace hyperlink_round_trip_test
