/*
 * Checks that a surface definition keeps its kind, strings and bounds through both stored forms,
 * and pins the exact byte layout of the stream form.
 */
#include "graph3d/Fun3DDef.h"

#include <cstring>
#include <vector>

#include <gtest/gtest.h>

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace fun3d_def_test {

Fun3DDef Sample()
{
    Fun3DDef def;
    def.nKind = kSurfaceYOfXZ;
    def.strY = u"x+z";
    def.dXMin = -1, def.dXMax = 2, def.dZMin = 3, def.dZMax = 4.5;
    return def;
}

void ExpectSame(const Fun3DDef& a, const Fun3DDef& b)
{
    EXPECT_EQ(a.nKind, b.nKind);
    EXPECT_EQ(a.strX, b.strX);
    EXPECT_EQ(a.strY, b.strY);
    EXPECT_EQ(a.strZ, b.strZ);
    // Walks the ten bounds as one array, so they must stay adjacent doubles with dXMin first.
    const double* pa = &a.dXMin;
    const double* pb = &b.dXMin;
    for (int i = 0; i < 10; ++i)
        EXPECT_EQ(pa[i], pb[i]) << i;
}

TEST(Fun3DDef, TheStreamFormIsKindStringsWithTheUnicodeMarkAndTenValues)
{
    CMemFile file;
    CEasyFile stream(&file);
    Sample().Write(&stream);
    // 4 + (4) + (4 + 6) + (4) + 80.
    ASSERT_EQ(file.GetLength(), 102u);
    std::vector<BYTE> bytes(102);
    file.SeekToBegin();
    file.Read(bytes.data(), 102);
    LONG nWord = 0;
    std::memcpy(&nWord, bytes.data(), 4);
    EXPECT_EQ(nWord, kSurfaceYOfXZ);
    std::memcpy(&nWord, bytes.data() + 8, 4);
    // The second string, x+z: the top bit is the mark and the low bits hold its 3 characters.
    EXPECT_EQ(static_cast<DWORD>(nWord), 0x80000003u);
    double dValue = 0;
    // The values start at 4 + 4 + 10 + 4 = 22, and the sixth of them is dZMax.
    std::memcpy(&dValue, bytes.data() + 22 + 5 * 8, 8);
    EXPECT_EQ(dValue, 4.5);

    file.SeekToBegin();
    Fun3DDef back;
    back.Read(&stream);
    ExpectSame(back, Sample());
}

TEST(Fun3DDef, TheArchiveFormReadsBack)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        Sample().Store(ar);
        // Closing writes out the buffered data before the file is rewound and loaded.
        ar.Close();
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    Fun3DDef back;
    back.Load(ar);
    ExpectSame(back, Sample());
}

} // namespace fun3d_def_test
