// The run-time side of a paragraph's bullet: numbering counters, the bullet text and its
// size, and its drawing.

#include "text/ParaInfo.h"

#include <cstring>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "framework/UnitMapper.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageFile.h"
#include "text/BulletInfo.h"
#include "text/DocTextTables.h"
#include "text/FontInfo.h"
#include "text/TextEffectPainter.h"
#include "textdialogs/OrdinalText.h"

namespace para_bullet {

// The two text type ids whose paragraphs get numbers. ComputeNumbers leaves its counters unset for
// a host of another type, and DrawBullet paints no highlight for it.
constexpr WORD kTextEditTypeId = 4003;
constexpr WORD kSlideTextEditTypeId = 35003;
// Share of the measured height and ascent that symbols and pictures keep; numbers keep more,
// through kNumberScale.
constexpr double kSymbolScale = 0.6;
constexpr double kNumberScale = 0.8;
// COLORREF values hold blue in the high byte and red in the low one, so kCurrentFill is red 0x7E,
// green 0x88, blue 0xA1.
constexpr COLORREF kSelectedFill = 0xC0C0C0;
constexpr COLORREF kCurrentFill = 0xA1887E;
// Characters 1 to 9 in a number text are placeholders for levels 0 to 8, matching the
// kParaCounters slots of m_arrCounters.
constexpr WCHAR kFirstLevelCode = 0x0001;
constexpr WCHAR kLastLevelCode = 0x0009;

// Accepts a null host and answers false; DrawBullet relies on this to stop before it calls the
// host.
bool NumbersParagraphs(const CParaListHost* pText)
{
    if (pText == nullptr)
        return false;
    const WORD wType = pText->GetTextTypeId();
    return wType == kTextEditTypeId || wType == kSlideTextEditTypeId;
}

// The cast cuts the fraction off: Scale(24, 0.6) is 14.4 and gives 14.
int Scale(int nValue, double dFactor)
{
    return static_cast<int>(nValue * dFactor);
}

// The index refers to the font table of the active document, so it has a meaning only while that
// document's tables are active; null when no tables are active.
const CFontInfo* BulletFont(int nIndex)
{
    const CDocTextTables* pTables = GetActiveDocTextTables();
    return pTables != nullptr ? pTables->GetFontInfo(nIndex) : nullptr;
}

// Zeroing the whole array first ends the name even when the copy fills its limit of LF_FACESIZE -
// 1 characters. A null face leaves an empty name, and a longer one is cut.
void SetFace(LOGFONTW& lf, LPCWSTR pszFace)
{
    std::memset(lf.lfFaceName, 0, sizeof(lf.lfFaceName));
    if (pszFace == nullptr)
        return;
    for (int i = 0; i < LF_FACESIZE - 1 && pszFace[i] != 0; ++i)
        lf.lfFaceName[i] = pszFace[i];
}

// Pictures of picture bullets, decoded once per path for the run.
const CImageData* BulletPicture(LPCWSTR pszPath)
{
    // A failed load is stored as null, so a path that can't be read isn't opened again at each
    // redraw. A picture file changed later isn't reread either. The images sit behind unique_ptr,
    // so the returned pointer stays valid when the map grows.
    static std::unordered_map<std::u16string, std::unique_ptr<CImageData>> s_pictures;
    const std::u16string strPath(pszPath);
    auto it = s_pictures.find(strPath);
    if (it == s_pictures.end()) {
        auto pImage = std::make_unique<CImageData>();
        if (LoadImageFromFile(pszPath, *pImage) != ImageError::None || pImage->IsEmpty())
            pImage.reset();
        it = s_pictures.emplace(strPath, std::move(pImage)).first;
    }
    return it->second.get();
}

// The picture's silhouette for a mask: its opacity as darkness on the white of the mask, so
// that the bullet takes part in its paragraph's effect as its characters do.
std::vector<DWORD> SilhouetteOf(const CImageData& image)
{
    const std::vector<DWORD>& arrPixels = image.m_arrFrames[0].m_arrPixels;
    std::vector<DWORD> arrSilhouette(arrPixels.size());
    for (size_t i = 0; i < arrPixels.size(); ++i) {
        // Opacity is the top byte of the pixel. With alpha, 0x40 gives 255 - 64 = 191, a light
        // grey 0xFFBFBFBF, and full opacity gives black. An image without alpha becomes a black
        // square.
        const DWORD dwLight = image.m_bHasAlpha ? 255 - (arrPixels[i] >> 24) : 0;
        arrSilhouette[i] = 0xFF000000 | (dwLight << 16) | (dwLight << 8) | dwLight;
    }
    return arrSilhouette;
}

// Stretches the first frame to an nSize by nSize square whatever its proportions; x and y are the
// top left corner.
void DrawPicture(CDC* pDC, const CImageData& image, int x, int y, int nSize)
{
    BITMAPINFO bmi = {};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = image.m_nWidth;
    bmi.bmiHeader.biHeight = -image.m_nHeight;   // rows top-down
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    bmi.bmiHeader.biCompression = BI_RGB;
    if (IsMonochromeDrawing()) {
        const std::vector<DWORD> arrSilhouette = SilhouetteOf(image);
        ::StretchDIBits(pDC->m_hDC, x, y, nSize, nSize, 0, 0, image.m_nWidth, image.m_nHeight, arrSilhouette.data(), &bmi,
                        DIB_RGB_COLORS, SRCCOPY);
        return;
    }
    ::StretchDIBits(pDC->m_hDC, x, y, nSize, nSize, 0, 0, image.m_nWidth, image.m_nHeight,
                    image.m_arrFrames[0].m_arrPixels.data(), &bmi, DIB_RGB_COLORS, SRCCOPY);
}

} // namespace para_bullet

// Measures on a screen DC in MM_TEXT, where one logical unit is one pixel, so the extent comes out
// in the unit the caller used for lfHeight. On FALSE the outputs aren't written, which is why
// PrepareBullet passes a zeroed SIZE and then gets width 0.
BOOL MeasureBulletText(const LOGFONTW* pLogFont, LPCWSTR pszText, TEXTMETRICW* pMetrics, SIZE* pSize)
{
    CDC dc;
    if (!dc.CreateDC(u"DISPLAY", nullptr, nullptr, nullptr))
        return FALSE;
    dc.SetMapMode(MM_TEXT);
    CFont font;
    if (!font.CreateFontIndirect(pLogFont))
        return FALSE;
    CFont* pOld = dc.SelectObject(&font);
    if (pMetrics != nullptr)
        dc.GetTextMetrics(pMetrics);
    if (pszText != nullptr && pSize != nullptr)
        dc.GetTextExtentPoint32(pszText, CString::SafeLength(pszText), pSize);
    // GDI can't delete a font while it is selected, and font is destroyed before dc, so the old
    // one must go back first.
    dc.SelectObject(pOld);
    return TRUE;
}

CBulletInfo* CParaInfo::GetBulletInfo() const
{
    if (m_nBulletIndex < 0)
        return nullptr;
    const CDocTextTables* pTables = GetActiveDocTextTables();
    return pTables != nullptr ? pTables->GetBulletInfo(m_nBulletIndex) : nullptr;
}

// A single-level bullet uses the format of level 0 even if the paragraph carries a list level;
// null when the paragraph has no bullet.
const BULLETFORMAT* CParaInfo::GetBulletFormat() const
{
    const CBulletInfo* pBullet = GetBulletInfo();
    if (pBullet == nullptr)
        return nullptr;
    return pBullet->GetFormat(pBullet->IsMultiLevel() ? GetListLevel() : 0);
}

// Takes the number from the previous paragraph's stored counters instead of recounting the list,
// so paragraphs must be prepared from the top down. After an edit, the later paragraphs of the
// list need preparing again.
void CParaInfo::ComputeNumbers(const CParaListHost* pText)
{
    // Unset slots mark levels without a number. Clearing them first keeps old numbers out when the
    // paragraph has moved to a lower level or lost its numbering.
    std::fill(std::begin(m_arrCounters), std::end(m_arrCounters), kCounterUnset);
    if (!para_bullet::NumbersParagraphs(pText))
        return;
    const CBulletInfo* pBullet = GetBulletInfo();
    const BULLETFORMAT* pFormat = GetBulletFormat();
    if (pBullet == nullptr || pFormat == nullptr || pFormat->GetKind() != kBulletKindNumber)
        return;
    const int nPara = pText->IndexOfPara(this);
    if (nPara < 0)
        return;
    const CParaInfo* pPrev = FindPrevParaInList(*pText, nPara);
    if (!pBullet->IsMultiLevel()) {
        // With start number 1, the first paragraph gets 1 and the next 1 + 1 = 2; a restart
        // returns to the start number.
        m_arrCounters[0] = (IsRestart() || pPrev == nullptr) ? pFormat->nStartNumber : pPrev->m_arrCounters[0] + 1;
        return;
    }
    const int nLevel = GetListLevel();
    if (nLevel >= kParaCounters)
        return;
    // Only the paragraph's own level counts up; the levels below it are copied from its parents
    // further down.
    m_arrCounters[nLevel] =
        (IsRestart() || pPrev == nullptr) ? pFormat->nStartNumber : pPrev->m_arrCounters[nLevel] + 1;
    CParaInfo* arrParents[kParaCounters];
    CollectParentLevelParas(*pText, nPara, arrParents);
    // For a level 2 paragraph whose level 0 parent has 2 and which has no level 1 parent, slot 0
    // becomes 2 and slot 1 takes the start number of level 1. Slots past nLevel stay unset.
    for (int i = 0; i < nLevel; ++i) {
        if (arrParents[i] != nullptr)
            m_arrCounters[i] = arrParents[i]->m_arrCounters[i];
        if (m_arrCounters[i] == kCounterUnset)
            m_arrCounters[i] = pBullet->GetFormat(i)->nStartNumber;
    }
}

// Expects m_nBulletHeight and m_nBulletAscent to hold the unscaled values on entry and scales them
// in place, so they must be set anew before each call. FALSE means no usable format or font, with
// all three sizes zero.
BOOL CParaInfo::PrepareBullet(const CParaListHost* pText)
{
    m_strBulletText.Empty();
    const BULLETFORMAT* pFormat = GetBulletFormat();
    auto clearSizes = [this]() {
        m_nBulletWidth = 0;
        m_nBulletHeight = 0;
        m_nBulletAscent = 0;
        return FALSE;
    };
    if (pFormat == nullptr)
        return clearSizes();
    int nWidth = 0;
    switch (pFormat->GetKind()) {
    case kBulletKindSymbol: {
        const CFontInfo* pFont = para_bullet::BulletFont(m_nBulletFontIndex);
        if (pFont == nullptr)
            return clearSizes();
        m_strBulletText = CString(static_cast<WCHAR>(pFormat->GetSymbolChar()));
        m_nBulletHeight = para_bullet::Scale(m_nBulletHeight, para_bullet::kSymbolScale);
        m_nBulletAscent = para_bullet::Scale(m_nBulletAscent, para_bullet::kSymbolScale);
        LOGFONTW lf;
        pFont->GetLogFont(&lf, nullptr);
        lf.lfHeight = m_nBulletHeight;
        // Width 0 lets GDI choose the character width that fits the new height.
        lf.lfWidth = 0;
        lf.lfCharSet = static_cast<BYTE>(pFormat->GetSymbolCharset());
        para_bullet::SetFace(lf, pFormat->GetSymbolFace());
        SIZE size = {};
        MeasureBulletText(&lf, m_strBulletText, nullptr, &size);
        nWidth = size.cx;
        break;
    }
    case kBulletKindPicture:
        if (para_bullet::BulletFont(m_nBulletFontIndex) == nullptr)
            return clearSizes();
        m_nBulletHeight = para_bullet::Scale(m_nBulletHeight, para_bullet::kSymbolScale);
        m_nBulletAscent = para_bullet::Scale(m_nBulletAscent, para_bullet::kSymbolScale);
        // The picture is drawn as a square, so its width is the scaled height.
        nWidth = m_nBulletHeight;
        break;
    case kBulletKindNumber: {
        // The counters must be fresh before the placeholders below are replaced.
        ComputeNumbers(pText);
        const CBulletInfo* pBullet = GetBulletInfo();
        // With counters 2 and 3 in a decimal style, the characters 1, '.', 2, '.' become "2.3.".
        // Other characters are copied as they are.
        for (LPCWSTR p = pFormat->GetNumberText(); p != nullptr && *p != 0; ++p) {
            if (*p < para_bullet::kFirstLevelCode || *p > para_bullet::kLastLevelCode) {
                m_strBulletText.AppendChar(*p);
                continue;
            }
            const int nLevel = *p - para_bullet::kFirstLevelCode;
            // A level the paragraph does not reach has no number to show.
            if (m_arrCounters[nLevel] == kCounterUnset)
                continue;
            WCHAR szNumber[kOrdinalTextCapacity];
            FormatOrdinalText(szNumber, m_arrCounters[nLevel],
                              static_cast<BYTE>(pBullet->GetFormat(nLevel)->GetNumberStyle()));
            m_strBulletText += szNumber;
        }
        const CFontInfo* pFont = para_bullet::BulletFont(m_nBulletFontIndex);
        if (pFont == nullptr)
            return clearSizes();
        m_nBulletHeight = para_bullet::Scale(m_nBulletHeight, para_bullet::kNumberScale);
        m_nBulletAscent = para_bullet::Scale(m_nBulletAscent, para_bullet::kNumberScale);
        LOGFONTW lf;
        pFont->GetLogFont(&lf, nullptr);
        lf.lfHeight = m_nBulletHeight;
        lf.lfWidth = 0;
        SIZE size = {};
        MeasureBulletText(&lf, m_strBulletText, nullptr, &size);
        nWidth = size.cx;
        break;
    }
    default:
        m_nBulletHeight = 0;
        m_nBulletAscent = 0;
        break;
    }
    m_nBulletWidth = nWidth;
    // Follower 0 widens the bullet to the next tab stop. With first indent 100, width 30 and the
    // next stop at 160, the width becomes 60, so GetBulletTextEnd gives 160.
    if (pFormat->GetFollower() == 0) {
        int nPos = 0;
        NextTabStop(nWidth + m_nFirstIndent, &nPos);
        m_nBulletWidth = nPos - m_nFirstIndent;
    }
    return TRUE;
}

// Draws from the text and sizes PrepareBullet left, so that must run first. Only the sizes go
// through the mapper: x and y are used as given and must already be in device units, with y the
// baseline of text and the bottom edge of a picture.
void CParaInfo::DrawBullet(CDC* pDC, int x, int y, const CParaListHost* pText, const CUnitMapper* pMapper)
{
    if (pDC == nullptr || m_nBulletIndex < 0)
        return;
    const BULLETFORMAT* pFormat = GetBulletFormat();
    if (pFormat == nullptr || pFormat->GetKind() == kBulletKindNone)
        return;
    const int nHeight = pMapper != nullptr ? pMapper->LogicalToDeviceLength(m_nBulletHeight, kAxisY) : m_nBulletHeight;
    const int nWidth = pMapper != nullptr ? pMapper->LogicalToDeviceLength(m_nBulletWidth, kAxisX) : m_nBulletWidth;
    const bool bPicture = pFormat->GetKind() == kBulletKindPicture;

    bool bHighlighted = false;
    bool bCurrent = false;
    // The highlight belongs to editing on screen and is left out when printing.
    if (para_bullet::NumbersParagraphs(pText) && pText->IsEditing() && !pDC->IsPrinting() &&
        !pText->IsSelectionSuppressed()) {
        bCurrent = pText->IsCurrentPara(this) != FALSE;
        bHighlighted = bCurrent || pText->IsParaSelected(this);
    }
    if (bHighlighted) {
        // A current text bullet gets the grey fill here and kCurrentFill behind its characters
        // through the opaque background below.
        const COLORREF crFill = (bCurrent && bPicture) ? para_bullet::kCurrentFill : para_bullet::kSelectedFill;
        pDC->FillSolidRect(x, y - nHeight, nWidth, nHeight, crFill);
    }

    if (bPicture) {
        LPCWSTR pszPath = pFormat->GetPicturePath();
        const CImageData* pImage = (pszPath != nullptr && *pszPath != 0) ? para_bullet::BulletPicture(pszPath) : nullptr;
        if (pImage == nullptr)
            return;
        // The width may include the gap to a tab stop, so the square is placed inside it. With x
        // 100, width 60 and height 20, centring gives 120 and right alignment 140.
        int nLeft = x;
        if (pFormat->GetAlignment() == 1)
            nLeft = x + (nWidth - nHeight) / 2;
        else if (pFormat->GetAlignment() == 2)
            nLeft = x + nWidth - nHeight;
        para_bullet::DrawPicture(pDC, *pImage, nLeft, y - nHeight, nHeight);
        return;
    }

    const CFontInfo* pFont = para_bullet::BulletFont(m_nBulletFontIndex);
    if (pFont == nullptr || m_strBulletText.IsEmpty())
        return;
    LOGFONTW lf;
    pFont->GetLogFont(&lf, nullptr);
    lf.lfHeight = nHeight;
    lf.lfWidth = 0;
    // Symbol face and character set must match those PrepareBullet measured with, or the glyph
    // wouldn't fit the stored width.
    if (pFormat->GetKind() == kBulletKindSymbol) {
        lf.lfCharSet = static_cast<BYTE>(pFormat->GetSymbolCharset());
        para_bullet::SetFace(lf, pFormat->GetSymbolFace());
    }
    CFont font;
    if (!font.CreateFontIndirect(&lf))
        return;
    // Declared after font and so destroyed before it; the font must outlive its selection in the
    // DC.
    CDCSaver saved(*pDC);
    pDC->SelectObject(&font);
    pDC->SetTextColor(m_crBullet);
    if (bCurrent) {
        pDC->SetBkMode(OPAQUE);
        pDC->SetBkColor(para_bullet::kCurrentFill);
    } else {
        pDC->SetBkMode(TRANSPARENT);
    }
    pDC->SetTextAlign(TA_BASELINE);
    // Measured again with the device font, since the stored width may include the tab gap and
    // rounding differs from the layout's size.
    const int nTextWidth = pDC->GetTextExtent(m_strBulletText).cx;
    int nLeft = x;
    if (pFormat->GetAlignment() == 1)
        nLeft = x + (nWidth - nTextWidth) / 2;
    else if (pFormat->GetAlignment() == 2)
        nLeft = x + nWidth - nTextWidth;
    pDC->TextOut(nLeft, y, m_strBulletText);
}
