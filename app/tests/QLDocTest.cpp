#include "app/QLDoc.h"

#include <gtest/gtest.h>

TEST(QLDoc, NewObjectIdCountsOnlyInLoadModeZero)
{
    CQLDoc doc;
    EXPECT_EQ(doc.GetLoadMode(), kLoadModeNormal);
    doc.SetNextObjectId(41);
    EXPECT_EQ(doc.NewObjectId(), 41);
    EXPECT_EQ(doc.NewObjectId(), 42);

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
