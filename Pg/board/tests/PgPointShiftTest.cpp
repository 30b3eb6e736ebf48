// Shifted points: a point moved from its source by a vector follows both, keeps the
// document's id counter as it was, and carries its vector and source in its records.

#include <gtest/gtest.h>

#include "Pg/board/PgPointShiftByVectorIF.h"
#include "Pg/shapes/PgVectorIF.h"
#include "Pg/tests/PgPointFixture.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgpointshifttest {

using namespace pgtest;

// Builds a point from a source and a two-point vector on the board of the PgPoint fixture, then
// moves those parents and checks where Recompute puts the built point. Saving and loading go
// through memory files. A loaded point knows its parents by id until ResolveParents has found them
// on the board, so the order is load, resolve, recompute.
void ExpectAt(POINT pt, int x, int y)
{
    EXPECT_EQ(pt.x, x);
    EXPECT_EQ(pt.y, y);
}

class PgPointShift : public PgPoint {
protected:
    PgPointShift()
    {
        // Build finds a class by its type id in the registry, so both classes are registered
        // before the vector is built.
        m_registry.RegisterObject(RUNTIME_CLASS(CPgVectorBy2PtIF), CPgVectorBy2PtIF::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CPgPointShiftByVectorIF), CPgPointShiftByVectorIF::kTypeId);
        m_pTail = AddPoint(POINT{0, 0});
        m_pHead = AddPoint(POINT{30, -20});
        m_pVector = Build(CPgVectorBy2PtIF::kTypeId, {m_pTail, m_pHead});
        m_pSource = AddPoint(POINT{100, 100});
    }
    LONG NextId() { return m_doc.Doc().GetDocData()->GetNextObjectId(); }

    CPgBase* m_pTail = nullptr;
    CPgBase* m_pHead = nullptr;
    CPgBase* m_pVector = nullptr;
    CPgBase* m_pSource = nullptr;
};

TEST_F(PgPointShift, AShiftedPointFollowsItsSourceAndItsVector)
{
    // The vector is built in the fixture's constructor, where ASSERT macros cannot be used, so it
    // is checked here.
    ASSERT_NE(m_pVector, nullptr);
    CPgBase* pShifted = Build(CPgPointShiftByVectorIF::kTypeId, {m_pSource, m_pVector});
    ASSERT_NE(pShifted, nullptr);
    ExpectAt(PosOf(pShifted), 130, 80);
    const LONG nNextId = NextId();
    Point(pShifted)->Recompute();
    EXPECT_EQ(NextId(), nNextId) << "placing it takes no object id";

    // The vector becomes (-500, 0), so the source at (1000, 2000) puts the point at (500, 2000).
    Point(m_pSource)->SetPos(1000, 2000);
    Point(m_pHead)->SetPos(-500, 0);
    Point(pShifted)->Recompute();
    ExpectAt(PosOf(pShifted), 500, 2000);

    // Tail and head are not direct parents; the answer for them comes through the vector.
    for (CPgBase* pParent : {m_pSource, m_pVector, m_pTail, m_pHead})
        EXPECT_TRUE(Point(pShifted)->DependsOn(pParent->GetObjectId())) << pParent->GetObjectId();
    EXPECT_FALSE(Point(pShifted)->DependsOn(pShifted->GetObjectId() + 100));
    EXPECT_EQ(Point(pShifted)->HitTest(POINT{500, 2000}, 0, 0), -1) << "fixed by its parents";
    Point(pShifted)->MoveBy(300, 300);
    ExpectAt(PosOf(pShifted), 500, 2000);
    CString strName;
    Point(pShifted)->GetDisplayName(strName);
    EXPECT_TRUE(strName == CString(u"根据矢量平移后得到的点"));
}

TEST_F(PgPointShift, AShiftedPointKeepsItsParentsInItsRecords)
{
    CPgBase* pShifted = Build(CPgPointShiftByVectorIF::kTypeId, {m_pSource, m_pVector});
    auto* pImpl = ImplOf<CPgPointShiftByVectorIF>(pShifted);
    CMemFile file;
    CEasyFile stream(&file);
    ASSERT_TRUE(pImpl->SaveToStream(&stream));
    EXPECT_EQ(file.GetLength(), kPgBaseRecordSize + kPgPointRecordSize + kPgShiftRecordSize);

    CPgBase* pLoaded = CreatePgObject(CPgPointShiftByVectorIF::kTypeId, 0, &m_doc.Doc(), m_pBoard);
    m_pBoard->AppendElement(pLoaded);
    file.SeekToBegin();
    ASSERT_TRUE(Point(pLoaded)->LoadFromStream(&stream));
    ASSERT_TRUE(Point(pLoaded)->ResolveParents());
    EXPECT_EQ(ImplOf<CPgPointShiftByVectorIF>(pLoaded)->GetShiftVector(), m_pVector);
    Point(m_pSource)->SetPos(0, 0);
    Point(pLoaded)->Recompute();
    ExpectAt(PosOf(pLoaded), 30, -20);

    // A record cut short fails the load instead of reading past its end.
    CMemFile cut;
    CEasyFile cutStream(&cut);
    ASSERT_TRUE(pImpl->SaveToStream(&cutStream));
    // The shift record comes last and is longer than three bytes, so the cut falls inside it while
    // the base and point records stay whole.
    cut.SetLength(cut.GetLength() - 3);
    cut.SeekToBegin();
    EXPECT_TRUE(ThrowsException([&] { (void)Point(pLoaded)->LoadFromStream(&cutStream); }));

    // A vector id that names nothing on the board resolves to failure; the point stays where
    // its record put it.
    CMemFile lost;
    CEasyFile lostStream(&lost);
    ASSERT_TRUE(pImpl->SaveToStream(&lostStream));
    // The shift record starts with the vector's id, so this overwrites that id and leaves the rest
    // of the stream as saved.
    lost.Seek(-static_cast<LONGLONG>(kPgShiftRecordSize), CFile::end);
    lostStream.WriteLong(987654);
    lost.SeekToBegin();
    ASSERT_TRUE(Point(pLoaded)->LoadFromStream(&lostStream));
    EXPECT_FALSE(Point(pLoaded)->ResolveParents());
    Point(pLoaded)->Recompute();
    // The saved point was not recomputed after its source went to (0, 0), so its record still says
    // (130, 80), while the loaded point stood at (30, -20) before this load.
    ExpectAt(PosOf(pLoaded), 130, 80);
}

} // namespace pgpointshifttest
