// The layout catalogue: listing, the records it gives, and the library's own resources.

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "MorvathLibrary.h"
#include "platform/gdi/BitmapResource.h"
#include "plugins/transition/RizivazaroExports.h"

namespace {

struct CCall {
    bool bGroup;
    int nId;
    std::u16string strName;
    bool bNullDef;
};

struct CEnumRecord {
    std::vector<CCall> arrCalls;
    // Matches no listed id by default, so no group is cut short; a layout id here makes
    // RecordLayout answer 0 for it.
    int nRefuse = -1;
};

// Runs as the library's callback and gets its CEnumRecord back through pUser. The call is stored
// before the answer is chosen, so a refused layout still appears in arrCalls.
int RecordLayout(const LayoutDef* pDef, int bGroup, int nId, const WCHAR* pszName, void* pUser)
{
    auto* pRecord = static_cast<CEnumRecord*>(pUser);
    pRecord->arrCalls.push_back({bGroup != 0, nId, pszName, pDef == nullptr});
    if (bGroup)
        return 0;  // ignored
    return nId == pRecord->nRefuse ? 0 : 1;
}

std::vector<int> IdsOf(const CEnumRecord& record)
{
    std::vector<int> ids;
    for (const CCall& call : record.arrCalls)
        ids.push_back(call.nId);
    return ids;
}

TEST(Morvath, BothLibrariesLoadByNameWithEveryExport)
{
    EXPECT_TRUE(Morvath().IsComplete());
    HMODULE hTransitions = LoadLibrary(u"Rizivazaro");
    ASSERT_NE(hTransitions, nullptr);
    for (const char* pszName :
         {"SetDLLUIRes", "EnumTrans", "BeginTrans", "CalcCurrentTransFrame", "DrawTransFrame", "EndTrans"})
        EXPECT_NE(GetProcAddress(hTransitions, pszName), nullptr) << pszName;
    FreeLibrary(hTransitions);
    EXPECT_EQ(std::u16string(Morvath().GetDLLName()), u"Morvath");
    int nMajor = 0, nMinor = 0, nBuild = 0;
    // The return value is the first pointer passed in. Version parts 1, 1 and 1 pack to 100 + 10 +
    // 1 = 111.
    EXPECT_EQ(Morvath().GetDLLVersion(&nMajor, &nMinor, &nBuild), &nMajor);
    EXPECT_EQ(nMajor * 100 + nMinor * 10 + nBuild, 111);
}

// Group headings have multiples of 30 as ids and come with a null record, each followed by its
// layouts. They stand at positions 0, 5, 13 and 21 of the 26 calls, which the name checks below
// index directly.
TEST(Morvath, ListsTheGroupsAndTheirListedLayouts)
{
    CEnumRecord record;
    Morvath().EnumMorvath(&RecordLayout, &record);
    EXPECT_EQ(IdsOf(record), (std::vector<int>{0, 1, 2, 3, 4, 30, 31, 32, 33, 34, 35, 36, 37, 60, 61, 62, 63, 64, 65,
                                               66, 67, 90, 99, 100, 101, 102}));
    for (const CCall& call : record.arrCalls) {
        EXPECT_EQ(call.bGroup, call.nId % 30 == 0) << call.nId;
        EXPECT_EQ(call.bNullDef, call.bGroup) << call.nId;
        EXPECT_FALSE(call.strName.empty()) << call.nId;
    }
    EXPECT_EQ(record.arrCalls[0].strName, u"文字版式");
    EXPECT_EQ(record.arrCalls[1].strName, u"标题幻灯片版式");
    EXPECT_EQ(record.arrCalls[5].strName, u"内容版式");
    EXPECT_EQ(record.arrCalls[13].strName, u"文字和内容版式");
    EXPECT_EQ(record.arrCalls[21].strName, u"其他版式");
    EXPECT_EQ(record.arrCalls[25].strName, u"标题和表格");
}

// Refusing 2 skips 3 and 4, the rest of the first group, and the walk goes on at heading 30. The
// size is asserted first because taking four ids from a shorter vector would run past its end.
TEST(Morvath, AZeroAnswerEndsOnlyItsGroup)
{
    CEnumRecord record;
    record.nRefuse = 2;
    Morvath().EnumMorvath(&RecordLayout, &record);
    const std::vector<int> ids = IdsOf(record);
    ASSERT_GE(ids.size(), 4u);
    EXPECT_EQ(std::vector<int>(ids.begin(), ids.begin() + 4), (std::vector<int>{0, 1, 2, 30}));
    EXPECT_EQ(ids.size(), 26u - 2u);
}

TEST(Morvath, GivesTheExactGeometry)
{
    LayoutDef def{};
    ASSERT_EQ(Morvath().GetMorvath(&def, 1), 1);
    EXPECT_EQ(def.count, 2);
    const LayoutPlaceholder& title = def.placeholders[0];
    const LayoutPlaceholder& subtitle = def.placeholders[1];
    EXPECT_EQ((std::vector<int>{title.kind, title.left, title.top, title.right, title.bottom}),
              (std::vector<int>{1, 763, 3055, 9236, 5277}));
    EXPECT_EQ((std::vector<int>{subtitle.kind, subtitle.left, subtitle.top, subtitle.right, subtitle.bottom}),
              (std::vector<int>{18, 1527, 5555, 8541, 8240}));

    // The record is reused, so these checks also show that a call replaces the count and entries
    // of the one before.
    ASSERT_EQ(Morvath().GetMorvath(&def, 4), 1);
    EXPECT_EQ(def.count, 3);
    EXPECT_EQ(def.placeholders[2].left, 5097);
    EXPECT_EQ(def.placeholders[2].top, 2351);
    ASSERT_EQ(Morvath().GetMorvath(&def, 37), 1);
    EXPECT_EQ(def.count, 5);
    EXPECT_EQ(def.placeholders[4].kind, 128);
    EXPECT_EQ(def.placeholders[4].bottom, 8981);
}

TEST(Morvath, TheBlankLayoutLeavesItsCoordinatesAlone)
{
    LayoutDef def;
    // The fill byte repeats in every field, so an untouched int reads 0x5C5C5C5C; the count and
    // the first kind are what the call sets.
    std::memset(&def, 0x5C, sizeof(def));
    ASSERT_EQ(Morvath().GetMorvath(&def, 31), 1);
    EXPECT_EQ(def.count, 1);
    EXPECT_EQ(def.placeholders[0].kind, 0);
    EXPECT_EQ(def.placeholders[0].left, 0x5C5C5C5C);
    EXPECT_EQ(def.placeholders[0].bottom, 0x5C5C5C5C);
}

// Covers the headings 0, 30, 60 and 90 and ids just past a group's last layout, such as 7 after 6
// or 38 after 37. The record is compared byte by byte, so a stray write would show even in
// padding.
TEST(Morvath, IdsThatAreNoLayoutWriteNothing)
{
    for (const int nId : {0, 7, 30, 38, 60, 68, 90, 105, -1, 201}) {
        LayoutDef def;
        std::memset(&def, 0x3A, sizeof(def));
        EXPECT_EQ(Morvath().GetMorvath(&def, nId), 0) << nId;
        const auto* p = reinterpret_cast<const unsigned char*>(&def);
        EXPECT_TRUE(std::all_of(p, p + sizeof(def), [](unsigned char b) { return b == 0x3A; })) << nId;
    }
    // Unlisted layouts are still there.
    for (const int nId : {5, 6, 91, 98, 103, 104}) {
        LayoutDef def{};
        EXPECT_EQ(Morvath().GetMorvath(&def, nId), 1) << nId;
        EXPECT_GE(def.count, 2) << nId;
    }
}

TEST(Morvath, CarriesItsSymbolBitmapsAtTheirSizes)
{
    struct {
        UINT nId;
        int nWidth, nHeight;
    } const symbols[] = {{101, 64, 46}, {102, 63, 41}, {103, 31, 40}, {104, 31, 41},
                         {105, 64, 33}, {106, 64, 40}, {107, 64, 42}};
    for (const auto& symbol : symbols) {
        HBITMAP hBitmap = LoadBitmap(Morvath().hModule, MAKEINTRESOURCE(symbol.nId));
        ASSERT_NE(hBitmap, nullptr) << symbol.nId;
        BITMAP bm{};
        GetObject(hBitmap, sizeof(bm), &bm);
        EXPECT_EQ(bm.bmWidth, symbol.nWidth) << symbol.nId;
        EXPECT_EQ(bm.bmHeight, symbol.nHeight) << symbol.nId;
        DeleteObject(hBitmap);
        const BYTE* pData = nullptr;
        size_t nSize = 0;
        // ASSERT, not EXPECT, because pData is read next and may still be null after a failed
        // lookup.
        ASSERT_TRUE(LumoraFindBitmapResource(Morvath().hModule, symbol.nId, &pData, &nSize));
        // The data begins with the 14-byte file header and the bit count sits 14 bytes into the
        // info header, hence 28; the low byte is enough for the value 8.
        EXPECT_EQ(pData[28], 8) << "bits per pixel of " << symbol.nId;
    }
}

}  // namespace
