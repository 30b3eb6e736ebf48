/*
 * Supplies drawables that paint plain colours, a white canvas with readable pixels, and the set-up
 * for page drawing tests. A drawable maps its logical bounds to device pixels through the mapper
 * it is given and fills them, so a test can predict the colour at a point. The fixture registers
 * its fake site for the time of one test, because page drawing reaches the view through that
 * shared pointer.
 */
#include "slides/tests/PageDrawFixture.h"

#include <cstdlib>
#include <string>

#include "graphics/FillEffect.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "slides/PageInfo.h"

namespace page_draw_test {

void CFilledRectObj::Draw(CDC* pDC, CUnitMapper* pMapper, int)
{
    RECT rc = GetBoundsRect();
    pMapper->LogicalToDeviceRects(&rc, 1);
    pDC->FillSolidRect(&rc, m_cr);
}

void CQuadPictureObj::Draw(CDC* pDC, CUnitMapper* pMapper, int)
{
    RECT rc = GetBoundsRect();
    pMapper->LogicalToDeviceRects(&rc, 1);
    // The right and lower parts take what the division leaves over, so no gap opens: a width of
    // 101 splits into 50 and 51.
    const int xMid = (rc.left + rc.right) / 2;
    const int yMid = (rc.top + rc.bottom) / 2;
    pDC->FillSolidRect(rc.left, rc.top, xMid - rc.left, yMid - rc.top, kQuadrants[0]);
    pDC->FillSolidRect(xMid, rc.top, rc.right - xMid, yMid - rc.top, kQuadrants[1]);
    pDC->FillSolidRect(rc.left, yMid, xMid - rc.left, rc.bottom - yMid, kQuadrants[2]);
    pDC->FillSolidRect(xMid, yMid, rc.right - xMid, rc.bottom - yMid, kQuadrants[3]);
}

CPageCanvas::CPageCanvas(int nWidth, int nHeight) : m_nWidth(nWidth), m_nHeight(nHeight)
{
    m_hBitmap = lumora::gdi::CreateDib32(nWidth, nHeight, &m_pBits);
    m_dc.Attach(::CreateCompatibleDC(nullptr));
    // The previous bitmap is kept because a bitmap must be selected out of its DC before it can be
    // deleted.
    m_hOld = ::SelectObject(m_dc.GetSafeHdc(), m_hBitmap);
    m_dc.FillSolidRect(0, 0, nWidth, nHeight, kWhite);
}

CPageCanvas::~CPageCanvas()
{
    ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    ::DeleteDC(m_dc.Detach());
    ::DeleteObject(m_hBitmap);
}

std::vector<DWORD> CPageCanvas::Pixels() const
{
    std::vector<DWORD> pixels;
    // The top byte is masked off so that images compare by colour alone.
    for (int i = 0; i < m_nWidth * m_nHeight; ++i)
        pixels.push_back(m_pBits[i] & 0x00FFFFFF);
    return pixels;
}

void CPageCanvas::InkSpan(int y, int* pFirst, int* pLast) const
{
    *pFirst = -1;
    *pLast = -1;
    for (int x = 0; x < m_nWidth; ++x) {
        if (Pixel(x, y) == kWhitePixel)
            continue;
        if (*pFirst < 0)
            *pFirst = x;
        *pLast = x;
    }
}

void CPageCanvas::SavePng(const char* pszName)
{
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot != nullptr ? pszRoot : "/tmp") + "/" + pszName;
    EXPECT_TRUE(SaveDCToPng(m_dc.GetSafeHdc(), strPath.c_str())) << strPath;
}

void PageDrawTest::SetUp()
{
    CPageFileFixture::SetUp();
    SetPageDrawSite(&m_site);
    // The validity mark is not part of the document, so it is cleared to keep an earlier test from
    // affecting this one.
    SetAniNumbersValid(FALSE);
    EnsurePages(Slides(), 1);
    EnsurePages(Masters(), 2);
}

void PageDrawTest::TearDown()
{
    // The site is a member of the fixture, so the shared pointer is cleared before it dangles.
    SetPageDrawSite(nullptr);
    CPageFileFixture::TearDown();
}

void PageDrawTest::EnsurePages(CRichTextObj* pContainer, int nCount)
{
    while (pContainer->GetPageCount() < nCount)
        pContainer->InsertEmptyPage(pContainer->GetPageCount() - 1);
}

void PageDrawTest::SetSolidBackground(CRichTextObj* pContainer, int nPage, COLORREF cr)
{
    SFillEffect fill;
    fill.dwKind = MakeFillEffectKind(kFillEffectSolid);
    fill.crColor2 = cr;
    pContainer->GetPage(nPage)->SetBackgroundFill(&fill);
}

} // namespace page_draw_test
