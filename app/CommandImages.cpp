/*
 * Fills the fixed pixel grids for toolbar and menu images from PNG files in the program folder,
 * from the chemistry strip, or with a letter drawn by GDI. The loaders write to the image only
 * after their checks have passed, so a FALSE leaves it as it was and the next source can be tried
 * on the same grid. Where no picture is found, CommandInitial picks a character and
 * DrawCommandInitial inks it over a badge that must already be in the image. Transparency is
 * carried by the colour clrMask itself, because a COLORREF holds no alpha.
 */
#include "app/CommandImages.h"

#include <algorithm>
#include <string>

#include "chemistry/structures/ChemDrawBitmaps.h"
#include "platform/base/Path.h"
#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/ImageFile.h"

namespace {

// Alpha 95 gives clrMask, while 96 is the first value blended with clrBack.
constexpr int kOpaqueEnough = 96;  // alpha below this shows the bar through the button
constexpr int kInitialHeight = -13;

// Mixes each channel by nAlpha from 0 (all clrUnder) to 255 (all clrTop). The added 127 rounds to
// nearest: 0 over 200 at alpha 96 is (31800 + 127) / 255 = 125, where plain division would give
// 124.
COLORREF Blend(COLORREF clrTop, COLORREF clrUnder, int nAlpha)
{
    auto mix = [&](int a, int b) { return (a * nAlpha + b * (255 - nAlpha) + 127) / 255; };
    return RGB(mix(GetRValue(clrTop), GetRValue(clrUnder)), mix(GetGValue(clrTop), GetGValue(clrUnder)),
               mix(GetBValue(clrTop), GetBValue(clrUnder)));
}

bool IsInitialCharacter(WCHAR ch)
{
    return (ch >= u'0' && ch <= u'9') || (ch >= u'A' && ch <= u'Z') || (ch >= u'a' && ch <= u'z') ||
           (ch >= 0x4E00 && ch <= 0x9FFF);
}

// The first usable character that is not taken wins, and chFirst remembers the first usable one in
// case all are taken. With "Cut" and "C" taken the result is 'u'; with "Cut" taken it is 'C'
// again. A string without usable characters gives 0.
WCHAR FirstInitial(const CString& str, const CString& strTaken)
{
    WCHAR chFirst = 0;
    for (int i = 0; i < str.GetLength(); ++i) {
        if (!IsInitialCharacter(str[i]))
            continue;
        if (strTaken.Find(str[i]) < 0)
            return str[i];
        if (chFirst == 0)
            chFirst = str[i];
    }
    return chFirst;
}

} // namespace

namespace {

// The picture file of nSize x nSize over clrBack, clrMask where it is clear, into pImage.
BOOL LoadCommandImageFile(const CString& strPath, int nSize, COLORREF clrMask, COLORREF clrBack, COLORREF* pImage)
{
    CImageData picture;
    // The picture is not scaled: any other size counts as a failure, since the loops below write
    // exactly nSize * nSize pixels to pImage.
    if (LoadImageFromFile(Utf16ToUtf8(strPath), picture) != ImageError::None || picture.m_nWidth != nSize ||
        picture.m_nHeight != nSize)
        return FALSE;
    for (int y = 0; y < nSize; ++y)
        for (int x = 0; x < nSize; ++x) {
            const DWORD dw = picture.GetPixel(x, y);
            const int nAlpha = picture.m_bHasAlpha ? static_cast<int>(dw >> 24) : 255;
            // Image pixels hold red in bits 16 to 23, but a COLORREF holds it in the lowest byte,
            // so the channels are repacked.
            const COLORREF clr = RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
            pImage[static_cast<size_t>(y) * nSize + x] = nAlpha < kOpaqueEnough ? clrMask : Blend(clr, clrBack, nAlpha);
        }
    return TRUE;
}

} // namespace

BOOL LoadThemeCommandImage(UINT nCommand, COLORREF clrMask, COLORREF clrBack, CommandImage& image)
{
    CString strPath;
    strPath.Format(u"%s/Icons/%u.png", lumora::ProgramFolder().GetString(), nCommand);
    return LoadCommandImageFile(strPath, kCommandImageSize, clrMask, clrBack, image.data());
}

BOOL LoadLargeCommandImage(UINT nCommand, COLORREF clrMask, COLORREF clrBack, LargeCommandImage& image)
{
    CString strPath;
    strPath.Format(u"%s/Icons/%d/%u.png", lumora::ProgramFolder().GetString(), kLargeCommandImageSize, nCommand);
    return LoadCommandImageFile(strPath, kLargeCommandImageSize, clrMask, clrBack, image.data());
}

BOOL LoadChemistryCommandImage(UINT nCommand, COLORREF clrMask, CommandImage& image)
{
    // The order of this list is also the order of the pictures in the strip: the command at index
    // 3 starts at x = 48.
    const std::vector<UINT>& arrCommands = GetChemDrawToolbarCommands();
    const auto it = std::find(arrCommands.begin(), arrCommands.end(), nCommand);
    if (it == arrCommands.end())
        return FALSE;
    // The strip is read once; a missing or damaged file leaves every command to its badge.
    static const CImageData s_strip = [&arrCommands] {
        CImageData strip;
        const CString strPath = lumora::ProgramFolder() + u"/" + ChemDrawBitmapFileName(kIdrChemDrawToolbar);
        // The width must match the command count, else the offsets would cut out wrong pictures.
        // The empty image returned on failure is kept as well, so a bad file is not read again.
        if (LoadImageFromFile(Utf16ToUtf8(strPath), strip) != ImageError::None ||
            strip.m_nWidth != kCommandImageSize * static_cast<int>(arrCommands.size()) ||
            strip.m_nHeight != kCommandImageSize)
            return CImageData();
        return strip;
    }();
    if (s_strip.IsEmpty())
        return FALSE;
    const int x0 = kCommandImageSize * static_cast<int>(it - arrCommands.begin());
    const COLORREF clrStripMask = kChemToolbarMaskColour;
    for (int y = 0; y < kCommandImageSize; ++y)
        for (int x = 0; x < kCommandImageSize; ++x) {
            const DWORD dw = s_strip.GetPixel(x0 + x, y);
            const COLORREF clr = RGB((dw >> 16) & 0xFF, (dw >> 8) & 0xFF, dw & 0xFF);
            // The strip is matched against its mask by exact colour, and its alpha is ignored.
            image[static_cast<size_t>(y) * kCommandImageSize + x] = clr == clrStripMask ? clrMask : clr;
        }
    return TRUE;
}

WCHAR CommandInitial(UINT nCommand, const CString& strTaken)
{
    const CString str = LoadText(nCommand);
    const int nBreak = str.Find(u'\n');
    // For "Open a file\nOpen" the tip "Open" is searched first. Its taken character still wins
    // over a free one in the prompt, which is tried when the tip has no usable character.
    if (nBreak >= 0)
        if (const WCHAR ch = FirstInitial(str.Mid(nBreak + 1), strTaken))
            return ch;
    return FirstInitial(nBreak >= 0 ? str.Left(nBreak) : str, strTaken);
}

void DrawCommandInitial(WCHAR ch, COLORREF clrMask, CommandImage& image)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = kCommandImageSize;
    // A negative height makes the rows run from the top down, as they do in image, so one index
    // serves both.
    bmi.bmiHeader.biHeight = -kCommandImageSize;
    bmi.bmiHeader.biPlanes = 1;
    bmi.bmiHeader.biBitCount = 32;
    void* pBits = nullptr;
    HBITMAP hbm = ::CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    HDC hDC = ::CreateCompatibleDC(nullptr);
    // Either creation may fail alone, so whichever handle exists is released and the badge stays
    // without a letter.
    if (hbm == nullptr || hDC == nullptr || pBits == nullptr) {
        if (hbm != nullptr)
            ::DeleteObject(hbm);
        if (hDC != nullptr)
            ::DeleteDC(hDC);
        return;
    }
    HGDIOBJ hOldBitmap = ::SelectObject(hDC, hbm);
    RECT rc{0, 0, kCommandImageSize, kCommandImageSize};
    ::FillRect(hDC, &rc, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    // A negative height asks for 13 pixels of character height. Grey antialiasing keeps the three
    // channels equal, which lets the loop below read just one.
    HFONT hFont = ::CreateFontW(kInitialHeight, 0, 0, 0, FW_BOLD, 0, 0, 0, DEFAULT_CHARSET, 0, 0, ANTIALIASED_QUALITY, 0,
                                u"宋体");
    HGDIOBJ hOldFont = ::SelectObject(hDC, hFont);
    ::SetBkMode(hDC, TRANSPARENT);
    ::SetTextColor(hDC, RGB(0, 0, 0));
    const WCHAR sz[2] = {ch, 0};
    ::DrawTextW(hDC, sz, 1, &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
    ::SelectObject(hDC, hOldFont);
    ::DeleteObject(hFont);
    const auto* pPixels = static_cast<const DWORD*>(pBits);
    for (size_t i = 0; i < image.size(); ++i) {
        // Black text on white turns darkness into coverage: a byte of 255 is no ink, 64 is ink
        // 191, 0 is full black.
        const int nInk = 255 - static_cast<int>(pPixels[i] & 0xFF);
        if (nInk > 0 && image[i] != clrMask)
            image[i] = Blend(RGB(0, 0, 0), image[i], nInk);
    }
    ::SelectObject(hDC, hOldBitmap);
    ::DeleteObject(hbm);
    ::DeleteDC(hDC);
}
