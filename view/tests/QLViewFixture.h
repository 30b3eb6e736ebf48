/*
 * Builds a new document, a visible frame and an editing view for each test, and tears them down
 * again in an order that leaves no pointer behind. The view's current tool is a recorder, so a
 * test can send window messages through Char and Key and then read from m_tool what arrived. Setup
 * also resets the headless host and stops the clock at 0, both of which are shared by the whole
 * process, and teardown puts them back. Derived tests reach the slides through the document's page
 * container.
 */
#pragma once
// An editing view in a frame over a new document, with a recording tool, for the view's tests.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/Input.h"
#include "platform/ui/View.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "view/ObjectTool.h"
#include "view/QLView.h"

namespace qlview_test {

// A tool that writes down what reaches it.
class CRecordingTool : public CObjectTool {
public:
    int OnLButtonDown(UINT, int x, int y) override
    {
        arrEvents.push_back("down " + std::to_string(x) + "," + std::to_string(y));
        return 0;
    }
    int OnLButtonUp(UINT, int, int) override
    {
        arrEvents.push_back("up");
        return 0;
    }
    int OnKeyDown(UINT nVirtualKey, UINT, UINT nModifiers) override
    {
        arrKeys.push_back(nVirtualKey);
        nLastModifiers = nModifiers;
        return 0;
    }
    int OnChar(UINT nChar) override
    {
        strTyped.push_back(static_cast<char16_t>(nChar));
        ++nCharCalls;
        return 0;
    }
    // The text comes with a length, so exactly nCount units are appended. The length of each call
    // is kept as well, which lets a test tell one long call from several short ones.
    int OnChars(const WCHAR* pszText, int nCount) override
    {
        strTyped.append(pszText, static_cast<size_t>(nCount));
        arrCharsCounts.push_back(nCount);
        return 0;
    }
    int OnAnsiText(const char* pszText, int nCount) override
    {
        // Replaces the earlier text, unlike the wide-character handlers, which append. Only the
        // last call's bytes can be read, and nAnsiCalls tells how many calls there were.
        strAnsi.assign(pszText, static_cast<size_t>(nCount));
        ++nAnsiCalls;
        return 0;
    }
    void Activate(BOOL bOn, int nArgument) override { arrActivations.push_back(bOn ? nArgument + 1 : 0); }

    std::vector<std::string> arrEvents;
    std::vector<UINT> arrKeys;
    UINT nLastModifiers = 0;
    std::u16string strTyped;
    int nCharCalls = 0;
    std::vector<int> arrCharsCounts;
    std::string strAnsi;
    int nAnsiCalls = 0;
    // 0 for a deactivation, argument + 1 for an activation.
    std::vector<int> arrActivations;
};

// Opens the document in a visible frame of the given size over an editing view; the view is
// left as it was when the frame cannot be made.
inline void OpenEditingFrame(CQLDoc* pDoc, const CRect& rcFrame, CFrameWnd*& pFrame, CQLView*& pView)
{
    CCreateContext context{RUNTIME_CLASS(CQLView), pDoc};
    pFrame = new CFrameWnd;
    // A failed assertion returns from this function only, not from its caller. The caller has to
    // test pView itself, as SetUp does.
    ASSERT_TRUE(pFrame->Create(nullptr, u"doc", WS_OVERLAPPEDWINDOW | WS_VISIBLE, rcFrame, nullptr, nullptr, 0,
                               &context));
    pFrame->InitialUpdateFrame(pDoc, TRUE);
    // Gives null when the active view is of another class.
    pView = dynamic_cast<CQLView*>(pFrame->GetActiveView());
}

class QLViewTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        lumora::SetManualClock(0);
        CHeadlessHost::Get().Reset();
        RegisterObjectTypes();
        m_pDoc = new CQLDoc;
        // The fixture deletes the document itself in TearDown, so it must not also delete itself
        // when its last view closes.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        OpenEditingFrame(m_pDoc, CRect(0, 0, 640, 520), m_pFrame, m_pView);
        ASSERT_NE(m_pView, nullptr);
        m_pView->SetCurrentTool(&m_tool, 0);
        m_pView->SetFocus();
    }
    void TearDown() override
    {
        // TearDown also runs after a failed assertion in SetUp, hence the null checks. The view
        // goes back to its own select tool first, so that it no longer points to m_tool while the
        // window is destroyed.
        if (m_pView != nullptr)
            m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        if (m_pFrame != nullptr && ::IsWindow(m_pFrame->m_hWnd))
            m_pFrame->DestroyWindow();
        // Deleted after the frame, because the view works on this document until its window is
        // gone.
        delete m_pDoc;
        CHeadlessHost::Get().Reset();
        lumora::SetRealClock();
    }
    // The low word of lParam is the repeat count, so Char(u'a', 3) sends one message that stands
    // for three characters.
    void Char(UINT ch, UINT nRepeat = 1) { m_pView->SendMessage(WM_CHAR, ch, MAKELPARAM(nRepeat, 0)); }
    void Key(UINT vk) { m_pView->SendMessage(WM_KEYDOWN, vk, MAKELPARAM(1, 0)); }
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides)); }

    CQLDoc* m_pDoc = nullptr;
    CFrameWnd* m_pFrame = nullptr;
    CQLView* m_pView = nullptr;
    CRecordingTool m_tool;
};

} // namespace qlview_test
