#pragma once
// The start-up registration of the object types: walks the type table (framework/TypeTable.h)
// and fills the type registry (framework/ModuleObjectMap.h) with each type's class, the insert
// commands that create it and its two version words. Every type id of the table gets its
// version words and commands whether its class exists or not, so that each saved document
// writes the complete class-version table; a type id whose class does not exist creates nothing.

#include "platform/base/WinTypes.h"

struct CRuntimeClass;

// A class of the table is found by its run-time class name (the record IMPLEMENT_DYNCREATE or
// IMPLEMENT_DYNAMIC makes), when it derives from CObjectEx. BIND_OBJECT_TYPE, in the class's
// own source file, binds it explicitly instead: the binding takes the type id from the class's
// DECLARE_OBJECT_TYPEID, and the registration refuses it when the table names another class.
class CTypeClassBinding {
public:
    CTypeClassBinding(WORD wTypeId, CRuntimeClass* pClass);
    CTypeClassBinding(const CTypeClassBinding&) = delete;
    CTypeClassBinding& operator=(const CTypeClassBinding&) = delete;
};

// For a class derived from CObjectEx with DECLARE_OBJECT_TYPEID and a run-time class record.
#define BIND_OBJECT_TYPE(class_name) \
    static const CTypeClassBinding typeClassBinding_##class_name(class_name::kTypeId, RUNTIME_CLASS(class_name))

// The class explicitly bound to the type id; null when none is.
CRuntimeClass* GetBoundTypeClass(WORD wTypeId);

// The one start-up call: fills the registry in the table's order. A second call does nothing.
// A type id whose class does not exist (or is bound to a class of another name) is left without
// a class, and the trace log says so.
void RegisterObjectTypes();
// Takes out, in reverse order, everything RegisterObjectTypes put in; the registry's own
// reserved keys stay.
void UnregisterObjectTypes();
BOOL AreObjectTypesRegistered();
