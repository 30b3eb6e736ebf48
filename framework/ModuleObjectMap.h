#pragma once
// The type registry: type id -> run-time class, insert command -> type id, and the two version
// words of each type id. Filled by the start-up registrations and only read afterwards.

#include "platform/base/Array.h"
#include "platform/base/Map.h"

class CObjectEx;
struct CRuntimeClass;

// Two keys the registry holds from the start; they stand for no class and create nothing.
constexpr WORD kReservedTypeId1 = 1080;
constexpr WORD kReservedTypeId2 = 1090;
// The bucket count of the command and version maps.
constexpr UINT kTypeMapHashSize = 317;
constexpr INT_PTR kTypeMapBlockSize = 10;

// Type id -> run-time class record.
class CModuleObjectMap {
public:
    CModuleObjectMap();
    virtual ~CModuleObjectMap();
    CModuleObjectMap(const CModuleObjectMap&) = delete;
    CModuleObjectMap& operator=(const CModuleObjectMap&) = delete;

    // A later registration of a type id replaces the earlier one.
    void SetAt(WORD wTypeId, CRuntimeClass* pClass);
    // Null when the type id is not registered (or is one of the reserved keys).
    CRuntimeClass* Lookup(WORD wTypeId) const;

    CMapWordToPtr& GetMap() { return m_mapClasses; }
    const CMapWordToPtr& GetMap() const { return m_mapClasses; }

private:
    CMapWordToPtr m_mapClasses;
    // Kept empty: nothing fills it.
    CPtrArray m_arrUnused;
};

// Command id -> type id.
class CMapDWORDtoWORD {
public:
    CMapDWORDtoWORD();
    virtual ~CMapDWORDtoWORD();
    CMapDWORDtoWORD(const CMapDWORDtoWORD&) = delete;
    CMapDWORDtoWORD& operator=(const CMapDWORDtoWORD&) = delete;

    void SetAt(DWORD dwKey, WORD wValue);
    BOOL Lookup(DWORD dwKey, WORD& wValue) const;
    INT_PTR GetCount() const { return m_map.GetCount(); }
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextAssoc(POSITION& rPosition, DWORD& dwKey, WORD& wValue) const;
    void RemoveKey(DWORD dwKey);

private:
    CMapPtrToWord m_map;
};

// Type id -> version word.
class CMapWORDToDWORD {
public:
    CMapWORDToDWORD();
    virtual ~CMapWORDToDWORD();
    CMapWORDToDWORD(const CMapWORDToDWORD&) = delete;
    CMapWORDToDWORD& operator=(const CMapWORDToDWORD&) = delete;

    void SetAt(WORD wKey, DWORD dwValue);
    BOOL Lookup(WORD wKey, DWORD& dwValue) const;
    INT_PTR GetCount() const { return m_map.GetCount(); }
    POSITION GetStartPosition() const { return m_map.GetStartPosition(); }
    void GetNextAssoc(POSITION& rPosition, WORD& wKey, DWORD& dwValue) const;
    void RemoveKey(WORD wKey);

private:
    CMapWordToPtr m_map;
};

extern CModuleObjectMap g_moduleObjectMap;
extern CMapDWORDtoWORD g_commandTypeMap;
extern CMapWORDToDWORD g_typeVersionMap;
extern CMapWORDToDWORD g_typeVersionMap2;

// The registrations of the start-up code; each returns the registrar so that a static
// registrar object can be initialised from it. A type id of 0 registers nothing.
class CTypeRegistrar {
public:
    CTypeRegistrar& RegisterObjectClass(CRuntimeClass* pClass, WORD wTypeId);
    CTypeRegistrar& RegisterCommandType(DWORD dwCommandId, WORD wTypeId);
    CTypeRegistrar& RegisterTypeVersion(WORD wTypeId, DWORD dwVersion);
    CTypeRegistrar& RegisterTypeCompatVersion(WORD wTypeId, DWORD dwVersion);
};

// Only the low 16 bits of a type id count.
CRuntimeClass* GetClassForTypeId(UINT nTypeId);
// A new default-constructed object of the registered class; null when the type id is not
// registered or its class does not make CObjectEx objects.
CObjectEx* CreateObjectByTypeId(UINT nTypeId);
BOOL LookupCommandTypeId(DWORD dwCommandId, WORD* pwTypeId);
// The first command in the map's order that creates the type.
BOOL FindCommandForTypeId(WORD wTypeId, DWORD* pdwCommandId);
BOOL LookupTypeVersion(WORD wTypeId, DWORD* pdwVersion);
BOOL LookupTypeVersion2(WORD wTypeId, DWORD* pdwVersion);
CMapWORDToDWORD& GetTypeVersionMap();
CMapWORDToDWORD& GetTypeVersionMap2();
