#include "text/TextEditObj.h"

#include <gtest/gtest.h>

#include <vector>

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageCodecs.h"
#include "framework/DocData.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "text/TextMessages.h"
#include "text/ParaInfo.h"
#include "text/TextState.h"
#include "text/tests/TextObjFixture.h"

namespace text_draw_test {

using text_obj_test::TextObjTest;

constexpr int kCanvasWidth = 384;   // 4096 document units at 96 dpi
constexpr int kCanvasHeight = 96;
constexpr DWORD kWhitePixel = 0x00FFFFFF;

// A white 96-dpi canvas the text draws on, read back through a PNG.
class CTextCanvas {
public:
    CTextCanvas()
    {
        m_hBitmap = lumora::gdi::CreateDib32(kCanvasWidth, kCanvasHeight, &m_pBits);
        m_dc.Attach(::CreateCompatibleDC(nullptr));
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        m_dc.FillSolidRect(0, 0, kCanvasWidth, kCanvasHeight, RGB(255, 255, 255));
        m_mapper.SetResolution(96, 96);
    }
    ~CTextCanvas()
    {
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
        ::DeleteObject(m_hBitmap);
    }
    CDC* DC() { return &m_dc; }
    CUnitMapper* Mapper() { return &m_mapper; }
    // The canvas as a PNG and back: the pixels a saved picture shows.
    CImageData ThroughPng()
    {
        CImageData image;
        image.Create(kCanvasWidth, kCanvasHeight);
        for (int i = 0; i < kCanvasWidth * kCanvasHeight; ++i)
            image.m_arrFrames[0].m_arrPixels[static_cast<size_t>(i)] = m_pBits[i] | 0xFF000000u;
        std::vector<BYTE> png;
        EXPECT_EQ(WritePng(image, png), ImageError::None);
        CImageData read;
        EXPECT_EQ(ReadPng(png.data(), png.size(), read), ImageError::None);
        return read;
    }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
    CUnitMapper m_mapper;
};

// The first and last columns holding ink, or -1.
void InkColumns(const CImageData& image, int* pFirst, int* pLast)
{
    *pFirst = -1;
    *pLast = -1;
    for (int x = 0; x < image.m_nWidth; ++x) {
        for (int y = 0; y < image.m_nHeight; ++y) {
            if ((image.GetPixel(x, y) & 0x00FFFFFF) != kWhitePixel) {
                if (*pFirst < 0)
                    *pFirst = x;
                *pLast = x;
                break;
            }
        }
    }
}

// The runs of rows holding ink, top to bottom.
int InkBands(const CImageData& image)
{
    int nBands = 0;
    BOOL bInBand = FALSE;
    for (int y = 0; y < image.m_nHeight; ++y) {
        BOOL bInk = FALSE;
        for (int x = 0; x < image.m_nWidth && !bInk; ++x)
            bInk = (image.GetPixel(x, y) & 0x00FFFFFF) != kWhitePixel;
        if (bInk && !bInBand)
            ++nBands;
        bInBand = bInk;
    }
    return nBands;
}

TEST_F(TextObjTest, ACentredRowHasEqualMarginsInTheSavedPicture)
{
    CTextEditObj* pText = m_pDoc->NewText(4096);
    SetText(pText, u"HIH");
    auto* pPara = dynamic_cast<CParaInfo*>(pText->GetParagraphList().GetAt(pText->GetLength() - 1));
    ASSERT_NE(pPara, nullptr);
    *pPara->GetAlignmentPtr() = 1;
    pText->PlaceInRect(RECT{0, 0, 4096, 1024});
    pText->OnContentChanged(nullptr);
    ASSERT_EQ(pText->GetRowCount(), 1);
    CTextCanvas canvas;
    pText->Draw(canvas.DC(), canvas.Mapper(), 0);
    const CImageData image = canvas.ThroughPng();
    int nFirst = 0;
    int nLast = 0;
    InkColumns(image, &nFirst, &nLast);
    ASSERT_GT(nFirst, 0) << "the row drew ink";
    const int nLeftMargin = nFirst;
    const int nRightMargin = kCanvasWidth - 1 - nLast;
    EXPECT_LE(std::abs(nLeftMargin - nRightMargin), 1) << nLeftMargin << " / " << nRightMargin;
}

TEST_F(TextObjTest, EffectsAndEmphasisDotsAddInkAboveAndBelow)
{
    CTextEditObj* pText = m_pDoc->NewText(4096);
    SetText(pText, u"HH");
    CTextCanvas plainCanvas;
    pText->Draw(plainCanvas.DC(), plainCanvas.Mapper(), 0);
    CDocData* pData = m_pDoc->GetDocData();
    CFontInfo marked(*pText->GetFontAt(0));
    marked.SetOverMark(2);
    marked.SetUnderMark(TRUE);
    pText->GetFontList().SetValue(0, 2, pData->FindOrAddFontInfo(marked, TRUE));
    pText->RestyleRange(0, 2);
    CTextCanvas markedCanvas;
    pText->Draw(markedCanvas.DC(), markedCanvas.Mapper(), 0);
    const CImageData plain = plainCanvas.ThroughPng();
    const CImageData withMarks = markedCanvas.ThroughPng();
    EXPECT_EQ(InkBands(plain), 1);
    EXPECT_EQ(InkBands(withMarks), 3) << "a bar above, the letters, the dots below";
}

} // namespace text_draw_test

namespace text_draw_test {

TEST_F(TextObjTest, ARowDrawnForARangeDrawsOnlyThatRange)
{
    CTextEditObj* pText = m_pDoc->NewText(4096);
    SetText(pText, u"HHHH");
    ROWGEOMETRY row;
    pText->GetRowGeometry(0, &row, nullptr);
    CTextCanvas whole;
    pText->DrawRow(whole.DC(), whole.Mapper(), 0, 0, row.x, row.y, 4096, pText->GetParagraphList().GetAt(4), nullptr, 0);
    SEL range;
    range.nAnchor = 2;
    range.nLength = -2;   // the first two letters, selected backwards
    CTextCanvas part;
    pText->DrawRow(part.DC(), part.Mapper(), 0, 0, row.x, row.y, 4096, pText->GetParagraphList().GetAt(4), &range, 1);
    int nWholeFirst = 0;
    int nWholeLast = 0;
    int nPartFirst = 0;
    int nPartLast = 0;
    InkColumns(whole.ThroughPng(), &nWholeFirst, &nWholeLast);
    InkColumns(part.ThroughPng(), &nPartFirst, &nPartLast);
    EXPECT_EQ(nPartFirst, nWholeFirst);
    EXPECT_LT(nPartLast, (nWholeFirst + nWholeLast) / 2 + 2);
}

} // namespace text_draw_test

namespace text_draw_test {

// Texts being edited in their frame, so that the caret and the formats go to them.
class EditedTextDrawTest : public TextObjTest {
protected:
    CTextEditObj* NewEditedText(const std::u16string& str)
    {
        CTextEditObj* pText = m_pDoc->NewText(4096);
        pText->SetParent(&m_frame);
        SetText(pText, str);
        if (CTextState* pState = pText->GetTextState())
            pState->m_bActive = 1;
        return pText;
    }
};

// The text drawn on a canvas as a view paints it, its document's tables the active ones.
CImageData DrawnAsAViewPaintsIt(CTextEditObj* pText)
{
    CTextCanvas canvas;
    SetActiveDocTextTables(pText->GetDocData());
    pText->Draw(canvas.DC(), canvas.Mapper(), 0);
    SetActiveDocTextTables(nullptr);
    return canvas.ThroughPng();
}

// The rows of ink of the columns [x0, x1) of the canvas: first and last, or -1.
void InkRows(const CImageData& image, int x0, int x1, int* pFirst, int* pLast)
{
    *pFirst = -1;
    *pLast = -1;
    for (int y = 0; y < image.m_nHeight; ++y) {
        for (int x = x0; x < x1; ++x) {
            if ((image.GetPixel(x, y) & 0x00FFFFFF) != kWhitePixel) {
                if (*pFirst < 0)
                    *pFirst = y;
                *pLast = y;
                break;
            }
        }
    }
}

// An ideograph typed into an italic Latin run that its face lacks is drawn in a face that has
// it at the run's character size and slant, also where the run is sized by its cell (a positive
// height, as documents from elsewhere give): as tall as the Latin capitals and more.
TEST_F(EditedTextDrawTest, AnIdeographTypedIntoAnItalicLatinRunTakesTheRunsSizeAndSlant)
{
    for (int nHeight : {400, -400}) {
        SCOPED_TRACE(nHeight);
        CTextEditObj* pText = NewEditedText(u"HH");
        CFontInfo font;
        (void)font.SetFaceName(u"Times New Roman");
        (void)font.SetSize(nHeight, 0);
        (void)font.SetItalic(1);
        pText->ApplyFontChange(0, 2, font, kFontApplyFace | kFontApplyHeight | kFontApplyItalic);
        pText->MoveCaretTo(1, FALSE, 0);
        pText->SendObjectMessage(kMsgTypeChar, u'光', 0);
        ASSERT_EQ(pText->GetLength(), 4);
        CFontInfo* pLatin = pText->GetFontAt(0);
        CFontInfo* pIdeograph = pText->GetFontAt(1);
        ASSERT_TRUE(pLatin->Realize());
        const int nLatinEm = nHeight > 0 ? nHeight - pLatin->GetInternalLeading() : -nHeight;
        EXPECT_EQ(pIdeograph->GetHeight(), -nLatinEm) << "the ideograph's character size is the run's";
        EXPECT_NE(pIdeograph->GetItalic(), 0) << "and it keeps the run's slant";

        pText->PlaceInRect(RECT{0, 0, 4096, 1024});
        const CImageData image = DrawnAsAViewPaintsIt(pText);
        int nFirstInk = 0;
        int nLastInk = 0;
        InkColumns(image, &nFirstInk, &nLastInk);
        // H, then the ideograph (as wide as its em), then H.
        const int nThird = (nLastInk - nFirstInk) / 3;
        int nCapitalTop = 0, nCapitalBottom = 0, nIdeographTop = 0, nIdeographBottom = 0;
        InkRows(image, nFirstInk, nFirstInk + nThird / 2, &nCapitalTop, &nCapitalBottom);
        InkRows(image, nFirstInk + nThird + 2, nLastInk - nThird - 2, &nIdeographTop, &nIdeographBottom);
        ASSERT_GE(nCapitalTop, 0);
        ASSERT_GE(nIdeographTop, 0) << "the ideograph drew ink";
        EXPECT_GE(nIdeographBottom - nIdeographTop, nCapitalBottom - nCapitalTop) << "the ideograph is not drawn smaller";
    }
}

} // namespace text_draw_test
