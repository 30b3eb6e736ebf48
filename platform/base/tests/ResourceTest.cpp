/*
 * Checks how string resources are found by id: in tables the program registers itself, and in two
 * loaded libraries, one with language texts and one with dialogs of its own. The lookups go
 * through CString::LoadString, LoadString and Format, and their results depend on state shared by
 * the whole process: the registered tables, the current resource handle and the default language.
 * A test that changes the handle or the language puts it back before it ends, because the other
 * tests expect the program's own handle and language 2052.
 */
#include "platform/base/Resource.h"

#include <gtest/gtest.h>

#include "platform/base/String.h"

namespace resource_test {

const StringTableEntry kResourceTestStrings[] = {
    {61901, u"对象 %d"},
    {61902, u"第二"},
};
LUMORA_REGISTER_STRINGS(kResourceTestStrings);

TEST(Resource, TablesRegisteredByStaticInitialisersLoadById)
{
    CString str;
    EXPECT_TRUE(str.LoadString(61902));
    EXPECT_EQ(str, CString(u"第二"));
    // The old text shows that a failed load empties the string instead of leaving it as it was.
    str = u"old";
    EXPECT_FALSE(str.LoadString(61999));
    EXPECT_TRUE(str.IsEmpty());
    str.Format(61901u, 5);
    EXPECT_EQ(str, CString(u"对象 5"));

    // A second registration of an id keeps the first text.
    static const StringTableEntry kLater[] = {{61902, u"later"}};
    LumoraRegisterStrings(kLater, 1);
    EXPECT_TRUE(str.LoadString(61902));
    EXPECT_EQ(str, CString(u"第二"));
}

TEST(Resource, LoadStringCopiesIntoTheCallersBuffer)
{
    // Three units hold two characters and the terminator. The x filling shows that the call writes
    // the terminator itself, also when it cuts "对象 %d" down to "对象".
    WCHAR szText[3] = {u'x', u'x', u'x'};
    EXPECT_EQ(LoadString(nullptr, 61902, szText, 3), 2);
    EXPECT_EQ(CString(szText), CString(u"第二"));
    EXPECT_EQ(LoadString(AfxGetInstanceHandle(), 61901, szText, 3), 2);
    EXPECT_EQ(CString(szText), CString(u"对象"));
    EXPECT_EQ(LoadString(nullptr, 61999, szText, 3), 0);
    EXPECT_EQ(szText[0], 0);
    // With a buffer size of 0 the call copies nothing and stores a pointer to the text itself, so
    // the length it returns must be used to read it.
    LPCWSTR pszDirect = nullptr;
    EXPECT_EQ(LoadString(nullptr, 61902, reinterpret_cast<LPWSTR>(&pszDirect), 0), 2);
    EXPECT_EQ(CString(pszDirect, 2), CString(u"第二"));
}

TEST(Resource, LanguageLibraryStringsComeFirstThenTheProgramsOwn)
{
    HMODULE hLanguage = LoadLibrary(u"XLang");
    ASSERT_NE(hLanguage, nullptr);
    EXPECT_EQ(LumoraGetModuleLanguage(hLanguage), 1033);
    // Loading a library does not make it the source of strings; only the call below does.
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    AfxSetResourceHandle(hLanguage);

    CString str;
    EXPECT_TRUE(str.LoadString(61901));
    EXPECT_EQ(str, CString(u"Object %d"));
    EXPECT_TRUE(str.LoadString(61902));
    EXPECT_EQ(str, CString(u"第二"));
    EXPECT_TRUE(str.LoadString(61903));
    EXPECT_EQ(str, CString(u"Only in the library"));
    // Asked for by module, the library gives only its own strings.
    WCHAR szText[32];
    EXPECT_EQ(LoadString(hLanguage, 61902, szText, 32), 0);
    EXPECT_EQ(LoadString(hLanguage, 61901, szText, 32), 9);

    // Once the library is gone, the program's own resources are back.
    EXPECT_TRUE(FreeLibrary(hLanguage));
    EXPECT_EQ(AfxGetResourceHandle(), AfxGetInstanceHandle());
    EXPECT_TRUE(str.LoadString(61901));
    EXPECT_EQ(str, CString(u"对象 %d"));
    EXPECT_FALSE(str.LoadString(61903));
}

TEST(Resource, LibraryWithItsOwnDialogsGivesOnlyItsOwnTexts)
{
    HMODULE hOwn = LoadLibrary(u"XOwn");
    ASSERT_NE(hOwn, nullptr);
    EXPECT_TRUE(LumoraIsOwnResourceModule(hOwn));
    EXPECT_FALSE(LumoraIsOwnResourceModule(AfxGetInstanceHandle()));
    AfxSetResourceHandle(hOwn);
    CString str;
    EXPECT_TRUE(str.LoadString(61901));
    EXPECT_EQ(str, CString(u"库的对象"));
    // The program's text of an id the library lacks is not its text: empty.
    str = u"stale";
    EXPECT_FALSE(str.LoadString(61902));
    EXPECT_TRUE(str.IsEmpty());
    // A null handle stands for the program's own resources again.
    AfxSetResourceHandle(nullptr);
    EXPECT_TRUE(str.LoadString(61902));
    EXPECT_EQ(str, CString(u"第二"));
    EXPECT_TRUE(FreeLibrary(hOwn));
}

TEST(Resource, LanguageIdsAre2052UnlessSet)
{
    EXPECT_EQ(GetSystemDefaultLangID(), 2052);
    EXPECT_EQ(GetUserDefaultLangID(), 2052);
    EXPECT_EQ(GetUserDefaultUILanguage(), 2052);
    LumoraSetDefaultLanguage(1033);
    EXPECT_EQ(GetUserDefaultUILanguage(), 1033);
    EXPECT_EQ(GetSystemDefaultLangID(), 1033);
    // The program's own strings of the UI language win over those of its own language.
    static const StringTableEntry kEnglish[] = {{61902, u"Second"}};
    // Id 61902 already has a text, but under another language, so this one is not dropped as a
    // duplicate. The array is static because the entries stay registered after the test.
    LumoraRegisterStrings(kEnglish, 1, 1033);
    CString str;
    EXPECT_TRUE(str.LoadString(61902));
    EXPECT_EQ(str, CString(u"Second"));
    LumoraSetDefaultLanguage(2052);
    EXPECT_TRUE(str.LoadString(61902));
    EXPECT_EQ(str, CString(u"第二"));
}

} // namespace resource_test
