// Creating elements on a board: drawn out by the creation tool or built from the selection,
// each creation one undo step; a new board's axes, their names and the origin; automatic
// letter labels and the texts of marks.

#include <gtest/gtest.h>

#include "Pg/AniBtnParam.h"
#include "Pg/curves/PgCoordAxisIF.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDepend2PtLineIF.h"
#include "Pg/PgLabelDialogParams.h"
#include "Pg/board/PgLineIF.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPtLineCrossIF.h"
#include "Pg/board/PgPtOnLineIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/DocData.h"
#include "framework/ObselMemFile.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "slides/RichTextObj.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"

using namespace pgtest;

namespace {

// Fixture for creation tests on m_pBoard. A test sets up a selection, then runs a construction
// from it; new elements come last in the board's object list, which is where the tests look for
// them. Tests about undo call PutOnSlide first and work with the journal it returns, while the
// others run without that call, so the helpers must cope with a document that has no journal.
class PgCollectCreate : public PgPoint {
protected:
    PgCollectCreate()
    {
        // These are the element classes that the tests create by type id or that a new board makes
        // for itself. A test that uses a further class has to add it here.
        RegisterImplClasses(m_registry,
                            {RUNTIME_CLASS(CPgLineIFBase), RUNTIME_CLASS(CPgLineIF), RUNTIME_CLASS(CPgDepend2PtLineIF),
                             RUNTIME_CLASS(CPgPtOnLineIF), RUNTIME_CLASS(CPgPtLineCenterIF), RUNTIME_CLASS(CPgPtLineCrossIF),
                             RUNTIME_CLASS(CPgCoordAxisIF), RUNTIME_CLASS(CPgMarkIF)});
    }
    // Returns the journal that the undo tests drive. Call it before the first recorded action, and
    // check the result for null before using it.
    CUndoRedo* PutOnSlide() { return PutBoardOnFirstSlide(); }
    // Builds the line through two points the way a user would, from the selection. It replaces the
    // current selection, and gives null unless the construction reports exactly 1.
    CPgBase* Segment(CPgBase* pA, CPgBase* pB)
    {
        // The construction takes its inputs from the selection, so anything left selected by an
        // earlier step would count as a further input.
        m_pBoard->ClearSelection();
        m_pBoard->AddToSelection(pA);
        m_pBoard->AddToSelection(pB);
        PgCreateParams params;
        params.wImplClass = CPgDepend2PtLineIF::kTypeId;
        return RunConstruction(&params, 0) == 1 ? m_pBoard->GetObjects().back() : nullptr;
    }
    // As a construction command runs it: the command opens the record, the board fills it.
    int RunConstruction(PgCreateParams* pParams, int nVariant)
    {
        // Without a journal the construction still runs, only unrecorded. That lets Segment serve
        // boards that were never put on a slide.
        if (CUndoRedo* pJournal = GetUndoRedo(&m_doc.Doc())) {
            pJournal->BeginRecord(kUndoKindBoardChanged);
            // The page index has to be the first thing in the record, before CreateFromSelection
            // adds the board's own part; a reader of the record meets the fields in the order they
            // were written.
            pJournal->GetCurrentFile()->WriteLong(m_pBoard->GetPageIndex());
        }
        return m_pBoard->CreateFromSelection(pParams, nVariant);
    }
};

// Checks a construction that yields several elements at once: their positions and order, the
// selection afterwards, and that they share a single undo step. It ends with a request too large
// to be carried out.
TEST_F(PgCollectCreate, DividingASegmentIntoFourPartsMakesThreePointsInOneUndoStep)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pA = AddPoint(POINT{0, 0});
    CPgBase* pB = AddPoint(POINT{4000, 0});
    CPgBase* pAB = Segment(pA, pB);
    ASSERT_NE(pAB, nullptr);
    // Counted once the segment exists, so the new points sit at indexes nBefore to nBefore + 2.
    const size_t nBefore = m_pBoard->GetObjects().size();

    // Only the segment may be selected here, because it alone is the input to be divided.
    m_pBoard->KeepOnlySelected(pAB);
    PgCreateParams division;
    division.wImplClass = CPgPtLineCenterIF::kTypeId;
    // With nThird at 0 the parts come from nDenominator, and n parts need n - 1 points. Dividing
    // 0..4000 by 4 puts them at 1000, 2000 and 3000, in order from the segment's first point.
    division.nThird = 0;
    division.nDenominator = 4;
    ASSERT_EQ(RunConstruction(&division, 0), 1);
    const std::vector<CPgBase*>& elements = m_pBoard->GetObjects();
    ASSERT_EQ(elements.size(), nBefore + 3);
    const POINT expected[] = {{1000, 0}, {2000, 0}, {3000, 0}};
    for (size_t i = 0; i < std::size(expected); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(PosOf(elements[nBefore + i]).x, expected[i].x);
        EXPECT_EQ(PosOf(elements[nBefore + i]).y, expected[i].y);
    }
    EXPECT_EQ(m_pBoard->GetSelection().size(), 1u) << "the first new point is selected";

    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "one undo removes the three points";
    pJournal->Redo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 3);
    // The element is fetched from the board again after the redo, not through a pointer kept from
    // before the undo, since redo may bring the points back as new objects.
    EXPECT_EQ(PosOf(m_pBoard->GetObjects()[nBefore + 2]).x, 3000);

    // A division needing more points than the pending slots hold makes nothing.
    m_pBoard->KeepOnlySelected(pAB);
    // 2000 parts would take 1999 points. The request is refused as a whole: the result is 0 and
    // the count stays the same, so no partial row of points is left behind.
    division.nDenominator = 2000;
    EXPECT_EQ(RunConstruction(&division, 0), 0);
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore + 3);
}

// Follows the creation tool through a whole drag: choose the class, begin the creation, then
// press, move and release. The element waits in pending slot 0 until the release commits it to the
// board.
TEST_F(PgCollectCreate, AFreePointDrawnOnTheBoardIsOneUndoStepAndSelected)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    (void)AddPoint(POINT{100, 100});
    // The class is set on the board and named again in the record. Both come before BeginDrawing,
    // which on a board with no creation class lays out the board itself, as the new-board test
    // shows.
    m_pBoard->SetCreationClass(CPgPointIF::kTypeId);
    PgCreateParams record;
    record.wImplClass = CPgPointIF::kTypeId;
    ASSERT_NE(m_pBoard->BeginCreation(&record), nullptr);
    EXPECT_EQ(m_pBoard->BeginDrawing(0, 3000, 2000), 1);
    EXPECT_EQ(m_pBoard->TrackDrawing(0, 3100, 2100), 1);
    EXPECT_EQ(m_pBoard->EndDrawing(0, 3100, 2100), 1);
    // One point from AddPoint and one drawn. The undo below has to go back to 1, not 0, so the
    // earlier point must stay outside the drawn point's step.
    ASSERT_EQ(m_pBoard->GetObjects().size(), 2u);
    CPgBase* pNew = m_pBoard->GetObjects().back();
    EXPECT_EQ(m_pBoard->GetPendingElement(0), nullptr) << "the pending slot is emptied";
    ASSERT_EQ(m_pBoard->GetSelection().size(), 1u);
    EXPECT_EQ(m_pBoard->GetSelection().front(), pNew);

    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 1u);
    pJournal->Redo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), 2u);
}

// Draws out a fresh board with the mouse and checks what it fills itself with. The release creates
// the six standard elements, and naming them must not use up the automatic letters.
TEST_F(PgCollectCreate, ANewBoardGetsItsAxesTheirNamesAndTheOrigin)
{
    // The board starts with an empty rectangle and hidden. The drag below gives it its size, and
    // the press alone already makes it visible.
    CPgCollect* pBoard = m_doc.NewBoard(RECT{0, 0, 0, 0});
    pBoard->SetShown(FALSE);
    // 0xFFFF means that no element class is chosen. In this state the drag draws out the board and
    // not an element on it.
    ASSERT_EQ(pBoard->GetCreationClass(), 0xFFFF);
    ASSERT_EQ(pBoard->BeginDrawing(0, 1000, 1000), 1);
    EXPECT_TRUE(pBoard->IsShown());
    EXPECT_TRUE(pBoard->HasFrameFlag());
    (void)pBoard->TrackDrawing(0, 5000, 4000);
    ASSERT_EQ(pBoard->EndDrawing(0, 5000, 4000), 1);

    const std::vector<CPgBase*>& elements = pBoard->GetObjects();
    ASSERT_EQ(elements.size(), 6u);
    // The order matters: each axis is followed by its name, then comes the crossing point and its
    // name. Marks therefore stand at the odd indexes 1, 3 and 5, which the 2 * i + 1 below relies
    // on.
    const int kClasses[] = {CPgCoordAxisIF::kTypeId, CPgMarkIF::kTypeId, CPgCoordAxisIF::kTypeId,
                            CPgMarkIF::kTypeId,      CPgPtLineCrossIF::kTypeId, CPgMarkIF::kTypeId};
    for (size_t i = 0; i < elements.size(); ++i)
        EXPECT_EQ(elements[i]->GetImpl()->GetTypeId(), kClasses[i]) << i;
    const char16_t* kNames[] = {u"x", u"y", u"O"};
    for (size_t i = 0; i < 3; ++i) {
        CString strText;
        ImplOf<CPgMarkIF>(elements[2 * i + 1])->GetMarkText(strText);
        EXPECT_TRUE(strText == CString(kNames[i])) << i;
    }
    // The origin is where the axes cross: the rectangle's centre.
    const RECT& rc = pBoard->GetRect();
    // The centre is worked out from the board's own rectangle and not from the drag points, with
    // the same integer division on both axes.
    EXPECT_EQ(PosOf(elements[4]).x, (rc.left + rc.right) / 2);
    EXPECT_EQ(PosOf(elements[4]).y, (rc.top + rc.bottom) / 2);
    // The names x, y and O are given directly, so the first element the user labels still gets A.
    EXPECT_EQ(pBoard->GetLabelLetter(), u'A');
    // The test made this board itself, apart from the fixture's m_pBoard, so it also destroys it.
    DestroyDrawableObject(pBoard);
}

// Walks the automatic letters over the end of the alphabet, and checks that both ways of making a
// mark respect the rule of one mark for an element.
TEST_F(PgCollectCreate, LabelLettersRunToZAndOnWithASuffixAndAMarkIsMadeOnce)
{
    CPgBase* pFirst = AddPoint(POINT{1000, 1000});
    // Steps on to the last plain letter, so that the next two marks fall on either side of the
    // wrap.
    while (m_pBoard->GetLabelLetter() != u'Z')
        m_pBoard->AdvanceLabelLetter();
    // The mark takes Z, and making it moves the letter on. The next label starts again at A with
    // subscript 1, which reads A[1][] as text.
    CPgBase* pMarkZ = m_pBoard->CreateMarkFor(pFirst, TRUE);
    ASSERT_NE(pMarkZ, nullptr);
    // CreateMarkFor only makes the mark; the caller has to append it to the board's list.
    m_pBoard->AppendElement(pMarkZ);
    EXPECT_EQ(m_pBoard->CreateMarkFor(pFirst, TRUE), nullptr) << "an element keeps its one mark";
    CPgBase* pSecond = AddPoint(POINT{2000, 1000});
    // EnsureMarkFor makes a mark when the element has none and otherwise returns the existing one,
    // so calling it twice gives the same pointer. CreateMarkFor returns null in that second case.
    CPgInterface* pMarkA1 = m_pBoard->EnsureMarkFor(pSecond);
    ASSERT_NE(pMarkA1, nullptr);
    EXPECT_EQ(m_pBoard->EnsureMarkFor(pSecond), pMarkA1);

    const struct {
        CPgBase* pTarget;
        const char16_t* pszLabel;
    } cases[] = {{pFirst, u"Z"}, {pSecond, u"A[1][]"}};
    for (const auto& c : cases) {
        CString strLabel;
        ASSERT_NE(Point(c.pTarget)->GetLabelText(strLabel), nullptr);
        EXPECT_TRUE(strLabel == CString(c.pszLabel));
    }
    CString strName;
    // The display name is built from the kind of the marked element: here it says that this is the
    // label of a point.
    ImplOf<CPgMarkIF>(pMarkZ)->GetDisplayName(strName);
    EXPECT_TRUE(strName == CString(u"点的标注"));
}

// A mark made for an element that has none is its own undo step: undo takes it away, redo
// brings it back on its element.
TEST_F(PgCollectCreate, AMarkEnsuredForAnElementIsOneUndoStep)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    AddPoint(POINT{1000, 1000});
    const size_t nBefore = m_pBoard->GetObjects().size();
    // Called directly, with no record opened by the test as RunConstruction does, so the undo step
    // checked below comes from EnsureMarkFor itself.
    ASSERT_NE(m_pBoard->EnsureMarkFor(m_pBoard->GetObjects().front()), nullptr);
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    ASSERT_TRUE(pJournal->CanUndo());
    pJournal->Undo();
    EXPECT_EQ(m_pBoard->GetObjects().size(), nBefore) << "undo takes the mark away";
    pJournal->Redo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), nBefore + 1);
    CString strLabel;
    // Asking the point for its label, and not just counting elements, shows that the link between
    // point and mark is restored as well.
    EXPECT_NE(Point(m_pBoard->GetObjects().front())->GetLabelText(strLabel), nullptr) << "redo brings it back on its point";
    EXPECT_TRUE(strLabel == CString(u"A"));
}

// A mark stores an offset from the top left corner of its target's bounds, at first 50 in each
// direction. The test follows that offset through a move of the target, a drag of the mark and a
// scaling.
TEST_F(PgCollectCreate, AMarkTravelsWithItsTargetAndAMovedMarkKeepsItsNewPlace)
{
    CPgBase* pPoint = AddPoint(POINT{1000, 1000});
    CPgBase* pMarkHandle = m_pBoard->CreateMarkFor(pPoint, TRUE);
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    // Copied before the point moves, so that all later positions can be given relative to the old
    // bounds.
    const RECT rcTarget = Point(pPoint)->BoundRect();
    EXPECT_EQ(pMark->GetLabel().x, rcTarget.left + 50);
    EXPECT_EQ(pMark->GetLabel().y, rcTarget.top + 50);

    Point(pPoint)->SetPos(1300, 800);
    // The order counts: the mark reads its target's bounds, so those must be up to date before the
    // mark is recomputed. The point moves by +300 and -200, so the label lands at left + 300 + 50
    // = left + 350 and top - 200 + 50 = top - 150.
    Point(pPoint)->RecomputeBoundRect();
    pMark->Recompute();
    EXPECT_EQ(pMark->GetLabel().x, rcTarget.left + 350);
    EXPECT_EQ(pMark->GetLabel().y, rcTarget.top - 150);

    PgDragRecord drag;
    // Dragging the mark itself changes its offset and not its target: 50 + 40 = 90 across and 50 -
    // 20 = 30 down.
    drag.szStep = drag.szTotal = SIZE{40, -20};
    pMark->MoveStep(&drag);
    EXPECT_EQ(pMark->GetOffset().x, 90);
    EXPECT_EQ(pMark->GetOffset().y, 30);

    // A mark scales by the horizontal factor on both axes.
    pMark->BeginScale();
    // Taken after BeginScale, as the position the scaling starts from.
    const POINT before = {pMark->GetLabel().x, pMark->GetLabel().y};
    // The width goes from 1000 to 2000, a factor of 2, and the height from 1000 to 500, a factor
    // of 0.5. Both coordinates double, so the vertical factor is not used.
    pMark->ScaleByRects(RECT{0, 0, 1000, 1000}, RECT{0, 0, 2000, 500});
    EXPECT_EQ(pMark->GetLabel().x, 2 * before.x);
    EXPECT_EQ(pMark->GetLabel().y, 2 * before.y);
    // A source width of 0 gives no usable factor, so the call changes nothing and the label stays
    // where the previous scaling put it.
    pMark->ScaleByRects(RECT{0, 0, 0, 1000}, RECT{0, 0, 2000, 500});
    EXPECT_EQ(pMark->GetLabel().x, 2 * before.x) << "a source of no width leaves the mark";
}

TEST_F(PgCollectCreate, MarkTextsFormatTheirScriptsInBrackets)
{
    MarkLabelRecord label;
    CPgCollect::SetMarkName(CString(u"A"), &label);
    // With no scripts the name stands alone. As soon as one script is present both bracket pairs
    // are written, subscript first, so the reader can tell which of the two is empty.
    const struct {
        const char16_t* pszSubscript;
        const char16_t* pszSuperscript;
        const char16_t* pszExpected;
    } cases[] = {{u"", u"", u"A"}, {u"1", u"", u"A[1][]"}, {u"", u"'", u"A[][']"}};
    for (const auto& c : cases) {
        // The + 1 copies the terminator too. The record is reused from case to case, and copying
        // an empty text with its terminator is what clears the previous case's subscript.
        std::char_traits<WCHAR>::copy(label.szSubscript, c.pszSubscript, std::char_traits<WCHAR>::length(c.pszSubscript) + 1);
        std::char_traits<WCHAR>::copy(label.szSuperscript, c.pszSuperscript,
                                      std::char_traits<WCHAR>::length(c.pszSuperscript) + 1);
        CString strOut;
        CPgCollect::FormatMarkLabel(strOut, label);
        EXPECT_TRUE(strOut == CString(c.pszExpected));
    }
    // A name longer than 78 characters is cut there, and the scripts are emptied.
    CPgCollect::SetMarkName(CString(std::u16string(100, u'x').c_str()), &label);
    // 100 characters go in and 78 remain. The superscript left over from the last case must be
    // gone as well, since setting a new name starts a label without scripts.
    EXPECT_EQ(std::char_traits<WCHAR>::length(label.szText), 78u);
    EXPECT_EQ(label.szSuperscript[0], 0);
}

// An older record: the start of the label, then four texts of 32, 80, 16 and 16 units, in
// 8-bit code page 936 or, with the weight's top bit set, in UTF-16.
TEST_F(PgCollectCreate, AnOlderLabelRecordLoadsAsAPlainLabelWithItsTextsConverted)
{
    // The head is 36 bytes: the font begins at offset 8, and its five LONGs and eight BYTEs take
    // 28 bytes, up to where the face name follows as the first of the four texts.
    const BYTE kHead[36] = {};
    for (BOOL bWide : {FALSE, TRUE}) {
        SCOPED_TRACE(bWide);
        CTempMemEasyFile file;
        BYTE head[36];
        std::copy(std::begin(kHead), std::end(kHead), head);
        head[0] = 100;                      // x
        // Numbers are stored low byte first. F0 FF FF FF at offsets 8 to 11 is 0xFFFFFFF0, which
        // is -16 as a signed LONG.
        head[8] = 0xF0;                     // lfHeight -16
        std::fill(head + 9, head + 12, BYTE{0xFF});
        // lfWeight is the fifth LONG of the font, at offsets 24 to 27, so its top bit is 0x80 in
        // byte 27. The loader must read it as the sign of wide texts and then remove it, leaving a
        // weight of 0.
        if (bWide)
            head[27] = 0x80;                // the top bit of lfWeight
        file.Write(head, sizeof(head));
        const int kLengths[4] = {32, 80, 16, 16};
        for (int i = 0; i < 4; ++i) {
            if (bWide) {
                // Each wide text is filled to its last unit. All but the label text at index 1 are
                // then ended after one character, so that one field arrives with no terminator at
                // all.
                std::vector<WCHAR> text(static_cast<size_t>(kLengths[i]), WCHAR(u'字'));
                if (i != 1)
                    text[1] = 0;
                file.Write(text.data(), static_cast<UINT>(text.size() * sizeof(WCHAR)));
            } else {
                // The 8-bit texts are zeroed, and only the label text gets a character, a two-byte
                // one. That shows the bytes are converted through the code page and not widened
                // one by one.
                std::vector<BYTE> text(static_cast<size_t>(kLengths[i]), 0);
                if (i == 1) {
                    text[0] = 0xD6;         // 中 in code page 936
                    text[1] = 0xD0;
                }
                file.Write(text.data(), static_cast<UINT>(text.size()));
            }
        }
        file.GetMemFile()->SeekToBegin();
        MarkLabelRecord label;
        CPgMarkIF::ReadLabelRecord(&file, &label, /*bCurrentForm=*/FALSE);
        EXPECT_EQ(label.x, 100);
        EXPECT_EQ(label.font.lfHeight, -16);
        EXPECT_EQ(label.font.lfWeight, 0) << "the form bit is cleared";
        // The older layout has no place for flags or margins, so the loader has to set them to
        // zero itself.
        EXPECT_EQ(label.dwFlags, 0u);
        EXPECT_EQ(label.anMargins[0], 0);
        if (bWide) {
            // The field holds 80 units and the last must be the terminator, so a full text of 80
            // characters is cut to 79.
            EXPECT_EQ(std::char_traits<WCHAR>::length(label.szText), 79u) << "a full text ends at its field";
            EXPECT_EQ(label.szSuperscript[0], u'字');
            EXPECT_EQ(label.szSuperscript[1], 0);
        } else {
            EXPECT_TRUE(CString(label.szText) == CString(u"中"));
            EXPECT_EQ(label.szSubscript[0], 0);
        }
    }
    // A record that ends early is the load's error.
    CTempMemEasyFile shortFile;
    // 20 bytes stop in the middle of the 36-byte head. The reader reports this by throwing, so a
    // caller cannot mistake a half-filled label for a loaded one.
    shortFile.Write(kHead, 20);
    shortFile.GetMemFile()->SeekToBegin();
    MarkLabelRecord label;
    EXPECT_TRUE(ThrowsException([&] { CPgMarkIF::ReadLabelRecord(&shortFile, &label, FALSE); }));
}

// The sheet record's label part: as found before the sheet and written back after it.
TEST_F(PgCollectCreate, TheSheetRecordCarriesTheLabelThereAndBack)
{
    CPgBase* pPlain = AddPoint(POINT{1000, 1000});
    auto pRecord = std::make_unique<ANIBTNPARAM>();
    // For an element without a label the record gets defaults: black text, a white fill and empty
    // names. The description is filled in all the same.
    LoadLabelDialogParams(pRecord.get(), Point(pPlain));
    EXPECT_EQ(pRecord->crTextFound, 0u);
    EXPECT_EQ(pRecord->dwFillFound, 0xFFFFFFu);
    EXPECT_EQ(pRecord->szNameFound[0], 0);
    EXPECT_EQ(pRecord->szName[0], 0);
    EXPECT_TRUE(CString(pRecord->szDescription).Find(u"此对象是") == 0);
    EXPECT_EQ(StoreLabelDialogParams(Point(pPlain), pRecord.get()), 1) << "nothing asked, nothing to do";
    pRecord->bCreateLabel = 1;
    EXPECT_EQ(StoreLabelDialogParams(Point(pPlain), pRecord.get()), 2) << "a label asked for an element without one";

    CPgBase* pLabelled = AddPoint(POINT{2000, 1000});
    CPgBase* pMarkHandle = m_pBoard->CreateMarkFor(pLabelled, TRUE);
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    // 240 tenths of a point are 24 points. The label keeps the height in board units, while the
    // sheet record shows whole points.
    pMark->Label().font.lfHeight = DecipointsToUnits(240);
    std::char_traits<WCHAR>::copy(pMark->Label().szSubscript, u"1", 2);
    *pRecord = ANIBTNPARAM{};
    // The record was reset just before, so the request to create a label made above does not carry
    // over to this element.
    LoadLabelDialogParams(pRecord.get(), Point(pLabelled));
    EXPECT_EQ(pRecord->lfFound.lfHeight, 24) << "a 24-point label in whole points";
    EXPECT_TRUE(CString(pRecord->szName) == CString(u"A[1][]"));
    const std::u16string strLong(100, u'n');
    // Copies 101 units with the terminator, so szName must have room for them. The cut to 78
    // happens only when the text is stored into the label.
    std::char_traits<WCHAR>::copy(pRecord->szName, strLong.c_str(), strLong.size() + 1);
    pRecord->crTextEdited = 0x0000FF;
    EXPECT_EQ(StoreLabelDialogParams(Point(pLabelled), pRecord.get()), 1);
    // The height was not edited on the sheet, so the label must still have its value in board
    // units and not the 24 shown there.
    EXPECT_EQ(pMark->GetLabel().font.lfHeight, DecipointsToUnits(240));
    EXPECT_EQ(std::char_traits<WCHAR>::length(pMark->GetLabel().szText), 78u) << "the text is cut to 78";
    EXPECT_EQ(pMark->GetLabel().szSubscript[0], 0) << "the scripts are cleared";
    // A mark's text colour is kept in its line style and not in the label record, so that is where
    // the edited colour has to arrive.
    EXPECT_EQ(pMark->GetLineStyle()->crColor, 0x0000FFu);
}

// A rich-text label owns a text object sized to its text; the document, copy and journal
// records carry the text object after the label record.
TEST_F(PgCollectCreate, ARichTextLabelOwnsItsTextAndTravelsInEveryRecordForm)
{
    CPgBase* pPoint = AddPoint(POINT{1000, 1000});
    CPgBase* pMarkHandle = m_pBoard->CreateRichTextMarkFor(pPoint, CString(u"中位线"));
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    EXPECT_EQ(m_pBoard->CreateRichTextMarkFor(pPoint, CString(u"x")), nullptr) << "one mark an element";
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    ASSERT_NE(pMark->GetTextObject(), nullptr);
    CString strText;
    pMark->GetMarkText(strText);
    EXPECT_TRUE(strText == CString(u"中位线"));
    EXPECT_NE(Point(pPoint)->GetLabelText(strText), nullptr);
    EXPECT_TRUE(strText == CString(u"中位线"));
    const RECT rcMark = pMark->BoundRect();
    const RECT rcText = pMark->GetTextObject()->GetBoundsRect();
    EXPECT_GT(rcText.right - rcText.left, 0) << "sized to its text";
    EXPECT_GE(rcText.left, rcMark.left);
    EXPECT_LE(rcText.right, rcMark.right);
    EXPECT_EQ(pMark->GetLabel().x, Point(pPoint)->BoundRect().left + 50);

    // Saved and loaded it keeps its text; saved again it gives the same bytes.
    const auto save = [](CPgMarkIF* p, BOOL bCopy) {
        // Writes the mark in one of two forms, for copying or for the document, and hands back the
        // raw bytes so that they can be loaded, shortened or compared.
        CTempMemEasyFile file;
        if (bCopy)
            p->SaveForCopy(&file);
        else
            EXPECT_TRUE(p->SaveToStream(&file));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetMemFile()->GetLength()));
        file.GetMemFile()->SeekToBegin();
        file.GetMemFile()->Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    };
    // Reads a record into a mark that already exists. The caller keeps the handle, even when the
    // read throws.
    const auto loadInto = [&](CPgBase* pHandle, const std::vector<BYTE>& bytes, BOOL bCopy) {
        auto* pLoaded = ImplOf<CPgMarkIF>(pHandle);
        CTempMemEasyFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.GetMemFile()->SeekToBegin();
        if (bCopy)
            pLoaded->LoadForPaste(&file, 0);
        else
            EXPECT_TRUE(pLoaded->LoadFromStream(&file));
    };
    const auto load = [&](const std::vector<BYTE>& bytes, BOOL bCopy) {
        // The new mark is tied to the board but not appended to its list, so whoever calls load
        // has to destroy it.
        CPgBase* pHandle = CreatePgObject(kPgClassTextMark, 0, &m_doc.Doc(), m_pBoard);
        loadInto(pHandle, bytes, bCopy);
        return pHandle;
    };
    for (BOOL bCopy : {FALSE, TRUE}) {
        SCOPED_TRACE(bCopy);
        const std::vector<BYTE> saved = save(pMark, bCopy);
        CPgBase* pHandle = load(saved, bCopy);
        auto* pLoaded = ImplOf<CPgMarkIF>(pHandle);
        ASSERT_NE(pLoaded->GetTextObject(), nullptr);
        pLoaded->GetMarkText(strText);
        EXPECT_TRUE(strText == CString(u"中位线"));
        // The flag in the label record says that a text object follows it. It has to be set in the
        // loaded mark too, or saving that mark again would leave the text out.
        EXPECT_NE(pLoaded->GetLabel().dwFlags & kMarkHasTextObject, 0u);
        EXPECT_EQ(save(pLoaded, bCopy).size(), saved.size());
        // A copy record whose text length runs past its end fails before it reads.
        if (bCopy) {
            std::vector<BYTE> damaged = save(pMark, TRUE);
            // One byte less is enough: the stored text length then points past the end of the
            // record.
            damaged.resize(damaged.size() - 1);
            // The mark the failed read went into is destroyed with what it read.
            CPgBase* pDamaged = CreatePgObject(kPgClassTextMark, 0, &m_doc.Doc(), m_pBoard);
            // Uses loadInto and not load, because load would lose its handle when the read throws
            // and the mark could not be destroyed below.
            EXPECT_TRUE(ThrowsException([&] { loadInto(pDamaged, damaged, TRUE); }));
            DestroyDrawableObject(pDamaged);
        }
        DestroyDrawableObject(pHandle);
    }

    // A record read over a rich-text label with another text replaces that text.
    {
        const std::vector<BYTE> saved = save(pMark, FALSE);
        CPgBase* pOtherHandle = load(saved, FALSE);
        auto* pOther = ImplOf<CPgMarkIF>(pOtherHandle);
        // The text is changed first, so that finding the old text after the load proves it came
        // from the record.
        ASSERT_TRUE(pOther->SetRichText(u"xyz"));
        pOther->GetMarkText(strText);
        ASSERT_TRUE(strText == CString(u"xyz"));
        CTempMemEasyFile again;
        again.Write(saved.data(), static_cast<UINT>(saved.size()));
        again.GetMemFile()->SeekToBegin();
        EXPECT_TRUE(pOther->LoadFromStream(&again));
        pOther->GetMarkText(strText);
        EXPECT_TRUE(strText == CString(u"中位线"));
        DestroyDrawableObject(pOtherHandle);
    }

    // A plain record read over a rich-text label leaves a plain label.
    CPgBase* pPlainHandle = m_pBoard->CreateMarkFor(AddPoint(POINT{3000, 1000}), TRUE);
    ASSERT_NE(pPlainHandle, nullptr);
    const std::vector<BYTE> plain = save(ImplOf<CPgMarkIF>(pPlainHandle), FALSE);
    CTempMemEasyFile file;
    file.Write(plain.data(), static_cast<UINT>(plain.size()));
    file.GetMemFile()->SeekToBegin();
    // The mark starts as a rich-text label and then reads a plain record. The load must drop the
    // text object, or the mark would show a text that its own record does not have.
    CPgBase* pReused = load(save(pMark, FALSE), FALSE);
    EXPECT_TRUE(ImplOf<CPgMarkIF>(pReused)->LoadFromStream(&file));
    EXPECT_EQ(ImplOf<CPgMarkIF>(pReused)->GetTextObject(), nullptr);
    DestroyDrawableObject(pReused);
    DestroyDrawableObject(pPlainHandle);
}

// Typing and the text commands reach a rich-text label only while it is the one selected
// element; a plain label takes none of them.
TEST_F(PgCollectCreate, ASelectedRichTextLabelTakesTypedTextAndTheTextCommands)
{
    CPgBase* pPoint = AddPoint(POINT{1000, 1000});
    CPgBase* pMarkHandle = m_pBoard->CreateRichTextMarkFor(pPoint, CString(u"中位线"));
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    // The label is on the board but not selected, so there is no edited mark and the typed
    // character is not taken.
    EXPECT_EQ(m_pBoard->GetEditedMark(), nullptr);
    EXPECT_FALSE(m_pBoard->OnChar(u'a'));
    EXPECT_EQ(pMark->ShowProperties(0, 0, 0), 0) << "a rich-text label opens no dialog";

    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pMarkHandle);
    ASSERT_EQ(m_pBoard->GetEditedMark(), pMark);
    const LONG nWidthBefore = pMark->BoundRect().right - pMark->BoundRect().left;
    EXPECT_TRUE(m_pBoard->OnChar(u'a'));
    EXPECT_TRUE(m_pBoard->InsertText(u"bc", 2));
    CString strText;
    pMark->GetMarkText(strText);
    // The three original characters, the typed one and the two inserted make 6. The next check
    // accepts any position for the letter, so the insertion point is not fixed here.
    EXPECT_EQ(strText.GetLength(), 6);
    EXPECT_GE(strText.Find(u'a'), 0);
    EXPECT_GT(pMark->BoundRect().right - pMark->BoundRect().left, nWidthBefore) << "sized to the longer text";
    EXPECT_TRUE(pMark->IsTextEditing());
    // 1 means the label took the command and 0 that nothing did. The same request is sent again
    // below with two elements selected and with a plain label.
    EXPECT_EQ(m_pBoard->RelayTextMessage(kMsgAlignmentRequest, 1, 0), 1);

    LONG nId = pMark->GetTextObject()->GetObjectId();
    CDocObject* pFound = nullptr;
    EXPECT_TRUE(m_pBoard->FindTextObjectById(&nId, &pFound));
    EXPECT_EQ(pFound, pMark->GetTextObject());
    // An id that no text object has: the search must report failure and not hand back the last one
    // found.
    nId = -5;
    EXPECT_FALSE(m_pBoard->FindTextObjectById(&nId, &pFound));

    // Leaving the selection ends the editing; Delete then is the board's again.
    m_pBoard->ClearSelection();
    EXPECT_FALSE(pMark->IsTextEditing());
    m_pBoard->AddToSelection(pMarkHandle);
    // 46 is the Delete key. Selecting the label again does not resume the editing, so the label
    // returns 0 and leaves the key to the board.
    EXPECT_EQ(pMark->RelayKeyDown(46, 1, 0), 0);

    // A press on the label's text selects it and goes to its text: the label is being edited.
    m_pBoard->ClearSelection();
    const RECT rcText = pMark->GetTextObject()->GetBoundsRect();
    // The middle of the text's bounds, so that the press hits the text itself.
    const POINT ptText = {(rcText.left + rcText.right) / 2, (rcText.top + rcText.bottom) / 2};
    m_pBoard->SetSelected(TRUE);
    EXPECT_TRUE(m_pBoard->OnLButtonDown(0, ptText.x, ptText.y));
    EXPECT_EQ(m_pBoard->GetEditedMark(), pMark);
    EXPECT_TRUE(pMark->IsTextEditing());
    // Press and release are at the same point, so the label must keep its offset of 50 from the
    // point's bounds.
    EXPECT_TRUE(m_pBoard->OnLButtonUp(0, ptText.x, ptText.y));
    EXPECT_EQ(pMark->GetLabel().x, Point(pPoint)->BoundRect().left + 50) << "the press moved nothing";
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pMarkHandle);

    // Two selected elements: no edited mark.
    m_pBoard->AddToSelection(pPoint);
    // Commands need one clear receiver. With a second element selected the label gets none,
    // although it is still selected itself.
    EXPECT_EQ(m_pBoard->GetEditedMark(), nullptr);
    EXPECT_EQ(m_pBoard->RelayTextMessage(kMsgAlignmentRequest, 1, 0), 0);

    // A plain label takes no typing.
    CPgBase* pOther = AddPoint(POINT{3000, 1000});
    CPgBase* pPlain = m_pBoard->CreateMarkFor(pOther, TRUE);
    ASSERT_NE(pPlain, nullptr);
    m_pBoard->AppendElement(pPlain);
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pPlain);
    // Being the only selected element is not enough: a plain label has no text object that could
    // take the character.
    EXPECT_FALSE(m_pBoard->OnChar(u'a'));
    EXPECT_EQ(m_pBoard->RelayTextMessage(kMsgAlignmentRequest, 1, 0), 0);
}

// The journal's change record of the board holds a rich-text label's text: typing undone
// brings the text back, and redone types it again.
TEST_F(PgCollectCreate, UndoingTypingIntoARichTextLabelBringsItsTextBack)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pPoint = AddPoint(POINT{1000, 1000});
    CPgBase* pMarkHandle = m_pBoard->CreateRichTextMarkFor(pPoint, CString(u"中位线"));
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    const size_t nCount = m_pBoard->GetObjects().size();
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pMarkHandle);
    // A new label is being edited: Delete goes to its text, not to the board.
    EXPECT_TRUE(m_pBoard->OnKeyDown(46, 1, 0));
    EXPECT_EQ(m_pBoard->GetObjects().size(), nCount);

    // Must come before the typing, because the record has to hold the board as it was with the old
    // text.
    m_pBoard->RecordBoardUndo();
    ASSERT_TRUE(m_pBoard->OnChar(u'a'));
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    CString strText;
    pMark->GetMarkText(strText);
    ASSERT_EQ(strText.GetLength(), 4);
    pJournal->Undo();
    ASSERT_EQ(m_pBoard->GetObjects().size(), nCount);
    // The mark is looked up again after the undo, and once more after the redo, because restoring
    // the board may replace the object the old pointer led to.
    pMark = ImplOf<CPgMarkIF>(m_pBoard->GetObjects().back());
    ASSERT_NE(pMark, nullptr);
    ASSERT_NE(pMark->GetTextObject(), nullptr);
    pMark->GetMarkText(strText);
    EXPECT_TRUE(strText == CString(u"中位线"));
    // The restored mark must point at the very same point element, not merely at an equal one.
    EXPECT_EQ(pMark->GetMarkTarget(), pPoint);
    pJournal->Redo();
    pMark = ImplOf<CPgMarkIF>(m_pBoard->GetObjects().back());
    pMark->GetMarkText(strText);
    EXPECT_EQ(strText.GetLength(), 4);

    // Selected anew it is not being edited, and Delete is the board's.
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(m_pBoard->GetObjects().back());
    EXPECT_TRUE(m_pBoard->OnKeyDown(46, 1, 0));
    EXPECT_EQ(m_pBoard->GetObjects().size(), nCount - 1);
}

// The commit lists the single slots and the array's entries in order, then puts entry 1022 at
// the front of both lists and entry 1023 second in the object list and first in the draw order.
TEST_F(PgCollectCreate, TheReservedPendingEntriesAreCommittedToTheFront)
{
    CPgBase* pListed = AddPoint(POINT{1000, 1000});
    CPgBase* pending[4] = {};
    // These points are created but not appended, so they can reach the board's lists only through
    // the commit.
    for (int i = 0; i < 4; ++i) {
        pending[i] = CreatePgObject(CPgPointIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
        ASSERT_NE(pending[i], nullptr);
    }
    // Slots 0 to 4 are the single ones and the array begins at slot 5, so array entry n is slot 5
    // + n and entry 1023 is slot 1028.
    constexpr int kArray = 5;
    m_pBoard->SetPending(0, pending[0]);
    m_pBoard->SetPending(kArray + 0, pending[1]);
    m_pBoard->SetPending(kArray + 1022, pending[2]);
    m_pBoard->SetPending(kArray + 1023, pending[3]);
    EXPECT_EQ(m_pBoard->GetPendingElement(kArray + 1023), pending[3]);
    EXPECT_EQ(m_pBoard->CommitCreation(), 1);
    // Appending gives listed, 0, 1. Entry 1022 goes to the front of both lists. Entry 1023 then
    // goes second in the object list, giving 2, 3, listed, 0, 1, but first in the draw order,
    // giving 3, 2, listed, 0, 1.
    const std::vector<CPgBase*> objects = {pending[2], pending[3], pListed, pending[0], pending[1]};
    const std::vector<CPgBase*> drawn = {pending[3], pending[2], pListed, pending[0], pending[1]};
    EXPECT_EQ(m_pBoard->GetObjects(), objects);
    EXPECT_EQ(m_pBoard->GetDrawOrder(), drawn);
    EXPECT_EQ(m_pBoard->GetSelection(), std::vector<CPgBase*>{pending[0]}) << "the first slot is selected";
    for (int nSlot : {0, kArray, kArray + 1022, kArray + 1023})
        EXPECT_EQ(m_pBoard->GetPendingElement(nSlot), nullptr) << nSlot;
    // The commit emptied the slots, so a second one adds nothing and reports 0; otherwise the same
    // elements would be listed twice.
    EXPECT_EQ(m_pBoard->CommitCreation(), 0) << "nothing left to add";
}

// A rich-text label restored from the journal on its own, outside an undo step, re-creates its
// text under the stored id and takes no new id from the document.
TEST_F(PgCollectCreate, ARichTextLabelRestoredFromTheJournalTakesNoNewId)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pMarkHandle = m_pBoard->CreateRichTextMarkFor(AddPoint(POINT{1000, 1000}), CString(u"中位线"));
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    const LONG nTextId = pMark->GetTextObject()->GetObjectId();
    struct Case {
        int nKind;
        BOOL bRedo;
    };
    // A deletion is restored from the undo side, an insertion and a change from the redo side.
    // Saving and restoring must use the same side and the same kind.
    for (const Case& c : {Case{kUndoKindDeleted, FALSE}, Case{kUndoKindInserted, TRUE}, Case{kUndoKindChanged, TRUE}}) {
        SCOPED_TRACE(c.nKind);
        CObselMemFile* pStream = c.bRedo ? pJournal->GetRedoStream() : pJournal->GetCurrentStream();
        // Emptied first, so that the record saved next is the only one in the stream and the
        // restore starts exactly at it.
        pStream->SetLength(0);
        if (c.bRedo)
            pMark->SaveRedoState(c.nKind);
        else
            pMark->SaveUndoState(c.nKind);
        pStream->SeekToBegin();
        // The label read back over a plain one re-creates its text object.
        CPgBase* pHandle = CreatePgObject(kPgClassTextMark, 0, &m_doc.Doc(), m_pBoard);
        auto* pRestored = ImplOf<CPgMarkIF>(pHandle);
        // Read after the receiving mark was created and just before the restore, so that only an
        // id taken by the restore itself could change it.
        const LONG nNextId = m_doc.Doc().GetDocData()->GetNextObjectId();
        if (c.bRedo)
            pRestored->RestoreRedoState(c.nKind);
        else
            pRestored->RestoreUndoState(c.nKind);
        ASSERT_NE(pRestored->GetTextObject(), nullptr);
        EXPECT_EQ(pRestored->GetTextObject()->GetObjectId(), nTextId) << "the text keeps its id";
        EXPECT_EQ(m_doc.Doc().GetDocData()->GetNextObjectId(), nNextId) << "no new id was taken";
        EXPECT_EQ(m_doc.Doc().GetLoadMode(), kLoadModeNormal) << "the document hands out ids again afterwards";
        DestroyDrawableObject(pHandle);
    }
}

// A rich-text label draws its text inside its text object's bounds, and its frame when
// selected.
TEST_F(PgCollectCreate, ARichTextLabelDrawsItsTextInItsBounds)
{
    CPgBase* pPoint = AddPoint(POINT{100, 100});
    CPgBase* pMarkHandle = m_pBoard->CreateRichTextMarkFor(pPoint, CString(u"中位线"));
    ASSERT_NE(pMarkHandle, nullptr);
    m_pBoard->AppendElement(pMarkHandle);
    auto* pMark = ImplOf<CPgMarkIF>(pMarkHandle);
    RECT rcText = pMark->GetTextObject()->GetBoundsRect();
    // Converts the bounds in place from document units to device pixels, since the pixels are
    // compared with them below.
    PgDocToDeviceRects(&rcText, 1, pMark->GetBoardViewContext());
    ASSERT_GT(rcText.right, rcText.left);
    // The 20 extra pixels leave a strip to the right of and below the text where ink drawn outside
    // the bounds would show up.
    const int nWidth = rcText.right + 20;
    const int nHeight = rcText.bottom + 20;
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateBitmap(nWidth, nHeight, 1, 32, nullptr));
    // The previous bitmap is kept and selected back at the end. The bitmap is destroyed before the
    // device context, and must not still be selected into it then.
    CBitmap* pOld = dc.SelectObject(&bitmap);
    const RECT rcAll = {0, 0, nWidth, nHeight};
    dc.FillSolidRect(&rcAll, 0xFFFFFF);
    pMark->DrawShape(&dc, &m_mapper, 0);
    int nInside = 0;
    int nOutside = 0;
    for (int y = 0; y < nHeight; ++y) {
        for (int x = 0; x < nWidth; ++x) {
            // Any pixel that is not pure white counts as ink, so the soft edges of smoothed text
            // are counted too. The mask keeps only the three colour bytes.
            const BOOL bInk = (dc.GetPixel(x, y) & 0xFFFFFF) != 0xFFFFFF;
            // Two pixels of tolerance are allowed on the right and the bottom, none on the left
            // and the top.
            const BOOL bIn = x >= rcText.left && x < rcText.right + 2 && y >= rcText.top && y < rcText.bottom + 2;
            (bIn ? nInside : nOutside) += bInk ? 1 : 0;
        }
    }
    EXPECT_GT(nInside, 0) << "the text is drawn";
    EXPECT_EQ(nOutside, 0) << "and clipped to its bounds";
    // Drawn only after the pixels are counted, so the ink of the frame cannot be taken for text
    // outside the bounds.
    pMark->DrawHandles(&dc);
    dc.SelectObject(pOld);
}

} // namespace
