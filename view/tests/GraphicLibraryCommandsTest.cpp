/*
 * Runs the graphic library commands against a real view: adding the selected object to a file,
 * importing a file, and arming the creation of a picture. Command sends an id through the view to
 * the handler that SetUp installs, and CAnsweringDialogs replies to the path question with the
 * test's own answer. Files go into a scratch folder, messages are read back from the headless
 * host, and the journal's undo index shows whether the document was changed.
 */
#include "view/QLViewGraphicLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include "framework/ObjCreate.h"
#include "graphics/GroupObj.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "mathkit/PictureDialog.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/CmdTarget.h"
#include "view/ClipboardFormats.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewCommandMap.h"
#include "view/SelectTool.h"
#include "view/tests/JournalledPageFixture.h"

namespace graphic_library_commands_test {

using create_test::kBoxTypeId;

// Records what an update handler sets, without a menu or button behind it. The -1 means that the
// handler never made the call, which differs from 0 for disabled or unchecked.
class CEnableCmdUI : public CCmdUI {
public:
    explicit CEnableCmdUI(UINT nID) { m_nID = nID; }
    void Enable(BOOL bOn = TRUE) override { nEnabled = bOn ? 1 : 0; }
    void SetCheck(int nCheck = 1) override { nChecked = nCheck; }
    int nEnabled = -1;
    int nChecked = -1;
};

class CAnsweringDialogs : public CGraphicLibraryDialogs {
public:
    BOOL AskItemPath(CQLView*, BOOL bOpen, CString* pstrPath) override
    {
        // Keeps the direction of each question, TRUE for opening and FALSE for saving, so a test
        // can also see that nothing was asked.
        arrAsked.push_back(bOpen);
        *pstrPath = strAnswer;
        // An empty answer acts as a cancelled dialog.
        return !strAnswer.IsEmpty();
    }
    void RunManager(CQLView*) override { ++nManagerRuns; }
    CString strAnswer;
    std::vector<BOOL> arrAsked;
    int nManagerRuns = 0;
};

class GraphicLibraryCommandsTest : public qlview_test::JournalledPageTest {
protected:
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        RegisterClipboardFormats();
        SetViewCommandFamilyHandler(ViewCommandFamily::GraphicLibrary, GetGraphicLibraryCommands());
        SetGraphicLibraryDialogs(&m_dialogs);
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    void TearDown() override
    {
        // The dialogs are a member of this fixture, so the pointer to them is withdrawn before
        // they are destroyed.
        SetGraphicLibraryDialogs(nullptr);
        // Importing leaves the creation tool current; the selection tool is put back while the
        // view still exists.
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        JournalledPageTest::TearDown();
    }
    // The new object is on no page yet. The caller either inserts it into the slides or gives it
    // to a group.
    CDrawableObj* NewObject(WORD wTypeId, RECT rc)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = wTypeId;
        CDrawableObj* pObject = CreateDrawableObject(m_pDoc, &create);
        pObject->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        return pObject;
    }
    // A group of two boxes on the page, selected alone.
    CGroupObj* PlaceSelectedGroup()
    {
        auto* pGroup = dynamic_cast<CGroupObj*>(NewObject(CGroupObj::kTypeId, {}));
        pGroup->AddChildren({NewObject(kBoxTypeId, {1000, 1000, 1500, 1400}), NewObject(kBoxTypeId, {1600, 1100, 2200, 1700})});
        pGroup->SetPageIndex(0);
        EXPECT_TRUE(Slides()->InsertObject(pGroup));
        // Select adds to the selection, so it has to be emptied first for the group to stand
        // alone.
        m_pView->GetSelectTool()->DeselectAll();
        m_pView->GetSelectTool()->Select(pGroup);
        return pGroup;
    }
    BOOL Command(UINT nID) { return m_pView->OnCmdMsg(nID, CN_COMMAND, nullptr, nullptr); }
    // Asks the handler directly instead of going through the view, and returns -1 if it never
    // calls Enable.
    int Enabled(UINT nID)
    {
        CEnableCmdUI ui(nID);
        GetGraphicLibraryCommands()->OnUpdate(m_pView, &ui);
        return ui.nEnabled;
    }
    // A file that cannot be opened gives an empty vector. Binary mode keeps the bytes as they are
    // stored.
    std::vector<BYTE> Read(const CString& strPath)
    {
        std::ifstream in(lumora::NativePath(strPath), std::ios::binary);
        return std::vector<BYTE>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }
    CString WriteFile(const char* pszName, const std::vector<BYTE>& bytes)
    {
        std::ofstream out(m_scratch.Native(pszName), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return m_scratch.Wide(pszName);
    }
    // Without a message box the text is empty, so a comparison with an expected message fails
    // instead of reading past the end.
    CString LastBox()
    {
        const auto& boxes = CHeadlessHost::Get().GetMessageBoxes();
        return boxes.empty() ? CString() : boxes.back().strText;
    }
    CPageInfo* Page() const { return Slides()->GetPage(0); }
    CObjCreateTool* Tool() { return m_pView->GetCreateTool(); }

    CScratchFolder m_scratch;
    CAnsweringDialogs m_dialogs;
};

} // namespace graphic_library_commands_test

using graphic_library_commands_test::GraphicLibraryCommandsTest;
using create_test::kBoxTypeId;

TEST_F(GraphicLibraryCommandsTest, AnItemAddedToTheLibraryImportsBackAsTheSameObject)
{
    CGroupObj* pGroup = PlaceSelectedGroup();
    EXPECT_EQ(Enabled(ID_LIBRARY_ADD), 1);
    m_dialogs.strAnswer = m_scratch.Wide("group.lqh");
    ASSERT_TRUE(Command(ID_LIBRARY_ADD));
    // Exactly one question was asked, and it was for a path to save to.
    EXPECT_EQ(m_dialogs.arrAsked, std::vector<BOOL>{FALSE});
    std::vector<BYTE> item = Read(m_dialogs.strAnswer);
    LIBRARYITEMPARTS parts;
    ASSERT_TRUE(ParseLibraryItem(item.data(), item.size(), &parts));
    EXPECT_EQ(parts.wTypeId, CGroupObj::kTypeId);
    EXPECT_TRUE(parts.bHasTables);
    EXPECT_EQ(std::memcmp(item.data() + parts.nBlockOffset - 4, "QXGF", 4), 0);
    // The picture's head comes back with the low byte of the data length.
    const BYTE byKey = static_cast<BYTE>(parts.nDataLength & 0xFF);
    // XOR with the same key undoes itself, so this restores the bytes; a data length of 0x1234
    // gives the key 0x34. It comes after ParseLibraryItem, which takes the item as stored.
    for (size_t i = 0; i < kLibraryItemScrambledBytes; ++i)
        item[i] ^= byKey;
    ENHMETAHEADER header{};
    std::memcpy(&header, item.data(), sizeof(header));
    EXPECT_EQ(header.iType, 1u);
    EXPECT_EQ(header.dSignature, 0x464D4520u);
    // The header's nBytes covers the metafile alone, so the library data behind the picture is
    // left out.
    HENHMETAFILE hEmf = SetEnhMetaFileBits(header.nBytes, item.data());
    EXPECT_NE(hEmf, nullptr);
    DeleteEnhMetaFile(hEmf);
    // The library's preview takes the same key from the item and plays the picture.
    {
        BITMAPINFO info{};
        info.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
        info.bmiHeader.biWidth = 64;
        info.bmiHeader.biHeight = 64;
        info.bmiHeader.biPlanes = 1;
        info.bmiHeader.biBitCount = 32;
        void* pBits = nullptr;
        HBITMAP hBitmap = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &pBits, nullptr, 0);
        HDC hDC = CreateCompatibleDC(nullptr);
        HGDIOBJ hOld = SelectObject(hDC, hBitmap);
        EXPECT_TRUE(DrawLibraryItemPreview(hDC, m_dialogs.strAnswer, 0, 0, 64, 64, FALSE, TRUE));
        // The bitmap is taken out of the DC before both are deleted, since a bitmap should not be
        // deleted while selected.
        SelectObject(hDC, hOld);
        DeleteDC(hDC);
        DeleteObject(hBitmap);
    }

    // Import it: the next click places it, as the group it was.
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    // The dialogs still give the path that was saved above, so this reads the same file.
    ASSERT_TRUE(Command(ID_LIBRARY_IMPORT));
    EXPECT_EQ(m_pView->GetCurrentTool(), Tool());
    EXPECT_EQ(Tool()->GetMode(), kCreateModeLibraryItem);
    graphic_library_commands_test::CEnableCmdUI check(ID_LIBRARY_IMPORT);
    GetGraphicLibraryCommands()->OnUpdate(m_pView, &check);
    EXPECT_EQ(check.nChecked, 1);
    ASSERT_EQ(Tool()->OnLButtonDown(0, 120, 100), 1);
    Tool()->OnLButtonUp(0, 120, 100);
    ASSERT_EQ(Page()->GetObjectCount(), 2);
    // The original group is at index 0, so the imported one follows at 1.
    auto* pRead = dynamic_cast<CGroupObj*>(Page()->GetObjectAt(1));
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetChildCount(), 2);
    // The import lands where the click was, so absolute positions differ. Sizes and the distance
    // from the first child are compared instead: the second box starts 600 to the right of the
    // first, 1600 less 1000, in both groups.
    for (int i = 0; i < 2; ++i) {
        SCOPED_TRACE(i);
        const RECT& rcOld = pGroup->GetChild(i)->GetBoundsRect();
        const RECT& rcNew = pRead->GetChild(i)->GetBoundsRect();
        EXPECT_EQ(pRead->GetChild(i)->GetTypeId(), kBoxTypeId);
        EXPECT_EQ(rcNew.right - rcNew.left, rcOld.right - rcOld.left);
        EXPECT_EQ(rcNew.bottom - rcNew.top, rcOld.bottom - rcOld.top);
        EXPECT_EQ(rcNew.left - pRead->GetChild(0)->GetBoundsRect().left, rcOld.left - pGroup->GetChild(0)->GetBoundsRect().left);
    }
    // Placing the whole group makes one undo step, not one for each child.
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex + 1);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(GraphicLibraryCommandsTest, OnlyASingleObjectOfTheListedKindsCanBeAdded)
{
    EXPECT_EQ(Enabled(ID_LIBRARY_ADD), 0);   // nothing selected
    CDrawableObj* pBox = NewObject(kBoxTypeId, {0, 0, 500, 500});
    pBox->SetPageIndex(0);
    ASSERT_TRUE(Slides()->InsertObject(pBox));
    m_pView->GetSelectTool()->Select(pBox);
    EXPECT_EQ(Enabled(ID_LIBRARY_ADD), 0);
    m_dialogs.strAnswer = m_scratch.Wide("box.lqh");
    // The command counts as handled although it is refused: no path is asked for and no file
    // appears.
    ASSERT_TRUE(Command(ID_LIBRARY_ADD));
    EXPECT_TRUE(m_dialogs.arrAsked.empty());
    EXPECT_FALSE(std::ifstream(m_scratch.Native("box.lqh")).good());
    PlaceSelectedGroup();
    EXPECT_EQ(Enabled(ID_LIBRARY_ADD), 1);
    // This adds the box to the group that is already selected, which makes two objects.
    m_pView->GetSelectTool()->Select(pBox);
    EXPECT_EQ(Enabled(ID_LIBRARY_ADD), 0);   // two selected
    EXPECT_EQ(Enabled(ID_LIBRARY_MANAGE), 1);
    ASSERT_TRUE(Command(ID_LIBRARY_MANAGE));
    EXPECT_EQ(m_dialogs.nManagerRuns, 1);
}

TEST_F(GraphicLibraryCommandsTest, APictureArmsItsCreationAndChangesNothingUntilTheDrag)
{
    // Four bytes are no complete picture, so arming cannot depend on decoding the file. The
    // extension is in capitals, so its case must not matter either.
    const CString strPicture = WriteFile("sky.PNG", {0x89, 'P', 'N', 'G'});
    ImportFileByPath(m_pView, strPicture);
    EXPECT_EQ(m_pView->GetCurrentTool(), Tool());
    EXPECT_EQ(Tool()->GetArmedType(), kTypeIdPgPicture);
    EXPECT_EQ(Tool()->GetArmingCommand(), static_cast<int>(ID_CREATE_PICTURE));
    EXPECT_EQ(CString(Tool()->GetGeometryRecord().szItemPath), strPicture);
    EXPECT_EQ(Page()->GetObjectCount(), 0);
    // An index of -1 means that the journal holds no step yet.
    EXPECT_EQ(m_pJournal->GetUndoIndex(), -1);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(GraphicLibraryCommandsTest, RefusedImportsShowTheirMessageArmNothingAndLeaveTheJournal)
{
    PlaceSelectedGroup();
    const CString strItem = m_scratch.Wide("good.lqh");
    // Both damaged files below start as copies of this good item, and the offsets parsed from the
    // first copy fit the second as well.
    ASSERT_TRUE(AddObjectToGraphicLibrary(m_pView, m_pView->GetSelectTool()->GetPrimary(), strItem));
    std::vector<BYTE> newer = Read(strItem);
    LIBRARYITEMPARTS parts;
    ASSERT_TRUE(ParseLibraryItem(newer.data(), newer.size(), &parts));
    // The largest positive signed 32-bit number, written over the item's reader version so that
    // the item asks for a newer program.
    const DWORD dwFuture = 0x7FFFFFFF;
    std::memcpy(newer.data() + parts.nBlockOffset + kLibraryItemReaderVersionAt, &dwFuture, sizeof(dwFuture));
    std::vector<BYTE> cut = Read(strItem);
    // Only the first eight bytes of the data remain, so the file ends before the length it states.
    cut.resize(parts.nDataOffset + 8);
    struct Case {
        const char* pszName;
        CString strPath;
        const char16_t* pszMessage;
    };
    const Case kCases[] = {
        {"newer", WriteFile("newer.kvh", newer), u"文档中含有高版本的几何对象，\n升级软件后才能正确显示！"},
        {"cut short", WriteFile("cut.lqh", cut), u"所选文件不是Lumora图形文件或者文件被破坏！"},
        {"other extension", WriteFile("notes.doc", {1, 2}), u"所选文件不是Lumora图形文件或者文件被破坏！"},
        {"missing", m_scratch.Wide("gone.lqh"), u"文件不存在!"},
    };
    // Taken after the group was placed, so the loop measures only what the imports do. The single
    // object expected on the page is that group.
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        // The second and third cases expect the same text, so a box left from one could pass for
        // the answer to the next.
        CHeadlessHost::Get().ClearMessageBoxes();
        ImportFileByPath(m_pView, c.strPath);
        EXPECT_EQ(LastBox(), CString(c.pszMessage));
        EXPECT_NE(Tool()->GetMode(), kCreateModeLibraryItem);
        EXPECT_EQ(Page()->GetObjectCount(), 1);
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
    }
}
