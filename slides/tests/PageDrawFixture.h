#pragma once
// A document whose pages are drawn into a 32-bit memory canvas at 96 dpi, with drawables that
// stand for filled shapes and pictures, and a drawing site that plays the editing view.

#include <gtest/gtest.h>

#include <set>
#include <string>
#include <vector>

#include "framework/DrawableObj.h"
#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "slides/RichTextObj.h"
#include "slides/RichTextObjDrawSite.h"
#include "slides/tests/PageTestObjects.h"

namespace page_draw_test {

constexpr COLORREF kWhite = 0xFFFFFF;
constexpr DWORD kWhitePixel = 0x00FFFFFF;
constexpr COLORREF kRed = 0x0000FF;

// Device pixels in 0x00RRGGBB, as the canvas stores them.
constexpr DWORD PixelOf(COLORREF cr)
{
    return (static_cast<DWORD>(GetRValue(cr)) << 16) | (static_cast<DWORD>(GetGValue(cr)) << 8) | GetBValue(cr);
}

// A rectangle filled with one colour over its bounds.
class CFilledRectObj : public CDrawableObj {
public:
    explicit CFilledRectObj(COLORREF cr) : m_cr(cr) {}
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override;
    COLORREF m_cr;
};

// A picture of four coloured quadrants stretched over its bounds.
class CQuadPictureObj : public CDrawableObj {
public:
    static constexpr COLORREF kQuadrants[4] = {0x0000FF, 0x00FF00, 0xFF0000, 0x00FFFF};
    void Draw(CDC* pDC, CUnitMapper* pMapper, int) override;
};

// Appends its id to a shared log whenever it is drawn.
class CDrawLogObj : public CDrawableObj {
public:
    CDrawLogObj(std::vector<LONG>* pLog, WORD wTypeId = page_test::kNumberObjectTypeId) : m_pLog(pLog), m_wTypeId(wTypeId) {}
    WORD GetTypeId() const override { return m_wTypeId; }
    void Draw(CDC*, CUnitMapper*, int) override { m_pLog->push_back(GetObjectId()); }
    std::vector<LONG>* m_pLog;
    WORD m_wTypeId;
};

// The editing view as the page drawing sees it.
class CFakeDrawSite : public CPageDrawSite {
public:
    CFakeDrawSite() { m_mapper.SetResolution(96, 96); }
    CUnitMapper* GetDrawingMapper() override { return &m_mapper; }
    BOOL IsObjectSelected(CDrawableObj* pObject) override { return m_selected.count(pObject) != 0 ? TRUE : FALSE; }
    int DrawTraceLayer(CDC*, int, int) override { return ++m_nTraceDraws; }
    int GetOffscreenDrawing() override { return m_nOffscreen; }
    void SetOffscreenDrawing(int n) override { m_nOffscreen = n; }
    int GetEffectDrawing() override { return m_nEffect; }
    void SetEffectDrawing(int n) override { m_nEffect = n; }
    BOOL GetPresentationDrawing() override { return m_bPresentation; }
    void SetPresentationDrawing(BOOL b) override { m_bPresentation = b; }
    BOOL GetCursorPagePoint(POINT* pPoint) override
    {
        *pPoint = m_ptCursor;
        return m_bCursorKnown;
    }
    BOOL IsAnimationPageActive() override { return m_bAnimationPane; }
    void GetSelectedAnimationItems(std::vector<int>* pIndexes) override { *pIndexes = m_arrPaneSelection; }

    CUnitMapper m_mapper;
    std::set<CDrawableObj*> m_selected;
    int m_nTraceDraws = 0;
    int m_nOffscreen = 0;
    int m_nEffect = 0;
    BOOL m_bPresentation = FALSE;
    POINT m_ptCursor = {-1000, -1000};
    BOOL m_bCursorKnown = FALSE;
    BOOL m_bAnimationPane = FALSE;
    std::vector<int> m_arrPaneSelection;
};

// A white 32-bit canvas with its memory DC.
class CPageCanvas {
public:
    CPageCanvas(int nWidth, int nHeight);
    ~CPageCanvas();
    CPageCanvas(const CPageCanvas&) = delete;
    CPageCanvas& operator=(const CPageCanvas&) = delete;
    CDC* DC() { return &m_dc; }
    int Width() const { return m_nWidth; }
    int Height() const { return m_nHeight; }
    DWORD Pixel(int x, int y) const { return m_pBits[y * m_nWidth + x] & 0x00FFFFFF; }
    std::vector<DWORD> Pixels() const;
    // The first and last columns of row y whose pixel is not white; -1 when none.
    void InkSpan(int y, int* pFirst, int* pLast) const;
    // Written to the test root for a look.
    void SavePng(const char* pszName);

private:
    int m_nWidth;
    int m_nHeight;
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

class PageDrawTest : public page_test::CPageFileFixture {
protected:
    void SetUp() override;
    void TearDown() override;

    CRichTextObj* Slides() { return Container(*m_pDoc, kContainerSlides); }
    CRichTextObj* Masters() { return Container(*m_pDoc, kContainerSlideMasters); }
    // Pages until the container holds nCount.
    void EnsurePages(CRichTextObj* pContainer, int nCount);
    // The object on the page with the bounds and id given; the page owns it.
    template <typename T>
    T* Place(CRichTextObj* pContainer, int nPage, T* pObject, LONG nId, RECT rc)
    {
        pObject->SetDocument(&m_qlDoc);
        pObject->SetObjectIdDirect(nId);
        pObject->SetPageIndex(nPage);
        pObject->SetBounds(rc.left, rc.top, rc.right, rc.bottom);
        EXPECT_TRUE(pContainer->InsertObject(pObject));
        return pObject;
    }
    static void SetSolidBackground(CRichTextObj* pContainer, int nPage, COLORREF cr);

    CFakeDrawSite m_site;
};

} // namespace page_draw_test
