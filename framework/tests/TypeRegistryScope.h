/*
 * Each registering or hiding method looks up the current entry in the global map it is about to
 * change, appends that entry or a note that there was none to a list, and then makes the change.
 * The destructor plays the lists back from newest to oldest. A test therefore has to make its
 * changes through one scope object and keep that object alive as long as it needs the types.
 */
#pragma once
// Registers test classes and commands for one test and puts the registry back as it was.

#include <vector>

#include "framework/ModuleObjectMap.h"

// Copying is disabled because a second copy would restore the same saved entries again when it is
// destroyed.
class CTypeRegistryScope {
public:
    CTypeRegistryScope() = default;
    CTypeRegistryScope(const CTypeRegistryScope&) = delete;
    CTypeRegistryScope& operator=(const CTypeRegistryScope&) = delete;

    ~CTypeRegistryScope()
    {
        // Newest first matters when one id is changed twice. If id 7 had no class and got X and
        // then Y, the list holds "absent" and "X": going backwards sets X and then removes the
        // key, while going forwards would leave X behind.
        for (auto it = m_classes.rbegin(); it != m_classes.rend(); ++it) {
            if (it->bPresent)
                g_moduleObjectMap.SetAt(it->wTypeId, it->pClass);
            else
                g_moduleObjectMap.GetMap().RemoveKey(it->wTypeId);
        }
        for (auto it = m_commands.rbegin(); it != m_commands.rend(); ++it) {
            if (it->bPresent)
                g_commandTypeMap.SetAt(it->dwCommand, it->wTypeId);
            else
                g_commandTypeMap.RemoveKey(it->dwCommand);
        }
        RestoreVersions(g_typeVersionMap, m_versions);
        RestoreVersions(g_typeVersionMap2, m_versions2);
    }

    void RegisterObject(CRuntimeClass* pClass, WORD wTypeId)
    {
        SavedClass saved{wTypeId, FALSE, nullptr};
        // The map stores void pointers. The variable starts as null so that a failed lookup saves
        // a null class beside bPresent FALSE.
        void* pOld = nullptr;
        saved.bPresent = g_moduleObjectMap.GetMap().Lookup(wTypeId, pOld);
        saved.pClass = static_cast<CRuntimeClass*>(pOld);
        m_classes.push_back(saved);
        CTypeRegistrar().RegisterObjectClass(pClass, wTypeId);
    }
    // The type has no class until the scope ends.
    void HideObject(WORD wTypeId)
    {
        SavedClass saved{wTypeId, FALSE, nullptr};
        void* pOld = nullptr;
        saved.bPresent = g_moduleObjectMap.GetMap().Lookup(wTypeId, pOld);
        saved.pClass = static_cast<CRuntimeClass*>(pOld);
        m_classes.push_back(saved);
        // The key is removed from the map directly; the entry saved above is what lets the
        // destructor bring the class back.
        g_moduleObjectMap.GetMap().RemoveKey(wTypeId);
    }
    void RegisterCommand(DWORD dwCommand, WORD wTypeId)
    {
        SavedCommand saved{dwCommand, FALSE, 0};
        saved.bPresent = g_commandTypeMap.Lookup(dwCommand, saved.wTypeId);
        m_commands.push_back(saved);
        CTypeRegistrar().RegisterCommandType(dwCommand, wTypeId);
    }
    void RegisterVersions(WORD wTypeId, DWORD dwVersion, DWORD dwCompatVersion)
    {
        // The version and the compatible version live in separate maps, so both old values are
        // saved before either is set.
        Save(g_typeVersionMap, m_versions, wTypeId);
        Save(g_typeVersionMap2, m_versions2, wTypeId);
        CTypeRegistrar().RegisterTypeVersion(wTypeId, dwVersion).RegisterTypeCompatVersion(wTypeId, dwCompatVersion);
    }

private:
    struct SavedClass {
        WORD wTypeId;
        BOOL bPresent;
        CRuntimeClass* pClass;
    };
    struct SavedCommand {
        DWORD dwCommand;
        BOOL bPresent;
        WORD wTypeId;
    };
    struct SavedVersion {
        WORD wTypeId;
        BOOL bPresent;
        DWORD dwVersion;
    };

    // The caller must pair each map with its own list, the same pairing the destructor uses; a
    // swapped pair would write versions back into the wrong map.
    static void Save(CMapWORDToDWORD& map, std::vector<SavedVersion>& saved, WORD wTypeId)
    {
        SavedVersion entry{wTypeId, FALSE, 0};
        entry.bPresent = map.Lookup(wTypeId, entry.dwVersion);
        saved.push_back(entry);
    }
    static void RestoreVersions(CMapWORDToDWORD& map, const std::vector<SavedVersion>& saved)
    {
        for (auto it = saved.rbegin(); it != saved.rend(); ++it) {
            if (it->bPresent)
                map.SetAt(it->wTypeId, it->dwVersion);
            else
                map.RemoveKey(it->wTypeId);
        }
    }

    std::vector<SavedClass> m_classes;
    std::vector<SavedCommand> m_commands;
    std::vector<SavedVersion> m_versions;
    std::vector<SavedVersion> m_versions2;
};
