/*
 * Keeps the program's bitmaps in one process-wide index and turns stored or file bytes into DIB
 * sections. Registration fills the index under a mutex; a load by id looks either there or in a
 * table exported by a library, decodes the bytes, recolours and stretches them on request, and
 * writes out a 24- or 32-bit section. Pixels travel as 0xAARRGGBB values with rows top-down until
 * that last step, which flips them. Icons and cursors take another way: they go to a loader that
 * must have been set for their type beforehand.
 */
#include "platform/gdi/BitmapResource.h"

#include <cstring>
#include <mutex>
#include <unordered_map>

#include "platform/base/Resource.h"
#include "platform/base/String.h"
#include "platform/base/System.h"
#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"
#include "platform/gdi/GdiTypes.h"
#include "platform/gdi/ImageFile.h"
#include "platform/ui/SystemMetrics.h"

namespace lumora::bitmapresource {
namespace {

struct CProgramBitmaps {
    // Guards index; registration and lookup both take it.
    std::mutex mutex;
    std::unordered_map<UINT, BitmapResourceEntry> index;
};

// Never destroyed, so that static initialisers and destructors of other files may use it.
CProgramBitmaps& ProgramBitmaps()
{
    // Created on first use, so a registrar running in a static initialiser finds it ready whatever
    // the order of the source files.
    static auto* pBitmaps = new CProgramBitmaps;
    return *pBitmaps;
}


// Null and the executable's own handle both mean the registered index; any other handle is
// searched for an exported table.
bool IsProgramModule(HINSTANCE hInstance) { return hInstance == nullptr || hInstance == GetModuleHandle(nullptr); }

bool FindProgramBitmap(UINT nID, BitmapResourceEntry& entry)
{
    CProgramBitmaps& bitmaps = ProgramBitmaps();
    std::lock_guard<std::mutex> lock(bitmaps.mutex);
    auto it = bitmaps.index.find(nID);
    if (it == bitmaps.index.end())
        return false;
    // Copied out while the lock is held, because the iterator must not be used after it is
    // released. The copy still points at the registered bytes.
    entry = it->second;
    return true;
}

bool FindLibraryBitmap(HMODULE hModule, UINT nID, BitmapResourceEntry& entry)
{
    const auto* pTable = static_cast<const LUMORA_BITMAP_TABLE*>(lumora::ModuleSymbol(hModule, kLumoraBitmapTableSymbol));
    if (pTable == nullptr || pTable->pEntries == nullptr)
        return false;
    // The first usable entry wins. One without bytes is passed over, so a later entry with the
    // same id can still be found.
    for (UINT i = 0; i < pTable->nCount; ++i) {
        const BitmapResourceEntry& candidate = pTable->pEntries[i];
        if (candidate.nID == nID && candidate.pData != nullptr && candidate.nSize > 0) {
            entry = candidate;
            return true;
        }
    }
    return false;
}

// COLORREF keeps red in its lowest byte, while pixels here keep blue there, so the channels swap
// places: red 0x12, green 0x34, blue 0x56 is the COLORREF 0x00563412 and becomes 0xFF123456.
DWORD ToOpaquePixel(COLORREF cr) { return 0xFF000000u | (DWORD(GetRValue(cr)) << 16) | (DWORD(GetGValue(cr)) << 8) | GetBValue(cr); }

// The three greys of button faces become the 3-D colours of the system.
void MapThreeDColors(std::vector<DWORD>& pixels)
{
    const DWORD arrFrom[] = {0xFF808080u, 0xFFC0C0C0u, 0xFFDFDFDFu};
    const DWORD arrTo[] = {ToOpaquePixel(GetSysColor(COLOR_3DSHADOW)), ToOpaquePixel(GetSysColor(COLOR_3DFACE)),
                           ToOpaquePixel(GetSysColor(COLOR_3DLIGHT))};
    for (DWORD& pixel : pixels)
        for (int i = 0; i < 3; ++i)
            if (pixel == arrFrom[i]) {
                pixel = arrTo[i];
                // Stops a replaced pixel from being matched again: if the system shadow colour
                // were 0xC0C0C0, a 0x808080 pixel would otherwise go on to become the face colour.
                break;
            }
}

void MapFirstPixelToWindow(std::vector<DWORD>& pixels)
{
    if (pixels.empty())
        return;
    // Taken by value before the loop, which overwrites pixels[0] itself. The match includes alpha,
    // so a pixel of the same colour but another opacity stays.
    const DWORD from = pixels[0];
    const DWORD to = ToOpaquePixel(GetSysColor(COLOR_WINDOW));
    for (DWORD& pixel : pixels)
        if (pixel == from)
            pixel = to;
}

// Nearest-neighbour stretch to cx by cy.
std::vector<DWORD> StretchPixels(const std::vector<DWORD>& pixels, int nWidth, int nHeight, int cx, int cy)
{
    std::vector<DWORD> out(size_t(cx) * size_t(cy));
    for (int y = 0; y < cy; ++y) {
        // Multiplying before dividing in 64 bits keeps the precision and cannot overflow an int.
        // Rounding down keeps the index below nHeight: 3 rows stretched to 6 are read as 0, 0, 1,
        // 1, 2, 2.
        const int ySource = int(int64_t(y) * nHeight / cy);
        for (int x = 0; x < cx; ++x)
            out[size_t(y) * cx + x] = pixels[size_t(ySource) * nWidth + int(int64_t(x) * nWidth / cx)];
    }
    return out;
}

bool HasTransparency(const std::vector<DWORD>& pixels)
{
    for (DWORD pixel : pixels)
        if ((pixel >> 24) != 0xFF)
            return true;
    return false;
}

// A bottom-up DIB section of the pixels (0xAARRGGBB, rows top-down).
HBITMAP CreateDibFromPixels(const std::vector<DWORD>& pixels, int nWidth, int nHeight)
{
    const bool bAlpha = HasTransparency(pixels);
    BITMAPINFO bmi{};
    bmi.bmiHeader.biSize = sizeof(BITMAPINFOHEADER);
    bmi.bmiHeader.biWidth = nWidth;
    bmi.bmiHeader.biHeight = nHeight;
    bmi.bmiHeader.biPlanes = 1;
    // Alpha is stored only when some pixel is not fully opaque; otherwise the fourth byte is
    // dropped.
    bmi.bmiHeader.biBitCount = bAlpha ? 32 : 24;
    bmi.bmiHeader.biCompression = BI_RGB;
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    if (hBitmap == nullptr || pBits == nullptr)
        return nullptr;
    const int nBytesPerPixel = bAlpha ? 4 : 3;
    // Rows are padded to 32 bits: 3 pixels of 24 bits are 9 bytes and take 12. This must agree
    // with the layout CreateDIBSection uses.
    const size_t nStride = ((size_t(nWidth) * nBytesPerPixel * 8 + 31) / 32) * 4;
    for (int y = 0; y < nHeight; ++y) {
        // The positive height above makes the section bottom-up, so picture row 0 goes into the
        // last stored row.
        BYTE* pRow = static_cast<BYTE*>(pBits) + size_t(nHeight - 1 - y) * nStride;
        const DWORD* pSource = pixels.data() + size_t(y) * nWidth;
        for (int x = 0; x < nWidth; ++x, pRow += nBytesPerPixel) {
            const DWORD pixel = pSource[x];
            pRow[0] = BYTE(pixel);
            pRow[1] = BYTE(pixel >> 8);
            pRow[2] = BYTE(pixel >> 16);
            if (bAlpha)
                pRow[3] = BYTE(pixel >> 24);
        }
    }
    return hBitmap;
}

HBITMAP CreateBitmapFromImage(const CImageData& image, int cx, int cy, UINT fuLoad)
{
    if (image.IsEmpty())
        return nullptr;
    // A copy of the first frame, since the colour mapping below writes into it.
    std::vector<DWORD> pixels = image.m_arrFrames[0].m_arrPixels;
    if (fuLoad & LR_LOADMAP3DCOLORS)
        MapThreeDColors(pixels);
    // Runs after the 3-D mapping and so compares mapped colours: with both flags and a first pixel
    // of 0xC0C0C0, every pixel that now has the face colour turns into the window colour.
    if (fuLoad & LR_LOADTRANSPARENT)
        MapFirstPixelToWindow(pixels);
    int nWidth = image.m_nWidth;
    int nHeight = image.m_nHeight;
    if ((cx > 0 && cx != nWidth) || (cy > 0 && cy != nHeight)) {
        // A size of 0 keeps that side as it is, without regard to proportions: a 16 by 16 picture
        // loaded with cx 32 and cy 0 becomes 32 by 16.
        const int cxTarget = cx > 0 ? cx : nWidth;
        const int cyTarget = cy > 0 ? cy : nHeight;
        // Checked before the stretch allocates its buffer; the product is formed in size_t because
        // two ints could overflow.
        if (size_t(cxTarget) * size_t(cyTarget) > kMaxImagePixels)
            return nullptr;
        pixels = StretchPixels(pixels, nWidth, nHeight, cxTarget, cyTarget);
        nWidth = cxTarget;
        nHeight = cyTarget;
    }
    return CreateDibFromPixels(pixels, nWidth, nHeight);
}

HBITMAP LoadBitmapResource(HINSTANCE hInstance, LPCWSTR pszName, int cx, int cy, UINT fuLoad)
{
    const BYTE* pData = nullptr;
    size_t nSize = 0;
    // The name must be an id packed into the pointer; the test comes first so that a real string
    // pointer is never cut down to a UINT and looked up.
    if (!IS_INTRESOURCE(pszName)
        || !LumoraFindBitmapResource(hInstance, UINT(reinterpret_cast<ULONG_PTR>(pszName)), &pData, &nSize)) {
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return nullptr;
    }
    CImageData image;
    if (LoadImageFromMemory(pData, nSize, image) != ImageError::None) {
        SetLastError(ERROR_INVALID_DATA);
        return nullptr;
    }
    return CreateBitmapFromImage(image, cx, cy, fuLoad);
}

HBITMAP LoadBitmapFile(LPCWSTR pszPath, int cx, int cy, UINT fuLoad)
{
    CImageData image;
    // An id is refused before it could be read as a path. Unreadable and undecodable files report
    // the same error.
    if (pszPath == nullptr || IS_INTRESOURCE(pszPath) || LoadImageFromFile(pszPath, image) != ImageError::None) {
        SetLastError(ERROR_FILE_NOT_FOUND);
        return nullptr;
    }
    return CreateBitmapFromImage(image, cx, cy, fuLoad);
}

} // namespace
} // namespace lumora::bitmapresource

void LumoraRegisterBitmaps(const BitmapResourceEntry* pEntries, size_t nCount)
{
    if (pEntries == nullptr)
        return;
    auto& bitmaps = lumora::bitmapresource::ProgramBitmaps();
    std::lock_guard<std::mutex> lock(bitmaps.mutex);
    // Only the entries are copied, not the bytes they point to. emplace leaves an existing id
    // alone, which is what keeps the first registration.
    for (size_t i = 0; i < nCount; ++i)
        if (pEntries[i].pData != nullptr && pEntries[i].nSize > 0)
            bitmaps.index.emplace(pEntries[i].nID, pEntries[i]);
}

bool LumoraFindBitmapResource(HINSTANCE hInstance, UINT nID, const BYTE** ppData, size_t* pnSize)
{
    BitmapResourceEntry entry{};
    const bool bFound = lumora::bitmapresource::IsProgramModule(hInstance)
                            ? lumora::bitmapresource::FindProgramBitmap(nID, entry)
                            : lumora::bitmapresource::FindLibraryBitmap(hInstance, nID, entry);
    // Both outputs are optional and are written on failure too, as null and 0, so callers never
    // see stale values.
    if (ppData != nullptr)
        *ppData = bFound ? entry.pData : nullptr;
    if (pnSize != nullptr)
        *pnSize = bFound ? entry.nSize : 0;
    return bFound;
}

HBITMAP LoadBitmap(HINSTANCE hInstance, LPCWSTR pszBitmapName)
{
    return lumora::bitmapresource::LoadBitmapResource(hInstance, pszBitmapName, 0, 0, LR_DEFAULTCOLOR);
}

namespace lumora::bitmapresource {
namespace {

// Returns a reference, so the setter and LoadImage share the slot. Every type but IMAGE_CURSOR
// lands in the icon slot; callers check the type first.
LumoraImageLoader& ImageLoader(UINT nType)
{
    static LumoraImageLoader s_arrLoaders[2] = {nullptr, nullptr};  // icons, cursors
    return s_arrLoaders[nType == IMAGE_CURSOR ? 1 : 0];
}

} // namespace
} // namespace lumora::bitmapresource

BOOL LumoraSetImageLoader(UINT nType, LumoraImageLoader pfnLoader)
{
    if (nType != IMAGE_ICON && nType != IMAGE_CURSOR)
        return FALSE;
    lumora::bitmapresource::ImageLoader(nType) = pfnLoader;
    return TRUE;
}

HANDLE LoadImage(HINSTANCE hInstance, LPCWSTR pszName, UINT nType, int cx, int cy, UINT fuLoad)
{
    if ((nType == IMAGE_ICON || nType == IMAGE_CURSOR) && cx >= 0 && cy >= 0) {
        // Without a loader, control falls through to the check below, which rejects everything but
        // bitmaps.
        if (LumoraImageLoader pfnLoader = lumora::bitmapresource::ImageLoader(nType))
            return pfnLoader(hInstance, pszName, nType, cx, cy, fuLoad);
    }
    if (nType != IMAGE_BITMAP || cx < 0 || cy < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    if (fuLoad & LR_LOADFROMFILE)
        return lumora::bitmapresource::LoadBitmapFile(pszName, cx, cy, fuLoad);
    return lumora::bitmapresource::LoadBitmapResource(hInstance, pszName, cx, cy, fuLoad);
}

// The resource handle's bitmap first (a language library's), then the program's own.
BOOL CBitmap::LoadBitmap(UINT nIDResource)
{
    // An object that already holds a bitmap is refused, so its handle is not overwritten.
    if (m_hObject != nullptr)
        return FALSE;
    LPCWSTR pszName = MAKEINTRESOURCE(nIDResource);
    HBITMAP hBitmap = ::LoadBitmap(AfxGetResourceHandle(), pszName);
    // Any failure of the first load leads here, undecodable bytes as well as a missing id.
    if (hBitmap == nullptr)
        hBitmap = ::LoadBitmap(nullptr, pszName);
    return hBitmap != nullptr && Attach(hBitmap);
}
