/*
 * Sends characters, keys, input-method results and direct calls to the view and checks what
 * arrives at the recording tool, the document's modified flag and the undo journal. Bytes of a
 * double-byte character come in separate calls: the lead byte is held in state read without a view
 * object until the next character completes or drops it. The last test calls the step before
 * dispatch directly, where a TRUE result means the message goes no further.
 */
#include <gtest/gtest.h>

#include "app/MainFrame.h"
#include "framework/CmdObject.h"
#include "framework/DrawableObj.h"
#include "framework/UndoRedo.h"
#include "platform/ui/Imm.h"
#include "view/tests/QLViewFixture.h"

using qlview_test::QLViewTest;

TEST(QLViewLayout, OnlyChineseJapaneseAndKoreanLayoutsTypeDoubleBytes)
{
    struct LayoutCase {
        ULONG_PTR nLayout;
        BOOL bDoubleByte;
    };
    // In the first six handles both words are equal, so they cannot show which one is read. The
    // last can: its low word 0x0411 is Japanese, but its high word 0xF002 is not, and FALSE is
    // expected.
    static const LayoutCase kCases[] = {
        {0x08040804, TRUE},    // Chinese (PRC)
        {0x04040404, TRUE},    // Chinese (Taiwan)
        {0x04110411, TRUE},    // Japanese
        {0x04120412, TRUE},    // Korean
        {0x04090409, FALSE},   // English
        {0x04070407, FALSE},   // German
        {0xF0020411, FALSE},   // a Japanese keyboard under another language: the high word counts
    };
    for (const LayoutCase& c : kCases) {
        // Adds the handle to a failure message, since the loop shares one expectation.
        SCOPED_TRACE(c.nLayout);
        EXPECT_EQ(IsDoubleByteLayout(reinterpret_cast<HKL>(c.nLayout)), c.bDoubleByte);
    }
}

TEST_F(QLViewTest, ALeadByteTypesNothingAndItsTrailByteTypesTheCharacterAsOftenAsRepeated)
{
    // The host's layout is Chinese.
    ASSERT_TRUE(IsDoubleByteLayout(::GetKeyboardLayout(0)));
    Char(0xD6, 3);
    EXPECT_TRUE(m_tool.strTyped.empty());
    // The byte is held even with a repeat count of 3; it does not pair with itself.
    EXPECT_EQ(CQLView::GetPendingLeadByte(), 0xD6);
    EXPECT_FALSE(m_pDoc->IsModified());
    Char(0xD0, 3);
    // In the Chinese code page the bytes 0xD6 0xD0 form this one character.
    EXPECT_EQ(m_tool.strTyped, u"中中中");
    // The repeats arrive as a single string of length 3, not as three separate characters.
    EXPECT_EQ(m_tool.arrCharsCounts, std::vector<int>({3}));
    EXPECT_EQ(CQLView::GetPendingLeadByte(), 0);
    EXPECT_TRUE(m_pDoc->IsModified());

    // Without a repeat the character goes alone.
    Char(0xD6);
    Char(0xD0);
    EXPECT_EQ(m_tool.strTyped, u"中中中中");
    // The count covers the whole test, so the repeated character above did not go through the
    // single-character call.
    EXPECT_EQ(m_tool.nCharCalls, 1);
}

TEST_F(QLViewTest, PlainCharactersTypeControlCharactersDoNotAndWholeUnitsNeedNoSecondByte)
{
    // Backspace and Escape arrive as characters too, but must not become text.
    Char(0x08);
    Char(0x1B);
    EXPECT_TRUE(m_tool.strTyped.empty());
    Char('a', 2);
    EXPECT_EQ(m_tool.strTyped, u"aa");
    // A plain character between the two bytes drops the lead byte.
    Char(0xD6);
    Char('b');
    EXPECT_EQ(CQLView::GetPendingLeadByte(), 0);
    // With the earlier lead byte gone, 0xD0 is not a trail byte but starts a new pair, so nothing
    // is typed yet.
    Char(0xD0);
    EXPECT_EQ(m_tool.strTyped, u"aab");
    EXPECT_EQ(CQLView::GetPendingLeadByte(), 0xD0);
    // A space cannot be a trail byte: it drops 0xD0 and is typed itself, which is the blank in the
    // final string.
    Char(0x20);
    EXPECT_EQ(CQLView::GetPendingLeadByte(), 0);
    // A character that arrives as a whole UTF-16 unit is typed as it stands.
    Char(0x6587);
    EXPECT_EQ(m_tool.strTyped, u"aab 文");
}

TEST_F(QLViewTest, InsertTogglesOverwriteWithoutReachingTheToolAndArrowsCloseTheTypingEntry)
{
    // The reset comes before the reference is taken, so the reference names the journal used from
    // here on.
    m_pDoc->ResetUndoJournal();
    CUndoRedo& journal = *m_pDoc->GetUndoJournal();
    ASSERT_TRUE(m_pDoc->IsInsertMode());
    Key(VK_INSERT);
    EXPECT_FALSE(m_pDoc->IsInsertMode());
    Key(VK_INSERT);
    EXPECT_TRUE(m_pDoc->IsInsertMode());
    EXPECT_TRUE(m_tool.arrKeys.empty());

    // Builds an open typing entry by hand, with its pending end at the current stream position, so
    // that the keys below have something to close.
    journal.BeginRecord(kUndoKindTyping);
    journal.SetPendingEnd(static_cast<int>(journal.GetCurrentStream()->GetPosition()));
    ASSERT_EQ(journal.GetPendingKind(), kUndoKindTyping);
    Key('A');
    EXPECT_EQ(journal.GetPendingKind(), kUndoKindTyping);   // other keys leave the entry open
    Key(VK_LEFT);
    // A pending kind of 0 means no entry is open; the closed one must remain undoable.
    EXPECT_EQ(journal.GetPendingKind(), 0);
    EXPECT_TRUE(journal.IsUndoEntryClosed());
    EXPECT_TRUE(journal.CanUndo());
    // The arrow closes the entry and still goes on to the tool, whereas Insert stopped at the
    // view.
    EXPECT_EQ(m_tool.arrKeys, std::vector<UINT>({'A', VK_LEFT}));
}

TEST_F(QLViewTest, KeysCarryTheModifierBits)
{
    LumoraSetKeyState(VK_CONTROL, TRUE, FALSE);
    LumoraSetKeyState(VK_SHIFT, TRUE, FALSE);
    Key('B');
    EXPECT_EQ(m_tool.nLastModifiers, kToolModifierCtrl | kToolModifierShift);
    // Key states stay down until reset; without this the Alt case would also carry Ctrl and Shift.
    LumoraResetInputState();
    LumoraSetKeyState(VK_MENU, TRUE, FALSE);
    Key('B');
    EXPECT_EQ(m_tool.nLastModifiers, kToolModifierAlt);
    LumoraResetInputState();
}

TEST_F(QLViewTest, AnInputMethodResultReachesTheToolAsOneString)
{
    // The injected result is meant for the window with the focus, so the test is pointless without
    // it.
    ASSERT_EQ(::GetFocus(), m_pView->m_hWnd);
    LumoraInjectImeResult(u"汉字输入");
    CHeadlessHost::Get().PumpMessages();
    EXPECT_EQ(m_tool.strTyped, u"汉字输入");
    EXPECT_EQ(m_tool.arrCharsCounts, std::vector<int>({4}));
    EXPECT_EQ(m_tool.nCharCalls, 0);   // the view took the result: no characters follow
    EXPECT_TRUE(m_pDoc->IsModified());
}

TEST_F(QLViewTest, TextSlotsPassTextOnAndTheAnsiTextEndsAtItsLengthOrItsZero)
{
    // The count decides, not the text: a length of 0 passes nothing on.
    m_pView->InsertChars(u"xy", 0);
    EXPECT_TRUE(m_tool.arrCharsCounts.empty());
    m_pView->InsertChars(u"xy", 2);
    EXPECT_EQ(m_tool.strTyped, u"xy");

    // There is no closing zero, so only the length 3 keeps the read inside the array.
    const char szUnterminated[3] = {'a', 'b', 'c'};
    m_pView->InsertAnsiText(szUnterminated, 3);
    EXPECT_EQ(m_tool.strAnsi, "abc");
    // The length allows five bytes, but the zero at index 2 ends the text after "de".
    m_pView->InsertAnsiText("de\0fg", 5);
    EXPECT_EQ(m_tool.strAnsi, "de");
    m_pView->InsertAnsiText("", 4);
    m_pView->InsertAnsiText(nullptr, 4);
    m_pView->InsertAnsiText(szUnterminated, 0);
    // Only the two calls with text count; empty text, a null pointer and a zero length never get
    // to the tool.
    EXPECT_EQ(m_tool.nAnsiCalls, 2);
}

namespace {

// A selected object that takes text formats and keeps the symbols it is sent.
class CSymbolProbe : public CDrawableObj {
public:
    BOOL AcceptsTextFormat() override { return TRUE; }
    BOOL PreFilterMessage(OBJECTMSG*) override { return FALSE; }
    LONG OnObjectMessage(UINT nMessage, WPARAM, LPARAM lParam) override
    {
        // Copies the record itself, because the sender's need not outlive the call.
        if (nMessage == kObjMsgInsertSymbol)
            arrSymbols.push_back(*reinterpret_cast<const SYMBOLRECORD*>(lParam));
        return 0;
    }
    std::vector<SYMBOLRECORD> arrSymbols;
};

class CConsumingShowInput : public CMainFrameServices {
public:
    // Claims F5 alone, so another key shows that unclaimed input passes through.
    BOOL TranslateShowInput(MSG* pMsg) override { return pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_F5; }
};

} // namespace

TEST_F(QLViewTest, BeforeDispatchTheShowTakesItsKeysAndAccentKeysComposeIntoTheSelectedText)
{
    auto KeyMessage = [&](UINT vk) {
        MSG msg{m_pView->m_hWnd, WM_KEYDOWN, vk, MAKELPARAM(1, 0), 0, {0, 0}};
        return m_pView->PreTranslateMessage(&msg);
    };
    CConsumingShowInput show;
    CMainFrameServices* pOld = SetMainFrameServices(&show);
    EXPECT_TRUE(KeyMessage(VK_F5));
    EXPECT_FALSE(KeyMessage('E'));
    // Puts the old services back before the local object goes away and before the accent keys are
    // tried.
    SetMainFrameServices(pOld);

    CSymbolProbe probe;
    m_pView->GetSelectTool()->Select(&probe);
    LumoraSetKeyState(VK_CONTROL, TRUE, FALSE);
    EXPECT_FALSE(KeyMessage(VK_OEM_7));   // Ctrl+' waits for its letter
    LumoraResetInputState();
    // The letter is consumed, so no plain e follows the composed one. The key code is the capital
    // E, but with Shift up the result is lower case.
    EXPECT_TRUE(KeyMessage('E'));
    ASSERT_EQ(probe.arrSymbols.size(), 1u);
    EXPECT_EQ(probe.arrSymbols[0].nChar, u'é');
    EXPECT_EQ(CString(probe.arrSymbols[0].szFace), CString(u"Times New Roman"));
    EXPECT_TRUE(m_pDoc->IsModified());
    m_pView->GetSelectTool()->DeselectAll();

    // Nothing paints while the document forbids it.
    MSG paint{m_pView->m_hWnd, WM_PAINT, 0, 0, 0, {0, 0}};
    // While the document is not ready, WM_PAINT is reported as handled and so is not dispatched;
    // once ready, the same message passes.
    m_pDoc->SetReady(FALSE);
    EXPECT_TRUE(m_pView->PreTranslateMessage(&paint));
    m_pDoc->SetReady(TRUE);
    EXPECT_FALSE(m_pView->PreTranslateMessage(&paint));
}
