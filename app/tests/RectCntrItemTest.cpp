// The page object of an OLE item: its stored form goes back byte for byte from a page's stream,
// through the clipboard and the journal; damaged records give the system's error; it draws as
// a frame with its name and opening it reports that the object cannot be created.
#include "app/RectCntrItem.h"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UndoRedo.h"
#include "framework/UnitMapper.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/Memory.h"
#include "platform/base/MemFile.h"
#include "platform/base/Memory.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/host/HeadlessHost.h"
#include "slides/PageInfo.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "view/QLViewClipboard.h"

namespace rect_cntr_item_test {

// The stored form of an item as another program wrote it: its class, then its own data.
std::vector<BYTE> ForeignItemBytes()
{
    const char szClass[] = "CQXOleCntrItem";
    // Laid out as CArchive stores a new class: the tag FF FF, schema 1, the name's length in two
    // bytes, low byte first, then the name without its zero. Here the length is 14.
    std::vector<BYTE> arr = {0xFF, 0xFF, 0x01, 0x00, static_cast<BYTE>(sizeof(szClass) - 1), 0x00};
    arr.insert(arr.end(), szClass, szClass + sizeof(szClass) - 1);
    // The pattern runs 3, 10, 17 and wraps at 256, so element 37 is 262 - 256 = 6. With 300 bytes
    // the length does not fit in one byte, and a shifted or cut copy shows up in a comparison.
    for (int i = 0; i < 300; ++i)
        arr.push_back(static_cast<BYTE>(i * 7 + 3));
    return arr;
}

std::vector<BYTE> BytesOf(CEasyFile& file)
{
    CFile* pFile = file.GetFile();
    std::vector<BYTE> arr(static_cast<size_t>(pFile->GetLength()));
    // Writing leaves the position at the end, so it goes back to the start before the whole
    // content is read.
    pFile->SeekToBegin();
    if (!arr.empty())
        pFile->Read(arr.data(), static_cast<UINT>(arr.size()));
    return arr;
}

// Appends the number as it lies in memory. On a little-endian machine with a four-byte LONG, 1000
// becomes E8 03 00 00.
void PutLong(std::vector<BYTE>* pOut, LONG n)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&n);
    pOut->insert(pOut->end(), p, p + sizeof(n));
}

} // namespace rect_cntr_item_test

using namespace rect_cntr_item_test;

// Holds a document with one empty slide and an empty journal, without starting the application.
// NewItem makes objects around stored bytes, EntryStream builds a page stream by hand, and
// ReadAndWriteBack sends such a stream through the page.
class RectCntrItemTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        // The headless host is shared by the tests; message boxes of an earlier test would spoil
        // the count of a later one.
        CHeadlessHost::Get().Reset();
        // CreateDrawableObject picks the class by its type id, so the types must be registered
        // before an object is made.
        RegisterObjectTypes();
        m_pDoc = std::make_unique<CQLDoc>();
        // The unique_ptr owns the document. With automatic deletion left on, closing it would free
        // it a second time.
        m_pDoc->m_bAutoDelete = FALSE;
        ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
        m_pDoc->SetReady(TRUE);
        Slides()->InsertEmptyPage(-1);
        // The slide above belongs to the setup, so its entry must not be there for a test to undo.
        m_pDoc->ResetUndoJournal();
    }
    void TearDown() override
    {
        m_pDoc.reset();
        CHeadlessHost::Get().Reset();
    }
    CRichTextObj* Slides() const { return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kPageKindSlides)); }
    CPageInfo* Page() const { return Slides()->GetPage(0); }

    // The object returned is on no page yet. The caller either hands it to InsertObject or frees
    // it with DestroyDrawableObject. Null comes back when the type id does not lead to a
    // CRectCntrItem.
    CRectCntrItem* NewItem(const std::vector<BYTE>& arrStored)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc.get();
        create.wTypeId = CRectCntrItem::kTypeId;
        auto* pObject = dynamic_cast<CRectCntrItem*>(CreateDrawableObject(m_pDoc.get(), &create));
        if (pObject == nullptr)
            return nullptr;
        auto pItem = std::make_unique<CQXOleCntrItem>(m_pDoc.get());
        pItem->SetStoredBytes(arrStored);
        // The object owns the item from here on; pItem is empty afterwards.
        pObject->AttachItem(std::move(pItem));
        pObject->SetBounds(1000, 1000, 3000, 2000);
        pObject->SetPageIndex(0);
        return pObject;
    }

    // One page entry of type 9010 whose record is the common record of a fresh object and then
    // arrItem, cut to nRecordBytes when that is given.
    std::vector<BYTE> EntryStream(const std::vector<BYTE>& arrItem, size_t nRecordBytes = SIZE_MAX)
    {
        CRectCntrItem* pModel = NewItem({});
        CTempMemEasyFile base;
        {
            CArchive ar(base.GetFile(), CArchive::store);
            // The qualified call passes over the item's own Save, so the record holds the common
            // part alone and arrItem can be appended to it.
            EXPECT_TRUE(pModel->CDrawableObj::Save(ar));
            // Closing flushes the archive's buffer; without it the bytes read next could be
            // incomplete.
            ar.Close();
        }
        std::vector<BYTE> arrRecord = BytesOf(base);
        // Read before the object is destroyed, because the entry's header repeats the id stored in
        // the record.
        const LONG nId = pModel->GetObjectId();
        DestroyDrawableObject(pModel);
        arrRecord.insert(arrRecord.end(), arrItem.begin(), arrItem.end());
        // The default SIZE_MAX is below no record size, so nothing is cut unless a test asks for
        // it.
        if (nRecordBytes < arrRecord.size())
            arrRecord.resize(nRecordBytes);
        std::vector<BYTE> arr;
        // The stream is the number of entries, then for the one entry its type, eight numbers
        // beginning with the bounds, the id, the record's length and the record.
        PutLong(&arr, 1);
        const WORD wType = CRectCntrItem::kTypeId;
        arr.push_back(static_cast<BYTE>(wType & 0xFF));
        arr.push_back(static_cast<BYTE>(wType >> 8));
        for (LONG n : {1000, 1000, 3000, 2000, 0, 0, 0, 0})
            PutLong(&arr, n);
        PutLong(&arr, nId);
        // Measured after the cut, so even a record of 20 bytes sits in an entry whose length is
        // right.
        PutLong(&arr, static_cast<LONG>(arrRecord.size()));
        arr.insert(arr.end(), arrRecord.begin(), arrRecord.end());
        return arr;
    }
    // Reads the entries into the page and writes the page's objects back.
    std::vector<BYTE> ReadAndWriteBack(const std::vector<BYTE>& arrStream)
    {
        CTempMemEasyFile in;
        in.Write(arrStream.data(), static_cast<UINT>(arrStream.size()));
        // Writing left the position at the end, and the page reads from where the file stands.
        in.GetFile()->SeekToBegin();
        Slides()->LoadPageObjects(&in, Page(), arrStream.size());
        CTempMemEasyFile out;
        Slides()->SavePageObjects(&out, Page());
        return BytesOf(out);
    }

    std::unique_ptr<CQLDoc> m_pDoc;
};

// Equal streams cover the header, the common record and the item's bytes at once. The checks after
// that make sure the entry became a real item and was not merely carried along.
TEST_F(RectCntrItemTest, AStoredItemIsReadIntoTheObjectAndWrittenBackByteForByte)
{
    const std::vector<BYTE> arrStream = EntryStream(ForeignItemBytes());
    const std::vector<BYTE> arrBack = ReadAndWriteBack(arrStream);
    EXPECT_EQ(arrBack, arrStream);
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    auto* pObject = dynamic_cast<CRectCntrItem*>(Page()->GetObjectAt(0));
    ASSERT_NE(pObject, nullptr) << "the entry is read as the OLE item's object";
    ASSERT_NE(pObject->GetItem(), nullptr);
    EXPECT_EQ(pObject->GetItem()->GetStoredBytes(), ForeignItemBytes());
    EXPECT_EQ(pObject->GetItem()->GetOwner(), pObject);
}

TEST_F(RectCntrItemTest, AShortRecordStandsInAndIsStillWrittenBackAsItCame)
{
    // Shorter than the common record: the object's reader refuses it, the page keeps it.
    const std::vector<BYTE> arrStream = EntryStream(ForeignItemBytes(), 20);
    EXPECT_EQ(ReadAndWriteBack(arrStream), arrStream);
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    EXPECT_NE(dynamic_cast<CRectObj*>(Page()->GetObjectAt(0)), nullptr);
}

TEST_F(RectCntrItemTest, CopyStatesWithALengthBeyondTheDataAreRefused)
{
    CRectCntrItem* pObject = NewItem(ForeignItemBytes());
    CTempMemEasyFile state;
    pObject->WriteState(&state);
    std::vector<BYTE> arrState = BytesOf(state);
    DestroyDrawableObject(pObject);
    // The item's length sits after the common state; make it claim more than is there.
    const size_t nLengthAt = arrState.size() - ForeignItemBytes().size() - sizeof(LONG);
    const LONG nClaimed = 0x7FFFFFF0;
    std::memcpy(arrState.data() + nLengthAt, &nClaimed, sizeof(nClaimed));
    // The three sizes give the full state with a length far too high, a state that ends inside the
    // length, and one with ten bytes of data behind it.
    for (size_t nCut : {arrState.size(), nLengthAt + 2, nLengthAt + sizeof(LONG) + 10}) {
        SCOPED_TRACE(nCut);
        CTempMemEasyFile damaged;
        damaged.Write(arrState.data(), static_cast<UINT>(nCut));
        damaged.GetFile()->SeekToBegin();
        // A new object for each size, so nothing half read carries over to the next.
        CRectCntrItem* pRead = NewItem({});
        BOOL bRefused = FALSE;
        try {
            pRead->ReadState(&damaged, nullptr);
        } catch (CArchiveException* e) {
            bRefused = TRUE;
            // Exceptions of this kind are caught by pointer, and the handler has to release them.
            e->Delete();
        }
        EXPECT_TRUE(bRefused);
        DestroyDrawableObject(pRead);
    }
}

// Writes the object into a clipboard block and reads it back into the same document, where the
// original still holds its id. The copy therefore needs another one.
TEST_F(RectCntrItemTest, ACopyPastedKeepsTheStoredBytesAndTakesANewId)
{
    CRectCntrItem* pObject = NewItem(ForeignItemBytes());
    ASSERT_TRUE(Slides()->InsertObject(pObject));
    HGLOBAL hBlock = WriteClipboardObjectBlock(m_pDoc.get(), {pObject});
    ASSERT_NE(hBlock, nullptr);
    // The pointer is valid while the block is locked, so reading takes place between lock and
    // unlock, and the block is freed last.
    const auto* pData = static_cast<const BYTE*>(GlobalLock(hBlock));
    std::vector<CDrawableObj*> arrPasted;
    EXPECT_TRUE(ReadClipboardObjectBlock(pData, GlobalSize(hBlock), m_pDoc.get(), Slides(), &arrPasted));
    GlobalUnlock(hBlock);
    GlobalFree(hBlock);
    ASSERT_EQ(arrPasted.size(), 1u);
    auto* pCopy = dynamic_cast<CRectCntrItem*>(arrPasted[0]);
    ASSERT_NE(pCopy, nullptr);
    ASSERT_NE(pCopy->GetItem(), nullptr);
    EXPECT_EQ(pCopy->GetItem()->GetStoredBytes(), ForeignItemBytes());
    EXPECT_NE(pCopy->GetObjectId(), pObject->GetObjectId());
    EXPECT_EQ(pCopy->GetBoundsRect().left, pObject->GetBoundsRect().left);
    // The pasted object was not put on a page, so the test frees it; the original belongs to the
    // slide.
    DestroyDrawableObject(pCopy);
}

TEST_F(RectCntrItemTest, DeletingAndUndoingBringsTheItemBack)
{
    CRectCntrItem* pObject = NewItem(ForeignItemBytes());
    ASSERT_TRUE(Slides()->InsertObject(pObject));
    CUndoRedo* pJournal = m_pDoc->GetUndoJournal();
    // The record is written by hand here, since the fixture has no view whose selection could do
    // it. Undo reads the fields in the order they are written, so the order below must match its
    // reader.
    pJournal->BeginRecord(kUndoKindDeleted);
    // The selection's delete record: the page, the count, then each object's type, placeholder
    // flag and kind before its state.
    CEasyFile* pFile = pJournal->GetCurrentFile();
    pFile->WriteLong(pObject->GetPageIndex());
    pFile->WriteLong(1);
    pFile->WriteWord(pObject->GetTypeId());
    pFile->WriteLong(0);
    pFile->WriteLong(-1);
    pObject->SaveUndoState(kUndoKindDeleted);
    pJournal->CommitRecord();
    // The state has to be saved and the id read before the deletion; pObject is not used after it.
    const LONG nId = pObject->GetObjectId();
    ASSERT_TRUE(Page()->DeleteObject(pObject));
    ASSERT_EQ(Page()->GetObjectCount(), 0);

    pJournal->Undo();
    ASSERT_EQ(Page()->GetObjectCount(), 1);
    // Undo builds the object again from its state, so it is fetched from the page and recognised
    // by its id.
    auto* pBack = dynamic_cast<CRectCntrItem*>(Page()->GetObjectAt(0));
    ASSERT_NE(pBack, nullptr);
    EXPECT_EQ(pBack->GetObjectId(), nId);
    ASSERT_NE(pBack->GetItem(), nullptr);
    EXPECT_EQ(pBack->GetItem()->GetStoredBytes(), ForeignItemBytes());
}

// Activating opens a journal record and closing ends it. The record is kept if a change was
// reported in between and dropped otherwise.
TEST_F(RectCntrItemTest, AnInPlaceEditingLeavesARecordOnlyWhenTheItemChanged)
{
    CRectCntrItem* pObject = NewItem(ForeignItemBytes());
    ASSERT_TRUE(Slides()->InsertObject(pObject));
    CUndoRedo* pJournal = m_pDoc->GetUndoJournal();
    const int nBefore = pJournal->GetUndoIndex();
    CQXOleCntrItem* pItem = pObject->GetItem();
    pItem->OnChange(OLE_CHANGED_STATE, 4);
    EXPECT_TRUE(pObject->IsActivated());
    pItem->OnChange(OLE_CLOSED, 0);
    EXPECT_FALSE(pObject->IsActivated());
    // A probe: after this record the index may have risen by one. Had the activation left a record
    // of its own, it would be higher.
    pJournal->BeginRecord(kUndoKindChanged);
    pJournal->CommitRecord();
    EXPECT_EQ(pJournal->GetUndoIndex(), nBefore + 1) << "the open record was dropped";

    pItem->OnChange(OLE_CHANGED_STATE, 4);
    // This notice marks the item as changed, so the close that follows keeps the record. Together
    // with the probe that makes nBefore + 2.
    pItem->OnChange(OLE_CHANGED, 0);
    // What a server would leave: the item's new stored form.
    pItem->SetStoredBytes({1, 2, 3});
    pItem->OnChange(OLE_CLOSED, 0);
    EXPECT_EQ(pJournal->GetUndoIndex(), nBefore + 2);
    // Takes back the newest record, the editing in place, and restores the item inside the same
    // object, so pObject stays valid.
    pJournal->Undo();
    ASSERT_NE(pObject->GetItem(), nullptr);
    EXPECT_EQ(pObject->GetItem()->GetStoredBytes(), ForeignItemBytes()) << "undo restores the earlier item";
}

TEST_F(RectCntrItemTest, ItDrawsAFrameWithItsNameAndOpeningItReportsThatItCannotBeCreated)
{
    CRectCntrItem* pObject = NewItem(ForeignItemBytes());
    CString strName;
    pObject->GetDisplayName(strName);
    EXPECT_EQ(strName, CString(u"嵌入对象 ") + CString(std::to_string(pObject->GetObjectId()).c_str()));

    constexpr int kSide = 400;
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kSide;
    // A negative height makes the bitmap top-down, so row y begins at pBits[y * kSide].
    bmi.bmiHeader.biHeight = -kSide;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&pBits), nullptr, 0);
    ASSERT_NE(hBitmap, nullptr);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.m_hDC, hBitmap);
    // A new bitmap is black like the frame, so it is painted white first to let the lines show.
    for (int i = 0; i < kSide * kSide; ++i)
        pBits[i] = 0xFFFFFF;
    CUnitMapper* pMapper = GetUnitConverter(0);
    pObject->Draw(&dc, pMapper, 0);
    RECT rc = pObject->GetBoundsRect();
    // Uses the mapper the drawing used, so the sampled points follow the same scale.
    pMapper->LogicalToDeviceRects(&rc, 1);
    // The mask drops the high byte of each 32-bit pixel, which carries no colour.
    const auto at = [&](int x, int y) { return pBits[y * kSide + x] & 0xFFFFFF; };
    EXPECT_EQ(at(rc.left, (rc.top + rc.bottom) / 2), 0u) << "the frame's left edge";
    // The right side of a rectangle is exclusive, so the line lies in column right - 1, and right
    // + 1 must still be white.
    EXPECT_EQ(at(rc.right - 1, (rc.top + rc.bottom) / 2), 0u) << "the frame's right edge";
    EXPECT_EQ(at(rc.right + 1, (rc.top + rc.bottom) / 2), 0xFFFFFFu);
    int nInk = 0;
    // Looks at 18 rows below the top edge and starts two pixels inside, so the frame's own lines
    // are not counted as text.
    for (int y = rc.top + 2; y < rc.top + 20; ++y) {
        for (int x = rc.left + 2; x < rc.right - 2; ++x)
            nInk += at(x, y) != 0xFFFFFF ? 1 : 0;
    }
    EXPECT_GT(nInk, 20) << "the name is written inside the frame";
    ::SelectObject(dc.m_hDC, hOld);
    dc.DeleteDC();
    ::DeleteObject(hBitmap);

    // Showing the item fails here, and the headless host keeps the message box for the test to
    // read. The item must remain in its loaded state.
    pObject->ShowItem(kOleVerbShow);
    const std::vector<HeadlessMessageBox> boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"建立对象失败。请确认该对象已被注册入系统。"));
    EXPECT_EQ(pObject->GetItem()->GetItemState(), static_cast<UINT>(COleClientItem::loadedState));
    DestroyDrawableObject(pObject);
}

#include "framework/DrawingContext.h"
#include "view/tests/QLViewFixture.h"

// The position arrives in the view's device units and the object keeps logical ones, so the test
// needs a real view to convert between them.
TEST_F(RectCntrItemTest, AnItemMovedInPlaceIsNoWiderThanThreeQuartersOfThePage)
{
    CFrameWnd* pFrame = nullptr;
    CQLView* pView = nullptr;
    qlview_test::OpenEditingFrame(m_pDoc.get(), CRect(0, 0, 640, 520), pFrame, pView);
    ASSERT_NE(pView, nullptr);
    SetActivePageView(pView);
    CRectCntrItem* pObject = NewItem(ForeignItemBytes());
    ASSERT_TRUE(Slides()->InsertObject(pObject));
    RECT rcPage = {0, 0, 0, 0};
    pView->GetPageRect(&rcPage, /*bDevice=*/TRUE);
    const LONG nPageWidth = rcPage.right - rcPage.left;
    const int nUndoBefore = m_pDoc->GetUndoJournal()->GetUndoIndex();

    // Asks for the page's width and 50 more. On a page 400 wide that is 450, and three quarters,
    // 300, is what the object gets.
    pObject->GetItem()->OnChangeItemPosition(RECT{rcPage.left, rcPage.top, rcPage.right + 50, rcPage.top + 40});
    RECT rcExpected = {rcPage.left, rcPage.top, rcPage.left + nPageWidth * 3 / 4, rcPage.top + 40};
    // A RECT is converted as two points, its upper left and lower right corners.
    pView->DeviceToLogicalPoints(reinterpret_cast<POINT*>(&rcExpected), 2);
    EXPECT_EQ(pObject->GetBoundsRect().left, rcExpected.left);
    EXPECT_EQ(pObject->GetBoundsRect().right, rcExpected.right);
    EXPECT_EQ(m_pDoc->GetUndoJournal()->GetUndoIndex(), nUndoBefore + 1) << "the move is one modify record";

    m_pDoc->GetUndoJournal()->Undo();
    // The bounds are back to those NewItem gave the object.
    EXPECT_EQ(pObject->GetBoundsRect().left, 1000);
    EXPECT_EQ(pObject->GetBoundsRect().right, 3000);
    // The view goes with its frame, so it must stop being the active one before the frame is
    // destroyed.
    SetActivePageView(nullptr);
    pFrame->DestroyWindow();
}
