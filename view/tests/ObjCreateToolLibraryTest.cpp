/*
 * Builds library item files byte by byte, places them on a page with the creation tool, and checks
 * what arrives. An object's bytes are wrapped by ItemAround, saved by Write into a scratch folder,
 * and read when PlaceAt arms the item mode and clicks. Good items must land with their top-left on
 * the click, as a single object or as a group with its children. Damaged ones must show one
 * message and leave the page, selection and journal as they were. Either way the tool's mode and
 * the global import and paste state must return to their idle values.
 */
#include "view/ObjCreateToolLibrary.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <memory>
#include <string>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/ImportFormatVersion.h"
#include "framework/UndoRedo.h"
#include "framework/tests/TypeRegistryScope.h"
#include "graphics/GroupObj.h"
#include "graphics/LibraryItemInfo.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"
#include "platform/base/Path.h"
#include "platform/base/tests/ScratchFolder.h"
#include "platform/host/HeadlessHost.h"
#include "view/ClipboardFormats.h"
#include "view/ObjCreateTool.h"
#include "view/SelectTool.h"
#include "view/tests/JournalledPageFixture.h"
#include "view/tests/ObjCreateToolTestObjects.h"
#include "view/tests/QLViewFixture.h"

namespace library_item_test {

using create_test::CBoxObj;
using create_test::kBoxTypeId;

constexpr size_t kPictureBytes = 200;
constexpr size_t kGapBytes = 64;
// The tag sits at 200 + 64 = 264 and the info block at 268, directly followed by the object data.
// The picture and the gap are left as zeros.
constexpr size_t kTagAt = kPictureBytes + kGapBytes;
constexpr size_t kBlockAt = kTagAt + 4;
constexpr size_t kDataAt = kBlockAt + kLibraryItemInfoSize;

// Copies bytes because the offset need not be aligned for T. Name T explicitly, since it fixes how
// many bytes are written; the caller must keep nAt + sizeof(T) within the vector.
template <class T>
void Put(std::vector<BYTE>& bytes, size_t nAt, T value)
{
    std::memcpy(bytes.data() + nAt, &value, sizeof(value));
}

class ObjCreateToolLibraryTest : public qlview_test::JournalledPageTest {
protected:
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        RegisterClipboardFormats();
        m_pTool = m_pView->GetCreateTool();
    }
    // The select tool goes back in while the view still exists, so this must precede the base
    // tear-down.
    void TearDown() override
    {
        m_pView->SetCurrentTool(m_pView->GetSelectTool(), 0);
        JournalledPageTest::TearDown();
    }

    // An item holding a box of the bounds given in its field form.
    std::vector<BYTE> ItemBytes(RECT rcBox)
    {
        CBoxObj box;
        box.SetBounds(rcBox.left, rcBox.top, rcBox.right, rcBox.bottom);
        CMemFile mem;
        CEasyFile file(&mem);
        box.WriteState(&file);
        return ItemAround(kBoxTypeId, BytesOf(mem));
    }
    static std::vector<BYTE> BytesOf(CMemFile& mem)
    {
        std::vector<BYTE> data(static_cast<size_t>(mem.GetLength()));
        // Writing leaves the position at the end, so a read without rewinding would find nothing.
        mem.SeekToBegin();
        mem.Read(data.data(), static_cast<UINT>(data.size()));
        return data;
    }
    // The object is not put on the page. The caller takes it over, in a unique_ptr or by handing
    // it to a group.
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
    // Lays out picture, gap, tag, info block, data and tail. The tag's offset is stored
    // kLibraryItemTrailerSize bytes before the end of the file, which is how the tag is found
    // without knowing the picture's length.
    std::vector<BYTE> ItemAround(WORD wTypeId, const std::vector<BYTE>& data)
    {
        std::vector<BYTE> bytes(kDataAt + data.size() + kGapBytes + 4 + kGapBytes, 0);
        std::memcpy(bytes.data() + kTagAt, "QXGF", 4);
        Put<WORD>(bytes, kBlockAt, static_cast<WORD>(kLibraryItemInfoSize));
        Put<WORD>(bytes, kBlockAt + kLibraryItemTypeAt, wTypeId);
        Put<LONG>(bytes, kBlockAt + kLibraryItemFormatVersionAt, 0x03000000);
        // One character is enough: the zero fill after it ends the name.
        Put<WCHAR>(bytes, kBlockAt + kLibraryItemNameOffset, u'盒');
        bytes[kBlockAt + kLibraryItemWideNameFlag] = 1;
        Put<LONG>(bytes, kBlockAt + kLibraryItemDataLengthAt, static_cast<LONG>(data.size()));
        std::memcpy(bytes.data() + kDataAt, data.data(), data.size());
        Put<LONG>(bytes, bytes.size() - kLibraryItemTrailerSize, static_cast<LONG>(kTagAt));
        return bytes;
    }
    CString Write(const char* pszName, const std::vector<BYTE>& bytes)
    {
        const CString strPath = m_scratch.Wide(pszName);
        // The stream closes on return, so the file is complete before the tool opens it.
        std::ofstream out(lumora::NativePath(strPath), std::ios::binary);
        out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return strPath;
    }
    // Arms the item mode for the path and clicks at the page point.
    void PlaceAt(const CString& strPath, POINT pt)
    {
        m_pView->SetCurrentTool(m_pTool, 0);
        m_pTool->Reset();
        m_pTool->SetMode(kCreateModeLibraryItem);
        // Leaves room for the terminator: at most MAX_PATH - 1 characters are copied and a longer
        // path is cut.
        const size_t nLength = std::min<size_t>(strPath.GetLength(), MAX_PATH - 1);
        std::memcpy(m_pTool->GetGeometryRecord().szItemPath, strPath.GetString(), nLength * sizeof(WCHAR));
        m_pTool->GetGeometryRecord().szItemPath[nLength] = 0;
        // The press must return 1 for damaged items too, as the malformed cases also come through
        // here. A failed ASSERT leaves only this helper, not the calling test.
        ASSERT_EQ(m_pTool->OnLButtonDown(0, pt.x, pt.y), 1);
        m_pTool->OnLButtonUp(0, pt.x, pt.y);
    }
    // Expected positions go through the view's own conversion, so the tests do not depend on its
    // scale.
    POINT Logical(POINT pt) const
    {
        m_pView->DeviceToLogicalPoints(&pt, 1);
        return pt;
    }
    CPageInfo* Page() const { return Slides()->GetPage(0); }

    CScratchFolder m_scratch;
    CObjCreateTool* m_pTool = nullptr;
};

TEST_F(ObjCreateToolLibraryTest, AClickPlacesTheItemWithItsTopLeftOnThePointAndOneEntry)
{
    PlaceAt(Write("box.LQH", ItemBytes({0, 0, 800, 600})), {150, 120});
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    CDrawableObj* pBox = Page()->GetObjectAt(0);
    EXPECT_EQ(pBox->GetTypeId(), kBoxTypeId);
    const POINT pt = Logical({150, 120});
    EXPECT_EQ(pBox->GetBoundsRect().left, pt.x);
    EXPECT_EQ(pBox->GetBoundsRect().top, pt.y);
    EXPECT_EQ(pBox->GetBoundsRect().right - pBox->GetBoundsRect().left, 800);
    EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pBox);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), 0);
    EXPECT_EQ(m_pTool->GetMode(), kCreateModeNormal);
    EXPECT_EQ(GetImportFormatVersion(), -1);
    EXPECT_EQ(GetPasteFormat(), 0u);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
    m_pJournal->Undo();
    EXPECT_EQ(Page()->GetObjectCount(), 0);
}

TEST_F(ObjCreateToolLibraryTest, AGroupItemIsReadThroughItsArchiveFormWithItsChildren)
{
    std::unique_ptr<CDrawableObj> pGroup(NewObject(CGroupObj::kTypeId, {}));
    dynamic_cast<CGroupObj*>(pGroup.get())
        ->AddChildren({NewObject(kBoxTypeId, {0, 0, 500, 400}), NewObject(kBoxTypeId, {600, 100, 1200, 700})});
    CMemFile mem;
    {
        CArchive ar(&mem, CArchive::store);
        // The tables go ahead of the object in the same archive, so a group item's data is more
        // than the group itself.
        m_pDoc->GetDocData()->WriteClipboardTables(ar);
        ASSERT_NE(WriteObjectToArchive(pGroup.get(), &ar, nullptr), 0);
        // Closing flushes the archive's buffer; BytesOf would otherwise miss its last bytes.
        ar.Close();
    }
    PlaceAt(Write("group.lqh", ItemAround(CGroupObj::kTypeId, BytesOf(mem))), {150, 120});
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    auto* pRead = dynamic_cast<CGroupObj*>(Page()->GetObjectAt(0));
    ASSERT_NE(pRead, nullptr);
    ASSERT_EQ(pRead->GetChildCount(), 2);
    const POINT pt = Logical({150, 120});
    EXPECT_EQ(pRead->GetChild(0)->GetBoundsRect().left, pt.x);
    // From the first child's left at 0 to the second's right at 1200: the children must move
    // together and keep their spacing.
    EXPECT_EQ(pRead->GetChild(1)->GetBoundsRect().right - pRead->GetChild(0)->GetBoundsRect().left, 1200);
    EXPECT_EQ(pRead->GetBoundsRect().left, pt.x);
}

TEST_F(ObjCreateToolLibraryTest, AMalformedItemShows34037AndLeavesPageSelectionAndJournalAlone)
{
    const std::vector<BYTE> good = ItemBytes({0, 0, 800, 600});
    struct Case {
        const char* pszName;
        const char* pszFile;
        void (*pfnSpoil)(std::vector<BYTE>&);
    };
    const Case kCases[] = {
        {"wrong tag", "a.lqh", [](std::vector<BYTE>& b) { b[kTagAt + 3] = 'X'; }},
        {"tag offset past the end", "b.lqh",
         [](std::vector<BYTE>& b) { Put<LONG>(b, b.size() - kLibraryItemTrailerSize, static_cast<LONG>(b.size() - 100)); }},
        {"negative tag offset", "c.lqh",
         [](std::vector<BYTE>& b) { Put<LONG>(b, b.size() - kLibraryItemTrailerSize, -4); }},
        {"data length past the end", "d.lqh",
         [](std::vector<BYTE>& b) {
             // From kDataAt to the end there are data size + 64 + 4 + 64 bytes; one more makes the
             // length overrun the file by a single byte.
             Put<LONG>(b, kBlockAt + kLibraryItemDataLengthAt, static_cast<LONG>(b.size() - kDataAt + 1));
         }},
        {"wide name without an end", "e.qvh",
         [](std::vector<BYTE>& b) { std::memset(b.data() + kBlockAt + kLibraryItemNameOffset, 'A', kLibraryItemNameBytes); }},
        {"ANSI name without an end", "f.kvh",
         [](std::vector<BYTE>& b) {
             // Filling the whole name field removes the zero that ended it, and clearing the flag
             // has the field read as ANSI rather than wide.
             std::memset(b.data() + kBlockAt + kLibraryItemNameOffset, 'A', kLibraryItemNameBytes);
             b[kBlockAt + kLibraryItemWideNameFlag] = 0;
         }},
        {"wrong block size", "g.lqh", [](std::vector<BYTE>& b) { Put<WORD>(b, kBlockAt, 1000); }},
        {"shorter than its trailer", "h.lqh", [](std::vector<BYTE>& b) { b.resize(20); }},
        {"unregistered type", "i.lqh", [](std::vector<BYTE>& b) { Put<WORD>(b, kBlockAt + kLibraryItemTypeAt, 61298); }},
        {"other extension", "j.txt", [](std::vector<BYTE>&) {}},
    };
    // A good item goes in first, so that there is an object, a selection and an undo entry for a
    // failed placement to disturb.
    PlaceAt(Write("kept.lqh", good), {100, 100});
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    CDrawableObj* pKept = Page()->GetObjectAt(0);
    const int nUndoIndex = m_pJournal->GetUndoIndex();
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.pszName);
        CHeadlessHost::Get().ClearMessageBoxes();
        // Each case spoils a fresh copy, so one kind of damage cannot hide another.
        std::vector<BYTE> bad = good;
        c.pfnSpoil(bad);
        PlaceAt(Write(c.pszFile, bad), {200, 150});
        const auto& boxes = CHeadlessHost::Get().GetMessageBoxes();
        // Stops before boxes[0] is read from an empty list, and also catches a second message for
        // the same item.
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_EQ(boxes[0].strText, CString(u"所选文件不是Lumora图形文件或者文件被破坏！"));
        EXPECT_EQ(Page()->GetObjectCount(), 1);
        EXPECT_EQ(m_pView->GetSelectTool()->GetSelectedCount(), 1);
        EXPECT_EQ(m_pView->GetSelectTool()->GetPrimary(), pKept);
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoIndex);
        EXPECT_EQ(GetImportFormatVersion(), -1);
        EXPECT_EQ(GetPasteFormat(), 0u);
        EXPECT_EQ(m_pTool->GetMode(), kCreateModeNormal);
    }
}

} // namespace library_item_test
