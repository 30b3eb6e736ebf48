// Formulas inside the slots of formulas nest no deeper than a document may hold: the editor
// refuses the level past the bound, whichever way the formula is built, and a stored record
// nested deeper (here 10,000 levels) is damage, refused without exhausting the stack.
#include "formula/Equation.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "formula/tests/FormulaBitmap.h"
#include "framework/DocLoadBudget.h"
#include "framework/ObjCreate.h"
#include "framework/ObjectNesting.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/MulTextObj.h"
#include "text/ObjectEmbedding.h"
#include "text/TextMessages.h"

namespace equation_nesting_test {

// The square root: one slot, so each level holds the next in it.
constexpr WORD kRoot = 31207;

CEquation* NewRoot(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = kRoot;
    return dynamic_cast<CEquation*>(CreateDrawableObject(&doc, &create));
}

BOOL InsertInto(CDrawableObj* pSlot, CEquation* pFormula)
{
    return pSlot->SendObjectMessage(kMsgInsertObjectAtCaret, 0, reinterpret_cast<LPARAM>(pFormula)) != 0;
}

std::vector<BYTE> BytesOf(CTempMemEasyFile& file)
{
    CMemFile* pMem = file.GetMemFile();
    std::vector<BYTE> bytes(static_cast<size_t>(pMem->GetLength()));
    pMem->SeekToBegin();
    if (!bytes.empty())
        pMem->Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<BYTE> StreamOf(CDrawableObj* pObject)
{
    CTempMemEasyFile file;
    EXPECT_TRUE(pObject->SaveToStream(&file));
    return BytesOf(file);
}

// The embedded form of a formula inside a text: its type id, then its stream record.
std::vector<BYTE> EmbeddedStreamOf(CEquation* pFormula)
{
    const WORD wTypeId = pFormula->GetTypeId();
    std::vector<BYTE> bytes(reinterpret_cast<const BYTE*>(&wTypeId), reinterpret_cast<const BYTE*>(&wTypeId) + 2);
    const std::vector<BYTE> record = StreamOf(pFormula);
    bytes.insert(bytes.end(), record.begin(), record.end());
    return bytes;
}

// Where the part stands in the whole, once; npos when it is missing or stands twice.
size_t FindOnce(const std::vector<BYTE>& whole, const std::vector<BYTE>& part)
{
    const auto it = std::search(whole.begin(), whole.end(), part.begin(), part.end());
    if (it == whole.end() || std::search(it + 1, whole.end(), part.begin(), part.end()) != whole.end())
        return std::string::npos;
    return static_cast<size_t>(it - whole.begin());
}

// A slot's stream record holding roots nested nLevels deep, spliced from the record of two
// levels made by the program: each level is the outer root's bytes around the inner one.
class CDeepRecord {
public:
    void Make(CQLDoc& doc)
    {
        std::unique_ptr<CMulTextObj> pSlot(dynamic_cast<CMulTextObj*>(CreateMulTextObj(&doc)));
        CEquation* pOuter = NewRoot(doc);
        CEquation* pInner = NewRoot(doc);
        ASSERT_TRUE(pSlot != nullptr && pOuter != nullptr && pInner != nullptr);
        ASSERT_TRUE(InsertInto(pSlot.get(), pOuter));
        ASSERT_TRUE(InsertInto(pOuter->GetSlot(0), pInner));
        const std::vector<BYTE> slot = StreamOf(pSlot.get());
        const std::vector<BYTE> outer = EmbeddedStreamOf(pOuter);
        m_inner = EmbeddedStreamOf(pInner);
        const size_t nOuterAt = FindOnce(slot, outer);
        const size_t nInnerAt = FindOnce(outer, m_inner);
        ASSERT_NE(nOuterAt, std::string::npos);
        ASSERT_NE(nInnerAt, std::string::npos);
        m_head.assign(slot.begin(), slot.begin() + static_cast<long>(nOuterAt));
        m_tail.assign(slot.begin() + static_cast<long>(nOuterAt + outer.size()), slot.end());
        m_before.assign(outer.begin(), outer.begin() + static_cast<long>(nInnerAt));
        m_after.assign(outer.begin() + static_cast<long>(nInnerAt + m_inner.size()), outer.end());
    }

    std::vector<BYTE> Levels(int nLevels) const
    {
        std::vector<BYTE> bytes = m_head;
        for (int i = 1; i < nLevels; ++i)
            bytes.insert(bytes.end(), m_before.begin(), m_before.end());
        bytes.insert(bytes.end(), m_inner.begin(), m_inner.end());
        for (int i = 1; i < nLevels; ++i)
            bytes.insert(bytes.end(), m_after.begin(), m_after.end());
        bytes.insert(bytes.end(), m_tail.begin(), m_tail.end());
        return bytes;
    }

private:
    std::vector<BYTE> m_head, m_tail, m_before, m_inner, m_after;
};

// Whether the slot reads the record; a throw counts as refused.
BOOL ReadsRecord(CMulTextObj* pSlot, const std::vector<BYTE>& bytes)
{
    CTempMemEasyFile file;
    file.GetMemFile()->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.GetMemFile()->SeekToBegin();
    try {
        return pSlot->LoadFromStream(&file);
    } catch (CException* e) {
        e->Delete();
        return FALSE;
    }
}

class EquationNesting : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_pSlot.reset(dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc)));
        ASSERT_NE(m_pSlot, nullptr);
    }
    CQLDoc m_doc;
    std::unique_ptr<CMulTextObj> m_pSlot;
};

TEST_F(EquationNesting, BuildingIntoTheInnermostSlotStopsAtTheBoundAndTheDeepestFormulaSavesReadsAndDraws)
{
    constexpr int kAsked = 10000;
    CDrawableObj* pInnermost = m_pSlot.get();
    int nBuilt = 0;
    for (; nBuilt < kAsked; ++nBuilt) {
        CEquation* pFormula = NewRoot(m_doc);
        ASSERT_NE(pFormula, nullptr);
        if (!InsertInto(pInnermost, pFormula)) {
            // A refused formula stays with its maker.
            EXPECT_EQ(pFormula->GetParent(), nullptr);
            DestroyDrawableObject(pFormula);
            break;
        }
        pInnermost = pFormula->GetSlot(0);
    }
    EXPECT_EQ(nBuilt, kMostObjectNesting);
    EXPECT_EQ(EmbeddingLevelOf(pInnermost), kMostObjectNesting);

    // What the editor built it reads again, as deep, and draws.
    std::unique_ptr<CMulTextObj> pRead(dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc)));
    ASSERT_TRUE(ReadsRecord(pRead.get(), StreamOf(m_pSlot.get())));
    CDrawableObj* pFirst = pRead->GetObjectAt(0);
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(EmbeddedDepthOf(pFirst, kAsked), kMostObjectNesting);
    formula_test::CFormulaBitmap bitmap(400, 200);
    pRead->Draw(bitmap.DC(), bitmap.Mapper(), 0);
    EXPECT_GT(dynamic_cast<CEquation*>(pFirst)->GetMaxFontHeight(), 0);
}

TEST_F(EquationNesting, AFormulaBuiltFromTheInsideOutGoesNoDeeperIntoATextThanTheBound)
{
    CEquation* pOuter = NewRoot(m_doc);
    ASSERT_NE(pOuter, nullptr);
    int nLevels = 1;
    for (; nLevels < 10000; ++nLevels) {
        CEquation* pNext = NewRoot(m_doc);
        ASSERT_NE(pNext, nullptr);
        if (!InsertInto(pNext->GetSlot(0), pOuter)) {
            DestroyDrawableObject(pNext);
            break;
        }
        pOuter = pNext;
    }
    // Standing alone the outermost is held by no text: it brings one level more than a text
    // may take, and the text refuses it.
    EXPECT_EQ(nLevels, kMostObjectNesting + 1);
    EXPECT_FALSE(InsertInto(m_pSlot.get(), pOuter));
    EXPECT_EQ(m_pSlot->GetObjectAt(0), nullptr);
    DestroyDrawableObject(pOuter);
}

TEST_F(EquationNesting, AStoredRecordNestedPastTheBoundIsDamageAndSoIsTheDocumentReadingIt)
{
    CDeepRecord record;
    record.Make(m_doc);
    ASSERT_FALSE(HasFatalFailure());
    EXPECT_TRUE(ReadsRecord(m_pSlot.get(), record.Levels(kMostObjectNesting)));
    EXPECT_EQ(EmbeddedDepthOf(m_pSlot->GetObjectAt(0), 10000), kMostObjectNesting);
    for (int nLevels : {kMostObjectNesting + 1, 10000}) {
        SCOPED_TRACE(nLevels);
        EXPECT_FALSE(ReadsRecord(m_pSlot.get(), record.Levels(nLevels)));
        EXPECT_EQ(m_pSlot->GetLength(), 0) << "a refused record leaves the slot empty";
    }
    // Inside a document's read the record is damage to the document, whatever the slot's
    // reader above makes of it.
    const CDocLoadBudgetScope document;
    EXPECT_FALSE(ReadsRecord(m_pSlot.get(), record.Levels(10000)));
    EXPECT_TRUE(IsDocumentLoadOverBudget());
}

TEST_F(EquationNesting, APasteIntoANestedSlotCountsItsLevelsFromThere)
{
    // Roots 150 deep, and a fragment of 60 levels copied out of another slot.
    CDrawableObj* pInnermost = m_pSlot.get();
    for (int i = 0; i < 150; ++i) {
        CEquation* pFormula = NewRoot(m_doc);
        ASSERT_TRUE(InsertInto(pInnermost, pFormula));
        pInnermost = pFormula->GetSlot(0);
    }
    std::unique_ptr<CMulTextObj> pSource(dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc)));
    CDrawableObj* pSourceInnermost = pSource.get();
    for (int i = 0; i < 60; ++i) {
        CEquation* pFormula = NewRoot(m_doc);
        ASSERT_TRUE(InsertInto(pSourceInnermost, pFormula));
        pSourceInnermost = pFormula->GetSlot(0);
    }
    CMemFile fragment;
    {
        CArchive ar(&fragment, CArchive::store);
        const LONG range[2] = {0, pSource->GetLength()};
        ASSERT_NE(pSource->SendObjectMessage(kMsgTextCopy, reinterpret_cast<WPARAM>(&ar), reinterpret_cast<LPARAM>(range)),
                  0);
        ar.Close();
    }
    auto paste = [&fragment](CDrawableObj* pTarget) {
        fragment.SeekToBegin();
        CArchive ar(&fragment, CArchive::load);
        BOOL bPasted = FALSE;
        try {
            bPasted = pTarget->SendObjectMessage(kMsgTextPaste, reinterpret_cast<WPARAM>(&ar), 0) != 0;
        } catch (CException* e) {
            e->Delete();
        }
        ar.Abort();
        return bPasted;
    };
    EXPECT_FALSE(paste(pInnermost));
    EXPECT_EQ(static_cast<CTextEditObj*>(pInnermost)->GetLength(), 0);
    // Into the slot of the tenth level the sixty fit.
    CDrawableObj* pTenth = m_pSlot.get();
    for (int i = 0; i < 10; ++i)
        pTenth = dynamic_cast<CEquation*>(static_cast<CTextEditObj*>(pTenth)->GetObjectAt(0))->GetSlot(0);
    EXPECT_TRUE(paste(pTenth));
}

} // namespace equation_nesting_test
