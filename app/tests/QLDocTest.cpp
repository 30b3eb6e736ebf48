/*
 * Checks how a document hands out object ids, keeps its load mode and swaps its data. The id
 * counter belongs to the data object in place, so replacing that object changes the next id, while
 * the load mode decides whether the counter is used.
 */
#include "app/QLDoc.h"

#include <gtest/gtest.h>

#include "framework/DocData.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

TEST(QLDoc, NewObjectIdCountsOnlyInLoadModeZero)
{
    CQLDoc doc;
    EXPECT_EQ(doc.GetLoadMode(), kLoadModeNormal);
    doc.SetNextObjectId(41);
    EXPECT_EQ(doc.NewObjectId(), 41);
    EXPECT_EQ(doc.NewObjectId(), 42);

    // Known or not, a mode other than zero yields -1 and leaves the counter at 43, so the next id
    // in normal mode follows without a gap.
    for (int nMode : {kLoadModeDocument, 2, -1}) {
        SCOPED_TRACE(nMode);
        doc.SetLoadMode(nMode);
        EXPECT_EQ(doc.NewObjectId(), -1);
        EXPECT_EQ(doc.GetNextObjectId(), 43);
    }
    doc.SetLoadMode(kLoadModeNormal);
    EXPECT_EQ(doc.NewObjectId(), 43);
}

TEST(QLDoc, ALoadModeScopeRestoresThePreviousModeAlsoOnAnException)
{
    CQLDoc doc;
    doc.SetLoadMode(kLoadModeDocument);
    try {
        CLoadModeScope scope(&doc, kLoadModeNormal);
        EXPECT_EQ(doc.GetLoadMode(), kLoadModeNormal);
        throw 1;
    } catch (int) {
    }
    EXPECT_EQ(doc.GetLoadMode(), kLoadModeDocument);
    CLoadModeScope none(nullptr, kLoadModeNormal);   // no document: nothing to do
}

TEST(QLDoc, IdsComeFromTheCounterOfTheDataInPlace)
{
    CQLDoc doc;
    CDocData* pFirst = doc.GetDocData();
    ASSERT_NE(pFirst, nullptr);
    EXPECT_EQ(pFirst->GetDocument(), &doc);
    pFirst->SetNextObjectId(7);
    EXPECT_EQ(doc.NewObjectId(), 7);
    EXPECT_EQ(pFirst->GetNextObjectId(), 8);

    // Data read for the document takes over its counter; the previous data comes back whole.
    auto pRead = std::make_unique<CDocData>(&doc);
    pRead->SetNextObjectId(300);
    // The former data is handed back with its ownership, so pFirst stays valid as long as pOld
    // lives.
    std::unique_ptr<CDocData> pOld = doc.ReplaceDocData(std::move(pRead));
    EXPECT_EQ(pOld.get(), pFirst);
    EXPECT_EQ(doc.NewObjectId(), 300);
    EXPECT_EQ(pFirst->GetNextObjectId(), 8);
    // Null replaces nothing: the counter in place still reads 301 after 300 was given out.
    EXPECT_EQ(doc.ReplaceDocData(nullptr), nullptr);
    EXPECT_EQ(doc.GetNextObjectId(), 301);
}

TEST(QLDoc, AnArchiveCarriesTheDocumentAsAPlatformDocument)
{
    CQLDoc doc;
    CMemFile file;
    CArchive ar(&file, CArchive::store);
    ar.m_pDocument = &doc;
    EXPECT_EQ(DYNAMIC_DOWNCAST(CQLDoc, ar.m_pDocument), &doc);
    EXPECT_TRUE(doc.IsKindOf(RUNTIME_CLASS(CDocument)));
    ar.Close();
}
