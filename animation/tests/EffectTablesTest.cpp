/*
 * Checks the effect, option, speed and picker tables against known rows. Access takes two steps: a
 * Find function turns an effect class and index into a row number, or -1, and a getter copies one
 * field of that row to an output argument. The name getters return 1 on success and 0 for a row
 * outside the table. An effect can own several option or speed rows, which are walked by searching
 * again from the row after the last hit.
 */
#include "animation/EffectTables.h"

#include <gtest/gtest.h>

#include <vector>

#include "animation/EffectCode.h"
#include "platform/base/String.h"

namespace effect_tables_test {

// Gathers the names in table order. The search resumes at r + 1, as starting at r would find the
// same row forever; an effect without option rows gives an empty list.
std::vector<CString> OptionNames(DWORD dwClass, int nIndex)
{
    std::vector<CString> names;
    for (int r = FindEffectOption(0, dwClass, nIndex); r >= 0; r = FindEffectOption(r + 1, dwClass, nIndex)) {
        CString str;
        GetEffectOptionName(r, &str);
        names.push_back(str);
    }
    return names;
}

TEST(EffectTables, TheTablesHaveTheirRowCounts)
{
    int n = 0;
    GetEffectTable(&n);
    EXPECT_EQ(n, kEffectTableRows);
    GetEffectOptionTable(&n);
    EXPECT_EQ(n, kEffectOptionRows);
    GetEffectSpeedTable(&n);
    EXPECT_EQ(n, kEffectSpeedRows);
    GetEffectPickerList(&n);
    EXPECT_EQ(n, kEffectPickerRows);
    // The count pointer may be null when a caller wants just the rows.
    EXPECT_NE(GetEffectTable(nullptr), nullptr);
}

TEST(EffectTables, NamesComeFromTheStringTable)
{
    static const struct {
        DWORD dwClass;
        int nIndex;
        const char16_t* pszName;
    } kCases[] = {
        {kEffectEntrance, 49, u"投郑"}, {kEffectExit, 52, u"曲线向下"}, {kEffectEmphasis, 1, u"放大/缩小"},
        {kEffectMotionPath, 65, u"中子"}, {kEffectMotionPath, 1, u"自定义路径"},
    };
    for (const auto& c : kCases) {
        SCOPED_TRACE(c.nIndex);
        CString str;
        // This also catches a failed lookup, because FindEffect then gives -1 and the getter
        // returns 0 for that row.
        ASSERT_EQ(GetEffectName(FindEffect(c.dwClass, c.nIndex), &str), 1);
        EXPECT_EQ(str, CString(c.pszName));
    }
    // An index or class without a row gives -1 and not some neighbouring row.
    EXPECT_EQ(FindEffect(kEffectEmphasis, 32), -1);
    EXPECT_EQ(FindEffect(kEffectMedia, 1), -1);
}

TEST(EffectTables, EveryMotionPathHasTheLockChoices)
{
    for (int i = 1; i <= 65; ++i) {
        SCOPED_TRACE(i);
        const std::vector<CString> names = OptionNames(kEffectMotionPath, i);
        // Must stop the test on a wrong size, since both entries are read next.
        ASSERT_EQ(names.size(), 2u);
        EXPECT_EQ(names[0], CString(u"解除锁定"));
        EXPECT_EQ(names[1], CString(u"锁定"));
    }
    const std::vector<CString> exit12 = OptionNames(kEffectExit, 12);
    ASSERT_EQ(exit12.size(), 8u);
    EXPECT_EQ(exit12[4], CString(u"到右上部"));
    // This option is a number and not a named choice: its row is flagged as a value and holds 9000
    // with the rotation kind.
    const int nRow = FindEffectOption(0, kEffectEmphasis, 5);
    int nValue = 0;
    int nKind = 0;
    int nIsValue = 0;
    GetEffectOptionValue(nRow, &nValue);
    GetEffectOptionKind(nRow, &nKind);
    IsEffectOptionValue(nRow, &nIsValue);
    EXPECT_EQ(nValue, 9000);
    EXPECT_EQ(nKind, kOptionKindRotation);
    EXPECT_EQ(nIsValue, 1);
}

// An effect shows an option label exactly when it has named choices.
TEST(EffectTables, OptionLabelsAgreeWithTheChoices)
{
    int nCount = 0;
    const EffectTableRow* pRows = GetEffectTable(&nCount);
    const EffectOptionRow* pOptions = GetEffectOptionTable(nullptr);
    for (int r = 0; r < nCount; ++r) {
        SCOPED_TRACE(testing::Message() << std::hex << pRows[r].dwClass << " " << std::dec << pRows[r].dwIndex);
        const int nFirst = FindEffectOption(0, pRows[r].dwClass, static_cast<int>(pRows[r].dwIndex));
        // Even an effect without named choices has an option row, with name id 0. The assertion
        // also guards the index into pOptions below.
        ASSERT_GE(nFirst, 0);
        EXPECT_EQ(pRows[r].nOptionLabel != 0, pOptions[nFirst].nNameId != 0);
        const int nSpeed = FindEffectSpeed(0, pRows[r].dwClass, static_cast<int>(pRows[r].dwIndex));
        ASSERT_GE(nSpeed, 0);
        // Exit effects are the one class whose after-effect field is 0.
        EXPECT_EQ(pRows[r].nAfterEffect, pRows[r].dwClass == kEffectExit ? 0 : 1);
    }
}

TEST(EffectTables, SpeedChoices)
{
    // Neighbouring effects can start at different speeds: the first row is 15000 for entrance 43
    // and 5000 for entrance 44.
    const int nRow = FindEffectSpeed(0, kEffectEntrance, 43);
    CString str;
    int nValue = 0;
    ASSERT_EQ(GetEffectSpeedName(nRow, &str), 1);
    GetEffectSpeedValue(nRow, &nValue);
    EXPECT_EQ(str, CString(u"非常慢"));
    EXPECT_EQ(nValue, 15000);
    GetEffectSpeedValue(FindEffectSpeed(0, kEffectEntrance, 44), &nValue);
    EXPECT_EQ(nValue, 5000);

    int nDurations = 0;
    for (int r = FindEffectSpeed(0, kEffectEmphasis, 9); r >= 0; r = FindEffectSpeed(r + 1, kEffectEmphasis, 9))
        ++nDurations;
    EXPECT_EQ(nDurations, 6);
    // First row plus 5 reaches the last of the six durations, which relies on an effect's speed
    // rows lying next to each other.
    const int nLast = FindEffectSpeed(0, kEffectEmphasis, 9) + 5;
    GetEffectSpeedValue(nLast, &nValue);
    EXPECT_EQ(nValue, 0xFFFFFFF);
    GetEffectSpeedLabel(FindEffect(kEffectEmphasis, 9), &str);
    EXPECT_EQ(str, CString(u"期间"));
    GetEffectSpeedLabel(FindEffect(kEffectEntrance, 2), &str);
    // The string still held the previous label, so the getter must write an empty text for an
    // effect without a speed label, not skip the write.
    EXPECT_TRUE(str.IsEmpty());
}

TEST(EffectTables, ThePickerListsHeadingsAndEffectsButNotTheDrawnPath)
{
    int nCount = 0;
    GetEffectPickerList(&nCount);
    int nMotion = 0;
    // A negative start is accepted and searches from the top of the list.
    for (int r = FindPickerEntry(-5, kEffectMotionPath); r >= 0; r = FindPickerEntry(r + 1, kEffectMotionPath)) {
        int nHeading = 0;
        int nSecond = 0;
        IsPickerHeading(r, &nHeading);
        GetPickerSecond(r, &nSecond);
        // Headings carry the class of the effects under them, so they are left out of the count.
        if (!nHeading) {
            EXPECT_NE(nSecond, kMotionCustomPath);
            ++nMotion;
        }
    }
    // The class has 65 effects, and the custom path is not offered here, which leaves 64.
    EXPECT_EQ(nMotion, 64);
    CString str;
    ASSERT_EQ(GetPickerEntryText(0, &str), 1);
    EXPECT_EQ(str, CString(u"基本型"));
    ASSERT_EQ(GetPickerEntryText(1, &str), 1);
    EXPECT_EQ(str, CString(u"百叶窗"));
    int nClass = -1;
    // The last row is a motion path, so that class closes the list. The starting -1 shows up if
    // nothing is written.
    GetPickerClass(nCount - 1, &nClass);
    EXPECT_EQ(nClass, static_cast<int>(kEffectMotionPath));
}

TEST(EffectTables, RowsOutsideATableLeaveTheOutputAlone)
{
    // The calls below share these two marker values, so one check after them shows that none wrote
    // its output.
    int nOut = 42;
    CString str(u"kept");
    // Rows count from 0, so the row count itself is the first row past the end. A row of -1 is
    // what a failed Find returns, so that result can go straight into a getter.
    EXPECT_EQ(GetEffectOptionStyle(kEffectTableRows, &nOut), 0);
    EXPECT_EQ(CanSmoothStart(-1, &nOut), 0);
    EXPECT_EQ(GetEffectName(-1, &str), 0);
    EXPECT_EQ(GetEffectOptionValue(kEffectOptionRows, &nOut), 0);
    EXPECT_EQ(GetEffectSpeedName(kEffectSpeedRows, &str), 0);
    EXPECT_EQ(GetPickerEntryText(kEffectPickerRows, &str), 0);
    EXPECT_EQ(nOut, 42);
    EXPECT_EQ(str, CString(u"kept"));
    // A start past the end gives -1, which is how a walk ends after a hit in the table's last row.
    EXPECT_EQ(FindEffectOption(kEffectOptionRows + 3, kEffectEntrance, 1), -1);
    EXPECT_EQ(FindEffectSpeed(kEffectSpeedRows, kEffectEntrance, 1), -1);

    // Valid rows do write: nOut goes from 42 to 1 and then to 0.
    const int nRow = FindEffect(kEffectEntrance, 12);
    CanSmoothStart(nRow, &nOut);
    EXPECT_EQ(nOut, 1);
    CanAutoReverse(nRow, &nOut);
    EXPECT_EQ(nOut, 0);
    GetEffectOptionStyle(FindEffect(kEffectEntrance, 33), &nOut);
    EXPECT_EQ(nOut, kOptionStylePreferredColour);
    GetEffectOptionLabel(FindEffect(kEffectEntrance, 5), &str);
    EXPECT_EQ(str, CString(u"辐射状"));
}

} // namespace effect_tables_test
