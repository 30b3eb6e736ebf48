/*
 * Checks how a placeholder on a page gives way to a picture, a table or a library item, how the
 * new object is fitted into its rectangle, and how refused files leave everything as it was. The
 * fixture puts one placeholder on slide 0 and plugs a fake fill site into CRichTextObj, so
 * InsertIntoPlaceholder gets its paths and objects without a dialog. A test sets strAnswer and
 * rcNew before the call. Afterwards it reads the site's records, the page, the journal and the
 * message boxes of the headless host.
 */
#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <vector>

#include "framework/ObjCreate.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"
#include "slides/tests/PageOpsFixture.h"
#include "view/ClipboardFormats.h"
#include "view/QLViewGraphicLibrary.h"

namespace fill_test {

constexpr WORD kFillBoxTypeId = 61010;

// A numbered object that moves and sizes; the table kind answers the table's type id.
class CFillBoxObj : public page_ops_test::CUndoNumberObj {
    DECLARE_DYNCREATE(CFillBoxObj)
public:
    WORD GetTypeId() const override { return m_wType; }
    void OffsetBy(int dx, int dy) override
    {
        // The sums are worked out before SetBounds runs, so it does not matter if rc refers to the
        // rectangle being replaced.
        const RECT& rc = GetBoundsRect();
        SetBounds(rc.left + dx, rc.top + dy, rc.right + dx, rc.bottom + dy);
    }
    WORD m_wType = kFillBoxTypeId;
};
IMPLEMENT_DYNCREATE(CFillBoxObj, page_ops_test::CUndoNumberObj)

class CFakeFillSite : public CRichTextObj::CPlaceholderFillSite {
public:
    // Both makers go through Make and differ in the type id; neither puts the object on a page.
    CDrawableObj* InsertTable(CRichTextObj* pContainer) override { return Make(kTypeIdTable, pContainer); }
    CDrawableObj* MakePictureBoard(CRichTextObj* pContainer, LPCWSTR pszPath) override
    {
        strBoardPath = pszPath;
        return Make(kFillBoxTypeId, pContainer);
    }
    void StartTableEditing(CRichTextObj*, CDrawableObj* pTable) override { pEditedTable = pTable; }
    BOOL AskPicturePath(CString* pstrPath) override
    {
        *pstrPath = strAnswer;
        // An empty answer stands for a cancelled dialog.
        return !strAnswer.IsEmpty();
    }
    BOOL AskLibraryItemPath(CString* pstrPath) override { return AskPicturePath(pstrPath); }

    // Builds a box of the current rcNew with number 77; the fixture's placeholder has number 5, so
    // the two can be told apart. The caller receives a raw pointer and has to take it over, as
    // ItemBytes does with a unique_ptr.
    CDrawableObj* Make(WORD wType, CRichTextObj* pContainer)
    {
        auto* pObject = new CFillBoxObj;
        pObject->SetDocument(pContainer->GetDocument());
        pObject->m_wType = wType;
        pObject->SetBounds(rcNew.left, rcNew.top, rcNew.right, rcNew.bottom);
        pObject->m_nNumber = 77;
        return pObject;
    }
    // The default width of 3000 exceeds the placeholder's 2001, so a test that leaves rcNew alone
    // gets the case that does not fit.
    RECT rcNew = {0, 0, 3000, 1000};
    CString strAnswer;
    CString strBoardPath;
    CDrawableObj* pEditedTable = nullptr;
};

class InsertIntoPlaceholderTest : public page_ops_test::PageOpsFixture {
protected:
    void SetUp() override
    {
        m_types.RegisterObject(RUNTIME_CLASS(CFillBoxObj), kFillBoxTypeId);
        m_types.RegisterVersions(kFillBoxTypeId, page_test::kTestVersion, page_test::kTestVersion);
        PageOpsFixture::SetUp();
        RegisterClipboardFormats();
        // The site is a static setting of CRichTextObj and outlives the test unless TearDown takes
        // it back.
        CRichTextObj::SetPlaceholderFillSite(&m_site);
        MakeSlides(1);
        Slides()->SetCurPageIndex(0);
        m_pPlaceholder = AddUndoNumber(Slides(), 0, 5);
        // Both sides measure 2001, an odd number, so the true centre lies on a half and the
        // expected values fix how it is rounded.
        m_pPlaceholder->SetBounds(1000, 2000, 3001, 4001);
        // The host is shared by the tests of the process, so boxes of an earlier one could still
        // be there.
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    void TearDown() override
    {
        // m_site is destroyed with the fixture; without this the static pointer would lead later
        // code to a dead object.
        CRichTextObj::SetPlaceholderFillSite(nullptr);
        PageOpsFixture::TearDown();
    }
    // The stream closes when the function returns, so the file is complete before the caller uses
    // the path. Binary mode keeps a byte such as 0x0A from being expanded on Windows.
    CString WriteFile(const char* pszName, const std::vector<BYTE>& bytes)
    {
        std::ofstream out(m_scratch.Native(pszName), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return m_scratch.Wide(pszName);
    }
    // An item file of a box of the fixture's type, as the add command writes it.
    std::vector<BYTE> ItemBytes()
    {
        // This box never joins a page, so it is freed here.
        std::unique_ptr<CDrawableObj> pBox(m_site.Make(kFillBoxTypeId, Slides()));
        std::vector<BYTE> item;
        // EXPECT, because ASSERT cannot be used in a function that returns a value.
        EXPECT_TRUE(BuildLibraryItem(pBox.get(), m_pDoc.get(), std::vector<BYTE>(120, 0x5A), &item));
        return item;
    }
    int ObjectCount() { return Slides()->GetPage(0)->GetObjectCount(); }
    // Gives an empty string when no box was shown, since back() must not be called on an empty
    // vector.
    CString LastBox()
    {
        const auto& boxes = CHeadlessHost::Get().GetMessageBoxes();
        return boxes.empty() ? CString() : boxes.back().strText;
    }

    CScratchFolder m_scratch;
    CFakeFillSite m_site;
    CDrawableObj* m_pPlaceholder = nullptr;
};

} // namespace fill_test

using fill_test::InsertIntoPlaceholderTest;

// Each pass relies on the undo at its end to put the placeholder back for the next case. The count
// stays 2 because one object leaves as another comes, next to the one already on the slide.
TEST_F(InsertIntoPlaceholderTest, APictureReplacesThePlaceholderFittedAndOneUndoBringsItBack)
{
    struct Case {
        const char* pszName;
        RECT rcNew;
        RECT rcExpected;
    };
    // The placeholder spans (1000, 2000)-(3001, 4001): centre (2001, 3001).
    const Case kCases[] = {
        {"larger: takes the placeholder's rectangle", {0, 0, 5000, 500}, {1000, 2000, 3001, 4001}},
        {"smaller: keeps its size, centred", {0, 0, 1000, 600}, {1501, 2701, 2501, 3301}},
    };
    // Filler bytes are enough, as the fake site never opens the file. The extension is in capitals
    // and must be accepted all the same.
    const CString strPicture = WriteFile("photo.JPG", std::vector<BYTE>(16, 1));
    m_site.strAnswer = strPicture;
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        m_site.rcNew = c.rcNew;
        const int nUndoIndex = m_pJournal->GetUndoIndex();
        Slides()->InsertIntoPlaceholder(m_pPlaceholder, CRichTextObj::kFillPicture);
        ASSERT_EQ(ObjectCount(), 2);
        CDrawableObj* pNew = Slides()->GetObjectAt(0, 1);
        EXPECT_EQ(m_site.strBoardPath, strPicture);
        EXPECT_EQ(pNew->GetTypeId(), fill_test::kFillBoxTypeId);
        // 1000 by 600 fits, so half of it is taken off the centre: 2001 - 500 = 1501 and 3001 -
        // 300 = 2701. 5000 by 500 is too wide, and its small height does not help: the whole
        // rectangle is used.
        const RECT& rc = pNew->GetBoundsRect();
        EXPECT_EQ(rc.left, c.rcExpected.left);
        EXPECT_EQ(rc.top, c.rcExpected.top);
        EXPECT_EQ(rc.right, c.rcExpected.right);
        EXPECT_EQ(rc.bottom, c.rcExpected.bottom);
        EXPECT_FALSE(Slides()->ContainsObject(m_pPlaceholder));
        EXPECT_GT(m_pJournal->GetUndoIndex(), nUndoIndex);
        EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);

        m_pJournal->Undo();   // one step takes the whole group back
        ASSERT_EQ(ObjectCount(), 2);
        // The page is asked again instead of using the old pointer; number 5 and the right edge
        // identify the placeholder.
        m_pPlaceholder = Slides()->GetObjectAt(0, 1);
        EXPECT_EQ(dynamic_cast<page_test::CNumberObj*>(m_pPlaceholder)->m_nNumber, 5);
        EXPECT_EQ(m_pPlaceholder->GetBoundsRect().right, 3001);
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
    }
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(InsertIntoPlaceholderTest, ATableAlwaysTakesThePlaceholderSizeAndStartsEditing)
{
    // A picture of this size would be centred, with its left edge at 2001 - 200 = 1801; a table
    // has to fill the rectangle from 1000 on.
    m_site.rcNew = {0, 0, 400, 300};
    Slides()->InsertIntoPlaceholder(m_pPlaceholder, CRichTextObj::kFillTable);
    ASSERT_EQ(ObjectCount(), 2);
    CDrawableObj* pTable = Slides()->GetObjectAt(0, 1);
    EXPECT_EQ(pTable->GetTypeId(), kTypeIdTable);
    EXPECT_EQ(pTable->GetBoundsRect().left, 1000);
    EXPECT_EQ(pTable->GetBoundsRect().bottom, 4001);
    EXPECT_EQ(m_site.pEditedTable, pTable);
}

TEST_F(InsertIntoPlaceholderTest, ALibraryItemWrittenByTheAddCommandComesBackIntoThePlaceholder)
{
    m_site.strAnswer = WriteFile("box.lqh", ItemBytes());
    Slides()->InsertIntoPlaceholder(m_pPlaceholder, CRichTextObj::kFillLibraryItem);
    ASSERT_EQ(ObjectCount(), 2);
    auto* pRead = dynamic_cast<fill_test::CFillBoxObj*>(Slides()->GetObjectAt(0, 1));
    ASSERT_NE(pRead, nullptr);
    // The number was written into the file by ItemBytes, so it shows that the object's own data
    // was read back.
    EXPECT_EQ(pRead->m_nNumber, 77);
    EXPECT_EQ(pRead->GetBoundsRect().left, 1000);   // 3000 wide: it takes the placeholder's width
    EXPECT_EQ(pRead->GetBoundsRect().right, 3001);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(InsertIntoPlaceholderTest, RefusedFilesShowTheirMessageAndLeaveThePageAndJournalAlone)
{
    using namespace fill_test;
    std::vector<BYTE> newer = ItemBytes();
    LIBRARYITEMPARTS parts;
    // The offset found here serves badTag too, since both items are built from the same input.
    ASSERT_TRUE(ParseLibraryItem(newer.data(), newer.size(), &parts));
    // One above the version that SetUp registered for the box type.
    const DWORD dwNewer = page_test::kTestVersion + 1;
    // Copied bytewise, because an offset into a byte vector need not be aligned for a DWORD.
    std::memcpy(newer.data() + parts.nBlockOffset + kLibraryItemReaderVersionAt, &dwNewer, sizeof(dwNewer));
    std::vector<BYTE> badTag = ItemBytes();
    badTag[parts.nBlockOffset - 4] = 'X';
    struct Case {
        const char* pszName;
        CString strPath;
        int nButton;
        const char16_t* pszMessage;
    };
    // Each case fails for one reason: notes.txt exists but has a wrong extension, while gone.png
    // has a picture's extension but was not written.
    const Case kCases[] = {
        {"newer item", WriteFile("newer.lqh", newer), CRichTextObj::kFillLibraryItem,
         u"文档中含有高版本的几何对象，\n升级软件后才能正确显示！"},
        {"malformed item", WriteFile("bad.qvh", badTag), CRichTextObj::kFillLibraryItem,
         u"所选文件不是Lumora图形文件或者文件被破坏！"},
        {"other extension", WriteFile("notes.txt", {1, 2, 3}), CRichTextObj::kFillPicture,
         u"所选文件不是Lumora图形文件或者文件被破坏！"},
        {"missing file", m_scratch.Wide("gone.png"), CRichTextObj::kFillPicture, u"文件不存在!"},
    };
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // Emptied for each case, or LastBox could answer with the message of the case before.
        CHeadlessHost::Get().ClearMessageBoxes();
        m_site.strAnswer = c.strPath;
        Slides()->InsertIntoPlaceholder(m_pPlaceholder, c.nButton);
        EXPECT_EQ(LastBox(), CString(c.pszMessage));
        EXPECT_EQ(ObjectCount(), 2);
        EXPECT_TRUE(Slides()->ContainsObject(m_pPlaceholder));
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
        EXPECT_EQ(m_pJournal->GetGroupDepth(), 0);
    }
    // A cancelled dialog and an unknown button change nothing either.
    m_site.strAnswer = CString();
    Slides()->InsertIntoPlaceholder(m_pPlaceholder, CRichTextObj::kFillPicture);
    Slides()->InsertIntoPlaceholder(m_pPlaceholder, 14);
    EXPECT_EQ(ObjectCount(), 2);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
}
