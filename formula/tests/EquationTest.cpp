/*
 * Checks how a formula binds to its document and when its stored form may be read back. Binding
 * happens in OnPreCreate, which takes the document from the creation record and, depending on the
 * document's style switch, its data as well. The reading test saves one fraction, then loads the
 * same bytes repeatedly while SetStoredVersions changes the document's version table, so the table
 * alone decides the outcome. That table is state of the document and has to be in place before
 * LoadFromStream.
 */
#include "formula/Equation.h"

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "text/MulTextObj.h"

TEST(Equation, PreCreateRefusesARecordWithoutADocumentAndBindsOtherwise)
{
    CEquation formula;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    // The refusal leaves the formula unbound, and the same object can still be bound once the
    // record names a document.
    EXPECT_FALSE(formula.OnPreCreate(&create));
    EXPECT_EQ(formula.GetDocument(), nullptr);

    CQLDoc doc;
    create.pDoc = &doc;
    EXPECT_TRUE(formula.OnPreCreate(&create));
    EXPECT_EQ(formula.GetDocument(), &doc);
    EXPECT_EQ(formula.GetTypeId(), 31000);
}

TEST(Equation, KeepsTheDocumentDataOnlyWhileItsFormulaStyleIsAutomatic)
{
    CQLDoc doc;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;

    CEquation styled;   // a new document styles formulas automatically
    ASSERT_TRUE(styled.OnPreCreate(&create));
    EXPECT_EQ(styled.GetStyleDocData(), doc.GetDocData());
    EXPECT_TRUE(styled.IsAutoStyled());

    // The switch is cleared before the second formula is bound, so that one gets a null pointer
    // for its style data and reports itself as not styled.
    doc.GetDocData()->SetAutoFormulaStyle(0);
    CEquation plain;
    ASSERT_TRUE(plain.OnPreCreate(&create));
    EXPECT_EQ(plain.GetStyleDocData(), nullptr);
    EXPECT_FALSE(plain.IsAutoStyled());
}

namespace {

// The document's class-version table with these (type, compatibility version) entries.
void SetStoredVersions(CQLDoc& doc, std::initializer_list<std::pair<WORD, DWORD>> entries)
{
    // Four bytes of count, then ten for an entry: type at 0, version at 2, compatibility version
    // at 6. Two entries make 24 bytes.
    std::vector<BYTE> table(4 + 10 * entries.size());
    const LONG nCount = static_cast<LONG>(entries.size());
    std::memcpy(table.data(), &nCount, 4);
    size_t at = 4;
    for (const auto& [wType, dwVersion2] : entries) {
        const DWORD dwVersion = 0x300;
        // The fields are copied bytewise because they are packed: the first entry's version starts
        // at offset 6, and a plain struct would insert padding.
        std::memcpy(&table[at], &wType, 2);
        std::memcpy(&table[at + 2], &dwVersion, 4);
        std::memcpy(&table[at + 6], &dwVersion2, 4);
        at += 10;
    }
    CMemFile memory;
    memory.Write(table.data(), static_cast<UINT>(table.size()));
    // Writing leaves the position at the end; without the rewind the reader would not find the
    // count.
    memory.SeekToBegin();
    CEasyFile file(&memory);
    doc.GetDocData()->ReadClassVersions(&file);
}

}  // namespace

TEST(Equation, AFormulaAndItsTextSlotsAreReadByTheDocumentsVersionRule)
{
    constexpr WORD kFraction = 31201;
    constexpr DWORD kNewer = 0x7FFFFFFF;  // above any version the program reads
    CQLDoc doc;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = kFraction;
    CDrawableObj* pFormula = CreateDrawableObject(&doc, &create);
    ASSERT_NE(pFormula, nullptr);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pFormula->SaveToStream(&stream));

    const struct {
        std::initializer_list<std::pair<WORD, DWORD>> table;
        BOOL bRead;
        const char* pszWhy;
    } cases[] = {
        {{{1, 0}}, TRUE, "a table that lists neither the formula nor its slot"},
        {{{kFraction, 0}, {CMulTextObj::kTypeId, 0}}, TRUE, "both at the program's version"},
        {{{kFraction, kNewer}}, FALSE, "the formula stored in a newer version"},
        {{{CMulTextObj::kTypeId, kNewer}}, FALSE, "its text slot stored in a newer version"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.pszWhy);
        SetStoredVersions(doc, c.table);
        // The cases share one saved stream, so it is rewound before a load.
        stream.GetMemFile()->SeekToBegin();
        CDrawableObj* pCopy = CreateDrawableObject(&doc, &create);
        ASSERT_NE(pCopy, nullptr);
        // A refusal may come back as FALSE or as an exception; starting from FALSE makes both
        // count as not read.
        BOOL bRead = FALSE;
        try {
            bRead = pCopy->LoadFromStream(&stream);
        } catch (CException* e) {
            e->Delete();
        }
        EXPECT_EQ(bRead, c.bRead);
        DestroyDrawableObject(pCopy);
    }
    // The last case left its text slot entry in the document's table; it is dropped before the
    // formula goes.
    doc.GetDocData()->ClearFileClassVersions();
    DestroyDrawableObject(pFormula);
}
