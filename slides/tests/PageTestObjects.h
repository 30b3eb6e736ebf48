#pragma once
// Small drawable objects for the page container's tests: one that stores a number after its
// common record, and a document fixture that registers it for the test's duration.

#include <gtest/gtest.h>

#include <memory>

#include "framework/DrawableObj.h"
#include "framework/ObjectEx.h"
#include "framework/tests/DocFileFixture.h"
#include "framework/tests/TypeRegistryScope.h"
#include "slides/RichTextObj.h"

namespace page_test {

constexpr WORD kNumberObjectTypeId = 61001;
// A type id no class is registered under while a document is read.
constexpr WORD kForeignTypeId = 61002;
constexpr DWORD kTestVersion = 0x03000000;

class CNumberObj : public CDrawableObj {
    DECLARE_DYNCREATE(CNumberObj)
    DECLARE_OBJECT_TYPEID(kNumberObjectTypeId)

public:
    LONG m_nNumber = 0;
    // Extra bytes written after the number that the reader leaves unread.
    LONG m_nTrailingWords = 0;

    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
};

// The same record under another type id, to make records of a type the reader will not know.
class CForeignObj : public CNumberObj {
    DECLARE_DYNCREATE(CForeignObj)

public:
    WORD GetTypeId() const override { return kForeignTypeId; }
};

class CPageFileFixture : public CDocFileFixture {
protected:
    void SetUp() override
    {
        m_types.RegisterObject(RUNTIME_CLASS(CNumberObj), kNumberObjectTypeId);
        m_types.RegisterVersions(kNumberObjectTypeId, kTestVersion, kTestVersion);
        CDocFileFixture::SetUp();
    }

    static CRichTextObj* Slides(CDocData& doc) { return Container(doc, kPageKindSlides); }
    static CRichTextObj* Container(CDocData& doc, int nKind)
    {
        return dynamic_cast<CRichTextObj*>(doc.GetContainer(nKind));
    }
    // A number object on the page with the bounds and id given; the page owns it.
    CNumberObj* AddNumber(CRichTextObj* pContainer, int nPage, LONG nId, LONG nNumber, RECT rc = {100, 200, 1300, 900});

    CTypeRegistryScope m_types;
};

} // namespace page_test
