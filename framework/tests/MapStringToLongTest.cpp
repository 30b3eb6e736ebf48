/*
 * Checks two hash maps, one from strings to LONG and one from LONG to pointers. SetAt and
 * operator[] both return a reference to the value and add the key if it is new; Lookup reports
 * whether a key exists and adds nothing.
 */
#include "framework/MapStringToLong.h"

#include <gtest/gtest.h>

#include "framework/MapLongToPtr.h"

namespace mapstringtolongtest {

TEST(MapStringToLong, LookupIsCaseSensitiveAndSetAtMakesEntries)
{
    CMapStringToLong map(4);
    map.SetAt(u"Arial") = 1;
    map.SetAt(u"arial") = 2;
    LONG nValue = 0;
    EXPECT_TRUE(map.Lookup(u"Arial", nValue));
    EXPECT_EQ(nValue, 1);
    EXPECT_TRUE(map.Lookup(u"arial", nValue));
    EXPECT_EQ(nValue, 2);
    EXPECT_FALSE(map.Lookup(u"ARIAL", nValue));
    // A fresh key starts at 0, so the += below counts from there.
    EXPECT_EQ(map.SetAt(u"新"), 0);
    map[u"新"] += 5;
    EXPECT_TRUE(map.Lookup(u"新", nValue));
    EXPECT_EQ(nValue, 5);
    // Many keys across blocks of four and the 17 buckets.
    for (int i = 0; i < 100; ++i) {
        CString strKey;
        strKey.Format(u"k%d", i);
        map.SetAt(strKey) = i;
    }
    // Three names and a hundred numbered keys; the failed lookup of ARIAL added none.
    EXPECT_EQ(map.GetCount(), 103);
    EXPECT_TRUE(map.Lookup(u"k77", nValue));
    EXPECT_EQ(nValue, 77);
    map.RemoveAll();
    EXPECT_EQ(map.GetCount(), 0);
    EXPECT_FALSE(map.Lookup(u"k77", nValue));
}

TEST(MapLongToPtr, KeysMapToPointersAndTheTableCanBeSized)
{
    CMapLongToPtr map(10);
    int anchor[3] = {};
    void* pValue = nullptr;
    EXPECT_FALSE(map.Lookup(5, pValue));
    map.SetAt(5) = &anchor[0];
    map.SetAt(-16) = &anchor[1];
    map[5] = &anchor[2];
    EXPECT_TRUE(map.Lookup(5, pValue));
    EXPECT_EQ(pValue, &anchor[2]);
    EXPECT_TRUE(map.Lookup(-16, pValue));
    EXPECT_EQ(pValue, &anchor[1]);
    // Key 5 was written twice and counts once.
    EXPECT_EQ(map.GetCount(), 2);
    map.RemoveAll();
    // Resized while empty, so no stored entry depends on the old size.
    map.InitHashTable(101);
    EXPECT_EQ(map.GetHashTableSize(), 101u);
    for (LONG i = 0; i < 500; ++i)
        map.SetAt(i * 16) = &anchor[i % 3];
    EXPECT_TRUE(map.Lookup(16 * 499, pValue));
    EXPECT_EQ(pValue, &anchor[499 % 3]);
}

} // namespace mapstringtolongtest
