/*
 * Drives the colour button and its popup with window messages and queued mouse input, then checks
 * the colour, the highlighted item and the notifications that reach the dialog. The fixture puts a
 * push button on a recording host window and lets the picker take it over; a click then opens the
 * popup, which is found through the mouse capture it holds. Pointing and keys move the popup's hot
 * item, and accepting or cancelling closes it and reports back through the picker to the host. The
 * host and picker are fixture members, so a test that loops over cases must destroy both windows
 * before it builds the next pair.
 */
#include "app/ColourPicker.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "app/ColorPopupPalettes.h"
#include "app/ColourPopup.h"
#include "app/tests/AppTestSupport.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/WindowRender.h"

namespace {

constexpr UINT kPickerId = 1181;

// Keeps the raw parameters. For the CPN messages wParam is the colour and lParam the control's id;
// the recorded WM_COMMAND has the id in wParam and 0 in lParam.
struct HostMessage {
    UINT nMessage;
    WPARAM wParam;
    LPARAM lParam;
};

// The dialog a picker sits on: it records what the picker sends it.
class CPickerHost : public CWnd {
public:
    std::vector<HostMessage> arrMessages;

    // Drops the parameters and keeps the order of arrival, so a test can compare a whole sequence
    // at once and notice an extra or missing message.
    std::vector<UINT> Messages() const
    {
        std::vector<UINT> arr;
        for (const HostMessage& msg : arrMessages)
            arr.push_back(msg.nMessage);
        return arr;
    }

protected:
    // Records a message before passing it on, so the list keeps the order of arrival even if
    // handling one message sends another. The range test depends on the CPN numbers lying together
    // between CPN_SELCHANGE and CPN_SELENDCANCEL.
    LRESULT WindowProc(UINT nMsg, WPARAM wParam, LPARAM lParam) override
    {
        // The button's own click (lParam its window) is the picker's: it is reflected to it.
        if ((nMsg >= CPN_SELCHANGE && nMsg <= CPN_SELENDCANCEL) || (nMsg == WM_COMMAND && lParam == 0))
            arrMessages.push_back({nMsg, wParam, lParam});
        return CWnd::WindowProc(nMsg, wParam, lParam);
    }
};

class ColourPickerTest : public apptest::AppTest {
protected:
    void SetUp() override
    {
        AppTest::SetUp();
        // The popup places itself by the screen's edges, so the size is fixed here for the
        // positions the tests expect.
        apptest::Host().SetScreenSize(1280, 800);
    }
    void TearDown() override
    {
        // A test that stopped at a failed ASSERT can leave its popup open with the capture. It
        // goes first, then the picker, then the host that is the picker's parent.
        if (CWnd* pCapture = CWnd::GetCapture())
            pCapture->DestroyWindow();
        m_picker.DestroyWindow();
        m_host.DestroyWindow();
        apptest::Host().SetScreenSize(1280, 800);
        AppTest::TearDown();
    }

    // A dialog at (x, y) with a 60 x 14 push button taken over by the picker.
    void MakePicker(int x, int y, int cx = 60, int cy = 14)
    {
        ASSERT_TRUE(m_host.CreateEx(0, AfxRegisterWndClass(0), u"", WS_POPUP | WS_VISIBLE, x, y, 200, 100, nullptr,
                                    nullptr));
        // The button is created as an ordinary one, as a dialog template would do, and only then
        // taken over. SubclassDlgItem finds it by its id, so the id passed here must be kPickerId.
        HWND hButton = ::CreateWindowExW(0, u"BUTTON", u"", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, 10, 10, cx, cy,
                                         m_host.m_hWnd, reinterpret_cast<HMENU>(static_cast<UINT_PTR>(kPickerId)),
                                         nullptr, nullptr);
        ASSERT_NE(hButton, nullptr);
        ASSERT_TRUE(m_picker.SubclassDlgItem(kPickerId, &m_host));
    }

    // Opens the popup the way a click does; the popup holds the capture.
    CColourPopup* OpenPopup()
    {
        // SendMessage returns only after the click has been handled, so the popup is already open
        // when the capture is read. The result is null if no window, or one of another class,
        // holds the capture.
        m_picker.SendMessage(BM_CLICK);
        return dynamic_cast<CColourPopup*>(CWnd::GetCapture());
    }

    // Runs the queued input with nothing but this test waiting for it.
    static void RunScript()
    {
        // Each turn waits for input and then dispatches it, until no queued step is left. Queue
        // everything before calling this.
        while (apptest::Host().PendingSteps() > 0) {
            apptest::Host().WaitForInput();
            apptest::Host().PumpMessages();
        }
    }

    // Declared before the picker, so it is destroyed after it: members are destroyed in reverse
    // order.
    CPickerHost m_host;
    CColourPicker m_picker;
};

TEST(ColorPopupPalettes, TablesAndNamesFollowTheGridAndOutOfRangeIndexesAreSafe)
{
    // Valid indexes run from 0 to 39. Just outside either end the colour is white and the name id
    // is 0.
    EXPECT_EQ(CColorPopupPalettes::GetColour(40), 0xFFFFFFu);
    EXPECT_EQ(CColorPopupPalettes::GetColour(-1), 0xFFFFFFu);
    EXPECT_EQ(CColorPopupPalettes::GetColourNameId(-1), 0u);
    EXPECT_EQ(CColorPopupPalettes::GetColourNameId(40), 0u);
    struct NameCase {
        int nIndex;
        UINT nNameId;
    };
    // The ids are not the index plus one constant: index 12 is 35372 + 12, index 13 is 35373 + 13,
    // and indexes 24, 25 and 39 are 35384 plus the index. The cases sit on both sides of these
    // jumps.
    static const NameCase kNames[] = {{0, 35372}, {12, 35384}, {13, 35386}, {24, 35408}, {25, 35409}, {39, 35423}};
    for (const NameCase& c : kNames) {
        SCOPED_TRACE(c.nIndex);
        EXPECT_EQ(CColorPopupPalettes::GetColourNameId(c.nIndex), c.nNameId);
    }
    EXPECT_EQ(CColorPopupPalettes::GetColour(20), RGB(51, 204, 204));
    // The popup has a table of its own: cell 20 differs from the palette's colour, while cell 13
    // is the same in both.
    EXPECT_EQ(GetPopupTableColour(20), RGB(127, 255, 212));
    EXPECT_EQ(GetPopupTableColour(13), CColorPopupPalettes::GetColour(13));
    int nDifferent = 0;
    for (int i = 0; i < kColourTableSize; ++i)
        nDifferent += GetPopupTableColour(i) != CColorPopupPalettes::GetColour(i) ? 1 : 0;
    // Pins how far the two tables differ, so a change that merges them or alters one more cell
    // shows up here.
    EXPECT_EQ(nDifferent, 9);

    CPalette* pPalette = CColorPopupPalettes::GetPalette();
    ASSERT_NE(pPalette, nullptr);
    // A second call has to return the same object, so callers share one palette.
    EXPECT_EQ(CColorPopupPalettes::GetPalette(), pPalette);
    EXPECT_EQ(CColorPopupPalettes::GetColourCount(), 40);
    PALETTEENTRY entries[kColourTableSize] = {};
    ASSERT_EQ(pPalette->GetPaletteEntries(0, kColourTableSize, entries), 40u);
    EXPECT_EQ(RGB(entries[9].peRed, entries[9].peGreen, entries[9].peBlue), RGB(255, 104, 32));
    EXPECT_EQ(entries[9].peFlags, 0);
}

TEST_F(ColourPickerTest, SubclassingMakesTheButtonOwnerDrawnAndSizesItAroundTheArrow)
{
    MakePicker(100, 100);
    CRect rc;
    m_picker.GetClientRect(&rc);
    EXPECT_EQ(rc.Width(), 60);
    EXPECT_EQ(rc.Height(), 21);
    // The arrow is 17 by 17 and sits 2 pixels inside the right, top and bottom edges: 60 - 2 = 58,
    // 58 - 17 = 41, and 17 + 2 + 2 gives the height of 21.
    EXPECT_EQ(m_picker.GetArrowRect(), CRect(41, 2, 58, 19));
    EXPECT_EQ(m_picker.GetStyle() & BS_TYPEMASK, BS_OWNERDRAW);
    CRect rcWindow;
    m_picker.GetWindowRect(&rcWindow);
    // Only the size may change; the button's corner has to stay where the dialog put it.
    m_host.ScreenToClient(&rcWindow);
    EXPECT_EQ(rcWindow.TopLeft(), CPoint(10, 10));
    // Too narrow for two arrows' worth: widened.
    m_picker.MoveWindow(10, 10, 20, 40);
    m_picker.GetClientRect(&rc);
    // Two arrows of 17 plus 4 pixels of edge make 38, so a width of 20 is raised to that. The
    // height of 40 is brought back to 21.
    EXPECT_EQ(rc.Size(), CSize(38, 21));
}

TEST_F(ColourPickerTest, EnterBeforeAnythingWasPointedAtAcceptsTheOpeningColourWithoutASelectionChange)
{
    MakePicker(100, 100);
    m_picker.SetSelectedColour(RGB(0, 0, 255));
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(m_picker.IsPopupOpen());
    // Blue is cell 13 of the popup's table, so that cell is marked as chosen although nothing is
    // hot yet.
    EXPECT_EQ(pPopup->GetChosenIndex(), 13);
    pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
    EXPECT_FALSE(m_picker.IsPopupOpen());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // There is no CPN_SELCHANGE because the colour ends as it began. The close is reported before
    // the result.
    const std::vector<UINT> arrExpected = {CPN_DROPDOWN, CPN_CLOSEUP, CPN_SELENDOK, WM_COMMAND};
    EXPECT_EQ(m_host.Messages(), arrExpected);
    for (const HostMessage& msg : m_host.arrMessages) {
        if (msg.nMessage == WM_COMMAND) {
            // The dialog's command carries the id in the low word and a notification code of 0.
            EXPECT_EQ(msg.wParam, MAKEWPARAM(kPickerId, 0));
            EXPECT_EQ(msg.lParam, 0);
        } else {
            EXPECT_EQ(msg.wParam, RGB(0, 0, 255));
            EXPECT_EQ(msg.lParam, static_cast<LPARAM>(kPickerId));
        }
    }
    EXPECT_EQ(m_picker.GetSelectedColour(), RGB(0, 0, 255));
}

TEST_F(ColourPickerTest, PointingAtACellChangesTheColourAndAcceptingReportsTheChange)
{
    MakePicker(100, 100);
    m_picker.SetSelectedColour(RGB(0, 0, 255));
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // Cell rectangles are in the popup's own coordinates, which is also what a mouse message sent
    // straight to it carries.
    const CPoint ptCell = pPopup->GetCellRect(16).CenterPoint();
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCell.x, ptCell.y));
    EXPECT_EQ(pPopup->GetHotIndex(), 16);
    pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(ptCell.x, ptCell.y));
    // The first CPN_SELCHANGE comes from pointing at the cell, the second from accepting a colour
    // that differs from the opening one.
    const std::vector<UINT> arrExpected = {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDOK, CPN_SELCHANGE,
                                           WM_COMMAND};
    EXPECT_EQ(m_host.Messages(), arrExpected);
    // Entry 1 is the change sent while pointing, so the dialog hears of red before the user
    // accepts it.
    EXPECT_EQ(m_host.arrMessages[1].wParam, RGB(255, 0, 0));
    EXPECT_EQ(m_picker.GetSelectedColour(), RGB(255, 0, 0));
}

TEST_F(ColourPickerTest, PointingAtTheCustomBoxSendsTheOpeningColourAndEnterAsksTheColourDialog)
{
    MakePicker(100, 100);
    m_picker.SetSelectedColour(RGB(1, 2, 3));
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // RGB(1, 2, 3) is not in the popup's table, so the custom box counts as the chosen item.
    EXPECT_EQ(pPopup->GetChosenIndex(), kPopupCustomBox);
    const CPoint ptCell = pPopup->GetCellRect(0).CenterPoint();
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCell.x, ptCell.y));
    const CPoint ptCustom = pPopup->GetCustomBoxRect().CenterPoint();
    pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCustom.x, ptCustom.y));
    EXPECT_EQ(pPopup->GetHotIndex(), kPopupCustomBox);
    // The drop-down, the change for cell 0 and the change for the custom box; the last one carries
    // the opening colour again.
    ASSERT_EQ(m_host.arrMessages.size(), 3u);
    EXPECT_EQ(m_host.arrMessages[2].wParam, RGB(1, 2, 3));
    // The colour chosen by pointing at the cell stays chosen.
    EXPECT_EQ(pPopup->GetChosenColour(), RGB(0, 0, 0));

    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.dwValue = RGB(10, 20, 30);
    // The answer must be queued before Enter is sent, because the dialog is shown and answered
    // inside that SendMessage.
    apptest::Host().QueueCommonDialogAnswer(answer);
    pPopup->SendMessage(WM_KEYDOWN, VK_RETURN);
    const auto arrDialogs = apptest::Host().GetCommonDialogs();
    ASSERT_EQ(arrDialogs.size(), 1u);
    EXPECT_EQ(arrDialogs[0].strKind, u"color");
    EXPECT_EQ(m_picker.GetSelectedColour(), RGB(10, 20, 30));
}

TEST_F(ColourPickerTest, ACancelledColourDialogStillAcceptsWithTheOpeningColour)
{
    MakePicker(100, 100);
    // Removing the default text removes the default box, which leaves the custom box as the target
    // of the Up key below.
    m_picker.SetDefaultText(nullptr);
    m_picker.SetSelectedColour(RGB(1, 2, 3));
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    pPopup->SendMessage(WM_KEYDOWN, VK_UP);  // nothing hot: the default box, else the custom box
    EXPECT_EQ(pPopup->GetHotIndex(), kPopupCustomBox);
    pPopup->SendMessage(WM_KEYDOWN, VK_SPACE);
    // The single CPN_SELCHANGE comes from the key that reached the custom box. Accepting adds
    // none, because the final colour equals the opening one.
    const std::vector<UINT> arrExpected = {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDOK, WM_COMMAND};
    EXPECT_EQ(m_host.Messages(), arrExpected);
    EXPECT_EQ(m_picker.GetSelectedColour(), RGB(1, 2, 3));
}

TEST_F(ColourPickerTest, ReleasingOutsideOrEscapeCancelsBackToTheOpeningColour)
{
    for (bool bEscape : {false, true}) {
        SCOPED_TRACE(bEscape);
        // The host object outlives each pass, so the messages of the first pass would otherwise be
        // counted in the second.
        m_host.arrMessages.clear();
        MakePicker(100, 100);
        m_picker.SetSelectedColour(RGB(0, 0, 255));
        CColourPopup* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        const CPoint ptCell = pPopup->GetCellRect(3).CenterPoint();
        pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(ptCell.x, ptCell.y));
        if (bEscape)
            pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        else
            pPopup->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(-30, -30));
        const std::vector<UINT> arrExpected = {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDCANCEL};
        EXPECT_EQ(m_host.Messages(), arrExpected);
        // The cancel message carries the opening colour, not that of the cell last pointed at, so
        // a dialog that previewed the change can go back.
        EXPECT_EQ(m_host.arrMessages.back().wParam, RGB(0, 0, 255));
        EXPECT_EQ(m_picker.GetSelectedColour(), RGB(0, 0, 255));
        m_picker.DestroyWindow();
        m_host.DestroyWindow();
    }
}

TEST_F(ColourPickerTest, ARealClickOpensThePopupWhichKeepsTheMouseAndAClickOutsideCancels)
{
    MakePicker(100, 100);
    m_picker.SetSelectedColour(RGB(0, 0, 255));
    apptest::Host().QueueClickCenter(m_picker.m_hWnd);
    RunScript();
    // The script has run both the press and the release by now, so this shows that letting go of
    // the button does not close the popup.
    auto* pPopup = dynamic_cast<CColourPopup*>(CWnd::GetCapture());
    ASSERT_NE(pPopup, nullptr);
    EXPECT_TRUE(m_picker.IsPopupOpen());
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    CRect rcPicker;
    m_picker.GetWindowRect(&rcPicker);
    EXPECT_EQ(rcPopup.TopLeft(), CPoint(rcPicker.left, rcPicker.bottom));
    // Pointing at a cell through the mouse, then clicking far away.
    const CRect rcCell = pPopup->GetCellRect(16);
    // Queued mouse moves use screen coordinates, so the popup's corner is added to the cell's
    // centre.
    apptest::Host().QueueMouseMove(rcPopup.left + rcCell.CenterPoint().x, rcPopup.top + rcCell.CenterPoint().y);
    apptest::Host().QueueClick(900, 700);
    RunScript();
    EXPECT_FALSE(m_picker.IsPopupOpen());
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
    // The move over the cell still reports a change; the click outside then closes the popup and
    // cancels it.
    const std::vector<UINT> arrExpected = {CPN_DROPDOWN, CPN_SELCHANGE, CPN_CLOSEUP, CPN_SELENDCANCEL};
    EXPECT_EQ(m_host.Messages(), arrExpected);
    EXPECT_EQ(m_picker.GetSelectedColour(), RGB(0, 0, 255));
}

TEST_F(ColourPickerTest, ClosingTheDialogWhileThePopupIsOpenTakesThePopupAlong)
{
    MakePicker(100, 100);
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // The handle is copied first, because the popup object must not be touched once its window has
    // been destroyed.
    const HWND hPopup = pPopup->m_hWnd;
    m_host.DestroyWindow();
    EXPECT_FALSE(::IsWindow(hPopup));
    EXPECT_EQ(CWnd::GetCapture(), nullptr);
}

TEST_F(ColourPickerTest, ArrowKeysWalkTheGridAndTheBoxesThatArePresent)
{
    struct KeyCase {
        const char16_t* pszDefault;
        const char16_t* pszCustom;
        int nFrom;  // reached by pointing first; -1 points at nothing
        UINT nKey;
        int nTo;
    };
    // The grid has 8 columns and 5 rows, so Down from 5 gives 13, and from 33 it would give 41,
    // past the last cell. Leaving the grid loses the column: with no boxes, Down from 33 lands on
    // 0 and Up from 3 lands on 39. A box whose text is empty is absent and is skipped.
    static const KeyCase kCases[] = {
        {u"", u"More", 33, VK_DOWN, kPopupCustomBox},  // last row goes to the custom box
        {u"Auto", u"", 33, VK_DOWN, kPopupDefaultBox},
        {u"", u"", 33, VK_DOWN, 0},
        {u"", u"", 5, VK_DOWN, 13},
        {u"Auto", u"More", kPopupDefaultBox, VK_DOWN, 0},
        {u"Auto", u"More", kPopupCustomBox, VK_DOWN, kPopupDefaultBox},
        {u"", u"More", kPopupCustomBox, VK_DOWN, 0},
        {u"Auto", u"More", 3, VK_UP, kPopupDefaultBox},
        {u"", u"", 3, VK_UP, 39},
        {u"Auto", u"More", kPopupDefaultBox, VK_UP, kPopupCustomBox},
        {u"Auto", u"", kPopupDefaultBox, VK_UP, 39},
        {u"", u"More", kPopupCustomBox, VK_UP, 39},
        {u"", u"", 7, VK_RIGHT, 8},
        {u"", u"More", 39, VK_RIGHT, kPopupCustomBox},
        {u"", u"", 8, VK_LEFT, 7},
        {u"", u"More", 0, VK_LEFT, kPopupCustomBox},
        {u"Auto", u"More", kPopupCustomBox, VK_LEFT, 39},
        {u"Auto", u"More", kPopupNothing, VK_DOWN, kPopupCustomBox},
        {u"Auto", u"More", kPopupNothing, VK_LEFT, kPopupDefaultBox},
    };
    for (const KeyCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.nFrom << " key " << c.nKey << " to " << c.nTo);
        MakePicker(100, 100);
        m_picker.SetDefaultText(c.pszDefault);
        m_picker.SetCustomText(c.pszCustom);
        CColourPopup* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        // The starting item is made hot with the mouse. For kPopupNothing this step is left out,
        // so the key meets a popup where nothing is hot.
        if (c.nFrom != kPopupNothing) {
            CRect rcFrom = c.nFrom == kPopupDefaultBox  ? pPopup->GetDefaultBoxRect()
                           : c.nFrom == kPopupCustomBox ? pPopup->GetCustomBoxRect()
                                                        : pPopup->GetCellRect(c.nFrom);
            const CPoint pt = rcFrom.CenterPoint();
            pPopup->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(pt.x, pt.y));
            ASSERT_EQ(pPopup->GetHotIndex(), c.nFrom);
        }
        pPopup->SendMessage(WM_KEYDOWN, c.nKey);
        EXPECT_EQ(pPopup->GetHotIndex(), c.nTo);
        // Escape closes the popup and ends its capture before the picker and host go, so the next
        // case starts afresh.
        pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        m_picker.DestroyWindow();
        m_host.DestroyWindow();
    }
}

TEST_F(ColourPickerTest, TheChosenItemFollowsTheOpeningColourAndTheBoxesPresent)
{
    struct ChosenCase {
        const char16_t* pszDefault;
        const char16_t* pszCustom;
        COLORREF crColour;
        int nChosen;
    };
    // The last two rows use the colours that the two tables hold for cell 20. Only the popup's own
    // is found as a cell; the palette's counts as a custom colour.
    static const ChosenCase kCases[] = {
        {u"Auto", u"More", kColourDefault, kPopupDefaultBox},
        {u"", u"More", kColourDefault, kPopupCustomBox},  // like any colour outside the table
        {u"", u"", kColourDefault, kPopupNothing},
        {u"", u"More", RGB(127, 255, 212), 20},  // the popup's own table
        {u"", u"More", RGB(51, 204, 204), kPopupCustomBox},
    };
    for (const ChosenCase& c : kCases) {
        SCOPED_TRACE(c.nChosen);
        MakePicker(100, 100);
        m_picker.SetDefaultText(c.pszDefault);
        m_picker.SetCustomText(c.pszCustom);
        m_picker.SetSelectedColour(c.crColour);
        CColourPopup* pPopup = OpenPopup();
        ASSERT_NE(pPopup, nullptr);
        EXPECT_EQ(pPopup->GetChosenIndex(), c.nChosen);
        pPopup->SendMessage(WM_KEYDOWN, VK_ESCAPE);
        m_picker.DestroyWindow();
        m_host.DestroyWindow();
    }
}

TEST_F(ColourPickerTest, APopupThatWouldLeaveTheScreenOpensAboveThePickerOrShiftsLeft)
{
    // The picker lands 10 pixels inside the host, at (1210, 770), and is 60 by 21. That leaves 9
    // pixels below it and 70 to the right of its left edge, too little for a grid of cells 18
    // pixels wide and high.
    MakePicker(1200, 760);
    CRect rcPicker;
    m_picker.GetWindowRect(&rcPicker);
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    EXPECT_EQ(rcPopup.bottom, rcPicker.top);
    // The popup moves left only as far as needed, so its right edge meets the edge of the
    // 1280-pixel screen.
    EXPECT_EQ(rcPopup.right, 1280);
    EXPECT_LT(rcPopup.left, rcPicker.left);
}

TEST_F(ColourPickerTest, APopupWithoutDefaultBoxDrawsCellThirteenBlue)
{
    MakePicker(100, 100);
    m_picker.SetDefaultText(u"");
    m_picker.SetSelectedColour(RGB(0, 0, 255));
    CColourPopup* pPopup = OpenPopup();
    ASSERT_NE(pPopup, nullptr);
    // Cell 13 is in row 1, column 5. With cells of 18 and a margin of 2, its left is 2 + 5 * 18 =
    // 92 and its top 2 + 18 = 20. A default box would take room above the grid, so its text is
    // emptied first.
    EXPECT_EQ(pPopup->GetCellRect(13), CRect(92, 20, 110, 38));
    const std::string strPng = apptest::MakeScratchFolder("colour-popup") + "/popup.png";
    ASSERT_TRUE(apptest::Host().SaveWindowPng(pPopup->m_hWnd, strPng.c_str()));
    CImageData image;
    ASSERT_EQ(LoadImageFromFile(strPng, image), ImageError::None);
    CRect rcPopup;
    pPopup->GetWindowRect(&rcPopup);
    // The picture has to be as wide as the popup, or the pixel positions below would not match the
    // cell rectangles.
    EXPECT_EQ(image.m_nWidth, rcPopup.Width());
    // (101, 29) is the centre of the cell. Image pixels hold red in the high byte and blue in the
    // low one, the reverse of COLORREF, so blue reads as 0x0000FF.
    EXPECT_EQ(image.GetPixel(101, 29) & 0xFFFFFF, 0x0000FFu);
    // The cell's outline is the button shadow, and the chosen cell's background the highlight.
    const COLORREF crShadow = GetSysColor(COLOR_BTNSHADOW);
    // Three pixels in from the cell's left edge. The system colour is a COLORREF, so its bytes are
    // put into the image's order before the comparison.
    EXPECT_EQ(image.GetPixel(95, 29) & 0xFFFFFF,
              (DWORD(GetRValue(crShadow)) << 16) | (DWORD(GetGValue(crShadow)) << 8) | GetBValue(crShadow));
}

TEST_F(ColourPickerTest, ADisabledPickerShowsTheButtonFaceInsteadOfItsColour)
{
    MakePicker(100, 100);
    m_picker.SetSelectedColour(RGB(255, 0, 0));
    m_picker.UpdateWindow();
    // (10, 10) lies well left of the arrow, which starts at 41, so it shows the colour area.
    EXPECT_EQ(LumoraGetWindowPixel(m_picker.m_hWnd, 10, 10), RGB(255, 0, 0));
    m_picker.EnableWindow(FALSE);
    // Paints the disabled state before the pixel is read; the selected colour has not been
    // changed, only how it is shown.
    m_picker.UpdateWindow();
    EXPECT_EQ(LumoraGetWindowPixel(m_picker.m_hWnd, 10, 10), GetSysColor(COLOR_BTNFACE));
}

} // namespace
