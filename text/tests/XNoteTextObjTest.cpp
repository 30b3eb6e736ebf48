/*
 * Checks a note that shows as a small icon while closed and as a frame with an inner text while
 * open. The fixture builds one note on the base fixture's document and installs a view that
 * decides selection and records the rectangle it was asked to convert. Tests open and close the
 * note with kMsgTextActivate, then look at pixels, hit codes or stored bytes. The archive and
 * stream forms are each loaded back whole and cut short.
 */
#include "text/XNoteTextObj.h"

#include <gtest/gtest.h>

#include <memory>

#include "framework/PoolArchive.h"
#include "framework/TempMemEasyFile.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "text/TextDocSite.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/tests/TextObjFixture.h"
#include "text/tests/TextTestSupport.h"

namespace text_note_test {
namespace {

using text_obj_test::TextObjTest;

constexpr int kCanvas = 400;
constexpr DWORD kWhite = 0x00FFFFFF;

// A view that maps document units to pixels one to one and says which object is selected.
class CNoteView : public CTextViewSite {
public:
    // Compares addresses only, so with m_pSelected null no object counts as selected.
    BOOL IsObjectSelected(CObject* pObject) override { return pObject == m_pSelected; }
    RECT DocToDevice(RECT rc, int /*nPageIndex*/) override
    {
        // Keeps the latest rectangle, which lets a test see what area the note asked to draw.
        m_rcConverted = rc;
        return rc;
    }
    CObject* m_pSelected = nullptr;
    RECT m_rcConverted = {0, 0, 0, 0};
};

class XNoteTextObjTest : public TextObjTest {
protected:
    void SetUp() override
    {
        // The base comes first because it supplies m_pDoc, which the note needs.
        TextObjTest::SetUp();
        SetTextViewSite(&m_view);
        m_pNote = std::make_unique<CXNoteTextObj>();
        m_pNote->SetDocument(m_pDoc.get());
        m_pNote->SetBounds(0, 0, 2000, 1500);
    }
    void TearDown() override
    {
        // Undoes SetUp in reverse: the global site lets go of m_view, then the note goes, and the
        // base fixture is torn down last.
        SetTextViewSite(nullptr);
        m_pNote.reset();
        TextObjTest::TearDown();
    }
    std::vector<BYTE> Stored(CXNoteTextObj& note)
    {
        // ASSERT_TRUE returns without a value, so it must sit in the void lambda. A failure ends
        // only the lambda, and Stored still returns the bytes written so far.
        return text_test::Store([&](CArchive& ar) { ASSERT_TRUE(note.Save(ar)); });
    }

    CNoteView m_view;
    // Goes before the document, which its inner text needs.
    std::unique_ptr<CXNoteTextObj> m_pNote;
    CXNoteTextObj& Note() { return *m_pNote; }
};

TEST_F(XNoteTextObjTest, AClosedNoteDrawsItsIconAtTheTopLeftCorner)
{
    EXPECT_EQ(CXNoteTextObj::GetIconSize().cx, 242);
    EXPECT_EQ(CXNoteTextObj::GetIconSize().cy, 323);
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(kCanvas, kCanvas, &pBits);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    dc.FillSolidRect(0, 0, kCanvas, kCanvas, RGB(255, 255, 255));
    // The frame nearly fills the canvas, but the icon covers only x from 10 to 252 and y from 20
    // to 343. The white samples at x = 300 and y = 360 are therefore in the frame and off the
    // icon.
    Note().SetBounds(10, 20, 390, 390);
    Note().Draw(&dc, nullptr, 0);
    EXPECT_EQ(m_view.m_rcConverted.left, 10);
    EXPECT_EQ(m_view.m_rcConverted.top, 20);
    EXPECT_EQ(m_view.m_rcConverted.right, 10 + 242);
    EXPECT_EQ(m_view.m_rcConverted.bottom, 20 + 323);
    const auto pixel = [&](int x, int y) { return pBits[y * kCanvas + x] & 0x00FFFFFF; };
    EXPECT_NE(pixel(60, 100), kWhite);    // the paper
    EXPECT_NE(pixel(10, 20), kWhite);     // the border at the corner
    EXPECT_EQ(pixel(300, 100), kWhite);   // beside the icon, inside the frame
    EXPECT_EQ(pixel(60, 360), kWhite);    // below it
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBitmap);
}

TEST_F(XNoteTextObjTest, HitCodesOfTheClosedAndTheOpenNote)
{
    const POINT ptIcon = {100, 100};
    const POINT ptBeside = {1000, 100};
    // An unselected note gives -1 even on its icon; the same point becomes a handle hit once the
    // view reports the note as selected.
    EXPECT_EQ(Note().HitTestHandles(&ptIcon, 0), -1);
    m_view.m_pSelected = &Note();
    EXPECT_EQ(Note().HitTestHandles(&ptIcon, 0), kHitCentreHandle);
    // x = 1000 is inside the 2000-unit bounds but beyond the 242-unit icon: a closed note is hit
    // by its icon alone.
    EXPECT_EQ(Note().HitTestHandles(&ptBeside, 0), kHitMiss);

    // The last argument opens the note with 1 and closes it with 0, and opening also activates the
    // inner text.
    Note().SendObjectMessage(kMsgTextActivate, 0, 1);
    ASSERT_TRUE(Note().IsOpen());
    EXPECT_EQ(Note().GetInnerText()->GetTextState()->m_bActive, 1);
    const POINT ptCorner = {2000, 1500};
    // Open, the note answers at the corner of its full bounds, and m_nHitCorner tells which corner
    // it was: 2 is the bottom right.
    EXPECT_EQ(Note().HitTestHandles(&ptCorner, 0), kHitCentreHandle);
    EXPECT_EQ(Note().m_nHitCorner, 2);
    Note().SendObjectMessage(kMsgTextActivate, 0, 0);
    EXPECT_FALSE(Note().IsOpen());
}

TEST_F(XNoteTextObjTest, TheOpenFlagIsStoredAndAShortRecordFailsToLoad)
{
    // A new note is closed, so it is opened first; otherwise a lost flag would go unnoticed.
    Note().SendObjectMessage(kMsgTextActivate, 0, 1);
    const std::vector<BYTE> bytes = Stored(Note());
    CXNoteTextObj read;
    read.SetDocument(m_pDoc.get());
    BOOL bLoaded = FALSE;
    text_test::Load(bytes, [&](CArchive& ar) { bLoaded = read.Load(ar); });
    EXPECT_TRUE(bLoaded);
    EXPECT_TRUE(read.IsOpen());

    // The cut comes off the end of the record. Load has to report it by returning FALSE, as an
    // exception would pass through the helper and fail the test.
    for (size_t nCut : {size_t{2}, size_t{4}}) {
        std::vector<BYTE> shortened(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(nCut));
        CXNoteTextObj broken;
        broken.SetDocument(m_pDoc.get());
        // Starts as TRUE so that the check fails if the load isn't reached.
        BOOL bBroken = TRUE;
        text_test::Load(shortened, [&](CArchive& ar) { bBroken = broken.Load(ar); });
        EXPECT_FALSE(bBroken) << nCut;
        EXPECT_FALSE(broken.IsOpen());
    }
}

TEST_F(XNoteTextObjTest, TheStreamFormKeepsTheTextAndTheFlag)
{
    const std::u16string str = u"remember";
    CTextEditObj* pText = Note().GetInnerText();
    TEXTINSERTATTR attr;
    // The fonts come from the inner text's own lists, so the attributes refer to entries it
    // already has.
    attr.nLatinFont = pText->GetLatinFontList()->GetValueAt(0);
    attr.nAsianFont = pText->GetAsianFontList()->GetValueAt(0);
    pText->InsertWithAttributes(0, 0, str.data(), static_cast<int>(str.size()), attr);
    Note().SendObjectMessage(kMsgTextActivate, 0, 1);
    CTempMemEasyFile stream;
    ASSERT_TRUE(Note().SaveToStream(&stream));
    const ULONGLONG nLength = stream.GetMemFile()->GetLength();
    // The first round loads the full stream and the second one lacks its last two bytes.
    for (const ULONGLONG nKept : {nLength, nLength - 2}) {
        CTempMemEasyFile copy;
        std::vector<BYTE> bytes(static_cast<size_t>(nLength));
        // The previous round left the source at its end, so it is rewound before it is read again.
        stream.GetMemFile()->SeekToBegin();
        stream.GetMemFile()->Read(bytes.data(), static_cast<UINT>(nLength));
        copy.GetMemFile()->Write(bytes.data(), static_cast<UINT>(nKept));
        copy.GetMemFile()->SeekToBegin();
        CXNoteTextObj read;
        read.SetDocument(m_pDoc.get());
        const BOOL bLoaded = read.LoadFromStream(&copy);
        EXPECT_EQ(bLoaded, nKept == nLength);
        if (bLoaded) {
            EXPECT_TRUE(read.IsOpen());
            // Builds the string with the inserted length, eight characters, so whatever the text
            // holds after them is not compared.
            EXPECT_EQ(std::u16string(read.GetInnerText()->GetText()->GetData(), str.size()), str);
        }
    }
}

} // namespace
} // namespace text_note_test
