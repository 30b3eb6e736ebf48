/*
 * Tests for reading and writing one object through an archive. Hand-built bytes go into a memory
 * file, ReadObject turns them into an object, and WriteObject is checked by comparing the bytes it
 * leaves. The stream form is a four-byte tag, type id in the low word and version in the high
 * word, then an optional second version word, then the body. A probe class supplies the body, and
 * its static members choose how loading ends and count living instances, so the fixture resets
 * both before each test.
 */
#include "framework/ObjectStream.h"

#include <vector>

#include <gtest/gtest.h>

#include "framework/ObjectEx.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace object_stream_test {

// In hex this is 0x0FA3, so the little-endian tags built below open with A3 0F.
constexpr WORD kProbeTypeId = 4003;

// Its body is one int32; how Load ends is set by the test.
class CStreamProbe : public CObjectEx {
    DECLARE_DYNCREATE(CStreamProbe)
    DECLARE_OBJECT_TYPEID(kProbeTypeId)

public:
    // Fail returns FALSE and Throw raises badSchema; both come after the body has been read.
    enum class LoadEnd { Succeed, Fail, Throw };
    static inline LoadEnd s_loadEnd = LoadEnd::Succeed;
    // Raised by the constructor and lowered by the destructor, so zero after a failed read shows
    // that the object was deleted.
    static inline int s_nLiving = 0;
    static inline void* s_pLastContext = nullptr;

    CStreamProbe() { ++s_nLiving; }
    ~CStreamProbe() override { --s_nLiving; }

    LONG m_nValue = 0;

    // The value is read before the chosen ending applies, so a failure leaves an object that is
    // already partly filled.
    BOOL Load(CArchive& ar) override
    {
        ar >> m_nValue;
        if (s_loadEnd == LoadEnd::Throw)
            AfxThrowArchiveException(CArchiveException::badSchema);
        return s_loadEnd == LoadEnd::Succeed ? TRUE : FALSE;
    }
    BOOL LoadWithContext(CArchive& ar, void* pContext) override
    {
        s_pLastContext = pContext;
        return Load(ar);
    }
    BOOL Save(CArchive& ar) override
    {
        ar << m_nValue;
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CStreamProbe, CObjectEx)

std::vector<BYTE> Contents(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    // An empty vector has no buffer to read into, so an empty file skips the read.
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Replaces the whole content and rewinds, so an archive made afterwards starts at the first byte.
void Fill(CMemFile& file, const std::vector<BYTE>& bytes)
{
    file.SetLength(0);
    file.Write(bytes.data(), static_cast<UINT>(bytes.size()));
    file.SeekToBegin();
}

// Runs fn and returns the cause of the archive exception it raises, or -1 when it raises none.
// Other exception types pass through.
template <typename F>
int ArchiveCause(F fn)
{
    try {
        fn();
    } catch (CArchiveException* e) {
        // The cause is copied first because Delete may free the exception.
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

class ObjectStreamTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        m_scope.RegisterObject(RUNTIME_CLASS(CStreamProbe), kProbeTypeId);
        // Static members outlive the fixture, so an ending set by one test would otherwise carry
        // over to the next.
        CStreamProbe::s_loadEnd = CStreamProbe::LoadEnd::Succeed;
        CStreamProbe::s_nLiving = 0;
    }

    CTypeRegistryScope m_scope;
    CMemFile m_file;
};



TEST_F(ObjectStreamTest, ATagWithVersionFourReadsNoSecondWord)
{
    // Tag 0x00040FA3 gives type 4003 and version 4, and 2A 00 00 00 is the body, 42. The trailing
    // 0x99 belongs to nobody and must stay unread.
    object_stream_test::Fill(m_file, {0xA3, 0x0F, 0x04, 0x00, 0x2A, 0x00, 0x00, 0x00, 0x99});
    CArchive ar(&m_file, CArchive::load);
    CObjectEx* pObject = ReadObject(ar);
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetTypeId(), 4003);
    EXPECT_EQ(pObject->GetVersion(), 4);
    EXPECT_EQ(static_cast<CStreamProbe*>(pObject)->m_nValue, 42);
    // The archive reads ahead into its buffer; Flush moves the file back to the first byte not yet
    // consumed, here 8.
    ar.Flush();
    EXPECT_EQ(m_file.GetPosition(), 8u);
    delete pObject;
}

TEST_F(ObjectStreamTest, ATagWithBit31SetConsumesTheSecondWordBeforeTheBody)
{
    // Version word 0x8001 puts its top bit in bit 31 of the tag, which announces the second word
    // 0x00008001. If that were not consumed, the body would read as 32769 instead of 7.
    object_stream_test::Fill(m_file, {0xA3, 0x0F, 0x01, 0x80, 0x01, 0x80, 0x00, 0x00, 0x07, 0x00, 0x00, 0x00});
    CArchive ar(&m_file, CArchive::load);
    CObjectEx* pObject = ReadObject(ar);
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetVersion(), 0x8001);
    EXPECT_EQ(static_cast<CStreamProbe*>(pObject)->m_nValue, 7);
    ar.Flush();
    EXPECT_EQ(m_file.GetPosition(), 12u);
    delete pObject;
}

TEST_F(ObjectStreamTest, AnUnregisteredTypeIdReturnsNullWithTheStreamRightAfterTheTag)
{
    object_stream_test::Fill(m_file, {0x62, 0xEA, 0x04, 0x00, 0x2A, 0x00, 0x00, 0x00});   // type 60002
    CArchive ar(&m_file, CArchive::load);
    EXPECT_EQ(ReadObject(ar), nullptr);
    ar.Flush();
    // Only the tag is consumed; the four body bytes are left, as their layout is unknown without
    // the type.
    EXPECT_EQ(m_file.GetPosition(), 4u);
}

TEST_F(ObjectStreamTest, AFailingOrThrowingLoadDeletesTheHalfReadObject)
{
    const std::vector<BYTE> kStream = {0xA3, 0x0F, 0x04, 0x00, 0x2A, 0x00, 0x00, 0x00};
    {
        CStreamProbe::s_loadEnd = CStreamProbe::LoadEnd::Fail;
        object_stream_test::Fill(m_file, kStream);
        CArchive ar(&m_file, CArchive::load);
        EXPECT_EQ(ReadObject(ar), nullptr);
        EXPECT_EQ(CStreamProbe::s_nLiving, 0);
    }
    {
        CStreamProbe::s_loadEnd = CStreamProbe::LoadEnd::Throw;
        object_stream_test::Fill(m_file, kStream);
        CArchive ar(&m_file, CArchive::load);
        EXPECT_EQ(object_stream_test::ArchiveCause([&] { (void)ReadObject(ar); }), CArchiveException::badSchema);
        EXPECT_EQ(CStreamProbe::s_nLiving, 0);
    }
    {
        // A body cut short raises the archive's end of file.
        CStreamProbe::s_loadEnd = CStreamProbe::LoadEnd::Succeed;
        // The tag is whole but only one of the four body bytes follows, so the exception starts
        // inside Load, when the object already exists.
        object_stream_test::Fill(m_file, {0xA3, 0x0F, 0x04, 0x00, 0x2A});
        CArchive ar(&m_file, CArchive::load);
        EXPECT_EQ(object_stream_test::ArchiveCause([&] { (void)ReadObject(ar); }), CArchiveException::endOfFile);
        EXPECT_EQ(CStreamProbe::s_nLiving, 0);
    }
}

TEST_F(ObjectStreamTest, WritingAVersion0x8001ObjectEmitsTheTagTheVersionWordAndTheBody)
{
    CStreamProbe probe;
    probe.SetVersion(0x8001);
    probe.m_nValue = 0x01020304;
    {
        CArchive ar(&m_file, CArchive::store);
        EXPECT_TRUE(WriteObject(ar, &probe));
        ar.Close();
    }
    // 4 bytes of tag, 4 of version word and 4 of body, with 0x01020304 stored low byte first.
    const std::vector<BYTE> kExpected = {0xA3, 0x0F, 0x01, 0x80, 0x01, 0x80, 0x00, 0x00, 0x04, 0x03, 0x02, 0x01};
    EXPECT_EQ(object_stream_test::Contents(m_file), kExpected);
}

TEST_F(ObjectStreamTest, ANewObjectRoundTripsWithItsContext)
{
    CStreamProbe probe;
    probe.m_nValue = -5;
    {
        CArchive ar(&m_file, CArchive::store);
        EXPECT_TRUE(WriteObject(ar, &probe));
        ar.Close();
    }
    // A new object's version needs no second word: 4 bytes of tag and 4 of body.
    EXPECT_EQ(object_stream_test::Contents(m_file).size(), 8u);
    m_file.SeekToBegin();
    CArchive ar(&m_file, CArchive::load);
    int nContext = 0;
    CObjectEx* pObject = ReadObjectWithContext(ar, &nContext);
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(static_cast<CStreamProbe*>(pObject)->m_nValue, -5);
    EXPECT_EQ(CStreamProbe::s_pLastContext, &nContext);
    delete pObject;
}

TEST_F(ObjectStreamTest, TheWrongArchiveDirectionRaisesTheArchiveException)
{
    CStreamProbe probe;
    {
        CArchive ar(&m_file, CArchive::store);
        EXPECT_EQ(object_stream_test::ArchiveCause([&] { (void)ReadObject(ar); }), CArchiveException::writeOnly);
        // Abort drops the archive without flushing it, so nothing reaches the file that Fill
        // rewrites next.
        ar.Abort();
    }
    object_stream_test::Fill(m_file, {0xA3, 0x0F, 0x04, 0x00});
    CArchive ar(&m_file, CArchive::load);
    EXPECT_EQ(object_stream_test::ArchiveCause([&] { (void)WriteObject(ar, &probe); }), CArchiveException::readOnly);
    // The archive is still a loading one, yet a null object gives FALSE and no readOnly exception,
    // so null is tested before the direction.
    EXPECT_FALSE(WriteObject(ar, nullptr));
}

} // namespace object_stream_test
