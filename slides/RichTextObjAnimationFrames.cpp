// The frames the show runner's actions play with: the page container renders an action's
// target into start images with their alpha maps, whole or cut into the pieces of its text,
// and the text boxes answer the page drawing's questions about their animated paragraphs.

#include "slides/RichTextObj.h"

#include <algorithm>
#include <vector>

#include "animation/AnimationRecords.h"
#include "animation/EffectCode.h"
#include "framework/GeometryArrays.h"
#include "framework/UnitMapper.h"
#include "mathkit/DibsLink.h"
#include "platform/gdi/DC.h"
#include "slides/PageInfo.h"
#include "slides/PageRenderingEffect.h"
#include "slides/PageRenderingSupport.h"
#include "slides/RichTextObjDrawSite.h"
#include "text/TextAnimationRange.h"
#include "text/TextEditObj.h"
#include "text/TextRectObj.h"

namespace animation_frames {

// The mask picks bits 4 to 7 of the after-effect word without shifting them, so a word of
// 0x00000520 yields 0x20, which can be passed on directly as a piece mode.
constexpr DWORD kTextSendingMask = 0xF0;
constexpr int kEffectUnitLettersMode = 0x20;

// Gives null both for a null object and for one that is not a text frame; callers use that result
// to tell text boxes from all other objects.
CTextEditObj* InnerTextOf(CDrawableObj* pObject)
{
    auto* pFrame = dynamic_cast<CTextRectObj*>(pObject);
    return pFrame != nullptr ? pFrame->GetInnerText() : nullptr;
}

// A null format yields a default-constructed one, so callers can pass the result by address
// without testing it.
STextAnimationFormat ToTextFormat(const EmphasisTextFormat* pFormat)
{
    STextAnimationFormat format;
    if (pFormat == nullptr)
        return format;
    format.dwFlags = pFormat->dwFlags;
    format.color = pFormat->crColour;
    format.nSizeRatio = pFormat->nSizeRatio;
    // The face name is copied at its full fixed length, whatever its terminator, so both buffers
    // must hold at least kTextFormatFaceLength characters.
    std::copy(pFormat->szFontName, pFormat->szFontName + kTextFormatFaceLength, format.szFaceName);
    format.bBold = pFormat->bBold;
    format.bItalic = pFormat->bItalic;
    format.nUnderline = pFormat->bUnderline;
    return format;
}

// Deletes the images as well as the array, unlike ReplaceFrames. Afterwards the action holds a
// null array and a count of 0, so a second call does nothing.
void ReleaseFrames(SXAnimationParam* pAction)
{
    for (LONG i = 0; i < pAction->nFrameCount; ++i) {
        AniFrameState& frame = pAction->pFrames[i];
        // An end image or alpha map may be the same handle as its start counterpart. It is deleted
        // here only when it differs, because the start handle is deleted below and must not go
        // twice. The work images get no such test, so they must never share a handle with the
        // others.
        if (frame.pEndImage != frame.pStartImage)
            DibsDeleteDibs(frame.pEndImage);
        if (frame.pEndAlpha != frame.pStartAlpha)
            DibsDeleteDibs(frame.pEndAlpha);
        DibsDeleteDibs(frame.pStartImage);
        DibsDeleteDibs(frame.pStartAlpha);
        DibsDeleteDibs(frame.pWorkImage);
        DibsDeleteDibs(frame.pWorkAlpha);
    }
    delete[] pAction->pFrames;
    pAction->pFrames = nullptr;
    pAction->nFrameCount = 0;
}

// The frame states of the action become the given ones; the images move with them.
void ReplaceFrames(SXAnimationParam* pAction, const std::vector<AniFrameState>& arrFrames)
{
    // Only the array goes, not the images its states point to. The caller must have released them
    // or carried their handles over into arrFrames, or they are lost. arrFrames must not refer to
    // the old array's storage, since that is gone before the copy.
    delete[] pAction->pFrames;
    pAction->pFrames = nullptr;
    pAction->nFrameCount = 0;
    if (arrFrames.empty())
        return;
    pAction->pFrames = new AniFrameState[arrFrames.size()]();
    std::copy(arrFrames.begin(), arrFrames.end(), pAction->pFrames);
    pAction->nFrameCount = static_cast<LONG>(arrFrames.size());
}

// The text pieces of a text item: the text without the paragraphs drawn apart, or the one
// paragraph's range, as the effect sends the text.
BOOL PrepareTextFrames(CTextEditObj* pText, SXAnimationParam* pAction, CDC* pDC, CUnitMapper* pMapper,
                       const SXObjectToDraw* pItem, const EmphasisTextFormat* pFormat)
{
    // Text and paragraph items both go through this one format, which must stay alive until the
    // pieces are cut because it is passed by address.
    const STextAnimationFormat format = ToTextFormat(pFormat);
    STextPieceSet set;
    // The action's own effect word decides how finely the text is cut; the item only decides which
    // text is taken.
    set.dwPieceMode = pAction->build.effect.dwAfterEffect & kTextSendingMask;
    if (pItem->nType == kDrawItemParagraph)
        pText->PrepareFieldPieces(nullptr, POINT{0, 0}, pDC, pMapper, pItem->nSubId, &format, &set);
    else
        pText->PreparePiecesExceptFields(nullptr, POINT{0, 0}, pDC, pMapper, &pItem->arrParagraphs, &format, &set);
    // The old frames are released with their images, because the new pieces replace them entirely.
    // If the cut gave no pieces, the action ends with no frames and the result is still TRUE.
    ReleaseFrames(pAction);
    std::vector<AniFrameState> arrFrames;
    for (const STextPiece& piece : set.arrPieces) {
        AniFrameState frame{};
        frame.pStartImage = piece.pImage;
        frame.pStartAlpha = piece.pMask;
        // Start, end and reference position all begin at the place where the piece was cut, so a
        // piece at 40, 25 stands there until an effect moves one of them.
        frame.nStartX = frame.nEndX = frame.nRefX = piece.nLeft;
        frame.nStartY = frame.nEndY = frame.nRefY = piece.nTop;
        arrFrames.push_back(frame);
    }
    ReplaceFrames(pAction, arrFrames);
    return TRUE;
}

// Effect pieces of a text box through its text's animation ranges.
class CTextBoxPieceSource : public CEffectPieceSource {
public:
    // Must run before the other methods, which use the text without a null test. The pointers are
    // borrowed and have to outlive the cutting.
    void Bind(CTextEditObj* pText, CDC* pDC, CUnitMapper* pMapper)
    {
        m_pText = pText;
        m_pDC = pDC;
        m_pMapper = pMapper;
    }
    BOOL GetPieceBounds(RECT* pBounds, const SEffectUnitEntry& /*entry*/) override
    {
        // The unit entry plays no part: the bounds are those of the whole text, with no format
        // override, even when the entry names a few ranges.
        return m_pText->GetTextBoundsWithFormat(pBounds, nullptr);
    }
    void CutTextPieces(SEffectRunState* pState, const DibSection* pImage, POINT ptOrigin, const SEffectUnitEntry& entry,
                       BOOL /*bParagraph*/) override
    {
        STextPieceSet set;
        // Words have their own mode; every other unit falls back to cutting by letters.
        set.dwPieceMode = entry.nUnit == kEffectUnitWords ? kPieceModeWords : kEffectUnitLettersMode;
        std::vector<SEL> arrRanges;
        for (const POINT& range : entry.arrRanges)
            arrRanges.push_back(SEL{static_cast<int>(range.x), static_cast<int>(range.y)});
        if (arrRanges.empty())
            arrRanges.push_back(SEL{0, std::max(m_pText->GetLength() - 1, 0)});
        // Without ranges in the entry the whole text is taken, from 0 to its last index: 5
        // characters give 0 to 4. An empty text would give -1, which the max turns into 0 to 0.
        m_pText->PreparePieces(pImage, ptOrigin, m_pDC, m_pMapper, arrRanges.data(), static_cast<int>(arrRanges.size()),
                               nullptr, &set);
        for (const STextPiece& piece : set.arrPieces) {
            AniFrameState frame{};
            frame.pStartImage = piece.pImage;
            frame.pStartAlpha = piece.pMask;
            frame.nStartX = frame.nEndX = frame.nRefX = piece.nLeft;
            frame.nStartY = frame.nEndY = frame.nRefY = piece.nTop;
            // Pieces are appended, so states already in the run stay in front of them. The image
            // handles pass to the run state along with the frame.
            pState->arrFrameStates.push_back(frame);
        }
    }

private:
    CTextEditObj* m_pText = nullptr;
    CDC* m_pDC = nullptr;
    CUnitMapper* m_pMapper = nullptr;
};

// A text box's paragraph rows for the animation labels: the rows of its ANIMATION field.
class CTextBoxLineSource : public CParagraphLineSource {
public:
    void Bind(CTextEditObj* pText) { m_pText = pText; }
    void GetParagraphLineRects(int nParagraph, std::vector<RECT>* pRects) override
    {
        // Cleared before any test, so an unbound source or a paragraph without rows gives an empty
        // list and not the rows of an earlier call.
        pRects->clear();
        CRectArray rows;
        if (m_pText == nullptr || !m_pText->GetAnimationFieldRowRects(nParagraph, &rows))
            return;
        for (INT_PTR i = 0; i < rows.GetSize(); ++i)
            pRects->push_back(rows[i]);
    }

private:
    CTextEditObj* m_pText = nullptr;
};

} // namespace animation_frames

// An object that cuts its own pieces is preferred, and then pDC and pMapper are not used.
// Otherwise a text box is served through an adapter, and anything else, null included, gives null.
CEffectPieceSource* GetEffectPieceSource(CDrawableObj* pObject, CDC* pDC, CUnitMapper* pMapper)
{
    if (auto* pSource = dynamic_cast<CEffectPieceSource*>(pObject))
        return pSource;
    CTextEditObj* pText = animation_frames::InnerTextOf(pObject);
    if (pText == nullptr)
        return nullptr;
    // One adapter serves all text boxes and each call binds it anew. The returned pointer is
    // therefore not the caller's to delete, and it should be used up before the next call for
    // another object.
    static animation_frames::CTextBoxPieceSource s_source;
    s_source.Bind(pText, pDC, pMapper);
    return &s_source;
}

// Follows the same choice as GetEffectPieceSource, with its own static adapter; the result speaks
// for the text box of the latest call.
CParagraphLineSource* GetParagraphLineSource(CDrawableObj* pObject)
{
    if (auto* pSource = dynamic_cast<CParagraphLineSource*>(pObject))
        return pSource;
    CTextEditObj* pText = animation_frames::InnerTextOf(pObject);
    if (pText == nullptr)
        return nullptr;
    static animation_frames::CTextBoxLineSource s_source;
    s_source.Bind(pText);
    return &s_source;
}

// Text and paragraph items of a text box are cut into pieces; everything else, including a missing
// pItem, is rendered as a whole object. On the early returns the action keeps the frames it had.
void CRichTextObj::PrepareAnimationFrames(SXAnimationParam* pAction, CDC* pDC, const RECT* pShowRect,
                                          SXObjectToDraw* pItem, const EmphasisTextFormat* pFormat)
{
    using namespace animation_frames;
    if (pAction == nullptr || pAction->pObject == nullptr || pDC == nullptr || pShowRect == nullptr)
        return;
    CDrawableObj* pObject = pAction->pObject;
    if (GetPage(pObject->GetPageIndex()) == nullptr)
        return;
    CTextEditObj* pText = InnerTextOf(pObject);
    const int nType = pItem != nullptr ? static_cast<int>(pItem->nType) : kDrawItemObject;
    // The type alone is not enough: an object without inner text goes on to the whole-object
    // branch even when the item asks for text.
    if (pText != nullptr && (nType == kDrawItemText || nType == kDrawItemParagraph)) {
        // The flag stays set until this block is left, so it covers all the text rendering below.
        page_rendering::CSiteFlagScope offscreen(page_rendering::SiteFlag::Offscreen, 1);
        page_rendering::CFittedMapper mapper;
        const CRect rcShow(*pShowRect);
        if (!mapper.FitTo(page_rendering::PageSizeOf(this), rcShow.Width(), rcShow.Height()))
            return;
        (void)PrepareTextFrames(pText, pAction, pDC, mapper.Get(), pItem, pFormat);
        return;
    }
    // The object as a whole (a text box's frame): the effect images with their colour variants.
    SEffectRunState state;
    state.pObject = pObject;
    state.dwItemKind = pAction->build.dwTarget;
    state.dwEffectCode = pAction->build.effect.dwEffect;
    // Has to be read before the action's array is emptied below. The first frame stands for all:
    // with a start image there, the run counts as prepared.
    state.bPrepared = pAction->nFrameCount > 0 && pAction->pFrames[0].pStartImage != nullptr;
    // The states are copied out with their handles and then the action's array is dropped, so that
    // during the rendering only the run state refers to the images. ReleaseFrames would be wrong
    // here, as it would delete images the run state still holds.
    state.arrFrameStates.assign(pAction->pFrames, pAction->pFrames + pAction->nFrameCount);
    ReplaceFrames(pAction, {});
    SEffectUnitEntry entry;
    PrepareEffectImages(&state, pDC, pShowRect, &entry);
    // Whatever the run state holds now, be it old frames, changed ones or none, goes back to the
    // action together with its images.
    ReplaceFrames(pAction, state.arrFrameStates);
}

// The rectangle goes from page units through the mapper to device units. pDeviceRect is written
// only on success, so a caller must test the result first.
BOOL CRichTextObj::GetAnimationTargetRect(SXAnimationParam* pAction, const RECT* pShowRect, RECT* pDeviceRect)
{
    if (pAction == nullptr || pAction->pObject == nullptr || pShowRect == nullptr || pDeviceRect == nullptr)
        return FALSE;
    RECT rcTarget = pAction->pObject->GetBoundsRect();
    CTextEditObj* pText = animation_frames::InnerTextOf(pAction->pObject);
    // A negative paragraph id names no paragraph, and the object's full bounds are used.
    const BOOL bParagraph = pAction->build.GetTargetKind() == kTargetParagraph && pAction->build.nParagraphId >= 0;
    // The bounds are fetched again because the failed call was given rcTarget to write to and may
    // have changed it.
    if (bParagraph && pText != nullptr && !pText->GetAnimationRangeRect(pAction->build.nParagraphId, &rcTarget))
        rcTarget = pAction->pObject->GetBoundsRect();
    CRect rc(rcTarget);
    // Swapped edges are put in order before the mapping: a left of 90 and a right of 10 become 10
    // and 90.
    rc.NormalizeRect();
    page_rendering::CFittedMapper mapper;
    const CRect rcShow(*pShowRect);
    // Only the width and height of the show rectangle enter the scale; its left and top are not
    // used.
    if (!mapper.FitTo(page_rendering::PageSizeOf(this), rcShow.Width(), rcShow.Height()))
        return FALSE;
    *pDeviceRect = rc;
    mapper.Get()->LogicalToDeviceRects(pDeviceRect, 1);
    return TRUE;
}
