// The effect options sheet: its pages by target, its caption, OK and Cancel.

#include "animation/EffectOptionsSheet.h"

#include "animation/ActionBits.h"
#include "animation/SlideActionEffectPageIds.h"
#include "animation/tests/EffectOptionsSheetTestSupport.h"
#include "framework/DocData.h"
#include "framework/UniqueNameArray.h"

using namespace effect_sheet_test;

namespace effect_options_sheet_test {

// Finds the sheet from inside a queued step, while ShowEffectOptionsSheet is still running. The
// permanent handle map yields the real C++ object, and the result is null when the active window
// is some other window.
CEffectOptionsSheet* OpenSheet()
{
    return dynamic_cast<CEffectOptionsSheet*>(CWnd::FromHandlePermanent(::GetActiveWindow()));
}

std::vector<CString> PageCaptions(CEffectOptionsSheet* pSheet)
{
    std::vector<CString> arrCaptions;
    for (int i = 0; i < pSheet->GetPageCount(); ++i)
        arrCaptions.push_back(pSheet->GetPage(i)->GetCaption());
    return arrCaptions;
}

} // namespace effect_options_sheet_test

using effect_options_sheet_test::OpenSheet;
using effect_options_sheet_test::PageCaptions;

class EffectOptionsSheetTest : public EffectSheetTest {};

// The first two pages are the same for the four targets; a text box, a sound and a video add a
// third page of their own, a plain shape does not. Media captions carry the file name without its
// folder, whether the path uses backslashes or slashes.
TEST_F(EffectOptionsSheetTest, PagesFollowTheTargetAndTheCaptionNamesTheEffect)
{
    CShapeObj* pShape = AddShape(3);
    CTextRectObj* pBox = AddTextBox(7);
    CMediaObj* pSound = AddMedia(5, kMediaSound, u"C:\\sounds\\clip.wav");
    CMediaObj* pVideo = AddMedia(6, kMediaVideo, u"/films/film.avi");
    struct Case {
        CDrawableObj* pObject;
        int nKind;
        DWORD dwClass;
        int nIndex;
        std::vector<CString> arrPages;
        LPCWSTR pszCaption;
    };
    const Case kCases[] = {
        {pShape, kTargetObject, kEffectEntrance, 12, {u"效果", u"计时"}, u"飞入"},
        {pBox, kTargetTextBox, kEffectEmphasis, 1, {u"效果", u"计时", u"正文文本动画"}, u"放大/缩小"},
        {pSound, kTargetSound, kEffectMedia, kMediaPlay, {u"效果", u"计时", u"声音设置"}, u"声音: clip.wav"},
        {pVideo, kTargetVideo, kEffectMedia, kMediaPlay, {u"效果", u"计时", u"影片设置"}, u"影片: film.avi"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(Utf16ToUtf8(c.pszCaption));
        SXBuild* pBuild = Build(c.nKind, c.pObject->GetObjectId(), c.dwClass, c.nIndex);
        // A failed ASSERT in the step returns from the lambda alone, and a step that never runs
        // reports nothing. This flag makes the test notice both.
        bool bSeen = false;
        // Queued in advance, because the call that opens the sheet does not return until the sheet
        // is closed; the step itself must therefore end by pressing a button.
        Host().QueueStep([&] {
            CEffectOptionsSheet* pSheet = OpenSheet();
            ASSERT_NE(pSheet, nullptr);
            bSeen = true;
            CString strTitle;
            pSheet->GetWindowText(strTitle);
            EXPECT_EQ(strTitle, CString(c.pszCaption));
            EXPECT_EQ(PageCaptions(pSheet), c.arrPages);
            EXPECT_EQ(pSheet->GetActiveIndex(), 0);
            EXPECT_EQ(::GetDlgItem(pSheet->m_hWnd, ID_APPLY_NOW), nullptr);
            Host().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, IDCANCEL));
        });
        EXPECT_EQ(ShowEffectOptionsSheet(c.pObject, pBuild, 0), 0);
        EXPECT_TRUE(bSeen);
    }
}

// The sheet works on its own copy of the build: the edits are visible through GetBuild() at once,
// but reach pBuild only with OK.
TEST_F(EffectOptionsSheetTest, CancelLeavesTheBuildAsItWasAndOkTakesTheEdits)
{
    CTextRectObj* pBox = AddTextBox(7);
    SXBuild* pBuild = Build(kTargetTextBox, 7, kEffectEntrance, 12);
    pBuild->effect.dwAfterEffect = 0x20;
    // Cancel comes first. It leaves the build at 0x20, so the OK pass starts from the same value
    // and expects the same result.
    for (int nAnswer : {IDCANCEL, IDOK}) {
        SCOPED_TRACE(nAnswer);
        Host().QueueStep([&] {
            CEffectOptionsSheet* pSheet = OpenSheet();
            ASSERT_NE(pSheet, nullptr);
            HWND hPage = pSheet->GetPage(0)->m_hWnd;
            PressSpin(hPage, IDC_EFFECT_UNIT_DELAY_SPIN, /*bUp=*/true);
            Choose(hPage, IDC_EFFECT_AFTER, u"下次鼠标单击时隐藏");
            // The two edits together add 10 << 8 and 3, giving 0xA23, and the 0x20 set beforehand
            // must survive them.
            EXPECT_EQ(pSheet->GetBuild()->effect.dwAfterEffect, 0x20u | (10u << 8) | 3u);
            Host().QueueClickCenter(::GetDlgItem(pSheet->m_hWnd, nAnswer));
        });
        const int nResult = ShowEffectOptionsSheet(pBox, pBuild, 0);
        if (nAnswer == IDCANCEL) {
            EXPECT_EQ(nResult, 0);
            EXPECT_EQ(pBuild->effect.dwAfterEffect, 0x20u);
        } else {
            EXPECT_EQ(nResult, 1);
            EXPECT_EQ(pBuild->effect.dwAfterEffect, 0x20u | (10u << 8) | 3u);
        }
    }
}

// OK is sent as a command instead of being clicked, so the focus stays in the delay field. The
// typed text must still be taken over when the sheet closes. The delay is stored in tenths of a
// second, so 1.5 becomes 15.
TEST_F(EffectOptionsSheetTest, StartPageOneOpensTheTimingPageAndOkTakesTheFieldInFocus)
{
    CShapeObj* pShape = AddShape(3);
    SXBuild* pBuild = Build(kTargetObject, 3, kEffectEntrance, 12);
    Host().QueueStep([&] {
        CEffectOptionsSheet* pSheet = OpenSheet();
        ASSERT_NE(pSheet, nullptr);
        EXPECT_EQ(pSheet->GetActiveIndex(), 1);
        HWND hPage = pSheet->GetActivePage()->m_hWnd;
        ::SetFocus(::GetDlgItem(hPage, IDC_TIMING_DELAY));
        ::SetDlgItemTextW(hPage, IDC_TIMING_DELAY, u"1.5");
        ::SendMessageW(pSheet->m_hWnd, WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED),
                       reinterpret_cast<LPARAM>(::GetDlgItem(pSheet->m_hWnd, IDOK)));
    });
    EXPECT_EQ(ShowEffectOptionsSheet(pShape, pBuild, 1), 1);
    EXPECT_EQ(pBuild->effect.nDelay, 15);
}

// Without bAdd a missing name gives -1; with it the name is appended and its index returned, so
// two new names get consecutive indexes. With no current document there is nowhere to add to, and
// the result is -1 even on request.
TEST_F(EffectOptionsSheetTest, DocumentNamesAreFoundWithoutCaseAndAddedOnRequest)
{
    EXPECT_EQ(FindOrAddDocumentName(u"楷体", /*bAdd=*/FALSE), -1);
    const int nIndex = FindOrAddDocumentName(u"楷体", /*bAdd=*/TRUE);
    EXPECT_GT(nIndex, 0);
    EXPECT_EQ(FindOrAddDocumentName(u"Arial", /*bAdd=*/TRUE), nIndex + 1);
    EXPECT_EQ(FindOrAddDocumentName(u"ARIAL", /*bAdd=*/FALSE), nIndex + 1);
    SetCurrentDocument(nullptr);
    EXPECT_EQ(FindOrAddDocumentName(u"楷体", /*bAdd=*/TRUE), -1);
}
