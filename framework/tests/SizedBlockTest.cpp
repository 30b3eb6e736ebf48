/*
 * Checks blocks stored as a 4-byte length followed by their data, through a stream, a plain file
 * and an archive. A reader with a smaller buffer fills it and skips the rest, so whatever follows
 * the block can still be read. Each test therefore writes a marker value behind its block.
 */
#include "framework/SizedBlock.h"

#include <gtest/gtest.h>

#include <cstring>

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace sizedblocktest {

TEST(SizedBlock, ABlockLargerThanTheBufferFillsItAndIsSteppedOver)
{
    BYTE data[40];
    for (int i = 0; i < 40; ++i)
        data[i] = static_cast<BYTE>(i);
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_TRUE(WriteSizedBlock(&stream, data, 40));
    const LONG nAfter = 0x1234;
    file.Write(&nAfter, 4);
    file.SeekToBegin();
    BYTE buffer[32] = {};
    EXPECT_TRUE(ReadSizedBlock(&stream, buffer, 32));
    EXPECT_EQ(std::memcmp(buffer, data, 32), 0);
    // 4 bytes of length and 40 of data: the 8 bytes that did not fit were passed over.
    EXPECT_EQ(file.GetPosition(), 44u);
    LONG nNext = 0;
    file.Read(&nNext, 4);
    EXPECT_EQ(nNext, 0x1234);

    // A block cut short is not reported as read.
    file.SetLength(20);
    file.SeekToBegin();
    EXPECT_FALSE(ReadSizedBlockFromFile(&file, buffer, 32));
}

TEST(SizedBlock, ArchiveBlocksDropWhatDoesNotFitAndCheckTheMode)
{
    const char szText[] = "0123456789";
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        EXPECT_TRUE(WriteSizedBlockToArchive(ar, szText, 10));
        ar << 77;
    }
    file.SeekToBegin();
    CArchive ar(&file, CArchive::load);
    char buffer[4] = {};
    EXPECT_TRUE(ReadSizedBlockFromArchive(ar, buffer, 4));
    EXPECT_EQ(std::memcmp(buffer, "0123", 4), 0);
    int nNext = 0;
    ar >> nNext;
    EXPECT_EQ(nNext, 77);
    bool bRefused = false;
    try {
        // This archive is loading, so the write must throw. The exception is caught by pointer and
        // freed with Delete.
        WriteSizedBlockToArchive(ar, szText, 1);
    } catch (CArchiveException* e) {
        bRefused = e->m_cause == CArchiveException::readOnly;
        e->Delete();
    }
    EXPECT_TRUE(bRefused);
}

} // namespace sizedblocktest
