/*
 * Checks which face and charset pairs CFontList hands to its callback, how a charset or face name
 * narrows them, and when the walk ends. Enumerate fills the LOGFONTW filter and passes the address
 * of a vector through lParam; CollectFace casts it back and appends one Seen per call, and Has
 * searches the result. StopAtOnce uses lParam as a counter instead. The tests name concrete faces
 * such as 宋体 and Arial, so they depend on what the shared CFontList instance lists.
 */
#include "platform/gdi/FontList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace {

struct Seen {
    std::u16string strFace;
    BYTE nCharSet;
    DWORD nType;
    DWORD nCodePages;
    std::u16string strScript;
};

// The casts rely on the walk handing over the longer structures: ENUMLOGFONTEXW starts with a
// LOGFONTW and NEWTEXTMETRICEXW with the text metric fields, so the script and the font signature
// lie past what the parameter types show. A nonzero result keeps the walk going.
int CollectFace(const LOGFONTW* plf, const TEXTMETRICW* ptm, DWORD dwType, LPARAM lParam)
{
    auto* pSeen = reinterpret_cast<std::vector<Seen>*>(lParam);
    const auto* pelf = reinterpret_cast<const ENUMLOGFONTEXW*>(plf);
    const auto* pntm = reinterpret_cast<const NEWTEXTMETRICEXW*>(ptm);
    pSeen->push_back({plf->lfFaceName, plf->lfCharSet, dwType, pntm->ntmFontSig.fsCsb[0], pelf->elfScript});
    return 1;
}

int StopAtOnce(const LOGFONTW*, const TEXTMETRICW*, DWORD, LPARAM lParam)
{
    ++*reinterpret_cast<int*>(lParam);
    return 0;
}

std::vector<Seen> Enumerate(BYTE nCharSet, std::u16string_view strFace = u"")
{
    LOGFONTW lf{};
    lf.lfCharSet = nCharSet;
    // No terminator is copied; the zeroed lf supplies it, so a name may have at most LF_FACESIZE -
    // 1, that is 31, characters.
    std::copy(strFace.begin(), strFace.end(), lf.lfFaceName);
    std::vector<Seen> seen;
    CFontList::Instance().EnumFontFamiliesEx(lf, CollectFace, reinterpret_cast<LPARAM>(&seen));
    return seen;
}

bool Has(const std::vector<Seen>& seen, std::u16string_view strFace, BYTE nCharSet)
{
    return std::any_of(seen.begin(), seen.end(),
                       [&](const Seen& s) { return s.strFace == strFace && s.nCharSet == nCharSet; });
}

}  // namespace

TEST(FontList, DefaultCharsetListsEveryFaceInEachOfItsCharsets)
{
    const std::vector<Seen> seen = Enumerate(DEFAULT_CHARSET);
    EXPECT_TRUE(Has(seen, u"宋体", GB2312_CHARSET));
    EXPECT_TRUE(Has(seen, u"宋体", ANSI_CHARSET));
    EXPECT_TRUE(Has(seen, u"@宋体", GB2312_CHARSET));
    EXPECT_TRUE(Has(seen, u"Arial", ANSI_CHARSET));
    EXPECT_FALSE(Has(seen, u"Arial", GB2312_CHARSET));
    EXPECT_FALSE(Has(seen, u"@Arial", ANSI_CHARSET));
    EXPECT_TRUE(Has(seen, u"Symbol", SYMBOL_CHARSET));
    EXPECT_TRUE(Has(seen, u"TVL Math", ANSI_CHARSET));
    EXPECT_FALSE(Has(seen, u"SimSun", GB2312_CHARSET));  // one name per face
    EXPECT_TRUE(std::all_of(seen.begin(), seen.end(), [](const Seen& s) { return s.nType == TRUETYPE_FONTTYPE; }));
    for (const Seen& s : seen) {
        if (s.strFace == u"宋体" && s.nCharSet == GB2312_CHARSET) {
            EXPECT_TRUE(s.nCodePages & FS_CHINESESIMP);
            EXPECT_EQ(s.strScript, u"CHINESE_GB2312");
        }
    }
}

TEST(FontList, CharsetAndFaceNarrowTheWalk)
{
    const std::vector<Seen> gb = Enumerate(GB2312_CHARSET);
    ASSERT_FALSE(gb.empty());
    EXPECT_TRUE(std::all_of(gb.begin(), gb.end(), [](const Seen& s) { return s.nCharSet == GB2312_CHARSET; }));
    EXPECT_TRUE(Has(gb, u"黑体", GB2312_CHARSET));
    EXPECT_FALSE(Has(gb, u"Arial", ANSI_CHARSET));

    // The name filter ignores case, since arial finds Arial, whereas HasFace in the next test
    // tells liberation sans from Liberation Sans.
    const std::vector<Seen> arial = Enumerate(DEFAULT_CHARSET, u"arial");
    ASSERT_FALSE(arial.empty());
    EXPECT_TRUE(std::all_of(arial.begin(), arial.end(), [](const Seen& s) { return s.strFace == u"Arial"; }));
    EXPECT_TRUE(Enumerate(DEFAULT_CHARSET, u"No Such Face").empty());
}

TEST(FontList, ZeroFromTheCallbackStopsTheWalk)
{
    LOGFONTW lf{};
    lf.lfCharSet = DEFAULT_CHARSET;
    int nCalls = 0;
    // The result is the callback's last return value, here its zero.
    EXPECT_EQ(CFontList::Instance().EnumFontFamiliesEx(lf, StopAtOnce, reinterpret_cast<LPARAM>(&nCalls)), 0);
    EXPECT_EQ(nCalls, 1);
    EXPECT_TRUE(CFontList::Instance().HasFace(u"楷体_GB2312"));
    EXPECT_TRUE(CFontList::Instance().HasFace(u"Liberation Sans"));
    EXPECT_FALSE(CFontList::Instance().HasFace(u"liberation sans"));
}
