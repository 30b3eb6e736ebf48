// Cutting an animated text range into pieces: the whole range, its words or its letters, each
// with an image of its characters over the source picture and a mask of its characters.

#include "text/TextAnimationRange.h"

#include <algorithm>
#include <memory>

#include "dibs/DibSection.h"
#include "framework/GeometryArrays.h"
#include "framework/ObselMemFile.h"
#include "framework/UnitMapper.h"
#include "mathkit/DibsDrawing.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "text/MathStyle.h"
#include "text/TextEditObj.h"
#include "text/TextEffectPainter.h"

namespace text_animation_pieces {

constexpr COLORREF kWhite = RGB(255, 255, 255);

// Closing and opening punctuation belong to one piece class.
int PieceClassOf(WCHAR ch)
{
    const int nClass = GetLineBreakClass(ch);
    // IsPieceBoundary compares the classes of neighbours, so folding these two keeps a closing
    // mark and an opening mark that follows it in one piece.
    return nClass == kBreakOpening ? kBreakClosing : nClass;
}

// PreparePieces only asks whether the result is zero. The count is an upper limit, as pieces
// without glyphs are dropped later; a mode other than whole or words counts one piece per
// character.
int PiecesOfRange(const CTextEditObj& text, DWORD dwMode, int nStart, int nCount)
{
    if (nCount <= 0)
        return 0;
    if (dwMode == kPieceModeWhole)
        return 1;
    if (dwMode == kPieceModeWords)
        return text.CountPieces(nStart, nCount);
    return nCount;
}

// The device rectangle that holds the glyphs of the characters; empty when they show none.
RECT DeviceBoundsOf(CTextEditObj& text, CUnitMapper* pMapper, int nStart, int nCount)
{
    RECT rcTotal = {0, 0, 0, 0};
    CRectArray rects;
    // The rectangles already carry the bullet and the glyph margins, so the piece's bitmap gets
    // room for both.
    if (!text.GetRangeGlyphRects(nStart, nCount, &rects))
        return rcTotal;
    BOOL bAny = FALSE;
    for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
        const RECT& rc = rects[i];
        if (!bAny) {
            rcTotal = rc;
            bAny = TRUE;
            continue;
        }
        rcTotal.left = std::min(rcTotal.left, rc.left);
        rcTotal.top = std::min(rcTotal.top, rc.top);
        rcTotal.right = std::max(rcTotal.right, rc.right);
        rcTotal.bottom = std::max(rcTotal.bottom, rc.bottom);
    }
    // The union is built in document units and converted once at the end; a range without
    // rectangles keeps the zero rectangle, which PreparePieces skips.
    if (bAny)
        pMapper->LogicalToDeviceRects(&rcTotal, 1);
    return rcTotal;
}

// A memory DC on a piece bitmap whose device coordinates start at the piece's corner.
class CPieceDC {
public:
    // Moving the viewport origin by the negative corner lets DrawRanges keep its page coordinates
    // on a small bitmap. With the corner at (300, 200), the point (310, 205) lands on bitmap pixel
    // (10, 5).
    CPieceDC(CDC* pReference, DibSection* pImage, POINT ptCorner)
    {
        if (!m_dc.CreateCompatibleDC(pReference))
            return;
        m_hOld = ::SelectObject(m_dc.GetSafeHdc(), pImage->bitmap);
        m_dc.SetBkMode(TRANSPARENT);
        m_dc.SetViewportOrg(-ptCorner.x, -ptCorner.y);
        m_bReady = TRUE;
    }
    // The bitmap is taken out of the DC before m_dc is destroyed, because the image lives on after
    // this object.
    ~CPieceDC()
    {
        if (m_bReady)
            ::SelectObject(m_dc.GetSafeHdc(), m_hOld);
    }
    CPieceDC(const CPieceDC&) = delete;
    CPieceDC& operator=(const CPieceDC&) = delete;
    CDC* Get() { return m_bReady ? &m_dc : nullptr; }

private:
    CDC m_dc;
    HGDIOBJ m_hOld = nullptr;
    BOOL m_bReady = FALSE;
};

// The black silhouette of the piece's characters on white, made into an 8-bit mask.
DibSection* MakePieceMask(CTextEditObj& text, CDC* pDC, CUnitMapper* pMapper, const RECT& rcPiece, const SEL& piece)
{
    const int nWidth = rcPiece.right - rcPiece.left;
    const int nHeight = rcPiece.bottom - rcPiece.top;
    DibSection* pSilhouette = DibsCreateRefDC(nWidth, nHeight, pDC->GetSafeHdc());
    if (pSilhouette == nullptr)
        return nullptr;
    {
        // The enclosing block ends this DC, and with it the selection of the bitmap, before the
        // silhouette is read and deleted below.
        CPieceDC silhouette(pDC, pSilhouette, POINT{rcPiece.left, rcPiece.top});
        if (CDC* pDraw = silhouette.Get()) {
            pDraw->FillSolidRect(&rcPiece, kWhite);
            // Both switches outlast this call, so their previous values go back right after the
            // drawing. Left on, the mask switch would turn later text drawing into silhouettes
            // too.
            const int nOldMask = SetMaskDrawing(1);
            const BOOL bOldMonochrome = IsMonochromeDrawing();
            SetMonochromeDrawing(TRUE);
            CSelArray ranges;
            ranges.Add(piece);
            text.DrawRanges(pDraw, pMapper, &ranges);
            SetMonochromeDrawing(bOldMonochrome);
            SetMaskDrawing(nOldMask);
        }
    }
    DibSection* pMask = DibsCreateAlphaUseBlackOnWhite(pSilhouette);
    DibsDeleteDibs(pSilhouette);
    return pMask;
}

// The piece's image: the source's area under it with its characters drawn over it.
DibSection* MakePieceImage(CTextEditObj& text, const DibSection* pSource, POINT ptSource, CDC* pDC,
                           CUnitMapper* pMapper, const RECT& rcPiece, const SEL& piece)
{
    const int nWidth = rcPiece.right - rcPiece.left;
    const int nHeight = rcPiece.bottom - rcPiece.top;
    DibSection* pImage = DibsCreateRefDC(nWidth, nHeight, pDC->GetSafeHdc());
    if (pImage == nullptr)
        return nullptr;
    CPieceDC image(pDC, pImage, POINT{rcPiece.left, rcPiece.top});
    CDC* pDraw = image.Get();
    if (pDraw == nullptr) {
        // Get() is null only when the DC was not created, and then the bitmap was never selected,
        // so it can be deleted at once.
        DibsDeleteDibs(pImage);
        return nullptr;
    }
    pDraw->FillSolidRect(&rcPiece, kWhite);
    // ptSource is the device position of the source's top-left pixel. For a piece at (300, 200)
    // and a source at (250, 180), copying starts at source pixel (50, 20). Without a source the
    // piece keeps its white ground.
    if (pSource != nullptr)
        (void)DibsBitBlt(pImage, 0, 0, nWidth, nHeight, pSource, rcPiece.left - ptSource.x,
                         rcPiece.top - ptSource.y, SRCCOPY);
    CSelArray ranges;
    ranges.Add(piece);
    text.DrawRanges(pDraw, pMapper, &ranges);
    return pImage;
}

} // namespace text_animation_pieces

void FreeTextPieces(STextPieceSet* pSet)
{
    if (pSet == nullptr)
        return;
    for (STextPiece& piece : pSet->arrPieces) {
        DibsDeleteDibs(piece.pImage);
        DibsDeleteDibs(piece.pMask);
    }
    // Emptying the list drops the freed pointers, so a second call finds nothing to delete.
    pSet->arrPieces.clear();
}

// Tells whether a word piece may start at the index. Both ends of the text count as boundaries.
// Inside it, a space doesn't start a piece and so stays with the word before it, a control
// character or an ideograph starts its own, and other characters start one where the class
// changes. In "ab cd", with the letters in one class, index 2 is no boundary and index 3 is one.
BOOL CTextEditObj::IsPieceBoundary(int nIndex) const
{
    using text_animation_pieces::PieceClassOf;
    if (nIndex <= 0 || nIndex >= GetLength())
        return TRUE;
    const int nClass = PieceClassOf(GetCharAt(nIndex));
    if (nClass == kBreakSpace)
        return FALSE;
    if (nClass == kBreakControl || nClass == kBreakIdeograph)
        return TRUE;
    return nClass != PieceClassOf(GetCharAt(nIndex - 1));
}

// Inside the text the result is at least one character further on, which keeps the loops in
// CountPieces and PreparePieces moving.
int CTextEditObj::NextPieceStart(int nIndex) const
{
    int nNext = std::max(nIndex, 0) + 1;
    while (nNext < GetLength() && !IsPieceBoundary(nNext))
        ++nNext;
    return std::min(nNext, GetLength());
}

// A range may start or end inside a word, and each part counts. In "ab cd", start 1 and count 3
// give two pieces, "b " and "c".
int CTextEditObj::CountPieces(int nStart, int nCount) const
{
    int nPieces = 0;
    for (int nPos = nStart; nPos < nStart + nCount; nPos = NextPieceStart(nPos))
        ++nPieces;
    return nPieces;
}

// Appends the pieces to pSet in the order of the ranges, without emptying it first. The format
// goes onto all ranges before a single relayout, so that every piece is cut from the same layout,
// and the text is read back only after the last piece is drawn.
void CTextEditObj::PreparePieces(const DibSection* pSource, POINT ptSource, CDC* pDC, CUnitMapper* pMapper,
                                 const SEL* pRanges, int nRanges, const STextAnimationFormat* pFormat,
                                 STextPieceSet* pSet)
{
    using namespace text_animation_pieces;
    if (pSet == nullptr || pDC == nullptr || pRanges == nullptr || nRanges <= 0)
        return;
    if (pMapper == nullptr)
        pMapper = GetUnitConverter(0);
    if (pMapper == nullptr)
        return;
    std::unique_ptr<CObselMemFile> pSaved;
    if (pFormat != nullptr && pFormat->dwFlags != 0)
        pSaved = NewFormatTrialFile();
    BOOL bChanged = FALSE;
    if (pSaved != nullptr) {
        SaveTextTo(pSaved.get());
        for (int i = 0; i < nRanges; ++i)
            ApplyAnimationFormat(pRanges[i].nAnchor, pRanges[i].nLength, pFormat, &bChanged);
        if (bChanged)
            Relayout(0);
    }
    const DWORD dwMode = pSet->dwPieceMode & kPieceModeMask;
    for (int i = 0; i < nRanges; ++i) {
        const int nEnd = pRanges[i].nAnchor + pRanges[i].nLength;
        if (PiecesOfRange(*this, dwMode, pRanges[i].nAnchor, pRanges[i].nLength) == 0)
            continue;
        for (int nPos = pRanges[i].nAnchor; nPos < nEnd;) {
            int nPieceEnd = nEnd;
            if (dwMode == kPieceModeWords)
                nPieceEnd = std::min(NextPieceStart(nPos), nEnd);
            else if (dwMode != kPieceModeWhole)
                nPieceEnd = nPos + 1;
            const SEL piece{nPos, nPieceEnd - nPos};
            // The position moves on before the checks below, so that a skipped piece is not tried
            // again.
            nPos = nPieceEnd;
            // A piece that shows no glyph (a paragraph mark alone) gets no frame.
            const RECT rcPiece = DeviceBoundsOf(*this, pMapper, piece.nAnchor, piece.nLength);
            if (rcPiece.right <= rcPiece.left || rcPiece.bottom <= rcPiece.top)
                continue;
            STextPiece made;
            made.nLeft = rcPiece.left;
            made.nTop = rcPiece.top;
            made.pImage = MakePieceImage(*this, pSource, ptSource, pDC, pMapper, rcPiece, piece);
            made.pMask = made.pImage != nullptr ? MakePieceMask(*this, pDC, pMapper, rcPiece, piece) : nullptr;
            // A piece is kept only with both bitmaps. A failure costs that piece alone and the
            // loop goes on, so the set may hold fewer pieces than the range was cut into.
            if (made.pImage == nullptr || made.pMask == nullptr) {
                DibsDeleteDibs(made.pImage);
                DibsDeleteDibs(made.pMask);
                continue;
            }
            // The copy in the set takes over both bitmaps; FreeTextPieces releases them.
            pSet->arrPieces.push_back(made);
        }
    }
    // bChanged can turn TRUE only in the branch where pSaved exists, so the pointer isn't null
    // here.
    if (bChanged && LoadTextFrom(pSaved.get()))
        Relayout(0);
}

void CTextEditObj::PrepareFieldPieces(const DibSection* pSource, POINT ptSource, CDC* pDC, CUnitMapper* pMapper,
                                      LONG nId, const STextAnimationFormat* pFormat, STextPieceSet* pSet)
{
    int nStart = 0;
    int nCount = 0;
    if (!GetAnimationFieldRange(nId, &nStart, &nCount) || nCount <= 0)
        return;
    const SEL range{nStart, nCount};
    PreparePieces(pSource, ptSource, pDC, pMapper, &range, 1, pFormat, pSet);
}

void CTextEditObj::PreparePiecesExceptFields(const DibSection* pSource, POINT ptSource, CDC* pDC,
                                             CUnitMapper* pMapper, const CDWordArray* pIds,
                                             const STextAnimationFormat* pFormat, STextPieceSet* pSet)
{
    // Each stretch between the fields becomes a range of its own, so whole mode gives up to one
    // piece per stretch. A text of 21 characters with a field at 5 to 9 yields the stretches 0 to
    // 4 and 10 to 19; character 20 is the final mark.
    CSelArray ranges;
    GetRangesWithoutFields(pIds, /*bLastFirst=*/FALSE, &ranges);
    if (ranges.GetSize() == 0)
        return;
    PreparePieces(pSource, ptSource, pDC, pMapper, ranges.GetData(), static_cast<int>(ranges.GetSize()), pFormat, pSet);
}
