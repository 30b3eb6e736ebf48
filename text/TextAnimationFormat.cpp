// Trying an emphasis format on a text without keeping it: the text is saved into a memory
// file, the format applied and measured, and the text read back.

#include "text/TextAnimationRange.h"

#include <algorithm>
#include <memory>

#include "framework/GeometryArrays.h"
#include "framework/ObselMemFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"

namespace text_animation_format {

constexpr double kMemoryKeepRatio = 0.5;

} // namespace text_animation_format

// Gives null when the constructor throws a CException. GetTextBoundsWithFormat and PreparePieces
// then leave the format out and work on the text as it stands.
std::unique_ptr<CObselMemFile> NewFormatTrialFile()
{
    try {
        return std::make_unique<CObselMemFile>(kObselWindowLarge, text_animation_format::kMemoryKeepRatio,
                                               text_animation_format::kMemoryKeepRatio);
    } catch (CException* pException) {
        pException->Delete();
        return nullptr;
    }
}

void CTextObj::SaveTextTo(CFile* pFile)
{
    pFile->SeekToBegin();
    // Without the truncation, a save shorter than the previous one would leave old bytes behind
    // its end.
    pFile->SetLength(0);
    CArchive ar(pFile, CArchive::store);
    (void)Save(ar);
    ar.Close();
}

// A failed Load and a thrown CException look the same to the caller: the exception is consumed
// here and the result is FALSE.
BOOL CTextObj::LoadTextFrom(CFile* pFile)
{
    pFile->SeekToBegin();
    CArchive ar(pFile, CArchive::load);
    BOOL bRead = FALSE;
    try {
        bRead = Load(ar);
    } catch (CException* pException) {
        pException->Delete();
        bRead = FALSE;
    }
    ar.Close();
    return bRead;
}

// Turns the flagged fields into one colour change and at most one font change over the range.
// pChanged is set to TRUE but not reset, so a caller can pass several ranges with one flag and
// learn whether any of them altered the text.
void CTextObj::ApplyAnimationFormat(int nStart, int nCount, const STextAnimationFormat* pFormat, BOOL* pChanged)
{
    auto* pText = dynamic_cast<CTextEditObj*>(this);
    if (pText == nullptr || pFormat == nullptr || nCount <= 0)
        return;
    const DWORD dwFlags = pFormat->dwFlags;
    if ((dwFlags & kTextFormatColour) != 0) {
        pText->ApplyColor(nStart, nCount, pFormat->color);
        *pChanged = TRUE;
    }
    // The font of the range's first character is the base for the whole range, so a new size is
    // scaled from that character's size alone.
    const CFontInfo* pFontAt = pText->GetFontAt(nStart);
    if (pFontAt == nullptr)
        return;
    CFontInfo font(*pFontAt);
    DWORD dwMask = 0;
    if ((dwFlags & kTextFormatSize) != 0) {
        const auto scale = [&](int nValue) {
            // The product is formed in long long so that it can't overflow an int. A ratio of
            // 15000 turns a height of 240 into 15000 * 240 / 10000 = 360, and fractions are cut
            // off.
            return static_cast<int>(static_cast<long long>(pFormat->nSizeRatio) * nValue / kTextFormatUnitRatio);
        };
        font.SetSize(scale(font.GetHeight()), scale(font.GetWidth()));
        dwMask |= kFontApplyHeight;
    }
    if ((dwFlags & kTextFormatFace) != 0) {
        // The face name may fill all 32 characters with no terminator, so the copy has one
        // character more, which stays zero.
        WCHAR szFace[kTextFormatFaceLength + 1] = {};
        std::copy(pFormat->szFaceName, pFormat->szFaceName + kTextFormatFaceLength, szFace);
        font.SetFaceName(szFace);
        dwMask |= kFontApplyFace;
    }
    if ((dwFlags & kTextFormatBold) != 0) {
        font.SetBold(pFormat->bBold != 0);
        dwMask |= kFontApplyBold;
    }
    if ((dwFlags & kTextFormatItalic) != 0) {
        font.SetItalic(pFormat->bItalic);
        dwMask |= kFontApplyItalic;
    }
    if ((dwFlags & kTextFormatUnderline) != 0) {
        font.SetUnderline(pFormat->nUnderline);
        dwMask |= kFontApplyUnderline;
    }
    if (dwMask != 0) {
        pText->ApplyFontChange(nStart, nCount, font, dwMask);
        *pChanged = TRUE;
    }
    SetActiveChild(nullptr);
}

// Measures the text as the format would make it look. The order matters: save, apply, lay out,
// measure, then read back and lay out again. FALSE with zero bounds means that no glyph rectangle
// was found.
BOOL CTextEditObj::GetTextBoundsWithFormat(RECT* pBounds, const STextAnimationFormat* pFormat)
{
    *pBounds = RECT{0, 0, 0, 0};
    std::unique_ptr<CObselMemFile> pSaved;
    if (pFormat != nullptr && pFormat->dwFlags != 0)
        pSaved = NewFormatTrialFile();
    BOOL bChanged = FALSE;
    if (pSaved != nullptr) {
        SaveTextTo(pSaved.get());
        ApplyAnimationFormat(0, GetLength(), pFormat, &bChanged);
        if (bChanged)
            Relayout(0);
    }
    CRectArray rects;
    BOOL bAny = FALSE;
    if (GetRangeGlyphRects(0, GetLength(), &rects)) {
        for (INT_PTR i = 0; i < rects.GetSize(); ++i) {
            const RECT& rc = rects[i];
            *pBounds = bAny ? RECT{std::min(pBounds->left, rc.left), std::min(pBounds->top, rc.top),
                                   std::max(pBounds->right, rc.right), std::max(pBounds->bottom, rc.bottom)}
                            : rc;
            bAny = TRUE;
        }
    }
    // Reading back only after a change keeps the document's field table from growing by a
    // copy of the text's fields whenever a format is tried.
    if (bChanged && LoadTextFrom(pSaved.get()))
        Relayout(0);
    return bAny;
}
