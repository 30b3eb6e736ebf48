#include "formula/Equation.h"

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"

TEST(Equation, PreCreateRefusesARecordWithoutADocumentAndBindsOtherwise)
{
    CEquation formula;
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    EXPECT_FALSE(formula.OnPreCreate(&create));
    EXPECT_EQ(formula.GetDocument(), nullptr);

    CQLDoc doc;
    create.pDoc = &doc;
    EXPECT_TRUE(formula.OnPreCreate(&create));
    EXPECT_EQ(formula.GetDocument(), &doc);
    EXPECT_EQ(formula.GetTypeId(), 31000);
}
