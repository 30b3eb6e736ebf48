// The board's lists: insertion, dependents, deleting, z-order, labels, and its stream and copy
// records.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Pg/tests/PgLegacyGraphWriter.h"
#include "Pg/tests/PgTestElements.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ImportFormatVersion.h"
#include "framework/ModuleObjectMap.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"

namespace pgcollecttest {

using namespace pgtest;

// The class word of the stranger kind. The tests register it inside a CTypeRegistryScope and also
// write it into a hand-made class table, so the class, the registration and the table have to use
// this one number.
constexpr WORD kStrangerClass = 10998;

// A point kind registered only while a board is built, as a newer program's kind would be.
class CStrangerPoint : public CTestPoint {
    // The runtime class made here lets RegisterObject tie the kind to its id and CreatePgObject
    // build it by that id.
    DECLARE_DYNCREATE(CStrangerPoint)
    DECLARE_OBJECT_TYPEID(kStrangerClass)
};
IMPLEMENT_DYNCREATE(CStrangerPoint, CPgInterface)

class PgCollect : public ::testing::Test {
protected:
    // The host's message boxes outlive a single test, so they are cleared once the board stands. A
    // test that expects exactly one box then counts from zero.
    PgCollect()
    {
        m_pBoard = m_doc.NewBoard(RECT{0, 0, 4000, 3000});
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    ~PgCollect() override
    {
        // The boards are destroyed in the destructor's body because members go only after it:
        // m_doc, which made the boards, is still alive here.
        for (CPgCollect* pBoard : m_arrOwned)
            DestroyDrawableObject(pBoard);
        DestroyDrawableObject(m_pBoard);
    }

    // Makes a further empty board in the same document, as the target of a load or paste. The
    // fixture keeps ownership and destroys it at the end, so a test must not destroy it itself.
    CPgCollect* Board()
    {
        CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 4000, 3000});
        m_arrOwned.push_back(pBoard);
        return pBoard;
    }
    CPgBase* Point(POINT pt) { return m_doc.AddPoint(m_pBoard, pt); }
    // The order of pA and pB is the order of the segment's parents; the load and paste tests rely
    // on it when they compare Parents()[0] and Parents()[1].
    CPgBase* Segment(CPgBase* pA, CPgBase* pB) { return m_doc.AddConstruction(m_pBoard, kTestSegmentClass, {pA, pB}); }
    CPgBase* Midpoint(CPgBase* pSegment) { return m_doc.AddConstruction(m_pBoard, kTestMidpointClass, {pSegment}); }

    CPgTestDocument m_doc;
    CPgCollect* m_pBoard = nullptr;
    std::vector<CPgCollect*> m_arrOwned;
};

// Runs a save against a memory file and returns the bytes. The callback's result is ignored, so
// SaveToStream, which returns one, and the SaveForCopy lambdas, which return none, both fit.
template <typename Write>
std::vector<BYTE> Record(Write write)
{
    CMemFile file;
    CEasyFile stream(&file);
    write(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // After writing, the position stands at the end; without going back to the start the read
    // would find nothing.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Feeds bytes to a load and hands back what the load returns; an exception passes through to the
// caller. The bytes come by value, so each replay has its own buffer and one const record can be
// loaded into several boards.
template <typename Read>
auto Replay(std::vector<BYTE> bytes, Read read)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    return read(&stream);
}

// A loaded board has new element pointers, so two boards can be compared only through their ids,
// in list order.
std::vector<LONG> IdsOf(const std::vector<CPgBase*>& list)
{
    std::vector<LONG> ids;
    for (CPgBase* pHandle : list)
        ids.push_back(pHandle->GetObjectId());
    return ids;
}

TEST_F(PgCollect, EveryInsertionReportsAHandleAlreadyPresent)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{100, 0});
    std::vector<CPgBase*> list;
    // The insertion functions return 1 when the handle goes in and 0 when the list already holds
    // it, in which case the list stays as it was.
    EXPECT_EQ(AddUniquePtr(list, pA), 1);
    EXPECT_EQ(AddUniquePtr(list, pA), 0);
    EXPECT_EQ(InsertInIdOrder(list, pB), 1);
    EXPECT_EQ(InsertInIdOrder(list, pB), 0);
    // pA came in through AddUniquePtr, yet the dependency insertion finds it: the check looks at
    // the list's content, not at how the handle got there.
    EXPECT_EQ(InsertInDependencyOrder(list, pA), 0);
    EXPECT_EQ(list, (std::vector<CPgBase*>{pA, pB}));
    // Id order puts a smaller id first.
    std::vector<CPgBase*> byId{pB};
    // pA was created before pB and has the smaller id, so it has to go in front of the pB already
    // there, not behind it.
    EXPECT_EQ(InsertInIdOrder(byId, pA), 1);
    EXPECT_EQ(byId, (std::vector<CPgBase*>{pA, pB}));
}

TEST_F(PgCollect, SelectionKeepsTheObjectOrderAndTheOrderOfClicks)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{100, 0});
    CPgBase* pLine = Segment(pA, pB);
    CPgBase* pMid = Midpoint(pLine);
    // Elements are appended as they are built, so the last one built stands at the back.
    EXPECT_EQ(m_pBoard->GetObjects().back(), pMid);
    m_pBoard->AddToSelection(pLine);
    m_pBoard->AddToSelection(pMid);
    EXPECT_EQ(m_pBoard->GetSelection(), (std::vector<CPgBase*>{pLine, pMid}));
    // The board keeps two lists for a selection: one in object order and one in the order of the
    // clicks, whose front is the element selected first.
    EXPECT_EQ(m_pBoard->GetSelectionOrder().front(), pLine);
    // Selecting a selected element again returns 0, like the insertion functions.
    EXPECT_EQ(m_pBoard->AddToSelection(pLine), 0);
    // Clearing has to empty both lists; one left behind would still name elements that are no
    // longer selected.
    m_pBoard->ClearSelection();
    EXPECT_TRUE(m_pBoard->GetSelection().empty());
    EXPECT_TRUE(m_pBoard->GetSelectionOrder().empty());
}

TEST_F(PgCollect, DependentsComeInDependencyOrderWhateverTheirIds)
{
    // The tube exists first, so its own id is the smallest; its end hangs on the midpoint.
    CPgBase* pTube = CreatePgObject(kTestTubeClass, 0, &m_doc.Doc(), m_pBoard);
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{400, 0});
    CPgBase* pLine = Segment(pA, pB);
    CPgBase* pMid = Midpoint(pLine);
    // The end is never appended to the board, so the test owns it. That keeps it alive through
    // DeleteSelection, and its reference can still be examined afterwards.
    std::unique_ptr<CPgBase> pEnd(CreatePgObject(kTestEndClass, 0, &m_doc.Doc(), m_pBoard));
    ImplOf<CTestEnd>(pEnd.get())->SetParents({pMid});
    // This closes the chain point, segment, midpoint, end, tube: from here the tube depends on pA
    // through an object that is not among the board's elements.
    ImplOf<CTestTube>(pTube)->SetEnd(pEnd.get());
    m_pBoard->AppendElement(pTube);
    // Makes sure the case tells the two orders apart: sorted by id the tube would come before the
    // midpoint it depends on.
    ASSERT_LT(pTube->GetObjectId(), pMid->GetObjectId());

    m_pBoard->CollectDependents(pA);
    // The list holds neither the starting point nor the end, which is not on the board. Each
    // element comes after what it is built on.
    EXPECT_EQ(m_pBoard->GetDependents(), (std::vector<CPgBase*>{pLine, pMid, pTube}));
    // A second point shares every dependent: none comes twice.
    m_pBoard->CollectDependents(pB);
    // Collecting adds to the list of the call before, so the result for both points is a union;
    // ClearDependents is what empties it.
    EXPECT_EQ(m_pBoard->GetDependents().size(), 3u);

    // Moving the point and recomputing its dependents moves the midpoint.
    ImplOf<CTestPoint>(pA)->SetPos(POINT{200, 200});
    // Works through the collected list, so the dependency order matters: the segment must be
    // renewed before the midpoint reads it.
    m_pBoard->RecomputeDependents();
    // The ends are now (200, 200) and (400, 0), which gives ((200 + 400) / 2, (200 + 0) / 2) =
    // (300, 100).
    EXPECT_EQ(ImplOf<CTestMidpoint>(pMid)->GetPos().x, 300);
    EXPECT_EQ(ImplOf<CTestMidpoint>(pMid)->GetPos().y, 100);

    // Deleting the point deletes what is built on it, keeps the tube and detaches its end.
    m_pBoard->ClearDependents();
    m_pBoard->AddToSelection(pA);
    m_pBoard->DeleteSelection();
    EXPECT_EQ(m_pBoard->GetObjects(), (std::vector<CPgBase*>{pB, pTube}));
    EXPECT_FALSE(ImplOf<CTestEnd>(pEnd.get())->IsRefAttached());
    // Of five elements the point, the segment and the midpoint went; the draw order must lose the
    // same three.
    EXPECT_EQ(m_pBoard->GetDrawOrder().size(), 2u);
}

// The draw order holds each element of the board once, however it came: appended, appended
// again, taken out and handed back through the group as the journal does, or moved in z-order.
TEST_F(PgCollect, EveryElementIsDrawnOnceHoweverItJoins)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{100, 0});
    // Point has already put pA on the board, so this second append must leave both its place and
    // the count alone.
    m_pBoard->AppendElement(pA);
    EXPECT_EQ(m_pBoard->GetDrawOrder(), (std::vector<CPgBase*>{pA, pB}));

    // Taking an element out does not destroy it: the same handle is put back below, and until then
    // it belongs to no list of the board.
    ASSERT_TRUE(m_pBoard->RemoveElement(pA));
    EXPECT_EQ(m_pBoard->GetDrawOrder(), (std::vector<CPgBase*>{pB}));
    // The two calls together must give one entry in each list. pA comes back at the end, behind
    // pB, and not at its former place.
    m_pBoard->AddElement(pA);
    m_pBoard->AppendElement(pA);
    EXPECT_EQ(m_pBoard->GetObjects(), (std::vector<CPgBase*>{pB, pA}));
    EXPECT_EQ(m_pBoard->GetDrawOrder(), (std::vector<CPgBase*>{pB, pA}));

    CPgBase* pC = Point(POINT{200, 0});
    m_pBoard->AddToSelection(pC);
    m_pBoard->ChangeZOrder(1);   // to the bottom
    // pC was just sent to the bottom. Appending it again must not bring it back to the top, where
    // a newly joined element stands.
    m_pBoard->AppendElement(pC);
    EXPECT_EQ(m_pBoard->GetDrawOrder(), (std::vector<CPgBase*>{pC, pB, pA}));
}

TEST_F(PgCollect, ZOrderStopsAtTheEnds)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{100, 0});
    CPgBase* pC = Point(POINT{200, 0});
    struct Case {
        CPgBase* pSelected;
        int nMode;
        std::vector<CPgBase*> expected;
    };
    // The rows run on one board and each starts from the order the row before left, so they cannot
    // be rearranged: A B C stays through the first two rows, becomes B C A, returns to A B C and
    // ends as B A C.
    const Case cases[] = {
        {pA, 3, {pA, pB, pC}},   // one down on the bottom element
        {pC, 2, {pA, pB, pC}},   // one up on the top element
        {pA, 0, {pB, pC, pA}},   // to the top
        {pA, 1, {pA, pB, pC}},   // to the bottom
        {pA, 2, {pB, pA, pC}},
    };
    for (const Case& c : cases) {
        // Without this the elements of earlier rows would stay selected and move along.
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(c.pSelected);
        m_pBoard->ChangeZOrder(c.nMode);
        EXPECT_EQ(m_pBoard->GetDrawOrder(), c.expected) << "mode " << c.nMode;
    }
}

TEST_F(PgCollect, LabelsRunThroughTheAlphabetThenTakeASuffix)
{
    CString strLetter;
    CString strSuffix;
    // Asking for the label does not use it up; only AdvanceLabelLetter moves on. So 25 steps from
    // A lead exactly to Z.
    m_pBoard->GetNextLabel(strLetter, strSuffix);
    EXPECT_EQ(strLetter, CString(u"A"));
    EXPECT_TRUE(strSuffix.IsEmpty());
    for (int i = 0; i < 25; ++i)
        m_pBoard->AdvanceLabelLetter();
    m_pBoard->GetNextLabel(strLetter, strSuffix);
    EXPECT_EQ(strLetter, CString(u"Z"));
    // The first step past Z returns to A and raises the suffix to 1, the second goes on to B,
    // which gives the label B1.
    m_pBoard->AdvanceLabelLetter();
    m_pBoard->AdvanceLabelLetter();
    m_pBoard->GetNextLabel(strLetter, strSuffix);
    EXPECT_EQ(strLetter, CString(u"B"));
    EXPECT_EQ(strSuffix, CString(u"1"));
}

TEST_F(PgCollect, ASavedBoardLoadsWithTheSameListsAndParents)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{400, 200});
    CPgBase* pLine = Segment(pA, pB);
    Midpoint(pLine);
    // Gives the highlight list an entry, so that comparing it after the load means something.
    pB->GetImpl()->SetHighlighted(TRUE);
    m_pBoard->AddToSelection(pA);
    // pA goes to the top, so the draw order differs from the object order. A load that rebuilt one
    // list from the other would be noticed.
    m_pBoard->ChangeZOrder(0);
    m_pBoard->AdvanceLabelLetter();
    const std::vector<BYTE> saved = Record([&](CEasyFile* p) { return m_pBoard->SaveToStream(p); });

    CPgCollect* pLoaded = Board();
    ASSERT_TRUE(Replay(saved, [&](CEasyFile* p) { return pLoaded->LoadFromStream(p); }));
    EXPECT_EQ(IdsOf(pLoaded->GetObjects()), IdsOf(m_pBoard->GetObjects()));
    EXPECT_EQ(IdsOf(pLoaded->GetDrawOrder()), IdsOf(m_pBoard->GetDrawOrder()));
    EXPECT_EQ(IdsOf(pLoaded->GetHighlights()), IdsOf(m_pBoard->GetHighlights()));
    EXPECT_EQ(pLoaded->GetLabelLetter(), 'B');
    // Objects load in the order they were saved, so index 2 is the segment behind its two points.
    auto* pLoadedLine = ImplOf<CTestSegment>(pLoaded->GetObjects()[2]);
    ASSERT_EQ(pLoadedLine->Parents().size(), 2u);
    // The parents must be the loaded board's own points, not those of the board that was saved,
    // although both boards live in one document.
    EXPECT_EQ(pLoadedLine->Parents()[0], pLoaded->GetObjects()[0]);
    EXPECT_EQ(pLoadedLine->Parents()[1], pLoaded->GetObjects()[1]);
    // Saved again it gives the same bytes, but for the board's own id, which only a document
    // load takes from the record.
    std::vector<BYTE> again = Record([&](CEasyFile* p) { return pLoaded->SaveToStream(p); });
    // The sizes are checked first because std::equal takes the length from the first range alone
    // and would run past a shorter second one.
    ASSERT_EQ(again.size(), saved.size());
    EXPECT_TRUE(std::equal(again.begin() + 4, again.end(), saved.begin() + 4));
}

TEST_F(PgCollect, AnUnknownElementClassWarnsOnceAndLeavesTheBoardEmpty)
{
    std::vector<BYTE> saved;
    {
        // The kind is known only inside this block. Once the scope ends, the record holds a class
        // this program cannot build.
        CTypeRegistryScope newer;
        newer.RegisterObject(RUNTIME_CLASS(CStrangerPoint), kStrangerClass);
        // One known point stands before the stranger and one behind it, so the load has already
        // made an element when it meets the unknown class and must drop it again.
        Point(POINT{0, 0});
        CPgBase* pStranger = CreatePgObject(kStrangerClass, 0, &m_doc.Doc(), m_pBoard);
        ASSERT_NE(pStranger, nullptr);
        m_pBoard->AppendElement(pStranger);
        Point(POINT{10, 10});
        saved = Record([&](CEasyFile* p) { return m_pBoard->SaveToStream(p); });
        // Deletes the stranger while its kind is still registered, so the fixture's destructor
        // later finds no such element on the board.
        m_pBoard->DeleteAll();
    }
    CPgCollect* pLoaded = Board();
    EXPECT_FALSE(Replay(saved, [&](CEasyFile* p) { return pLoaded->LoadFromStream(p); }));
    EXPECT_TRUE(pLoaded->GetObjects().empty());
    EXPECT_TRUE(pLoaded->GetDrawOrder().empty());
    EXPECT_EQ(pLoaded->GetElementCount(), 0);
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
}

// A file's class table lists every class its writer knew: an unknown class word that the table
// does not list is damage and loads as damage, silently; one the table lists is a newer
// program's element and warns as before.
TEST_F(PgCollect, AnUnknownClassWarnsAsNewerOnlyWhenTheFilesTableListsIt)
{
    std::vector<BYTE> saved;
    {
        CTypeRegistryScope newer;
        newer.RegisterObject(RUNTIME_CLASS(CStrangerPoint), kStrangerClass);
        CPgBase* pStranger = CreatePgObject(kStrangerClass, 0, &m_doc.Doc(), m_pBoard);
        ASSERT_NE(pStranger, nullptr);
        m_pBoard->AppendElement(pStranger);
        saved = Record([&](CEasyFile* p) { return m_pBoard->SaveToStream(p); });
        m_pBoard->DeleteAll();
    }
    for (const bool bListed : {false, true}) {
        SCOPED_TRACE(bListed);
        // Each round counts its own boxes; a warning from one must not count in the next.
        CHeadlessHost::Get().ClearMessageBoxes();
        CMemFile tableFile;
        CEasyFile table(&tableFile);
        // The board itself at the form this program writes, so that it reads its own record.
        DWORD dwBoard = 0, dwBoard2 = 0;
        (void)LookupTypeVersion(static_cast<WORD>(CPgCollect::kTypeId), &dwBoard);
        (void)LookupTypeVersion2(static_cast<WORD>(CPgCollect::kTypeId), &dwBoard2);
        // The table is a LONG count followed by one entry per class: a WORD class id and two LONG
        // versions. The count has to match the entries written below, one or two.
        table.WriteLong(bListed ? 2 : 1);
        table.WriteWord(static_cast<WORD>(CPgCollect::kTypeId));
        table.WriteLong(static_cast<LONG>(dwBoard));
        table.WriteLong(static_cast<LONG>(dwBoard2));
        if (bListed) {
            table.WriteWord(kStrangerClass);
            table.WriteLong(0);
            table.WriteLong(0);
        }
        tableFile.SeekToBegin();
        // The table now belongs to the document's data, and loads into the document's boards
        // consult it until it is cleared.
        m_doc.Doc().GetDocData()->ReadClassVersions(&table);
        CPgCollect* pLoaded = Board();
        EXPECT_FALSE(Replay(saved, [&](CEasyFile* p) { return pLoaded->LoadFromStream(p); }));
        EXPECT_EQ(pLoaded->GetElementCount(), 0);
        // Both rounds fail and leave the board empty; they differ only in the message, one box for
        // the listed class and none for the unlisted.
        EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), bListed ? 1u : 0u);
        // Removes the table again, so that it does not govern loads after this round.
        m_doc.Doc().GetDocData()->ClearFileClassVersions();
    }
}

TEST_F(PgCollect, PastingTwiceGivesFreshIdsAttachedAmongThemselves)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{400, 200});
    Segment(pA, pB);
    // The original board stays as it is, so its ids are still in use in the document when the
    // copies arrive.
    const std::vector<BYTE> copied = Record([&](CEasyFile* p) { m_pBoard->SaveForCopy(p); });

    CPgCollect* pFirst = Board();
    CPgCollect* pSecond = Board();
    ASSERT_TRUE(Replay(copied, [&](CEasyFile* p) { return pFirst->LoadForPaste(p); }));
    ASSERT_TRUE(Replay(copied, [&](CEasyFile* p) { return pSecond->LoadForPaste(p); }));
    for (CPgCollect* pBoard : {pFirst, pSecond}) {
        ASSERT_EQ(pBoard->GetObjects().size(), 3u);
        auto* pLine = ImplOf<CTestSegment>(pBoard->GetObjects()[2]);
        // The elements get fresh ids, but the segment must still find its parents, and find them
        // among the elements pasted with it.
        EXPECT_EQ(pLine->Parents()[0], pBoard->GetObjects()[0]);
        EXPECT_EQ(pLine->Parents()[1], pBoard->GetObjects()[1]);
        // Nothing was moved in z-order before copying, so both lists must agree after the paste.
        EXPECT_EQ(pBoard->GetDrawOrder(), pBoard->GetObjects());
    }
    // Neither the first copy may repeat an original's id nor the second copy one of the first,
    // although both come from the same bytes.
    std::vector<LONG> ids = IdsOf(m_pBoard->GetObjects());
    for (LONG nId : IdsOf(pFirst->GetObjects()))
        EXPECT_EQ(std::count(ids.begin(), ids.end(), nId), 0) << nId;
    for (LONG nId : IdsOf(pSecond->GetObjects())) {
        const std::vector<LONG> first = IdsOf(pFirst->GetObjects());
        EXPECT_EQ(std::count(first.begin(), first.end(), nId), 0) << nId;
    }
}

TEST_F(PgCollect, PastedDataWithAnotherTagDrawsInObjectOrder)
{
    CPgBase* pA = Point(POINT{0, 0});
    Point(POINT{100, 0});
    m_pBoard->AddToSelection(pA);
    // Puts the first point on top, so that the copied draw order differs from the object order and
    // a fallback to the latter shows.
    m_pBoard->ChangeZOrder(0);
    std::vector<BYTE> copied = Record([&](CEasyFile* p) { m_pBoard->SaveForCopy(p); });
    // The tag's length word stands 4 + 38 + 4 + 8 + 4 + 2 + 4 bytes before the end.
    const size_t nTagLengthAt = copied.size() - (4 + kPgCopyTagLength + 4 + 2 * 4 + 4 + 2 + 4);
    // Guards the computed offset, 64 bytes before the end: if the record's layout changes, the
    // test stops here instead of altering some other byte.
    ASSERT_EQ(copied[nTagLengthAt], kPgCopyTagLength);
    // One less than the real length is enough for the tag not to match. The elements still load;
    // just the draw order behind them is not used.
    copied[nTagLengthAt] = 37;
    CPgCollect* pPasted = Board();
    ASSERT_TRUE(Replay(copied, [&](CEasyFile* p) { return pPasted->LoadForPaste(p); }));
    EXPECT_EQ(pPasted->GetDrawOrder(), pPasted->GetObjects());
}

TEST_F(PgCollect, DamagedRecordsFailWithoutLeavingElementsBehind)
{
    CPgBase* pA = Point(POINT{0, 0});
    CPgBase* pB = Point(POINT{400, 200});
    Segment(pA, pB);
    const std::vector<BYTE> saved = Record([&](CEasyFile* p) { return m_pBoard->SaveToStream(p); });
    const std::vector<BYTE> copied = Record([&](CEasyFile* p) { m_pBoard->SaveForCopy(p); });
    for (const std::vector<BYTE>* pBytes : {&saved, &copied}) {
        // Tries prefixes of 0, 7, 14 and so on bytes. The uncut record is never among them, as
        // nCut stays below the size.
        for (size_t nCut = 0; nCut < pBytes->size(); nCut += 7) {
            std::vector<BYTE> bytes(pBytes->begin(), pBytes->begin() + static_cast<long>(nCut));
            CPgCollect* pBoard = Board();
            BOOL bLoaded = FALSE;
            // A short record may end in an exception or in a FALSE result; both count as a failed
            // load. A prefix that still loads is accepted, and the rule tested is that a failure
            // leaves no element.
            if (ThrowsException([&] {
                    bLoaded = Replay(bytes, [&](CEasyFile* p) {
                        return pBytes == &saved ? pBoard->LoadFromStream(p) : pBoard->LoadForPaste(p);
                    });
                }))
                bLoaded = FALSE;
            if (!bLoaded) {
                EXPECT_TRUE(pBoard->GetObjects().empty()) << nCut;
            }
        }
    }
    // A huge element count, just behind the coordinate system's record, is refused before
    // anything is made.
    const size_t nCountAt = Record([&](CEasyFile* p) { return m_pBoard->CPgcCoord::SaveToStream(p); }).size();
    // The qualified call above writes the coordinate system's part alone, so its length is the
    // offset of the element count; everything up to there is kept intact.
    std::vector<BYTE> bytes(saved.begin(), saved.begin() + static_cast<long>(nCountAt));
    const LONG nHuge = 0x7FFFFFFF;
    const BYTE* pHuge = reinterpret_cast<const BYTE*>(&nHuge);
    bytes.insert(bytes.end(), pHuge, pHuge + sizeof(nHuge));
    CPgCollect* pBoard = Board();
    // The count is the largest LONG and no element follows. The load must throw, not return FALSE,
    // and leave the board empty.
    EXPECT_TRUE(ThrowsException([&] { Replay(bytes, [&](CEasyFile* p) { return pBoard->LoadFromStream(p); }); }));
    EXPECT_TRUE(pBoard->GetObjects().empty());
}

} // namespace pgcollecttest

namespace pgcollecttest {

TEST_F(PgCollect, AnOldGraphBecomesABoardAndPassesOverKindsNotBuilt)
{
    CLegacyGraphWriter writer(m_pBoard);
    writer.Point(71, POINT{300, 400});
    // An analytic curve: this program has no such kind here, so its body is passed over.
    writer.Record(28120, 72);
    writer.Point(73, POINT{-5, 9});
    CPgCollect* pBoard = Board();
    // Unlike a paste, this load keeps the ids of the record, so 71 and 73 appear as written while
    // 72 leaves no trace.
    ASSERT_TRUE(Replay(writer.Bytes(), [&](CEasyFile* p) { return pBoard->LoadLegacyGraph(p); }));
    ASSERT_EQ(IdsOf(pBoard->GetObjects()), (std::vector<LONG>{71, 73}));
    // The negative coordinate comes from the record behind the skipped one, so it is right only if
    // the reader went on exactly where that body ended.
    EXPECT_EQ(ImplOf<CTestPoint>(pBoard->GetObjects()[1])->GetPos().x, -5);
    EXPECT_EQ(pBoard->GetDrawOrder(), pBoard->GetObjects());
    EXPECT_TRUE(pBoard->IsShown());
    // The two scales differ, so an exchange of x and y would show.
    EXPECT_EQ(pBoard->Settings().dXScale, 2.0);
    EXPECT_EQ(pBoard->Settings().dYScale, 1.0);
    EXPECT_STREQ(pBoard->Settings().szNames[0], "x");
    // A known kind that is not built here is passed over silently, in contrast to the unknown
    // class of the next test.
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(PgCollect, AnOldGraphWithAnUnknownRecordFailsOnceAndStaysEmpty)
{
    CLegacyGraphWriter writer(m_pBoard);
    writer.Point(71, POINT{300, 400});
    // The point before it has already been read when the unknown class word turns up, so the load
    // has an element to give back.
    writer.Record(28999, 72);
    CPgCollect* pBoard = Board();
    EXPECT_FALSE(Replay(writer.Bytes(), [&](CEasyFile* p) { return pBoard->LoadLegacyGraph(p); }));
    EXPECT_TRUE(pBoard->GetObjects().empty());
    EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
    // Cut short anywhere, it fails the same way.
    const std::vector<BYTE> bytes = writer.Bytes();
    // The cuts go in steps of 53 and stop more than 40 bytes before the end. The 40 is added on
    // the left because subtracting it from an unsigned size below 40 would wrap round.
    for (size_t nCut = 0; nCut + 40 < bytes.size(); nCut += 53) {
        CPgCollect* pCut = Board();
        // Here a cut must give FALSE; an exception would fail the test, unlike with the board's
        // own records.
        EXPECT_FALSE(Replay(std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nCut)),
                            [&](CEasyFile* p) { return pCut->LoadLegacyGraph(p); }));
        EXPECT_TRUE(pCut->GetObjects().empty());
    }
}

} // namespace pgcollecttest

