/*
 * Checks the archive form of CRectArray and CPointArray and the growth rules of CIntArray. The
 * serialised form is a count followed by the raw elements; arrays are stored into a CMemFile, the
 * file is rewound, and they are loaded in the same order.
 */
#include "framework/GeometryArrays.h"

#include <gtest/gtest.h>

#include "framework/IntArray.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace geometryarraystest {

TEST(GeometryArrays, RectanglesAndPointsSerialiseRawAndAreMadeByClass)
{
    CRectArray rects;
    // Setting index 1 of an empty array makes two elements; the skipped element 0 is zero, as
    // checked after loading.
    rects.SetAtGrow(1, 1, 2, 3, 4);
    CPointArray points;
    points.Add(POINT{-5, 6});
    CMemFile file;
    {
        // The archive buffers its output, so it must go out of scope before the file length is
        // checked.
        CArchive ar(&file, CArchive::store);
        rects.Serialize(ar);
        points.Serialize(ar);
    }
    // A 2-byte count and two rectangles of 16 bytes, then a 2-byte count and one point of 8.
    EXPECT_EQ(file.GetLength(), 2u + 32u + 2u + 8u);
    file.SeekToBegin();
    // The created object belongs to the test, which deletes it at the end.
    CObject* pMade = RUNTIME_CLASS(CRectArray)->CreateObject();
    ASSERT_NE(pMade, nullptr);
    auto* pRects = static_cast<CRectArray*>(pMade);
    CPointArray pointsBack;
    {
        CArchive ar(&file, CArchive::load);
        pRects->Serialize(ar);
        pointsBack.Serialize(ar);
    }
    ASSERT_EQ(pRects->GetSize(), 2);
    EXPECT_EQ(pRects->GetAt(0).right, 0);
    EXPECT_EQ(pRects->GetAt(1).bottom, 4);
    EXPECT_EQ(pointsBack[0].x, -5);
    delete pMade;
}

TEST(GeometryArrays, ACountBeyondTheDataFailsWithoutAllocatingForIt)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        // Announces far more points than follow: the two ints make up just one.
        ar.WriteCount(0x7FFFFFF0);
        ar << 1 << 2;
    }
    file.SeekToBegin();
    CPointArray points;
    CArchive ar(&file, CArchive::load);
    bool bEnded = false;
    try {
        points.Serialize(ar);
    } catch (CArchiveException* e) {
        bEnded = e->m_cause == CArchiveException::endOfFile;
        e->Delete();
    }
    EXPECT_TRUE(bEnded);
    EXPECT_EQ(points.GetSize(), 0);
}

TEST(GeometryArrays, IntArrayGrowsByItsStepAndInsertsAndRemoves)
{
    CIntArray arr;
    arr.SetSize(3);
    EXPECT_EQ(arr.GetAllocatedSize(), 4);   // the automatic step is at least 4
    // Sets the growth step to 100, so the next single element reserves room for 100.
    arr.SetSize(0, 100);
    arr.SetAtGrow(0, 7);
    EXPECT_EQ(arr.GetAllocatedSize(), 100);
    arr.InsertAt(0, 9, 2);
    arr.InsertAt(5, 1, 1);   // past the end: grows with zeros
    const int kExpected[] = {9, 9, 7, 0, 0, 1};
    ASSERT_EQ(arr.GetSize(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(arr[i], kExpected[i]);
    // Removes 9, 7 and 0 from 9 9 7 0 0 1, leaving 9 0 1.
    arr.RemoveAt(1, 3);
    EXPECT_EQ(arr.GetSize(), 3);
    EXPECT_EQ(arr[1], 0);
    CIntArray other;
    other.Copy(arr);
    // Append returns the index of the first element it added, which is the old size.
    EXPECT_EQ(other.Append(arr), 3);
    EXPECT_EQ(other.GetSize(), 6);
    EXPECT_EQ(other[5], 1);
}

} // namespace geometryarraystest
