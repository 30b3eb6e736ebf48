/*
 * Tests of the structure as a container: saving and loading, ids, selection, hit testing, merging,
 * mouse and keyboard editing, and undo. The fixture turns a structure into bytes and back, so that
 * cases can compare two states byte by byte or damage a stream at a known offset. Editing cases
 * call the same handlers as mouse and key input and then count the atoms and bonds left. Crossings
 * and bounds are derived values, so a case that changes a flag or style recomputes them before it
 * looks.
 */
#include "chemistry/structures/CDCollect.h"

#include <cstring>

#include "chemistry/tests/ChemTestSupport.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "mathkit/tests/StyledTestSurface.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"
#include "view/SelectTrackRecord.h"

using chemtest::ChemTest;

namespace {

class StructureTest : public ChemTest {
protected:
    std::vector<BYTE> Saved(CCDCollect* pStructure)
    {
        CMemFile memory;
        CEasyFile file(&memory);
        // EXPECT and not ASSERT, because a fatal assertion can't be used in a function that
        // returns a value.
        EXPECT_TRUE(pStructure->SaveToStream(&file));
        std::vector<BYTE> bytes(static_cast<size_t>(memory.GetLength()));
        memory.SeekToBegin();
        memory.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
    // FALSE when the load refused; an archive exception counts as a refusal too.
    BOOL Load(CCDCollect* pStructure, const std::vector<BYTE>& bytes)
    {
        CMemFile memory;
        memory.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        memory.SeekToBegin();
        CEasyFile file(&memory);
        // Holds the document in its load mode for the length of this call and ends with the scope,
        // also when the load throws.
        CLoadModeScope mode(m_pDoc, kLoadModeDocument);
        try {
            return pStructure->LoadFromStream(&file);
        } catch (CException* e) {
            // The exception is thrown as a pointer, so the handler has to release it.
            e->Delete();
            return FALSE;
        }
    }
    CCDCollect* Benzene(POINT centre)
    {
        CCDCollect* pStructure = NewStructure();
        std::vector<CCDPointIF*> atoms = AddChain(pStructure, chemtest::HexagonPoints(centre, 1000), kBondSingle, TRUE);
        for (int i : {0, 2, 4})
            atoms[static_cast<size_t>(i)]->GetBond(atoms[static_cast<size_t>(i)]->GetBondCount() - 1)->SetStyle(kBondDouble);
        // The styles were changed after the chain was built, so everything derived from them is
        // computed again.
        pStructure->RecomputeAll();
        return pStructure;
    }
};

TEST_F(StructureTest, AnEmptyStructureSavesNoElementsAndHasTheLeastBounds)
{
    CCDCollect* pStructure = NewStructure();
    const std::vector<BYTE> bytes = Saved(pStructure);
    ASSERT_EQ(bytes.size(), kDrawableRecordSize + 4);
    // Starts at -1 so that the zero expected below can only come from the saved bytes.
    LONG nCount = -1;
    std::memcpy(&nCount, bytes.data() + kDrawableRecordSize, 4);
    EXPECT_EQ(nCount, 0);
    RECT rc;
    pStructure->GetBounds(&rc);
    // With no elements the bounds are the margin alone, 100 to each side of the origin.
    EXPECT_EQ(rc.left, -100);
    EXPECT_EQ(rc.bottom, 100);
    EXPECT_EQ(pStructure->GetCapabilities(), kChemCapsHandles | kChemCaps3DOff);
}

TEST_F(StructureTest, ASavedStructureLoadsWithItsOrderIdsLinksBoundsAndThreeDFlag)
{
    CCDCollect* pStructure = Benzene(POINT{3000, 3000});
    pStructure->Set3DDisplay(TRUE);
    // Brings the stored rectangle up to date with the new flag before saving, since the copy's
    // rectangle is compared with it below.
    pStructure->UpdateBounds();
    const std::vector<BYTE> bytes = Saved(pStructure);
    CCDCollect* pCopy = NewStructure();
    ASSERT_TRUE(Load(pCopy, bytes));
    ASSERT_EQ(pCopy->GetElementCount(), pStructure->GetElementCount());
    for (int i = 0; i < pCopy->GetElementCount(); ++i) {
        EXPECT_EQ(pCopy->GetElement(i)->GetId(), pStructure->GetElement(i)->GetId());
        EXPECT_EQ(pCopy->GetElement(i)->GetClassTypeId(), pStructure->GetElement(i)->GetClassTypeId());
    }
    EXPECT_TRUE(pCopy->Is3DDisplay());
    // The ring has six atoms before its bonds, so element 6 is the first bond. It is looked up by
    // id in the copy, which also shows that the ids lead to the right kind of element.
    const auto* pBond = static_cast<CCDBondIF*>(pCopy->FindElementById(pStructure->GetElement(6)->GetId()));
    ASSERT_TRUE(pBond->IsBond());
    // The link must point to the atom in the copy that has the stored id, and the next line checks
    // the way back from atom to bond.
    EXPECT_EQ(pBond->GetFirstAtom(), pCopy->FindElementById(pBond->GetFirstAtomId()));
    EXPECT_EQ(pBond->GetFirstAtom()->IndexOfBond(pBond) >= 0, true);
    EXPECT_EQ(std::memcmp(&pCopy->GetBoundsRect(), &pStructure->GetBoundsRect(), sizeof(RECT)), 0);
    EXPECT_EQ(Saved(pCopy), bytes) << "saving again gives the same bytes";
}

TEST_F(StructureTest, AMalformedStreamFailsItsLoadAndLeavesNothing)
{
    CCDCollect* pStructure = Benzene(POINT{3000, 3000});
    const std::vector<BYTE> good = Saved(pStructure);
    struct Case {
        const char* pszName;
        std::vector<BYTE> bytes;
        BOOL bMessage;
    };
    // Each case damages one field of a good stream, so a refusal can be traced to that field. The
    // element count follows the drawable record, and the first element's type follows the count.
    std::vector<BYTE> unknownType = good;
    const WORD wUnknown = 27030;   // labels are not an element class yet
    std::memcpy(unknownType.data() + kDrawableRecordSize + 4, &wUnknown, 2);
    std::vector<BYTE> hugeCount = good;
    const LONG nHuge = 0x7FFFFFF0;
    // Almost the largest 32-bit value: the load has to refuse it without first making room for
    // that many elements.
    std::memcpy(hugeCount.data() + kDrawableRecordSize, &nHuge, 4);
    std::vector<BYTE> atomCount = good;
    // The first element is an atom: type, packed, id, x, y, label id, radius, then its count.
    std::memcpy(atomCount.data() + kDrawableRecordSize + 4 + 2 + 24, &nHuge, 4);
    std::vector<BYTE> farAtom = good;
    // x of the first atom, beyond any drawing.
    const LONG nFar = 1L << 27;
    // Eight bytes past the type: the packed value and the id come before x.
    std::memcpy(farAtom.data() + kDrawableRecordSize + 4 + 2 + 8, &nFar, 4);
    // Seven bytes short, so the stream ends inside the last element.
    std::vector<BYTE> cut(good.begin(), good.end() - 7);
    const Case kCases[] = {{"unknown type", unknownType, TRUE},
                           {"element count", hugeCount, FALSE},
                           {"bond count", atomCount, FALSE},
                           {"atom beyond any drawing", farAtom, TRUE},
                           {"cut short", cut, FALSE}};
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Message boxes gather in the host, so those of the case before must go first.
        CHeadlessHost::Get().ClearMessageBoxes();
        CCDCollect* pCopy = NewStructure();
        EXPECT_FALSE(Load(pCopy, c.bytes));
        // A load that fails halfway must drop the elements it had already read.
        EXPECT_EQ(pCopy->GetElementCount(), 0);
        EXPECT_TRUE(pCopy->Crossings().empty());
        const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
        // Only an unknown type and an atom out of range are reported to the user; the other three
        // fail silently.
        EXPECT_EQ(boxes.size(), c.bMessage ? 1u : 0u);
        if (!boxes.empty()) {
            EXPECT_NE(boxes.front().strText.Find(u"高版本"), -1);
        }
    }
}

TEST_F(StructureTest, PastedCopiesGetIdsOfTheirOwn)
{
    CCDCollect* pStructure = Benzene(POINT{3000, 3000});
    CMemFile memory;
    CEasyFile file(&memory);
    // The state is written once and read twice, like one clipboard content pasted two times.
    pStructure->WriteState(&file);
    std::vector<LONG> arrIds;
    for (CCDBase* pElement : pStructure->Elements())
        arrIds.push_back(pElement->GetId());
    for (int nPaste = 0; nPaste < 2; ++nPaste) {
        memory.SeekToBegin();
        CCDCollect* pCopy = NewStructure();
        pCopy->ReadState(&file, nullptr);
        ASSERT_EQ(pCopy->GetElementCount(), pStructure->GetElementCount());
        for (CCDBase* pElement : pCopy->Elements()) {
            // The list grows with each element checked, so the second paste is compared with the
            // original, with the first paste and with its own earlier elements.
            EXPECT_EQ(std::count(arrIds.begin(), arrIds.end(), pElement->GetId()), 0);
            arrIds.push_back(pElement->GetId());
            if (pElement->IsBond()) {
                // Bonds name their atoms by id, so giving out new ids must not cut these links.
                EXPECT_NE(static_cast<CCDBondIF*>(pElement)->GetFirstAtom(), nullptr);
            }
        }
    }
}

TEST_F(StructureTest, DeletingKeepsAtomsThatStillHaveBonds)
{
    CCDCollect* pChain = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pChain, {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}});
    // The middle bond of three. Each of its atoms still has another bond, so four atoms and two
    // bonds remain.
    pChain->SelectElement(atoms[1]->GetBond(1));
    pChain->DeleteSelectedElements();
    EXPECT_EQ(CountOfType(pChain, kTypeIdChemAtom), 4);
    EXPECT_EQ(CountOfType(pChain, kTypeIdChemBond), 2);
    EXPECT_EQ(atoms[1]->GetBondCount(), 1);

    CCDCollect* pPair = NewStructure();
    std::vector<CCDPointIF*> two = AddChain(pPair, {{0, 0}, {1000, 0}});
    pPair->SelectElement(two[0]->GetBond(0));
    // The Delete key. The pair's only bond goes and both atoms are left without one, so they go
    // too. The handler returns FALSE to tell that nothing remains.
    EXPECT_FALSE(pPair->OnKeyDown(0x2E, 1, 0)) << "the structure is empty afterwards";
    EXPECT_EQ(pPair->GetElementCount(), 0);
}

TEST_F(StructureTest, WholeSelectionCountsTheClosureOfTheSelection)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}, {2000, 0}});
    EXPECT_TRUE(pStructure->IsWholeStructureSelected()) << "nothing selected";
    // A selected bond brings its two end atoms with it. The third atom and the second bond are
    // still missing here, and the second selection below adds both.
    pStructure->SelectElement(atoms[0]->GetBond(0));
    EXPECT_FALSE(pStructure->IsWholeStructureSelected());
    pStructure->SelectElement(atoms[1]->GetBond(1));
    EXPECT_TRUE(pStructure->IsWholeStructureSelected());
}

TEST_F(StructureTest, CrossingBondsGetAWhiteGapOnlyWithThreeDDisplay)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> a = AddChain(pStructure, {{0, 1000}, {2000, 1000}}, kBondBold);
    std::vector<CCDPointIF*> b = AddChain(pStructure, {{1000, 0}, {1000, 2000}}, kBondBold);
    // Crossings are found while the bounds are updated, so the call is repeated after the flag
    // changes.
    pStructure->UpdateBounds();
    EXPECT_TRUE(pStructure->Crossings().empty());
    pStructure->Set3DDisplay(TRUE);
    pStructure->UpdateBounds();
    ASSERT_EQ(pStructure->Crossings().size(), 1u);
    EXPECT_EQ(pStructure->Crossings().front()->pLower, a[0]->GetBond(0)) << "the bond with the smaller index";

    CActiveViewAt96 view;
    CUnitMapper mapper;
    mapper.SetResolution(96, 96);
    mapper.SetZoom(4000);
    CStyledSurface surface(800, 800);
    pStructure->Draw(surface.DC(), &mapper, 0);
    // The gap reaches 0.8 mm beyond the lower bond's half width; a point between the two lies
    // on the upper bond's ink and is white.
    POINT centre = {1000, 1000}, onUpper = {1000, 1000 - 40}, onLower = {1000 - 60, 1000};
    // The second point is 40 units up the vertical bond and the third 60 units along the
    // horizontal one, so each tests one bond away from the shared centre.
    POINT pts[3] = {centre, onUpper, onLower};
    mapper.LogicalToDevicePoints(pts, 3);
    EXPECT_TRUE(surface.IsInked(pts[0].x, pts[0].y)) << "the lower bond lies on top";
    EXPECT_FALSE(surface.IsInked(pts[1].x, pts[1].y)) << "the upper bond has a gap";
    EXPECT_TRUE(surface.IsInked(pts[2].x, pts[2].y));

    // Bonds that meet at an atom never cross.
    AddBond(pStructure, a[1], b[1]);
    pStructure->UpdateBounds();
    // The new bond shares an end atom with each of the two others, so the count stays at the one
    // real crossing.
    EXPECT_EQ(pStructure->Crossings().size(), 1u);
}

TEST_F(StructureTest, HitElementPrefersAtomsOverBonds)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}});
    // The point is within reach of both the bond's end and the atom there, and the atom wins.
    EXPECT_EQ(pStructure->HitElement(POINT{1000, 10}, 0), pStructure->FindElementIndex(atoms[1]));
    EXPECT_EQ(pStructure->HitElement(POINT{500, 5}, 0), pStructure->FindElementIndex(atoms[0]->GetBond(0)));
    EXPECT_EQ(pStructure->HitElement(POINT{500, 400}, 0), -1);
}

TEST_F(StructureTest, HitCodesAndCursorsFollowTheSelection)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{1000, 1000}, {3000, 1000}, {3000, 3000}});
    const POINT onBond = {2000, 1000};
    EXPECT_EQ(pStructure->HitTestHandles(&onBond, 0), kChemHitElement);
    EXPECT_EQ(pStructure->GetCursorForPoint(onBond), 30);
    // Marks the structure as selected in the view. The same point then gives a different hit code,
    // although no element inside it is selected yet.
    m_link.m_arrSelected = {pStructure};
    EXPECT_EQ(pStructure->HitTestHandles(&onBond, 0), kChemHitElementSelected);
    const POINT inside = {1500, 2500};
    // Inside the bounds but far from both bonds: being within the rectangle alone is no hit.
    EXPECT_EQ(pStructure->HitTestHandles(&inside, 0), 0);

    pStructure->SelectElement(atoms[0]->GetBond(0));
    pStructure->SelectElement(atoms[1]->GetBond(1));
    RECT rc = pStructure->GetSelectionRect();
    ::InflateRect(&rc, 100, 100);
    const POINT topRight = {rc.right, rc.top}, bottomLeft = {rc.left, rc.bottom};
    EXPECT_EQ(pStructure->HitSelection(topRight, 0), 3);
    EXPECT_EQ(pStructure->GetCursorForPoint(topRight), 4);
    EXPECT_EQ(pStructure->HitSelection(bottomLeft, 0), 7);
    // Opposite corners share one cursor, as both resize along the same diagonal.
    EXPECT_EQ(pStructure->GetCursorForPoint(bottomLeft), 4);
    // The point that hit an element before now means a move, because its bond belongs to the
    // selection.
    EXPECT_EQ(pStructure->HitSelection(onBond, 0), kChemHitMove);
    EXPECT_EQ(pStructure->GetCursorForPoint(onBond), 0);

    // Rotating replaces the resize handles' role here: the centre mark and the knob are now what
    // is hit.
    m_link.m_bRotate = TRUE;
    const POINT centre = pStructure->GetCentreMark();
    EXPECT_EQ(pStructure->HitSelection(centre, 0), kChemHitCentre);
    // The knob sits 44 pixels out along the mark's angle (0: to the right).
    const int nKnob = GetObjectViewLink()->GetUnitMapper().DeviceToLogicalLength(44, kAxisX);
    const POINT knob = {centre.x + nKnob, centre.y};
    EXPECT_EQ(pStructure->HitSelection(knob, 0), kChemHitRotate);
    EXPECT_EQ(pStructure->GetCursorForPoint(knob), 15);
}

TEST_F(StructureTest, MergingJoinsAtomsAtTheSamePlaceAndKeepsSharedBondsOnce)
{
    CCDCollect* pTarget = NewStructure();
    AddChain(pTarget, {{0, 0}, {1000, 0}, {2000, 0}});
    CCDCollect* pOther = NewStructure();
    std::vector<CCDPointIF*> other = AddChain(pOther, {{1000, 0}, {2000, 0}, {2000, 1000}});
    pOther->SelectElement(other[2]);
    pOther->Set3DDisplay(TRUE);
    // Two atoms and the bond between them lie at the same places in both structures. Six atoms
    // become 4 and four bonds become 3, and the other structure gives up all its elements.
    pTarget->MergeStructure(pOther, TRUE);
    EXPECT_EQ(pOther->GetElementCount(), 0);
    EXPECT_EQ(CountOfType(pTarget, kTypeIdChemAtom), 4);
    EXPECT_EQ(CountOfType(pTarget, kTypeIdChemBond), 3);
    EXPECT_TRUE(pTarget->Is3DDisplay());
    // The selection travels with the merged atom, and the 3D flag is taken over as well.
    EXPECT_EQ(pTarget->Selection().size(), 1u);
    const int nCorner = pTarget->FindAtomAt(POINT{2000, 0});
    ASSERT_GE(nCorner, 0);
    // The corner has one bond from each structure; the shared bond is not counted twice.
    EXPECT_EQ(static_cast<CCDPointIF*>(pTarget->GetElement(nCorner))->GetBondCount(), 2);
}

TEST_F(StructureTest, ADraggedAtomJoinsTheAtomItIsDroppedOnAndADoubledBondGoes)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}, {1000, 1000}});
    CCDPointIF* pLoose = AddAtom(pStructure, POINT{3000, 3000});
    // Gives the loose atom a bond of its own, so the drop has to combine the bonds of two atoms.
    AddBond(pStructure, atoms[0], pLoose);
    pStructure->RecomputeAll();
    pStructure->SelectElement(pLoose);
    ASSERT_TRUE(pStructure->OnLButtonDown(0x20, 3000, 3000));
    pStructure->OnMouseMove(0x20, 2000, 1500);
    pStructure->OnMouseMove(0x20, 1000, 1000);
    // Before the drop there are 4 atoms and 3 bonds. The atom landed on goes and its bond to
    // (1000, 0) passes to the dropped one, which leaves 3 atoms and still 3 bonds.
    ASSERT_TRUE(pStructure->OnLButtonUp(0x20, 1000, 1000));
    // The dropped atom stays and takes the bonds of the atom it landed on.
    EXPECT_EQ(CountOfType(pStructure, kTypeIdChemAtom), 3);
    EXPECT_EQ(CountOfType(pStructure, kTypeIdChemBond), 3);
    ASSERT_GE(pStructure->FindElementIndex(pLoose), 0);
    EXPECT_EQ(pLoose->GetBondCount(), 2);
    EXPECT_EQ(pLoose->GetPos().x, 1000);
    EXPECT_EQ(pLoose->GetPos().y, 1000);

    // Dropped onto its neighbour, the bond between them would join an atom to itself and
    // the two bonds to the first atom would double: both go.
    pStructure->ClearSelection();
    pStructure->SelectElement(pLoose);
    ASSERT_TRUE(pStructure->OnLButtonDown(0x20, 1000, 1000));
    pStructure->OnMouseMove(0x20, 1000, 0);
    // Of the 3 bonds one would now start and end at the same atom and two would join the same
    // pair, so a single bond between two atoms is left.
    pStructure->OnLButtonUp(0x20, 1000, 0);
    EXPECT_EQ(CountOfType(pStructure, kTypeIdChemAtom), 2);
    EXPECT_EQ(CountOfType(pStructure, kTypeIdChemBond), 1);
}

TEST_F(StructureTest, AnArrowKeyNudgesBySmallStepsAndNeverJoins)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}});
    // Placed exactly where one nudge of 81 units ends, so a nudge that joined atoms as a drop does
    // would be noticed.
    CCDPointIF* pNear = AddAtom(pStructure, POINT{1081, 0});
    pStructure->SelectElement(atoms[1]);
    // The right arrow key.
    EXPECT_TRUE(pStructure->OnKeyDown(0x27, 1, 0));
    EXPECT_EQ(atoms[1]->GetPos().x, 1081);
    EXPECT_EQ(pStructure->FindElementIndex(pNear) >= 0, true) << "the nudge did not join the atoms";
    EXPECT_EQ(CountOfType(pStructure, kTypeIdChemAtom), 3);
}

TEST_F(StructureTest, ADrawnBondStartsAtTheSnapPointAndEndsAtTheDefaultLength)
{
    CCDCollect* pStructure = NewStructure();
    pStructure->SetDrawingType(kTypeIdChemBond, kBondWedge);
    // Far from the press at (500, 500), and the bond still starts at the press: its end below is
    // counted from there.
    pStructure->SetSnapPoint(POINT{-1000, -1000});
    ASSERT_EQ(pStructure->BeginDrawing(0, 500, 500), 1);
    // The pointer is about 1 degree off the horizontal, so the bond snaps level and ends 403 units
    // to the right whatever the drag's length.
    pStructure->TrackDrawing(0, 1500, 520);
    ASSERT_EQ(pStructure->EndDrawing(0, 1500, 520), 1);
    ASSERT_EQ(pStructure->GetElementCount(), 3);
    // A drawn bond comes first in the element order, ahead of its two atoms, unlike in the chains
    // built by the fixture.
    auto* pBond = static_cast<CCDBondIF*>(pStructure->GetElement(0));
    ASSERT_TRUE(pBond->IsBond());
    EXPECT_EQ(pBond->GetStyle(), kBondWedge);
    EXPECT_EQ(pBond->GetSecondAtom()->GetPos().x, 500 + 403);
    EXPECT_EQ(pBond->GetSecondAtom()->GetPos().y, 500);
    EXPECT_EQ(pStructure->Selection().size(), 1u);
    // Drawing is over after one bond; the type falls back to -1 and has to be set again for the
    // next.
    EXPECT_EQ(pStructure->GetDrawingType(), -1);
}

TEST_F(StructureTest, TheJournalUndoesADeleteInsideTheStructure)
{
    CCDCollect* pStructure = NewStructure(TRUE);
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}, {2000, 0}, {3000, 0}});
    // Taken before anything is selected. The undone state matches it although a bond is selected
    // again by then, so the selection is not part of the saved bytes.
    const std::vector<BYTE> before = Saved(pStructure);
    CUndoRedo* pJournal = m_pDoc->GetUndoJournal();
    ASSERT_NE(pJournal, nullptr);
    pStructure->SelectElement(atoms[1]->GetBond(1));
    pJournal->BeginRecord(kUndoKindObject14);
    // The page and object number go in first, ahead of the state, so that undo can find the
    // structure. The state must be saved before the key deletes anything.
    pJournal->GetCurrentFile()->WriteLong(pStructure->GetPageIndex());
    pJournal->GetCurrentFile()->WriteLong(pStructure->GetObjectId());
    pStructure->SaveUndoState(kUndoKindObject14);
    pStructure->OnKeyDown(0x2E, 1, 0);
    pJournal->CommitRecord();
    ASSERT_EQ(CountOfType(pStructure, kTypeIdChemBond), 2);
    const std::vector<BYTE> after = Saved(pStructure);
    pJournal->Undo();
    EXPECT_EQ(Saved(pStructure), before);
    // Undo brings back the selection along with the deleted bond.
    ASSERT_EQ(pStructure->Selection().size(), 1u);
    EXPECT_TRUE(pStructure->Selection().front()->IsBond());
    pJournal->Redo();
    EXPECT_EQ(Saved(pStructure), after);
}

// The view's whole-structure move: every step moves by its own delta, and the release adds
// nothing more, so the atoms end moved once by the total; an offset moves them back.
TEST_F(StructureTest, AWholeStructureTrackMovesEveryAtomOnceByItsTotal)
{
    CCDCollect* pStructure = NewStructure();
    std::vector<CCDPointIF*> atoms = AddChain(pStructure, {{0, 0}, {1000, 0}});
    // Zeroed, so the first step starts from (0, 0).
    SelectTrackRecord track{};
    pStructure->BeginMoveTrack(reinterpret_cast<LPARAM>(&track));
    for (POINT pt : {POINT{100, 50}, POINT{300, 200}}) {
        track.ptPrev = track.ptCur;
        track.ptCur = pt;
        // The steps are (100, 50) and then (200, 150), which add up to (300, 200). Applying the
        // totals at each step would give 400 in x instead.
        track.dxStep = track.ptCur.x - track.ptPrev.x;
        track.dyStep = track.ptCur.y - track.ptPrev.y;
        track.dxTotal = pt.x;
        track.dyTotal = pt.y;
        pStructure->TrackMove(reinterpret_cast<LPARAM>(&track));
    }
    pStructure->EndMoveTrack(reinterpret_cast<LPARAM>(&track));
    EXPECT_EQ(atoms[0]->GetPos().x, 300);
    EXPECT_EQ(atoms[0]->GetPos().y, 200);
    EXPECT_EQ(atoms[1]->GetPos().x, 1300);
    // The atom now at x = 300 less the margin of 100, so the bounds have followed the move.
    EXPECT_EQ(pStructure->GetBoundsRect().left, 300 - 100);
    pStructure->OffsetBy(-300, -200);
    EXPECT_EQ(atoms[0]->GetPos().x, 0);
    EXPECT_EQ(atoms[1]->GetPos().y, 0);
}

} // namespace
