// The coordinate system: the origin, conversions to document units, and its record.

#include <gtest/gtest.h>

#include <cstring>
#include <vector>

#include "Pg/board/PgcCoord.h"
#include "Pg/tests/PgTestElements.h"
#include "framework/EasyFile.h"
#include "platform/base/MemFile.h"

namespace pgcoordtest {

std::vector<BYTE> FieldBytes(const CPgcCoord& coord)
{
    CMemFile file;
    CEasyFile stream(&file);
    coord.WriteCoordFields(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    // Writing leaves the position at the end, so without the rewind the read would find no bytes.
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// The bytes come by value, which gives the memory file a writable buffer that outlives it and
// leaves the caller's vector untouched.
void ReadFields(CPgcCoord& coord, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    coord.ReadCoordFields(&stream);
}

class PgcCoord : public ::testing::Test {
protected:
    PgcCoord()
    {
        m_coord.SetRect(RECT{0, 0, 1000, 600});
        m_coord.SetDefaultSettings();
    }
    pgtest::CPgTestDocument m_doc;
    CPgcCoord m_coord;
};

TEST_F(PgcCoord, TheOriginStandsAtTheCentrePlusItsOffsets)
{
    m_coord.Settings().nOriginOffsetX = 500;
    m_coord.Settings().nOriginOffsetY = -200;
    const POINT pt = m_coord.GetOriginPos();
    // The offsets are hundredths of a millimetre, at 1024 units to 2540. 500 becomes 201.6, so x =
    // 500 + 202; -200 becomes -80.6, so y = 300 - 81.
    EXPECT_EQ(pt.x, 702);
    EXPECT_EQ(pt.y, 219);
}

TEST_F(PgcCoord, AxisPointsTurnWithTheSystem)
{
    const POINT g = m_coord.GetOriginPos();
    struct Case {
        int nRotation;
        int dx;
        int dy;
    };
    // One axis unit is 10 mm, 403.15 document units, so (3, 2) lies 1209 right and 806 up, with up
    // negative. A quarter turn maps (x, y) to (-y, x), giving (806, 1209).
    for (const Case& c : {Case{0, 1209, -806}, Case{9000, 806, 1209}}) {
        SCOPED_TRACE(c.nRotation);
        m_coord.SetRotationAngle(c.nRotation);
        const POINT pt = m_coord.AxisToDocumentRotated(DPOINT{3.0, 2.0});
        EXPECT_EQ(pt.x, g.x + c.dx);
        EXPECT_EQ(pt.y, g.y + c.dy);
    }
}

TEST_F(PgcCoord, ADefaultSystemWrites551BytesThatReadBackTheSame)
{
    m_coord.SetShown(TRUE);
    const std::vector<BYTE> bytes = FieldBytes(m_coord);
    EXPECT_EQ(bytes.size(), 551u);
    CPgcCoord copy;
    ReadFields(copy, bytes);
    // Comparing the rewritten bytes covers every written field, including those without a check of
    // their own.
    EXPECT_EQ(FieldBytes(copy), bytes);
    EXPECT_TRUE(copy.IsShown());
    EXPECT_STREQ(copy.Settings().szNames[2], "O");
}

TEST_F(PgcCoord, ALongNameKeepsSevenBytesAndTheFieldsAfterItStillRead)
{
    m_coord.SetRect(RECT{10, 20, 3010, 2020});
    m_coord.SetShown(TRUE);
    std::vector<BYTE> bytes = FieldBytes(m_coord);
    // The x axis name "X" (length 1) becomes a 12-byte name.
    const size_t nNameAt = kCoordFixedRecordSize;
    std::vector<BYTE> patched(bytes.begin(), bytes.begin() + static_cast<long>(nNameAt));
    const LONG nLength = 12;
    const BYTE* pLength = reinterpret_cast<const BYTE*>(&nLength);
    patched.insert(patched.end(), pLength, pLength + sizeof(nLength));
    const char szLong[] = "Abscissa-Axe";
    patched.insert(patched.end(), szLong, szLong + 12);
    // The skipped 5 bytes are the old name's 4-byte length and its one character. The new name
    // goes in as 12 characters without a terminator.
    patched.insert(patched.end(), bytes.begin() + static_cast<long>(nNameAt + 5), bytes.end());

    CPgcCoord copy;
    ReadFields(copy, patched);
    // The five characters that are dropped must still be consumed from the stream; otherwise the y
    // name and the shown flag would be read from the wrong place.
    EXPECT_STREQ(copy.Settings().szNames[0], "Absciss");
    EXPECT_STREQ(copy.Settings().szNames[1], "Y");
    EXPECT_TRUE(copy.IsShown());
    EXPECT_EQ(copy.GetRect().left, 10);
    EXPECT_EQ(copy.GetRect().bottom, 2020);
}

TEST_F(PgcCoord, AZeroScaleFromAFileCountsAsOne)
{
    std::vector<BYTE> bytes = FieldBytes(m_coord);
    // The two scales stand just before the names.
    const size_t nScalesAt = kCoordFixedRecordSize - 2 * sizeof(double);
    // Eight zero bytes are the double 0.0, so both scales arrive as zero.
    std::memset(bytes.data() + nScalesAt, 0, 2 * sizeof(double));
    CPgcCoord copy;
    ReadFields(copy, bytes);
    EXPECT_EQ(copy.Settings().dXScale, 1.0);
    EXPECT_EQ(copy.Settings().dYScale, 1.0);
}

TEST_F(PgcCoord, ATruncatedRecordThrowsInsteadOfReadingPastItsEnd)
{
    std::vector<BYTE> bytes = FieldBytes(m_coord);
    // The cuts run from an empty record to one that lacks just its last byte, each read into a
    // fresh object.
    for (size_t nKeep : {size_t{0}, size_t{100}, bytes.size() - 20, bytes.size() - 1}) {
        SCOPED_TRACE(nKeep);
        CPgcCoord copy;
        EXPECT_TRUE(pgtest::ThrowsException(
            [&] { ReadFields(copy, std::vector<BYTE>(bytes.begin(), bytes.begin() + static_cast<long>(nKeep))); }));
    }
}

TEST(PgcCoordAxes, TheAxisEndsLieOnTheRectangle)
{
    const RECT rc = {0, 0, 1000, 600};
    POINT xn, xp, yn, yp;
    // With the origin at the centre and no rotation, the positive y end is on the top edge, y = 0,
    // because document y grows downwards.
    CPgcCoord::ComputeAxisEnds(POINT{500, 300}, rc, 0, &xn, &xp, &yn, &yp);
    EXPECT_EQ(xn.x, 0);
    EXPECT_EQ(xp.x, 1000);
    EXPECT_EQ(xn.y, 300);
    EXPECT_EQ(yp.y, 0);
    EXPECT_EQ(yn.y, 600);
    EXPECT_EQ(yp.x, 500);
}

} // namespace pgcoordtest
