/*
 * Checks how the program's clipboard formats are registered, how the predicates judge the current
 * paste format, and what is reported about the clipboard's contents. The tests share two pieces of
 * global state: the paste format, changed with SetPasteFormat, and the clipboard, filled by
 * OfferOnly. The fixture registers the formats before each test and resets both afterwards, so
 * nothing is carried into the next one.
 */
#include "view/ClipboardFormats.h"

#include <cstring>

#include <gtest/gtest.h>

#include "framework/DrawableObjView.h"
#include "platform/base/Memory.h"
#include "platform/base/String.h"
#include "platform/ui/Clipboard.h"
#include "text/TextDocSite.h"

namespace clipboard_formats_test {

// Puts the named formats, and nothing else, on the clipboard.
void OfferOnly(std::initializer_list<LPCWSTR> names)
{
    // A failed assertion here leaves only this helper; the calling test goes on.
    ASSERT_TRUE(::OpenClipboard(nullptr));
    ::EmptyClipboard();
    for (LPCWSTR pszName : names) {
        // The four bytes are never filled in, since the tests ask only which formats are present.
        // Once SetClipboardData succeeds the system owns the block, so it is not freed here.
        HGLOBAL hData = ::GlobalAlloc(GMEM_MOVEABLE, 4);
        ::SetClipboardData(::RegisterClipboardFormatW(pszName), hData);
    }
    ::CloseClipboard();
}

class ClipboardFormats : public testing::Test {
protected:
    void SetUp() override { RegisterClipboardFormats(); }
    void TearDown() override
    {
        SetPasteFormat(0);
        OfferOnly({});
    }
};

TEST_F(ClipboardFormats, TwelveFormatsRegisterInOrderWithDistinctIds)
{
    // Names and ids must stand in the order of ProgramClipboardFormat, because the loop turns its
    // index into that enum.
    const LPCWSTR kNames[kProgramClipboardFormatCount] = {
        u"LMR_SLIDE_PAGE", u"LMR_MASTER_PAGE", u"LMR_OBJ_400", u"LMR_TEXT_400", u"Rich Text Format", u"TVL_OLD_KVH",
        u"TVL_LMR_KVH", u"TVL_QX_KVH", u"QX_OBJ", u"QX_TEXT", u"QX_OBJ_550", u"QX_TEXT_550"};
    const UINT kIds[kProgramClipboardFormatCount] = {g_cfSlidePage, g_cfMasterPage, g_cfObject, g_cfText,
                                                     g_cfRichText, g_cfOldKvh, g_cfLmrKvh, g_cfQxKvh,
                                                     g_cfQxObject, g_cfQxText, g_cfQxObject550, g_cfQxText550};
    for (int i = 0; i < kProgramClipboardFormatCount; ++i) {
        SCOPED_TRACE(i);
        const auto format = static_cast<ProgramClipboardFormat>(i);
        EXPECT_EQ(CString(GetProgramClipboardFormatName(format)), CString(kNames[i]));
        EXPECT_EQ(GetProgramClipboardFormat(format), kIds[i]);
        ASSERT_NE(kIds[i], 0u);
        WCHAR szName[64] = {};
        ASSERT_GT(::GetClipboardFormatNameW(kIds[i], szName, 64), 0);
        EXPECT_EQ(CString(szName), CString(kNames[i]));
        // Each id is compared with all those before it, which covers every pair once: 66 pairs for
        // twelve formats.
        for (int j = 0; j < i; ++j)
            EXPECT_NE(kIds[i], kIds[j]);
    }
    const UINT nFirst = g_cfSlidePage;
    // SetUp has registered the formats already; doing it once more must give the same id, as the
    // system keeps one id for each name.
    RegisterClipboardFormats();
    EXPECT_EQ(g_cfSlidePage, nFirst);
}

TEST_F(ClipboardFormats, PredicatesFollowTheCurrentPasteFormat)
{
    // The third predicate has no column of its own: it is expected to be TRUE exactly when one of
    // the other two is.
    struct PredicateCase {
        UINT nFormat;
        BOOL bNew;
        BOOL bOld;
    };
    const PredicateCase kCases[] = {
        {0, FALSE, FALSE},           {g_cfQxKvh, TRUE, FALSE},      {g_cfQxText550, TRUE, FALSE},
        {g_cfQxObject550, TRUE, FALSE}, {g_cfQxText, FALSE, TRUE},  {g_cfQxObject, FALSE, TRUE},
        {g_cfObject, FALSE, FALSE},  {g_cfLmrKvh, FALSE, FALSE},    {g_cfOldKvh, FALSE, FALSE},
        {g_cfRichText, FALSE, FALSE},
    };
    for (const PredicateCase& c : kCases) {
        SCOPED_TRACE(c.nFormat);
        SetPasteFormat(c.nFormat);
        EXPECT_EQ(IsQuintorNewPasteFormat(), c.bNew);
        EXPECT_EQ(IsQuintorOldPasteFormat(), c.bOld);
        EXPECT_EQ(IsQuintorPasteFormat(), c.bNew || c.bOld);
    }
}

TEST_F(ClipboardFormats, ReadersOfTextsAndObjectsSeeTheMarker)
{
    // The text site and the object link are asked after a single SetPasteFormat, so both have to
    // read the same setting. An old format answers TRUE to the general question and FALSE to the
    // one about new formats.
    SetPasteFormat(g_cfQxObject);
    EXPECT_TRUE(GetTextViewSite()->IsQuintorPasteFormat());
    EXPECT_FALSE(GetObjectViewLink()->IsQuintorNewPasteFormat());
    SetPasteFormat(g_cfQxText550);
    EXPECT_TRUE(GetObjectViewLink()->IsQuintorNewPasteFormat());
    SetPasteFormat(0);
    EXPECT_FALSE(GetTextViewSite()->IsQuintorPasteFormat());
}

TEST_F(ClipboardFormats, SetPasteFormatReturnsTheValueItReplaces)
{
    // The 0 relies on no paste format being set at the start, which TearDown restores after each
    // test.
    EXPECT_EQ(SetPasteFormat(g_cfQxKvh), 0u);
    EXPECT_EQ(SetPasteFormat(g_cfText), g_cfQxKvh);
    {
        // The scope sets its format for the block and puts back the one it found, here g_cfText.
        CPasteFormatScope scope(g_cfQxText);
        EXPECT_EQ(GetPasteFormat(), g_cfQxText);
    }
    EXPECT_EQ(GetPasteFormat(), g_cfText);
}

TEST_F(ClipboardFormats, AFormatThatFailedToRegisterNeverMatches)
{
    const UINT nSaved = g_cfQxText550;
    // With both the id and the paste format at 0, a bare comparison would match, so the predicates
    // have to rule out 0. The checks are EXPECTs, so a failure still reaches the line that
    // restores the shared id.
    g_cfQxText550 = 0;
    SetPasteFormat(0);
    EXPECT_FALSE(IsQuintorNewPasteFormat());
    EXPECT_FALSE(IsQuintorPasteFormat());
    g_cfQxText550 = nSaved;
}

TEST_F(ClipboardFormats, ProgramDataIsObjectsTextOrPagesOfEitherProgram)
{
    struct OfferCase {
        std::initializer_list<LPCWSTR> names;
        BOOL bExpected;
    };
    // Rich text and the KVH formats do not count, alone or together. One format that counts is
    // enough, even beside one that does not, as the last row shows.
    const OfferCase kCases[] = {
        {{}, FALSE},
        {{u"Rich Text Format"}, FALSE},
        {{u"TVL_QX_KVH"}, FALSE},
        {{u"TVL_OLD_KVH", u"TVL_LMR_KVH", u"Rich Text Format"}, FALSE},
        {{u"LMR_OBJ_400"}, TRUE},
        {{u"LMR_TEXT_400"}, TRUE},
        {{u"QX_OBJ"}, TRUE},
        {{u"QX_TEXT_550"}, TRUE},
        {{u"Rich Text Format", u"LMR_MASTER_PAGE"}, TRUE},
    };
    int nCase = 0;
    for (const OfferCase& c : kCases) {
        SCOPED_TRACE(nCase++);
        OfferOnly(c.names);
        EXPECT_EQ(ClipboardHasProgramData(), c.bExpected);
        EXPECT_EQ(::GetOpenClipboardWindow(), nullptr);   // closed again
    }
}

TEST_F(ClipboardFormats, ABusyClipboardOffersNothing)
{
    // Both questions below would be answered TRUE for these formats if the clipboard could be
    // opened, so a FALSE comes from its being busy.
    OfferOnly({u"LMR_OBJ_400", u"LMR_SLIDE_PAGE"});
    const HWND hOther = reinterpret_cast<HWND>(static_cast<ULONG_PTR>(0x1234));
    ASSERT_TRUE(::OpenClipboard(hOther));
    EXPECT_FALSE(ClipboardHasProgramData());
    EXPECT_FALSE(ClipboardCanPastePages(1));
    // The refused questions must not close a clipboard that another window has open.
    EXPECT_EQ(::GetOpenClipboardWindow(), hOther);
    ::CloseClipboard();
    EXPECT_TRUE(ClipboardHasProgramData());
}

TEST_F(ClipboardFormats, PagesPasteOnlyIntoTheirOwnKindOfContainer)
{
    OfferOnly({u"LMR_SLIDE_PAGE"});
    EXPECT_TRUE(ClipboardCanPastePages(1));
    EXPECT_FALSE(ClipboardCanPastePages(2));
    OfferOnly({u"LMR_MASTER_PAGE"});
    EXPECT_FALSE(ClipboardCanPastePages(1));
    EXPECT_TRUE(ClipboardCanPastePages(2));
    // The master page is still on offer, so the refusal comes from the container kind 3 alone.
    EXPECT_FALSE(ClipboardCanPastePages(3));
}

} // namespace clipboard_formats_test
