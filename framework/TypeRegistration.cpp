/*
 * Connects the type table to the type registry. CTypeClassBinding objects collect explicit class
 * bindings in a shared list; RegisterObjectTypes then walks the table once, gives a CTypeRegistrar
 * each entry's class, insert commands and version words, and finally adds the commands whose type
 * id is not in the table. A binding made after that walk is not seen by it. UnregisterObjectTypes
 * removes the same keys from the registry's maps, and one flag turns a repeated call of either
 * into a no-op.
 */
#include "framework/TypeRegistration.h"

#include <cstring>
#include <vector>

#include "framework/InsertCommands.h"
#include "framework/ModuleObjectMap.h"
#include "framework/ObjectEx.h"
#include "framework/TypeTable.h"
#include "platform/base/Debug.h"
#include "platform/base/Object.h"

namespace type_registration {

struct CBoundClass {
    WORD wTypeId;
    CRuntimeClass* pClass;
};

// Built on first use: bindings are made by static initialisers of other files.
std::vector<CBoundClass>& Bindings()
{
    static std::vector<CBoundClass> s_bindings;
    return s_bindings;
}

BOOL g_bRegistered = FALSE;

BOOL IsBoundToTableClass(const TypeTableEntry& entry, const CRuntimeClass* pClass)
{
    return pClass->m_lpszClassName != nullptr && std::strcmp(pClass->m_lpszClassName, entry.pszClassName) == 0;
}

// An explicit binding first, else the run-time class of the table's name, when it is one of the
// persistent objects.
CRuntimeClass* FindTypeClass(const TypeTableEntry& entry)
{
    if (CRuntimeClass* pBound = GetBoundTypeClass(entry.wTypeId))
        return pBound;
    CRuntimeClass* pNamed = CRuntimeClass::FromName(entry.pszClassName);
    if (pNamed == nullptr || !pNamed->IsDerivedFrom(RUNTIME_CLASS(CObjectEx)))
        return nullptr;
    return pNamed;
}

void RegisterClassOf(CTypeRegistrar& registrar, const TypeTableEntry& entry)
{
    // An entry without a class name has no class to miss, so nothing is traced for it.
    if (entry.pszClassName == nullptr)
        return;
    CRuntimeClass* pClass = FindTypeClass(entry);
    if (pClass == nullptr) {
        AfxTrace("Type id %u (%s) has no class yet: it creates nothing.\n", entry.wTypeId, entry.pszClassName);
        return;
    }
    // This matters for explicit bindings, as a class found by name already carries the table's
    // name. After a refusal there is no second try by name, so the id stays without a class.
    if (!IsBoundToTableClass(entry, pClass)) {
        AfxTrace("Type id %u is bound to %s, but it stands for %s: it creates nothing.\n", entry.wTypeId,
            pClass->m_lpszClassName != nullptr ? pClass->m_lpszClassName : "(unnamed)", entry.pszClassName);
        return;
    }
    registrar.RegisterObjectClass(pClass, entry.wTypeId);
}

void RegisterCommandsOf(CTypeRegistrar& registrar, WORD wTypeId)
{
    // The whole command table is searched for each type, so one type may have several commands or
    // none.
    for (const InsertCommandEntry& command : GetInsertCommandTable()) {
        if (command.wTypeId == wTypeId)
            registrar.RegisterCommandType(command.dwCommandId, command.wTypeId);
    }
}

void RegisterVersionsOf(CTypeRegistrar& registrar, const TypeTableEntry& entry)
{
    if (entry.dwVersion == kTypeVersionNone)
        return;
    registrar.RegisterTypeVersion(entry.wTypeId, entry.dwVersion);
    registrar.RegisterTypeCompatVersion(entry.wTypeId, entry.dwCompatVersion);
}

// Kind ids are resolved by the creation tools into concrete types; their commands stand apart
// from every class's registrations.
void RegisterKindCommands(CTypeRegistrar& registrar)
{
    for (const InsertCommandEntry& command : GetInsertCommandTable()) {
        // Takes the commands RegisterCommandsOf does not reach, as that runs only for type ids of
        // the table.
        if (FindTypeTableEntry(command.wTypeId) == nullptr)
            registrar.RegisterCommandType(command.dwCommandId, command.wTypeId);
    }
}

} // namespace type_registration

CTypeClassBinding::CTypeClassBinding(WORD wTypeId, CRuntimeClass* pClass)
{
    if (wTypeId == 0 || pClass == nullptr)
        return;
    // There is one slot per type id: binding an id again replaces its class, so the later binding
    // wins.
    for (type_registration::CBoundClass& bound : type_registration::Bindings()) {
        if (bound.wTypeId == wTypeId) {
            bound.pClass = pClass;
            return;
        }
    }
    type_registration::Bindings().push_back({wTypeId, pClass});
}

CRuntimeClass* GetBoundTypeClass(WORD wTypeId)
{
    for (const type_registration::CBoundClass& bound : type_registration::Bindings()) {
        if (bound.wTypeId == wTypeId)
            return bound.pClass;
    }
    return nullptr;
}

void RegisterObjectTypes()
{
    if (type_registration::g_bRegistered)
        return;
    CTypeRegistrar registrar;
    for (const TypeTableEntry& entry : GetTypeTable()) {
        type_registration::RegisterClassOf(registrar, entry);
        type_registration::RegisterCommandsOf(registrar, entry.wTypeId);
        type_registration::RegisterVersionsOf(registrar, entry);
    }
    type_registration::RegisterKindCommands(registrar);
    type_registration::g_bRegistered = TRUE;
}

void UnregisterObjectTypes()
{
    if (!type_registration::g_bRegistered)
        return;
    // The command table also holds the kind commands, so this one loop takes out both groups.
    const std::span<const InsertCommandEntry> commands = GetInsertCommandTable();
    for (auto it = commands.rbegin(); it != commands.rend(); ++it)
        g_commandTypeMap.RemoveKey(it->dwCommandId);
    const std::span<const TypeTableEntry> types = GetTypeTable();
    // Entries that registered no class or no version words are visited too; the keys are removed
    // without asking which were set.
    for (auto it = types.rbegin(); it != types.rend(); ++it) {
        g_typeVersionMap2.RemoveKey(it->wTypeId);
        g_typeVersionMap.RemoveKey(it->wTypeId);
        g_moduleObjectMap.GetMap().RemoveKey(it->wTypeId);
    }
    type_registration::g_bRegistered = FALSE;
}

BOOL AreObjectTypesRegistered()
{
    return type_registration::g_bRegistered;
}
