// The animation-button sheet's number pages and the pages that take the host's variables and
// vectors, driven inside the sheet the export shows.

#include "legacydialogs/tests/AniBtnSheetFixture.h"

namespace ani_btn_value_pages_test {

using ani_btn_sheet_test::AniBtnSheetTest;

// Again only the addresses count, as the identities that the record's slots point to.
int g_nVariableA = 0, g_nVariableB = 0, g_nVectorU = 0;

// Two plain variables and one vector, told apart by the last argument. A page that asks for
// variables lists a and b, and one that asks for vectors lists u.
void EnumVariables(void*, PFNADDVARIABLE pfnAdd, void* pUser, void*)
{
    pfnAdd(&g_nVariableA, u"a", pUser, 0);
    pfnAdd(&g_nVariableB, u"b", pUser, 0);
    pfnAdd(&g_nVectorU, u"u", pUser, 1);
}

// A working enumerator that adds nothing, so the pages meet an empty list and not a null callback.
void EnumNothing(void*, PFNADDVARIABLE, void*, void*) {}

class AniBtnValuePages : public AniBtnSheetTest {
protected:
    // Opens the kind's second page, runs fnStep on it and presses OK.
    int RunOnPage(int nKind, const std::function<void()>& fnStep, PFNENUMVARIABLES pfnVariables = EnumVariables)
    {
        // The kind is set before Show because it decides which pages exist. Page index 1 is the
        // first one after the object page, so a kind whose page under test comes later has to
        // queue its own step.
        m_pRecord->nKind = nKind;
        Host().QueueStep([&] {
            Sheet()->SetActivePage(1);
            fnStep();
            Press(PSBTN_OK);
        });
        return Show(nullptr, nullptr, nullptr, pfnVariables);
    }
    static int Selected(UINT nID) { return static_cast<int>(::SendMessageW(Item(nID), CB_GETCURSEL, 0, 0)); }
    // Reads the page that is active at the moment, so these helpers are of use only inside a step,
    // while the sheet is open.
    static BOOL Checked(UINT nID) { return ::IsDlgButtonChecked(Page(), static_cast<int>(nID)) == BST_CHECKED; }
    static BOOL Enabled(UINT nID) { return ::IsWindowEnabled(Item(nID)); }
};

// Each case types into one field and compares both the shown and the stored value. Rounding is for
// display only: 12.34 shows as 12.3 but is stored in full. The same field can follow different
// rules, as dRangeStart is held at 0 or above for kind 9 and may be negative for kind 6.
TEST_F(AniBtnValuePages, NumbersFollowEachPagesRuleAndShowWithOneDecimal)
{
    const struct {
        int nKind;
        UINT nEdit;
        const char16_t* pszTyped;
        double ANIBTNSHEETPARAM::*pField;
        double dStored;
        const char16_t* pszShown;
    } kCases[] = {
        {9, 1203, u"-3", &ANIBTNSHEETPARAM::dRangeStart, 0.0, u"0.0"},      // constant minimum
        {9, 1201, u"-1.5", &ANIBTNSHEETPARAM::dChange, 0.0, u"0.0"},        // constant speed
        {9, 1205, u"12.34", &ANIBTNSHEETPARAM::dValue, 12.34, u"12.3"},     // constant value
        {6, 1204, u"-3", &ANIBTNSHEETPARAM::dRangeStart, -3.0, u"-3.0"},    // parameter range start
        {6, 1204, u"-2.5", &ANIBTNSHEETPARAM::dRangeStart, -2.5, u"-2.5"},
        {6, 1203, u"-2", &ANIBTNSHEETPARAM::dPeriod, 0.0, u"0.0"},          // parameter period
        {6, 1206, u"x", &ANIBTNSHEETPARAM::dKeyStep, 0.0, u"0.0"},          // no number reads as 0
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nEdit);
        m_pRecord = std::make_unique<ANIBTNSHEETPARAM>();
        // Starts at 9 so that an expected 0 proves the page wrote the field.
        m_pRecord->dRangeStart = 9;
        CString strShown;
        // Kind 6 has the animation page between the object page and the parameter page, so its
        // numbers are on page 2.
        const int nPage = c.nKind == 6 ? 2 : 1;
        m_pRecord->nKind = c.nKind;
        Host().QueueStep([&] {
            Sheet()->SetActivePage(nPage);
            Enter(c.nEdit, c.pszTyped);
            strShown = Text(c.nEdit);
            Press(PSBTN_OK);
        });
        EXPECT_EQ(Show(), 1);
        EXPECT_EQ((*m_pRecord).*c.pField, c.dStored);
        EXPECT_EQ(strShown, CString(c.pszShown));
    }
}

// The list index is the exponent: 100 is 10 to the power 2 and selects entry 2, 100000 selects
// entry 5. Values that are no power of ten, such as 7, 0 and -10, select entry 0, the unit.
TEST_F(AniBtnValuePages, ThePrecisionListSelectsByThePrecisionsPowerOfTen)
{
    const struct {
        int nKind;
        int nPrecision;
        int nItem;
    } kCases[] = {{7, 100, 2}, {7, 0, 0}, {7, 7, 0}, {7, -10, 0}, {7, 100000, 5}, {9, 1000, 3}, {9, 7, 0}, {9, 10, 1}};
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nPrecision);
        m_pRecord->nPrecision = c.nPrecision;
        // -2 differs from CB_ERR, which is -1, so a step that did not run is not mistaken for a
        // list without a selection.
        int nItem = -2;
        CString strText;
        EXPECT_EQ(RunOnPage(c.nKind, [&] {
                      nItem = Selected(1301);
                      WCHAR sz[32] = {};
                      ::SendMessageW(Item(1301), CB_GETLBTEXT, static_cast<WPARAM>(std::max(nItem, 0)), reinterpret_cast<LPARAM>(sz));
                      strText = sz;
                  }),
                  1);
        EXPECT_EQ(nItem, c.nItem);
        if (c.nItem == 2) {
            EXPECT_EQ(strText, CString(u"百分之一"));
        }
        if (c.nItem == 0) {
            EXPECT_EQ(strText, CString(u"单位"));
        }
    }
}

// Both pages work on one copy of the record: the precision chosen on page 1 must still be there
// after the edits on page 2. Entry 4 is stored as 10 to the power 4, which is 10000.
TEST_F(AniBtnValuePages, AValueAndAParameterPageEditOneRecord)
{
    m_pRecord->nKind = 5;
    m_pRecord->nPrecision = 1;
    Host().QueueStep([&] {
        Sheet()->SetActivePage(1);
        ::SendMessageW(Item(1301), CB_SETCURSEL, 4, 0);
        // The precision is taken when the list loses focus, so this has to come before the page
        // switch.
        Notify(1301, CBN_KILLFOCUS);
        Sheet()->SetActivePage(2);
        Enter(1201, u"2.5");
        Notify(1602, BN_CLICKED);
        Press(PSBTN_OK);
    });
    EXPECT_EQ(Show(), 1);
    EXPECT_EQ(m_pRecord->nPrecision, 10000);
    EXPECT_EQ(m_pRecord->dValue, 2.5);
    EXPECT_EQ(m_pRecord->nContinuous, 0);
}

// Reading stops at the first character that does not belong to a whole number: 12abc gives 12 and
// 7.9 gives 7, without rounding. Negative input and plain text give 0, and the field is rewritten
// to match.
TEST_F(AniBtnValuePages, ATrackTakesTheLeadingWholeNumberOfSamples)
{
    const struct {
        const char16_t* pszTyped;
        int nStored;
    } kCases[] = {{u"12abc", 12}, {u"-5", 0}, {u"7.9", 7}, {u"abc", 0}};
    for (const auto& c : kCases) {
        CString strShown;
        BOOL bDiscrete = FALSE;
        m_pRecord->nTrackDiscrete = 1;
        EXPECT_EQ(RunOnPage(8, [&] {
                      bDiscrete = Checked(1602);
                      Enter(1201, c.pszTyped);
                      strShown = Text(1201);
                  }),
                  1);
        EXPECT_EQ(m_pRecord->nTrackSamples, c.nStored);
        EXPECT_TRUE(bDiscrete);
        CString strExpected;
        strExpected.Format(u"%d", c.nStored);
        EXPECT_EQ(strShown, strExpected);
    }
}

// Slot 0 holds the length and slot 1 the angle. A slot with a variable pointer uses that variable,
// and a null pointer means its number counts. At the start the length is a number and the angle is
// the variable b.
TEST_F(AniBtnValuePages, AVectorTakesANumberOrAVariableForEachPart)
{
    m_pRecord->slots[1].pVariable = &g_nVariableB;
    BOOL bLengthValue = FALSE, bAngleVariable = FALSE;
    std::vector<CString> arrNames;
    EXPECT_EQ(RunOnPage(10, [&] {
                  bLengthValue = Checked(1601);
                  bAngleVariable = Checked(1604);
                  arrNames = ComboEntries(1301);
                  Enter(1201, u"-4");
                  // The length becomes the second variable, the angle a number again.
                  ::SendMessageW(Item(1301), CB_SETCURSEL, 1, 0);
                  // The selection is set first because this click stores the variable selected at
                  // that moment. The next click turns the angle back into a number, which clears
                  // its pointer.
                  Notify(1602, BN_CLICKED);
                  Notify(1603, BN_CLICKED);
              }),
              1);
    EXPECT_TRUE(bLengthValue);
    EXPECT_TRUE(bAngleVariable);
    // The vector u is missing here, since the list takes plain variables only.
    EXPECT_EQ(arrNames, (std::vector<CString>{u"a", u"b"}));
    // A length cannot be negative, so the typed -4 became 0.
    EXPECT_EQ(m_pRecord->slots[0].dValue, 0.0);
    EXPECT_EQ(m_pRecord->slots[0].pVariable, &g_nVariableB);
    EXPECT_EQ(m_pRecord->slots[1].pVariable, nullptr);
}

// The coordinate system is 0 at first, which names the parts 极径 and 极角. Clicking 1606 renames them
// at once to 横坐标 and 纵坐标 and stores 1.
TEST_F(AniBtnValuePages, APointShowsItsVariablesAndNamesItsPartsByTheCoordinateSystem)
{
    m_pRecord->slots[0].pVariable = &g_nVariableB;
    CString strFirst, strSecond, strFirstPolar, strSecondPolar;
    int nFirst = -1, nSecond = -1;
    BOOL bFirstVariable = FALSE, bSecondValue = FALSE;
    EXPECT_EQ(RunOnPage(11, [&] {
                  nFirst = Selected(1301);
                  nSecond = Selected(1302);
                  bFirstVariable = Checked(1602);
                  bSecondValue = Checked(1603);
                  strFirstPolar = Text(1501);
                  strSecondPolar = Text(1502);
                  Notify(1606, BN_CLICKED);
                  strFirst = Text(1501);
                  strSecond = Text(1502);
              }),
              1);
    EXPECT_EQ(nFirst, 1) << "the slot's variable is the second of the list";
    EXPECT_EQ(nSecond, 0) << "a plain value shows the first variable";
    EXPECT_TRUE(bFirstVariable);
    EXPECT_TRUE(bSecondValue);
    EXPECT_EQ(strFirstPolar, CString(u"极径"));
    EXPECT_EQ(strSecondPolar, CString(u"极角"));
    EXPECT_EQ(strFirst, CString(u"横坐标"));
    EXPECT_EQ(strSecond, CString(u"纵坐标"));
    EXPECT_EQ(m_pRecord->nPointCoordinates, 1);
}

// Two runs with an empty list. The rotation falls back to its number, shown as 30.0, with the
// variable choice and its list disabled.
TEST_F(AniBtnValuePages, WithoutVariablesOrVectorsTheirChoicesAreDisabled)
{
    // A rotation with no variables.
    m_pRecord->slots[0].dValue = 30;
    BOOL bValue = FALSE, bVariable = TRUE, bCombo = TRUE;
    CString strAngle;
    EXPECT_EQ(RunOnPage(14, [&] {
                  bValue = Checked(1601);
                  bVariable = Enabled(1602);
                  bCombo = Enabled(1301);
                  strAngle = Text(1201);
              }, EnumNothing),
              1);
    EXPECT_TRUE(bValue);
    EXPECT_FALSE(bVariable);
    EXPECT_FALSE(bCombo);
    EXPECT_EQ(strAngle, CString(u"30.0"));
    // A vector move with no vectors keeps the vector it had.
    m_pRecord->slots[0].pVariable = &g_nVectorU;
    EXPECT_EQ(RunOnPage(12, [&] {
                  bCombo = Enabled(1301);
                  // Leaving the empty list must not store its missing selection, or the vector the
                  // record came with would be lost.
                  Notify(1301, CBN_KILLFOCUS);
              }, EnumNothing),
              1);
    EXPECT_FALSE(bCombo);
    EXPECT_EQ(m_pRecord->slots[0].pVariable, &g_nVectorU);
}

// Slot 0 holds the ratio and slot 1 the vector. The number and the variable list exclude each
// other, so exactly one of 1202 and 1301 is enabled at a time.
TEST_F(AniBtnValuePages, AScaleAndMoveTakesARatioOrAVariableAndAVector)
{
    BOOL bEdit = FALSE, bCombo = TRUE, bEditAfter = TRUE, bComboAfter = FALSE;
    CString strRatio;
    EXPECT_EQ(RunOnPage(13, [&] {
                  bEdit = Enabled(1202);
                  bCombo = Enabled(1301);
                  Enter(1202, u"-2");
                  strRatio = Text(1202);
                  // Leaving the vector list without choosing anything still stores the entry it
                  // shows, the only vector u.
                  Notify(1302, CBN_KILLFOCUS);
              }),
              1);
    EXPECT_TRUE(bEdit);
    EXPECT_FALSE(bCombo);
    // A ratio that is not allowed becomes 1, not 0 as on the other pages: the typed -2 shows as
    // 1.0.
    EXPECT_EQ(strRatio, CString(u"1.0"));
    EXPECT_EQ(m_pRecord->slots[0].dValue, 1.0);
    EXPECT_EQ(m_pRecord->slots[1].pVariable, &g_nVectorU);
    // Choosing a variable for the ratio disables its number.
    EXPECT_EQ(RunOnPage(13, [&] {
                  Notify(1602, BN_CLICKED);
                  bEditAfter = Enabled(1202);
                  bComboAfter = Enabled(1301);
              }),
              1);
    EXPECT_FALSE(bEditAfter);
    EXPECT_TRUE(bComboAfter);
    // No entry was chosen, so the click takes the first variable, a.
    EXPECT_EQ(m_pRecord->slots[0].pVariable, &g_nVariableA);
}

} // namespace ani_btn_value_pages_test
