// Area fills: the point fill through points and the region fill combining circles, their
// records, their regions in device pixels, and records that fail to load.

#include <gtest/gtest.h>

#include <vector>

#include "Pg/shapes/PgFillIF.h"
#include "Pg/shapes/PolygonFill.h"
#include "Pg/shapes/RgnCombineFill.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgTestElements.h"
#include "Pg/tests/PgCircleFixture.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgfilltest {

using namespace pgtest;

// Builds the fills on the circle board, which supplies both the points and the circles they are
// made from. The family class is registered as well, so that the last test can show that it still
// makes no element.
class PgFill : public PgCircleBoard {
protected:
    PgFill()
    {
        m_registry.RegisterObject(RUNTIME_CLASS(CPgFillIF), CPgFillIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPtPolygonFillIF), CPgPtPolygonFillIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgRgnCombineFillIF), CPgRgnCombineFillIF::kTypeId);
    }
    // The fill style and the border travel as pointers to locals through pExtra and pEndSnap, and
    // the mode through nOption. All three have to be set before Build.
    CPgFillIF* AddFill(WORD wClass, std::initializer_list<CPgBase*> parents, LONG nMode)
    {
        const SFillStyle fill(kFillSolid, RGB(200, 40, 40), 0, -1);
        SFillBorder border;
        PgCreateParams params;
        params.nOption = nMode;
        params.pExtra = const_cast<SFillStyle*>(&fill);
        params.pEndSnap = &border;
        return ImplOf<CPgFillIF>(Build(wClass, parents, params));
    }
    // Whether the fill is hit at the document point.
    static BOOL IsInside(CPgFillIF* pFill, POINT pt) { return pFill->HitTest(pt, 0, 0) == -1; }
    // Runs the writer on an empty file and returns the length. The tests subtract two such lengths
    // to get the size of one part of a record.
    static size_t Bytes(const std::function<void(CEasyFile*)>& write)
    {
        CMemFile file;
        CEasyFile stream(&file);
        write(&stream);
        return static_cast<size_t>(file.GetLength());
    }
    // A fill of the class read from the bytes; the archive error when they are damaged.
    void Load(WORD wClass, const std::vector<BYTE>& bytes)
    {
        // The position stands at the end after the write, so it is moved back before the stream
        // reads. An exception from the load passes through to the caller, and by then the element
        // has already joined the board.
        CMemFile file;
        file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
        file.SeekToBegin();
        CEasyFile stream(&file);
        CPgBase* pHandle = CreatePgObject(wClass, 0, &m_doc.Doc(), m_pBoard);
        ASSERT_NE(pHandle, nullptr);
        m_pBoard->AppendElement(pHandle);
        (void)pHandle->GetImpl()->LoadFromStream(&stream);
    }
    // Returns the whole record, element part included, so the part written by the fill has to be
    // found by counting from the end.
    static std::vector<BYTE> RecordOf(CPgInterface* pImpl)
    {
        CMemFile file;
        CEasyFile stream(&file);
        (void)pImpl->SaveToStream(&stream);
        std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
        file.SeekToBegin();
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
        return bytes;
    }
};

TEST_F(PgFill, APointFillFollowsItsPointsAndWritesItsPainterRecord)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{3000, 1000});
    CPgBase* pC = AddPoint(POINT{1000, 3000});
    CPgFillIF* pFill = AddFill(CPgPtPolygonFillIF::kTypeId, {pA, pB, pC}, 1);
    ASSERT_NE(pFill, nullptr);
    EXPECT_EQ(pFill->GetFamilyId(), kPgFillFamily);
    EXPECT_TRUE(pFill->DependsOn(pB->GetObjectId()));
    // The long side of the triangle is the line x + y = 4000. The first point sums to 2800 and
    // lies inside, the second to 4600 and lies outside.
    EXPECT_TRUE(IsInside(pFill, POINT{1400, 1400}));
    EXPECT_FALSE(IsInside(pFill, POINT{2000, 2600}));

    // Count, three ids, mode, fill and border: 66 bytes; the change record leaves out the ids.
    CQLFill* pPainter = pFill->GetPainter();
    EXPECT_EQ(Bytes([&](CEasyFile* p) { (void)pFill->SaveToStream(p); }) -
                  Bytes([&](CEasyFile* p) { (void)pFill->CPgInterface::SaveToStream(p); }),
              66u);
    // The 14 bytes fewer are the three ids of 4 bytes and the count of 2.
    EXPECT_EQ(Bytes([&](CEasyFile* p) { pPainter->WriteRecord(p, FALSE); }), 52u);

    // With this corner at (3000, 3000) the long side becomes the line y = x and the fill lies
    // below it on the screen, so (2000, 2600) is now inside. The region follows only with the
    // recompute.
    Point(pB)->SetPos(3000, 3000);
    pFill->Recompute();
    EXPECT_TRUE(IsInside(pFill, POINT{2000, 2600})) << "the fill followed its point";
}

// The outline runs twice around the centre and once around each tip. Areas enclosed an even number
// of times stay empty, whereas a rule that fills every enclosed area would fill the centre too.
TEST_F(PgFill, FivePointsInStarOrderLeaveTheInnerPentagonUnfilled)
{
    // A pentagram around (2000, 2000): each point joins the one two steps on.
    const POINT star[5] = {{2000, 1000}, {2588, 2809}, {1049, 1691}, {2951, 1691}, {1412, 2809}};
    std::vector<CPgBase*> points;
    for (POINT pt : star)
        points.push_back(AddPoint(pt));
    CPgFillIF* pFill = AddFill(CPgPtPolygonFillIF::kTypeId, {points[0], points[1], points[2], points[3], points[4]}, 1);
    EXPECT_FALSE(IsInside(pFill, POINT{2000, 2000})) << "the centre lies twice inside";
    EXPECT_TRUE(IsInside(pFill, POINT{2000, 1300})) << "a tip lies once inside";
}

// The centres are 1200 apart with radii of 1000, so on the centre line the circles overlap from
// 2200 to 3000. The modes give the intersection, the union, the area in just one circle, and the
// first circle without the second. The order of the parents therefore matters for mode 4.
TEST_F(PgFill, TwoCirclesCombineByTheFourModes)
{
    CPgCircleIF* pLeft = AddFreeCircle(POINT{2000, 2000}, 1000);
    CPgCircleIF* pRight = AddFreeCircle(POINT{3200, 2000}, 1000);
    const POINT ptLens = {2600, 2000}, ptLeftOnly = {1300, 2000}, ptRightOnly = {3900, 2000};
    const struct {
        LONG nMode;
        BOOL bLens, bLeft, bRight;
    } kModes[] = {{1, TRUE, FALSE, FALSE}, {2, TRUE, TRUE, TRUE}, {3, FALSE, TRUE, TRUE}, {4, FALSE, TRUE, FALSE}};
    for (const auto& m : kModes) {
        SCOPED_TRACE(m.nMode);
        CPgFillIF* pFill = AddFill(CPgRgnCombineFillIF::kTypeId, {pLeft->GetHandle(), pRight->GetHandle()}, m.nMode);
        ASSERT_NE(pFill, nullptr);
        EXPECT_EQ(IsInside(pFill, ptLens), m.bLens);
        EXPECT_EQ(IsInside(pFill, ptLeftOnly), m.bLeft);
        EXPECT_EQ(IsInside(pFill, ptRightOnly), m.bRight);
    }

    // Moved apart, the lens is empty: never hit, and its extent is the board's centre.
    CPgFillIF* pLens = AddFill(CPgRgnCombineFillIF::kTypeId, {pLeft->GetHandle(), pRight->GetHandle()}, 1);
    // The centres are now 4200 apart, more than the two radii together, so nothing is left to
    // intersect.
    pRight->MoveBy(3000, 0);
    pLens->Recompute();
    EXPECT_FALSE(IsInside(pLens, ptLens));
    const RECT& rcBoard = m_pBoard->GetBoundsRect();
    const RECT& rcExtent = pLens->BoundRect();
    EXPECT_EQ(rcExtent.left, (rcBoard.left + rcBoard.right) / 2);
    EXPECT_EQ(rcExtent.top, (rcBoard.top + rcBoard.bottom) / 2);

    // One element alone is its own region, whatever the mode.
    CPgFillIF* pOne = AddFill(CPgRgnCombineFillIF::kTypeId, {pLeft->GetHandle()}, 4);
    EXPECT_TRUE(IsInside(pOne, ptLeftOnly));
}

TEST_F(PgFill, DamagedPainterRecordsFailTheLoad)
{
    CPgBase* pA = AddPoint(POINT{1000, 1000});
    CPgBase* pB = AddPoint(POINT{3000, 1000});
    CPgBase* pC = AddPoint(POINT{1000, 3000});
    CPgFillIF* pFill = AddFill(CPgPtPolygonFillIF::kTypeId, {pA, pB, pC}, 1);
    const std::vector<BYTE> good = RecordOf(pFill);
    // The part written by the fill is the last 66 bytes and begins with the count, so this is the
    // offset of the low byte of the count.
    const size_t nCountAt = good.size() - 66;
    // The undamaged record has to load first; otherwise the failures below could have some other
    // cause.
    EXPECT_NO_THROW(Load(CPgPtPolygonFillIF::kTypeId, good));

    std::vector<BYTE> tooMany = good;
    // The count was 3. As 33 it asks for 132 bytes of ids, while only 64 bytes follow it.
    tooMany[nCountAt] = 33;
    EXPECT_TRUE(pgtest::ThrowsException([&] { Load(CPgPtPolygonFillIF::kTypeId, tooMany); }));
    std::vector<BYTE> beyondTheBytes = good;
    beyondTheBytes[nCountAt] = 20;
    // Keeps the count and 40 bytes, room for 10 of the 20 ids it announces.
    beyondTheBytes.resize(nCountAt + 2 + 40);
    EXPECT_TRUE(pgtest::ThrowsException([&] { Load(CPgPtPolygonFillIF::kTypeId, beyondTheBytes); }));
    // The end of the record is missing here while its count is left as it was, and the bytes are
    // read by the region fill, so that class has to fail on short data too.
    std::vector<BYTE> cut(good.begin(), good.end() - 10);
    EXPECT_TRUE(pgtest::ThrowsException([&] { Load(CPgRgnCombineFillIF::kTypeId, cut); }));

    // The family class makes no element.
    EXPECT_EQ(CreatePgObject(CPgFillIF::kTypeId, 0, &m_doc.Doc(), m_pBoard), nullptr);
}

} // namespace pgfilltest
