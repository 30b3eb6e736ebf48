/*
 * Keeps the type registry in four global maps: class by type id, type id by command, and two
 * version numbers by type id. CTypeRegistrar fills them through chained calls that skip a type id
 * of 0. The free functions read them, and CreateObjectByTypeId turns an id into a new object by
 * way of its class record. No locking is done here, so registration must be complete before other
 * threads look anything up.
 */
#include "framework/ModuleObjectMap.h"

#include "framework/ObjectEx.h"

// The registry is built ahead of every other static initialiser of the program, so that any
// registration finds it ready.
#define LUMORA_TYPE_REGISTRY_INIT __attribute__((init_priority(200)))
// Lower init_priority numbers are constructed first, and globals without one come after them.
CModuleObjectMap g_moduleObjectMap LUMORA_TYPE_REGISTRY_INIT;
CMapDWORDtoWORD g_commandTypeMap LUMORA_TYPE_REGISTRY_INIT;
CMapWORDToDWORD g_typeVersionMap LUMORA_TYPE_REGISTRY_INIT;
CMapWORDToDWORD g_typeVersionMap2 LUMORA_TYPE_REGISTRY_INIT;
#undef LUMORA_TYPE_REGISTRY_INIT

// ---- CModuleObjectMap

CModuleObjectMap::CModuleObjectMap()
{
    // The null entries make these keys present in the map, yet Lookup answers null for them just
    // as for a missing id. A later SetAt with the same id would replace them.
    m_mapClasses.SetAt(kReservedTypeId1, nullptr);
    m_mapClasses.SetAt(kReservedTypeId2, nullptr);
}

CModuleObjectMap::~CModuleObjectMap()
{
    m_mapClasses.RemoveAll();
}

void CModuleObjectMap::SetAt(WORD wTypeId, CRuntimeClass* pClass)
{
    m_mapClasses.SetAt(wTypeId, pClass);
}

CRuntimeClass* CModuleObjectMap::Lookup(WORD wTypeId) const
{
    void* pClass = nullptr;
    if (!m_mapClasses.Lookup(wTypeId, pClass))
        return nullptr;
    return static_cast<CRuntimeClass*>(pClass);
}

// ---- CMapDWORDtoWORD

CMapDWORDtoWORD::CMapDWORDtoWORD() : m_map(kTypeMapBlockSize)
{
    m_map.InitHashTable(kTypeMapHashSize);
}

CMapDWORDtoWORD::~CMapDWORDtoWORD()
{
    m_map.RemoveAll();
}

void CMapDWORDtoWORD::SetAt(DWORD dwKey, WORD wValue)
{
    // The key travels as a pointer value and is not an address to read. It is widened through
    // UINT_PTR to pointer size, so GetNextAssoc can narrow it back without loss.
    m_map.SetAt(reinterpret_cast<void*>(static_cast<UINT_PTR>(dwKey)), wValue);
}

BOOL CMapDWORDtoWORD::Lookup(DWORD dwKey, WORD& wValue) const
{
    return m_map.Lookup(reinterpret_cast<void*>(static_cast<UINT_PTR>(dwKey)), wValue);
}

void CMapDWORDtoWORD::GetNextAssoc(POSITION& rPosition, DWORD& dwKey, WORD& wValue) const
{
    void* pKey = nullptr;
    m_map.GetNextAssoc(rPosition, pKey, wValue);
    dwKey = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pKey));
}

void CMapDWORDtoWORD::RemoveKey(DWORD dwKey)
{
    m_map.RemoveKey(reinterpret_cast<void*>(static_cast<UINT_PTR>(dwKey)));
}

// ---- CMapWORDToDWORD

CMapWORDToDWORD::CMapWORDToDWORD() : m_map(kTypeMapBlockSize)
{
    m_map.InitHashTable(kTypeMapHashSize);
}

CMapWORDToDWORD::~CMapWORDToDWORD()
{
    m_map.RemoveAll();
}

void CMapWORDToDWORD::SetAt(WORD wKey, DWORD dwValue)
{
    // Here the value takes the pointer slot; Lookup and GetNextAssoc reverse the conversion.
    m_map.SetAt(wKey, reinterpret_cast<void*>(static_cast<UINT_PTR>(dwValue)));
}

BOOL CMapWORDToDWORD::Lookup(WORD wKey, DWORD& dwValue) const
{
    void* pValue = nullptr;
    if (!m_map.Lookup(wKey, pValue))
        return FALSE;
    dwValue = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pValue));
    return TRUE;
}

void CMapWORDToDWORD::GetNextAssoc(POSITION& rPosition, WORD& wKey, DWORD& dwValue) const
{
    void* pValue = nullptr;
    m_map.GetNextAssoc(rPosition, wKey, pValue);
    dwValue = static_cast<DWORD>(reinterpret_cast<UINT_PTR>(pValue));
}

void CMapWORDToDWORD::RemoveKey(WORD wKey)
{
    m_map.RemoveKey(wKey);
}

// ---- registrations

CTypeRegistrar& CTypeRegistrar::RegisterObjectClass(CRuntimeClass* pClass, WORD wTypeId)
{
    if (wTypeId != 0)
        g_moduleObjectMap.SetAt(wTypeId, pClass);
    return *this;
}

CTypeRegistrar& CTypeRegistrar::RegisterCommandType(DWORD dwCommandId, WORD wTypeId)
{
    if (wTypeId != 0)
        g_commandTypeMap.SetAt(dwCommandId, wTypeId);
    return *this;
}

CTypeRegistrar& CTypeRegistrar::RegisterTypeVersion(WORD wTypeId, DWORD dwVersion)
{
    if (wTypeId != 0)
        g_typeVersionMap.SetAt(wTypeId, dwVersion);
    return *this;
}

CTypeRegistrar& CTypeRegistrar::RegisterTypeCompatVersion(WORD wTypeId, DWORD dwVersion)
{
    if (wTypeId != 0)
        g_typeVersionMap2.SetAt(wTypeId, dwVersion);
    return *this;
}

// ---- lookups and creation

CRuntimeClass* GetClassForTypeId(UINT nTypeId)
{
    // An id of 0x10438 is looked up as 0x0438, which is 1080, a reserved key.
    return g_moduleObjectMap.Lookup(LOWORD(nTypeId));
}

CObjectEx* CreateObjectByTypeId(UINT nTypeId)
{
    CRuntimeClass* pClass = GetClassForTypeId(nTypeId);
    if (pClass == nullptr)
        return nullptr;
    CObject* pObject = pClass->CreateObject();
    if (pObject == nullptr)
        return nullptr;
    // A registration that names a class outside the object tree creates nothing.
    if (!pObject->IsKindOf(RUNTIME_CLASS(CObjectEx))) {
        // The object belongs to this function until it is returned, so a rejected one is deleted
        // here. Passing the check is what makes the downcast below valid.
        delete pObject;
        return nullptr;
    }
    return static_cast<CObjectEx*>(pObject);
}

BOOL LookupCommandTypeId(DWORD dwCommandId, WORD* pwTypeId)
{
    // The local keeps the caller's word unchanged on a miss; a null pwTypeId just asks whether the
    // command is registered.
    WORD wTypeId = 0;
    if (!g_commandTypeMap.Lookup(dwCommandId, wTypeId))
        return FALSE;
    if (pwTypeId != nullptr)
        *pwTypeId = wTypeId;
    return TRUE;
}

BOOL FindCommandForTypeId(WORD wTypeId, DWORD* pdwCommandId)
{
    // The map is keyed by command, so the reverse search walks the entries until one matches. When
    // several commands share a type, the map's order decides which is found, not the order of
    // registration.
    POSITION pos = g_commandTypeMap.GetStartPosition();
    while (pos != nullptr) {
        DWORD dwCommand = 0;
        WORD wType = 0;
        g_commandTypeMap.GetNextAssoc(pos, dwCommand, wType);
        if (wType != wTypeId)
            continue;
        if (pdwCommandId != nullptr)
            *pdwCommandId = dwCommand;
        return TRUE;
    }
    return FALSE;
}

BOOL LookupTypeVersion(WORD wTypeId, DWORD* pdwVersion)
{
    DWORD dwVersion = 0;
    if (!g_typeVersionMap.Lookup(wTypeId, dwVersion))
        return FALSE;
    if (pdwVersion != nullptr)
        *pdwVersion = dwVersion;
    return TRUE;
}

BOOL LookupTypeVersion2(WORD wTypeId, DWORD* pdwVersion)
{
    // Same contract as LookupTypeVersion, but on the map that RegisterTypeCompatVersion fills.
    DWORD dwVersion = 0;
    if (!g_typeVersionMap2.Lookup(wTypeId, dwVersion))
        return FALSE;
    if (pdwVersion != nullptr)
        *pdwVersion = dwVersion;
    return TRUE;
}

CMapWORDToDWORD& GetTypeVersionMap()
{
    // This is the live map, not a copy: changes made through it show in LookupTypeVersion at once.
    return g_typeVersionMap;
}

CMapWORDToDWORD& GetTypeVersionMap2()
{
    return g_typeVersionMap2;
}
