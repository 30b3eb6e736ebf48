/*
 * Exercises the placeholder text frame end to end: creation from a page layout, storage in
 * archives, streams and the undo journal, drawing, editing, hit testing and the collection of
 * slide titles. Fake containers stand in for slides and masters, and the frame asks them for its
 * page size, its date and its hidden state. Make builds a frame on such a container and queues it
 * for TearDown, Drawn paints it through a recording device context onto a memory bitmap, and
 * Stored turns it into bytes. Tests therefore compare text put out, pixels and bytes rather than
 * the frame's inner state alone.
 */
#include "text/XTextRectObj.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "platform/base/Array.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "text/DocTextTables.h"
#include "framework/ObjCreate.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/MemFile.h"
#include "text/FontInfo.h"
#include "text/ParaInfo.h"
#include "text/PlaceholderKinds.h"
#include "text/PlaceholderTitles.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/XTextEditObj.h"
#include "text/tests/TextObjFixture.h"
#include "text/tests/TextTestSupport.h"

namespace xtext_rect_test {
namespace {

using text_obj_test::TextObjTest;

// A page container of one kind: a default slide page layout, pages of objects, a hidden kind.
class CFakeHost : public CDrawableObj, public CPlaceholderHost {
public:
    // The page setup is reset before use because new frames are sized from it.
    explicit CFakeHost(int nKind) : m_nKind(nKind) { m_setup.Reset(); }
    WORD GetTypeId() const override { return 4000; }
    int GetContainerKind() const override { return m_nKind; }
    // Answers 1 for the kind held in m_nHiddenKind, so a test can hide a frame that already exists
    // by changing that one field.
    LONG TestMasterItemFlag(int nKind) const override { return nKind == m_nHiddenKind ? 1 : 0; }
    int IsThumbnailDrawing() const override { return 0; }
    PAGESETUPINFO* GetPageSetup() const override { return &m_setup; }
    // The drawing test for dates looks for exactly this text in the output.
    const WCHAR* GetFixedDateText() const override { return u"2026年12月17日"; }
    BOOL IsDateAutoUpdate() const override { return FALSE; }
    int GetPageCount() override { return static_cast<int>(m_arrPages.size()); }
    // Appends the page's objects without clearing pObjects first. nPage must lie below
    // GetPageCount, since the index is not checked.
    int GetPageObjects(int nPage, CPtrArray* pObjects) const override
    {
        for (CDrawableObj* pObject : m_arrPages[static_cast<size_t>(nPage)])
            pObjects->Add(pObject);
        return 1;
    }
    // Page 1 gives 701. The offset keeps identifiers apart from plain page indexes, so a mix-up
    // shows in the titles test.
    LONG GetPageIdentifier(int nPage) override { return 700 + nPage; }

    int m_nKind;
    int m_nHiddenKind = 0;
    // Mutable because GetPageSetup is const yet hands out a pointer through which the setup can be
    // changed.
    mutable PAGESETUPINFO m_setup;
    // One inner vector for each page. The pointers are borrowed; the frames behind them belong to
    // the fixture's list.
    std::vector<std::vector<CDrawableObj*>> m_arrPages;
};

// Keeps the text of every string the text engine puts out.
class CRecordingDC : public CDC {
public:
    // Records the characters first and then lets the base class draw, so text and pixels can both
    // be checked after one paint. The length comes from nCount, so psz needs no terminator.
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, LPCWSTR psz, UINT nCount, LPINT pDx) override
    {
        m_strOut.append(psz, nCount);
        return CDC::ExtTextOut(x, y, nOptions, prc, psz, nCount, pDx);
    }
    BOOL TextOut(int x, int y, LPCWSTR psz, int nCount) override
    {
        m_strOut.append(psz, static_cast<size_t>(nCount));
        return CDC::TextOut(x, y, psz, nCount);
    }
    std::u16string m_strOut;
};

// Width and height of the square bitmap in pixels, and also the row stride when a test indexes
// m_pBits.
constexpr int kCanvas = 400;

// A view that holds one object selected.
class CSelectingView : public CTextViewSite {
public:
    explicit CSelectingView(CObject* pSelected) : m_pSelected(pSelected) {}
    // Compares by address. Once m_pSelected is null, no real object counts as selected.
    BOOL IsObjectSelected(CObject* pObject) override { return pObject == m_pSelected ? TRUE : FALSE; }
    CObject* m_pSelected;
};

// Owns the containers, the frames and the drawing surface for each test. The containers are
// members rather than locals so that they still exist when TearDown destroys the frames.
class XTextRectObjTest : public TextObjTest {
protected:
    // The base fixture comes first. The bitmap must be selected into the memory context before
    // drawing, or the output would not reach m_pBits.
    void SetUp() override
    {
        TextObjTest::SetUp();
        m_hBitmap = lumora::gdi::CreateDib32(kCanvas, kCanvas, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        // Logical units run at 1024 to the inch, so at 96 dpi a coordinate of 960 lands on pixel
        // 960 * 96 / 1024 = 90.
        m_mapper.SetResolution(96, 96);
    }
    // Undoes SetUp in reverse. Frames go before the base fixture is torn down, the old bitmap is
    // selected back before the context is deleted, and the new bitmap is deleted once no context
    // holds it. Detach gives up the handle, so m_dc does not delete it a second time.
    void TearDown() override
    {
        for (CXTextRectObj* pFrame : m_arrFrames)
            DestroyDrawableObject(pFrame);
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
        TextObjTest::TearDown();
    }
    // Creates a frame from 5% to 95% of the page width and from 5% to 20% of its height. The
    // container gets its document before the frame is created. A null result is passed on to the
    // caller and not queued for TearDown.
    CXTextRectObj* Make(CFakeHost& host, int nKind, int nPage = 0)
    {
        host.SetDocument(m_pDoc.get());
        const PLACEHOLDERLAYOUT layout = {nKind, 500, 500, 9500, 2000};
        CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(layout, &host, nPage);
        if (pFrame != nullptr)
            m_arrFrames.push_back(pFrame);
        return pFrame;
    }
    // Clears the recorded text and whitens the canvas first, so the returned string and the pixels
    // belong to this one draw. Pixels needed from an earlier draw must be read before the next
    // call.
    std::u16string Drawn(CXTextRectObj* pFrame)
    {
        m_dc.m_strOut.clear();
        m_dc.FillSolidRect(0, 0, kCanvas, kCanvas, RGB(255, 255, 255));
        pFrame->Draw(&m_dc, &m_mapper, 0);
        return m_dc.m_strOut;
    }
    // Reads the expected text from the string table, so the tests follow the resource instead of
    // repeating its wording.
    static std::u16string StringOf(UINT nId)
    {
        CString str;
        str.LoadString(nId);
        return std::u16string(str.GetString(), static_cast<size_t>(str.GetLength()));
    }
    // The assertion leaves just the lambda when saving fails. The test is then marked as failed,
    // but the bytes written so far are still returned.
    std::vector<BYTE> Stored(CXTextRectObj* pFrame)
    {
        return text_test::Store([&](CArchive& ar) { ASSERT_TRUE(pFrame->Save(ar)); });
    }

    // The containers outlive the frames they hold.
    CFakeHost m_slides{kHostSlides};
    CFakeHost m_masters{kHostSlideMasters};
    std::vector<CXTextRectObj*> m_arrFrames;   // destroyed in TearDown
    CRecordingDC m_dc;
    CUnitMapper m_mapper;
    // Pixel memory of m_hBitmap, which must not be read after that bitmap is deleted.
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    // The bitmap the context held at first, kept so that TearDown can put it back.
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(XTextRectObjTest, APlaceholderTakesItsShareOfThePageLayout)
{
    CFakeHost& slides = m_slides;
    slides.SetDocument(m_pDoc.get());
    slides.m_setup.nWidth = 10240;
    slides.m_setup.nHeight = 7680;
    // Layout coordinates are ten-thousandths of the page: left is 10240 * 1000 / 10000 = 1024, top
    // is 7680 * 2000 / 10000 = 1536, and right and bottom follow as 9216 and 2304.
    const PLACEHOLDERLAYOUT layout = {kPlaceholderKindFooter, 1000, 2000, 9000, 3000};
    CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(layout, &slides, 0);
    ASSERT_NE(pFrame, nullptr);
    // Queued by hand, because this test calls CreatePlaceholderFrame directly to use a layout of
    // its own instead of the one in Make.
    m_arrFrames.push_back(pFrame);
    const RECT& rc = pFrame->GetBoundsRect();
    EXPECT_EQ(rc.left, 1024);
    EXPECT_EQ(rc.top, 1536);
    EXPECT_EQ(rc.right, 9216);
    EXPECT_EQ(rc.bottom, 2304);
    EXPECT_EQ(pFrame->GetPlaceholderKind(), kPlaceholderKindFooter);
    EXPECT_EQ(pFrame->GetTypeId(), 35004);
    EXPECT_EQ(pFrame->GetBaseTypeId(), 30100);
    EXPECT_EQ(pFrame->GetXText()->GetBaseTypeId(), 4003);
}

TEST_F(XTextRectObjTest, MastersHoldTheirSamplesLockedAndSlidesStayEmptyAndEditable)
{
    CFakeHost& masters = m_masters;
    CFakeHost& slides = m_slides;
    struct Case {
        CFakeHost* pHost;
        int nKind;
        std::u16string strText;
        BOOL bEditable;
    };
    // Among the master samples listed here the footer alone is editable. The slide frames start
    // without text and accept input.
    const Case kCases[] = {
        {&masters, kPlaceholderKindTitle, StringOf(kIdsSampleTitle), FALSE},
        {&masters, kPlaceholderKindSubtitle, StringOf(kIdsPromptSubtitle), FALSE},
        {&masters, kPlaceholderKindFooter, StringOf(kIdsBracketFooter), TRUE},
        {&masters, kPlaceholderKindNumber, u"<页码>", FALSE},
        {&masters, kPlaceholderKindNotes, StringOf(kIdsAreaNotes), FALSE},
        {&slides, kPlaceholderKindTitle, u"", TRUE},
        {&slides, kPlaceholderKindNumber, u"", TRUE},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.nKind);
        CXTextRectObj* pFrame = Make(*c.pHost, c.nKind);
        ASSERT_NE(pFrame, nullptr);
        // A text ends with a paragraph mark, so even an empty one reads as a single "\r".
        EXPECT_EQ(TextOf(pFrame->GetXText()), c.strText + u"\r");
        EXPECT_EQ(pFrame->GetXText()->IsEditable(), c.bEditable);
    }
}

// Checks font height and alignment by container, kind and page index. A title is larger on the
// first slide and on the master's page 1 than on the master's page 0.
TEST_F(XTextRectObjTest, EachKindTakesItsSizeAndAlignment)
{
    // The paragraph keeps the alignment a new text has.
    constexpr int kUnaligned = -1;
    struct Case {
        CFakeHost* pHost;
        int nKind;
        int nPage;
        int nTenthsOfPoint;
        int nAlignment;
    };
    const Case kCases[] = {
        {&m_masters, kPlaceholderKindTitle, 1, 480, 1},    // the master's title page
        {&m_masters, kPlaceholderKindTitle, 0, 440, 1},
        {&m_slides, kPlaceholderKindTitle, 0, 480, 1},     // the first slide
        {&m_slides, kPlaceholderKindSubtitle, 2, 360, 1},
        {&m_masters, kPlaceholderKindFooter, 0, 140, 1},
        {&m_masters, kPlaceholderKindNumber, 0, 140, 2},
        {&m_slides, kPlaceholderKindNumber, 0, 140, kUnaligned},
        {&m_masters, kPlaceholderKindNotes, 0, 120, kUnaligned},
    };
    auto* pPlain = dynamic_cast<CXTextEditObj*>(CreateXTextEditObj(m_pDoc.get()));
    ASSERT_NE(pPlain, nullptr);
    // The default is read from a freshly made plain text rather than written as a number, so the
    // kUnaligned rows mean that the placeholder left the alignment alone.
    const int nDefaultAlignment = pPlain->GetParaOfPosition(0)->GetAlignment();
    DestroyDrawableObject(pPlain);
    for (const Case& c : kCases) {
        // Packs kind and page into one number for the failure message, so kind 3 on page 2 would
        // show as 32.
        SCOPED_TRACE(c.nKind * 10 + c.nPage);
        CXTextRectObj* pFrame = Make(*c.pHost, c.nKind, c.nPage);
        ASSERT_NE(pFrame, nullptr);
        CXTextEditObj* pText = pFrame->GetXText();
        // Converts tenths of a point to units of 1024 to the inch: 480 gives 480 * 1024 / 720 =
        // 682.67, which MulDiv rounds to 683. The sign is negative because GDI takes a negative
        // height as character height without internal leading.
        EXPECT_EQ(pText->GetFontAt(0)->GetHeight(), -MulDiv(c.nTenthsOfPoint, 1024, 720));
        EXPECT_EQ(pText->GetParaOfPosition(0)->GetAlignment(), c.nAlignment == kUnaligned ? nDefaultAlignment : c.nAlignment);
    }
}

TEST_F(XTextRectObjTest, TheMasterBodySampleHasFiveLevelsEachSmallerThanTheOneAbove)
{
    // The paragraphs find their bullet in the active document's tables.
    CDocTextTables* pOldTables = GetActiveDocTextTables();
    // The active tables are global state. They are switched just for the creation and put back
    // before the first assertion, so a failing test cannot leave this document's tables active for
    // the next one.
    SetActiveDocTextTables(m_pDoc->GetDocData());
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindBody);
    SetActiveDocTextTables(pOldTables);
    ASSERT_NE(pFrame, nullptr);
    CXTextEditObj* pText = pFrame->GetXText();
    // The sizes fall by a tenth of the first one at each level. The first height comes from 320 *
    // 1024 / 720 = 455.1, rounded to 455.
    const int arrHeights[] = {-455, -410, -364, -319, -273};   // 32, 28.8, 25.6, 22.4, 19.2 points
    int nPos = 0;
    for (int nLevel = 0; nLevel < 5; ++nLevel) {
        SCOPED_TRACE(nLevel);
        // The end is the index of the paragraph mark itself, so the substring below leaves the
        // mark out.
        const int nEnd = pText->FindParagraphEnd(nPos);
        const std::u16string strParagraph = TextOf(pText).substr(static_cast<size_t>(nPos), static_cast<size_t>(nEnd - nPos));
        EXPECT_EQ(strParagraph, StringOf(kIdsSampleBodyFirst + nLevel));
        EXPECT_EQ(pText->GetFontAt(nPos)->GetHeight(), arrHeights[nLevel]);
        const CParaInfo* pPara = pText->GetParaOfPosition(nPos);
        EXPECT_EQ(pPara->GetListLevel(), nLevel);
        EXPECT_GE(pPara->m_nBulletIndex, 0);
        // Each level moves the first line in by 684 units, so level 3 stands at 2052.
        EXPECT_EQ(pPara->GetFirstIndent(), 684 * nLevel);
        // Steps over the paragraph mark to the start of the next level.
        nPos = nEnd + 1;
    }
    // Five paragraphs with their marks make up the whole text, so nothing follows the last level.
    EXPECT_EQ(nPos, pText->GetLength());
}

TEST_F(XTextRectObjTest, TheRecordEndsWithThePlaceholderWordAndTheEditableFlagAndReadsBack)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindDate);
    ASSERT_NE(pFrame, nullptr);
    // A date sample on a master starts locked. Unlocking it makes the stored flag differ from the
    // creation default, so the load has to bring it back.
    pFrame->GetXText()->SetEditable(TRUE);
    const std::vector<BYTE> bytes = Stored(pFrame);
    ASSERT_GE(bytes.size(), 8u);
    // Two 32-bit words, low byte first: the placeholder word 7 and then the editable flag 1.
    const BYTE kTail[] = {7, 0, 0, 0, 1, 0, 0, 0};
    EXPECT_TRUE(std::equal(std::begin(kTail), std::end(kTail), bytes.end() - 8));

    auto pRead = std::make_unique<CXTextRectObj>();
    pRead->SetDocument(m_pDoc.get());
    text_test::Load(bytes, [&](CArchive& ar) { EXPECT_TRUE(pRead->Load(ar)); });
    EXPECT_EQ(pRead->GetPlaceholderWord(), kPlaceholderKindDate);
    EXPECT_TRUE(pRead->GetXText()->IsEditable());
    EXPECT_EQ(TextOf(pRead->GetXText()), TextOf(pFrame->GetXText()));
    // Storing the loaded frame again must give a record of the same length, which would show a
    // field dropped or added on the way.
    EXPECT_EQ(Stored(pRead.get()).size(), bytes.size());
}

TEST_F(XTextRectObjTest, TheStreamFormKeepsTheWordsAndEndsAtTheRecordsEnd)
{
    CXTextRectObj* pFrame = Make(m_masters, kPlaceholderKindFooter);
    ASSERT_NE(pFrame, nullptr);
    CTempMemEasyFile stream;
    ASSERT_TRUE(pFrame->SaveToStream(&stream));
    // Saving leaves the position behind the record, so it has to go back before the load.
    stream.GetMemFile()->SeekToBegin();
    auto pRead = std::make_unique<CXTextRectObj>();
    pRead->SetDocument(m_pDoc.get());
    EXPECT_TRUE(pRead->LoadFromStream(&stream));
    // The load has to consume the whole record. A stream holding several objects would otherwise
    // be read out of step after this one.
    EXPECT_EQ(stream.GetMemFile()->GetPosition(), stream.GetMemFile()->GetLength());
    EXPECT_EQ(pRead->GetPlaceholderKind(), kPlaceholderKindFooter);
    EXPECT_TRUE(pRead->GetXText()->IsEditable());
    EXPECT_EQ(TextOf(pRead->GetXText()), u"<页脚>\r");
}

TEST_F(XTextRectObjTest, TheJournalAndTheStateFormGiveTheWordsBack)
{
    CXTextRectObj* pFrame = Make(m_masters, kPlaceholderKindDate);
    ASSERT_NE(pFrame, nullptr);
    CUndoRedo* pJournal = m_pDoc->Journal();
    pJournal->BeginRecord(kUndoKindChanged);
    CObselMemFile* pUndo = pJournal->GetCurrentStream();
    // The frame's data starts wherever BeginRecord left the stream, so sizes and seeks are taken
    // relative to this position.
    const ULONGLONG nStart = pUndo->GetPosition();
    pFrame->SaveUndoState(kUndoKindChanged);
    // The common record, the frame's fields and the two words.
    EXPECT_EQ(pUndo->GetPosition() - nStart, kDrawableRecordSize + kTextFrameFieldBytes + 8);
    // Both words are changed after saving, so the checks below pass just when the restore really
    // brings the old values back.
    pFrame->SetPlaceholderWord(kPlaceholderKindFooter);
    pFrame->GetXText()->SetEditable(TRUE);
    // The restore reads from the journal's current position, which stands behind the record after
    // saving.
    pUndo->SeekTo(nStart);
    pFrame->RestoreUndoState(kUndoKindChanged);
    EXPECT_EQ(pFrame->GetPlaceholderWord(), kPlaceholderKindDate);
    EXPECT_FALSE(pFrame->GetXText()->IsEditable());

    // The state form is written from the frame just restored, so it must carry the date word and
    // not the footer word set in between.
    CTempMemEasyFile state;
    pFrame->WriteState(&state);
    state.GetMemFile()->SeekToBegin();
    auto pRead = std::make_unique<CXTextRectObj>();
    pRead->SetDocument(m_pDoc.get());
    pRead->ReadState(&state, nullptr);
    EXPECT_EQ(pRead->GetPlaceholderWord(), kPlaceholderKindDate);
    EXPECT_EQ(TextOf(pRead->GetXText()), u"<日期/时间>\r");
}

// A record of the deleted kind carries the text as well as the placeholder word. Both are
// overwritten after saving, and both must return.
TEST_F(XTextRectObjTest, TheJournalOfADeletedFrameGivesItsTextBack)
{
    CXTextRectObj* pFrame = Make(m_slides, kPlaceholderKindTitle);
    ASSERT_NE(pFrame, nullptr);
    SetText(pFrame->GetXText(), u"折射");
    CUndoRedo* pJournal = m_pDoc->Journal();
    pJournal->BeginRecord(kUndoKindDeleted);
    CObselMemFile* pUndo = pJournal->GetCurrentStream();
    const ULONGLONG nStart = pUndo->GetPosition();
    pFrame->SaveUndoState(kUndoKindDeleted);
    SetText(pFrame->GetXText(), u"别的");
    pFrame->SetPlaceholderWord(kPlaceholderKindBody);
    pUndo->SeekTo(nStart);
    pFrame->RestoreUndoState(kUndoKindDeleted);
    EXPECT_EQ(TextOf(pFrame->GetXText()), u"折射\r");
    EXPECT_EQ(pFrame->GetPlaceholderWord(), kPlaceholderKindTitle);
}

TEST_F(XTextRectObjTest, ACutRecordFailsToLoadWithoutTakingTheExtraWords)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindNumber);
    ASSERT_NE(pFrame, nullptr);
    std::vector<BYTE> bytes = Stored(pFrame);
    // Cutting 4 bytes removes the editable flag, 9 bytes remove both words and one byte before
    // them, and the last case leaves about half of the record.
    for (size_t nCut : {size_t(4), size_t(9), bytes.size() / 2}) {
        SCOPED_TRACE(nCut);
        std::vector<BYTE> cut(bytes.begin(), bytes.end() - static_cast<std::ptrdiff_t>(nCut));
        auto pRead = std::make_unique<CXTextRectObj>();
        pRead->SetDocument(m_pDoc.get());
        // Starts as TRUE so that an exception during the load leaves it TRUE. In that case the
        // cause has to report the failure.
        BOOL bLoaded = TRUE;
        const int nCause = text_test::ArchiveCause([&] {
            text_test::Load(cut, [&](CArchive& ar) { bLoaded = pRead->Load(ar); });
        });
        // Either way of failing is accepted: an archive exception, which gives a cause other than
        // -1, or a FALSE return.
        EXPECT_TRUE(nCause != -1 || !bLoaded);
        // With the 4-byte cut the placeholder word is still complete in the data, yet the frame
        // must not keep it from a record that failed.
        EXPECT_NE(pRead->GetPlaceholderWord(), kPlaceholderKindNumber);
    }
}

// Pasting turns the placeholder into an ordinary text frame with an ordinary inner text. The
// wording survives, while the placeholder type does not.
TEST_F(XTextRectObjTest, ACopiedPlaceholderPastesAsAPlainTextBox)
{
    CFakeHost& slides = m_slides;
    CXTextRectObj* pFrame = Make(slides, kPlaceholderKindTitle);
    ASSERT_NE(pFrame, nullptr);
    SetText(pFrame->GetXText(), u"标题");
    const std::vector<BYTE> copied = text_test::Store([&](CArchive& ar) {
        ASSERT_EQ(WriteObjectToArchive(pFrame, &ar, nullptr), 1);
    });
    CDrawableObj* pPasted = nullptr;
    const ULONGLONG nLeft = text_test::Load(copied, [&](CArchive& ar) {
        // The reader gets its document through the archive, so this is set before any object is
        // read.
        ar.m_pDocument = m_pDoc.get();
        pPasted = ReadObjectFromArchive(&ar, nullptr, &slides, FALSE);
    });
    ASSERT_NE(pPasted, nullptr);
    // No bytes may remain, which shows that the reader also got past the data a plain text box
    // does not keep.
    EXPECT_EQ(nLeft, 0u);
    EXPECT_EQ(pPasted->GetTypeId(), kTypeIdTextFrame);
    auto* pBox = dynamic_cast<CTextRectObj*>(pPasted);
    ASSERT_NE(pBox, nullptr);
    EXPECT_EQ(TextOf(pBox->GetInnerText()), u"标题\r");
    EXPECT_EQ(pBox->GetInnerText()->GetTypeId(), kTypeIdTextEdit);
    // The pasted object is not in m_arrFrames, so the test destroys it itself.
    DestroyDrawableObject(pPasted);
}

// With the caret merely placed inside a locked title, a height change must reach the whole
// paragraph. The first and the last character are both checked.
TEST_F(XTextRectObjTest, FormatsOnALockedMasterTextTakeWholeParagraphs)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindTitle);
    ASSERT_NE(pFrame, nullptr);
    CXTextEditObj* pText = pFrame->GetXText();
    const int nLength = pText->GetLength();
    pText->MoveCaretTo(3, FALSE, 0);
    // A copy of the present font, so the request differs from it in the height. It must stay alive
    // during the call, as the message carries its address.
    CFontInfo change(*pText->GetFontAt(0));
    change.SetSize(-700, 0);
    pFrame->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&change), kFontApplyHeight);
    EXPECT_EQ(pText->GetFontAt(0)->GetHeight(), -700);
    // The last index, nLength - 1, is the paragraph mark, so nLength - 2 is the last visible
    // character.
    EXPECT_EQ(pText->GetFontAt(nLength - 2)->GetHeight(), -700);
}

TEST_F(XTextRectObjTest, AResizeKeepsAnAxisParallelRectangleAndATitleCentredInIt)
{
    CFakeHost& slides = m_slides;
    CXTextRectObj* pFrame = Make(slides, kPlaceholderKindTitle);
    ASSERT_NE(pFrame, nullptr);
    // Copied by value. A reference would follow the resize, and the comparison below would then
    // check the new bounds against themselves.
    const RECT rcBefore = pFrame->GetBoundsRect();
    pFrame->TransformPoints(/*bottom-right handle*/ 8, 400, 1000);
    const RECT& rc = pFrame->GetBoundsRect();
    EXPECT_EQ(rc.right, rcBefore.right + 400);
    EXPECT_EQ(rc.bottom, rcBefore.bottom + 1000);
    // Corner 1 is the top right and corner 3 the bottom left, so both must move with the bounds
    // for the shape to stay a rectangle.
    const POINT* pCorners = pFrame->GetCorners();
    EXPECT_EQ(pCorners[1].x, rc.right);
    EXPECT_EQ(pCorners[1].y, rc.top);
    EXPECT_EQ(pCorners[3].x, rc.left);
    EXPECT_EQ(pCorners[3].y, rc.bottom);
    // The title spans the whole width and stands in the middle of the height.
    const RECT& rcText = pFrame->GetXText()->GetBoundsRect();
    EXPECT_EQ(rcText.left, rc.left);
    EXPECT_EQ(rcText.right, rc.right);
    // One unit of tolerance covers the integer halving of odd sums.
    EXPECT_NEAR((rcText.top + rcText.bottom) / 2, (rc.top + rc.bottom) / 2, 1);
}

TEST_F(XTextRectObjTest, ASlideNumberShowsTheSlideItIsDrawnForAndLeavesItsTextUntouched)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindNumber);
    ASSERT_NE(pFrame, nullptr);
    const std::vector<BYTE> before = Stored(pFrame);
    EXPECT_NE(Drawn(pFrame).find(u"<页码>"), std::u16string::npos);

    // The index counts from zero, so index 2 is drawn as "3".
    pFrame->SetSlideIndex(2);
    const int nOld = pFrame->SetDrawContainerKind(kHostSlides);
    const std::u16string strOnSlide = Drawn(pFrame);
    // The former kind is put back before the frame is stored again, so the comparison sees it in
    // its ordinary state.
    pFrame->SetDrawContainerKind(nOld);
    EXPECT_NE(strOnSlide.find(u"3"), std::u16string::npos);
    EXPECT_EQ(strOnSlide.find(u"<页码>"), std::u16string::npos);
    // Equal bytes and an empty journal show that the number replaced the sample for the drawing
    // alone.
    EXPECT_EQ(Stored(pFrame), before);
    EXPECT_FALSE(m_pDoc->Journal()->CanUndo());
}

TEST_F(XTextRectObjTest, ADateDrawnOnASlideShowsTheContainersDate)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindDate);
    ASSERT_NE(pFrame, nullptr);
    // Drawn for a notes page, the sample gives way to the container's fixed date text, while the
    // stored text keeps its bracketed sample.
    pFrame->SetDrawContainerKind(kHostNotesPages);
    EXPECT_NE(Drawn(pFrame).find(u"2026年12月17日"), std::u16string::npos);
    pFrame->SetDrawContainerKind(kNotDrawnForOtherPage);
    EXPECT_EQ(TextOf(pFrame->GetXText()), u"<日期/时间>\r");
}

TEST_F(XTextRectObjTest, BracketedTextsAreNotDrawnOnSlidesAndHiddenKindsNotAtAll)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFooter = Make(masters, kPlaceholderKindFooter);
    ASSERT_NE(pFooter, nullptr);
    EXPECT_NE(Drawn(pFooter).find(u"<页脚>"), std::u16string::npos);
    pFooter->SetDrawContainerKind(kHostSlides);
    EXPECT_TRUE(Drawn(pFooter).empty());
    pFooter->SetDrawContainerKind(kNotDrawnForOtherPage);

    // The container is asked anew at each draw, so hiding the kind now affects a frame that was
    // visible before.
    masters.m_nHiddenKind = kPlaceholderKindFooter;
    EXPECT_TRUE(Drawn(pFooter).empty());
}

TEST_F(XTextRectObjTest, AnEmptyTitleOnASlideShowsItsPromptOnlyWhileItDraws)
{
    CFakeHost& slides = m_slides;
    CXTextRectObj* pFrame = Make(slides, kPlaceholderKindTitle);
    ASSERT_NE(pFrame, nullptr);
    // An exact comparison, so the prompt must come out once and with nothing beside it.
    EXPECT_EQ(Drawn(pFrame), u"单击此处添加标题");
    EXPECT_EQ(TextOf(pFrame->GetXText()), u"\r");
    EXPECT_FALSE(m_pDoc->Journal()->CanUndo());

    // Being edited, the placeholder shows its empty text.
    CSelectingView view(pFrame);
    // The view is a local object registered as a global site, so it must be unregistered before
    // the test returns.
    SetTextViewSite(&view);
    pFrame->SetEditing(TRUE);
    EXPECT_EQ(Drawn(pFrame), u"");
    pFrame->SetEditing(FALSE);
    EXPECT_EQ(Drawn(pFrame), u"单击此处添加标题");
    SetTextViewSite(nullptr);
}

TEST_F(XTextRectObjTest, ALockedTextTakesNoTypingWhileAnEditableOneDoes)
{
    CFakeHost& masters = m_masters;
    CXTextRectObj* pFrame = Make(masters, kPlaceholderKindTitle);
    ASSERT_NE(pFrame, nullptr);
    CXTextEditObj* pText = pFrame->GetXText();
    const std::u16string strBefore = TextOf(pText);
    const WCHAR szTyped[] = u"xy";
    // Both messages answer 1 although the text stays as it was, so a return of 1 does not mean
    // that something was inserted.
    EXPECT_EQ(pText->SendObjectMessage(kMsgTypeChar, u'a', 0), 1);
    EXPECT_EQ(pText->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(szTyped), 2), 1);
    EXPECT_FALSE(pFrame->OnKeyDown(8, 1, 0));
    EXPECT_EQ(TextOf(pText), strBefore);

    // Unlocking the same object is enough for typing to work, which ties the refusal above to the
    // editable flag.
    pText->SetEditable(TRUE);
    pText->MoveCaretTo(0, FALSE, 0);
    pFrame->OnChar(u'a');
    EXPECT_EQ(TextOf(pText), u"a" + strBefore);
}

TEST_F(XTextRectObjTest, HandlesAndEdgesAnswerOnlyWhileTheFrameIsSelected)
{
    CXTextRectObj* pFrame = Make(m_slides, kPlaceholderKindBody);
    ASSERT_NE(pFrame, nullptr);
    const RECT rc = pFrame->GetBoundsRect();
    const POINT ptCorner = {rc.right, rc.bottom};
    const POINT ptMiddleOfTop = {(rc.left + rc.right) / 2, rc.top};
    // Lies 60 units inside the left edge and must still count as a hit on that edge.
    const POINT ptNearLeftEdge = {rc.left + 60, (rc.top + rc.bottom) / 2};
    const POINT ptOutside = {rc.right + 2000, rc.bottom + 2000};
    CSelectingView view(pFrame);
    SetTextViewSite(&view);
    // Handles answer 0xA00000 and leave their number in m_nHitCorner, 8 for the bottom right and 1
    // for the middle of the top. An edge answers 0x500000, and a point far outside answers 0.
    EXPECT_EQ(pFrame->HitTestHandles(&ptCorner, 0), 0xA00000);
    EXPECT_EQ(pFrame->m_nHitCorner, 8);
    EXPECT_EQ(pFrame->HitTestHandles(&ptMiddleOfTop, 0), 0xA00000);
    EXPECT_EQ(pFrame->m_nHitCorner, 1);
    EXPECT_EQ(pFrame->HitTestHandles(&ptNearLeftEdge, 0), 0x500000);
    EXPECT_EQ(pFrame->HitTestHandles(&ptOutside, 0), 0);
    // Without the selection the same points give -1, not the 0 of a plain miss.
    view.m_pSelected = nullptr;
    EXPECT_EQ(pFrame->HitTestHandles(&ptCorner, 0), -1);
    EXPECT_EQ(pFrame->HitTestHandles(&ptNearLeftEdge, 0), -1);
    SetTextViewSite(nullptr);
    m_slides.m_nHiddenKind = kPlaceholderKindBody;
    // A hidden kind answers 0 even where an unselected visible frame would answer -1.
    EXPECT_EQ(pFrame->HitTestHandles(&ptCorner, 0), 0);
}

TEST_F(XTextRectObjTest, TheGreyOutlineShowsOnMastersButNotWhereTheMasterIsDrawnOnASlide)
{
    CXTextRectObj* pFrame = Make(m_masters, kPlaceholderKindFooter);
    ASSERT_NE(pFrame, nullptr);
    pFrame->SetBounds(960, 960, 2880, 1920);   // pixels 90, 90 to 270, 180 at 96 dpi
    auto countGrey = [&] {
        int nGrey = 0;
        // Walks pixel row 90, the top edge of the frame, over its 180 columns. The mask drops the
        // top byte of each 32-bit pixel, which is not part of the colour.
        for (int x = 90; x < 270; ++x)
            nGrey += (m_pBits[90 * kCanvas + x] & 0xFFFFFF) == 0x808080 ? 1 : 0;
        return nGrey;
    };
    Drawn(pFrame);
    // Counted before the next draw, which whitens the canvas.
    const int nOnMaster = countGrey();
    pFrame->SetDrawContainerKind(kHostSlides);
    Drawn(pFrame);
    const int nOnSlide = countGrey();
    pFrame->SetDrawContainerKind(kNotDrawnForOtherPage);
    // More than 40 of 180 pixels is enough, so the outline need not be a solid line.
    EXPECT_GT(nOnMaster, 40);
    EXPECT_EQ(nOnSlide, 0);
}

TEST_F(XTextRectObjTest, SlideTitlesComeFromTitlePlaceholdersOrTheSlideNumber)
{
    CFakeHost& slides = m_slides;
    CXTextRectObj* pTitle = Make(slides, kPlaceholderKindTitle);
    CXTextRectObj* pBody = Make(slides, kPlaceholderKindBody, 1);
    ASSERT_NE(pTitle, nullptr);
    ASSERT_NE(pBody, nullptr);
    // The surrounding spaces must be gone from the collected title.
    SetText(pTitle->GetXText(), u"  光的折射 ");
    SetText(pBody->GetXText(), u"不是标题");
    // Page 0 holds a title and page 1 just a body, so the second slide falls back to its number
    // counted from one, "幻灯片 2".
    slides.m_arrPages = {{pTitle}, {pBody}};
    CStringArray titles;
    CDWordArray ids;
    EXPECT_EQ(CollectSlideTitles(&slides, &titles, &ids), 2);
    ASSERT_EQ(titles.GetSize(), 2);
    EXPECT_TRUE(titles[0] == u"光的折射");
    EXPECT_TRUE(titles[1] == u"幻灯片 2");
    EXPECT_EQ(ids[0], 700u);
    EXPECT_EQ(ids[1], 701u);
}

} // namespace
} // namespace xtext_rect_test
