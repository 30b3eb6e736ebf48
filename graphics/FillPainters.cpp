// DrawFillEffect and its painters for solid, pattern, texture and picture fills; the gradients
// are in FillGradients.cpp.
#include "graphics/FillEffect.h"

#include <array>
#include <memory>

#include "framework/DocData.h"
#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "graphics/FillPainters.h"
#include "graphics/ImageRoutines.h"
#include "mathkit/ProgramFolders.h"
#include "platform/base/String.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/Gdiplus.h"

namespace fill_painters {

// Destination AND pattern: the pattern darkens what lies below it.
constexpr DWORD kRopDestinationAndPattern = 0x00A000C9;
constexpr Gdiplus::REAL kTextureScaleX = 3.0f;
constexpr Gdiplus::REAL kTextureScaleY = 1.0f;
constexpr Gdiplus::REAL kTextureOffsetX = 30.0f;
constexpr Gdiplus::REAL kTextureOffsetY = 0.0f;

void DrawSolidFill(CDC* pDC, const SFillEffect& fill, const RECT& rc)
{
    CBrush brush;
    if (brush.CreateSolidBrush(fill.crColor2))
        pDC->FillRect(&rc, &brush);
}

void DrawPatternFill(CDC* pDC, int nPattern, COLORREF crFore, COLORREF crBack, const RECT& rc)
{
    const BYTE* pRows = GetFillPatternRows(nPattern);
    if (pRows == nullptr)
        return;
    // Monochrome rows are padded to 16 bits.
    BYTE bits[kFillPatternRows * 2] = {};
    for (int i = 0; i < kFillPatternRows; ++i)
        bits[i * 2] = pRows[i];
    CBitmap bitmap;
    CBrush brush;
    if (!bitmap.CreateBitmap(kFillPatternRows, kFillPatternRows, 1, 1, bits) || !brush.CreatePatternBrush(&bitmap))
        return;
    CBrush* pOldBrush = pDC->SelectObject(&brush);
    const COLORREF crOldText = pDC->SetTextColor(crFore);
    const COLORREF crOldBack = pDC->SetBkColor(crBack);
    pDC->PatBlt(rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top, kRopDestinationAndPattern);
    pDC->SetBkColor(crOldBack);
    pDC->SetTextColor(crOldText);
    pDC->SelectObject(pOldBrush);
}

CString TexturePath(int nTexture)
{
    CString strPath;
    strPath.Format(u"%s/Texture/Texture_%d.bmp", GetProgramFolder(), nTexture + 1);
    return strPath;
}

// A preset texture's brush, tiled three times as wide and moved right, as read from its file.
struct PresetTexture {
    CString strPath;
    std::unique_ptr<Gdiplus::TextureBrush> pBrush;
};

// The brush of preset texture n (0..23), or null when its file cannot be read. A page fills
// with the same few textures over and over, so each brush is read once and kept, for as long as
// the program folder names the same file; each thread keeps its own, as a brush is used by one
// drawing at a time.
const Gdiplus::TextureBrush* PresetTextureBrush(int nTexture)
{
    thread_local std::array<PresetTexture, kPresetTextureCount> s_arrTextures;
    PresetTexture& texture = s_arrTextures[nTexture];
    const CString strPath = TexturePath(nTexture);
    if (texture.pBrush && texture.strPath == strPath)
        return texture.pBrush.get();
    texture.pBrush.reset();
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromFile(strPath));
    if (pImage->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    auto pBrush = std::make_unique<Gdiplus::TextureBrush>(pImage.get(), Gdiplus::WrapModeTile);
    if (pBrush->GetLastStatus() != Gdiplus::Ok)
        return nullptr;
    pBrush->ScaleTransform(kTextureScaleX, kTextureScaleY, Gdiplus::MatrixOrderPrepend);
    pBrush->TranslateTransform(kTextureOffsetX, kTextureOffsetY, Gdiplus::MatrixOrderAppend);
    texture.strPath = strPath;
    texture.pBrush = std::move(pBrush);
    return texture.pBrush.get();
}

void DrawTextureFill(CDC* pDC, int nTexture, const RECT& rc)
{
    if (nTexture < 0 || nTexture >= kPresetTextureCount)
        return;
    const Gdiplus::TextureBrush* pBrush = PresetTextureBrush(nTexture);
    if (pBrush == nullptr)
        return;
    Gdiplus::Graphics graphics(pDC->m_hDC);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    graphics.FillRectangle(pBrush, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top);
}

// The working copy of the active document's entry, or an empty string.
CString PicturePath(LONG nItem)
{
    CDocData* pDocData = GetActiveDocData();
    const CUniqueFileArray* pStore = pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
    const int nIndex = static_cast<int>(nItem);
    const SUniqueFileInfo* pEntry = pStore != nullptr ? pStore->GetEntry(&nIndex) : nullptr;
    return pEntry != nullptr ? CString(pEntry->szCopyPath) : CString();
}

void DrawPictureFill(CDC* pDC, LONG nItem, const RECT& rc, BOOL bTiled)
{
    if (nItem < 0)
        return;
    const CString strPath = PicturePath(nItem);
    if (strPath.IsEmpty())
        return;
    if (!bTiled) {
        (void)DrawImageFileInRect(pDC, strPath, rc, 0.0);
        return;
    }
    std::unique_ptr<Gdiplus::Image> pImage(Gdiplus::Image::FromFile(strPath));
    if (pImage->GetLastStatus() != Gdiplus::Ok)
        return;
    const int pw = static_cast<int>(pImage->GetWidth());
    const int ph = static_cast<int>(pImage->GetHeight());
    if (pw <= 0 || ph <= 0)
        return;
    const int w = rc.right - rc.left;
    const int h = rc.bottom - rc.top;
    Gdiplus::Graphics graphics(pDC->m_hDC);
    graphics.SetPageUnit(Gdiplus::UnitPixel);
    // The last column and row are cut at the rectangle's edges.
    graphics.IntersectClip(Gdiplus::Rect(rc.left, rc.top, w, h));
    for (int x = 0; x < w; x += pw) {
        for (int y = 0; y < h; y += ph)
            graphics.DrawImage(pImage.get(), rc.left + x, rc.top + y, pw, ph);
    }
}

} // namespace fill_painters

void DrawFillEffect(CDC* pDC, const SFillEffect* pFill, const RECT* prc)
{
    using namespace fill_painters;
    if (pDC == nullptr || pFill == nullptr || prc == nullptr)
        return;
    const RECT& rc = *prc;
    switch (pFill->GetKind()) {
    case kFillEffectSolid:
        DrawSolidFill(pDC, *pFill, rc);
        break;
    case kFillEffectGradient:
        DrawGradientFill(pDC, *pFill, rc);
        break;
    case kFillEffectTexture:
        DrawTextureFill(pDC, static_cast<int>(pFill->nItem), rc);
        break;
    case kFillEffectPictureTiled:
        DrawPictureFill(pDC, pFill->nItem, rc, /*bTiled=*/TRUE);
        break;
    case kFillEffectPattern:
        DrawPatternFill(pDC, static_cast<int>(pFill->nItem), pFill->crColor1, pFill->crColor2, rc);
        break;
    case kFillEffectPicture:
        DrawPictureFill(pDC, pFill->nItem, rc, /*bTiled=*/FALSE);
        break;
    default:
        break;
    }
}
