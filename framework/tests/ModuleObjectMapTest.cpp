/*
 * Checks the global tables that tie a type id to a class, a command and two version numbers.
 * Registration fills them; creation looks up the class by id and makes an object the caller must
 * delete. A scope object does the registering in the tests, except where a registration is
 * expected to change nothing. The reverse search from type id to command has to walk the command
 * map, since that map is keyed by command.
 */
#include "framework/ModuleObjectMap.h"

#include <gtest/gtest.h>

#include "framework/ObjectEx.h"
#include "framework/tests/TypeRegistryScope.h"

namespace module_object_map_test {

constexpr WORD kProbeTypeId = 60001;
constexpr WORD kOtherTypeId = 60002;

class CRegistryProbe : public CObjectEx {
    DECLARE_DYNCREATE(CRegistryProbe)
    DECLARE_OBJECT_TYPEID(kProbeTypeId)
};
IMPLEMENT_DYNCREATE(CRegistryProbe, CObjectEx)

class COtherProbe : public CObjectEx {
    DECLARE_DYNCREATE(COtherProbe)
    DECLARE_OBJECT_TYPEID(kOtherTypeId)
};
IMPLEMENT_DYNCREATE(COtherProbe, CObjectEx)

// A creatable class that is not a persistent object.
class CForeignProbe : public CObject {
    DECLARE_DYNCREATE(CForeignProbe)
};
IMPLEMENT_DYNCREATE(CForeignProbe, CObject)



TEST(ModuleObjectMap, CreationFindsTheRegisteredClassByTheLow16BitsOfTheTypeId)
{
    CTypeRegistryScope scope;
    scope.RegisterObject(RUNTIME_CLASS(CRegistryProbe), module_object_map_test::kProbeTypeId);
    EXPECT_EQ(GetClassForTypeId(module_object_map_test::kProbeTypeId), RUNTIME_CLASS(CRegistryProbe));
    // The bits above 16 are dropped: 0x5EA61 finds the class under 0xEA61, which is 60001.
    EXPECT_EQ(GetClassForTypeId(0x50000u | module_object_map_test::kProbeTypeId), RUNTIME_CLASS(CRegistryProbe));

    CObjectEx* pObject = CreateObjectByTypeId(module_object_map_test::kProbeTypeId);
    ASSERT_NE(pObject, nullptr);
    EXPECT_TRUE(pObject->IsKindOf(RUNTIME_CLASS(CRegistryProbe)));
    EXPECT_EQ(pObject->GetTypeId(), module_object_map_test::kProbeTypeId);
    EXPECT_EQ(pObject->GetVersion(), 4);
    delete pObject;
}

TEST(ModuleObjectMap, UnregisteredReservedAndForeignTypesCreateNothing)
{
    CTypeRegistryScope scope;
    // Registration accepts the class; creation must still refuse it, as a plain CObject cannot be
    // handed out as a CObjectEx.
    scope.RegisterObject(RUNTIME_CLASS(module_object_map_test::CForeignProbe), module_object_map_test::kOtherTypeId);
    // The two reserved keys are in the map from the start but stand for no class.
    void* pValue = nullptr;
    // Finding the key is thus not enough to know that a class stands behind it.
    EXPECT_TRUE(g_moduleObjectMap.GetMap().Lookup(kReservedTypeId1, pValue));
    EXPECT_TRUE(g_moduleObjectMap.GetMap().Lookup(kReservedTypeId2, pValue));
    // The reserved ids have no class, 60099 has no entry, and kOtherTypeId names the foreign
    // class.
    for (UINT nTypeId : {UINT(kReservedTypeId1), UINT(kReservedTypeId2), 60099u, UINT(module_object_map_test::kOtherTypeId)}) {
        SCOPED_TRACE(nTypeId);
        EXPECT_EQ(CreateObjectByTypeId(nTypeId), nullptr);
    }
    EXPECT_EQ(GetClassForTypeId(kReservedTypeId1), nullptr);
}

TEST(ModuleObjectMap, TypeIdZeroRegistersNothingAndALaterRegistrationReplaces)
{
    CTypeRegistryScope scope;
    // The maps are global and may hold entries from elsewhere, so the test compares with counts
    // taken here instead of with fixed numbers.
    const INT_PTR nClasses = g_moduleObjectMap.GetMap().GetCount();
    const INT_PTR nCommands = g_commandTypeMap.GetCount();
    const INT_PTR nVersions = g_typeVersionMap.GetCount();
    const INT_PTR nVersions2 = g_typeVersionMap2.GetCount();
    // Registers without the scope, since id 0 must add nothing that would need removing.
    CTypeRegistrar()
        .RegisterObjectClass(RUNTIME_CLASS(CRegistryProbe), 0)
        .RegisterCommandType(64001, 0)
        .RegisterTypeVersion(0, 0x300)
        .RegisterTypeCompatVersion(0, 0x300);
    EXPECT_EQ(g_moduleObjectMap.GetMap().GetCount(), nClasses);
    EXPECT_EQ(g_commandTypeMap.GetCount(), nCommands);
    EXPECT_EQ(g_typeVersionMap.GetCount(), nVersions);
    EXPECT_EQ(g_typeVersionMap2.GetCount(), nVersions2);

    scope.RegisterObject(RUNTIME_CLASS(CRegistryProbe), module_object_map_test::kProbeTypeId);
    scope.RegisterObject(RUNTIME_CLASS(COtherProbe), module_object_map_test::kProbeTypeId);
    EXPECT_EQ(GetClassForTypeId(module_object_map_test::kProbeTypeId), RUNTIME_CLASS(COtherProbe));
}

TEST(ModuleObjectMap, CommandsMapToTypeIdsAndBack)
{
    CTypeRegistryScope scope;
    scope.RegisterCommand(64001, module_object_map_test::kProbeTypeId);
    // Two commands share one type id, so the way back from it has two valid answers.
    scope.RegisterCommand(64002, module_object_map_test::kProbeTypeId);
    scope.RegisterCommand(64003, module_object_map_test::kOtherTypeId);

    WORD wTypeId = 0;
    EXPECT_TRUE(LookupCommandTypeId(64003, &wTypeId));
    EXPECT_EQ(wTypeId, module_object_map_test::kOtherTypeId);
    // An arbitrary value that a failed lookup must leave alone.
    wTypeId = 7;
    EXPECT_FALSE(LookupCommandTypeId(64099, &wTypeId));
    EXPECT_EQ(wTypeId, 7);

    DWORD dwCommand = 0;
    ASSERT_TRUE(FindCommandForTypeId(module_object_map_test::kProbeTypeId, &dwCommand));
    EXPECT_TRUE(dwCommand == 64001 || dwCommand == 64002) << dwCommand;
    // The first of the two in the map's own order.
    POSITION pos = g_commandTypeMap.GetStartPosition();
    DWORD dwFirst = 0;
    // Repeats the search by hand; 0 means not found yet. The map must not change after the call
    // above, or its order could differ.
    while (pos != nullptr && dwFirst == 0) {
        DWORD dwKey = 0;
        WORD wValue = 0;
        g_commandTypeMap.GetNextAssoc(pos, dwKey, wValue);
        if (wValue == module_object_map_test::kProbeTypeId)
            dwFirst = dwKey;
    }
    EXPECT_EQ(dwCommand, dwFirst);
    EXPECT_FALSE(FindCommandForTypeId(60099, &dwCommand));
}

TEST(ModuleObjectMap, BothVersionWordsAreKeptPerTypeId)
{
    CTypeRegistryScope scope;
    scope.RegisterVersions(module_object_map_test::kProbeTypeId, 0x310, 0x302);
    DWORD dwVersion = 0;
    ASSERT_TRUE(LookupTypeVersion(module_object_map_test::kProbeTypeId, &dwVersion));
    EXPECT_EQ(dwVersion, 0x310u);
    ASSERT_TRUE(LookupTypeVersion2(module_object_map_test::kProbeTypeId, &dwVersion));
    EXPECT_EQ(dwVersion, 0x302u);
    EXPECT_FALSE(LookupTypeVersion(60099, &dwVersion));
    // The accessors must give out the global maps themselves and not copies, hence the comparison
    // of addresses.
    EXPECT_EQ(&GetTypeVersionMap(), &g_typeVersionMap);
    EXPECT_EQ(&GetTypeVersionMap2(), &g_typeVersionMap2);
}

} // namespace module_object_map_test
