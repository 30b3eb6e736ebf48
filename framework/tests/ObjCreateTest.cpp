/*
 * Checks how drawable objects are created, written to an archive, read back and destroyed, with
 * small test classes registered under type ids. Creation takes a record and a document, asks the
 * object twice and then gives it an id from the document. Reading creates an object from the
 * stored type id, loads it, attaches it to a parent and a document and may shift it. The test
 * classes share an instance counter and an event list, which the fixture resets while it sets up a
 * document with a two-page container. Folder enumeration and a zeroed bullet record are checked as
 * well.
 */
#include "framework/ObjCreate.h"

#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <new>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "formula/Equation.h"
#include "framework/DrawableObj.h"
#include "framework/tests/TypeRegistryScope.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "slides/RichTextObj.h"
#include "text/BulletInfo.h"

namespace obj_create_test {

constexpr WORD kStateKindId = 20001;   // a kind without an archive form of its own
constexpr WORD kPlainTypeId = 20002;   // registered, but not drawable

// Counts living instances, records what it was asked and moves.
class CCountedObj : public CDrawableObj {
    DECLARE_DYNCREATE(CCountedObj)
    DECLARE_OBJECT_MESSAGE_MAP()

public:
    // Shared by the derived test classes, so an object of any of them that is not destroyed shows
    // up in TearDown.
    static inline int s_nLiving = 0;
    // Holds the order of calls: 31 for OnPreCreate, the message numbers, and 0 for the destructor.
    static inline std::vector<UINT> s_events;
    static inline OBJCREATE s_lastCreate;
    static inline BOOL s_bRefusePreCreate = FALSE;

    CCountedObj() { ++s_nLiving; }
    ~CCountedObj() override
    {
        --s_nLiving;
        s_events.push_back(0);   // deletion
    }
    BOOL OnPreCreate(OBJCREATE* pCreate) override
    {
        s_events.push_back(31);
        // The shortcut functions build their record themselves, so a copy taken here is how a test
        // gets to see it.
        s_lastCreate = *pCreate;
        // FALSE makes CreateDrawableObject give up and delete the object.
        return !s_bRefusePreCreate;
    }
    // Moves the bounds, so that the shift after a paste can be read from them.
    void OffsetBy(int dx, int dy) override { ::OffsetRect(&m_rcBounds, dx, dy); }
    LONG OnMessage1(LPARAM lParam)
    {
        s_events.push_back(kObjMsgCreate);
        // The base class decides: without a document it answers -1 and the creation fails.
        return CDrawableObj::OnCreate(lParam);
    }
    void OnMessage2() { s_events.push_back(kObjMsgDestroy); }
    // lParam is the address of an int, whose value becomes the answer. This lets a test recognise
    // that a writer called with a context asked the object instead of writing it.
    LONG OnCopyRange(WPARAM, LPARAM lParam) { return static_cast<LONG>(*reinterpret_cast<int*>(lParam)); }
};
IMPLEMENT_DYNCREATE(CCountedObj, CDrawableObj)
BEGIN_OBJECT_MESSAGE_MAP(CCountedObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kObjMsgCreate, kObjSig_l_l, OnMessage1)
    ON_OBJECT_MESSAGE(kObjMsgDestroy, kObjSig_v_v, OnMessage2)
    ON_OBJECT_MESSAGE(kObjMsgCopyRange, kObjSig_l_wl, OnCopyRange)
END_OBJECT_MESSAGE_MAP()

// Each registered under its own type id.
class CStateKindObj : public CCountedObj {
    DECLARE_DYNCREATE(CStateKindObj)
    DECLARE_OBJECT_TYPEID(kStateKindId)
};
IMPLEMENT_DYNCREATE(CStateKindObj, CCountedObj)

class CTextFrameObj : public CCountedObj {
    DECLARE_DYNCREATE(CTextFrameObj)
    DECLARE_OBJECT_TYPEID(kTypeIdTextFrame)
};
IMPLEMENT_DYNCREATE(CTextFrameObj, CCountedObj)

// Writes itself as a plain text frame with a marker behind the record.
class CSlideFrameObj : public CCountedObj {
    DECLARE_DYNCREATE(CSlideFrameObj)
    DECLARE_OBJECT_TYPEID(kTypeIdSlideTextFrame)

public:
    BOOL SaveAsTextFrame(CArchive& ar) override
    {
        if (!CDrawableObj::Save(ar))
            return FALSE;
        // The two extra bytes show in the file length which of the two writing methods was used.
        ar << WORD(0xF00D);
        return TRUE;
    }
};
IMPLEMENT_DYNCREATE(CSlideFrameObj, CCountedObj)

// Writes and reads its children through the object archive functions.
class CTestGroupObj : public CCountedObj {
    DECLARE_DYNCREATE(CTestGroupObj)
    DECLARE_OBJECT_TYPEID(kTypeIdGroup)

public:
    ~CTestGroupObj() override
    {
        // The children have no other owner, so they go the same way as other drawable objects,
        // with their destroy message, before the vector is gone.
        for (CDrawableObj* pChild : m_children)
            DestroyDrawableObject(pChild);
    }
    BOOL Save(CArchive& ar) override
    {
        if (!CDrawableObj::Save(ar))
            return FALSE;
        // The count comes before the children because LoadWithContext needs it to know how many to
        // read.
        ar << static_cast<int>(m_children.size());
        for (CDrawableObj* pChild : m_children) {
            if (WriteObjectToArchive(pChild, &ar, nullptr) != 1)
                return FALSE;
        }
        return TRUE;
    }
    BOOL LoadWithContext(CArchive& ar, void* pContext) override
    {
        // Reads in the order Save wrote: base record, count, children.
        if (!CDrawableObj::LoadWithContext(ar, pContext))
            return FALSE;
        int nCount = 0;
        ar >> nCount;
        for (int i = 0; i < nCount; ++i) {
            // Passes the group as parent, and no shift, so a child keeps its own bounds.
            CDrawableObj* pChild = ReadObjectFromArchive(&ar, pContext, this, FALSE);
            // Children read before the failure are in m_children already, so the destructor takes
            // care of them.
            if (pChild == nullptr)
                return FALSE;
            m_children.push_back(pChild);
        }
        return TRUE;
    }
    std::vector<CDrawableObj*> m_children;   // owned
};
IMPLEMENT_DYNCREATE(CTestGroupObj, CCountedObj)

class CPlainObj : public CObjectEx {
    DECLARE_DYNCREATE(CPlainObj)
    DECLARE_OBJECT_TYPEID(kPlainTypeId)

public:
    static inline int s_nLiving = 0;
    CPlainObj() { ++s_nLiving; }
    ~CPlainObj() override { --s_nLiving; }
};
IMPLEMENT_DYNCREATE(CPlainObj, CObjectEx)

// Registers the test classes and a document with one page container of two pages.
class ObjCreateFixture : public testing::Test {
protected:
    void SetUp() override
    {
        // One class stands for four ids, so the tests have to take the id from the recorded
        // creation record and not from the class.
        m_registry.RegisterObject(RUNTIME_CLASS(CCountedObj), kTypeIdTextEdit);
        m_registry.RegisterObject(RUNTIME_CLASS(CCountedObj), kTypeIdXTextEdit);
        m_registry.RegisterObject(RUNTIME_CLASS(CCountedObj), kTypeIdMulText);
        m_registry.RegisterObject(RUNTIME_CLASS(CCountedObj), kTypeIdTableCellText);
        m_registry.RegisterObject(RUNTIME_CLASS(CStateKindObj), kStateKindId);
        m_registry.RegisterObject(RUNTIME_CLASS(CTextFrameObj), kTypeIdTextFrame);
        m_registry.RegisterObject(RUNTIME_CLASS(CSlideFrameObj), kTypeIdSlideTextFrame);
        m_registry.RegisterObject(RUNTIME_CLASS(CTestGroupObj), kTypeIdGroup);
        m_registry.RegisterObject(RUNTIME_CLASS(CPlainObj), kPlainTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CEquation), CEquation::kTypeId);
        m_registry.RegisterObject(RUNTIME_CLASS(CRichTextObj), kTypeIdPageContainer);
        // These are static and would carry over from the test before.
        CCountedObj::s_nLiving = 0;
        CCountedObj::s_events.clear();
        CCountedObj::s_bRefusePreCreate = FALSE;
        m_doc.SetNextObjectId(100);
        // Needs the registrations above and takes id 100, so objects in the tests start at 101.
        m_pPages = static_cast<CRichTextObj*>(CreatePageContainer(&m_doc, kContainerSlides));
        ASSERT_NE(m_pPages, nullptr);
        m_pPages->InsertEmptyPage(-1);
        // Together with the call before, this gives pages 0 and 1, of which 1 becomes the current
        // one.
        m_pPages->InsertEmptyPage(0);
        m_pPages->SetCurPageIndex(1);
    }
    void TearDown() override
    {
        // Takes along the objects that joined the container; the count below would otherwise not
        // be zero.
        DestroyDrawableObject(m_pPages);
        EXPECT_EQ(CCountedObj::s_nLiving, 0);
    }

    CDrawableObj* Create(WORD wTypeId)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &m_doc;
        create.wTypeId = wTypeId;
        return CreateDrawableObject(&m_doc, &create);
    }
    // Writes with the given writer into a fresh memory file and rewinds it.
    void Write(CDrawableObj* pObject, int (*pfnWrite)(CDrawableObj*, CArchive*, void*))
    {
        // Without this, a shorter second object would leave the tail of the first in the file.
        m_file.SetLength(0);
        {
            CArchive ar(&m_file, CArchive::store);
            EXPECT_EQ(pfnWrite(pObject, &ar, nullptr), 1);
            ar << 0x7E7E7E7E;   // what follows the object in the archive
        }
        // The archive has closed and flushed at the end of the block, so the file is complete when
        // reading starts at its beginning.
        m_file.SeekToBegin();
    }

    CTypeRegistryScope m_registry;
    CQLDoc m_doc;
    CRichTextObj* m_pPages = nullptr;
    CMemFile m_file;
};

} // namespace obj_create_test

using obj_create_test::CCountedObj;
using obj_create_test::ObjCreateFixture;

TEST(ObjCreate, TheCreationRecordHasThePlatformSize)
{
    EXPECT_EQ(kObjCreateSize, sizeof(void*) == 8 ? 88 : 72);
    OBJCREATE create;
    EXPECT_EQ(create.pDoc, nullptr);
    EXPECT_EQ(create.lCreateParam, 0);
}

TEST_F(ObjCreateFixture, CreationAsksPreCreateThenMessageOneThenTakesANewId)
{
    CDrawableObj* pObject = Create(kTypeIdTextEdit);
    ASSERT_NE(pObject, nullptr);
    EXPECT_EQ(pObject->GetDocument(), &m_doc);
    EXPECT_EQ(pObject->GetObjectId(), 101);   // 100 went to the page container
    EXPECT_EQ(m_doc.GetNextObjectId(), 102);
    EXPECT_EQ(CCountedObj::s_events, (std::vector<UINT>{31, kObjMsgCreate}));

    CCountedObj::s_events.clear();
    EXPECT_EQ(DestroyDrawableObject(pObject), 1);
    // The message goes out while the object is still whole; the 0 from the destructor follows.
    EXPECT_EQ(CCountedObj::s_events, (std::vector<UINT>{kObjMsgDestroy, 0}));
    EXPECT_EQ(DestroyDrawableObject(nullptr), 1);
}

TEST_F(ObjCreateFixture, EveryRefusedCreationReturnsNullAndLeavesNothingBehind)
{
    CQLDoc other;
    struct RefusalCase {
        const char* pszWhy;
        WORD wTypeId;
        bool bRecordDoc;    // the record names m_doc (else null)
        bool bPassedDoc;    // m_doc is passed (else the other document, or null with a null record)
        bool bRefuse;
    };
    static const RefusalCase kCases[] = {
        {"the record names another document", kTypeIdTextEdit, true, false, false},
        {"the type is not registered", 20999, true, true, false},
        {"the class is not drawable", obj_create_test::kPlainTypeId, true, true, false},
        {"the class refuses in OnPreCreate", kTypeIdTextEdit, true, true, true},
        {"message 1 answers -1 without a document", kTypeIdTextEdit, false, false, false},
        {"a formula refuses a record without a document", CEquation::kTypeId, false, false, false},
    };
    for (const RefusalCase& c : kCases) {
        SCOPED_TRACE(c.pszWhy);
        CCountedObj::s_bRefusePreCreate = c.bRefuse ? TRUE : FALSE;
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = c.bRecordDoc ? &m_doc : nullptr;
        create.wTypeId = c.wTypeId;
        // Three combinations come out of the two flags: the same document twice, m_doc against
        // another one, and null twice. Null twice agrees and gets as far as the class, which then
        // refuses.
        CQLDoc* pPassed = c.bPassedDoc ? &m_doc : (c.bRecordDoc ? &other : nullptr);
        const LONG nNextId = m_doc.GetNextObjectId();
        EXPECT_EQ(CreateDrawableObject(pPassed, &create), nullptr);
        // An object made before the refusal must be deleted again.
        EXPECT_EQ(CCountedObj::s_nLiving, 0);
        EXPECT_EQ(obj_create_test::CPlainObj::s_nLiving, 0);
        // The id is taken last, so a refused creation uses up none.
        EXPECT_EQ(m_doc.GetNextObjectId(), nNextId);
    }
}

TEST_F(ObjCreateFixture, ShortcutsFillTheRecordForTheirKind)
{
    struct ShortcutCase {
        const char* pszName;
        // A function object, because the scaled variant takes a second argument and is wrapped in
        // a lambda.
        std::function<CDrawableObj*(CQLDoc*)> create;
        WORD wTypeId;
        LPARAM lParam;
    };
    const ShortcutCase kCases[] = {
        {"text edit", CreateTextEditObj, kTypeIdTextEdit, 0},
        {"slide text edit", CreateXTextEditObj, kTypeIdXTextEdit, 0},
        {"multi-text", CreateMulTextObj, kTypeIdMulText, 0},
        {"scaled multi-text", [](CQLDoc* p) { return CreateMulTextObjScaled(p, 150); }, kTypeIdMulText, 150},
        {"table cell text", CreateTableCellText, kTypeIdTableCellText, 0},
    };
    for (const ShortcutCase& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CDrawableObj* pObject = c.create(&m_doc);
        ASSERT_NE(pObject, nullptr);
        EXPECT_EQ(CCountedObj::s_lastCreate.cbSize, kObjCreateSize);
        EXPECT_EQ(CCountedObj::s_lastCreate.pDoc, &m_doc);
        EXPECT_EQ(CCountedObj::s_lastCreate.wTypeId, c.wTypeId);
        EXPECT_EQ(CCountedObj::s_lastCreate.lCreateParam, c.lParam);
        DestroyDrawableObject(pObject);
    }
    // Containers stay out of the table: their class is CRichTextObj, which does not fill
    // s_lastCreate.
    auto* pNotes = static_cast<CRichTextObj*>(CreatePageContainer(&m_doc, kContainerNotesPages));
    ASSERT_NE(pNotes, nullptr);
    EXPECT_EQ(pNotes->GetContainerKind(), kContainerNotesPages);
    EXPECT_TRUE(IsPageObject(pNotes));
    EXPECT_FALSE(IsPageObject(nullptr));
    DestroyDrawableObject(pNotes);
}

TEST_F(ObjCreateFixture, JoiningAContainerPlacesTheObjectOnItsPage)
{
    CDrawableObj* pObject = Create(kTypeIdTextEdit);
    // Must come before the join, which takes the page from the object.
    pObject->SetPageIndex(1);
    EXPECT_EQ(AddObjectToContainer(m_pPages, pObject), 1);
    EXPECT_EQ(m_pPages->GetObjectAt(1, 0), pObject);
    EXPECT_EQ(pObject->GetParent(), m_pPages);
    // Joining hands out no second id: the object keeps 101 and the next is still 102.
    EXPECT_EQ(m_doc.GetNextObjectId(), 102);
    EXPECT_EQ(m_pPages->FindObjectById(101), pObject);
    EXPECT_EQ(m_pPages->FindObjectById(100), m_pPages);
}

TEST_F(ObjCreateFixture, TheSlideTextFrameIsWrittenAsATextFrameExceptAsIs)
{
    CDrawableObj* pFrame = Create(kTypeIdSlideTextFrame);
    ASSERT_NE(pFrame, nullptr);
    struct WriterCase {
        int (*pfnWrite)(CDrawableObj*, CArchive*, void*);
        WORD wTypeId;
        // Type id 2 bytes, base record 78, marker 2 if written as a text frame, and 4 for the int
        // that Write adds.
        ULONGLONG nLength;
    };
    static const WriterCase kCases[] = {{WriteObjectToArchive, kTypeIdTextFrame, 2 + 78 + 2 + 4},
                                        {WriteObjectToArchiveAsIs, kTypeIdSlideTextFrame, 2 + 78 + 4}};
    for (const WriterCase& c : kCases) {
        SCOPED_TRACE(c.wTypeId);
        Write(pFrame, c.pfnWrite);
        EXPECT_EQ(m_file.GetLength(), c.nLength);
        CArchive ar(&m_file, CArchive::load);
        WORD wTypeId = 0;
        ar >> wTypeId;
        EXPECT_EQ(wTypeId, c.wTypeId);
    }
    int nContextAnswer = 23;
    CArchive ar(&m_file, CArchive::store);
    // A non-null context makes the writer return the object's answer to kObjMsgCopyRange, here the
    // 23 behind the pointer, in place of 1.
    EXPECT_EQ(WriteObjectToArchive(pFrame, &ar, &nContextAnswer), 23);   // the object writes its own range
    ar.Abort();
    DestroyDrawableObject(pFrame);
}

TEST_F(ObjCreateFixture, PastingACopyIntoItsOwnDocumentGivesItANewId)
{
    // The two kinds take different ways through the reader: the text frame has an archive form of
    // its own, the other is stored behind a length.
    for (WORD wTypeId : {kTypeIdTextFrame, obj_create_test::kStateKindId}) {
        SCOPED_TRACE(wTypeId);
        CDrawableObj* pOriginal = Create(wTypeId);
        pOriginal->SetBounds(10, 20, 30, 40);
        pOriginal->SetPageIndex(1);
        Write(pOriginal, WriteObjectToArchive);
        // A paste while the document is in any load mode reads in mode 0 and puts the mode back.
        m_doc.SetLoadMode(kLoadModeDocument);
        CArchive ar(&m_file, CArchive::load);
        CDrawableObj* pCopy = ReadObjectFromArchive(&ar, nullptr, m_pPages, /*bOffset=*/FALSE);
        EXPECT_EQ(m_doc.GetLoadMode(), kLoadModeDocument);
        m_doc.SetLoadMode(kLoadModeNormal);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->GetTypeId(), wTypeId);
        EXPECT_NE(pCopy->GetObjectId(), pOriginal->GetObjectId());
        // The copy drew the latest id of the document instead of keeping the stored one, which
        // would clash with the original.
        EXPECT_EQ(pCopy->GetObjectId(), m_doc.GetNextObjectId() - 1);
        EXPECT_TRUE(::EqualRect(&pCopy->GetBoundsRect(), &pOriginal->GetBoundsRect()));
        EXPECT_EQ(pCopy->GetParent(), m_pPages);
        int nAfter = 0;
        ar >> nAfter;
        // The value written behind the object comes next, so the reader took exactly the object's
        // bytes.
        EXPECT_EQ(nAfter, 0x7E7E7E7E);
        DestroyDrawableObject(pCopy);
        DestroyDrawableObject(pOriginal);
    }
}

TEST_F(ObjCreateFixture, APasteOnTheCurrentPageMovesUnlessStoredSelectedOrAnotherKind)
{
    struct OffsetCase {
        WORD wTypeId;
        int nPage;
        bool bSelected;
        bool bMoves;
    };
    static const OffsetCase kCases[] = {
        {kTypeIdTextFrame, 1, false, true},
        {kTypeIdTextFrame, 1, true, false},
        {kTypeIdTextFrame, 0, false, false},          // not the current page
        {obj_create_test::kStateKindId, 1, false, true},
        {kTypeIdSlideTextFrame, 1, false, true},      // written as a text frame
    };
    // The shift needs a stored page equal to the container's current page, 1, and an object stored
    // unselected. Then left goes from 10 to 10 + kPasteOffset, and top likewise from 20.
    for (const OffsetCase& c : kCases) {
        SCOPED_TRACE(testing::Message() << c.wTypeId << " page " << c.nPage << " selected " << c.bSelected);
        CDrawableObj* pOriginal = Create(c.wTypeId);
        pOriginal->SetBounds(10, 20, 30, 40);
        pOriginal->SetPageIndex(c.nPage);
        pOriginal->SetSelected(c.bSelected ? TRUE : FALSE);
        Write(pOriginal, WriteObjectToArchive);
        CArchive ar(&m_file, CArchive::load);
        CDrawableObj* pCopy = ReadObjectFromArchive(&ar, nullptr, m_pPages, /*bOffset=*/TRUE);
        ASSERT_NE(pCopy, nullptr);
        const int nShift = c.bMoves ? kPasteOffset : 0;
        EXPECT_EQ(pCopy->GetBoundsRect().left, 10 + nShift);
        EXPECT_EQ(pCopy->GetBoundsRect().top, 20 + nShift);
        DestroyDrawableObject(pCopy);
        DestroyDrawableObject(pOriginal);
    }
}

TEST_F(ObjCreateFixture, FailedReadsReturnNullAndLeakNothing)
{
    // A length-prefixed object outside a page container is dropped, its bytes consumed.
    CDrawableObj* pOriginal = Create(obj_create_test::kStateKindId);
    Write(pOriginal, WriteObjectToArchive);
    {
        CArchive ar(&m_file, CArchive::load);
        CDrawableObj* pGroup = Create(kTypeIdGroup);
        // This kind has to be read into a page container; under a group the result is null.
        EXPECT_EQ(ReadObjectFromArchive(&ar, nullptr, pGroup, FALSE), nullptr);
        int nAfter = 0;
        // Although the object was dropped, its bytes must be passed over, or whatever follows
        // would be misread.
        ar >> nAfter;
        EXPECT_EQ(nAfter, 0x7E7E7E7E);
        DestroyDrawableObject(pGroup);
    }
    DestroyDrawableObject(pOriginal);

    // A stored length beyond the data left: nothing is allocated for it and the mode comes back.
    m_file.SetLength(0);
    {
        CArchive ar(&m_file, CArchive::store);
        // Claims almost 4 GB while 8 bytes follow. The reader has to compare the length with the
        // data left before allocating.
        ar << obj_create_test::kStateKindId << 0xFFFFFF00u << 1 << 2;
    }
    m_file.SeekToBegin();
    {
        m_doc.SetLoadMode(kLoadModeDocument);
        CArchive ar(&m_file, CArchive::load);
        EXPECT_EQ(ReadObjectFromArchive(&ar, nullptr, m_pPages, TRUE), nullptr);
        EXPECT_EQ(m_doc.GetLoadMode(), kLoadModeDocument);
        m_doc.SetLoadMode(kLoadModeNormal);
    }

    // An unregistered type id creates nothing and reads no further.
    m_file.SetLength(0);
    {
        CArchive ar(&m_file, CArchive::store);
        ar << WORD(20999) << 5;
    }
    m_file.SeekToBegin();
    CArchive ar(&m_file, CArchive::load);
    EXPECT_EQ(ReadObjectFromArchive(&ar, nullptr, m_pPages, FALSE), nullptr);
    int nNext = 0;
    ar >> nNext;
    // The reader stopped right after the type id, as it cannot know how long an unknown object is.
    EXPECT_EQ(nNext, 5);
    EXPECT_EQ(CCountedObj::s_nLiving, 0);
}

TEST_F(ObjCreateFixture, AGroupInsideAGroupIsReadBackWhole)
{
    // Builds an outer group holding an inner group with a frame, and a second frame; each level
    // owns the one below.
    auto* pOuter = static_cast<obj_create_test::CTestGroupObj*>(Create(kTypeIdGroup));
    auto* pInner = static_cast<obj_create_test::CTestGroupObj*>(Create(kTypeIdGroup));
    CDrawableObj* pFrame = Create(kTypeIdTextFrame);
    pFrame->SetBounds(1, 2, 3, 4);
    pInner->m_children.push_back(pFrame);
    pOuter->m_children.push_back(pInner);
    pOuter->m_children.push_back(Create(kTypeIdTextFrame));
    Write(pOuter, WriteObjectToArchive);

    CArchive ar(&m_file, CArchive::load);
    // Reading the outer group calls LoadWithContext, which calls ReadObjectFromArchive again for
    // each child, so the inner group comes back through the same path.
    auto* pCopy = static_cast<obj_create_test::CTestGroupObj*>(ReadObjectFromArchive(&ar, nullptr, m_pPages, FALSE));
    ASSERT_NE(pCopy, nullptr);
    ASSERT_EQ(pCopy->m_children.size(), 2u);
    auto* pInnerCopy = static_cast<obj_create_test::CTestGroupObj*>(pCopy->m_children[0]);
    ASSERT_EQ(pInnerCopy->GetTypeId(), kTypeIdGroup);
    ASSERT_EQ(pInnerCopy->m_children.size(), 1u);
    EXPECT_EQ(pInnerCopy->m_children[0]->GetBoundsRect().right, 3);
    // The inner group got the outer copy as parent, not the container given to the first call.
    EXPECT_EQ(pInnerCopy->GetParent(), pCopy);
    EXPECT_EQ(pCopy->m_children[1]->GetTypeId(), kTypeIdTextFrame);
    int nAfter = 0;
    ar >> nAfter;
    EXPECT_EQ(nAfter, 0x7E7E7E7E);
    DestroyDrawableObject(pCopy);
    DestroyDrawableObject(pOuter);
}

TEST(ObjCreate, EnumFolderReportsSubfolderEntriesBeforeTheSubfolder)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    std::string strTemplate = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/enumfolder-XXXXXX";
    // mkdtemp replaces the X characters in place and creates the folder, hence the writable
    // string.
    ASSERT_NE(mkdtemp(strTemplate.data()), nullptr);
    const std::filesystem::path root(strTemplate);
    std::filesystem::create_directory(root / "empty");
    std::filesystem::create_directory(root / "sub");
    std::ofstream(root / "a.txt") << "a";
    std::ofstream(root / "sub" / "b.txt") << "b";

    // Captures nothing, so it converts to a plain callback; the vector reaches it through pUser.
    auto collect = [](LPCWSTR pszPath, void* pUser) { static_cast<std::vector<CString>*>(pUser)->push_back(pszPath); };
    const CString strRoot(strTemplate.c_str());
    struct FolderCase {
        CString strFolder;
        BOOL bRecurse;
        std::vector<CString> expected;
    };
    // An empty folder reports nothing, not even itself. With recursion b.txt comes before sub, so
    // a folder follows its contents.
    const FolderCase kCases[] = {
        {strRoot + u"\\empty", TRUE, {}},
        {strRoot, FALSE, {strRoot + u"\\a.txt", strRoot + u"\\empty", strRoot + u"\\sub"}},
        {strRoot, TRUE, {strRoot + u"\\a.txt", strRoot + u"\\empty", strRoot + u"\\sub\\b.txt", strRoot + u"\\sub"}},
    };
    for (const FolderCase& c : kCases) {
        SCOPED_TRACE(c.bRecurse);
        std::vector<CString> seen;
        EnumFolder(c.strFolder, c.bRecurse, collect, &seen);
        EXPECT_EQ(seen, c.expected);
    }
    std::filesystem::remove_all(root);
}

TEST_F(ObjCreateFixture, AReadObjectJoinsTheDocumentItsArchiveCarries)
{
    CQLDoc other;
    other.SetNextObjectId(500);
    for (WORD wTypeId : {kTypeIdTextFrame, obj_create_test::kStateKindId}) {
        SCOPED_TRACE(wTypeId);
        CDrawableObj* pOriginal = Create(wTypeId);
        Write(pOriginal, WriteObjectToArchive);
        const LONG nNextHere = m_doc.GetNextObjectId();
        const LONG nNextThere = other.GetNextObjectId();
        // Set on the archive's document, whose mode the read must leave as it found it.
        other.SetLoadMode(kLoadModeDocument);
        CArchive ar(&m_file, CArchive::load);
        ar.m_pDocument = &other;
        // The parent belongs to m_doc; the archive's document wins.
        CDrawableObj* pCopy = ReadObjectFromArchive(&ar, nullptr, m_pPages, /*bOffset=*/FALSE);
        ASSERT_NE(pCopy, nullptr);
        EXPECT_EQ(pCopy->GetDocument(), &other);
        EXPECT_EQ(pCopy->GetObjectId(), nNextThere);
        EXPECT_EQ(other.GetNextObjectId(), nNextThere + 1);
        EXPECT_EQ(other.GetLoadMode(), kLoadModeDocument);
        // Although the parent belongs to m_doc, no id was drawn from it.
        EXPECT_EQ(m_doc.GetNextObjectId(), nNextHere);
        other.SetLoadMode(kLoadModeNormal);
        DestroyDrawableObject(pCopy);
        DestroyDrawableObject(pOriginal);
    }

    // An archive that names a document of another kind reads into the parent's document.
    CDocument plain;
    CDrawableObj* pOriginal = Create(kTypeIdTextFrame);
    Write(pOriginal, WriteObjectToArchive);
    CArchive ar(&m_file, CArchive::load);
    // A CDocument that is not a CQLDoc cannot take the object, so the reader has to check the kind
    // before using it.
    ar.m_pDocument = &plain;
    CDrawableObj* pCopy = ReadObjectFromArchive(&ar, nullptr, m_pPages, /*bOffset=*/FALSE);
    ASSERT_NE(pCopy, nullptr);
    EXPECT_EQ(pCopy->GetDocument(), &m_doc);
    DestroyDrawableObject(pCopy);
    DestroyDrawableObject(pOriginal);
}

TEST(ObjCreate, ANewBulletLevelRecordIsAllZeroWhateverTheMemoryHeld)
{
    // Raw memory with the right alignment lets the test choose what the bytes hold before
    // construction.
    alignas(BULLETFORMAT) unsigned char storage[sizeof(BULLETFORMAT)];
    // The fill pattern would show through wherever construction left a byte unset, padding
    // included.
    std::memset(storage, 0xAB, sizeof(storage));
    const BULLETFORMAT* pFormat = new (storage) BULLETFORMAT();
    const unsigned char zeros[sizeof(BULLETFORMAT)] = {};
    EXPECT_EQ(std::memcmp(pFormat, zeros, sizeof(zeros)), 0);
    EXPECT_EQ(pFormat->GetKind(), kBulletKindNumber);
}
