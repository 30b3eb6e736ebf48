/*
 * Round-trips hyperlink associations through a memory file and checks that an overlong link text
 * is refused on reading.
 */
#include "slides/XAssociateObj.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

TEST(XAssociateObj, LinkTextsTravelWithTheirLength)
{
    for (const char* pszLink : {"0123456789", ""}) {
        SCOPED_TRACE(pszLink);
        CXAssociateHyperlinkObj link;
        link.SetObjectId(17);
        link.SetLinkText(pszLink);
        CMemFile memory;
        CEasyFile file(&memory);
        link.Save(file);
        // Four longs of header, then the text without its terminator: 26 bytes for the ten digits,
        // 16 for the empty text.
        EXPECT_EQ(memory.GetLength(), 16u + std::strlen(pszLink));
        memory.SeekToBegin();
        CXAssociateHyperlinkObj read;
        read.Load(file);
        EXPECT_STREQ(read.GetLinkText(), pszLink);
        EXPECT_EQ(read.GetObjectId(), 17);
        EXPECT_TRUE(read.IsEqual(link));
    }
}

TEST(XAssociateObj, ALinkOf1024BytesIsRefused)
{
    CMemFile memory;
    CEasyFile file(&memory);
    file.WriteLong(17);
    file.WriteLong(0);
    file.WriteLong(1);
    file.WriteLong(1024);
    const std::string strLink(1024, 'a');
    // All 1024 announced bytes do follow, so the refusal comes from the length and not from the
    // file ending early.
    file.Write(strLink.data(), 1024);
    memory.SeekToBegin();
    CXAssociateHyperlinkObj read;
    try {
        read.Load(file);
        ADD_FAILURE() << "a 1024-byte link was read";
    } catch (CArchiveException* e) {
        // An exception caught by pointer is released by its handler.
        e->Delete();
    }
    EXPECT_EQ(CreateAssociation(2), nullptr);
}
