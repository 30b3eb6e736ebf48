// The images an effect of the slide show plays with: the object drawn once per run into a
// bitmap with its alpha map, the colour variants of the emphasis effects, and the text pieces
// of word and letter effects.
#include "slides/PageRenderingEffect.h"

#include <cstdlib>

#include "dibs/DibSection.h"
#include "framework/AssertFailed.h"
#include "framework/ObjCreate.h"
#include "framework/UnitMapper.h"
#include "graphics/EffectDrawMode.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObj.h"

namespace effect_images {

// Ordinals of the bitmap library's table.
constexpr int kOrdinalCreateRefDC = 4;
constexpr int kOrdinalResizeBitmap = 32;
constexpr int kOrdinalAlphaBlackOnWhite = 43;

// An effect code holds its class in bits 12..15 and its index in bits 0..11: 0x1002 is class
// 0x1000 with index 2, the line-colour emphasis.
constexpr DWORD kEffectClassMask = 0xF000;
constexpr DWORD kEffectIndexMask = 0x0FFF;
constexpr DWORD kEffectClassEmphasis = 0x1000;
constexpr DWORD kEmphasisLineColour = 2;
constexpr DWORD kEmphasisFillColour = 6;
// Added in document units, before the mapping to pixels, so the margin in pixels follows the zoom.
constexpr int kImageMargin = 13;
constexpr int kPieceContractLine = 2601;
constexpr COLORREF kWhite = 0xFFFFFF;

// The cast must match the library function's signature, which the compiler cannot check. A missing
// function and an empty size both give null, so callers test only the result.
DibSection* CreateRefDC(int nWidth, int nHeight, HDC hDC)
{
    using PFN = DibSection* (*)(int, int, HDC);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalCreateRefDC));
    return pfn != nullptr && nWidth > 0 && nHeight > 0 ? pfn(nWidth, nHeight, hDC) : nullptr;
}

DibSection* ResizeBitmap(const DibSection* pSource, int nWidth, int nHeight)
{
    using PFN = DibSection* (*)(const DibSection*, int, int);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalResizeBitmap));
    return pfn != nullptr ? pfn(pSource, nWidth, nHeight) : nullptr;
}

DibSection* AlphaBlackOnWhite(const DibSection* pPicture)
{
    using PFN = DibSection* (*)(const DibSection*);
    auto pfn = reinterpret_cast<PFN>(dibs_link::GetDibsFunction(kOrdinalAlphaBlackOnWhite));
    return pfn != nullptr && pPicture != nullptr ? pfn(pPicture) : nullptr;
}

// A top-down bitmap stores its height as a negative number, so -480 has to count as 480 rows. The
// pointer must not be null.
SIZE SizeOf(const DibSection* pDib)
{
    const BITMAPINFOHEADER& header = pDib->info->bmiHeader;
    return SIZE{header.biWidth, std::abs(header.biHeight)};
}

// The variant the effect needs: 1 the line colour, 2 the fill colour, 0 none.
int VariantOf(const SEffectRunState& state)
{
    // All four kind bits are compared, so 0x30000000 does not count as a paragraph although it
    // contains the paragraph bit. Paragraph items get no variant, whatever their effect code says.
    if ((state.dwItemKind & kItemKindParagraphMask) == kItemKindParagraph)
        return kEffectDrawNormal;
    if ((state.dwEffectCode & kEffectClassMask) != kEffectClassEmphasis)
        return kEffectDrawNormal;
    switch (state.dwEffectCode & kEffectIndexMask) {
    case kEmphasisLineColour:
        return kEffectDrawLineColour;
    case kEmphasisFillColour:
        return kEffectDrawFillColour;
    default:
        return kEffectDrawNormal;
    }
}

BOOL IsTextBox(const CDrawableObj* pObject)
{
    const WORD wType = pObject->GetTypeId();
    return wType == kTypeIdTextFrame || wType == kTypeIdNoteText || wType == kTypeIdSlideTextFrame;
}

// A memory DC on the bitmap whose page coordinates start at ptOrigin.
class CImageDC {
public:
    // The white fill comes before the origin is moved, because it is given in logical coordinates
    // and would otherwise miss the bitmap. With ptOrigin (200, 100) the viewport origin becomes
    // (-200, -100), so page pixel (200, 100) lands on bitmap pixel (0, 0).
    CImageDC(CDC* pReference, const DibSection* pImage, POINT ptOrigin)
    {
        if (pImage == nullptr || !m_dc.CreateCompatibleDC(pReference))
            return;
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), pImage->bitmap);
        const SIZE size = SizeOf(pImage);
        m_dc.FillSolidRect(0, 0, size.cx, size.cy, kWhite);
        m_dc.SetViewportOrg(-ptOrigin.x, -ptOrigin.y);
        m_bReady = TRUE;
    }
    // GDI allows a bitmap in only one DC at a time and cannot delete one that is still selected.
    // Users therefore close the scope of this object before they read, free or reselect the
    // bitmap.
    ~CImageDC()
    {
        if (m_bReady)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    }
    // A copy would put the old bitmap back a second time.
    CImageDC(const CImageDC&) = delete;
    CImageDC& operator=(const CImageDC&) = delete;
    CDC* Get() { return m_bReady ? &m_dc : nullptr; }

private:
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
    BOOL m_bReady = FALSE;
};

// Wherever the image's map is transparent and the variant's is not, the variant's value.
void MergeVariantAlpha(DibSection* pImageAlpha, const DibSection* pVariant)
{
    // The maps hold one byte per pixel in rows padded to four bytes, so a width of 13 takes 16
    // bytes. One index runs through both maps, which must therefore have the same size; the caller
    // checks that.
    const SIZE size = SizeOf(pImageAlpha);
    const size_t nStride = (static_cast<size_t>(size.cx) + 3) & ~static_cast<size_t>(3);
    const size_t nBytes = nStride * static_cast<size_t>(size.cy);
    for (size_t i = 0; i < nBytes; ++i) {
        if (pImageAlpha->bits[i] == 0 && pVariant->bits[i] != 0)
            pImageAlpha->bits[i] = pVariant->bits[i];
    }
}

// Takes ownership of pNew. When the new map could not be made, the old one stays in its slot.
void ReplaceAlpha(DibSection** ppAlpha, DibSection* pNew)
{
    if (pNew == nullptr)
        return;
    DibsDeleteDibs(*ppAlpha);
    *ppAlpha = pNew;
}

} // namespace effect_images

void FreeEffectImages(SEffectRunState* pState)
{
    if (pState == nullptr)
        return;
    for (AniFrameState& frame : pState->arrFrameStates) {
        // The end image and end alpha may be the same bitmaps as the start ones, so they are freed
        // only when they differ. These tests must come before the loop below, which sets the start
        // pointers to null and would make shared bitmaps look different.
        if (frame.pEndImage != frame.pStartImage)
            DibsDeleteDibs(frame.pEndImage);
        if (frame.pEndAlpha != frame.pStartAlpha)
            DibsDeleteDibs(frame.pEndAlpha);
        for (DibSection** ppDib : {&frame.pStartImage, &frame.pStartAlpha, &frame.pWorkImage, &frame.pWorkAlpha}) {
            DibsDeleteDibs(*ppDib);
            *ppDib = nullptr;
        }
    }
    // The word and letter path of PrepareEffectImages accepts only an empty list, so this call is
    // what makes a run state usable for pieces again.
    pState->arrFrameStates.clear();
    pState->bPrepared = FALSE;
}

// Text boxes draw the first of their two steps into effect images; other objects draw for
// output or, for the shown image, as on the page.
void CRichTextObj::DrawEffectObject(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, BOOL bForOutput)
{
    page_rendering::CSiteFlagScope effect(page_rendering::SiteFlag::Effect, 1);
    if (effect_images::IsTextBox(pObject) || !bForOutput)
        pObject->Draw(pDC, pMapper, 0);
    else
        pObject->DrawForOutput(pDC, pMapper, 0);
}

// The alpha map of the object drawn on white in the given draw mode, in a scratch bitmap of
// the image's size; null when it cannot be made.
DibSection* CRichTextObj::DrawAlphaMap(CDC* pDC, CUnitMapper* pMapper, CDrawableObj* pObject, const DibSection* pImage,
                                       POINT ptOrigin, int nMode)
{
    using namespace effect_images;
    const SIZE size = SizeOf(pImage);
    DibSection* pScratch = CreateRefDC(size.cx, size.cy, pDC->GetSafeHdc());
    if (pScratch == nullptr)
        return nullptr;
    {
        // The draw mode outlives this call unless it is put back, and later drawings would then
        // come out in the variant's colours. The block also ends the scratch DC before the library
        // reads the bitmap.
        const int nOldMode = SetEffectDrawMode(nMode);
        CImageDC scratch(pDC, pScratch, ptOrigin);
        if (scratch.Get() != nullptr)
            DrawEffectObject(scratch.Get(), pMapper, pObject, /*bForOutput=*/TRUE);
        SetEffectDrawMode(nOldMode);
    }
    DibSection* pAlpha = AlphaBlackOnWhite(pScratch);
    // The scratch bitmap has served once its map exists. The map itself belongs to the caller, who
    // hands it to ReplaceAlpha.
    DibsDeleteDibs(pScratch);
    return pAlpha;
}

// Word and letter entries draw the object once and let the piece source cut it up. A whole object
// gets one frame state, which is kept between runs; later runs only renew the variant's alpha map.
void CRichTextObj::PrepareEffectImages(SEffectRunState* pState, CDC* pDC, const RECT* pPageRect,
                                       const SEffectUnitEntry* pEntry)
{
    using namespace effect_images;
    using namespace page_rendering;
    if (pState == nullptr || pState->pObject == nullptr || pDC == nullptr || pPageRect == nullptr || pEntry == nullptr)
        return;
    CDrawableObj* pObject = pState->pObject;
    // An object whose page index names no page of this container has nothing to show.
    if (GetPage(pObject->GetPageIndex()) == nullptr)
        return;
    const int nVariant = VariantOf(*pState);
    // Both tests are needed: text pieces leave frame states behind with bPrepared cleared, and
    // those must not pass for the image of the whole object.
    const BOOL bPrepared = !pState->arrFrameStates.empty() && pState->bPrepared;

    // The flag, the DC settings and the mapper's zoom are put back by destructors, so every early
    // return below leaves them as they were.
    CSiteFlagScope offscreen(SiteFlag::Offscreen, 1);
    CDrawSettingsSaver settings(pDC);
    CFittedMapper mapper;
    const CRect rcPage(*pPageRect);
    // Only the width and height of the page rectangle count here; the positions stored in the
    // frame states are measured from the page's own corner.
    if (!mapper.FitTo(PageSizeOf(this), rcPage.Width(), rcPage.Height()))
        return;
    CUnitMapper* pMapper = mapper.Get();

    if (pEntry->nUnit != kEffectUnitObject) {
        // Pieces are added to the list, so images of an earlier run must have been freed with
        // FreeEffectImages first.
        if (!pState->arrFrameStates.empty()) {
            AssertFailed(kAssertLevelFatal, nullptr, u"XRichTextObj", kPieceContractLine);
            return;
        }
        CEffectPieceSource* pSource = GetEffectPieceSource(pObject, pDC, pMapper);
        RECT rcPieces = {0, 0, 0, 0};
        if (pSource == nullptr || !pSource->GetPieceBounds(&rcPieces, *pEntry))
            return;
        pMapper->LogicalToDeviceRects(&rcPieces, 1);
        const POINT ptOrigin = {rcPieces.left, rcPieces.top};
        DibSection* pImage = CreateRefDC(rcPieces.right - rcPieces.left, rcPieces.bottom - rcPieces.top, pDC->GetSafeHdc());
        if (pImage == nullptr)
            return;
        {
            // The block takes the bitmap out of the DC before the pieces are cut from it and
            // before it is deleted.
            CImageDC image(pDC, pImage, ptOrigin);
            if (image.Get() != nullptr)
                DrawEffectObject(image.Get(), pMapper, pObject, /*bForOutput=*/FALSE);
        }
        const BOOL bParagraph = (pState->dwItemKind & kItemKindParagraphMask) == kItemKindParagraph;
        pSource->CutTextPieces(pState, pImage, ptOrigin, *pEntry, bParagraph);
        DibsDeleteDibs(pImage);
        pState->bPrepared = FALSE;
        for (AniFrameState& frame : pState->arrFrameStates) {
            // A piece starts at rest: its end position equals its start until the show runner
            // moves it.
            frame.nEndX = frame.nStartX;
            frame.nEndY = frame.nStartY;
        }
        return;
    }

    if (bPrepared && nVariant == kEffectDrawNormal)
        return;
    // The bounds are put in order before they grow, because growing a flipped rectangle shrinks
    // it: left 100 and right 50 would become 87 and 63, 24 wide instead of 76.
    CRect rcImage(pObject->GetBoundsRect());
    rcImage.NormalizeRect();
    rcImage.InflateRect(kImageMargin, kImageMargin);
    RECT rcDevice = rcImage;
    pMapper->LogicalToDeviceRects(&rcDevice, 1);
    const POINT ptOrigin = {rcDevice.left, rcDevice.top};
    if (!bPrepared) {
        // The new bitmap is made before the old images are freed, so a failure here leaves the run
        // state unchanged.
        DibSection* pImage = CreateRefDC(rcDevice.right - rcDevice.left, rcDevice.bottom - rcDevice.top, pDC->GetSafeHdc());
        if (pImage == nullptr)
            return;
        FreeEffectImages(pState);
        AniFrameState frame{};
        frame.nStartX = frame.nEndX = frame.nRefX = ptOrigin.x;
        frame.nStartY = frame.nEndY = frame.nRefY = ptOrigin.y;
        frame.pStartImage = pImage;
        // The local bPrepared keeps its old value, and the steps below use it to tell a first run
        // from a repeated one.
        pState->bPrepared = TRUE;
        pState->arrFrameStates.push_back(frame);
    }
    AniFrameState& frame = pState->arrFrameStates[0];
    if (frame.pStartImage == nullptr)
        return;

    // The alpha maps come from drawings on white in a scratch bitmap, so that the image the
    // effect shows always holds the plain drawing: the plain map once, the variant's map on
    // every run that needs it.
    if (!bPrepared)
        ReplaceAlpha(&frame.pStartAlpha, DrawAlphaMap(pDC, pMapper, pObject, frame.pStartImage, ptOrigin, kEffectDrawNormal));
    // Without a variant this points at the fill-colour slot, but nothing is written through it.
    DibSection** ppVariantAlpha = nVariant == kEffectDrawLineColour ? &frame.pWorkImage : &frame.pWorkAlpha;
    if (nVariant != kEffectDrawNormal)
        ReplaceAlpha(ppVariantAlpha, DrawAlphaMap(pDC, pMapper, pObject, frame.pStartImage, ptOrigin, nVariant));
    if (!bPrepared) {
        CImageDC image(pDC, frame.pStartImage, ptOrigin);
        if (image.Get() != nullptr)
            DrawEffectObject(image.Get(), pMapper, pObject, /*bForOutput=*/FALSE);
    }
    if (nVariant == kEffectDrawNormal || *ppVariantAlpha == nullptr || frame.pStartAlpha == nullptr)
        return;
    const SIZE sizeImage = SizeOf(frame.pStartImage);
    const SIZE sizeVariant = SizeOf(*ppVariantAlpha);
    // MergeVariantAlpha needs equal sizes, and the map's size is the library's choice, so a
    // differing map is scaled to the image first.
    if (sizeVariant.cx != sizeImage.cx || sizeVariant.cy != sizeImage.cy) {
        DibSection* pResized = ResizeBitmap(*ppVariantAlpha, sizeImage.cx, sizeImage.cy);
        if (pResized == nullptr)
            return;
        DibsDeleteDibs(*ppVariantAlpha);
        *ppVariantAlpha = pResized;
    }
    // Merging only fills transparent pixels, so the plain map's own values survive repeated runs.
    if (SizeOf(frame.pStartAlpha).cx == sizeImage.cx && SizeOf(frame.pStartAlpha).cy == sizeImage.cy)
        MergeVariantAlpha(frame.pStartAlpha, *ppVariantAlpha);
}
