// The parameter sheet of the transformed points, circles and ellipses: the record the dialog library is
// shown carries each transformation's parameters, Cancel changes nothing, and OK applies the
// edited record to the element the record names, in one undo step.

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Pg/AniBtnParam.h"
#include "Pg/PgAniBtnSheet.h"
#include "Pg/board/PgCollect.h"
#include "Pg/curves/PgEllipseIF.h"
#include "Pg/curves/PgEllipseResizeShiftIF.h"
#include "Pg/curves/PgEllipseShiftByVectorIF.h"
#include "Pg/tests/PgTransformFixture.h"
#include "app/DLLManager.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"

namespace pgtransformsheettest {

using namespace pgtest;

// What the sheet was shown, and how it answers.
struct SheetCalls {
    // Compared before and after a call to tell whether the sheet was opened at all.
    int nCalls = 0;
    std::string strCaption;
    CPgBase* pHandle = nullptr;
    CPgCollect* pBoard = nullptr;
    // The parameters of the record the sheet was shown.
    int nKind = 0;
    CPgBase* pShownFirst = nullptr;
    CPgBase* pShownSecond = nullptr;
    // Zero stands for Cancel and leaves the record alone. Any other value writes the four fields
    // below into it and becomes the sheet's return value.
    int nAnswer = 0;
    // Written into the record before an OK.
    CPgBase* pFirst = nullptr;
    double dFirst = 0.0;
    CPgBase* pSecond = nullptr;
    // Null leaves the result with the element the sheet was opened on.
    CPgBase* pTarget = nullptr;
};
// Global because the sheet is a plain function without a context argument. The fixture resets it
// for each test.
SheetCalls g_sheet;

// Stands in for the dialog. It notes what it was shown before it writes anything, so the shown
// values are never mixed up with the edited ones.
int AnswerSheet(void* pRecord, CPgCollect* pBoard, CPgBase* pHandle, int /*nStartPage*/, const char* pszCaption,
                void* /*pView*/)
{
    auto* pSheet = static_cast<ANIBTNPARAM*>(pRecord);
    ++g_sheet.nCalls;
    g_sheet.strCaption = pszCaption;
    g_sheet.pHandle = pHandle;
    g_sheet.pBoard = pBoard;
    g_sheet.nKind = pSheet->nKind;
    g_sheet.pShownFirst = pSheet->pFirst;
    g_sheet.pShownSecond = pSheet->pSecond;
    if (g_sheet.nAnswer != 0) {
        // All four fields are overwritten, including those a test left at null or zero. A test
        // must therefore set everything its element needs, not only the value it wants to change.
        pSheet->pFirst = g_sheet.pFirst;
        pSheet->dFirst = g_sheet.dFirst;
        pSheet->pSecond = g_sheet.pSecond;
        pSheet->pTarget = g_sheet.pTarget;
    }
    return g_sheet.nAnswer;
}

// Installs the answering sheet and lays out the common parents: a circle at (2000, 2000) with
// radius 500, one vector 300 to the right, one 700 down, and a pivot point.
class PgTransformSheet : public PgTransform {
protected:
    PgTransformSheet()
    {
        // Clears the answers and counts left by the previous test, so each one starts with a sheet
        // that cancels.
        g_sheet = SheetCalls{};
        SetPgAniBtnSheet(AnswerSheet);
        m_pSource = AddCircle(POINT{2000, 2000}, 500);
        m_pVector = AddVector(POINT{0, 0}, POINT{300, 0});
        m_pOtherVector = AddVector(POINT{0, 0}, POINT{0, 700});
        m_pPivot = AddPoint(POINT{1000, 1000});
    }
    // Takes the answering function out again so that it does not stay installed after the test.
    ~PgTransformSheet() override { SetPgAniBtnSheet(nullptr); }
    // The element's stored form, used both to show that nothing changed and to read a stored id
    // out of it.
    static std::vector<BYTE> StreamBytes(CPgBase* pHandle)
    {
        CMemFile file;
        CEasyFile stream(&file);
        EXPECT_TRUE(pHandle->GetImpl()->SaveToStream(&stream));
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }

    CPgBase* m_pSource = nullptr;
    CPgBase* m_pVector = nullptr;
    CPgBase* m_pOtherVector = nullptr;
    CPgBase* m_pPivot = nullptr;
};

// Each element is asked twice: once only to fill the record, and once to show the sheet, which
// answers Cancel.
TEST_F(PgTransformSheet, TheSheetIsShownEachTransformationsParametersAndCancelChangesNothing)
{
    CPgBase* pSourcePoint = AddPoint(POINT{4000, 4000});
    // A shift reports its vector in the first slot, a scaling by a vector in the second. The pivot
    // of a rotation or of a scaling about a point appears in neither. The last build argument of a
    // rotation comes back as the unit; that of a scaling does not.
    const struct Case {
        CPgBase* pElement;
        int nKind;
        double dValue;
        CPgBase* pFirst;
        int nUnit;
        CPgBase* pSecond;
        const char* pszCaption;
    } kCases[] = {
        {Build(CPgPointShiftByVectorIF::kTypeId, {pSourcePoint, m_pVector}), 12, 0.0, m_pVector, 0, nullptr, "gwxy"},
        {BuildWithValue(CPgPointRotateBySelPtIF::kTypeId, pSourcePoint, m_pPivot, 30.0, 1), 14, 30.0, nullptr, 1, nullptr,
         "gwxy"},
        {Build(CPgCircleShiftByVectorIF::kTypeId, {m_pSource, m_pVector}), 12, 0.0, m_pVector, 0, nullptr, "asdf"},
        {BuildWithValue(CPgCircleRotateBySelPtIF::kTypeId, m_pSource, m_pPivot, 45.0, 3), 14, 45.0, nullptr, 3, nullptr,
         "asdf"},
        {BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, m_pVector, -2.0, kPgResizeByVector), 13, -2.0, nullptr,
         0, m_pVector, "asdf"},
        {BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, m_pPivot, 0.5, 2), 15, 0.5, nullptr, 0, nullptr, "asdf"},
    };
    for (const Case& c : kCases) {
        ASSERT_NE(c.pElement, nullptr);
        SCOPED_TRACE(c.pElement->GetImpl()->GetTypeId());
        auto pRecord = std::make_unique<ANIBTNPARAM>();
        const int nCalls = g_sheet.nCalls;
        // With TRUE the record is filled and the call returns 1 without opening the sheet, as the
        // unchanged call count shows.
        EXPECT_EQ(c.pElement->GetImpl()->ShowAnimationSheet(pRecord.get(), TRUE), 1) << "only the record is filled";
        EXPECT_EQ(g_sheet.nCalls, nCalls);
        EXPECT_EQ(pRecord->nKind, c.nKind);
        EXPECT_EQ(pRecord->dFirst, c.dValue);
        EXPECT_EQ(pRecord->pFirst, c.pFirst);
        EXPECT_EQ(pRecord->nFirstUnit, c.nUnit);
        EXPECT_EQ(pRecord->pSecond, c.pSecond);
        EXPECT_NE(pRecord->szDescription[0], 0) << "the label part is filled too";

        const std::vector<BYTE> before = StreamBytes(c.pElement);
        *pRecord = ANIBTNPARAM{};
        // The record was emptied first, so the values the sheet sees must have been filled in by
        // this call and not left over from the one before.
        EXPECT_EQ(c.pElement->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 0);
        EXPECT_EQ(g_sheet.nCalls, nCalls + 1);
        EXPECT_EQ(g_sheet.strCaption, c.pszCaption);
        EXPECT_EQ(g_sheet.pHandle, c.pElement);
        EXPECT_EQ(g_sheet.pBoard, m_pBoard);
        EXPECT_EQ(g_sheet.nKind, c.nKind);
        EXPECT_EQ(g_sheet.pShownFirst, c.pFirst);
        EXPECT_EQ(g_sheet.pShownSecond, c.pSecond);
        // A parameter altered by the cancelled sheet would reach the geometry here, and so show up
        // in the bytes compared next.
        c.pElement->GetImpl()->Recompute();
        EXPECT_EQ(StreamBytes(c.pElement), before) << "Cancel changes nothing";
    }
}

// Three circles share one source. The shift and the scaling are edited directly, and the rotation
// is edited through a sheet opened on the scaled circle.
TEST_F(PgTransformSheet, OkAppliesTheRecordAndAChosenVectorIsStoredWithItsIdAtOnce)
{
    CPgBase* pShifted = Build(CPgCircleShiftByVectorIF::kTypeId, {m_pSource, m_pVector});
    CPgBase* pScaled = BuildWithValue(CPgCircleResizeShiftIF::kTypeId, m_pSource, m_pVector, 2.0, kPgResizeByVector);
    CPgBase* pRotated = BuildWithValue(CPgCircleRotateBySelPtIF::kTypeId, m_pSource, m_pPivot, 45.0, 0);
    g_sheet.nAnswer = 1;
    g_sheet.pFirst = m_pOtherVector;
    auto pRecord = std::make_unique<ANIBTNPARAM>();
    EXPECT_EQ(pShifted->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 1);
    // The live pointer is checked first, then the id in the stream, because the two are kept
    // separately and both have to change.
    EXPECT_EQ(ImplOf<CPgCircleShiftByVectorIF>(pShifted)->GetShiftVector(), m_pOtherVector);
    // The stored id is the new vector's before anything resolves the parents again.
    std::vector<BYTE> bytes = StreamBytes(pShifted);
    LONG nStoredId = 0;
    // The shift's record is the last piece of the stream and begins with the vector's id, so it is
    // found by counting back from the end.
    std::memcpy(&nStoredId, &bytes[bytes.size() - kPgShiftRecordSize], sizeof(nStoredId));
    EXPECT_EQ(nStoredId, m_pOtherVector->GetObjectId());
    pShifted->GetImpl()->Recompute();
    // The other vector adds 700 to y: 2000 + 700 = 2700, with no tolerance since only whole
    // numbers are added.
    ExpectNear(Circle(pShifted)->GetCentrePos(), POINT{2000, 2700}, 0);

    // The scaling takes its vector from the second slot, so the first is emptied and the factor
    // goes into the number.
    g_sheet.pFirst = nullptr;
    g_sheet.dFirst = 3.0;
    g_sheet.pSecond = m_pOtherVector;
    *pRecord = ANIBTNPARAM{};
    EXPECT_EQ(pScaled->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 1);
    bytes = StreamBytes(pScaled);
    std::memcpy(&nStoredId, &bytes[bytes.size() - kPgResizeRecordSize], sizeof(nStoredId));
    EXPECT_EQ(nStoredId, m_pOtherVector->GetObjectId());
    pScaled->GetImpl()->Recompute();
    // Radius 500 times 3 is 1500. The centre moves by the vector alone, not by the factor.
    EXPECT_EQ(Circle(pScaled)->GetRadius(), 1500);
    ExpectNear(Circle(pScaled)->GetCentrePos(), POINT{2000, 2700});

    // The record names another element: that one takes the result.
    g_sheet.dFirst = 90.0;
    // The sheet is opened on the scaled circle, but the record names the rotated one.
    g_sheet.pTarget = pRotated;
    *pRecord = ANIBTNPARAM{};
    EXPECT_EQ(pScaled->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 1);
    pRotated->GetImpl()->Recompute();
    // Ninety degrees are kept as 36000 - 9000 = 27000 hundredths, so the stored rotation runs
    // against the entered angle.
    EXPECT_EQ(Circle(pRotated)->GetRotation(), 27000);
}

// The same check of the stored id as for the circles, on ellipses, whose classes this fixture does
// not register by itself.
TEST_F(PgTransformSheet, TheShiftedAndScaledEllipsesStoreAChosenVectorWithItsIdAtOnce)
{
    RegisterImplClasses(m_registry, {RUNTIME_CLASS(CPgEllipseIFBase), RUNTIME_CLASS(CPgEllipseIF),
                                     RUNTIME_CLASS(CPgEllipseShiftByVectorIF), RUNTIME_CLASS(CPgEllipseResizeShiftIF)});
    CPgBase* pEllipse = Build(CPgEllipseIF::kTypeId, {});
    (void)pEllipse->GetImpl()->OnCreateStart(1000, 1000, 0);
    (void)pEllipse->GetImpl()->OnCreateDrag(1600, 1300, 0);
    (void)pEllipse->GetImpl()->OnCreateEnd(1600, 1300, 0);
    CPgBase* pShifted = Build(CPgEllipseShiftByVectorIF::kTypeId, {pEllipse, m_pVector});
    CPgBase* pScaled = BuildWithValue(CPgEllipseResizeShiftIF::kTypeId, pEllipse, m_pVector, 2.0, kPgResizeByVector);
    g_sheet.nAnswer = 1;
    // The size of the last record differs between the two kinds and is paired with each image,
    // since it decides where the id is looked for.
    for (const auto& [pImage, nRecord] : {std::pair{pShifted, kPgShiftRecordSize}, std::pair{pScaled, kPgResizeRecordSize}}) {
        SCOPED_TRACE(nRecord);
        // Each kind reads its own slot, so the vector is put in the matching one and the other is
        // left null.
        g_sheet.pFirst = pImage == pShifted ? m_pOtherVector : nullptr;
        g_sheet.pSecond = pImage == pScaled ? m_pOtherVector : nullptr;
        // The scaling is built with 2.0 and keeps it, so only its vector changes.
        g_sheet.dFirst = 2.0;
        auto pRecord = std::make_unique<ANIBTNPARAM>();
        EXPECT_EQ(pImage->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 1);
        const std::vector<BYTE> bytes = StreamBytes(pImage);
        LONG nStoredId = 0;
        std::memcpy(&nStoredId, &bytes[bytes.size() - nRecord], sizeof(nStoredId));
        EXPECT_EQ(nStoredId, m_pOtherVector->GetObjectId()) << "before anything resolves the parents again";
        pImage->GetImpl()->Recompute();
        const RECT& rc = ImplOf<CPgEllipseIFBase>(pImage)->ShapeRect();
        // The source's centre is at y (1000 + 1300) / 2 = 1150 and the chosen vector adds 700. The
        // doubled ellipse has the same middle, since its factor does not move the centre.
        EXPECT_NEAR((rc.top + rc.bottom) / 2, 1150 + 700, 2) << "moved by the chosen vector";
    }
}

// The point versions of the shift and the rotation. The rotation is built with a zero angle, so
// its final place can come only from the sheet.
TEST_F(PgTransformSheet, ThePointsApplyTheirVectorAndTheirAngle)
{
    CPgBase* pSourcePoint = AddPoint(POINT{2000, 1000});
    CPgBase* pShifted = Build(CPgPointShiftByVectorIF::kTypeId, {pSourcePoint, m_pVector});
    CPgBase* pRotated = BuildWithValue(CPgPointRotateBySelPtIF::kTypeId, pSourcePoint, m_pPivot, 0.0, 0);
    g_sheet.nAnswer = 1;
    g_sheet.pFirst = m_pOtherVector;
    auto pRecord = std::make_unique<ANIBTNPARAM>();
    EXPECT_EQ(pShifted->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 1);
    pShifted->GetImpl()->Recompute();
    // (2000, 1000) moved by (0, 700) is (2000, 1700).
    ExpectNear(PosOf(pShifted), POINT{2000, 1700}, 0);

    g_sheet.pFirst = nullptr;
    g_sheet.dFirst = 90.0;
    *pRecord = ANIBTNPARAM{};
    EXPECT_EQ(pRotated->GetImpl()->ShowAnimationSheet(pRecord.get(), FALSE), 1);
    pRotated->GetImpl()->Recompute();
    // The point lies 1000 to the right of the pivot at (1000, 1000). Ninety degrees take it to
    // 1000 above, so a positive angle turns counter-clockwise on the page.
    ExpectNear(PosOf(pRotated), POINT{1000, 0});
}

// Edits through the board's selection, as a user would, and not through the element, because the
// undo step is checked here. The second half replaces the answering function with the real
// binding.
TEST_F(PgTransformSheet, OneUndoStepTakesTheSheetsChangeBackAndTheStandInLibraryCancels)
{
    CUndoRedo* pJournal = PutOnSlide();
    ASSERT_NE(pJournal, nullptr);
    CPgBase* pShifted = Build(CPgCircleShiftByVectorIF::kTypeId, {m_pSource, m_pVector});
    // Emptied after the element is built, so that one Undo can only take back the sheet's change
    // and not the building.
    m_doc.Doc().ResetUndoJournal();
    // Fetched again after the reset; the earlier pointer is not used any further.
    pJournal = GetUndoRedo(&m_doc.Doc());
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pShifted);
    g_sheet.nAnswer = 1;
    g_sheet.pFirst = m_pOtherVector;
    EXPECT_EQ(m_pBoard->EditAnimationSettings(), 1);
    // No Recompute is called here: the board's edit has already moved the circle.
    ExpectNear(Circle(pShifted)->GetCentrePos(), POINT{2000, 2700}, 0);
    pJournal->Undo();
    pShifted->GetImpl()->Recompute();
    EXPECT_EQ(ImplOf<CPgCircleShiftByVectorIF>(pShifted)->GetShiftVector(), m_pVector);
    // Back under the first vector, 2000 + 300 = 2300. The pointer and the position are both
    // checked, since undo has to restore the parent and not only the geometry.
    ExpectNear(Circle(pShifted)->GetCentrePos(), POINT{2300, 2000}, 0);

    // The dialog library in the program folder: its sheet is bound and answers Cancel.
    CDLLManager* pManager = GetDLLManager();
    // Kept so that the manager's folder can be put back at the end; it is shared and outlives the
    // test.
    const CString strBase = pManager->GetBaseFolder();
    pManager->SetBaseFolder(lumora::ProgramFolder() + u"/Lumora");
    // With no function installed, GetPgAniBtnSheet has to bind the one from the library, and the
    // unchanged failure count shows that loading it went through.
    SetPgAniBtnSheet(nullptr);
    const int nFailures = pManager->GetFailureCount();
    EXPECT_NE(GetPgAniBtnSheet(), nullptr);
    EXPECT_EQ(pManager->GetFailureCount(), nFailures);
    const std::vector<BYTE> before = StreamBytes(pShifted);
    m_pBoard->ClearSelection();
    m_pBoard->AddToSelection(pShifted);
    // Cancel comes back as 0, and the stored bytes must be those from before the call.
    EXPECT_EQ(m_pBoard->EditAnimationSettings(), 0);
    EXPECT_EQ(StreamBytes(pShifted), before);
    pManager->SetBaseFolder(strBase.GetString());
}

} // namespace pgtransformsheettest
