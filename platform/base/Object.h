#pragma once
// The object root and run-time class records.
//
// Each class that declares itself dynamic owns one CRuntimeClass record, a
// constant-initialised static, so the records exist before any code runs.
// Creation by name searches one list of registered records; IMPLEMENT_*
// registers a class from a static initialiser, and the start-up call may
// register the same records again (registering twice is harmless).

#include <type_traits>

#include "platform/base/WinTypes.h"

class CObject;
class CArchive;
class CDumpContext;

// A schema with this bit set lets a reader accept any stored version.
constexpr UINT VERSIONABLE_SCHEMA = 0x80000000u;
// The schema of a class that is not serialisable.
constexpr UINT kSchemaNotSerial = 0xFFFF;

struct CRuntimeClass
{
    LPCSTR m_lpszClassName;
    int m_nObjectSize;
    UINT m_wSchema;
    CObject* (*m_pfnCreateObject)();
    CRuntimeClass* m_pBaseClass;

    // A new default-constructed object, or null when the class is not
    // creatable or its constructor threw one of our exceptions.
    CObject* CreateObject() const;
    BOOL IsDerivedFrom(const CRuntimeClass* pBaseClass) const;

    // Registered records by exact class name; null when none.
    static CRuntimeClass* FromName(LPCSTR lpszClassName);
    static CRuntimeClass* FromName(LPCWSTR lpszClassName);
    static CObject* CreateObject(LPCSTR lpszClassName);
    static CObject* CreateObject(LPCWSTR lpszClassName);
};

// Adds a record to the list that creation by name searches. Safe from static
// initialisers and from the start-up call; a record already listed stays once.
void AfxRegisterClass(CRuntimeClass* pClass);
// Whether a record is listed.
BOOL AfxIsClassRegistered(const CRuntimeClass* pClass);
// The number of listed records.
int AfxGetRegisteredClassCount();
// Drops the registered classes whose records lie in [pBegin, pEnd): those of a library that was
// unloaded, so that no lookup reads them after.
void AfxForgetClassesIn(const void* pBegin, const void* pEnd);

// Registers a class from a static initialiser.
struct AfxClassInit
{
    explicit AfxClassInit(CRuntimeClass* pClass) { AfxRegisterClass(pClass); }
};

class CObject
{
public:
    virtual CRuntimeClass* GetRuntimeClass() const;
    virtual ~CObject() = default;
    virtual void Serialize(CArchive& ar);
    virtual void AssertValid() const {}
    virtual void Dump(CDumpContext& /*dc*/) const {}

    BOOL IsKindOf(const CRuntimeClass* pClass) const;
    BOOL IsSerializable() const;

    static constexpr CRuntimeClass* GetThisClass() { return &classCObject; }
    static CRuntimeClass classCObject;

protected:
    CObject() = default;
    CObject(const CObject&) = default;
    CObject& operator=(const CObject&) = default;
};

#define RUNTIME_CLASS(class_name) (class_name::GetThisClass())

#define DECLARE_DYNAMIC(class_name)                                          \
public:                                                                      \
    static CRuntimeClass class##class_name;                                  \
    static constexpr CRuntimeClass* GetThisClass() { return &class##class_name; } \
    CRuntimeClass* GetRuntimeClass() const override;

#define DECLARE_DYNCREATE(class_name)                                        \
    DECLARE_DYNAMIC(class_name)                                              \
    static CObject* CreateObject();

#define DECLARE_SERIAL(class_name) DECLARE_DYNCREATE(class_name)

#define IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, wSchema, pfnNew) \
    constinit CRuntimeClass class_name::class##class_name = {                \
        #class_name, static_cast<int>(sizeof(class_name)), (wSchema), (pfnNew), \
        RUNTIME_CLASS(base_class_name)};                                     \
    CRuntimeClass* class_name::GetRuntimeClass() const { return &class##class_name; } \
    static const AfxClassInit afxClassInit_##class_name(&class_name::class##class_name);

#define IMPLEMENT_DYNAMIC(class_name, base_class_name)                       \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, kSchemaNotSerial, nullptr)

#define IMPLEMENT_DYNCREATE(class_name, base_class_name)                     \
    CObject* class_name::CreateObject() { return new class_name; }           \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, kSchemaNotSerial, class_name::CreateObject)

#define IMPLEMENT_SERIAL(class_name, base_class_name, wSchema)               \
    CObject* class_name::CreateObject() { return new class_name; }           \
    IMPLEMENT_RUNTIMECLASS(class_name, base_class_name, (wSchema), class_name::CreateObject)

// Checked casts from an object pointer: the dynamic one answers null when the
// object is not of the class; the static one is for callers that know it is.
template <class TTarget, class TSource>
using AfxDownCastResult = std::conditional_t<std::is_const_v<TSource>, const TTarget*, TTarget*>;

template <class TTarget, class TSource>
AfxDownCastResult<TTarget, TSource> AfxDynamicDownCast(TSource* pObject)
{
    if (pObject == nullptr || !pObject->IsKindOf(TTarget::GetThisClass()))
        return nullptr;
    return static_cast<AfxDownCastResult<TTarget, TSource>>(pObject);
}

template <class TTarget, class TSource>
AfxDownCastResult<TTarget, TSource> AfxStaticDownCast(TSource* pObject)
{
    return static_cast<AfxDownCastResult<TTarget, TSource>>(pObject);
}

#define DYNAMIC_DOWNCAST(class_name, object) (::AfxDynamicDownCast<class_name>(object))
#define STATIC_DOWNCAST(class_name, object) (::AfxStaticDownCast<class_name>(object))
