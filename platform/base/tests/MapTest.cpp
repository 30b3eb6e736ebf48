/*
 * Tests the hash map template and its ready-made variants for words, pointers and strings. Entries
 * are added with SetAt or operator[], read with Lookup or PLookup, and visited with GetNextAssoc,
 * which fills the key and value and advances the POSITION. The order of a walk is not fixed by the
 * tests, so contents are gathered into a std::map before they are compared.
 */
#include "platform/base/Map.h"

#include <map>
#include <vector>

#include <gtest/gtest.h>

namespace {

// The map type comes first and the key and value types are spelled out by the caller, since they
// cannot be deduced. A failed emplace means that the walk returned the same key twice.
template <class TMap, class TKey, class TValue>
std::map<TKey, TValue> MapEntries(const TMap& map)
{
    std::map<TKey, TValue> entries;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        TKey key{};
        TValue value{};
        map.GetNextAssoc(pos, key, value);
        EXPECT_TRUE(entries.emplace(key, value).second) << "a key was visited twice";
    }
    return entries;
}

} // namespace

TEST(Map, SetAtReplacesAndOperatorIndexAddsOnce)
{
    CMap<int, int, int, int> map;
    map.SetAt(5, 50);
    map.SetAt(5, 55);
    // The first use adds key 6 with the value 0 and the second finds it, so 0 + 3 + 3 gives 6.
    // Lookup and PLookup of the absent key 7 below report a miss instead.
    map[6] += 3;
    map[6] += 3;
    EXPECT_EQ(map.GetCount(), 2);
    int n = 0;
    EXPECT_TRUE(map.Lookup(5, n));
    EXPECT_EQ(n, 55);
    EXPECT_EQ(*map.PLookup(6), 6);
    EXPECT_FALSE(map.Lookup(7, n));
    EXPECT_EQ(map.PLookup(7), nullptr);
}

TEST(Map, RemoveKeyAndIterationCount)
{
    CMapWordToPtr map;
    static int s_values[300];
    for (WORD i = 0; i < 300; ++i)
        map.SetAt(i, &s_values[i]);
    // The multiples of three from 0 to 297 are 100 keys, which leaves 200. Removing key 0 again
    // reports false.
    for (WORD i = 0; i < 300; i += 3)
        EXPECT_TRUE(map.RemoveKey(i));
    EXPECT_FALSE(map.RemoveKey(0));
    EXPECT_EQ(map.GetCount(), 200);
    auto entries = MapEntries<CMapWordToPtr, WORD, void*>(map);
    ASSERT_EQ(entries.size(), 200u);
    for (const auto& [key, value] : entries) {
        EXPECT_NE(key % 3, 0);
        EXPECT_EQ(value, &s_values[key]);
    }
}

TEST(Map, RemovingTheVisitedKeyWhileIteratingIsSafe)
{
    CMapStringToString map;
    for (int i = 0; i < 40; ++i) {
        CString strKey;
        strKey.Format(u"键%d", i);
        map[strKey] = strKey + u"值";
    }
    int nVisited = 0;
    for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
        CString strKey, strValue;
        // pos has already moved to the following entry when this returns, so removing the key just
        // visited does not break the walk.
        map.GetNextAssoc(pos, strKey, strValue);
        EXPECT_EQ(strValue, strKey + u"值");
        EXPECT_TRUE(map.RemoveKey(strKey));
        ++nVisited;
    }
    EXPECT_EQ(nVisited, 40);
    EXPECT_TRUE(map.IsEmpty());
    EXPECT_EQ(map.GetStartPosition(), nullptr);
    // A map emptied by removals must still take new entries.
    map.SetAt(u"再", u"次");
    EXPECT_EQ(map.GetCount(), 1);
}

TEST(Map, StringKeysAreExactAndAcceptCStringOrText)
{
    CMapStringToPtr map;
    int a = 0;
    map.SetAt(u"Name", &a);
    void* p = nullptr;
    // Unlike the names in an INI file, map keys are compared with their case.
    EXPECT_FALSE(map.Lookup(u"name", p));
    EXPECT_TRUE(map.Lookup(CString(u"Name"), p));
    EXPECT_EQ(p, &a);
}

TEST(Map, InitHashTableKeepsTheEntriesAlreadyHeld)
{
    CMapPtrToWord map;
    EXPECT_EQ(map.GetHashTableSize(), 17u);
    static int s_slots[50];
    for (WORD i = 0; i < 50; ++i)
        map.SetAt(&s_slots[i], i);
    // Changing the bucket count with 50 entries inside has to move them to their new buckets, or
    // the lookups below would miss.
    map.InitHashTable(317);
    EXPECT_EQ(map.GetHashTableSize(), 317u);
    EXPECT_EQ(map.GetCount(), 50);
    for (WORD i = 0; i < 50; ++i) {
        WORD w = 0;
        ASSERT_TRUE(map.Lookup(&s_slots[i], w));
        EXPECT_EQ(w, i);
    }
    // The extra parentheses keep the commas of the template arguments from splitting the macro's
    // arguments.
    EXPECT_EQ((MapEntries<CMapPtrToWord, void*, WORD>(map).size()), 50u);

    // RemoveAll keeps the chosen bucket count.
    map.RemoveAll();
    EXPECT_EQ(map.GetHashTableSize(), 317u);
}

TEST(Map, WalkOrderDependsOnlyOnTheKeysAdded)
{
    auto walk = [] {
        CMapWordToPtr map(4);
        for (WORD key : {900, 3, 17, 400, 34, 51})
            map.SetAt(key, nullptr);
        std::vector<WORD> order;
        for (POSITION pos = map.GetStartPosition(); pos != nullptr;) {
            WORD key;
            void* p;
            map.GetNextAssoc(pos, key, p);
            order.push_back(key);
        }
        return order;
    };
    // Each call builds its own map from the same keys in the same sequence. The two walks must
    // agree, but the order itself is not pinned, so a change of hash function would not fail here.
    EXPECT_EQ(walk(), walk());
    EXPECT_EQ(walk().size(), 6u);
}

TEST(Map, TypedPtrMapHandsOutTheValueType)
{
    struct Item {
        int n;
    };
    Item a{7};
    CTypedPtrMap<CMapStringToPtr, CString, Item*> map;
    map.SetAt(u"a", &a);
    Item* pItem = nullptr;
    ASSERT_TRUE(map.Lookup(u"a", pItem));
    EXPECT_EQ(pItem->n, 7);
    // operator[] hands out the typed pointer, so the caller needs no cast.
    EXPECT_EQ(map[u"a"], &a);
    POSITION pos = map.GetStartPosition();
    CString strKey;
    map.GetNextAssoc(pos, strKey, pItem);
    EXPECT_EQ(strKey, CString(u"a"));
    // After the only entry the position is null, which is what ends a walk.
    EXPECT_EQ(pos, nullptr);
}
