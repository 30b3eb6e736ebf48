// Copy, cut, paste and undo of the editing view through the clipboard.

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgPictureIF.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/PageSetupInfo.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/base/Memory.h"
#include "platform/gdi/EnhMetaFile.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/OleDataObject.h"
#include "platform/ui/WinMessages.h"
#include "slides/PageInfo.h"
#include "view/ClipboardFormats.h"
#include "view/QLViewClipboard.h"
#include "view/tests/JournalledPageFixture.h"
#include "view/tests/ViewTestSurface.h"

namespace clipboard_test {

// The id is 0xEF17, stored low byte first as 17 EF. The malformed block test searches the copied
// bytes for that pair.
constexpr WORD kPaintedBoxTypeId = 61207;

// A box that paints itself: blue inside a red frame, in page pixels through the mapper.
class CPaintedBox : public create_test::CBoxObj {
    DECLARE_DYNCREATE(CPaintedBox)

public:
    WORD GetTypeId() const override { return kPaintedBoxTypeId; }
    // The bounds are mapped to device pixels first, so the size drawn follows the mapper's zoom. A
    // red diagonal from the top left to the bottom right also makes a flipped or shifted picture
    // differ from the right one.
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override
    {
        RECT rc = GetBoundsRect();
        pMapper->LogicalToDeviceRects(&rc, 1);
        HBRUSH hBrush = ::CreateSolidBrush(RGB(0, 0, 255));
        HPEN hPen = ::CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
        // The old brush and pen are kept to be selected back before the new ones are deleted,
        // since GDI objects must not be deleted while a DC still holds them.
        HGDIOBJ hOldBrush = ::SelectObject(pDC->m_hDC, hBrush);
        HGDIOBJ hOldPen = ::SelectObject(pDC->m_hDC, hPen);
        ::Rectangle(pDC->m_hDC, rc.left, rc.top, rc.right, rc.bottom);
        ::MoveToEx(pDC->m_hDC, rc.left, rc.top, nullptr);
        ::LineTo(pDC->m_hDC, rc.right, rc.bottom);
        ::SelectObject(pDC->m_hDC, hOldBrush);
        ::SelectObject(pDC->m_hDC, hOldPen);
        ::DeleteObject(hBrush);
        ::DeleteObject(hPen);
    }
};
IMPLEMENT_DYNCREATE(CPaintedBox, create_test::CBoxObj)

std::vector<UINT> ClipboardFormats()
{
    COleDataObject data;
    EXPECT_TRUE(data.AttachClipboard());
    return data.GetFormats();
}

// Attaches to the clipboard afresh on each call, so the answer reflects what is there now.
BOOL Offers(UINT nFormat)
{
    const std::vector<UINT> arr = ClipboardFormats();
    return std::find(arr.begin(), arr.end(), nFormat) != arr.end() ? TRUE : FALSE;
}

// Returns a copy of the bytes held under the format, or an empty vector when the clipboard does
// not give that format. The handle from GetGlobalData belongs to the caller, so it is freed here
// after copying.
std::vector<BYTE> Block(UINT nFormat)
{
    COleDataObject data;
    EXPECT_TRUE(data.AttachClipboard());
    std::vector<BYTE> arr;
    HGLOBAL h = data.GetGlobalData(nFormat);
    if (h == nullptr)
        return arr;
    const auto* p = static_cast<const BYTE*>(GlobalLock(h));
    arr.assign(p, p + GlobalSize(h));
    GlobalUnlock(h);
    GlobalFree(h);
    return arr;
}

// Leaves the clipboard with this one format. Emptying it first matters: a format left from an
// earlier copy could be pasted instead of the block under test.
void PutBlock(UINT nFormat, const std::vector<BYTE>& arr)
{
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // At least one byte is asked for, because a movable allocation of zero bytes gives a discarded
    // block that cannot hold data.
    HGLOBAL h = GlobalAlloc(GMEM_MOVEABLE, std::max<size_t>(arr.size(), 1));
    if (!arr.empty())
        std::memcpy(GlobalLock(h), arr.data(), arr.size());
    GlobalUnlock(h);
    // From here the clipboard owns the handle, so it is not freed.
    SetClipboardData(nFormat, h);
    CloseClipboard();
}

void PutText(const char* pszText)
{
    // The extra byte takes in the closing null that CF_TEXT needs.
    PutBlock(CF_TEXT, std::vector<BYTE>(pszText, pszText + std::strlen(pszText) + 1));
}

// An object of a kind that never goes to the clipboard.
class CUncopiableBox : public create_test::CBoxObj {
public:
    // The type id is given per object, so one class can stand for several kinds.
    explicit CUncopiableBox(WORD wTypeId) : m_wTypeId(wTypeId) {}
    WORD GetTypeId() const override { return m_wTypeId; }

private:
    WORD m_wTypeId;
};

} // namespace clipboard_test

using namespace clipboard_test;

class QLViewClipboardTest : public qlview_test::JournalledPageTest {
protected:
    // The formats are registered first, since the tests use g_cfObject and g_cfText as ids. The
    // clipboard outlives a single test, so it is emptied to keep one test's data out of the next.
    void SetUp() override
    {
        JournalledPageTest::SetUp();
        RegisterClipboardFormats();
        m_types.RegisterObject(RUNTIME_CLASS(CPaintedBox), kPaintedBoxTypeId);
        m_types.RegisterVersions(kPaintedBoxTypeId, create_test::kTestVersion, create_test::kTestVersion);
        if (OpenClipboard(nullptr)) {
            EmptyClipboard();
            CloseClipboard();
        }
    }

    // Makes the box through the type registry, so SetUp must have registered its type. Bounds and
    // page index are set before the box joins the container, and the box is not selected.
    CDrawableObj* AddBox(RECT rc)
    {
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kPaintedBoxTypeId;
        CDrawableObj* pBox = CreateDrawableObject(m_pDoc, &create);
        EXPECT_NE(pBox, nullptr);
        pBox->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        pBox->SetPageIndex(0);
        AddObjectToContainer(m_pView->GetPageContainer(), pBox);
        return pBox;
    }
    CSelectTool* Select() { return m_pView->GetSelectTool(); }
    int ObjectCount() const { return Slides()->GetPage(0)->GetObjectCount(); }
    void Copy() { m_pView->OnEditCopy(); }
};

// One object gives exactly two formats. The count of two rules out any further format, and the
// text fragment is checked by name.
TEST_F(QLViewClipboardTest, CopyOfOneObjectGivesTheObjectsAndItsMetafileOnly)
{
    Select()->Select(AddBox({100, 100, 600, 400}));
    Copy();
    const std::vector<UINT> arr = ClipboardFormats();
    EXPECT_TRUE(Offers(g_cfObject));
    EXPECT_TRUE(Offers(CF_ENHMETAFILE));
    EXPECT_EQ(arr.size(), 2u);
    EXPECT_FALSE(Offers(g_cfText));
}

// The second Select adds to the selection instead of replacing it. With two objects the object
// block is still offered, but there is no metafile.
TEST_F(QLViewClipboardTest, CopyOfTwoObjectsGivesNoMetafile)
{
    Select()->Select(AddBox({100, 100, 600, 400}));
    Select()->Select(AddBox({700, 100, 900, 400}));
    Copy();
    EXPECT_TRUE(Offers(g_cfObject));
    EXPECT_FALSE(Offers(CF_ENHMETAFILE));
}

TEST_F(QLViewClipboardTest, CopyWithNothingSelectedLeavesTheClipboardAsItWas)
{
    AddBox({100, 100, 600, 400});
    PutText("kept");
    // The sequence number changes whenever the clipboard's content does, so an equal number also
    // rules out emptying it and putting the same text back.
    const DWORD dwSequence = GetClipboardSequenceNumber();
    EXPECT_FALSE(m_pView->CopySelectionToClipboard());
    EXPECT_EQ(GetClipboardSequenceNumber(), dwSequence);
    EXPECT_EQ(ClipboardFormats(), std::vector<UINT>{CF_TEXT});
}

// Two boxes and two pasted copies make four objects. The journal index rises by two, one for each
// created object, yet a single undo takes both copies away and leaves two.
TEST_F(QLViewClipboardTest, PastingTwoCopiedObjectsAddsOneCreatedEntryEachAndSelectsBoth)
{
    Select()->Select(AddBox({100, 100, 600, 400}));
    Select()->Select(AddBox({700, 100, 900, 400}));
    Copy();
    Select()->DeselectAll();
    const int nUndoBefore = m_pJournal->GetUndoIndex();
    m_pView->OnEditPaste();
    ASSERT_EQ(ObjectCount(), 4);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore + 2);
    ASSERT_EQ(Select()->GetSelectedCount(), 2);
    CDrawableObj* pFirst = Select()->GetSelected(0);
    CDrawableObj* pSecond = Select()->GetSelected(1);
    EXPECT_EQ(pFirst->GetTypeId(), kPaintedBoxTypeId);
    // The copies land at the coordinates of their sources, 100 and 700, with no shift.
    EXPECT_EQ(pFirst->GetBoundsRect().left, 100);
    EXPECT_EQ(pSecond->GetBoundsRect().left, 700);
    // The copy must carry an id of its own; the object at index 0 is the box it was copied from.
    EXPECT_NE(pFirst->GetObjectId(), Slides()->GetPage(0)->GetObjectAt(0)->GetObjectId());
    EXPECT_TRUE(m_pDoc->IsModified());
    // The paste format is set back to 0 once the paste is over; the failing pastes further down
    // check the same.
    EXPECT_EQ(GetPasteFormat(), 0u);

    // The paste is one step back.
    m_pView->OnEditUndo();
    EXPECT_EQ(ObjectCount(), 2);
}

TEST_F(QLViewClipboardTest, UndoAndRedoAfterASaveLeaveTheDocumentToBeSavedAgain)
{
    Select()->Select(AddBox({100, 100, 600, 400}));
    Copy();
    m_pView->OnEditPaste();
    ASSERT_EQ(ObjectCount(), 2);
    // As after a save: nothing differs from the file.
    m_pDoc->SetModifiedFlag(FALSE);
    m_pView->OnEditUndo();
    ASSERT_EQ(ObjectCount(), 1);
    EXPECT_TRUE(m_pDoc->IsModified()) << "a save after the undo would leave the pasted box in the file";
    // Cleared once more so that the redo has to set the flag by itself; otherwise the mark left by
    // the undo would hide a redo that does not.
    m_pDoc->SetModifiedFlag(FALSE);
    m_pView->OnRedo();
    ASSERT_EQ(ObjectCount(), 2);
    EXPECT_TRUE(m_pDoc->IsModified()) << "a save after the redo would leave the file without the box";
}

// Draws the box twice at the same pixel size, once directly and once by playing its recorded
// metafile, and compares every pixel.
TEST_F(QLViewClipboardTest, TheMetafilePlaysBackToTheObjectsPixels)
{
    CDrawableObj* pBox = AddBox({100, 100, 600, 400});
    CUnitMapper mapper;
    // Works on a copy, so that raising the zoom leaves the view's own mapper alone.
    mapper.Copy(*m_pView->GetUnitMapper());
    mapper.SetZoom(1000);
    RECT rc = pBox->GetBoundsRect();
    mapper.LogicalToDeviceRects(&rc, 1);
    const int cx = rc.right - rc.left, cy = rc.bottom - rc.top;
    ASSERT_GT(cx, 4);
    view_test::CTestSurface direct(cx, cy), played(cx, cy);
    // Moves the origin so that the box's top left corner falls on pixel (0, 0) of the surface,
    // where the metafile is played too.
    direct.DC()->SetViewportOrg(-rc.left, -rc.top);
    pBox->Draw(direct.DC(), &mapper, 0);

    HENHMETAFILE hEmf = m_pView->RecordObjectMetaFile(pBox);
    ASSERT_NE(hEmf, nullptr);
    const RECT rcTarget{0, 0, cx, cy};
    EXPECT_TRUE(PlayEnhMetaFile(played.DC()->m_hDC, hEmf, &rcTarget));
    EXPECT_EQ(played.Pixels(), direct.Pixels());
    // A point just under the middle of the top edge, inside the frame. The value has blue in its
    // low byte, unlike a COLORREF, where RGB(0, 0, 255) is 0xFF0000. It also keeps two blank
    // surfaces from passing as equal.
    EXPECT_EQ(played.At(cx / 2, 2), 0x0000FFu);
    // RecordObjectMetaFile hands the handle over, so the test deletes it.
    DeleteEnhMetaFile(hEmf);
}

// Damages a good block of two boxes in seven ways: four cuts and three false counts. Each must
// fail as a whole, with the objects, the journal index and the selection as before.
TEST_F(QLViewClipboardTest, MalformedObjectBlocksPasteNothingAndTouchNothing)
{
    CDrawableObj* pKept = AddBox({100, 100, 600, 400});
    Select()->Select(pKept);
    Select()->Select(AddBox({700, 100, 900, 400}));
    Copy();
    const std::vector<BYTE> arrGood = Block(g_cfObject);
    ASSERT_GT(arrGood.size(), 16u);
    Select()->DeselectAll();
    // One box alone stays selected, so that a failed paste that cleared or changed the selection
    // would show.
    Select()->Select(pKept);
    const int nUndoBefore = m_pJournal->GetUndoIndex();

    // The count sits right after the tables: find it as the int32 2 before the first type id.
    std::vector<std::vector<BYTE>> arrCases;
    // The cuts keep one byte, four bytes, half the block and all but its last byte. With more than
    // 16 bytes in the good block they all differ.
    for (size_t nCut : {size_t(1), size_t(4), arrGood.size() / 2, arrGood.size() - 1})
        arrCases.emplace_back(arrGood.begin(), arrGood.begin() + static_cast<std::ptrdiff_t>(nCut));
    std::vector<BYTE> arrHugeCount = arrGood;
    std::vector<BYTE> arrNegativeCount = arrGood;
    // The bytes sought are 02 00 00 00 17 EF: the count as a little-endian 32-bit integer, then
    // the type id of the first box. Searching for both avoids stopping at some other 2 in the
    // tables.
    const BYTE arrTwo[] = {2, 0, 0, 0, static_cast<BYTE>(kPaintedBoxTypeId & 0xFF), static_cast<BYTE>(kPaintedBoxTypeId >> 8)};
    const auto it = std::search(arrGood.begin(), arrGood.end(), std::begin(arrTwo), std::end(arrTwo));
    ASSERT_NE(it, arrGood.end());
    const size_t nCountAt = static_cast<size_t>(it - arrGood.begin());
    // The largest positive 32-bit count and a negative one, written over the real count while the
    // rest of the block stays good.
    const LONG nHuge = 0x7FFFFFFF, nNegative = -3;
    std::memcpy(arrHugeCount.data() + nCountAt, &nHuge, 4);
    std::memcpy(arrNegativeCount.data() + nCountAt, &nNegative, 4);
    arrCases.push_back(arrHugeCount);
    arrCases.push_back(arrNegativeCount);
    // The count says three but two objects follow, so both can be read before the data runs out.
    // Neither may be left on the page.
    std::vector<BYTE> arrThirdMissing = arrGood;
    const LONG nThree = 3;
    std::memcpy(arrThirdMissing.data() + nCountAt, &nThree, 4);
    arrCases.push_back(arrThirdMissing);

    for (size_t i = 0; i < arrCases.size(); ++i) {
        SCOPED_TRACE(i);
        // The object block is the only format offered, so the paste has no metafile to fall back
        // on.
        PutBlock(g_cfObject, arrCases[i]);
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        EXPECT_FALSE(m_pView->PasteFromClipboard(data));
        EXPECT_EQ(ObjectCount(), 2);
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore);
        ASSERT_EQ(Select()->GetSelectedCount(), 1);
        EXPECT_EQ(Select()->GetPrimary(), pKept);
        EXPECT_EQ(GetPasteFormat(), 0u);
        // The user is told, with the archive's own words.
        const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
        ASSERT_EQ(boxes.size(), 1u);
        EXPECT_TRUE(boxes[0].strText.Find(u"存档") >= 0);
        // Cleared in each round, or the next case would count this message as well and find two.
        CHeadlessHost::Get().ClearMessageBoxes();
    }
}

TEST_F(QLViewClipboardTest, CutRemovesTheSelectionAfterCopyingIt)
{
    Select()->Select(AddBox({100, 100, 600, 400}));
    m_pView->OnEditCut();
    EXPECT_EQ(ObjectCount(), 0);
    EXPECT_TRUE(Offers(g_cfObject));
    // The box is gone from the page by now, so this paste shows that the block does not depend on
    // the object it was copied from.
    m_pView->OnEditPaste();
    EXPECT_EQ(ObjectCount(), 1);
}

TEST_F(QLViewClipboardTest, AnUnknownFormatAnswersThatNoObjectCanBeMade)
{
    // The clipboard is not empty, but it offers a single format that the view has no use for. This
    // brings a message, not silence.
    PutBlock(RegisterClipboardFormat(u"SOME_OTHER_PROGRAM"), {1, 2, 3});
    CHeadlessHost::Get().ClearMessageBoxes();
    m_pView->OnEditPaste();
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"建立对象失败。请确认该对象已被注册入系统。"));
    EXPECT_EQ(ObjectCount(), 0);
}

TEST_F(QLViewClipboardTest, AMalformedBitmapIsAnUnknownPicture)
{
    // The first field announces a 40-byte bitmap header, but only five bytes are there.
    PutBlock(CF_DIB, {40, 0, 0, 0, 1});
    CHeadlessHost::Get().ClearMessageBoxes();
    m_pView->OnEditPaste();
    const auto boxes = CHeadlessHost::Get().GetMessageBoxes();
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].strText, CString(u"Unknown PIC Format"));
    EXPECT_EQ(ObjectCount(), 0);
}

// ---- Text

#include "text/TextEditObj.h"
#include "text/TextRectObj.h"
#include "text/TextState.h"

class QLViewClipboardTextTest : public QLViewClipboardTest {
protected:
    // Puts a text frame holding "Hello 世界" on the page and under edit. The order counts: the text
    // is filled and laid out, the frame joins the page and is selected, and only then is it
    // activated, after which its text state is asked for and must be active.
    void SetUp() override
    {
        QLViewClipboardTest::SetUp();
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = m_pDoc;
        create.wTypeId = kTypeIdTextFrame;
        m_pFrame = static_cast<CTextRectObj*>(CreateDrawableObject(m_pDoc, &create));
        ASSERT_NE(m_pFrame, nullptr);
        m_pFrame->SetBounds(200, 200, 4000, 1200);
        m_pText = m_pFrame->GetInnerText();
        ASSERT_NE(m_pText, nullptr);
        TEXTINSERTATTR attr;
        // Font and colour are the first entries of the text's own lists, so the insertion uses
        // values the text already holds.
        attr.nLatinFont = m_pText->GetLatinFontList()->GetValueAt(0);
        attr.nAsianFont = m_pText->GetAsianFontList()->GetValueAt(0);
        attr.nColor = m_pText->GetColorList().GetValueAt(0);
        const std::u16string strText = u"Hello 世界";
        const int nRow = m_pText->InsertWithAttributes(0, 0, strText.data(), static_cast<int>(strText.size()), attr);
        // A negative row from the insertion is taken as row 0, so the whole text is laid out.
        m_pText->Relayout(nRow < 0 ? 0 : nRow);
        m_pFrame->SetPageIndex(0);
        AddObjectToContainer(m_pView->GetPageContainer(), m_pFrame);
        Select()->Select(m_pFrame);
        ActivateObject(m_pFrame, m_pView, TRUE);
        // The frame answers by writing the pointer to its text state through the address passed in
        // lParam.
        m_pFrame->SendObjectMessage(kObjMsgGetTextState, 0, reinterpret_cast<LPARAM>(&m_pState));
        ASSERT_NE(m_pState, nullptr);
        ASSERT_TRUE(m_pState->m_bActive);
    }
    // Builds the string from the stored length, without counting on a closing null.
    std::u16string Text() const
    {
        return std::u16string(m_pText->GetText()->GetData(), static_cast<size_t>(m_pText->GetLength()));
    }
    // Puts the caret at nStart and stretches the selection to nEnd, which is exclusive: 0 to 5
    // covers "Hello". Equal values leave just a caret.
    void SelectRange(int nStart, int nEnd)
    {
        m_pState->SetCaretIndex(nStart);
        m_pState->ExtendTo(nEnd);
    }

    CTextRectObj* m_pFrame = nullptr;
    CTextEditObj* m_pText = nullptr;
    CTextState* m_pState = nullptr;
};

TEST_F(QLViewClipboardTextTest, CopyOfATextSelectionGivesTheFragmentAndBothPlainTexts)
{
    SelectRange(0, 8);
    Copy();
    EXPECT_TRUE(Offers(g_cfText));
    EXPECT_TRUE(Offers(CF_TEXT));
    EXPECT_TRUE(Offers(CF_UNICODETEXT));
    EXPECT_FALSE(Offers(g_cfObject));
    EXPECT_FALSE(Offers(CF_ENHMETAFILE));
    const std::vector<BYTE> arrUnicode = Block(CF_UNICODETEXT);
    // Eight characters and the closing null make nine units of two bytes, 18 bytes in all.
    ASSERT_EQ(arrUnicode.size(), 9 * sizeof(char16_t));
    EXPECT_EQ(std::u16string(reinterpret_cast<const char16_t*>(arrUnicode.data()), 8), u"Hello 世界");
    const std::vector<BYTE> arrAnsi = Block(CF_TEXT);
    // In the plain text the two Chinese characters take two GBK bytes each: CA C0 and BD E7.
    EXPECT_EQ(std::string(reinterpret_cast<const char*>(arrAnsi.data())), "Hello \xCA\xC0\xBD\xE7");
}

TEST_F(QLViewClipboardTextTest, TheFragmentPastesBackIntoTheText)
{
    SelectRange(0, 5);
    Copy();
    const std::u16string strBefore = Text();
    // An empty selection at 6, after the space, so nothing is replaced. "Hello " followed by the
    // pasted "Hello" and "世界" gives 13 characters.
    SelectRange(6, 6);
    m_pView->OnEditPaste();
    EXPECT_EQ(Text().size(), strBefore.size() + 5);
    EXPECT_EQ(Text().substr(0, 13), u"Hello Hello世界");
}

TEST_F(QLViewClipboardTextTest, AMalformedTextBlockPastesNothing)
{
    SelectRange(0, 5);
    Copy();
    const std::vector<BYTE> arrGood = Block(g_cfText);
    ASSERT_GT(arrGood.size(), 8u);
    const std::u16string strBefore = Text();
    const int nUndoBefore = m_pJournal->GetUndoIndex();
    // Keeps two bytes, half the block, or all but the last three, so the data breaks off near the
    // start, in the middle and close to the end.
    for (size_t nCut : {size_t(2), arrGood.size() / 2, arrGood.size() - 3}) {
        SCOPED_TRACE(nCut);
        PutBlock(g_cfText, std::vector<BYTE>(arrGood.begin(), arrGood.begin() + static_cast<std::ptrdiff_t>(nCut)));
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        EXPECT_FALSE(m_pView->PasteFromClipboard(data));
        EXPECT_EQ(Text(), strBefore);
        EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore);
        // Exactly one message for each failed paste; the list is cleared below so that each round
        // counts its own.
        EXPECT_EQ(CHeadlessHost::Get().GetMessageBoxes().size(), 1u);
        CHeadlessHost::Get().ClearMessageBoxes();
    }
}

// A fragment damaged anywhere inside, pasted over a selection: either it pastes and one undo
// gives the text back, or it fails, leaving the text and the journal as they were.
TEST_F(QLViewClipboardTextTest, ADamagedFragmentLeavesTheTextAsItWasOrUndoesWhole)
{
    SelectRange(0, 5);
    Copy();
    const std::vector<BYTE> arrGood = Block(g_cfText);
    ASSERT_GT(arrGood.size(), 16u);
    const std::u16string strBefore = Text();
    int nFailed = 0;
    // One byte is damaged per round, from offset 8 to the end. The first eight bytes stay as
    // copied.
    for (size_t nAt = 8; nAt < arrGood.size(); ++nAt) {
        SCOPED_TRACE(nAt);
        std::vector<BYTE> arrDamaged = arrGood;
        // Flipping all eight bits makes the byte differ whatever its value was.
        arrDamaged[nAt] = static_cast<BYTE>(arrDamaged[nAt] ^ 0xFF);
        PutBlock(g_cfText, arrDamaged);
        // Selects "世界" again in every round, since the paste or the undo before may have moved the
        // selection. A successful paste replaces these two characters, so its undo has to bring
        // them back as well as remove the new text.
        SelectRange(6, 8);
        const int nUndoBefore = m_pJournal->GetUndoIndex();
        COleDataObject data;
        ASSERT_TRUE(data.AttachClipboard());
        if (!m_pView->PasteFromClipboard(data)) {
            ++nFailed;
            EXPECT_EQ(Text(), strBefore);
            EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore);
        } else {
            m_pView->OnEditUndo();
            EXPECT_EQ(Text(), strBefore);
        }
        CHeadlessHost::Get().ClearMessageBoxes();
    }
    // Without a single failure the first branch would never have run and its checks would prove
    // nothing.
    EXPECT_GT(nFailed, 0) << "some damage is found";
}

// Characters 0 to 6 are "Hello " with its space, so the text then starts with "世界". With a text
// selection active the cut takes characters and not the frame, which is why one object remains.
TEST_F(QLViewClipboardTextTest, CutOfATextSelectionTakesTheCharactersOut)
{
    SelectRange(0, 6);
    m_pView->OnEditCut();
    EXPECT_EQ(Text().substr(0, 2), u"世界");
    EXPECT_TRUE(Offers(g_cfText));
    EXPECT_EQ(ObjectCount(), 1);
}

// ---- Pictures and paste special

#include <fstream>

#include "platform/base/Path.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/ImageFile.h"

namespace clipboard_test {

// Places each picture as a painted box and keeps what it was given.
class CRecordingPictureSite : public CPicturePasteSite {
public:
    // Reads the whole file during the call, because the paste removes it afterwards and the tests
    // look at the bytes later. The box it returns is already on page 0.
    CDrawableObj* PlacePicture(CQLView* pView, LPCWSTR pszPath) override
    {
        strPath = pszPath;
        std::ifstream in(lumora::NativePath(pszPath), std::ios::binary);
        arrBytes.assign(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = pView->GetQLDocument();
        create.wTypeId = kPaintedBoxTypeId;
        CDrawableObj* pBoard = CreateDrawableObject(pView->GetQLDocument(), &create);
        pBoard->SetBounds(0, 0, 100, 100);
        pBoard->SetPageIndex(0);
        AddObjectToContainer(pView->GetPageContainer(), pBoard);
        return pBoard;
    }
    CString strPath;
    std::vector<char> arrBytes;
};

// A 2 x 2 24-bit DIB.
std::vector<BYTE> SmallDib()
{
    // A 40-byte header and two rows of 8 bytes, 56 in all: two pixels take 6 bytes, and DIB rows
    // are padded to a multiple of 4.
    std::vector<BYTE> arr(40 + 2 * 8, 0);
    // Header size, width and height, the first three 32-bit fields. Header fields not set here
    // stay zero, which means an uncompressed picture.
    const LONG arrFields[] = {40, 2, 2};
    std::memcpy(arr.data(), arrFields, sizeof(arrFields));
    arr[12] = 1;   // planes
    arr[14] = 24;  // bits
    for (int i = 40; i < static_cast<int>(arr.size()); ++i)
        arr[static_cast<size_t>(i)] = 0x80;
    return arr;
}

} // namespace clipboard_test

TEST_F(QLViewClipboardTest, ABitmapIsStoredAsJpegForThePictureSiteThenRemovedAndTheBoardSelected)
{
    CRecordingPictureSite site;
    // The site is a local object and the view code keeps a pointer to it, so it is unset straight
    // after the paste, before any ASSERT can leave the test.
    SetPicturePasteSite(&site);
    PutBlock(CF_DIB, SmallDib());
    const int nUndoBefore = m_pJournal->GetUndoIndex();
    m_pView->OnEditPaste();
    SetPicturePasteSite(nullptr);
    EXPECT_EQ(site.strPath.Right(4), CString(u".jpg"));
    CImageData image;
    ASSERT_EQ(LoadImageFromMemory(site.arrBytes.data(), site.arrBytes.size(), image), ImageError::None);
    EXPECT_EQ(DetectImageFormat(site.arrBytes.data(), site.arrBytes.size()), ImageFormat::Jpeg);
    // The file handed to the site no longer opens: it existed only for the length of the paste.
    EXPECT_FALSE(std::ifstream(lumora::NativePath(site.strPath.GetString())).good());
    EXPECT_EQ(ObjectCount(), 1);
    ASSERT_EQ(Select()->GetSelectedCount(), 1);
    EXPECT_EQ(Select()->GetPrimary(), Slides()->GetPage(0)->GetObjectAt(0));
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore + 1);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

// No picture site is set here, so the view makes the object itself: a board that holds a single
// picture.
TEST_F(QLViewClipboardTest, APastedBitmapIsABoardOfOnePictureCentredOnThePageWithoutAxes)
{
    PutBlock(CF_DIB, SmallDib());
    m_pView->OnEditPaste();
    ASSERT_EQ(ObjectCount(), 1);
    auto* pBoard = dynamic_cast<CPgCollect*>(Slides()->GetPage(0)->GetObjectAt(0));
    ASSERT_NE(pBoard, nullptr);
    // A board that is not shown still holds its picture; it is the axes that stay away.
    EXPECT_FALSE(pBoard->IsShown());
    ASSERT_EQ(pBoard->GetObjects().size(), 1u);
    auto* pPicture = dynamic_cast<CPgPictureIF*>(pBoard->GetObjects().front()->GetImpl());
    ASSERT_NE(pPicture, nullptr);
    EXPECT_FALSE(pPicture->GetPictureFilePath().IsEmpty()) << "the file is the document's own copy";
    int w = 0, h = 0;
    ASSERT_TRUE(pPicture->GetPlacedSize(&w, &h));
    const RECT rc = pPicture->BoundRect();
    EXPECT_EQ(rc.right - rc.left, w);
    EXPECT_EQ(rc.bottom - rc.top, h);
    const PAGESETUPINFO* pLayout = m_pDoc->GetDocData()->GetPageLayout(kPageKindSlides);
    // Centring in logical units: on a page 1000 wide, a picture 200 wide would start at (1000 -
    // 200) / 2 = 400.
    EXPECT_EQ(rc.left, (pLayout->nWidth - w) / 2);
    EXPECT_EQ(rc.top, (pLayout->nHeight - h) / 2);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

TEST_F(QLViewClipboardTest, PasteSpecialListsTheProgramsFormatsAndPastesTheChoice)
{
    Select()->Select(AddBox({100, 100, 600, 400}));
    Copy();
    Select()->DeselectAll();
    CommonDialogAnswer answer;
    answer.nResult = IDOK;
    answer.dwValue = 0;
    // Queued before the command, because the dialog takes its answer while the command runs. This
    // single answer serves the first dialog only; the second call further down finds none and
    // counts as cancelled.
    CHeadlessHost::Get().QueueCommonDialogAnswer(answer);
    m_pView->OnEditPasteSpecial();
    const auto dialogs = CHeadlessHost::Get().GetCommonDialogs();
    ASSERT_EQ(dialogs.size(), 1u);
    EXPECT_EQ(dialogs[0].strInitial, CString(u"Lumora 对象"));
    EXPECT_EQ(ObjectCount(), 2);

    // Cancel pastes nothing.
    m_pView->OnEditPasteSpecial();
    EXPECT_EQ(ObjectCount(), 2);
}

// One object of such a kind makes the whole copy fail, even with an ordinary box selected beside
// it. Unlike a copy with nothing selected, this one does take the old content off the clipboard.
TEST_F(QLViewClipboardTest, ASelectionWithAnUncopiableKindEmptiesTheClipboard)
{
    for (WORD wType : {WORD(30101), WORD(30102), WORD(30105)}) {
        SCOPED_TRACE(wType);
        // Put back in each round, so that the clipboard found empty at the end was emptied by this
        // very copy.
        PutText("old");
        Select()->DeselectAll();
        auto* pOdd = new CUncopiableBox(wType);
        // Made with new and not through the registry, so the document and a fresh id are set by
        // hand before the object joins the page.
        pOdd->SetDocument(m_pDoc);
        pOdd->SetObjectIdDirect(m_pDoc->NewObjectId());
        pOdd->SetBounds(100, 600, 300, 900);
        pOdd->SetPageIndex(0);
        AddObjectToContainer(m_pView->GetPageContainer(), pOdd);
        Select()->Select(AddBox({100, 100, 600, 400}));
        Select()->Select(pOdd);
        EXPECT_FALSE(m_pView->CopySelectionToClipboard());
        EXPECT_TRUE(ClipboardFormats().empty());
    }
}

TEST_F(QLViewClipboardTextTest, ATablePastedIntoTheTextUnderEditIsDropped)
{
    // The frame is deselected first so that the copy takes the table alone, as an object and not
    // as text.
    Select()->DeselectAll();
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = create_test::kTableTypeId;
    CDrawableObj* pTable = CreateDrawableObject(m_pDoc, &create);
    ASSERT_NE(pTable, nullptr);
    pTable->SetBounds(100, 2000, 2000, 3000);
    pTable->SetPageIndex(0);
    AddObjectToContainer(m_pView->GetPageContainer(), pTable);
    Select()->Select(pTable);
    Copy();
    ASSERT_TRUE(Offers(g_cfObject));

    Select()->DeselectAll();
    Select()->Select(m_pFrame);
    // The selection went to the table in between, so the frame is selected and activated again to
    // have its text under edit when the paste comes.
    ActivateObject(m_pFrame, m_pView, TRUE);
    const std::u16string strBefore = Text();
    const int nUndoBefore = m_pJournal->GetUndoIndex();
    m_pView->OnEditPaste();
    // The frame and the first table, with no second table. The drop is silent: no text change, no
    // journal entry and no message.
    EXPECT_EQ(ObjectCount(), 2);
    EXPECT_EQ(Text(), strBefore);
    EXPECT_EQ(m_pJournal->GetUndoIndex(), nUndoBefore);
    EXPECT_TRUE(CHeadlessHost::Get().GetMessageBoxes().empty());
}

// Offers only a bitmap handle, with no CF_DIB block put beside it, and expects the picture site to
// receive a readable image all the same.
TEST_F(QLViewClipboardTest, ABitmapHandleAloneIsStoredToo)
{
    CRecordingPictureSite site;
    SetPicturePasteSite(&site);
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(3, 2, &pBits);
    ASSERT_NE(hBitmap, nullptr);
    // Fills all 3 x 2 = 6 pixels with one colour through the section's own bits.
    std::fill_n(pBits, 6, 0x00336699u);
    ASSERT_TRUE(OpenClipboard(nullptr));
    EmptyClipboard();
    // The clipboard takes the bitmap over here, so the test does not delete it.
    SetClipboardData(CF_BITMAP, hBitmap);
    CloseClipboard();
    m_pView->OnEditPaste();
    SetPicturePasteSite(nullptr);
    CImageData image;
    ASSERT_EQ(LoadImageFromMemory(site.arrBytes.data(), site.arrBytes.size(), image), ImageError::None);
    EXPECT_EQ(ObjectCount(), 1);
}
