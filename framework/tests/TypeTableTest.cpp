/*
 * Compares the global type registry with the static type and command tables it is filled from. The
 * fixture empties the registry, fills it with RegisterObjectTypes() while capturing the trace
 * output, and empties it again after the test. The tests then look at the counts, the map order,
 * the version words, the commands and the objects created by type id. One deliberately wrong
 * binding, made once for the whole program, is present in each of them.
 */
#include "framework/TypeTable.h"

#include <algorithm>
#include <cstdlib>
#include <list>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "framework/InsertCommands.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjectEx.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Object.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"

namespace type_table_test {

// The type table has 381 records, so exactly one of them carries no version.
constexpr INT_PTR kClassVersionTableSize = 380;
constexpr INT_PTR kInsertCommandCount = 268;
// This id must stay one that the table gives to another class, here CXStrokObj, or the mismatch
// check below has nothing to report.
constexpr WORD kMisboundTypeId = 60030;

// A class bound to a type id that stands for another class.
class CMisboundProbe : public CObjectEx {
    // The probe is bound for the whole program, not for one test. Registration rejects the binding
    // with a trace message and leaves the id without a class, which is why the loop over the whole
    // table further down skips this id.
    DECLARE_DYNCREATE(CMisboundProbe)
    DECLARE_OBJECT_TYPEID(kMisboundTypeId)
};
IMPLEMENT_DYNCREATE(CMisboundProbe, CObjectEx)
BIND_OBJECT_TYPE(CMisboundProbe);

// Fills the registry afresh for each test, with the trace log captured, and empties it after.
class TypeTableTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registering is a no-op when the types are already registered, so without this call an
        // earlier registration would leave the captured trace empty.
        UnregisterObjectTypes();
        const char* pszOld = std::getenv("LUMORA_TRACE");
        // The old value is copied because the setenv() call below may invalidate the pointer
        // getenv() returned. Afterwards the pointer is just tested for null, to choose between
        // restoring the variable and removing it.
        const std::string strOld = pszOld != nullptr ? pszOld : "";
        setenv("LUMORA_TRACE", "1", 1);
        ::testing::internal::CaptureStderr();
        RegisterObjectTypes();
        m_strTrace = ::testing::internal::GetCapturedStderr();
        if (pszOld != nullptr)
            setenv("LUMORA_TRACE", strOld.c_str(), 1);
        else
            unsetenv("LUMORA_TRACE");
    }
    void TearDown() override { UnregisterObjectTypes(); }

    // What registration wrote to stderr. The test for unbound type ids searches it for messages
    // that must or must not be there.
    std::string m_strTrace;
};

TEST_F(TypeTableTest, TheClassVersionTableHoldsEveryVersionedTypeInTheMapsOrder)
{
    const std::span<const TypeTableEntry> table = GetTypeTable();
    ASSERT_EQ(table.size(), 381u);
    // The remaining 15 records have a type id but no class name.
    EXPECT_EQ(std::count_if(table.begin(), table.end(), [](const TypeTableEntry& entry) { return entry.pszClassName != nullptr; }), 366);
    ASSERT_EQ(GetTypeTableVersionCount(), kClassVersionTableSize);
    ASSERT_EQ(GetTypeVersionMap().GetCount(), kClassVersionTableSize);
    ASSERT_EQ(GetTypeVersionMap2().GetCount(), kClassVersionTableSize);

    // The buckets are walked in order, each from its newest key: with the table's
    // registration order this fixes the order of every document's class-version table.
    std::vector<std::list<WORD>> buckets(kTypeMapHashSize);
    // This rebuilds the map's iteration order by hand. The hash is the id shifted right by 4, and
    // a new key goes to the front of its bucket: 4000 and 4001 both hash to 250, so whichever is
    // registered later is visited first. Moving records within the table can thus change the
    // order.
    for (const TypeTableEntry& entry : GetTypeTable()) {
        if (entry.dwVersion != kTypeVersionNone)
            buckets[(entry.wTypeId >> 4) % kTypeMapHashSize].push_front(entry.wTypeId);
    }
    std::vector<WORD> expectedOrder;
    for (const std::list<WORD>& bucket : buckets)
        expectedOrder.insert(expectedOrder.end(), bucket.begin(), bucket.end());

    std::vector<WORD> order;
    POSITION pos = GetTypeVersionMap().GetStartPosition();
    while (pos != nullptr) {
        WORD wTypeId = 0;
        DWORD dwVersion = 0;
        GetTypeVersionMap().GetNextAssoc(pos, wTypeId, dwVersion);
        order.push_back(wTypeId);
        DWORD dwCompat = 0;
        // The second map must hold the same ids as the first, and for these types the compatible
        // version equals the version itself.
        ASSERT_TRUE(LookupTypeVersion2(wTypeId, &dwCompat)) << wTypeId;
        EXPECT_EQ(dwCompat, dwVersion) << wTypeId;
        const TypeTableEntry* pEntry = FindTypeTableEntry(wTypeId);
        ASSERT_NE(pEntry, nullptr) << wTypeId;
        EXPECT_EQ(dwVersion, pEntry->dwVersion) << wTypeId;
    }
    EXPECT_EQ(order, expectedOrder);
}

TEST_F(TypeTableTest, VersionWordsFollowTheTable)
{
    struct VersionCase {
        WORD wTypeId;
        DWORD dwVersion; // 0: no version words registered
    };
    static const VersionCase kCases[] = {
        {4000, 0x300}, {10000, 0x322}, {10109, 0x311}, {10111, 0x301}, {13015, 0x301},
        {11020, 0x302}, {30100, 0x302}, {9000, 0x310}, {25195, 0x310}, {5030, 0x400},
        {30103, 0x400}, {35001, 0x100}, {35005, 0x100}, {35006, 0x102}, {28000, 0x300},
        {28200, 0x300}, {31101, 0x300}, {31132, 0x300}, {32021, 0x300}, {60030, 0x300},
        // Not versioned: a class without version words, template numbers that do not
        // exist, the registry's reserved keys and a kind id of the command table.
        {5010, 0}, {31112, 0}, {31206, 0}, {31606, 0}, {1080, 0}, {1090, 0}, {27012, 0},
    };
    // A version of 0 in a case means that both lookups must fail, so there are no values left to
    // compare and the loop moves on.
    for (const VersionCase& testCase : kCases) {
        SCOPED_TRACE(testCase.wTypeId);
        DWORD dwVersion = 0;
        DWORD dwCompat = 0;
        const BOOL bFound = LookupTypeVersion(testCase.wTypeId, &dwVersion);
        const BOOL bFound2 = LookupTypeVersion2(testCase.wTypeId, &dwCompat);
        EXPECT_EQ(bFound, testCase.dwVersion != 0);
        EXPECT_EQ(bFound2, testCase.dwVersion != 0);
        if (testCase.dwVersion == 0)
            continue;
        EXPECT_EQ(dwVersion, testCase.dwVersion);
        EXPECT_EQ(dwCompat, testCase.dwVersion);
    }
    // Template numbers have gaps: 31606 is among the unversioned cases above, while its neighbour
    // 31607 has a record.
    const TypeTableEntry* pTemplate = FindTypeTableEntry(31607);
    ASSERT_NE(pTemplate, nullptr);
    EXPECT_STREQ(pTemplate->pszClassName, "CLineEqu07");
}

TEST_F(TypeTableTest, InsertCommandsMapToTheTypesTheyCreate)
{
    // Equal counts also show that no command id occurs twice in the table, since a repeated key
    // would be merged in the map and lower its count.
    EXPECT_EQ(g_commandTypeMap.GetCount(), kInsertCommandCount);
    EXPECT_EQ(static_cast<INT_PTR>(GetInsertCommandTable().size()), kInsertCommandCount);

    struct CommandCase {
        DWORD dwCommandId;
        WORD wTypeId;
        const char16_t* pszTooltip;
    };
    // Several commands may create the same type: 33229 and 33230 both lead to 13010, and just the
    // second has a tooltip. A null tooltip here means that the lookup must return null.
    static const CommandCase kCases[] = {
        {32865, 10403, nullptr},
        {32804, 10000, u"插入直角坐标系"},
        {32873, 11010, u"连接线"},
        {33198, 10003, u"做已知对象关于某点或者某直线的镜像对象"},
        {33229, 13010, nullptr},
        {33230, 13010, u"开关"},
        {35038, 27012, u"苯环2"},
        {35247, 27030, nullptr},
        {38002, 10218, u"过圆上一点做圆的切线"},
    };
    for (const CommandCase& testCase : kCases) {
        SCOPED_TRACE(testCase.dwCommandId);
        WORD wTypeId = 0;
        ASSERT_TRUE(LookupCommandTypeId(testCase.dwCommandId, &wTypeId));
        EXPECT_EQ(wTypeId, testCase.wTypeId);
        const char16_t* pszTooltip = GetInsertCommandTooltip(testCase.dwCommandId);
        // When a tooltip is expected but missing, an empty string stands in for it, so the
        // comparison fails normally instead of building a string from a null pointer.
        if (testCase.pszTooltip == nullptr)
            EXPECT_EQ(pszTooltip, nullptr);
        else
            EXPECT_EQ(std::u16string(pszTooltip != nullptr ? pszTooltip : u""), testCase.pszTooltip);
    }

    DWORD dwCommand = 0;
    ASSERT_TRUE(FindCommandForTypeId(10403, &dwCommand));
    EXPECT_EQ(dwCommand, 32865u);
    WORD wTypeId = 0;
    EXPECT_FALSE(LookupCommandTypeId(32805, &wTypeId));
    EXPECT_EQ(FindInsertCommand(32805), nullptr);
}

TEST_F(TypeTableTest, AnUnboundTypeIdCreatesNothingAndSaysSo)
{
    // Two different reasons for having no class: 28000 has a record without a class name, and the
    // other id was bound to the wrong class. Both must give null for the class and for the object.
    for (UINT nTypeId : {28000u, UINT(kMisboundTypeId)}) {
        SCOPED_TRACE(nTypeId);
        EXPECT_EQ(GetClassForTypeId(nTypeId), nullptr);
        EXPECT_EQ(CreateObjectByTypeId(nTypeId), nullptr);
    }
    // Every class the table names is built, so none is reported as missing.
    EXPECT_EQ(m_strTrace.find("has no class yet"), std::string::npos);
    EXPECT_NE(m_strTrace.find("Type id 60030 is bound to CMisboundProbe, but it stands for CXStrokObj"),
        std::string::npos);
    // A class-less record has nothing to create, so it is not reported.
    EXPECT_EQ(m_strTrace.find("Type id 28000"), std::string::npos);
    // The space after the number keeps a message about a longer id that starts with 5000, such as
    // 50001, from matching.
    EXPECT_EQ(m_strTrace.find("Type id 5000 "), std::string::npos);
}

TEST_F(TypeTableTest, ABoundTypeIdCreatesItsClass)
{
    // The caller owns the created object and deletes it.
    CObjectEx* pObject = CreateObjectByTypeId(CFontInfoArray::kTypeId);
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CFontInfoArray)));
    EXPECT_EQ(pObject->GetTypeId(), 5000);
    delete pObject;

    // Every class of the table that exists in the program is registered, and what it creates
    // carries the type id it is registered under.
    for (const TypeTableEntry& entry : GetTypeTable()) {
        if (entry.pszClassName == nullptr || entry.wTypeId == kMisboundTypeId)
            continue;
        // The lookup goes by class name among the runtime classes linked into the program. Names
        // it doesn't find, and classes not derived from CObjectEx, are passed over.
        CRuntimeClass* pClass = CRuntimeClass::FromName(entry.pszClassName);
        if (pClass == nullptr || !pClass->IsDerivedFrom(RUNTIME_CLASS(CObjectEx)))
            continue;
        SCOPED_TRACE(entry.pszClassName);
        EXPECT_EQ(GetClassForTypeId(entry.wTypeId), pClass);
        // A null result is not a failure here: such a type is checked for its registered class
        // alone.
        CObjectEx* pCreated = CreateObjectByTypeId(entry.wTypeId);
        if (pCreated == nullptr)
            continue;
        // The rotated-frame apparatus answer the apparatus base's type id; the geometry board
        // stores and creates them by the class id they keep beside it.
        static const WORD kStoredByClassId[] = {13120, 13125, 16992, 17130, 17135, 17140};
        constexpr WORD kApparatusBaseTypeId = 12991;
        const bool bByClassId = std::find(std::begin(kStoredByClassId), std::end(kStoredByClassId), entry.wTypeId) !=
                                std::end(kStoredByClassId);
        // For 13120 the new object must answer 12991, the base id, while for 5000 it must answer
        // 5000.
        EXPECT_EQ(pCreated->GetTypeId(), bByClassId ? kApparatusBaseTypeId : entry.wTypeId);
        delete pCreated;
    }
    EXPECT_EQ(GetBoundTypeClass(CFontInfoArray::kTypeId), RUNTIME_CLASS(CFontInfoArray));
    EXPECT_EQ(GetClassForTypeId(5010), RUNTIME_CLASS(CParaInfo));
}

TEST_F(TypeTableTest, RegisteringTwiceChangesNothingAndUnregisteringEmptiesTheRegistry)
{
    const INT_PTR nClasses = g_moduleObjectMap.GetMap().GetCount();
    RegisterObjectTypes();
    EXPECT_TRUE(AreObjectTypesRegistered());
    EXPECT_EQ(g_moduleObjectMap.GetMap().GetCount(), nClasses);
    EXPECT_EQ(g_commandTypeMap.GetCount(), kInsertCommandCount);
    EXPECT_EQ(g_typeVersionMap.GetCount(), kClassVersionTableSize);

    // TearDown() unregisters once more after this, so the call has to work on a registry that is
    // already empty.
    UnregisterObjectTypes();
    EXPECT_FALSE(AreObjectTypesRegistered());
    EXPECT_EQ(g_commandTypeMap.GetCount(), 0);
    EXPECT_EQ(g_typeVersionMap.GetCount(), 0);
    EXPECT_EQ(g_typeVersionMap2.GetCount(), 0);
    // Only the two reserved keys stay.
    EXPECT_EQ(g_moduleObjectMap.GetMap().GetCount(), 2);
    EXPECT_EQ(CreateObjectByTypeId(5000), nullptr);
}

} // namespace type_table_test
