#pragma once
// A document with its journal for the tests of editable texts, a registered embedded test
// object, and helpers that build, lay out and store texts.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/UndoRedo.h"
#include "framework/UndoSite.h"
#include "framework/tests/TypeRegistryScope.h"
#include "text/TextEditObj.h"

namespace text_obj_test {

constexpr WORD kTestObjectTypeId = 60031;

// An embedded object whose state is its common record and one number.
class CTextProbeObject : public CDrawableObj {
    DECLARE_DYNCREATE(CTextProbeObject)
    DECLARE_OBJECT_TYPEID(kTestObjectTypeId)

public:
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;

    LONG m_nValue = 0;
};

// The same object registered as a table, which a pasted fragment never embeds.
class CTextProbeTable : public CTextProbeObject {
    DECLARE_DYNCREATE(CTextProbeTable)

public:
    WORD GetTypeId() const override { return kTypeIdTable; }
};

// The document, its one text and the journal the text records into.
class CTextTestDocument : public CQLDoc, public CUndoSite {
public:
    CTextTestDocument();
    ~CTextTestDocument() override;

    CDocumentSite* GetDocument() override { return this; }
    int GetCurrentKind() override { return 1; }
    void SetCurrentKind(int) override {}
    CUndoPageContainer* GetCurrentPageContainer() override { return nullptr; }
    CDocObject* FindObjectById(LONG nId) override;
    CUndoSelectionSite* GetSelectTool() override { return nullptr; }
    void SetModifiedFlag() override {}

    CUndoRedo* Journal() { return m_pJournal.get(); }
    // Takes the text into the document: FindObjectById finds it, and it is destroyed with it.
    CTextEditObj* NewText(int nWidth = 100000);
    // Takes any text object the same way.
    void Adopt(CDrawableObj* pText) { m_arrTexts.push_back(pText); }

private:
    std::unique_ptr<CUndoRedo> m_pJournal;
    std::vector<CDrawableObj*> m_arrTexts;   // owned
};

// The parent the journal needs for a text to record its pastes.
class CTextTestFrame : public CDrawableObj {
public:
    WORD GetTypeId() const override { return kTypeIdTextFrame; }
};

class TextObjTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // Replaces the whole text (its final mark kept) with the characters.
    void SetText(CTextEditObj* pText, const std::u16string& str);
    std::u16string TextOf(CTextEditObj* pText);
    std::vector<BYTE> ArchiveOf(CTextEditObj* pText);
    CTextProbeObject* InsertProbe(CTextEditObj* pText, int nPos, LONG nValue);

    CTypeRegistryScope m_registry;
    std::unique_ptr<CTextTestDocument> m_pDoc;
    CTextTestFrame m_frame;
};

} // namespace text_obj_test
