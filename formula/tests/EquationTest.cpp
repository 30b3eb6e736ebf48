#include "formula/Equation.h"

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "framework/DocData.h"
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

    doc.GetDocData()->SetAutoFormulaStyle(0);
    CEquation plain;
    ASSERT_TRUE(plain.OnPreCreate(&create));
    EXPECT_EQ(plain.GetStyleDocData(), nullptr);
    EXPECT_FALSE(plain.IsAutoStyled());
}
