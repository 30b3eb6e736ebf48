#pragma once
// The root of every persistent object of the program. It carries a 16-bit type id (a class
// constant, returned by GetTypeId) and a 16-bit version word, and it reads and writes itself
// through Load and Save rather than through Serialize.

#include "platform/base/Object.h"
#include "platform/base/WinTypes.h"

class CArchive;

// The version word of an object this program constructs.
constexpr WORD kObjectVersionNew = 4;

// Declares the class's type id and the override that returns it; every registered class
// uses it.
#define DECLARE_OBJECT_TYPEID(id)                                     \
public:                                                               \
    static constexpr WORD kTypeId = (id);                             \
    WORD GetTypeId() const override { return kTypeId; }

class CObjectEx : public CObject {
    DECLARE_DYNAMIC(CObjectEx)

public:
    static constexpr WORD kTypeId = 0;

    ~CObjectEx() override = default;

    // Does nothing: the objects write fixed-order records through Save instead.
    void Serialize(CArchive& ar) override;

    virtual WORD GetTypeId() const { return kTypeId; }
    // (version word << 16) | type id: the tag of the object stream form.
    virtual DWORD GetTypeTag() const final;
    virtual WORD GetVersion() const final { return m_wVersion; }
    virtual DWORD GetVersionDword() const final { return m_wVersion; }
    // 0; drawable objects return their object id.
    virtual LONG GetObjectId() const { return 0; }

    [[nodiscard]] virtual BOOL Load(CArchive& ar);
    // pContext is what the reader passes on (the source document's tables for a paste).
    [[nodiscard]] virtual BOOL LoadWithContext(CArchive& ar, void* pContext);
    [[nodiscard]] virtual BOOL Save(CArchive& ar);

    // Only the object stream reader sets it: the version an object was read with is kept.
    void SetVersion(WORD wVersion) { m_wVersion = wVersion; }

protected:
    CObjectEx() = default;
    CObjectEx(const CObjectEx&) = delete;
    CObjectEx& operator=(const CObjectEx&) = delete;

private:
    WORD m_wVersion = kObjectVersionNew;
};
