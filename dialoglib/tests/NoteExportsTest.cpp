// The footnote and document password exports as a host engine calls them, answered for the
// user by steps in the dialogs' loops, against a fake engine.

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "dialoglib/FootNoteRecords.h"
#include "dialoglib/tests/AttribSheetScript.h"
#include "dialoglib/tests/NoteFieldFakeEngine.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/ui/WinUser.h"

namespace note_exports_test {

using note_field_fake::g_document;

// The helpers look at whichever window is active when they run, so they belong inside a queued
// step, while an export's dialog loop is running. By the time the export returns the dialog is
// gone. A step therefore copies what it sees into locals of the test, and the expectations check
// those locals afterwards. Steps and keys have to be queued before the export is called, because
// the call does not come back until the dialog closes.
class NoteExportsTest : public note_field_fake::CFakeEngineTest {
protected:
    // A control of the active dialog, or of the page its sheet shows.
    static HWND Item(int nID) { return attrib_sheet_script::FindControlAnyState(::GetActiveWindow(), nID); }
    static CString Text(int nID)
    {
        // Zeroed first, so a missing or empty control reads as an empty string.
        WCHAR sz[300] = {};
        ::GetWindowTextW(Item(nID), sz, 300);
        return sz;
    }
    static CString Selected(int nID)
    {
        const LRESULT n = ::SendMessageW(Item(nID), CB_GETCURSEL, 0, 0);
        WCHAR sz[80] = {};
        // CB_GETCURSEL answers -1 when nothing is selected; the text is then left empty instead of
        // asking for entry -1.
        if (n >= 0)
            ::SendMessageW(Item(nID), CB_GETLBTEXT, static_cast<WPARAM>(n), reinterpret_cast<LPARAM>(sz));
        return sz;
    }
    static bool Checked(int nID) { return ::SendMessageW(Item(nID), BM_GETCHECK, 0, 0) == BST_CHECKED; }
    static bool Enabled(int nID) { return ::IsWindowEnabled(Item(nID)) != FALSE; }
    // Goes straight to the dialog as a command and bypasses the button, so a disabled button would
    // not stop it. Tests that care about the button's state have to check Enabled themselves.
    static void Press(int nID) { ::SendMessageW(::GetActiveWindow(), WM_COMMAND, static_cast<WPARAM>(nID), 0); }
    static CString Caption()
    {
        WCHAR sz[80] = {};
        ::GetWindowTextW(::GetActiveWindow(), sz, 80);
        return sz;
    }
};

// Bytes the dialog keeps in patterns of their own, so that any write to them shows.
KRVDLG_FOOTNOTEATTR PatternedAttr()
{
    KRVDLG_FOOTNOTEATTR attr;
    // The fill comes first and the fields the tests rely on are set over it; the other way round
    // would wipe them. What is not set below stays 0xA5.
    std::memset(&attr, 0xA5, sizeof(attr));
    attr.byType = kFootNoteBelowText;
    // The whole mark is cleared, since 0xA5 units would read as a custom mark.
    std::memset(attr.szCustomMark, 0, sizeof(attr.szCustomMark));
    attr.nApplyTo = 1;
    attr.nMode = 1;
    attr.byNumbering = 2;
    attr.byNumberFormat = 11;
    attr.nStartNumber = 5;
    return attr;
}

// Compares bytes 0 to 3, 5, 530 to 531 and 536 to 547, 19 in all, and skips the rest because the
// dialog may store there. The offsets are written out by hand, so a change to the record's layout
// has to be carried over here.
bool KeptBytesEqual(const KRVDLG_FOOTNOTEATTR& a, const KRVDLG_FOOTNOTEATTR& b)
{
    const auto* pa = reinterpret_cast<const BYTE*>(&a);
    const auto* pb = reinterpret_cast<const BYTE*>(&b);
    return std::memcmp(pa, pb, 4) == 0 && pa[5] == pb[5] && std::memcmp(pa + 530, pb + 530, 2) == 0 &&
           std::memcmp(pa + 536, pb + 536, 12) == 0;
}

using FootNoteFn = int (*)(KRVDLG_FOOTNOTEATTR*);
using ConvertFn = int (*)(KRVDLG_FOOTNOTECONVERTATTR*);

// The record asks for a footnote below the text with format 11, numbering 2, range 1 and start 5.
// The step first reads how these appear in the controls, then changes type, range and start.
// Format and numbering are left alone and must come back as 11 and 2.
TEST_F(NoteExportsTest, AFootNoteBelowTheTextOpensAsSuchAndEnterInApplyModeStoresTheControls)
{
    KRVDLG_FOOTNOTEATTR attr = PatternedAttr();
    const KRVDLG_FOOTNOTEATTR before = attr;
    CString strCaption, strPosition, strFormat, strNumbering, strRange, strStart;
    // Each flag starts as the opposite of what is expected, so a step that did not run fails the
    // test.
    bool bFootNote = false, bEndNote = true, bInsert = true, bApply = false, bEndList = true;
    Host().QueueStep([&] {
        strCaption = Caption();
        bFootNote = Checked(44200);
        bEndNote = Checked(44201);
        strPosition = Selected(44250);
        bEndList = Enabled(44251);
        strFormat = Selected(44252);
        strNumbering = Selected(44253);
        strRange = Selected(44254);
        // A disabled box yields a word of its own, so one comparison with "5" checks both the
        // state and the number.
        strStart = Enabled(44051) ? Text(44051) : CString(u"disabled");
        bInsert = Enabled(44102);
        bApply = Enabled(44103);
        // The endnote at the document's end, a new start, and the first range.
        ::SendMessageW(Item(44201), BM_CLICK, 0, 0);
        ::SendMessageW(Item(44251), CB_SETCURSEL, 1, 0);
        ::SendMessageW(Item(44254), CB_SETCURSEL, 0, 0);
        ::SetWindowTextW(Item(44051), u"12");
    });
    // With nMode 1 the 44102 button is disabled and 44103 enabled, so Enter has to store through
    // the latter.
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(Export<FootNoteFn>("KRVDLGGetFootNoteAttr")(&attr), 1);
    EXPECT_EQ(strCaption, CString(u"脚注和尾注"));
    EXPECT_TRUE(bFootNote);
    EXPECT_FALSE(bEndNote);
    EXPECT_EQ(strPosition, CString(u"文字底部"));
    EXPECT_FALSE(bEndList);
    EXPECT_EQ(strFormat, CString(u"①, ②, ③, ..."));
    EXPECT_EQ(strNumbering, CString(u"每节重新编号"));
    EXPECT_EQ(strRange, CString(u"本节"));
    EXPECT_EQ(strStart, CString(u"5"));
    EXPECT_FALSE(bInsert);
    EXPECT_TRUE(bApply);
    // The type comes from two controls together: the endnote radio and entry 1 of its position
    // list.
    EXPECT_EQ(attr.byType, kEndNoteAtDocumentEnd);
    EXPECT_EQ(attr.nStartNumber, 12);
    EXPECT_EQ(attr.nApplyTo, 0);
    EXPECT_EQ(attr.byNumberFormat, 11);
    EXPECT_EQ(attr.byNumbering, 2);
    EXPECT_EQ(attr.szCustomMark[0], 0);
    EXPECT_EQ(attr.nMode, 1);
    EXPECT_TRUE(KeptBytesEqual(attr, before));
}

TEST_F(NoteExportsTest, ACustomMarkDisablesTheFormatAndStartNumberAndInsertStoresIt)
{
    KRVDLG_FOOTNOTEATTR attr = PatternedAttr();
    // Mode 0 is the reverse of the test above: 44103 is disabled and 44102 stores the record.
    attr.nMode = 0;
    attr.byType = kEndNoteAtDocumentEnd;
    const KRVDLG_FOOTNOTEATTR before = attr;
    bool bFormatBefore = false, bFormatAfter = true, bStartAfter = true, bApply = true;
    CString strEndPosition;
    int nSpunDown = 0;
    Host().QueueStep([&] {
        strEndPosition = Selected(44251);
        bApply = Enabled(44103);
        // At 1 the spin goes no lower.
        ::SetWindowTextW(Item(44051), u"1");
        ::SendMessageW(::GetActiveWindow(), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(Item(44350)));
        // Read back as a number; the initial 0 would also be the result of a spin that went below
        // 1.
        nSpunDown = static_cast<int>(::GetDlgItemInt(::GetActiveWindow(), 44051, nullptr, TRUE));
        bFormatBefore = Enabled(44252) && Enabled(44051);
        ::SetWindowTextW(Item(44050), u"※");
        // Read in the same step, directly after the mark is set, so the dialog has to react to the
        // text change at once and not on a later message.
        bFormatAfter = Enabled(44252);
        bStartAfter = Enabled(44051);
        Press(44102);
    });
    ASSERT_EQ(Export<FootNoteFn>("KRVDLGGetFootNoteAttr")(&attr), 1);
    EXPECT_EQ(strEndPosition, CString(u"文档结尾"));
    EXPECT_FALSE(bApply);
    EXPECT_EQ(nSpunDown, 1);
    EXPECT_TRUE(bFormatBefore);
    EXPECT_FALSE(bFormatAfter);
    EXPECT_FALSE(bStartAfter);
    EXPECT_EQ(CString(attr.szCustomMark), CString(u"※"));
    EXPECT_EQ(attr.byType, kEndNoteAtDocumentEnd);
    EXPECT_TRUE(KeptBytesEqual(attr, before));

    // Escape leaves every byte as it was.
    KRVDLG_FOOTNOTEATTR untouched = PatternedAttr();
    const KRVDLG_FOOTNOTEATTR original = untouched;
    // The typed mark gives Escape something to discard; with untouched controls, a dialog that
    // wrongly stored them could go unnoticed.
    Host().QueueStep([] { ::SetWindowTextW(Item(44050), u"†"); });
    Host().QueueKey(VK_ESCAPE);
    EXPECT_EQ(Export<FootNoteFn>("KRVDLGGetFootNoteAttr")(&untouched), 0);
    // Unlike KeptBytesEqual this compares the entire record, since a cancelled dialog may not
    // store even the fields it edits.
    EXPECT_EQ(std::memcmp(&untouched, &original, sizeof(original)), 0);
}

TEST_F(NoteExportsTest, TheConvertDialogOffersOnlyItsAllowedChoicesAndKeepsTheChoiceWhenNoneIsChecked)
{
    // The three middle values switch the choices 44200 to 44202 on or off: 0, 1, 1 leaves the
    // first disabled. The last value is nChoice, which goes from 0 to 2 when the third button is
    // clicked.
    KRVDLG_FOOTNOTECONVERTATTR attr{0x12345678, 0, 1, 1, 0};
    bool arrEnabled[3] = {true, false, false};
    Host().QueueStep([&] {
        for (int n = 0; n < 3; ++n)
            arrEnabled[n] = Enabled(44200 + n);
        // Queued from inside the step because the button's window does not exist before the dialog
        // opens.
        Host().QueueClickCenter(Item(44202));
    });
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(Export<ConvertFn>("KRVDLGGetFootNoteConvertAttr")(&attr), 1);
    EXPECT_FALSE(arrEnabled[0]);
    EXPECT_TRUE(arrEnabled[1]);
    EXPECT_TRUE(arrEnabled[2]);
    EXPECT_EQ(attr.nChoice, 2);
    EXPECT_EQ(attr.nHost, 0x12345678);

    // With all three choices off there is nothing to check, yet Enter still answers 1. The 9 lies
    // outside the choices 0 to 2, so a default written over it would show.
    KRVDLG_FOOTNOTECONVERTATTR none{7, 0, 0, 0, 9};
    Host().QueueKey(VK_RETURN);
    ASSERT_EQ(Export<ConvertFn>("KRVDLGGetFootNoteConvertAttr")(&none), 1);
    EXPECT_EQ(none.nChoice, 9);
}

using SetPasswordFn = int (*)(void*);
using GetPasswordFn = int (*)(char*, int);

// Adds the set-password export to the fixture. The export's address is looked up again for every
// test, because each test loads the library anew and frees it at the end; the address must not be
// used outside a running test.
class PassWordExportsTest : public NoteExportsTest {
protected:
    // Types both entries and presses OK; the steps after it answer what the sheet asks.
    static void QueueEntries(const char16_t* pszPassword, const char16_t* pszConfirmation)
    {
        // Captures the pointers and not the text, so the strings must live until the step runs.
        // Literals do; a temporary string's buffer would not.
        Host().QueueStep([=] {
            ::SetWindowTextW(Item(44050), pszPassword);
            ::SetWindowTextW(Item(44051), pszConfirmation);
            Press(IDOK);
        });
    }
    static int SetPassword() { return CallSet(note_field_fake::DocumentHandle()); }
    static int CallSet(void* pDocument) { return s_pfnSet(pDocument); }
    void SetUp() override
    {
        // The base has to run first: it loads the library that Export searches.
        NoteExportsTest::SetUp();
        s_pfnSet = Export<SetPasswordFn>("KRVDLGSetDocPassword");
        ASSERT_NE(s_pfnSet, nullptr);
    }
    static inline SetPasswordFn s_pfnSet = nullptr;
};

// Two runs of the sheet: equal entries reach the engine as a single call, while "abc" against
// "abd" brings up a warning and leaves the sheet up for another try.
TEST_F(PassWordExportsTest, TheSamePasswordTwiceGoesToTheEngineOnceAndDifferingOnesKeepTheSheetOpen)
{
    QueueEntries(u"abc", u"abc");
    EXPECT_EQ(SetPassword(), 1);
    ASSERT_EQ(g_document.arrPasswords.size(), 1u);
    EXPECT_EQ(g_document.arrPasswords[0], "abc");

    // Drops the password recorded by the first run, so the empty list checked below speaks for the
    // second run alone.
    g_document = {};
    bool bStillOpen = false;
    QueueEntries(u"abc", u"abd");
    // This step runs after the warning has been answered. It also has to cancel, or the sheet
    // would stay open and the export would not return.
    Host().QueueStep([&] {
        bStillOpen = Item(44050) != nullptr;
        Press(IDCANCEL);
    });
    EXPECT_EQ(SetPassword(), 0);
    EXPECT_TRUE(bStillOpen);
    EXPECT_TRUE(g_document.arrPasswords.empty());
    const auto arrBoxes = Host().GetMessageBoxes();
    // The host is not reset between the two runs, so a single box also means that the matching
    // passwords raised none.
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"你两次输入的密码不一样，请重新设置文档密码。"));
    EXPECT_NE(arrBoxes[0].nType & MB_ICONWARNING, 0u);
}

TEST_F(PassWordExportsTest, APasswordOutsideTheCodePageIsRefusedAndEmptyEntriesRemoveItOnlyAfterYes)
{
    // Both entries are the same, so the refusal cannot come from a mismatch. The character lies
    // outside the Basic Multilingual Plane and has no two-byte GB code.
    QueueEntries(u"ab\U0001F600", u"ab\U0001F600");
    Host().QueueStep([] { Press(IDCANCEL); });
    EXPECT_EQ(SetPassword(), 0);
    EXPECT_TRUE(g_document.arrPasswords.empty());
    ASSERT_EQ(Host().GetMessageBoxes().size(), 1u);

    // No keeps the sheet open, Yes hands on the empty password.
    Host().Reset();
    // The answers are used in the order queued: No for the OK that QueueEntries presses, Yes for
    // the second OK. The entries are still empty by then, so nothing is typed again.
    Host().QueueMessageBoxAnswer(IDNO);
    Host().QueueMessageBoxAnswer(IDYES);
    QueueEntries(u"", u"");
    Host().QueueStep([] { Press(IDOK); });
    EXPECT_EQ(SetPassword(), 1);
    // Two presses of OK but one call to the engine: the press answered with No must not reach it.
    ASSERT_EQ(g_document.arrPasswords.size(), 1u);
    EXPECT_EQ(g_document.arrPasswords[0], "");
    EXPECT_EQ(Host().GetMessageBoxes().size(), 2u);

    // Chinese text is in the code page: it goes on in its GB bytes.
    g_document = {};
    QueueEntries(u"密码", u"密码");
    EXPECT_EQ(SetPassword(), 1);
    ASSERT_EQ(g_document.arrPasswords.size(), 1u);
    // Two bytes for each of the two characters, four in all; UTF-8 would have taken six.
    EXPECT_EQ(g_document.arrPasswords[0], "\xC3\xDC\xC2\xEB");
}

// What an entry's edit still held when it was destroyed: its text and what an undo gives back.
struct EntryAtItsEnd {
    // The edit's own window procedure, which WatchEntry replaces and forwards to.
    WNDPROC pfnEdit = nullptr;
    CString strText;
    CString strUndone;
};
EntryAtItsEnd g_arrEntries[2];

// A window procedure has no room for a context argument, so the slot number is a template argument
// and each watched edit gets a function of its own.
template <int N>
LRESULT WatchEntry(HWND hWnd, UINT nMsg, WPARAM wParam, LPARAM lParam)
{
    EntryAtItsEnd& entry = g_arrEntries[N];
    // Looks before the message is passed on, while the edit still has its text. The text is read
    // before the undo, since EM_UNDO changes it. The calls go to the edit's own procedure directly
    // and so do not re-enter this one.
    if (nMsg == WM_DESTROY) {
        WCHAR szText[64] = {};
        ::CallWindowProcW(entry.pfnEdit, hWnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(szText));
        entry.strText = szText;
        ::CallWindowProcW(entry.pfnEdit, hWnd, EM_UNDO, 0, 0);
        ::CallWindowProcW(entry.pfnEdit, hWnd, WM_GETTEXT, 64, reinterpret_cast<LPARAM>(szText));
        entry.strUndone = szText;
    }
    return ::CallWindowProcW(entry.pfnEdit, hWnd, nMsg, wParam, lParam);
}

// Subclasses the entries to see what they hold at the moment they are destroyed. The password must
// still arrive complete, so the wipe has to come after the dialog has read the entries and before
// its edits go.
TEST_F(PassWordExportsTest, BothDialogsWipeTheirEntriesBeforeTheEditsGo)
{
    const auto watch = [](int nId, int nEntry, WNDPROC pfnWatch) {
        // Clears what an earlier dialog left in the slot. The old procedure must be stored before
        // the edit gets its next message, because WatchEntry forwards every message through it.
        g_arrEntries[nEntry] = {};
        g_arrEntries[nEntry].pfnEdit =
            reinterpret_cast<WNDPROC>(::SetWindowLongPtrW(Item(nId), GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(pfnWatch)));
    };
    // Typed as a user types, so that the edit also holds an undo copy.
    const auto type = [](int nId, const char16_t* pszText) {
        ::SendMessageW(Item(nId), EM_REPLACESEL, TRUE, reinterpret_cast<LPARAM>(pszText));
    };
    Host().QueueStep([&] {
        watch(44050, 0, WatchEntry<0>);
        watch(44051, 1, WatchEntry<1>);
        // Two insertions add up to "abcdef", the same text that the second entry gets in one
        // piece, so the entries match and OK goes through.
        type(44050, u"abc");
        type(44050, u"def");
        type(44051, u"abcdef");
        Press(IDOK);
    });
    EXPECT_EQ(SetPassword(), 1);
    ASSERT_EQ(g_document.arrPasswords.size(), 1u);
    EXPECT_EQ(g_document.arrPasswords[0], "abcdef");
    for (const EntryAtItsEnd& entry : g_arrEntries) {
        EXPECT_EQ(entry.strText, CString(u""));
        EXPECT_EQ(entry.strUndone, CString(u""));
    }

    Host().QueueStep([&] {
        // This dialog is watched through its one entry, 44050, so slot 0 alone is used and
        // checked.
        watch(44050, 0, WatchEntry<0>);
        type(44050, u"open");
        type(44050, u" sesame");
    });
    Host().QueueKey(VK_RETURN);
    char szBuffer[32] = {};
    EXPECT_EQ(Export<GetPasswordFn>("KRVDLGGetPassWord")(szBuffer, sizeof(szBuffer)), 1);
    EXPECT_STREQ(szBuffer, "open sesame");
    EXPECT_EQ(g_arrEntries[0].strText, CString(u""));
    EXPECT_EQ(g_arrEntries[0].strUndone, CString(u""));
}

TEST_F(PassWordExportsTest, WithTheEnginesEntryUnboundOkAnswersZero)
{
    // An empty table is accepted with 1, but it has no function to set a password. OK then closes
    // the sheet with 0 and does not keep it open as a mismatch would.
    const KrvEngineInterface none{};
    ASSERT_EQ(SetEngine(&none), 1);
    QueueEntries(u"abc", u"abc");
    EXPECT_EQ(SetPassword(), 0);
    EXPECT_TRUE(g_document.arrPasswords.empty());
}

// Three cases with a 16-byte buffer: a password that fits, one that is too long, and one that the
// code page cannot hold. The first two end the dialog; the third leaves it open.
TEST_F(PassWordExportsTest, TheAskedPasswordFillsTheBufferOnlyWhenItFits)
{
    const auto pfnGet = Export<GetPasswordFn>("KRVDLGGetPassWord");
    ASSERT_NE(pfnGet, nullptr);
    bool bTopmost = false;
    CString strCaption;
    Host().QueueStep([&] {
        strCaption = Caption();
        bTopmost = (::GetWindowLongW(::GetActiveWindow(), GWL_EXSTYLE) & WS_EX_TOPMOST) != 0;
        ::SetWindowTextW(Item(44050), u"open sesame");
    });
    Host().QueueKey(VK_RETURN);
    char szBuffer[16];
    // A fill without a terminator, so that any write to the buffer shows.
    std::memset(szBuffer, 'x', sizeof(szBuffer));
    EXPECT_EQ(pfnGet(szBuffer, sizeof(szBuffer)), 1);
    // 11 characters and the terminator take 12 of the 16 bytes.
    EXPECT_STREQ(szBuffer, "open sesame");
    EXPECT_EQ(strCaption, CString(u"密码"));
    EXPECT_TRUE(bTopmost);

    const std::u16string str40(40, u'k');
    Host().QueueStep([&] { ::SetWindowTextW(Item(44050), str40.c_str()); });
    Host().QueueKey(VK_RETURN);
    std::memset(szBuffer, 'x', sizeof(szBuffer));
    // 40 bytes cannot fit. Nothing is cut short: the buffer keeps its fill, and the 0 is the
    // caller's sign that it holds no password. No cancel is queued, as Enter itself ends the
    // dialog.
    EXPECT_EQ(pfnGet(szBuffer, sizeof(szBuffer)), 0);
    EXPECT_EQ(std::string(szBuffer, sizeof(szBuffer)), std::string(16, 'x'));

    // A character outside the code page keeps the dialog open.
    bool bStillOpen = false;
    Host().QueueStep([] { ::SetWindowTextW(Item(44050), u"\U0001F600"); });
    Host().QueueKey(VK_RETURN);
    Host().QueueStep([&] {
        bStillOpen = Item(44050) != nullptr;
        // Needed to end the call, since Enter was refused.
        Press(IDCANCEL);
    });
    EXPECT_EQ(pfnGet(szBuffer, sizeof(szBuffer)), 0);
    EXPECT_TRUE(bStillOpen);
    // The fill from the case before is still whole, so it serves here without another memset.
    EXPECT_EQ(std::string(szBuffer, sizeof(szBuffer)), std::string(16, 'x'));
}

} // namespace note_exports_test
