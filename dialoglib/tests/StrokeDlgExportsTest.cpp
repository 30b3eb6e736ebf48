// The stroke animation sheet through the loaded library over a test engine's stroke object:
// a flash count edited live and put back by Cancel, a count out of range refused, and OK
// handing the edited count and a backwards range on to the object.

#include <gtest/gtest.h>

#include <vector>

#include "Pg/shapes/DlgBiHuaManage.h"
#include "Pg/shapes/DlgBiHuaShared.h"
#include "dialoglib/KrvEngine.h"
#include "dialoglib/MathStrokeRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/HostEngineTest.h"
#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "platform/ui/WinUser.h"

namespace stroke_dlg_exports_test {

using attrib_sheet_script::FindControl;

// The test engine's stroke-order object.
struct CTestStroke {
    // The manager test expects this same value to be set when its dialog opens.
    int nCharacter = 0xB0A1;
    int nStrokes = 10;
    int nFlashes = 2;
    int nFrequency = 3;
    int nFrame = 0;
    int nShowType = 4;
    int nFirst = 0;
    int nLast = 0;
    // Counts the calls that end playing, so that a test can see that closing the sheet ended it.
    int nEndPlays = 0;
    std::vector<LONG> arrSaved;
    int nDrawn = 0;
};

// The engine's functions receive their object as a bare pointer. The cast is unchecked, so
// whatever goes to the exports as the stroke object here must be a CTestStroke.
CTestStroke& Of(void* p) { return *static_cast<CTestStroke*>(p); }

// The lambdas capture nothing, which lets them convert to the plain function pointers of the
// table. All state therefore lives in the CTestStroke passed to each call. Entries not set here
// stay null.
KrvEngineInterface TestStrokeEngine()
{
    KrvEngineInterface e{};
    // The comma stores the value first and then yields 1 as the result; the other setters in this
    // form work the same way.
    e.pfnStrokeSetChar = [](void* p, int n) { return Of(p).nCharacter = n, 1; };
    e.pfnStrokeGetChar = [](void* p) { return Of(p).nCharacter; };
    e.pfnStrokeGetStrokNum = [](void* p) { return Of(p).nStrokes; };
    e.pfnStrokeGetFlashNum = [](void* p) { return Of(p).nFlashes; };
    e.pfnStrokeSetFlashNum = [](void* p, int n) { return Of(p).nFlashes = n, 1; };
    e.pfnStrokeGetFlashFreq = [](void* p) { return Of(p).nFrequency; };
    e.pfnStrokeSetFlashFreq = [](void* p, int n) { return Of(p).nFrequency = n, 1; };
    // Follows the flash count as it is edited: 10 strokes with 2 flashes make 20 frames, with 5
    // flashes 50.
    e.pfnStrokeGetFrameCount = [](void* p) { return Of(p).nStrokes * Of(p).nFlashes; };
    e.pfnStrokeGetCurFrame = [](void* p) { return Of(p).nFrame; };
    e.pfnStrokeSetCurFrame = [](void* p, int n) { return Of(p).nFrame = n, 1; };
    e.pfnStrokeGetFrameDelay = [](void*) { return 100; };
    // Frames count from 0, so with 20 frames the play has ended at frame 20 and not yet at 19.
    e.pfnStrokeIsPlayFrameEnd = [](void* p) { return Of(p).nFrame >= Of(p).nStrokes * Of(p).nFlashes ? 1 : 0; };
    e.pfnStrokePrePlay = [](void* p) { return Of(p).nFrame = 0, 1; };
    e.pfnStrokeEndPlay = [](void* p) { return ++Of(p).nEndPlays, 1; };
    e.pfnStrokeDrawFrame = [](void*, HDC, const RECT*) { return 1; };
    e.pfnStrokeDrawStroks = [](void* p, HDC, const RECT*, int, int, COLORREF) { return ++Of(p).nDrawn, 1; };
    // Copies the order out of the caller's array, so it can be compared after the dialog has
    // closed.
    e.pfnStrokeSaveChsStrokQueue = [](void* p, const LONG* pOrder, int nCount) {
        Of(p).arrSaved.assign(pOrder, pOrder + nCount);
        return 1;
    };
    e.pfnStrokeGetShowType = [](void* p) { return Of(p).nShowType; };
    e.pfnStrokeSetShowType = [](void* p, int n) { return Of(p).nShowType = n, 1; };
    e.pfnStrokeGetScriptRange = [](void* p, int* pnFirst, int* pnLast) {
        *pnFirst = Of(p).nFirst;
        *pnLast = Of(p).nLast;
        return 1;
    };
    e.pfnStrokeSetScriptRange = [](void* p, int nFirst, int nLast) {
        Of(p).nFirst = nFirst;
        Of(p).nLast = nLast;
        return 1;
    };
    return e;
}

class StrokeDlgExportsTest : public OrvaneHostEngineTest {
protected:
    // The record only points at the stroke, fills and lines. They are members of the fixture, so
    // they live as long as the sheet that edits them.
    void SetUp() override
    {
        OrvaneHostEngineTest::SetUp();
        UseEngine(TestStrokeEngine());
        m_attr = {0, &m_stroke, &m_fills[0], &m_fills[1], &m_fills[2], &m_fills[3], &m_lines[0], &m_fills[4], &m_lines[1],
                  3000, 2000};
    }
    // Types into an edit of the shown page and leaves it.
    void QueueTypingLeft(UINT nID, LPCWSTR pszText)
    {
        // Captures by value because the step runs after this method has returned. Only the pointer
        // to the text is copied, so the text must live until then; the tests pass literals. The
        // message that the edit lost the focus is sent by hand, as setting the text does not move
        // the focus.
        Host().QueueStep([=] {
            HWND hEdit = FindControl(::GetActiveWindow(), static_cast<int>(nID));
            ::SetWindowTextW(hEdit, pszText);
            ::SendMessageW(::GetParent(hEdit), WM_COMMAND, MAKEWPARAM(nID, EN_KILLFOCUS), reinterpret_cast<LPARAM>(hEdit));
        });
    }
    // Does not return until a queued button closes the sheet: 1 for OK, 0 for Cancel. Queue the
    // steps first.
    int Run() { return Export<int (*)(KRVDLG_GP_HANZISCRIPT_ATTR*)>("KRVDLGDoBiHuaAttr")(&m_attr); }

    CTestStroke m_stroke;
    SFillStyle m_fills[5]{};
    LineAttr m_lines[2]{};
    KRVDLG_GP_HANZISCRIPT_ATTR m_attr{};
};

TEST_F(StrokeDlgExportsTest, AFlashCountEditedLiveIsPutBackByCancel)
{
    int nWhileOpen = 0;
    QueueTypingLeft(IDC_BIHUA_SECOND_EDIT, u"5");
    // A step of its own between the typing and Cancel. It finds 5 in the engine's object, so the
    // edit arrives there before OK, and Cancel has to write the old 2 back.
    Host().QueueStep([&] { nWhileOpen = m_stroke.nFlashes; });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Run(), 0);
    EXPECT_EQ(nWhileOpen, 5);
    EXPECT_EQ(m_stroke.nFlashes, 2);
    EXPECT_EQ(m_stroke.nFrequency, 3);
    EXPECT_GE(m_stroke.nEndPlays, 1);
}

TEST_F(StrokeDlgExportsTest, OkHandsOnTheEditedCountAndARangeInOrderAndRefusesACountOfTen)
{
    // First behind last: OK hands the range on as 2 to 7.
    m_stroke.nFirst = 7;
    m_stroke.nLast = 2;
    // 10 is outside 1 to 9, so it brings one message box and the object keeps its 2 flashes. The
    // sheet stays usable, and the 6 typed next is taken.
    QueueTypingLeft(IDC_BIHUA_SECOND_EDIT, u"10");
    QueueTypingLeft(IDC_BIHUA_FIRST_EDIT, u"6");
    QueueButton(IDOK);
    EXPECT_EQ(Run(), 1);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"闪动次数必须在 1 到 9 之间。"));
    EXPECT_EQ(m_stroke.nFlashes, 2);
    EXPECT_EQ(m_stroke.nFrequency, 6);
    EXPECT_EQ(m_stroke.nShowType, 4);
    EXPECT_EQ(m_stroke.nFirst, 2);
    EXPECT_EQ(m_stroke.nLast, 7);
    EXPECT_EQ(m_attr.nLength, 3000);

    // With an engine table that holds no functions the same call must not open the sheet, so no
    // button is queued for it.
    UseEngine(KrvEngineInterface{});
    ExpectShowsNothing([&] { return Run(); });
}

TEST_F(StrokeDlgExportsTest, TheManagerStartsOnTheFirstCharacterAndSavesThePickedOrderThroughTheEngine)
{
    m_stroke.nStrokes = 3;
    // Differs from the character the manager starts on, so nStartCharacter shows that opening the
    // dialog changed it.
    m_stroke.nCharacter = 0xC1C1;
    int nStartCharacter = 0;
    Host().QueueStep([&] {
        auto* pDlg = dynamic_cast<CDlgBiHuaManage*>(CWnd::FromHandle(::GetActiveWindow()));
        ASSERT_NE(pDlg, nullptr);
        nStartCharacter = m_stroke.nCharacter;
        // Picks the middle of each cell. Cells count from 0, and the saved order holds these same
        // numbers in the order picked: 2, 0, 1.
        for (int k : {2, 0, 1}) {
            const RECT& rc = pDlg->GetCell(k);
            pDlg->PickAt(POINT{(rc.left + rc.right) / 2, (rc.top + rc.bottom) / 2});
        }
        // Saves while the dialog is still open; the closing OK is queued separately.
        EXPECT_TRUE(pDlg->OnSave());
    });
    QueueButton(IDOK);
    EXPECT_EQ(Export<int (*)(void*)>("KRVDLGDoBiHuaManage")(&m_stroke), 1);
    EXPECT_EQ(nStartCharacter, 0xB0A1);
    EXPECT_EQ(m_stroke.arrSaved, (std::vector<LONG>{2, 0, 1}));
    EXPECT_GT(m_stroke.nDrawn, 0);
}

} // namespace stroke_dlg_exports_test
