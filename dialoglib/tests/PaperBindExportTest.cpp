// The exam paper's binding export as a host engine calls it: the position page's rule on the
// area edits, the entry list and its context menu with the text dialog, the fonts converted
// both ways, and the engine written only after OK with every byte the export does not own.

#include <gtest/gtest.h>

#include <cstring>

#include "dialoglib/DlgSetPaperbind.h"
#include "dialoglib/tests/PaperBindTestSteps.h"
#include "platform/ui/ListCtrl.h"
#include "platform/ui/Menu.h"

namespace paper_bind_export_test {

using namespace paper_bind_steps;
using namespace attrib_sheet_script;
using paper_bind_fake::CalledEntries;
using paper_bind_fake::Fake;

// Runs the paper binding export against the fake engine and compares the record the engine
// receives with the one it gave. SetUp() fills the fake's record, the getter copies it to the
// export, and the tests work on the open sheet from queued steps while Show() blocks. After OK,
// Written() takes the record from the call log; after Cancel the log must hold no setter call. The
// area edits have consecutive ids from kTopEdit to kHeightEdit, and one loop counts on that.
constexpr int kTopEdit = 44050;
constexpr int kHeightEdit = 44055;
constexpr int kLineTextEdit = 44056;
constexpr int kEntryList = 44300;
constexpr int kPositionCombo = 44250;
constexpr int kAlignCombo = 44251;

// Clears the whole entry first, because the text is copied without its terminator and the zeros
// behind it end the string. The text must therefore be shorter than the entry's array.
void SetEntry(PAPERBIND_ITEM& item, LPCWSTR pszText, WORD wLength, int nFlags = 0)
{
    std::memset(&item, 0, sizeof(item));
    std::char_traits<char16_t>::copy(item.text, pszText, std::char_traits<char16_t>::length(pszText));
    item.blankLength = wLength;
    item.flags = nFlags;
}

class PaperBindExportTest : public FakeEngineTest {
protected:
    void SetUp() override
    {
        FakeEngineTest::SetUp();
        PAPERBIND_DATA& r = Record();
        r.position = kPaperBindTop;
        // Odd values go into fields the export does not own, so that a dropped or zeroed byte
        // shows up when the record comes back.
        r.reserved0 = 0x3C;
        r.page = 2;
        r.areaMargins[kAreaTop] = 1500;
        r.areaWidth = 4000;
        r.itemCount = 2;
        // 0x10 is a flag bit other than the line break; it is there to show that the bit is gone
        // after OK.
        SetEntry(r.items[0], u"姓名", 1234, 0x10);
        SetEntry(r.items[1], u"", 0, kPaperBindLineBreak);
        std::memset(r.reserved1, 0xA7, sizeof(r.reserved1));
        std::memset(r.reserved2, 0x5E, sizeof(r.reserved2));
        // One font height is negative and the other positive, so both signs pass through the
        // conversion.
        r.outerFont.lfHeight = -120;
        r.lineTextFont.lfHeight = 90;
        r.outerColor = 0x0000FF;
        r.bindLine.crColor = 0x00FF00;
        std::char_traits<char16_t>::copy(r.lineText, u"装订线内不要答题", 8);
    }
    // The fake engine's own record. A change here reaches the dialog only if it is made before
    // Show(), since the getter hands out a copy.
    static PAPERBIND_DATA& Record() { return *Fake().pPaperBind; }
    int Show() { return Export<int (*)(void*)>("KRVDLGSetPaperBind")(m_pHandle); }
    static HWND Control(int nID) { return FindControl(Active(), nID); }
    static CString Cell(int nItem, int nSubItem)
    {
        CListCtrl* pList = static_cast<CListCtrl*>(CWnd::FromHandle(Control(kEntryList)));
        return pList->GetItemText(nItem, nSubItem);
    }
    static int ListCount() { return static_cast<int>(::SendMessageW(Control(kEntryList), LVM_GETITEMCOUNT, 0, 0)); }
    static void Select(int nItem)
    {
        // LVM_SETITEMSTATE takes the row from wParam and reads only state and stateMask, so the
        // item's mask and index stay zero.
        LVITEMW item{};
        item.stateMask = LVIS_SELECTED | LVIS_FOCUSED;
        item.state = LVIS_SELECTED | LVIS_FOCUSED;
        ::SendMessageW(Control(kEntryList), LVM_SETITEMSTATE, static_cast<WPARAM>(nItem), reinterpret_cast<LPARAM>(&item));
    }
    // A right click on the list, the menu answered with the command.
    void RightClickAndChoose(UINT nCommand)
    {
        // The answer has to be queued before the notification: SendMessageW returns only after the
        // handler has shown the menu and carried out the command.
        Host().QueueMenuAnswer(nCommand);
        const HWND hList = Control(kEntryList);
        // A bare NMHDR carries no row number, so the handler has to go by the list's selection,
        // which Select() sets beforehand.
        NMHDR hdr{hList, static_cast<UINT_PTR>(kEntryList), NM_RCLICK};
        ::SendMessageW(::GetParent(hList), WM_NOTIFY, kEntryList, reinterpret_cast<LPARAM>(&hdr));
    }
    // The commands of the list's last context menu, in order.
    static std::vector<UINT> LastMenuCommands()
    {
        std::vector<UINT> arr;
        const auto arrMenus = CHeadlessHost::Get().GetPopupMenus();
        if (arrMenus.empty())
            return arr;
        // The handle is read after the menu has been answered, so the recorded menu must still
        // exist at this point.
        const HMENU hMenu = arrMenus.back().hMenu;
        for (int n = 0; n < ::GetMenuItemCount(hMenu); ++n)
            arr.push_back(::GetMenuItemID(hMenu, n));
        return arr;
    }
    const PAPERBIND_DATA& Written() const
    {
        const paper_bind_fake::EngineCall* pCall = paper_bind_fake::LastCallOf(kKrvEntry_KRVDoSetPaperBind);
        // A fatal assertion cannot be used in a function that returns a value, so a missing call
        // is reported here and the caller gets an all-zero record.
        EXPECT_NE(pCall, nullptr);
        // One buffer serves all calls: a later call to Written() overwrites what an earlier
        // reference shows.
        static PAPERBIND_DATA s_written;
        std::memset(&s_written, 0, sizeof(s_written));
        if (pCall != nullptr)
            std::memcpy(&s_written, pCall->bytes.data(), sizeof(s_written));
        return s_written;
    }
    // Only a token to recognise: the fake stores the handle and never follows it.
    void* m_pHandle = reinterpret_cast<void*>(0x5150);
};

// One row of the rule table: which controls are enabled once the position is chosen. The order of
// arrEnabled must match the edit ids, as entry n is checked against kTopEdit + n.
struct PositionCase {
    int nPosition;
    bool arrEnabled[6];  // top, bottom, left, right, width, height
    bool bTextAndList;
};

TEST_F(PaperBindExportTest, EachPositionDisablesItsTwoAreaEditsAndNoneDisablesTheWholeArea)
{
    const PositionCase kCases[] = {
        {kPaperBindNone, {false, false, false, false, false, false}, false},
        {kPaperBindTop, {true, false, true, true, false, true}, true},
        {kPaperBindBottom, {false, true, true, true, false, true}, true},
        {kPaperBindLeft, {true, true, true, false, true, false}, true},
        {kPaperBindRight, {true, true, false, true, true, false}, true},
    };
    std::vector<CString> arrTree;
    Host().QueueStep([&] {
        // The tree exists only while the sheet is open, so its texts are copied out here.
        arrTree = TreeTexts(ActiveSheet()->GetTree());
        for (const PositionCase& c : kCases) {
            SCOPED_TRACE(c.nPosition);
            // The kPaperBind value itself serves as the combo choice. Top, for example, leaves
            // top, left, right and height enabled and disables bottom and width.
            Choose(Control(kPositionCombo), c.nPosition);
            for (int n = 0; n < 6; ++n)
                EXPECT_EQ(::IsWindowEnabled(FindControlAnyState(Active(), kTopEdit + n)) != FALSE, c.arrEnabled[n]) << n;
            EXPECT_EQ(::IsWindowEnabled(FindControlAnyState(Active(), kLineTextEdit)) != FALSE, c.bTextAndList);
            EXPECT_EQ(::IsWindowEnabled(FindControlAnyState(Active(), kEntryList)) != FALSE, c.bTextAndList);
        }
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Show(), 0);
    const std::vector<CString> arrExpected = {u"位置及大小", u"装订线", u"填空区", u"边框", u"装订线外文字的字体",
                                              u"装订线上文字的字体"};
    EXPECT_EQ(arrTree, arrExpected);
    // One read and one conversion for each of the two fonts, and no setter after Cancel.
    EXPECT_EQ(CalledEntries(), (std::vector<int>{kKrvEntry_KRVDoGetPaperBind, kKrvEntry_KRVOMDocToDeciPoints,
                                                 kKrvEntry_KRVOMDocToDeciPoints}));
    EXPECT_EQ(Fake().pLastHandle, m_pHandle);
}

TEST_F(PaperBindExportTest, BlankLengthsShowInMillimetresOrAsWholeNumbersUnderDistributedAlignment)
{
    CString strName, strShown, strTop, strBreak, strBreakLength, strDistributed, strTyped;
    Host().QueueStep([&] {
        strTop = Text(Control(kTopEdit));
        strName = Cell(0, 0);
        strShown = Cell(0, 1);
        strBreak = Cell(1, 0);
        strBreakLength = Cell(1, 1);
        // The cell changes at once with the alignment: 1234 is shown as 12.34 millimetres before
        // and as the whole number 12 after.
        Choose(Control(kAlignCombo), kPaperBindDistributed);
        strDistributed = Cell(0, 1);
        // The third decimal is rounded: 12.345 becomes 12.35 and is stored as 1235.
        TypeAndLeave(Control(kHeightEdit), u"12.345");
        strTyped = Text(Control(kHeightEdit));
    });
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(strTop, CString(u"15.00 毫米"));
    EXPECT_EQ(strName, CString(u"姓名"));
    EXPECT_EQ(strShown, CString(u"12.34 毫米"));
    EXPECT_EQ(strBreak, CString(u"-----折行-----"));
    EXPECT_EQ(strBreakLength, CString());
    EXPECT_EQ(strDistributed, CString(u"12"));
    EXPECT_EQ(strTyped, CString(u"12.35 毫米"));
    const PAPERBIND_DATA& w = Written();
    EXPECT_EQ(w.areaHeight, 1235);
    EXPECT_EQ(w.textAlign, kPaperBindDistributed);
    EXPECT_EQ(w.items[0].flags, 0) << "only the line-break bit stays once the list is shown";
}

TEST_F(PaperBindExportTest, TheMenuInsertsAtTheSelectionOrAppendsAndTheTextDialogClampsTheBlankLength)
{
    CString strNewLength, strEditedLength;
    Host().QueueStep([&] {
        // The text dialog is modal and opens inside RightClickAndChoose(), so the step that fills
        // and closes it must be queued before the click. Within it Active() is the text dialog,
        // where 44050 and 44051 are the text and the length, not the sheet's area edits.
        Host().QueueStep([&] {
            strNewLength = Text(::GetDlgItem(Active(), 44051));
            ::SetDlgItemTextW(Active(), 44050, u"学号");
            ::SetDlgItemTextW(Active(), 44051, u"700");
            ::SendMessageW(Active(), WM_COMMAND, IDOK, 0);
        });
        // No row is selected yet, so the new entry goes to the end, as row 2.
        RightClickAndChoose(CDlgSetPaperbind::kCmdInsert);
    });
    Host().QueueStep([&] {
        Host().QueueStep([&] {
            strEditedLength = Text(::GetDlgItem(Active(), 44051));
            ::SendMessageW(Active(), WM_COMMAND, IDOK, 0);
        });
        Select(0);
        RightClickAndChoose(CDlgSetPaperbind::kCmdModify);
    });
    Host().QueueStep([&] {
        // The list is now name, break, new entry. A break inserted at row 0 gives break, name,
        // break, new; moving row 2 down gives break, name, new, break; deleting row 1 leaves
        // break, new, break. Each row number counts on the command before it.
        Select(0);
        RightClickAndChoose(CDlgSetPaperbind::kCmdInsertLineBreak);
        Select(2);
        RightClickAndChoose(CDlgSetPaperbind::kCmdMoveDown);
        Select(1);
        RightClickAndChoose(CDlgSetPaperbind::kCmdDelete);
    });
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(strNewLength, CString(u"0"));
    EXPECT_EQ(strEditedLength, CString(u"12"));
    const PAPERBIND_DATA& w = Written();
    ASSERT_EQ(w.itemCount, 3);
    EXPECT_EQ(w.items[0].flags, kPaperBindLineBreak);
    EXPECT_EQ(CString(w.items[1].text), CString(u"学号"));
    // 700 mm would be 70000, more than a WORD holds; the dialog limits it to 655 mm, stored as
    // 65500.
    EXPECT_EQ(w.items[1].blankLength, 65500);
    EXPECT_EQ(w.items[2].flags, kPaperBindLineBreak);
    EXPECT_EQ(Host().GetPopupMenus().size(), 5u);
}

TEST_F(PaperBindExportTest, TheContextMenuOffersOnlyWhatTheSelectionAllows)
{
    using D = CDlgSetPaperbind;
    std::vector<UINT> arrNone, arrFirst, arrLast;
    Host().QueueStep([&] {
        // Answering 0 closes the menu without a command, so the list stays the same for the next
        // click. The commands are copied after each click because LastMenuCommands() sees only the
        // newest menu.
        RightClickAndChoose(0);
        arrNone = LastMenuCommands();
        Select(0);
        RightClickAndChoose(0);
        arrFirst = LastMenuCommands();
        Select(1);
        RightClickAndChoose(0);
        arrLast = LastMenuCommands();
    });
    QueueButton(IDCANCEL);
    EXPECT_EQ(Show(), 0);
    EXPECT_EQ(arrNone, (std::vector<UINT>{D::kCmdInsert, D::kCmdInsertLineBreak}));
    EXPECT_EQ(arrFirst, (std::vector<UINT>{D::kCmdInsert, D::kCmdInsertLineBreak, D::kCmdModify, D::kCmdDelete, D::kCmdMoveDown}));
    // Row 1 is the last of two entries. Its menu differs from that of row 0 only by kCmdMoveUp.
    EXPECT_EQ(arrLast, (std::vector<UINT>{D::kCmdInsert, D::kCmdInsertLineBreak, D::kCmdModify, D::kCmdDelete, D::kCmdMoveUp,
                                          D::kCmdMoveDown}));
}

TEST_F(PaperBindExportTest, FontsGoBackPositiveAndEveryByteTheExportDoesNotOwnComesBack)
{
    // A reference is enough, because the fake's setter only logs the bytes and leaves its own
    // record as it was read.
    const PAPERBIND_DATA& before = Record();
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(CalledEntries(),
              (std::vector<int>{kKrvEntry_KRVDoGetPaperBind, kKrvEntry_KRVOMDocToDeciPoints, kKrvEntry_KRVOMDocToDeciPoints,
                                kKrvEntry_KRVOMDeciPointsToDoc, kKrvEntry_KRVOMDeciPointsToDoc, kKrvEntry_KRVDoSetPaperBind}));
    const PAPERBIND_DATA& w = Written();
    // The fake multiplies by 10 on the way in and divides by 10 on the way out, so -120 keeps its
    // size and loses only its sign.
    EXPECT_EQ(w.outerFont.lfHeight, 120);
    EXPECT_EQ(w.lineTextFont.lfHeight, 90);
    EXPECT_EQ(w.outerColor, 0x0000FFu);
    EXPECT_EQ(std::memcmp(&w.bindLine, &before.bindLine, sizeof(LineAttr)), 0);
    EXPECT_EQ(std::memcmp(w.reserved1, before.reserved1, sizeof(w.reserved1)), 0);
    EXPECT_EQ(std::memcmp(w.reserved2, before.reserved2, sizeof(w.reserved2)), 0);
    EXPECT_EQ(w.reserved0, 0x3C);
    EXPECT_EQ(CString(w.lineText), CString(u"装订线内不要答题"));
    EXPECT_EQ(w.page, 2);
}

TEST_F(PaperBindExportTest, AnUnboundEntryOrARefusedReadShowsNothingAndWritesNothing)
{
    KrvEngineInterface partial = paper_bind_fake::FakeInterface();
    // With one entry unbound the export returns 0 before it calls the engine at all. No step is
    // queued, as no dialog opens.
    partial.pfnDeciPointsToDoc = nullptr;
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&partial), 1);
    EXPECT_EQ(Show(), 0);
    EXPECT_TRUE(CalledEntries().empty());

    const KrvEngineInterface whole = paper_bind_fake::FakeInterface();
    // The full table is bound again so that the next two cases get as far as the engine.
    ASSERT_EQ(Export<SETENGINEINTERFACE>("KRVDLGSetEngineInterface")(&whole), 1);
    Fake().nGetResult = 0;
    EXPECT_EQ(Show(), 0);
    // The fake logs the read even when it refuses it; the missing conversions show that the export
    // stopped right there.
    EXPECT_EQ(CalledEntries(), std::vector<int>{kKrvEntry_KRVDoGetPaperBind});

    Fake().nGetResult = 1;
    Fake().nSetResult = 0;
    QueueButton(IDOK);
    EXPECT_EQ(Show(), 0) << "the engine's refusal is the export's answer";
}

} // namespace paper_bind_export_test
