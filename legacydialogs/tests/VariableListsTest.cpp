#include <gtest/gtest.h>

#include <cstdint>

#include "legacydialogs/PropertyVariablePage.h"

namespace {

int g_nVariable = 0;
int g_nVector = 0;

// A host enumerator as the sheet meets it: variables to list 0, vectors to list 1.
void EnumerateHostVariables(void* /*pContext1*/, PFNADDVARIABLE pfnAdd, void* pUser, void* /*pContext2*/)
{
    pfnAdd(&g_nVariable, u"a", pUser, kVariableList);
    pfnAdd(&g_nVector, u"v", pUser, kVectorList);
    pfnAdd(&g_nVariable, nullptr, pUser, kVariableList);
}

TEST(VariableLists, TheAddFunctionFillsOnlyLivePagesAndClearEmptiesBoth)
{
    CPropertyVariablePage page(231);
    EnumerateHostVariables(nullptr, AddVariable, &page, nullptr);
    CVariableLists& lists = page.GetLists();
    ASSERT_EQ(lists.GetCount(kVariableList), 2);
    ASSERT_EQ(lists.GetCount(kVectorList), 1);
    EXPECT_EQ(lists.GetName(kVariableList, 0), CString(u"a"));
    EXPECT_EQ(lists.GetName(kVariableList, 1), CString());
    EXPECT_EQ(lists.GetHandle(kVectorList, 0), &g_nVector);
    EXPECT_EQ(lists.Find(kVectorList, &g_nVector), 0);
    EXPECT_EQ(lists.Find(kVectorList, &g_nVariable), -1);
    // A list other than 0 and 1 adds nothing; a null user answers 0; a user that is no page is
    // never touched and answers 1.
    EXPECT_EQ(AddVariable(&g_nVariable, u"b", &page, 2), 1);
    EXPECT_EQ(AddVariable(&g_nVariable, u"b", nullptr, 0), 0);
    int nNotAPage = 0;
    EXPECT_EQ(AddVariable(&g_nVariable, u"b", &nNotAPage, 0), 1);
    EXPECT_EQ(nNotAPage, 0);
    EXPECT_EQ(lists.GetCount(kVariableList), 2);
    lists.Clear();
    EXPECT_EQ(lists.GetCount(kVariableList), 0);
    EXPECT_EQ(lists.GetCount(kVectorList), 0);
}

TEST(VariableLists, APageGoneIsNoLongerAUser)
{
    // Held as the host holds it: an opaque value, never a page pointer of its own.
    std::uintptr_t nGone = 0;
    {
        CPropertyVariablePage page(231);
        nGone = reinterpret_cast<std::uintptr_t>(&page);
        EXPECT_EQ(CPropertyVariablePage::FromUser(&page), &page);
    }
    EXPECT_EQ(CPropertyVariablePage::FromUser(reinterpret_cast<void*>(nGone)), nullptr);
}

} // namespace
