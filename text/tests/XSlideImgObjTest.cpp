/*
 * Checks the slide image that a notes page or notes master shows, by drawing it into a bitmap and
 * reading pixels back. The fixture builds a deck of one slide crossed by a red stroke, so red
 * pixels mean that slide content was painted and black ones mean the frame. Each test gets its
 * image from MakeImage, draws it on a fresh CSurface and destroys it itself. The current document
 * and the view link are set through free functions and not held by the fixture, so TearDown has to
 * clear them.
 */
#include "text/XSlideImgObj.h"

#include <gtest/gtest.h>

#include <algorithm>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DrawableObjView.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "plugins/layouts/LayoutDef.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/InkStrokeDrawing.h"
#include "text/XStrokObj.h"

namespace slide_image_test {

constexpr DWORD kWhite = 0xFFFFFF;
constexpr DWORD kBlack = 0x000000;
// The DIB holds red in bits 16 to 23, whereas RGB(255, 0, 0) is 0x0000FF, so pixels are compared
// with this value while pens are set with RGB.
constexpr DWORD kRed = 0xFF0000;
constexpr SXCOLORSCHEME kWhiteScheme = {{0xFFFFFF, 0x000000, 0x808080, 0x000000, 0xE3E0BB, 0x993333, 0x999900, 0x00CC99}};

// A white top-down 32-bit DIB section in a memory DC.
class CSurface {
public:
    CSurface(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
    {
        BITMAPINFO bmi{};
        // The negative height makes row 0 the top one, and 32-bit rows have no padding, which is
        // why At can index with y * m_nWidth + x.
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), nWidth, -nHeight, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
        std::fill(m_pBits, m_pBits + nWidth * nHeight, kWhite);
    }
    ~CSurface()
    {
        // The bitmap has to leave the DC before DeleteObject, which fails on a selected one.
        // Detach takes the handle out of m_dc so that it is deleted once.
        SelectObject(m_dc.GetSafeHdc(), m_hOld);
        DeleteDC(m_dc.Detach());
        DeleteObject(m_hBitmap);
    }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;
    CDC* DC() { return &m_dc; }
    // The top byte of a pixel carries no colour, so it is masked off before comparing.
    DWORD At(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0xFFFFFF; }
    int CountOf(DWORD dwColour) const
    {
        return static_cast<int>(std::count_if(m_pBits, m_pBits + m_nWidth * m_nHeight,
                                              [dwColour](DWORD d) { return (d & 0xFFFFFF) == dwColour; }));
    }

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
};

class CSelectingLink : public CObjectViewLink {
public:
    // Lets HitTestHandles treat the image as selected without a real view.
    BOOL IsObjectSelected(const CDrawableObj*) const override { return TRUE; }
};

// A deck of one slide with a red highlighter stroke across its middle.
class XSlideImgObj : public ::testing::Test {
protected:
    void SetUp() override
    {
        SetCurrentDocument(&m_doc);
        ASSERT_TRUE(m_doc.GetDocData()->InitNewDocument());
        auto* pSlides = dynamic_cast<CRichTextObj*>(m_doc.GetPageContainer(kContainerSlides));
        ASSERT_NE(pSlides, nullptr);
        pSlides->InsertEmptyPage(-1);
        // A white page, so that the highlighter shows its own colour.
        pSlides->GetPage(0)->SetColorScheme(kWhiteScheme);
        auto* pStroke = new CXStrokObj;
        pStroke->SetDocument(&m_doc);
        const POINT pts[] = {{500, 3840}, {9700, 3840}};
        pStroke->SetPoints(pts, 2);
        pStroke->SetPen(kInkPenHighlighter, RGB(255, 0, 0));
        ASSERT_TRUE(pSlides->InsertObject(pStroke));
        m_pNotes = dynamic_cast<CRichTextObj*>(m_doc.GetPageContainer(kContainerNotesPages));
        m_pNotesMaster = dynamic_cast<CRichTextObj*>(m_doc.GetPageContainer(kContainerNotesMasters));
        ASSERT_NE(m_pNotes, nullptr);
        ASSERT_NE(m_pNotesMaster, nullptr);
    }
    void TearDown() override
    {
        // m_selecting and m_doc are members that die after TearDown, so neither may still be
        // registered by then.
        SetObjectViewLink(nullptr);
        SetCurrentDocument(nullptr);
    }

    // The caller destroys the result with DestroyDrawableObject. 1024 units make 96 pixels, so the
    // bounds 256..1280 by 256..1024 land on pixels 24..120 by 24..96.
    CDrawableObj* MakeImage(CRichTextObj* pContainer, int nPage)
    {
        CDrawableObj* pImage = CreateSlideImagePlaceholder(LayoutPlaceholder{10, 0, 0, 5000, 5000}, pContainer, nPage);
        EXPECT_NE(pImage, nullptr);
        if (pImage != nullptr)
            pImage->SetBounds(256, 256, 256 + 1024, 256 + 768);   // 96 x 72 pixels from (24, 24)
        return pImage;
    }

    CQLDoc m_doc;
    CRichTextObj* m_pNotes = nullptr;
    CRichTextObj* m_pNotesMaster = nullptr;
    CSelectingLink m_selecting;
};

TEST_F(XSlideImgObj, ItShowsItsSlideInsideAFrameTwoPixelsOut)
{
    CDrawableObj* pImage = MakeImage(m_pNotes, 0);
    ASSERT_NE(pImage, nullptr);
    EXPECT_EQ(pImage->GetTypeId(), 35005);
    EXPECT_EQ(pImage->GetOwner(), m_pNotes);
    CSurface surface(150, 120);
    pImage->Draw(surface.DC(), nullptr, 0);
    EXPECT_GT(surface.CountOf(kRed), 40);

    for (int y = 0; y < 120; ++y)
        EXPECT_NE(surface.At(10, y), kRed);
    // Two pixels outside 24..120 by 24..96 puts the frame at columns 22 and 121 and at rows 22 and
    // 97, since the right and bottom edges are exclusive.
    EXPECT_EQ(surface.At(22, 50), kBlack);
    EXPECT_EQ(surface.At(121, 50), kBlack);
    EXPECT_EQ(surface.At(60, 22), kBlack);
    EXPECT_EQ(surface.At(60, 97), kBlack);
    DestroyDrawableObject(pImage);
}

TEST_F(XSlideImgObj, ANotesPageWithoutItsSlideDrawsAnEmptyFrame)
{
    // The deck has slide 0 only, so index 5 finds none: the frame is still drawn and the inside
    // stays white.
    CDrawableObj* pImage = MakeImage(m_pNotes, 5);
    ASSERT_NE(pImage, nullptr);
    CSurface surface(150, 120);
    pImage->Draw(surface.DC(), nullptr, 0);
    EXPECT_EQ(surface.CountOf(kRed), 0);
    EXPECT_EQ(surface.At(60, 50), kWhite);
    EXPECT_EQ(surface.At(22, 50), kBlack);
    DestroyDrawableObject(pImage);
}

TEST_F(XSlideImgObj, ANotesMasterThatHidesTheSlideImageNeitherDrawsNorHitsIt)
{
    SetObjectViewLink(&m_selecting);
    CDrawableObj* pImage = MakeImage(m_pNotesMaster, 0);
    ASSERT_NE(pImage, nullptr);
    POINT ptInside{700, 600};
    EXPECT_EQ(pImage->HitTestHandles(&ptInside, 0), kHitPlaceholderMove);
    // The image already exists when the mark is set, so the same point turning from a move hit
    // into a miss shows that the mark counts at hit testing and not just at creation.
    ASSERT_TRUE(m_pNotesMaster->MarkPlaceholderDeleted(kMasterItemSlideImage));
    EXPECT_EQ(pImage->HitTestHandles(&ptInside, 0), kHitMiss);
    CSurface surface(150, 120);
    pImage->Draw(surface.DC(), nullptr, 0);
    // White over the whole surface means that the frame is left out too, unlike for a missing
    // slide.
    EXPECT_EQ(surface.CountOf(kWhite), 150 * 120);
    DestroyDrawableObject(pImage);
}

} // namespace slide_image_test
