// The document base: the ready flag and its defaults, and reading, writing and probing a
// document stream through the document data.
#include "view/OleDocumentEx.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/DocumentSite.h"
#include "framework/EasyFile.h"
#include "framework/TypeRegistration.h"
#include "platform/base/MemFile.h"
#include "platform/host/HeadlessHost.h"

namespace ole_document_ex_test {

// A document on the base that owns its data, the way the program's document uses the base.
class CDataDoc : public COleDocumentEx, public CDocumentSite {
public:
    // The data gets this document as its constructor argument, and the document owns it through
    // the inherited pointer.
    CDataDoc() { m_pDocData = std::make_unique<CDocData>(this); }
    CDocData* GetDocData() const override { return m_pDocData.get(); }
    int GetLoadMode() const override { return m_nLoadMode; }
    void SetLoadMode(int nMode) override { m_nLoadMode = nMode; }
    LONG NewObjectId() override { return -1; }
    void UpdateViews(CView*, LPARAM, CObject*) override {}
    // Unlike the base, which drops what it is given, this class keeps the mode last set.
    int m_nLoadMode = kLoadModeNormal;
};

class OleDocumentExTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // Registers the types only if nobody has yet; the flag lets TearDown undo just what this
        // fixture did.
        if (!AreObjectTypesRegistered()) {
            RegisterObjectTypes();
            m_bRegistered = true;
        }
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    void TearDown() override
    {
        if (m_bRegistered)
            UnregisterObjectTypes();
    }
    std::vector<BYTE> SavedImage(CDataDoc& doc)
    {
        CDocImage image;
        // A failed build is reported but does not stop the test here, since ASSERT_TRUE cannot be
        // used in a function that returns a value.
        EXPECT_TRUE(BuildDocumentImage(*doc.GetDocData(), u"probe.lmd", EmbeddedFileSave::Every, image));
        // Copies the bytes out, because the image and its buffer end with this function.
        return std::vector<BYTE>(image.Data(), image.Data() + image.Size());
    }
    bool m_bRegistered = false;
};

TEST_F(OleDocumentExTest, TheBaseAnswersItsDefaultsAndKeepsTheReadyFlag)
{
    COleDocumentEx doc;
    EXPECT_EQ(doc.GetDocData(), nullptr);
    EXPECT_EQ(doc.IsDocumentReady(), 0);
    doc.SetDocumentReady(1);
    EXPECT_EQ(doc.IsDocumentReady(), 1);
    EXPECT_EQ(doc.NewObjectId(), -1);
    EXPECT_EQ(doc.GetLoadMode(), -1);
    // The base ignores the mode it is given, so the answer below is still -1.
    doc.SetLoadMode(1);
    EXPECT_EQ(doc.GetLoadMode(), -1);
    EXPECT_TRUE(doc.OnNewDocument());
    EXPECT_TRUE(doc.IsKindOf(RUNTIME_CLASS(COleDocument)));

    BYTE bytes[4096] = {};
    CMemFile file(bytes, sizeof(bytes));
    CEasyFile stream(&file);
    // Starts at -1 so that the 0 expected afterwards can only come from the call.
    int nFlags = -1;
    EXPECT_EQ(doc.CheckDocumentStream(&stream, &nFlags), -1) << "no document data to ask";
    EXPECT_EQ(nFlags, 0);
}

TEST_F(OleDocumentExTest, AStreamIsADocumentOnlyBeyondTheHeaderWithAGoodHeader)
{
    CDataDoc doc;
    ASSERT_TRUE(doc.GetDocData()->InitNewDocument());
    std::vector<BYTE> image = SavedImage(doc);
    // The image must be longer than 2048 bytes, or the shortened stream below would not be cut at
    // all.
    ASSERT_GT(image.size(), 2048u);
    {
        CMemFile file(image.data(), static_cast<UINT>(image.size()));
        CEasyFile stream(&file);
        int nFlags = -1;
        EXPECT_EQ(doc.CheckDocumentStream(&stream, &nFlags), 4);
        EXPECT_EQ(nFlags, 0);

        // The stream goes straight from the check to the read, with no seek by the test in
        // between.
        CDataDoc reader;
        ASSERT_TRUE(reader.GetDocData()->InitNewDocument());
        EXPECT_EQ(reader.ReadDocument(&stream), 1);
        EXPECT_EQ(reader.GetDocData()->GetCreationTime(), doc.GetDocData()->GetCreationTime());
    }
    {
        // The same good bytes, but only the first 2048 of them. This call also passes no flags
        // pointer.
        CMemFile file(image.data(), 2048);
        CEasyFile stream(&file);
        EXPECT_EQ(doc.CheckDocumentStream(&stream, nullptr), -1) << "the header alone is no document";
    }
    // An XOR with a nonzero value is certain to change the byte. It lies within the first 2048,
    // and the length stays whole, so the refusal comes from the content and not from the size.
    image[5] ^= 0x5A;
    CMemFile file(image.data(), static_cast<UINT>(image.size()));
    CEasyFile stream(&file);
    int nFlags = 0;
    EXPECT_EQ(doc.CheckDocumentStream(&stream, &nFlags), -1);
    EXPECT_NE(nFlags, 0);
}

} // namespace ole_document_ex_test
