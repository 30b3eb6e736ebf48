/*
 * Keeps one process-wide, mutex-guarded list of class records and answers run-time type questions
 * from them. Static initialisers add records through AfxRegisterClass, FromName searches them, and
 * the static CreateObject calls build on that search. Type tests do not use the list: they follow
 * the base pointers from the record that the virtual GetRuntimeClass returns.
 */
#include "platform/base/Object.h"

#include <cstdint>
#include <cstring>
#include <mutex>
#include <string>
#include <vector>

#include "platform/base/Exception.h"

namespace ObjectImpl {

// The list lives on the heap and is never freed, so that registrations from
// static initialisers of any library, and lookups during exit, stay safe.
struct ClassList
{
    // Not recursive, so code holding it must not call another function that takes it.
    std::mutex mutex;
    std::vector<CRuntimeClass*> classes;
};

ClassList& Classes()
{
    static ClassList* pList = new ClassList;
    return *pList;
}

// Class names are plain ASCII; anything else matches no class.
bool NarrowClassName(LPCWSTR lpszName, std::string& strOut)
{
    // Appends as it goes, so strOut may hold part of the name when the result is false.
    for (; *lpszName; ++lpszName) {
        if (*lpszName >= 0x80)
            return false;
        strOut += static_cast<char>(*lpszName);
    }
    return true;
}

} // namespace ObjectImpl

// The null base pointer ends the walk in IsDerivedFrom.
constinit CRuntimeClass CObject::classCObject = {"CObject", static_cast<int>(sizeof(CObject)), kSchemaNotSerial, nullptr, nullptr};
static const AfxClassInit afxClassInit_CObject(&CObject::classCObject);

void AfxRegisterClass(CRuntimeClass* pClass)
{
    if (pClass == nullptr)
        return;
    ObjectImpl::ClassList& list = ObjectImpl::Classes();
    std::lock_guard<std::mutex> lock(list.mutex);
    // Compares addresses, not names: two records with the same name are both listed, and FromName
    // finds the one registered first.
    for (CRuntimeClass* p : list.classes) {
        if (p == pClass)
            return;
    }
    list.classes.push_back(pClass);
}

BOOL AfxIsClassRegistered(const CRuntimeClass* pClass)
{
    ObjectImpl::ClassList& list = ObjectImpl::Classes();
    std::lock_guard<std::mutex> lock(list.mutex);
    for (CRuntimeClass* p : list.classes) {
        if (p == pClass)
            return TRUE;
    }
    return FALSE;
}

int AfxGetRegisteredClassCount()
{
    ObjectImpl::ClassList& list = ObjectImpl::Classes();
    std::lock_guard<std::mutex> lock(list.mutex);
    return static_cast<int>(list.classes.size());
}

// Only addresses are compared and no record is read. They are compared as integers because the
// records are unrelated objects, and pEnd itself is outside the range.
void AfxForgetClassesIn(const void* pBegin, const void* pEnd)
{
    const auto nBegin = reinterpret_cast<std::uintptr_t>(pBegin), nEnd = reinterpret_cast<std::uintptr_t>(pEnd);
    ObjectImpl::ClassList& list = ObjectImpl::Classes();
    std::lock_guard<std::mutex> lock(list.mutex);
    std::erase_if(list.classes, [&](const CRuntimeClass* p) {
        const auto n = reinterpret_cast<std::uintptr_t>(p);
        return n >= nBegin && n < nEnd;
    });
}

// ---- CRuntimeClass

CObject* CRuntimeClass::CreateObject() const
{
    if (m_pfnCreateObject == nullptr)
        return nullptr;
    try {
        return m_pfnCreateObject();
    } catch (CException* e) {
        // The exception arrives by pointer and is released here through Delete. Exceptions of
        // other types pass on to the caller.
        e->Delete();
        return nullptr;
    }
}

// A class counts as derived from itself; a null pBaseClass gives FALSE.
BOOL CRuntimeClass::IsDerivedFrom(const CRuntimeClass* pBaseClass) const
{
    for (const CRuntimeClass* p = this; p != nullptr; p = p->m_pBaseClass) {
        if (p == pBaseClass)
            return TRUE;
    }
    return FALSE;
}

CRuntimeClass* CRuntimeClass::FromName(LPCSTR lpszClassName)
{
    if (lpszClassName == nullptr)
        return nullptr;
    ObjectImpl::ClassList& list = ObjectImpl::Classes();
    std::lock_guard<std::mutex> lock(list.mutex);
    for (CRuntimeClass* p : list.classes) {
        if (std::strcmp(p->m_lpszClassName, lpszClassName) == 0)
            return p;
    }
    return nullptr;
}

// Narrows the name before the other overload takes the lock.
CRuntimeClass* CRuntimeClass::FromName(LPCWSTR lpszClassName)
{
    std::string strName;
    if (lpszClassName == nullptr || !ObjectImpl::NarrowClassName(lpszClassName, strName))
        return nullptr;
    return FromName(strName.c_str());
}

CObject* CRuntimeClass::CreateObject(LPCSTR lpszClassName)
{
    // FromName has released the lock by the time the object is made, so a constructor may itself
    // look up or register classes without a deadlock.
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

CObject* CRuntimeClass::CreateObject(LPCWSTR lpszClassName)
{
    CRuntimeClass* pClass = FromName(lpszClassName);
    return pClass ? pClass->CreateObject() : nullptr;
}

// ---- CObject

CRuntimeClass* CObject::GetRuntimeClass() const
{
    return &classCObject;
}

void CObject::Serialize(CArchive&)
{
}

BOOL CObject::IsKindOf(const CRuntimeClass* pClass) const
{
    return GetRuntimeClass()->IsDerivedFrom(pClass);
}

// Only the exact value kSchemaNotSerial means no; a schema carrying the VERSIONABLE_SCHEMA bit,
// such as 0x80000001, gives TRUE.
BOOL CObject::IsSerializable() const
{
    return GetRuntimeClass()->m_wSchema != kSchemaNotSerial ? TRUE : FALSE;
}
