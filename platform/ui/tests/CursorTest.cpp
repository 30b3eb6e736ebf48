/*
 * Checks how cursors are loaded, shown, copied, stretched and destroyed, both for the program's
 * registered cursors and for the system's own. SetUp registers a small table of good and damaged
 * cursor resources and clears the shown cursor, and the tests then look the cursors up by id and
 * inspect their data and pixels. Shared cursors come back as the same handle on each load and
 * survive DestroyCursor, while stretched or copied ones are separate and can be freed. The shown
 * cursor is state that outlives a test, which is why it is cleared on both sides.
 */
#include "platform/ui/Cursor.h"

#include <gtest/gtest.h>

#include <vector>

#include "platform/base/Module.h"
#include "platform/base/Resource.h"
#include "platform/base/System.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/ui/Icon.h"
#include "platform/ui/Static.h"
#include "platform/ui/WinUser.h"
#include "platform/ui/tests/IconTestPictures.h"

namespace cursortest {

constexpr UINT kPenCursorId = 1321;    // 8 x 8 PNG, hot spot (2, 6)
constexpr UINT kFileCursorId = 1430;   // .cur file, hot spot (3, 1) in its directory
constexpr UINT kBrokenCursorId = 1431; // not a picture
constexpr UINT kTruncatedCursorId = 1428;
constexpr UINT kMissingCursorId = 1999;

// The picture bytes are static because the entries hold raw pointers into them: those pointers
// stay valid after the function returns, and a repeated call from SetUp registers the same bytes
// again.
void RegisterTestCursors()
{
    static const std::vector<BYTE> pen = icontest::SolidPng(8, 8, 0xFF0000FFu);
    static const std::vector<BYTE> file =
        icontest::MakeIcoFile({{4, 4, icontest::SolidPng(4, 4, 0xFF00FF00u), 3, 1}}, /*bCursor=*/true);
    // Begins like a PNG signature but breaks off after four bytes, so a check of the opening
    // letters alone would take it for a picture.
    static const BYTE broken[] = {0x89, 'P', 'N', 'G', 1, 2, 3};
    // A directory that promises an entry beyond the end of the bytes.
    static const std::vector<BYTE> truncated = [] {
        std::vector<BYTE> bytes = icontest::MakeIcoFile({{4, 4, icontest::SolidPng(4, 4, 0xFF00FF00u)}}, true);
        bytes.resize(bytes.size() - 10);
        return bytes;
    }();
    // The hot spot of -1, -1 leaves the choice to the .cur file, whose directory says (3, 1). The
    // pen's PNG has no hot spot of its own, so its entry supplies (2, 6).
    static const CursorResourceEntry entries[] = {
        {kPenCursorId, pen.data(), pen.size(), 2, 6},
        {kFileCursorId, file.data(), file.size(), -1, -1},
        {kBrokenCursorId, broken, sizeof(broken), 0, 0},
        {kTruncatedCursorId, truncated.data(), truncated.size(), 0, 0},
    };
    LumoraRegisterCursors(entries, std::size(entries));
}

class CursorTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        RegisterTestCursors();
        // Without this, the first SetCursor of a test could return a cursor left by earlier code
        // instead of null.
        SetCursor(nullptr);
    }
    void TearDown() override { SetCursor(nullptr); }
    static HINSTANCE Program() { return GetModuleHandle(nullptr); }
};

TEST_F(CursorTest, ARegisteredCursorLoadsOnceWithItsHotSpotAndSize)
{
    HCURSOR h = LoadCursorW(Program(), MAKEINTRESOURCEW(kPenCursorId));
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(LoadCursorW(Program(), MAKEINTRESOURCEW(kPenCursorId)), h);
    LumoraCursorInfo info;
    ASSERT_TRUE(LumoraGetCursorData(h, &info));
    EXPECT_EQ(info.nID, kPenCursorId);
    EXPECT_FALSE(info.bSystem);
    EXPECT_FALSE(info.bIcon);
    EXPECT_EQ(info.ptHotSpot.x, 2);
    EXPECT_EQ(info.ptHotSpot.y, 6);
    EXPECT_EQ(info.size.cx, 8);
    EXPECT_EQ(info.size.cy, 8);
    LumoraCursorPicture picture;
    ASSERT_TRUE(LumoraGetCursorPicture(h, &picture));
    ASSERT_EQ(picture.nWidth, 8);
    // Pixel 9 is column 1 of row 1 in a picture 8 pixels wide (1 * 8 + 1). It must equal the
    // colour the PNG was made from, alpha in the top byte.
    EXPECT_EQ(picture.pPixels[9], 0xFF0000FFu);
    // The resource handle's lookup (CWinApp::LoadCursor) finds the program's own too.
    EXPECT_EQ(LoadCursorW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kPenCursorId)), h);
    // A shared cursor outlives DestroyCursor.
    EXPECT_TRUE(DestroyCursor(h));
    // A null info pointer turns the call into a plain test of whether the handle is still known.
    EXPECT_TRUE(LumoraGetCursorData(h, nullptr));
}

TEST_F(CursorTest, MissingBrokenAndForeignIdsGiveNoCursor)
{
    EXPECT_EQ(LoadCursorW(Program(), MAKEINTRESOURCEW(kMissingCursorId)), nullptr);
    EXPECT_EQ(LoadCursorW(Program(), MAKEINTRESOURCEW(kBrokenCursorId)), nullptr);
    EXPECT_EQ(LoadCursorW(Program(), MAKEINTRESOURCEW(kTruncatedCursorId)), nullptr);
    // The system has no cursor of a program id, and the program none of a system id: a lookup
    // among the system's cursors first, then the program's, relies on both.
    EXPECT_EQ(LoadCursorW(nullptr, MAKEINTRESOURCEW(kPenCursorId)), nullptr);
    EXPECT_EQ(LoadCursorW(Program(), IDC_ARROW), nullptr);
    EXPECT_EQ(LoadCursorW(Program(), u"NAMED"), nullptr);
}

TEST_F(CursorTest, ACursorFileGivesItsOwnHotSpot)
{
    HCURSOR h = LoadCursorW(Program(), MAKEINTRESOURCEW(kFileCursorId));
    LumoraCursorInfo info;
    ASSERT_TRUE(LumoraGetCursorData(h, &info));
    EXPECT_EQ(info.ptHotSpot.x, 3);
    EXPECT_EQ(info.ptHotSpot.y, 1);
    EXPECT_EQ(info.size.cx, 4);
}

TEST_F(CursorTest, SetCursorShowsAProgramCursorAndReturnsThePreviousOne)
{
    HCURSOR hPen = LoadCursorW(Program(), MAKEINTRESOURCEW(kPenCursorId));
    HCURSOR hArrow = LoadCursorW(nullptr, IDC_ARROW);
    // Null is the previous cursor here because SetUp cleared it.
    EXPECT_EQ(SetCursor(hArrow), nullptr);
    EXPECT_EQ(SetCursor(hPen), hArrow);
    EXPECT_EQ(GetCursor(), hPen);
    CURSORINFO ci{};
    // The caller fills in the structure's size before GetCursorInfo, as the Windows API requires.
    ci.cbSize = sizeof(ci);
    ASSERT_TRUE(GetCursorInfo(&ci));
    EXPECT_EQ(ci.hCursor, hPen);
}

TEST_F(CursorTest, EverySystemCursorHasAPictureWithItsHotSpotOnIt)
{
    struct Case {
        LPCWSTR pszId;
        POINT ptHotSpot;
    };
    const Case kCases[] = {
        {IDC_ARROW, {0, 0}},       {IDC_IBEAM, {16, 16}},    {IDC_WAIT, {16, 16}},   {IDC_CROSS, {16, 16}},
        {IDC_UPARROW, {16, 0}},    {IDC_SIZENWSE, {16, 16}}, {IDC_SIZENESW, {16, 16}}, {IDC_SIZEWE, {16, 16}},
        {IDC_SIZENS, {16, 16}},    {IDC_SIZEALL, {16, 16}},  {IDC_NO, {16, 16}},     {IDC_HAND, {5, 0}},
        {IDC_APPSTARTING, {0, 0}}, {IDC_HELP, {0, 0}},
    };
    for (const Case& c : kCases) {
        // The ids are small integers dressed as string pointers, so they are traced as numbers and
        // must not be read as text.
        SCOPED_TRACE(reinterpret_cast<UINT_PTR>(c.pszId));
        HCURSOR h = LoadCursorW(nullptr, c.pszId);
        ASSERT_NE(h, nullptr);
        // A second load must give the same handle, so system cursors are not created anew on each
        // call.
        EXPECT_EQ(LoadCursorW(nullptr, c.pszId), h);
        LumoraCursorInfo info;
        ASSERT_TRUE(LumoraGetCursorData(h, &info));
        EXPECT_TRUE(info.bSystem);
        EXPECT_EQ(info.ptHotSpot.x, c.ptHotSpot.x);
        EXPECT_EQ(info.ptHotSpot.y, c.ptHotSpot.y);
        LumoraCursorPicture picture;
        ASSERT_TRUE(LumoraGetCursorPicture(h, &picture));
        ASSERT_EQ(picture.nWidth, 32);
        ASSERT_EQ(picture.nHeight, 32);
        // The hot spot is on the drawing (or, for the no-sign, inside its ring), and the
        // corners far from it are clear.
        size_t nOpaque = 0;
        // Counts pixels with full alpha. The bounds rule out a blank picture (20 or fewer) and a
        // filled block (512 or more of the 1024).
        for (int i = 0; i < 32 * 32; ++i)
            nOpaque += (picture.pPixels[i] >> 24) == 0xFF;
        EXPECT_GT(nOpaque, 20u);
        EXPECT_LT(nOpaque, 32u * 32u / 2);
        // Comparing pointers is enough, since the IDC_ values are integer ids and not strings.
        if (c.pszId != IDC_NO) {
            EXPECT_EQ(picture.pPixels[c.ptHotSpot.y * 32 + c.ptHotSpot.x] >> 24, 0xFFu);
        }
        // Index 31 * 32 + 31 = 1023 is the bottom right pixel; both its colour and its alpha have
        // to be zero.
        EXPECT_EQ(picture.pPixels[31 * 32 + 31], 0u);
    }
}

// The pen grows from 8 x 8 to 16 x 16, so its hot spot (2, 6) doubles to (4, 12). If it stayed
// unscaled, clicks would land away from the drawn tip.
TEST_F(CursorTest, LoadImageStretchesACursorAndScalesItsHotSpot)
{
    HANDLE h = LumoraLoadIconImage(Program(), MAKEINTRESOURCEW(kPenCursorId), IMAGE_CURSOR, 16, 16, LR_DEFAULTCOLOR);
    ASSERT_NE(h, nullptr);
    HCURSOR hCursor = static_cast<HCURSOR>(h);
    // The stretched cursor needs a handle of its own: changing the shared one would resize it for
    // everybody who loaded it.
    EXPECT_NE(hCursor, LoadCursorW(Program(), MAKEINTRESOURCEW(kPenCursorId)));
    LumoraCursorInfo info;
    ASSERT_TRUE(LumoraGetCursorData(hCursor, &info));
    EXPECT_EQ(info.size.cx, 16);
    EXPECT_EQ(info.ptHotSpot.x, 4);
    EXPECT_EQ(info.ptHotSpot.y, 12);
    // Shared loads give the loaded cursor; an unshared one is freed by DestroyCursor.
    EXPECT_EQ(LumoraLoadIconImage(Program(), MAKEINTRESOURCEW(kPenCursorId), IMAGE_CURSOR, 0, 0, LR_SHARED),
              LoadCursorW(Program(), MAKEINTRESOURCEW(kPenCursorId)));
    EXPECT_TRUE(DestroyCursor(hCursor));
    EXPECT_FALSE(LumoraGetCursorData(hCursor, nullptr));
    // A second destroy reports failure, so a stale handle is recognised.
    EXPECT_FALSE(DestroyCursor(hCursor));
    // Cleared first, so the code read below can only have been set by the failing load.
    SetLastError(0);
    EXPECT_EQ(LumoraLoadIconImage(Program(), MAKEINTRESOURCEW(kMissingCursorId), IMAGE_CURSOR, 0, 0, 0), nullptr);
    EXPECT_EQ(GetLastError(), DWORD(ERROR_RESOURCE_NAME_NOT_FOUND));
}

TEST_F(CursorTest, DestroyingTheCursorShownFallsBackToTheArrow)
{
    // A copy is needed because DestroyCursor leaves a shared cursor alive, and the fallback to the
    // arrow would not be reached.
    HCURSOR hCopy = CopyCursor(LoadCursorW(Program(), MAKEINTRESOURCEW(kPenCursorId)));
    ASSERT_NE(hCopy, nullptr);
    SetCursor(hCopy);
    EXPECT_TRUE(DestroyCursor(hCopy));
    EXPECT_EQ(GetCursor(), LoadCursorW(nullptr, IDC_ARROW));
}

TEST_F(CursorTest, APicturelessProgramCursorStillLoadsAndDraws)
{
    constexpr UINT kPlainId = 1139;
    // Registers just an id, a hot spot and a size. The picture asked for below must still come
    // back, at the size and hot spot given here.
    HCURSOR h = LumoraRegisterProgramCursor(kPlainId, POINT{4, 5}, SIZE{16, 16});
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(LoadCursorW(Program(), MAKEINTRESOURCEW(kPlainId)), h);
    LumoraCursorPicture picture;
    ASSERT_TRUE(LumoraGetCursorPicture(h, &picture));
    EXPECT_EQ(picture.nWidth, 16);
    EXPECT_EQ(picture.ptHotSpot.x, 4);
    EXPECT_EQ(picture.ptHotSpot.y, 5);
}

} // namespace cursortest
