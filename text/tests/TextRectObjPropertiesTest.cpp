/*
 * Runs the frame's property sheet without a user and checks what OK and Cancel leave behind in the
 * frame and in the undo journal. A queued step plays the user: it changes the frame directly while
 * the sheet is open and then clicks a button. The step must be queued before ShowProperties, which
 * returns only after the sheet has closed.
 */
#include "text/TextRectObj.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/UndoRedo.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Input.h"
#include "platform/ui/WinUser.h"
#include "text/tests/TextRectObjTestSupport.h"

namespace text_rect_properties_test {
namespace {

CHeadlessHost& Host()
{
    return CHeadlessHost::Get();
}

class TextRectObjPropertiesTest : public text_rect_test::TextRectObjTest {
protected:
    void SetUp() override
    {
        TextRectObjTest::SetUp();
        lumora::SetManualClock(0);
        Host().Reset();
        LumoraResetInputState();
    }
    void TearDown() override
    {
        std::vector<HWND> arr;
        // The handles are collected first, because destroying a window during the walk would lose
        // the way to the next one.
        for (HWND h = GetTopWindow(nullptr); h; h = GetWindow(h, GW_HWNDNEXT))
            arr.push_back(h);
        for (HWND h : arr)
            DestroyWindow(h);
        LumoraResetInputState();
        Host().Reset();
        lumora::SetRealClock();
        TextRectObjTest::TearDown();
    }
    // While the sheet is open: the pages' live edit of the border, then the button.
    void QueueEditAndClose(CTextRectObj* pFrame, UINT nButton)
    {
        // The step runs after this method has returned, so it captures the frame pointer and the
        // button id by value.
        Host().QueueStep([=] {
            pFrame->GetLineAttr()->crColor = RGB(255, 0, 0);
            pFrame->GetFillStyle()->nType = kFillSolid;
            Host().QueueClickCenter(::GetDlgItem(GetTopWindow(nullptr), static_cast<int>(nButton)));
        });
    }
};

TEST_F(TextRectObjPropertiesTest, OkKeepsTheSheetsBorderAndFillAndRecordsTheOldOnes)
{
    CTextRectObj* pFrame = NewFrame();
    pFrame->GetLineAttr()->crColor = RGB(0, 0, 255);
    const int nUndoBefore = m_pDoc->Journal()->GetUndoIndex();
    QueueEditAndClose(pFrame, IDOK);
    EXPECT_TRUE(pFrame->ShowProperties());
    EXPECT_EQ(pFrame->GetLineAttr()->crColor, RGB(255, 0, 0));
    EXPECT_EQ(pFrame->GetFillStyle()->nType, kFillSolid);
    // The live edit itself adds no entry; OK adds exactly one, already closed.
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoBefore + 1);
    EXPECT_TRUE(m_pDoc->Journal()->IsUndoEntryClosed());
}

TEST_F(TextRectObjPropertiesTest, CancelLeavesNoChangeAndNoUndoRecord)
{
    CTextRectObj* pFrame = NewFrame();
    // Blue differs from the red of the queued edit, so the check after Cancel shows that the old
    // colour was really put back.
    pFrame->GetLineAttr()->crColor = RGB(0, 0, 255);
    const int nUndoBefore = m_pDoc->Journal()->GetUndoIndex();
    QueueEditAndClose(pFrame, IDCANCEL);
    EXPECT_FALSE(pFrame->ShowProperties());
    EXPECT_EQ(pFrame->GetLineAttr()->crColor, RGB(0, 0, 255));
    EXPECT_EQ(pFrame->GetFillStyle()->nType, kFillNone);
    EXPECT_EQ(m_pDoc->Journal()->GetUndoIndex(), nUndoBefore);
}

} // namespace
} // namespace text_rect_properties_test
