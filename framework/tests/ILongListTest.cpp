/*
 * Tests CILongList, which keeps a value per text position as runs: a node holds a start and a
 * value and reaches to the next start, and the last run has no end. Fixed cases compare the runs,
 * read by RunsOf, with expected pairs. Random tests apply the same edits to the list and to
 * CharModel, a plain vector with one value per character, and compare the two. Ranges and whole
 * lists also travel through CArchive, where malformed data must be refused.
 */
#include "framework/ILongList.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <utility>
#include <vector>

#include "framework/ILongArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace ilonglisttest {

using Runs = std::vector<std::pair<LONG, LONG>>;

// Copies the nodes as they stand. Two neighbours with equal values would show up as two pairs, so
// comparing the result also checks that runs were merged.
Runs RunsOf(const CILongList& list)
{
    Runs runs;
    for (const ILongNode* p = list.GetHead(); p != nullptr; p = p->pNext)
        runs.emplace_back(p->nStart, p->nValue);
    return runs;
}

CILongList& Build(CILongList& list, const Runs& runs)
{
    // A new list already holds the run {0, -1}, which would otherwise precede the runs added here.
    // The caller supplies runs in increasing order, the first at 0.
    list.RemoveAll();
    for (const auto& run : runs)
        list.AddTail(run.first, run.second);
    return list;
}

// Positions 0 to 4 have -1, 5 to 7 have 7, and everything from 8 on has -1 again.
const Runs kSample = {{0, -1}, {5, 7}, {8, -1}};

TEST(ILongList, SetValueInsertAndDeleteFollowTheText)
{
    CILongList list(4010);
    for (int i = 0; i < 20; ++i)
        EXPECT_EQ(list.GetValueAt(i), -1);
    // Covers 5, 6 and 7. The run is split there and the old value resumes at 8.
    list.SetValue(5, 3, 7);
    EXPECT_EQ(RunsOf(list), kSample);

    // The inserted characters take the value of the run that starts at the position.
    list.InsertChars(5, 0, 2);
    EXPECT_EQ(RunsOf(list), (Runs{{0, -1}, {5, 7}, {10, -1}}));

    // Removes the whole middle run; the two -1 runs that now touch become one.
    Build(list, kSample).DeleteChars(5, 3);
    EXPECT_EQ(RunsOf(list), (Runs{{0, -1}}));

    // InsertChars deletes first and then inserts, and the new characters take the value found at
    // the position after the deletion. "replace a run" thus loses 5 to 7 and gets two characters
    // with -1, leaving a single run. In "delete from 0" characters 6 and 7 survive and become 0
    // and 1, so -1 starts at 2.
    static const struct {
        const char* pszName;
        int nPosition;
        int nDeleted;
        int nInserted;
        Runs after;
    } kEdits[] = {
        {"insert inside a run", 6, 0, 4, {{0, -1}, {5, 7}, {12, -1}}},
        {"insert at the end of a run", 8, 0, 1, {{0, -1}, {5, 7}, {8, -1}}},
        {"insert at the head", 0, 0, 3, {{0, -1}, {8, 7}, {11, -1}}},
        {"delete across two runs", 3, 4, 0, {{0, -1}, {3, 7}, {4, -1}}},
        {"delete from 0", 0, 6, 0, {{0, 7}, {2, -1}}},
        {"replace a run", 5, 3, 2, {{0, -1}}},
    };
    for (const auto& edit : kEdits) {
        SCOPED_TRACE(edit.pszName);
        Build(list, kSample).InsertChars(edit.nPosition, edit.nDeleted, edit.nInserted);
        EXPECT_EQ(RunsOf(list), edit.after);
    }
}

TEST(ILongList, GetRunsSetTailValueAndRangeTransfer)
{
    CILongList list(4020);
    Build(list, kSample);
    CILongArray arrRuns;
    // The range covers 6 to 9. Its first run is cut to begin at 6 although the run in the list
    // begins at 5.
    EXPECT_EQ(list.GetRuns(6, 4, &arrRuns), 2);
    EXPECT_EQ(arrRuns[0].nStart, 6);
    EXPECT_EQ(arrRuns[0].nValue, 7);
    EXPECT_EQ(arrRuns[1].nStart, 8);
    EXPECT_EQ(arrRuns[1].nValue, -1);
    EXPECT_EQ(list.GetRuns(6, 0, &arrRuns), 0);

    // Changes the value of the last run, from 8 on, and reports whether anything changed.
    EXPECT_TRUE(list.SetTailValue(3));
    EXPECT_FALSE(list.SetTailValue(3));
    EXPECT_EQ(list.GetValueAt(1000), 3);

    // A range saved at 5 and loaded at 20 moves every start by 15.
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Positions 5 to 9 hold 7 three times and 3 twice. At 20 they fill 20 to 22 and 23 to 24,
        // and the target's own -1 has to resume at 25.
        list.SaveRange(ar, 5, 5);
    }
    file.SeekToBegin();
    CILongList target(4020);
    {
        CArchive ar(&file, CArchive::load);
        target.LoadRangeAt(ar, 20);
    }
    EXPECT_EQ(RunsOf(target), (Runs{{0, -1}, {20, 7}, {23, 3}, {25, -1}}));
}

TEST(ILongList, WholeListRoundTripsAndMalformedListsAreRefused)
{
    CILongList list(4030);
    // The last start does not fit in 16 bits, so it shows that starts are stored at full width.
    Build(list, {{0, 1}, {3, 2}, {70000, 5}});
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.Save(ar);
    }
    // One word for the count, one for the list id, then 8 bytes per run.
    EXPECT_EQ(file.GetLength(), 2u + 2u + 3u * 8u);
    file.SeekToBegin();
    CILongList back(0);
    // Load is called on an emptied list, without the run that a new list starts with. The id of 0
    // is replaced by the stored 4030.
    back.RemoveAll();
    {
        CArchive ar(&file, CArchive::load);
        EXPECT_TRUE(back.Load(ar));
    }
    EXPECT_EQ(back.GetListId(), 4030);
    EXPECT_EQ(RunsOf(back), RunsOf(list));

    static const struct {
        const char* pszName;
        Runs stored;
        WORD wCount;
    } kBad[] = {
        {"starts that do not increase", {{0, 1}, {4, 2}, {4, 3}}, 3},
        {"a first start above 0", {{2, 1}}, 1},
        {"fewer runs than counted", {{0, 1}}, 5},
    };
    for (const auto& bad : kBad) {
        SCOPED_TRACE(bad.pszName);
        CMemFile data;
        {
            CArchive ar(&data, CArchive::store);
            // Writes the header by hand, count before id, so that the count can disagree with the
            // runs that follow.
            ar << bad.wCount << static_cast<WORD>(1);
            for (const auto& run : bad.stored)
                ar << run.first << run.second;
        }
        data.SeekToBegin();
        CILongList target(0);
        target.RemoveAll();
        CArchive ar(&data, CArchive::load);
        bool bRefused = false;
        try {
            (void)target.Load(ar);
        } catch (CArchiveException* e) {
            bRefused = true;
            e->Delete();
        }
        EXPECT_TRUE(bRefused);
    }
}

TEST(ILongList, RunsThatDoNotFitTheRangeAreRefused)
{
    CILongList list(0);
    CILongArray arrRuns;
    arrRuns.SetAtGrow(0, 5, 1);
    arrRuns.SetAtGrow(1, 9, 2);   // past the range [5, 8)
    // Nothing is applied when a run is refused, not even the first one, which would fit.
    EXPECT_FALSE(list.ReplaceRuns(5, 3, &arrRuns));
    EXPECT_EQ(RunsOf(list), (Runs{{0, -1}}));
    arrRuns[1].nStart = 6;
    // With the second start at 6 the runs fill 5 and 6 to 7, and the old value comes back at 8.
    EXPECT_TRUE(list.ReplaceRuns(5, 3, &arrRuns));
    EXPECT_EQ(RunsOf(list), (Runs{{0, -1}, {5, 1}, {6, 2}, {8, -1}}));
}

// The list against a value per character, through random edits that make and free many
// blocks of nodes so that FreeExtra moves nodes around.
class CharModel {
public:
    // Positions past the end give the tail value, just as the list's last run has no end.
    LONG At(int n) const { return n < static_cast<int>(m_values.size()) ? m_values[static_cast<size_t>(n)] : m_nTail; }
    int Length() const { return static_cast<int>(m_values.size()); }
    void Set(int nPosition, int nCount, LONG nValue)
    {
        for (int i = nPosition; i < nPosition + nCount; ++i)
            m_values[static_cast<size_t>(i)] = nValue;
    }
    void Delete(int nPosition, int nCount)
    {
        m_values.erase(m_values.begin() + nPosition, m_values.begin() + nPosition + nCount);
    }
    void Insert(int nPosition, int nCount)
    {
        // Read before the vector changes, so the new characters take the value at the insertion
        // point, or the tail value at the very end; this is the rule InsertChars follows.
        const LONG nValue = At(nPosition);
        m_values.insert(m_values.begin() + nPosition, static_cast<size_t>(nCount), nValue);
    }
    // Appends characters with the tail value. The list's last run already covers them, so the list
    // needs no matching call.
    void Grow(int nCount) { m_values.insert(m_values.end(), static_cast<size_t>(nCount), m_nTail); }
    std::vector<LONG> m_values;
    // Has to equal the value of a new list's only run.
    LONG m_nTail = -1;
};

// Copies a range elsewhere through the archive form, as paste and undo do, in the list and the model.
void CopyRange(CILongList& list, CharModel& model, int nPosition, int nCount, int nTarget)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        list.SaveRange(ar, nPosition, nCount);
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    list.LoadRangeAt(ar, nTarget);
    // Copied aside because source and target may overlap. The target range must lie within the
    // model, which the callers ensure by limiting nTarget.
    const std::vector<LONG> saved(model.m_values.begin() + nPosition, model.m_values.begin() + nPosition + nCount);
    std::copy(saved.begin(), saved.end(), model.m_values.begin() + nTarget);
}

// Checks the links in both directions, a first start of 0, strictly increasing starts and the tail
// pointer, then the value at each position and at three past the end. A failed ASSERT leaves only
// this function, so the caller has to ask HasFatalFailure.
void ExpectListMatches(CILongList& list, const CharModel& model, int nStep)
{
    const ILongNode* pPrev = nullptr;
    for (const ILongNode* p = list.GetHead(); p != nullptr; pPrev = p, p = p->pNext) {
        ASSERT_EQ(p->pPrev, pPrev) << "step " << nStep;
        if (pPrev == nullptr)
            ASSERT_EQ(p->nStart, 0) << "step " << nStep;
        else
            ASSERT_GT(p->nStart, pPrev->nStart) << "step " << nStep;
    }
    ASSERT_EQ(list.GetTail(), pPrev);
    for (int i = 0; i < model.Length() + 3; ++i)
        ASSERT_EQ(list.GetValueAt(i), model.At(i)) << "step " << nStep << " position " << i;
}

TEST(ILongList, RandomEditsMatchAValuePerCharacter)
{
    // A fixed seed gives the same edits in each run, so a reported step number can be reproduced.
    std::mt19937 random(12);
    CILongList list(4010);
    CharModel model;
    model.Grow(400);
    bool bCompacted = false;
    for (int nStep = 0; nStep < 6000; ++nStep) {
        const int nLength = model.Length();
        const int nPosition = nLength > 0 ? static_cast<int>(random() % nLength) : 0;
        const int nRoom = nLength - nPosition;
        // Between 1 and 40 characters and never past the end; 0 only when no text is left.
        const int nCount = nRoom > 0 ? 1 + static_cast<int>(random() % std::min(nRoom, 40)) : 0;
        const int nBlocksBefore = list.GetBlockCount();
        switch (random() % 6) {
        case 0:
        case 1: {
            // Many short runs of few values, so that later deletions empty whole blocks.
            if (nCount == 0)
                break;
            const LONG nValue = static_cast<LONG>(random() % 4);
            list.SetValue(nPosition, nCount, nValue);
            model.Set(nPosition, nCount, nValue);
            break;
        }
        case 2:
            if (nCount == 0)
                break;
            list.DeleteChars(nPosition, nCount);
            model.Delete(nPosition, nCount);
            break;
        case 3: {
            const int nDeleted = nCount > 0 ? static_cast<int>(random() % (nCount + 1)) : 0;
            const int nInserted = static_cast<int>(random() % 30);
            list.InsertChars(nPosition, nDeleted, nInserted);
            // Delete before insert, in the order InsertChars works, since the inserted value is
            // looked up after the deletion.
            model.Delete(nPosition, nDeleted);
            model.Insert(nPosition, nInserted);
            break;
        }
        case 4: {
            if (nCount == 0)
                break;
            // The largest target is nLength - nCount, so the copy ends inside the text.
            CopyRange(list, model, nPosition, nCount, static_cast<int>(random() % (nLength - nCount + 1)));
            break;
        }
        default:
            if (nLength < 300)
                model.Grow(0);
            break;
        }
        // A smaller block count means that nodes were gathered and a block was released. The check
        // after the loop makes sure that this path was taken at least once.
        if (list.GetBlockCount() < nBlocksBefore)
            bCompacted = true;
        ASSERT_LT(list.GetFreeCount(), 16 + 16) << "step " << nStep;
        ExpectListMatches(list, model, nStep);
        if (HasFatalFailure())
            return;
        // Keep the text from shrinking to nothing.
        if (model.Length() < 100) {
            // Inserting at the length gives the new characters the tail value in both the list and
            // the model.
            list.InsertChars(model.Length(), 0, 200);
            model.Insert(model.Length(), 200);
        }
    }
    EXPECT_TRUE(bCompacted);
}

// The runs a list of the model's values holds once equal neighbours are one run.
Runs MergedRunsOf(const CharModel& model)
{
    Runs runs;
    // Goes one position past the text so that the tail value gets its run, unless the last
    // character already has that value.
    for (int i = 0; i <= model.Length(); ++i) {
        if (runs.empty() || runs.back().second != model.At(i))
            runs.emplace_back(i, model.At(i));
    }
    return runs;
}

// Typing moves the starts after the caret lazily: edits that cluster, jump across the text and
// come back are checked through lookups and range reads between them (which settle only what
// they pass), and the whole list, merged as a walk over all of it would merge it, every few steps.
TEST(ILongList, ClusteredEditsKeepStartsAndMergesWhileShiftsArePending)
{
    std::mt19937 random(31);
    CILongList list(4010);
    CharModel model;
    model.Grow(2000);
    // Four of every seven characters get 0, 1 or 2 in turn and three keep -1, so edits have many
    // starts behind them to shift.
    for (int i = 0; i < 2000; i += 7) {
        const LONG nValue = static_cast<LONG>(i / 7 % 3);
        list.SetValue(i, 4, nValue);
        model.Set(i, 4, nValue);
    }
    list.InsertChars(0, 0, 0);
    int nCaret = 1000;
    for (int nStep = 0; nStep < 4000; ++nStep) {
        const int nLength = model.Length();
        if (random() % 40 == 0)
            nCaret = static_cast<int>(random() % (nLength + 1));
        // The caret drifts by at most 2 per step, which keeps edits clustered; about one step in
        // 40 jumps anywhere first.
        nCaret = std::clamp(nCaret + static_cast<int>(random() % 5) - 2, 0, nLength);
        bool bEdited = true;
        switch (random() % 6) {
        case 0:
        case 1:
            list.InsertChars(nCaret, 0, 1);
            model.Insert(nCaret, 1);
            ++nCaret;
            break;
        case 2: {
            // Becomes 0 with the caret at the end, so calls with an empty range are covered as
            // well.
            const int nCount = std::min(1 + static_cast<int>(random() % 3), nLength - nCaret);
            list.DeleteChars(nCaret, nCount);
            model.Delete(nCaret, nCount);
            break;
        }
        case 3: {
            // Typing in another font, as a key after a format change does.
            const int nCount = std::min(1 + static_cast<int>(random() % 3), nLength - nCaret);
            const LONG nValue = static_cast<LONG>(random() % 3);
            list.SetValue(nCaret, nCount, nValue);
            model.Set(nCaret, nCount, nValue);
            bEdited = false;
            break;
        }
        case 4: {
            // A copied range put back near the caret, as paste and undo do.
            const int nCount = std::min(1 + static_cast<int>(random() % 8), nLength - nCaret);
            if (nCount == 0)
                break;
            // At most 4 positions from the caret, so source and target often overlap; the upper
            // bound keeps the range inside the text.
            CopyRange(list, model, nCaret, nCount, std::clamp(nCaret + static_cast<int>(random() % 9) - 4, 0, nLength - nCount));
            bEdited = false;
            break;
        }
        default: {
            const int nCount = std::min(1 + static_cast<int>(random() % 4), nLength - nCaret);
            const int nInserted = static_cast<int>(random() % 4);
            list.InsertChars(nCaret, nCount, nInserted);
            model.Delete(nCaret, nCount);
            model.Insert(nCaret, nInserted);
            break;
        }
        }
        for (int k = 0; k < 3; ++k) {
            // May lie one past the length, where the tail value applies.
            const int nAt = static_cast<int>(random() % (model.Length() + 2));
            ASSERT_EQ(list.GetValueAt(nAt), model.At(nAt)) << "step " << nStep << " position " << nAt;
        }
        const int nFrom = static_cast<int>(random() % (model.Length() + 1));
        CILongArray arrRuns;
        list.GetRuns(nFrom, 12, &arrRuns);
        ASSERT_GT(arrRuns.GetSize(), 0);
        for (int i = 0, nRun = 0; i < 12; ++i) {
            // Moves on while the next run starts at or before the position, so nRun is the run
            // that covers nFrom + i.
            while (nRun + 1 < arrRuns.GetSize() && arrRuns[nRun + 1].nStart <= nFrom + i)
                ++nRun;
            ASSERT_EQ(arrRuns[nRun].nValue, model.At(nFrom + i)) << "step " << nStep << " range at " << nFrom;
        }
        // Whole lists are not compared after steps that set values or copy a range, which clear
        // bEdited; those steps are checked by lookups and range reads.
        if (nStep % 25 == 0 && bEdited) {
            ASSERT_EQ(RunsOf(list), MergedRunsOf(model)) << "step " << nStep;
            CMemFile file;
            {
                CArchive ar(&file, CArchive::store);
                list.Save(ar);
            }
            file.SeekToBegin();
            CArchive ar(&file, CArchive::load);
            CILongList copy;
            copy.RemoveAll();
            copy.Load(ar);
            // The saved form must hold final starts and merged runs too, so the loaded copy is
            // compared with the model and not with the list.
            ASSERT_EQ(RunsOf(copy), MergedRunsOf(model)) << "step " << nStep;
        }
    }
}

} // namespace ilonglisttest
