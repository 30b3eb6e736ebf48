// The default formula style: rows of kinds, the built-in table and its profile copy.

#include "formula/EquationStyle.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "platform/ui/WinApp.h"
#include "text/FontInfo.h"
#include "text/MulTextObj.h"
#include "text/TextMessages.h"
#include "text/MathStyle.h"

namespace {

// The style table is shared by the whole program, so it is refilled both before and after a test;
// edits such as a bold flag set in one test cannot reach the next one.
class EquationStyleTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The profile key is set before a test reads or writes a profile value, which keeps the
        // stored styles under a key of the tests' own.
        m_app.SetRegistryKey(u"Tavrel\\LumoraFormulaTest");
        FillBuiltInEquationStyle(GetEquationStyleTable(), 936);
    }
    void TearDown() override { FillBuiltInEquationStyle(GetEquationStyleTable(), 936); }
    // Writes a value of a chosen length under the entry that LoadDefaultEquationStyle is tested
    // on. A failed ASSERT_TRUE here returns from this helper alone; the calling test still runs
    // on.
    void StoreValue(UINT nBytes, BYTE byFill)
    {
        std::vector<BYTE> bytes(nBytes, byFill);
        ASSERT_TRUE(m_app.WriteProfileBinary(u"DefaultInitParam", u"DefEquStyle", bytes.data(), nBytes));
    }

    CWinApp m_app{u"Lumora"};
};

TEST_F(EquationStyleTest, KindsFiveToFourteenHaveTheirOwnRows)
{
    // Within the range the row is the kind less 4: 5 gives 1, 12 gives 8 and 14 gives 10. The
    // neighbours 4 and 15, and the negative kind, fall back to row 0.
    static const struct {
        int nKind;
        int nRow;
    } kCases[] = {{3, 0}, {4, 0}, {5, 1}, {12, 8}, {13, 9}, {14, 10}, {15, 0}, {-1, 0}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nKind);
        EXPECT_EQ(EquationStyleRowOfKind(c.nKind), c.nRow);
    }
}

TEST_F(EquationStyleTest, TheBuiltInTableStylesVariablesAndOperators)
{
    for (int nRow = 0; nRow < kEquationStyleCount; ++nRow)
        EXPECT_EQ(GetEquationStyleRow(nRow)->bAuto, 1);
    EXPECT_EQ(GetEquationStyleRow(0)->bItalic, 1);
    EXPECT_EQ(GetEquationStyleRow(4)->bItalic, 1);
    EXPECT_EQ(GetEquationStyleRow(6)->bItalic, 1);
    EXPECT_EQ(std::u16string(GetEquationStyleRow(6)->szFace), u"Times New Roman");
    EXPECT_EQ(std::u16string(GetEquationStyleRow(8)->szFace), u"TVL Math");
    // The English row keeps the current face under an East Asian interface only.
    EXPECT_EQ(std::u16string(GetEquationStyleRow(0)->szFace), u"");
    // The 1252 table is built in a local array, so the shared table keeps its 936 contents.
    EquationStyleRecord western[kEquationStyleCount];
    FillBuiltInEquationStyle(western, 1252);
    EXPECT_EQ(std::u16string(western[0].szFace), u"Times New Roman");
}

TEST_F(EquationStyleTest, OnlyAnExactProfileValueReplacesTheTable)
{
    // One byte short and filled with zeros: had the load copied it anyway, row 8 would lose its
    // kind 12.
    StoreValue(kEquationStyleBytes - 1, 0);
    EXPECT_FALSE(LoadDefaultEquationStyle());
    EXPECT_EQ(GetEquationStyleRow(8)->nKind, 12);

    // The flag is saved, then wiped by refilling the table, so the 1 found after the load can have
    // come from the profile alone.
    GetEquationStyleRow(3)->bBold = 1;
    ASSERT_TRUE(SaveDefaultEquationStyle());
    FillBuiltInEquationStyle(GetEquationStyleTable(), 936);
    EXPECT_TRUE(LoadDefaultEquationStyle());
    EXPECT_EQ(GetEquationStyleRow(3)->bBold, 1);

    // Math styling reads the table once it is installed.
    InstallEquationStyleTable();
    EXPECT_EQ(GetMathStyleTable()->GetRecord(3)->bBold, 1);
    EXPECT_EQ(GetMathStyleTable()->GetRecord(8)->szFace[0], u'T');
    // Undoes the installation, so math styling does not go on reading this table after the test.
    SetMathStyleTable(nullptr);
}

} // namespace

namespace {

// A slot of a document: typing in it follows the document's switch and the program's table.
class EquationStyleTypingTest : public EquationStyleTest {
protected:
    // The base class fills the table before it is installed, and the slot is made last, when its
    // styling source is ready.
    void SetUp() override
    {
        EquationStyleTest::SetUp();
        InstallEquationStyleTable();
        m_pSlot = dynamic_cast<CMulTextObj*>(CreateMulTextObj(&m_doc));
        ASSERT_NE(m_pSlot, nullptr);
    }
    // The slot goes first, while m_doc, the document it was created for, still exists; members are
    // destroyed after TearDown.
    void TearDown() override
    {
        DestroyDrawableObject(m_pSlot);
        EquationStyleTest::TearDown();
    }
    // Sends the text one character message at a time, as the keyboard would, because it is typing
    // that is to be styled.
    void Type(const std::u16string& str)
    {
        for (char16_t ch : str)
            m_pSlot->SendObjectMessage(kMsgTypeChar, ch, 0);
    }
    const CFontInfo* FontAt(int nPos) { return m_pSlot->GetFontAt(nPos); }

    CQLDoc m_doc;
    CMulTextObj* m_pSlot = nullptr;
};

TEST_F(EquationStyleTypingTest, TypingInASlotFollowsTheDocumentsSwitchAndTheProgramsTable)
{
    // Bold serves as a marker: it shows that the style came from this table's row and not from a
    // fixed default.
    GetEquationStyleRow(EquationStyleRowOfKind(kMathVariable))->bBold = 1;
    m_doc.GetDocData()->SetAutoFormulaStyle(1);
    Type(u"x-");
    ASSERT_EQ(m_pSlot->GetLength(), 2);
    EXPECT_EQ(m_pSlot->GetCharAt(1), 0x2212) << "the operator takes its typographic form";
    ASSERT_NE(FontAt(0), nullptr);
    EXPECT_NE(FontAt(0)->GetItalic(), 0);
    EXPECT_TRUE(FontAt(0)->IsBold()) << "the variable row of the program's table";
    // "TVL Math" is eight characters long, so a face name that continues after it also matches.
    EXPECT_EQ(CString(FontAt(1)->GetFaceName()).Left(8), CString(u"TVL Math"));

    m_doc.GetDocData()->SetAutoFormulaStyle(0);
    // The same slot now holds x, the minus sign, a plain hyphen and y. It was created before
    // either setting, so the switch has to be looked up during typing.
    Type(u"-y");
    ASSERT_EQ(m_pSlot->GetLength(), 4);
    EXPECT_EQ(m_pSlot->GetCharAt(2), u'-') << "with the switch off nothing is styled";
    ASSERT_NE(FontAt(3), nullptr);
    EXPECT_FALSE(FontAt(3)->IsBold());
}

} // namespace
