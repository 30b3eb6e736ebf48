// Slide-layer placeholders in real page containers: a master's slide number drawn on slides,
// the slide titles with the pages' ids, and the statistics of their texts.
#include "slides/RichTextObj.h"

#include <gtest/gtest.h>

#include <string>

#include "framework/CmdObject.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "platform/base/Array.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "slides/PageInfo.h"
#include "slides/tests/PageDrawFixture.h"
#include "text/PlaceholderTitles.h"
#include "text/TextEditObj.h"
#include "text/XTextRectObj.h"

namespace page_draw_test {
namespace {

constexpr int kCanvas = 500;

// Keeps the text of every string drawn.
class CRecordingDC : public CDC {
public:
    BOOL ExtTextOut(int x, int y, UINT nOptions, LPCRECT prc, LPCWSTR psz, UINT nCount, LPINT pDx) override
    {
        // The string is taken by its count and not up to a terminator, as text output gets no
        // promise of one.
        m_strOut.append(psz, nCount);
        return CDC::ExtTextOut(x, y, nOptions, prc, psz, nCount, pDx);
    }
    std::u16string m_strOut;
};

class RichTextObjPlaceholdersTest : public PageDrawTest {
protected:
    void SetUp() override
    {
        // The base fixture comes first here and last in TearDown, so the surface exists only while
        // the containers do.
        PageDrawTest::SetUp();
        m_hBitmap = lumora::gdi::CreateDib32(kCanvas, kCanvas, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_mapper.SetResolution(48, 48);
    }
    // The old object is selected back first, because a selected bitmap can't be deleted. Detach
    // takes the handle out of m_dc, so the device context is deleted once, here.
    void TearDown() override
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
        PageDrawTest::TearDown();
    }
    CXTextRectObj* Add(CRichTextObj* pContainer, int nPage, const PLACEHOLDERLAYOUT& layout)
    {
        CXTextRectObj* pFrame = CXTextRectObj::CreatePlaceholderFrame(layout, pContainer, nPage);
        // A frame the container refuses still belongs to this method and has to be destroyed. The
        // caller gets null both then and when no frame was made.
        if (pFrame != nullptr && !pContainer->InsertObject(pFrame)) {
            DestroyDrawableObject(pFrame);
            return nullptr;
        }
        return pFrame;
    }
    std::u16string MasterTextsOn(int nSlide)
    {
        // The recorder appends, so it is emptied first; otherwise the text of an earlier slide
        // would come back with this one.
        m_dc.m_strOut.clear();
        RECT rc = {0, 0, kCanvas, kCanvas};
        Slides()->DrawMasterTextItems(&m_dc, &m_mapper, &rc, nSlide);
        return m_dc.m_strOut;
    }

    CRecordingDC m_dc;
    CUnitMapper m_mapper;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
};

TEST_F(RichTextObjPlaceholdersTest, TheMastersSlideNumberShowsEachSlidesNumberAndKeepsItsText)
{
    EnsurePages(Slides(), 3);
    // Only text of a slide's own master is drawn on it, so all three slides point to the page that
    // gets the number.
    for (int i = 0; i < 3; ++i)
        Slides()->GetPage(i)->SetMasterIndex(0);
    // The flag is set in both containers. Clearing the masters' one at the end is enough to hide
    // the number, though the slides' one is still on.
    Slides()->ShowPageNumber(TRUE);
    Masters()->ShowPageNumber(TRUE);
    CXTextRectObj* pNumber = Add(Masters(), 0, PLACEHOLDERLAYOUT{8, 7000, 9000, 9500, 9800});
    ASSERT_NE(pNumber, nullptr);
    // The stored text is copied before drawing for a comparison afterwards: the field must be
    // replaced in the output only. The length comes from GetLength, so the closing paragraph mark
    // is included.
    const std::u16string strStored = std::u16string(pNumber->GetInnerText()->GetText()->GetData(),
                                                    static_cast<size_t>(pNumber->GetInnerText()->GetLength()));
    EXPECT_EQ(strStored, u"<页码>\r");
    // The number is the slide index plus one. Drawing slide 2 before slide 0 shows that no number
    // is carried over from one drawing to the next.
    EXPECT_EQ(MasterTextsOn(2), u"3");
    EXPECT_EQ(MasterTextsOn(0), u"1");
    EXPECT_EQ(std::u16string(pNumber->GetInnerText()->GetText()->GetData(),
                             static_cast<size_t>(pNumber->GetInnerText()->GetLength())),
              strStored);

    Masters()->ShowPageNumber(FALSE);
    EXPECT_TRUE(MasterTextsOn(2).empty());
}

TEST_F(RichTextObjPlaceholdersTest, SlideTitlesNameUntitledSlidesByNumberWithThePageIds)
{
    EnsurePages(Slides(), 2);
    CXTextRectObj* pTitle = Add(Slides(), 0, PLACEHOLDERLAYOUT{1, 500, 500, 9500, 2000});
    ASSERT_NE(pTitle, nullptr);
    const std::u16string strTitle = u"力的合成";
    CTextEditObj* pText = pTitle->GetInnerText();
    // Start 0 and length 0 replace nothing, so this inserts the title at the front.
    pText->ReplaceChars(0, 0, strTitle.data(), static_cast<int>(strTitle.size()));
    CStringArray titles;
    CDWordArray ids;
    // The two arrays run in parallel, one entry for each slide. Slide 1 has no title and is named
    // after its index plus one.
    ASSERT_EQ(CollectSlideTitles(Slides(), &titles, &ids), 2);
    EXPECT_TRUE(titles[0] == u"力的合成");
    EXPECT_TRUE(titles[1] == u"幻灯片 2");
    EXPECT_EQ(static_cast<LONG>(ids[1]), Slides()->GetPage(1)->GetPageId());
    EXPECT_NE(ids[0], ids[1]);
    WCHAR szFirst[16] = {};
    // The result is the length without the terminator: four characters.
    EXPECT_EQ(Slides()->GetFirstSlideTitle(szFirst, 16), 4);
    EXPECT_EQ(std::u16string(szFirst), strTitle);
}

// Latin words are runs, each Chinese character a word, punctuation none; empty paragraphs and
// empty frames count no paragraph and no line.
TEST_F(RichTextObjPlaceholdersTest, TheStatisticsCountTheTextsOfEveryPage)
{
    EnsurePages(Slides(), 2);
    CXTextRectObj* pTitle = Add(Slides(), 0, PLACEHOLDERLAYOUT{1, 500, 500, 9500, 2000});
    CXTextRectObj* pBody = Add(Slides(), 1, PLACEHOLDERLAYOUT{2, 500, 2500, 9500, 7000});
    ASSERT_NE(pTitle, nullptr);
    ASSERT_NE(pBody, nullptr);
    // An empty title frame, there to show that it adds nothing to any of the counts.
    ASSERT_NE(Add(Slides(), 1, PLACEHOLDERLAYOUT{1, 500, 500, 9500, 2000}), nullptr);
    // The title has 4 Chinese characters, a space and 6 letters: 11 characters, 1 space and 4 + 1
    // words in one paragraph.
    const std::u16string strTitle = u"力的合成 Forces";
    // Without the paragraph marks there are 7 characters, the space and the comma included. The
    // words are a, b, c and de. The empty paragraph between the two marks isn't counted, which
    // leaves 2.
    const std::u16string strBody = u"a b，c\r\rde";
    pTitle->GetInnerText()->ReplaceChars(0, 0, strTitle.data(), static_cast<int>(strTitle.size()));
    pBody->GetInnerText()->ReplaceChars(0, 0, strBody.data(), static_cast<int>(strBody.size()));
    // Sums are written as title plus body, so a wrong total shows which page it comes from. Kind 3
    // gets the answer 0.
    static const struct {
        int nKind;
        LONG nCount;
    } kCases[] = {
        {kTextStatisticPages, 2},      {kTextStatisticCharacters, 11 + 7}, {kTextStatisticSpaces, 1 + 1},
        {kTextStatisticWords, 5 + 4}, {kTextStatisticParagraphs, 1 + 2},  {kTextStatisticLines, 1 + 2},
        {3, 0},
    };
    for (const auto& test : kCases) {
        SCOPED_TRACE(test.nKind);
        EXPECT_EQ(Slides()->SendObjectMessage(kObjMsgTextStatistics, static_cast<WPARAM>(test.nKind), 0), test.nCount);
    }
}

} // namespace
} // namespace page_draw_test
