// The variable dialogs as the host shows them: through the library's exports, answered for the
// user by steps in the dialog's loop.

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <vector>

#include "dialoglib/TrackSampleNum.h"
#include "dialoglib/VariableDialogs.h"
#include "dialoglib/tests/OrvaneTestLibrary.h"
#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/base/Time.h"
#include "platform/host/HeadlessHost.h"
#include "platform/gdi/PixelBuffer.h"
#include "platform/ui/Input.h"
#include "platform/ui/WindowRender.h"
#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

namespace {

// A text of the program under an id the library does not carry.
constexpr UINT kProgramOnlyText = 61950;
// Registered for the program alone, so a lookup that finds this text while a library dialog is
// open has reached past the library's own resources. The cancel test relies on that.
const StringTableEntry kProgramStrings[] = {{kProgramOnlyText, u"程序的文字"}};
LUMORA_REGISTER_STRINGS(kProgramStrings);

// Each test queues its steps first and then calls an export. The steps run while that call is
// still inside the dialog's loop, so the helpers look up the active window afresh instead of
// keeping a handle.
class VariableDialogsTest : public OrvaneHeadlessTest {
protected:
    static HWND Active() { return ::GetActiveWindow(); }
    // The dialog or the sheet's page that holds the controls.
    static HWND Controls()
    {
        // For a plain dialog the cast gives null, and the active window itself holds the controls.
        // Under a property sheet they belong to the active page, so a lookup on the sheet would
        // miss them.
        auto* pSheet = dynamic_cast<CPropertySheet*>(CWnd::FromHandlePermanent(Active()));
        return pSheet != nullptr ? pSheet->GetActivePage()->GetSafeHwnd() : Active();
    }
    // GetDlgItem searches direct children only. Controls inside a page's child dialog have to be
    // reached through VisibleInChildren or a search of their own.
    static void SetText(int nID, const char16_t* pszText) { ::SetWindowTextW(::GetDlgItem(Controls(), nID), pszText); }
    static CString Text(int nID)
    {
        WCHAR sz[100] = {};
        ::GetWindowTextW(::GetDlgItem(Controls(), nID), sz, 100);
        return CString(sz);
    }
    // The visible controls nID of the child dialogs on the page, in their order.
    static std::vector<HWND> VisibleInChildren(int nID)
    {
        // The child dialogs reuse control ids, so one id can match several windows. Callers tell
        // them apart by position, with front() and back(), which makes the order of the walk part
        // of the contract.
        std::vector<HWND> arr;
        // A std::function, because the lambda has to call itself by name.
        std::function<void(HWND)> walk = [&](HWND hParent) {
            for (HWND h = ::GetWindow(hParent, GW_CHILD); h != nullptr; h = ::GetWindow(h, GW_HWNDNEXT)) {
                // The page's own controls are skipped even when the id matches. IsWindowVisible
                // also looks at the ancestors, so controls in a hidden child dialog drop out.
                if (hParent != Controls() && ::GetDlgCtrlID(h) == nID && ::IsWindowVisible(h))
                    arr.push_back(h);
                walk(h);
            }
        };
        walk(Controls());
        return arr;
    }
    // Sends the parent the notification a real click would cause, with the button's id and handle,
    // so the dialog's own handler does the work.
    static void Click(HWND hButton)
    {
        ::SendMessageW(::GetParent(hButton), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hButton), BN_CLICKED),
                       reinterpret_cast<LPARAM>(hButton));
    }
    // CB_SETCURSEL does not raise CBN_SELCHANGE, so the notification is sent by hand; without it
    // the dialog would not learn of the choice.
    static void Choose(HWND hList, int nEntry)
    {
        ::SendMessageW(hList, CB_SETCURSEL, static_cast<WPARAM>(nEntry), 0);
        ::SendMessageW(::GetParent(hList), WM_COMMAND, MAKEWPARAM(::GetDlgCtrlID(hList), CBN_SELCHANGE),
                       reinterpret_cast<LPARAM>(hList));
    }
    // While the dialog runs: fn, then the key.
    void QueueThenKey(std::function<void()> fn, UINT nKey)
    {
        // The step must be queued before its key, so that the fields are filled in when Enter or
        // Escape arrives. Steps may capture the test's locals by reference, because the export
        // returns only after the dialog has ended.
        Host().QueueStep(std::move(fn));
        Host().QueueKey(nKey);
    }
};

TEST_F(VariableDialogsTest, TrackSampleCountRefusesTwoAndTakesThree)
{
    auto pfnTrack = Export<PgTrackSampleNumFn>("KRVDLGGetTrackSampleNum");
    ASSERT_NE(pfnTrack, nullptr);
    CString strShown;
    QueueThenKey([&] {
        strShown = Text(44050);
        SetText(44050, u"2");
    }, VK_RETURN);
    // This second pair reaches the same dialog, because the refused 2 leaves it open after the
    // first Enter.
    QueueThenKey([] { SetText(44050, u"3"); }, VK_RETURN);
    int nCount = 500;
    EXPECT_EQ(pfnTrack(&nCount), 1);
    EXPECT_EQ(strShown, CString(u"500"));
    EXPECT_EQ(nCount, 3);
    // Exactly one box: the 2 is refused once, and the 3 passes without a message.
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"请输入一个在 3 和 100000000 之间的整数。"));
    // The library switches the resource handle for its dialog and has to put the program's back
    // before it returns.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

TEST_F(VariableDialogsTest, ConstantSettingsComeBackOrderedAndRaised)
{
    auto pfnConst = Export<PFN_KRVDLGGetConstVarValue>("KRVDLGGetConstVarValue");
    ASSERT_NE(pfnConst, nullptr);
    double dValue = 20.0;
    // The same out-of-order settings as in the clamp's own test, so the dialog is held to the same
    // result as ApplyConstVarLimits.
    CONSTVARPARAM settings = UnorderedConstSettings();
    CString strCaption, strMinimum;
    LRESULT nPrecisionIndex = -1;
    QueueThenKey([&] {
        WCHAR sz[50] = {};
        ::GetWindowTextW(Active(), sz, 50);
        strCaption = sz;
        strMinimum = Text(44054);
        // The list runs in powers of ten: entry 2 stands for a precision of 100, and entry 3,
        // chosen further down, for 1000.
        nPrecisionIndex = ::SendMessageW(::GetDlgItem(Controls(), 44250), CB_GETCURSEL, 0, 0);
    }, VK_RETURN);
    EXPECT_EQ(pfnConst(&dValue, &settings), 1);
    EXPECT_EQ(strCaption, CString(u"自变量"));
    EXPECT_EQ(strMinimum, CString(u"10"));
    EXPECT_EQ(nPrecisionIndex, 2);
    ExpectConstSettingsMended(dValue, settings);
    EXPECT_EQ(settings.nPrecision, 100);

    // A step typed below the precision keeps its sign; the precision comes from the list.
    QueueThenKey([] {
        SetText(44053, u"-0.001");
        ::SendMessageW(::GetDlgItem(Controls(), 44250), CB_SETCURSEL, 3, 0);
    }, VK_RETURN);
    EXPECT_EQ(pfnConst(&dValue, &settings), 1);
    // With precision 1000 the smallest step is 1/1000, so -0.001 is just large enough and stays.
    EXPECT_DOUBLE_EQ(settings.dChange, -0.001);
    EXPECT_EQ(settings.nPrecision, 1000);
    // With precision 100 the smallest step is 0.01, so the same typed -0.001 now comes back as
    // -0.01.
    settings.nPrecision = 100;
    QueueThenKey([] { SetText(44053, u"-0.001"); }, VK_RETURN);
    EXPECT_EQ(pfnConst(&dValue, &settings), 1);
    EXPECT_DOUBLE_EQ(settings.dChange, -0.01);
}

TEST_F(VariableDialogsTest, ANumberFieldThatIsNoNumberKeepsThePageOpen)
{
    auto pfnConst = Export<PFN_KRVDLGGetConstVarValue>("KRVDLGGetConstVarValue");
    double dValue = 1.0;
    CONSTVARPARAM settings;
    // The first Enter fails on the text and brings up the box; the next pair corrects the same
    // field in the page that is still open.
    QueueThenKey([] { SetText(44055, u"abc"); }, VK_RETURN);
    QueueThenKey([] { SetText(44055, u"50"); }, VK_RETURN);
    EXPECT_EQ(pfnConst(&dValue, &settings), 1);
    EXPECT_EQ(settings.dMaximum, 50.0);
    const auto arrBoxes = Host().GetMessageBoxes();
    ASSERT_EQ(arrBoxes.size(), 1u);
    EXPECT_EQ(arrBoxes[0].strText, CString(u"请输入一个数字。"));
}

// Only the addresses matter: they are the identities that the dialogs hand back in pVariable.
int g_nFirstVariable = 0, g_nSecondVariable = 0;
int g_nEnumerations = 0;

// Passes the items on in a fixed order, so list entry 0 is t and entry 1 is 角. A zero from pfnItem
// ends the enumeration early through the &&, and the records are locals that live only until this
// function returns.
int EnumTwoVariables(void*, ENUMPGVARITEMFUNC pfnItem, void* pUser)
{
    ++g_nEnumerations;
    PGVARPARAM first;
    first.dValue = 1.5;
    first.pVariable = &g_nFirstVariable;
    PGVARPARAM second;
    second.dValue = 0.75;
    second.pVariable = &g_nSecondVariable;
    second.byFlags = 1;
    const CString strFirst = u"t", strSecond = u"角";
    return pfnItem(&first, &strFirst, pUser) && pfnItem(&second, &strSecond, pUser);
}

TEST_F(VariableDialogsTest, RatioIsTypedOrChosenFromTheFirstRegisteredEnumerator)
{
    auto pfnSetVar = Export<SETENUMPGVARFUNC>("KRVDLGSetEnumPgVarFunc");
    auto pfnRatio = Export<PFN_KRVDLGGetVarValue>("KRVDLGGetVarPtOnLineRatio");
    auto pfnResize = Export<PFN_KRVDLGGetVarValue>("KRVDLGGetResizeRatio");
    ASSERT_TRUE(pfnSetVar && pfnRatio && pfnResize);
    ASSERT_EQ(pfnSetVar(&EnumTwoVariables), 1);
    // A null enumerator is refused and must not displace the registered one. The count of 1 after
    // the first dialog shows that EnumTwoVariables is still in use.
    EXPECT_EQ(pfnSetVar(nullptr), 0);
    g_nEnumerations = 0;

    // A control of the page's child dialog.
    auto Find = [](int nID) {
        // Goes through the page's direct children and asks each for the id, since the controls sit
        // one level below the page.
        HWND hChild = ::GetWindow(Controls(), GW_CHILD);
        for (; hChild != nullptr; hChild = ::GetWindow(hChild, GW_HWNDNEXT))
            if (HWND hItem = ::GetDlgItem(hChild, nID))
                return hItem;
        return HWND{};
    };
    LRESULT nListed = -1;
    BOOL bEditEnabled = FALSE;
    HWND hUnderPointer = nullptr, hEdit = nullptr;
    QueueThenKey([&] {
        nListed = ::SendMessageW(Find(44250), CB_GETCOUNT, 0, 0);
        bEditEnabled = ::IsWindowEnabled(Find(44050));
        // The child's controls lie in front of the placeholder the child stands on.
        hEdit = Find(44050);
        RECT rcEdit{};
        ::GetWindowRect(hEdit, &rcEdit);
        // The centre of the edit in screen coordinates, which is what WindowFromPoint expects. If
        // the placeholder lay in front, it would be returned instead of the edit.
        hUnderPointer = ::WindowFromPoint(POINT{(rcEdit.left + rcEdit.right) / 2, (rcEdit.top + rcEdit.bottom) / 2});
        ::SetWindowTextW(Find(44050), u"0.4");
    }, VK_RETURN);
    PGVARPARAM ratio;
    // The 0.5 is replaced by the typed 0.4, while the unit byte 0x20 has to come back as it was.
    ratio.dValue = 0.5;
    ratio.byUnit = 0x20;
    EXPECT_EQ(pfnRatio(nullptr, &ratio), 1);
    // One dialog asks for the variables exactly once.
    EXPECT_EQ(g_nEnumerations, 1);
    EXPECT_EQ(nListed, 2);
    EXPECT_TRUE(bEditEnabled);
    EXPECT_EQ(hUnderPointer, hEdit);
    EXPECT_EQ(ratio.dValue, 0.4);
    EXPECT_EQ(ratio.pVariable, nullptr);
    EXPECT_EQ(ratio.byUnit, 0x20);

    // A record naming the second variable opens on it; the radio of the number takes it back.
    ratio.pVariable = &g_nSecondVariable;
    LRESULT nSelected = -1;
    QueueThenKey([&] { nSelected = ::SendMessageW(Find(44250), CB_GETCURSEL, 0, 0); }, VK_RETURN);
    EXPECT_EQ(pfnResize(nullptr, &ratio), 1);
    EXPECT_EQ(nSelected, 1);
    EXPECT_EQ(ratio.pVariable, &g_nSecondVariable);
    // Confirming without a new choice keeps the record's value of 0.4 and does not fetch the
    // variable's 0.75.
    EXPECT_EQ(ratio.dValue, 0.4);
    bool bFocusInChild = false;
    QueueThenKey([&] {
        Click(Find(44200));
        // Switching to the number must also move the focus into its field, and the Enter that
        // follows is then pressed from inside the child dialog.
        bFocusInChild = ::GetFocus() == Find(44050);
    }, VK_RETURN);
    // Enter in the child's number field is the sheet's OK.
    EXPECT_EQ(pfnRatio(nullptr, &ratio), 1);
    EXPECT_TRUE(bFocusInChild);
    EXPECT_EQ(ratio.pVariable, nullptr);
}

TEST_F(VariableDialogsTest, AngleComesBackTypedWithTheChosenUnitOrAsTheVariablesOwnRecord)
{
    auto pfnSetVar = Export<SETENUMPGVARFUNC>("KRVDLGSetEnumPgVarFunc");
    auto pfnAngle = Export<PFN_KRVDLGGetVarValue>("KRVDLGGetVarAngle");
    ASSERT_TRUE(pfnSetVar && pfnAngle);
    ASSERT_EQ(pfnSetVar(&EnumTwoVariables), 1);
    std::vector<CString> arrUnits;
    QueueThenKey([&] {
        // The unit list is the last visible combo box with this id, hence back(); the list of
        // variables, when used, is the first.
        const HWND hUnits = VisibleInChildren(44250).back();
        for (int i = 0; i < 3; ++i) {
            WCHAR sz[20] = {};
            ::SendMessageW(hUnits, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(sz));
            arrUnits.push_back(sz);
        }
        Choose(hUnits, 0);
        ::SetWindowTextW(VisibleInChildren(44050).front(), u"90");
    }, VK_RETURN);
    PGVARPARAM angle;
    angle.dValue = 1.0;
    // The low bits hold the unit, here 2 for radians, and the rest must survive. Choosing degrees
    // turns 0xA2 into 0xA0.
    angle.byUnit = 0xA2;
    angle.byFlags = 1;
    EXPECT_EQ(pfnAngle(nullptr, &angle), 1);
    EXPECT_EQ(arrUnits, (std::vector<CString>{u"度", u"弧度(π)", u"弧度"}));
    EXPECT_EQ(angle.dValue, 90.0);
    EXPECT_EQ(angle.pVariable, nullptr);
    EXPECT_EQ(angle.byUnit, 0xA0);
    EXPECT_EQ(angle.byFlags, 1);

    // A chosen variable gives its own value and unit byte, the unit put into the low bits.
    QueueThenKey([&] {
        Click(VisibleInChildren(44201).front());
        Choose(VisibleInChildren(44250).front(), 1);
    }, VK_RETURN);
    EXPECT_EQ(pfnAngle(nullptr, &angle), 1);
    EXPECT_EQ(angle.pVariable, &g_nSecondVariable);
    EXPECT_EQ(angle.dValue, 0.75);
    // The unit byte is now the variable's own, so the 0xA0 left from the typed angle is gone. The
    // unit in use was degrees, which puts 0 into the low bits.
    EXPECT_EQ(angle.byUnit, 0x00);
}

TEST_F(VariableDialogsTest, PolarPointTakesYFromTheAngleFieldWithItsUnit)
{
    auto pfnPoint = Export<PFN_KRVDLGGetVarPointParam>("KRVDLGGetVarPointParam");
    ASSERT_NE(pfnPoint, nullptr);
    CString strSecondGroup;
    size_t nVisibleNumbers = 0;
    QueueThenKey([&] {
        // Taken from the page directly: the child dialogs have radios with the same id, and this
        // one switches the coordinate system.
        Click(::GetDlgItem(Controls(), 44201));
        WCHAR sz[20] = {};
        ::GetDlgItemTextW(Controls(), 1802, sz, 20);
        strSecondGroup = sz;
        const std::vector<HWND> arrNumbers = VisibleInChildren(44050);
        // Two fields, one for the radius and one for the angle. The rectangular y field has to be
        // hidden by now, or back() could pick the wrong one.
        nVisibleNumbers = arrNumbers.size();
        ::SetWindowTextW(arrNumbers.front(), u"3");
        ::SetWindowTextW(arrNumbers.back(), u"45");
        Choose(VisibleInChildren(44250).back(), 0);
    }, VK_RETURN);
    // The system goes in as 0 for rectangular and comes back as 1 for polar. The 7 is an arbitrary
    // mark that must return unchanged.
    int nSystem = 0, nUnitFlags = 7;
    PGVARPARAM x, y;
    y.byUnit = 0x22;
    EXPECT_EQ(pfnPoint(nullptr, &nSystem, &nUnitFlags, &x, &y), 1);
    EXPECT_EQ(strSecondGroup, CString(u"极角"));
    EXPECT_EQ(nVisibleNumbers, 2u);
    EXPECT_EQ(nSystem, 1);
    EXPECT_EQ(nUnitFlags, 7);
    EXPECT_EQ(x.dValue, 3.0);
    EXPECT_EQ(y.dValue, 45.0);
    EXPECT_EQ(y.pVariable, nullptr);
    // Degrees replace the unit 2 in the low bits, so 0x22 becomes 0x20.
    EXPECT_EQ(y.byUnit, 0x20);

    // Back to rectangular: the second number field gives y as typed.
    QueueThenKey([&] {
        Click(::GetDlgItem(Controls(), 44200));
        ::SetWindowTextW(VisibleInChildren(44050).back(), u"-2");
    }, VK_RETURN);
    EXPECT_EQ(pfnPoint(nullptr, &nSystem, &nUnitFlags, &x, &y), 1);
    EXPECT_EQ(nSystem, 0);
    EXPECT_EQ(y.dValue, -2.0);
    // The plain number field carries no unit, so y keeps the byte from the polar round.
    EXPECT_EQ(y.byUnit, 0x20);
}

// As with the variables, the addresses alone identify the vectors.
int g_nFirstVector = 0, g_nSecondVector = 0;

int EnumTwoVectors(void*, ENUMPGVECTORITEMFUNC pfnItem, void* pUser)
{
    const CString strFirst = u"u", strSecond = u"v";
    return pfnItem(&g_nFirstVector, &strFirst, pUser) && pfnItem(&g_nSecondVector, &strSecond, pUser);
}

// Reports no item at all, which leaves the dialog's list empty.
int EnumNoBoardVectors(void*, ENUMPGVECTORITEMFUNC, void*) { return 0; }

TEST_F(VariableDialogsTest, VectorIsTheChosenEntryAndNoneWithoutVectors)
{
    auto pfnSetVector = Export<SETENUMPGVECTORFUNC>("KRVDLGSetEnumPgVectorFunc");
    auto pfnVector = Export<PFN_KRVDLGGetVector>("KRVDLGGetVector");
    auto pfnVarVector = Export<PFN_KRVDLGGetVarVector>("KRVDLGGetVarVector");
    ASSERT_TRUE(pfnSetVector && pfnVector && pfnVarVector);
    ASSERT_EQ(pfnSetVector(&EnumTwoVectors), 1);

    LRESULT nSelected = -1;
    QueueThenKey([&] { nSelected = ::SendMessageW(::GetDlgItem(Controls(), 44250), CB_GETCURSEL, 0, 0); }, VK_RETURN);
    EXPECT_EQ(pfnVector(nullptr, &g_nSecondVector), &g_nSecondVector);
    // The vector passed in decides which entry is selected at the start.
    EXPECT_EQ(nSelected, 1);
    QueueThenKey([] { Choose(::GetDlgItem(Controls(), 44250), 0); }, VK_RETURN);
    EXPECT_EQ(pfnVector(nullptr, &g_nSecondVector), &g_nFirstVector);
    QueueThenKey([] {}, VK_ESCAPE);
    // Cancel gives null rather than the vector passed in, so a caller has to keep its old one
    // itself.
    EXPECT_EQ(pfnVector(nullptr, &g_nSecondVector), nullptr);

    PGVARPARAM ratio;
    QueueThenKey([] { ::SetWindowTextW(VisibleInChildren(44050).front(), u"2.5"); }, VK_RETURN);
    // With no current vector the first entry counts as chosen, although the step touches only the
    // number.
    EXPECT_EQ(pfnVarVector(nullptr, &ratio, nullptr), &g_nFirstVector);
    EXPECT_EQ(ratio.dValue, 2.5);

    ASSERT_EQ(pfnSetVector(&EnumNoBoardVectors), 1);
    QueueThenKey([] {}, VK_RETURN);
    // Enter on an empty list also gives null, even though a current vector was passed in.
    EXPECT_EQ(pfnVector(nullptr, &g_nFirstVector), nullptr);
}

// The preview's pixels a quarter of its side above and below its centre, as the sheet renders.
struct CPreviewPixels {
    // The start value has a non-zero top byte, while pixels that are read are masked to 24 bits.
    // If nothing could be rendered, the check for black above the centre therefore fails.
    DWORD dwAbove = 0xDEADBEEF;
    DWORD dwBelow = 0xDEADBEEF;
    DWORD dwRight = 0xDEADBEEF;
};

CPreviewPixels ReadPreview(HWND hPage)
{
    CPreviewPixels pixels;
    // Renders the whole active window, so the screen rectangles below have to be made relative to
    // its corner.
    const CPixelBuffer* pPixels = LumoraRenderWindow(::GetActiveWindow());
    RECT rcPreview{}, rcWindow{};
    ::GetWindowRect(::GetDlgItem(hPage, 44006), &rcPreview);
    ::GetWindowRect(::GetActiveWindow(), &rcWindow);
    if (pPixels == nullptr)
        return pixels;
    const int cx = (rcPreview.left + rcPreview.right) / 2 - rcWindow.left;
    // Half the width, not half the height, is added to the top: the drawing is taken to be a
    // square at the upper end of the control. For a width of 80 the centre lies 40 below the top,
    // and d is 20.
    const int cy = rcPreview.top + (rcPreview.right - rcPreview.left) / 2 - rcWindow.top;
    const int d = (rcPreview.right - rcPreview.left) / 4;
    // The y coordinate grows downwards, so subtracting d goes up. The mask drops the top byte,
    // leaving only colour to compare.
    pixels.dwAbove = pPixels->GetPixel(cx, cy - d) & 0xFFFFFF;
    pixels.dwBelow = pPixels->GetPixel(cx, cy + d) & 0xFFFFFF;
    pixels.dwRight = pPixels->GetPixel(cx + d, cy) & 0xFFFFFF;
    return pixels;
}

TEST_F(VariableDialogsTest, VectorDirectionShowsItsTextAndPointsItsWay)
{
    auto pfnDefVector = Export<PFN_KRVDLGGetDefVectorParam>("KRVDLGGetDefVectorParam");
    ASSERT_NE(pfnDefVector, nullptr);
    CString strDirection, strLength;
    CPreviewPixels half, degrees;
    QueueThenKey([&] {
        WCHAR sz[60] = {};
        ::GetDlgItemTextW(Controls(), 44008, sz, 60);
        strDirection = sz;
        ::GetDlgItemTextW(Controls(), 44007, sz, 60);
        strLength = sz;
        // Read inside the step, because the window exists only while the dialog runs. The second
        // reading further down shows that the preview follows the edit without waiting for OK.
        half = ReadPreview(Controls());
        // 90 in degrees points up as well.
        Choose(VisibleInChildren(44250).back(), 0);
        ::SetWindowTextW(VisibleInChildren(44050).back(), u"90");
        degrees = ReadPreview(Controls());
        ::GetDlgItemTextW(Controls(), 44008, sz, 60);
        strDirection += u"|";
        strDirection += sz;
    }, VK_RETURN);
    PGVARPARAM length, direction;
    length.dValue = 25.0;
    // The byte carries decimals and unit together: 0x10 shows 25.0cm with one decimal, and 0x21
    // shows 0.50π with two. The record's 25.0 counts as typed centimetres and is not converted
    // from millimetres.
    length.byUnit = 0x10;
    direction.dValue = 0.5;
    direction.byUnit = 0x21;
    EXPECT_EQ(pfnDefVector(nullptr, &length, &direction), 1);
    EXPECT_EQ(strLength, CString(u"矢量长度: 25.0cm"));
    EXPECT_EQ(strDirection, CString(u"矢量方向: 0.50π|矢量方向: 90.00°"));
    // Half a π and 90 degrees are the same quarter turn. Black above the centre but neither below
    // nor to the right means that the arrow points up only.
    for (const CPreviewPixels& pixels : {half, degrees}) {
        EXPECT_EQ(pixels.dwAbove, 0x000000u);
        EXPECT_NE(pixels.dwBelow, 0x000000u);
        EXPECT_NE(pixels.dwRight, 0x000000u);
    }
    EXPECT_EQ(direction.dValue, 90.0);
    // Only the unit of the direction changes, from 1 to 0 in the low bits; the length's record
    // stays as it was.
    EXPECT_EQ(direction.byUnit, 0x20);
    EXPECT_EQ(length.dValue, 25.0);
    EXPECT_EQ(length.byUnit, 0x10);
}

TEST_F(VariableDialogsTest, CancelLeavesEveryByteAndPutsTheResourceHandleBack)
{
    auto pfnConst = Export<PFN_KRVDLGGetConstVarValue>("KRVDLGGetConstVarValue");
    auto pfnTrack = Export<PgTrackSampleNumFn>("KRVDLGGetTrackSampleNum");
    auto pfnCircle = Export<PFN_KRVDLGGetVarValue>("KRVDLGGetVarPtOnCircleRatio");
    ASSERT_TRUE(pfnConst && pfnTrack && pfnCircle);

    HINSTANCE hDuring = nullptr;
    // Starts non-empty, so finding it empty later proves that the step ran and that the lookup
    // gave nothing.
    CString strProgramText = u"stale";
    double dValue = 3.5;
    CONSTVARPARAM settings;
    settings.dMinimum = 7.0;
    CONSTVARPARAM before;
    // Copies the raw bytes, padding included, so the later memcmp compares the whole record and
    // cannot fail over padding that was never set.
    std::memcpy(&before, &settings, sizeof(settings));
    QueueThenKey([&] {
        // Taken while the dialog is up, when the library's module has to be the source of
        // resources.
        hDuring = AfxGetResourceHandle();
        // A text the library does not carry is empty, never the program's text of the id.
        strProgramText = LoadText(kProgramOnlyText);
        SetText(44050, u"99");
    }, VK_ESCAPE);
    EXPECT_EQ(pfnConst(&dValue, &settings), 0);
    EXPECT_EQ(hDuring, m_hOrvane);
    EXPECT_TRUE(strProgramText.IsEmpty());
    // The same id resolves again once the dialog is closed, which ties the empty result to the
    // switched handle and not to a missing text.
    EXPECT_FALSE(LoadText(kProgramOnlyText).IsEmpty());
    EXPECT_EQ(dValue, 3.5);
    EXPECT_EQ(std::memcmp(&before, &settings, sizeof(settings)), 0);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());

    int nCount = 42;
    QueueThenKey([] { SetText(44050, u"77"); }, VK_ESCAPE);
    EXPECT_EQ(pfnTrack(&nCount), 0);
    EXPECT_EQ(nCount, 42);
    // Nothing is queued for this call: a null count has to come back as 0.
    EXPECT_EQ(pfnTrack(nullptr), 0);

    PGVARPARAM ratio;
    ratio.dValue = 0.25;
    // No step or key is queued here either, and the call is still expected to return 0 with the
    // ratio untouched.
    EXPECT_EQ(pfnCircle(nullptr, &ratio), 0);
    EXPECT_EQ(ratio.dValue, 0.25);
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
}

} // namespace
