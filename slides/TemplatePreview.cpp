/*
 * Draws the preview picture of a template file into a rectangle, decoding and scaling it only when
 * the cache has no bitmap for that path. DrawTemplatePreview opens the file, tells the cache the
 * wanted size, looks up the path and, on a miss, has the picture decoded, scaled and added; then
 * the bitmap is copied and framed. The cache owns its bitmaps and hands out borrowed handles,
 * which stay valid until the size changes or Clear runs. Entries carry no size of their own, so
 * UseSize has to come before Find and Add.
 */
#include "slides/TemplatePreview.h"

#include <algorithm>

#include "platform/base/File.h"
#include "platform/base/MessageBox.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiplusGraphics.h"
#include "platform/gdi/GdiplusImage.h"
#include "platform/gdi/ImageData.h"
#include "slides/TemplatePreviewBlock.h"

namespace template_preview {

inline constexpr WCHAR kMissingTemplateFormat[] = u"Template file %s does not exist!";
constexpr COLORREF kFrameColor = RGB(0, 0, 0);

// A memory DC with the bitmap selected, given back on every path.
class CBitmapSelection {
public:
    CBitmapSelection(CDC* pReference, HBITMAP hBitmap)
    {
        // When no DC can be made, m_dc stays empty; IsReady and the destructor both go by that.
        HDC hMemory = ::CreateCompatibleDC(pReference->GetSafeHdc());
        if (hMemory == nullptr)
            return;
        m_dc.Attach(hMemory);
        m_hOld = ::SelectObject(hMemory, hBitmap);
    }
    // The old object goes back before the DC is deleted, so the caller's bitmap is free again to
    // be deleted or selected elsewhere. The bitmap itself stays the caller's.
    ~CBitmapSelection()
    {
        if (m_dc.GetSafeHdc() == nullptr)
            return;
        ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
        ::DeleteDC(m_dc.Detach());
    }
    CBitmapSelection(const CBitmapSelection&) = delete;
    CBitmapSelection& operator=(const CBitmapSelection&) = delete;

    BOOL IsReady() const { return m_dc.GetSafeHdc() != nullptr ? TRUE : FALSE; }
    CDC* DC() { return &m_dc; }

private:
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

// The picture stretched over a new bitmap of the size, compatible with the DC; null when it
// cannot be made.
HBITMAP MakeScaledBitmap(CDC* pDC, const CImageData& image, int nWidth, int nHeight)
{
    // Made from the target DC and not from a memory DC, whose initial monochrome bitmap would make
    // the new one monochrome too.
    HBITMAP hBitmap = ::CreateCompatibleBitmap(pDC->GetSafeHdc(), nWidth, nHeight);
    if (hBitmap == nullptr)
        return nullptr;
    BOOL bDrawn = FALSE;
    {
        // The inner scope ends the selection before the bitmap is deleted or returned, because GDI
        // cannot delete a selected bitmap. The graphics object is declared later and so goes
        // before its DC.
        CBitmapSelection selection(pDC, hBitmap);
        if (selection.IsReady()) {
            BITMAPINFO info = lumora::gdi::Dib32Info(image.m_nWidth, image.m_nHeight);
            // A copy, because the image is const and the GDI+ bitmap takes a writable pointer. It
            // is declared before the picture so that the pixels outlive it.
            std::vector<DWORD> arrPixels = image.m_arrFrames[0].m_arrPixels;
            Gdiplus::Bitmap picture(&info, arrPixels.data());
            Gdiplus::Graphics graphics(selection.DC()->GetSafeHdc());
            bDrawn = picture.GetLastStatus() == Gdiplus::Ok &&
                             graphics.DrawImage(&picture, Gdiplus::REAL(0), Gdiplus::REAL(0), Gdiplus::REAL(nWidth),
                                                Gdiplus::REAL(nHeight)) == Gdiplus::Ok
                         ? TRUE
                         : FALSE;
        }
    }
    if (!bDrawn) {
        ::DeleteObject(hBitmap);
        return nullptr;
    }
    return hBitmap;
}

// The picture of the file's preview block at the size; null when the file has none.
HBITMAP DecodePreviewBitmap(CDC* pDC, CFile& file, int nWidth, int nHeight)
{
    // Counted before the attempt, so a file without a usable preview raises the count at each
    // draw.
    GetTemplatePreviewCache()->CountDecode();
    CImageData image;
    if (!DecodePreviewImage(file, image))
        return nullptr;
    return MakeScaledBitmap(pDC, image, nWidth, nHeight);
}

void CopyBitmap(CDC* pDC, HBITMAP hBitmap, const RECT& rc)
{
    CBitmapSelection selection(pDC, hBitmap);
    if (selection.IsReady())
        pDC->BitBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, selection.DC(), 0, 0, SRCCOPY);
}

void DrawFrame(CDC* pDC, const RECT& rc)
{
    CDCSaver saved(*pDC);
    CPen pen(PS_SOLID, 1, kFrameColor);
    pDC->SelectObject(&pen);
    // LineTo leaves out its end pixel, which the next side then draws. The right and bottom sides
    // lie just outside the copied picture: for a rectangle from 0 to 144 the picture covers
    // columns 0 to 143 and the line runs in column 144.
    pDC->MoveTo(rc.left, rc.top);
    pDC->LineTo(rc.right, rc.top);
    pDC->LineTo(rc.right, rc.bottom);
    pDC->LineTo(rc.left, rc.bottom);
    pDC->LineTo(rc.left, rc.top);
}

void ReportMissingTemplate(const WCHAR* pszPath)
{
    CString strMessage;
    strMessage.Format(kMissingTemplateFormat, pszPath);
    AfxMessageBox(strMessage, MB_OK);
}

} // namespace template_preview

CTemplatePreviewCache::CTemplatePreviewCache()
{
    // The drawing layer's handle table is made first, so that it outlives the cache's bitmaps
    // when static objects are destroyed at exit.
    (void)::GetStockObject(BLACK_PEN);
}

CTemplatePreviewCache::~CTemplatePreviewCache()
{
    Clear();
}

void CTemplatePreviewCache::UseSize(int nWidth, int nHeight)
{
    if (nWidth == m_size.cx && nHeight == m_size.cy)
        return;
    // Clear resets the size to 0 x 0, so the new size has to be stored after it.
    Clear();
    m_size = SIZE{nWidth, nHeight};
}

HBITMAP CTemplatePreviewCache::Find(const CString& strPath) const
{
    const auto it = std::find_if(m_arrEntries.begin(), m_arrEntries.end(),
                                 [&](const Entry& entry) { return entry.strPath.CompareNoCase(strPath) == 0; });
    return it != m_arrEntries.end() ? it->hBitmap : nullptr;
}

void CTemplatePreviewCache::Add(const CString& strPath, HBITMAP hBitmap)
{
    // No check for duplicates: Find returns the first match, so call this only after Find gave
    // null for the path.
    m_arrEntries.push_back(Entry{strPath, hBitmap});
}

void CTemplatePreviewCache::Clear()
{
    for (Entry& entry : m_arrEntries) {
        if (entry.hBitmap != nullptr)
            ::DeleteObject(entry.hBitmap);
    }
    m_arrEntries.clear();
    m_size = SIZE{0, 0};
}

CTemplatePreviewCache* GetTemplatePreviewCache()
{
    static CTemplatePreviewCache s_cache;
    return &s_cache;
}

void DrawTemplatePreview(CDC* pDC, RECT rc, const WCHAR* pszPath)
{
    using namespace template_preview;
    if (pDC == nullptr || pszPath == nullptr)
        return;
    CFile file;
    // The file is opened even when its picture is cached, so a template that has gone missing is
    // still reported.
    if (!file.Open(pszPath, CFile::modeRead | CFile::shareDenyWrite | CFile::typeBinary)) {
        ReportMissingTemplate(pszPath);
        return;
    }
    const int nWidth = rc.right - rc.left;
    const int nHeight = rc.bottom - rc.top;
    CTemplatePreviewCache* pCache = GetTemplatePreviewCache();
    // This comes before the test for an empty rectangle, so a rectangle of another, empty size
    // also drops the cached bitmaps.
    pCache->UseSize(nWidth, nHeight);
    if (nWidth <= 0 || nHeight <= 0)
        return;
    const CString strPath(pszPath);
    HBITMAP hBitmap = pCache->Find(strPath);
    if (hBitmap == nullptr) {
        hBitmap = DecodePreviewBitmap(pDC, file, nWidth, nHeight);
        if (hBitmap == nullptr)
            return;
        pCache->Add(strPath, hBitmap);
    }
    CopyBitmap(pDC, hBitmap, rc);
    DrawFrame(pDC, rc);
}
