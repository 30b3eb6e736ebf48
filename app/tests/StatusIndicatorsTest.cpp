// The status panes' texts, the cursor table and the typed-text object messages.
#include "app/StatusIndicators.h"

#include <algorithm>
#include <vector>


#include "app/MainFrame.h"
#include "app/tests/QLAppFixture.h"
#include "framework/DocObject.h"
#include "platform/ui/Cursor.h"
#include "platform/ui/WinUser.h"

namespace status_indicators_test {

// Checks three sets of free functions through what they leave behind: the text of status bar
// panes, the current cursor, and the message an object receives. The pane tests need the started
// application, because PaneText reaches the status bar through its main frame. The cursor and
// typed-text tests run without the fixture; the cursor ones share the process-wide current cursor,
// so they set or read it themselves.
class StatusIndicatorsTest : public qlapp_start_test::QLAppStart {
protected:
    CString PaneText(UINT nIndicator)
    {
        // The pane is looked up by command id and not by position, so rearranging the panes does
        // not disturb the tests. StartApp must have run, since the frame comes from m_pApp.
        CMFCStatusBar& bar = dynamic_cast<CMainFrame*>(m_pApp->GetMainFrame())->GetStatusBar();
        return bar.GetPaneText(bar.CommandToIndex(nIndicator));
    }
};

TEST_F(StatusIndicatorsTest, ThePanesShowPageSizeAndAngleInTheirFormats)
{
    StartApp();
    struct PageCase {
        int nPage;
        int nCount;
        const WCHAR* pszText;
    };
    // The total is shown only when it is positive: 3 of 10 gives "3/10", while a count of 0 or -4
    // leaves the page number alone.
    const PageCase kPages[] = {{3, 10, u"第 3/10 页"}, {3, 0, u"第 3 页"}, {1, 1, u"第 1/1 页"}, {12, -4, u"第 12 页"}};
    for (const PageCase& c : kPages) {
        SCOPED_TRACE(c.nCount);
        ShowPageIndicator(c.nPage, c.nCount);
        EXPECT_EQ(PaneText(kIdIndicatorPage), CString(c.pszText));
    }
    // Sizes arrive in hundredths of a millimetre and are padded to six characters: 12345 becomes
    // "123.45" and 6789 becomes " 67.89" with a leading space.
    ShowSizeIndicator(12345, 6789);
    EXPECT_EQ(PaneText(kIdIndicatorSize), CString(u"宽 = 123.45, 长 =  67.89 毫米"));
    ShowAngleIndicator(4500);
    EXPECT_EQ(PaneText(kIdIndicatorAngle), CString(u" 45.00 度"));
    // Hundredths again, here of a degree. The minus sign takes the padding's place, so -9000 fills
    // the six characters as "-90.00".
    ShowAngleIndicator(-9000);
    EXPECT_EQ(PaneText(kIdIndicatorAngle), CString(u"-90.00 度"));
}


TEST(CursorTable, TheSystemArrowIsSetOnceAndUnknownCursorsChangeNothing)
{
    EXPECT_EQ(GetCursorTableId(30), 32512u);
    EXPECT_EQ(GetCursorTableId(32), 32648u);
    // 49 is the last index that yields an id. 50 and -1 lie just outside at either end and give 0.
    EXPECT_EQ(GetCursorTableId(49), 535u);
    EXPECT_EQ(GetCursorTableId(50), 0u);
    EXPECT_EQ(GetCursorTableId(-1), 0u);

    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(32648)));
    // A different system cursor, 32648, was set just before, so finding the arrow current
    // afterwards proves that this call changed it.
    HCURSOR hArrow = SetCursorFromTable(30);
    ASSERT_NE(hArrow, nullptr);
    EXPECT_EQ(::GetCursor(), hArrow);
    LumoraCursorInfo info;
    ASSERT_TRUE(LumoraGetCursorData(hArrow, &info));
    EXPECT_TRUE(info.bSystem);
    EXPECT_EQ(info.nID, 32512u);
    EXPECT_EQ(SetCursorFromTable(30), hArrow) << "the current cursor is answered again";

    // A cursor id of no cursor, and an index outside the table.
    EXPECT_EQ(SetCursorById(1), nullptr);
    // A failed lookup returns null and leaves the arrow current; it does not clear the cursor.
    EXPECT_EQ(SetCursorFromTable(50), nullptr);
    EXPECT_EQ(::GetCursor(), hArrow);
}

TEST(CursorTable, EveryEntryAnswersACursorAndTheDrawnOnesDiffer)
{
    // Pixel copies of the drawn cursors met so far. They are compared by content, since different
    // handles could still carry the same picture.
    std::vector<std::vector<DWORD>> arrDrawn;
    for (int i = 0; i < kCursorTableSize; ++i) {
        SCOPED_TRACE(i);
        HCURSOR hCursor = SetCursorFromTable(i);
        ASSERT_NE(hCursor, nullptr) << "id " << GetCursorTableId(i);
        EXPECT_EQ(::GetCursor(), hCursor);
        LumoraCursorInfo info;
        ASSERT_TRUE(LumoraGetCursorData(hCursor, &info));
        // System shapes leave the loop here; the picture checks and the comparison apply to the
        // program's own cursors.
        if (info.bSystem)
            continue;
        LumoraCursorPicture picture;
        ASSERT_TRUE(LumoraGetCursorPicture(hCursor, &picture));
        ASSERT_EQ(picture.nWidth, 32);
        ASSERT_EQ(picture.nHeight, 32);
        EXPECT_GE(picture.ptHotSpot.x, 0);
        EXPECT_LT(picture.ptHotSpot.x, 32);
        // The copy reads 32 * 32 = 1024 pixels, which is why the two size checks above must stop
        // the test on failure.
        const std::vector<DWORD> arrPixels(picture.pPixels, picture.pPixels + 32 * 32);
        EXPECT_GT(std::count(arrPixels.begin(), arrPixels.end(), 0xFF000000u), 20) << "the cursor has ink";
        EXPECT_EQ(std::count(arrDrawn.begin(), arrDrawn.end(), arrPixels), 0) << "two entries look alike";
        arrDrawn.push_back(arrPixels);
    }
    // Keeps the loop from passing with nearly all entries answered by system shapes, which would
    // skip the picture checks.
    EXPECT_GE(arrDrawn.size(), 30u);
    // The sizing and moving entries are the system's own shapes.
    LumoraCursorInfo info;
    ASSERT_TRUE(LumoraGetCursorData(SetCursorFromTable(1), &info));
    EXPECT_TRUE(info.bSystem);
    EXPECT_EQ(info.nID, 32644u);
}

// Stands in for a document object and keeps only the last message, so a test must look at the
// fields before it sends again. The result 77 differs from the 0 of a null target, which shows
// that the object's own answer is passed back.
class CTypingTarget : public CDocObject {
public:
    LONG OnObjectMessage(UINT nMessage, WPARAM wParam, LPARAM lParam) override
    {
        m_nMessage = nMessage;
        m_wParam = wParam;
        m_lParam = lParam;
        return 77;
    }
    UINT m_nMessage = 0;
    WPARAM m_wParam = 0;
    LPARAM m_lParam = 0;
};

TEST(TypedText, CharactersAndTextsReachTheObjectAsTheirMessages)
{
    CTypingTarget target;
    EXPECT_EQ(SendOvertypeChar(&target, u'中'), 77);
    EXPECT_EQ(target.m_nMessage, kObjMsgOvertypeChar);
    EXPECT_EQ(target.m_wParam, static_cast<WPARAM>(u'中'));
    EXPECT_EQ(target.m_lParam, 0);
    EXPECT_EQ(SendInsertChar(&target, u'a'), 77);
    EXPECT_EQ(target.m_nMessage, kObjMsgInsertChar);

    const WCHAR* pszText = u"文字";
    EXPECT_EQ(SendOvertypeText(&target, pszText, 2), 77);
    EXPECT_EQ(target.m_nMessage, kObjMsgOvertypeText);
    // For a text, wParam carries the length and lParam the address of the caller's buffer itself,
    // so the receiver depends on that buffer during the call.
    EXPECT_EQ(target.m_wParam, 2u);
    EXPECT_EQ(target.m_lParam, reinterpret_cast<LPARAM>(pszText));
    EXPECT_EQ(SendInsertText(&target, pszText, 1), 77);
    EXPECT_EQ(target.m_nMessage, kObjMsgInsertText);

    // With no target there is nobody to ask, and the answer is 0.
    EXPECT_EQ(SendOvertypeChar(nullptr, u'a'), 0);
    EXPECT_EQ(SendInsertText(nullptr, pszText, 2), 0);
}

} // namespace status_indicators_test
