#pragma once
// What stands behind a cursor or icon handle: its picture (straight-alpha colour and an AND
// mask), its hot spot, where it came from, and the GDI bitmaps it is drawn from, made when it
// is first drawn. Only the cursor and icon sources include this.

#include <memory>
#include <vector>

#include "platform/base/WinTypes.h"
#include "platform/ui/Cursor.h"

namespace lumora::icon {

// A cursor or icon picture, rows top-down.
struct CIconPicture {
    int nWidth = 0;
    int nHeight = 0;
    // 0xAARRGGBB with straight alpha. For a picture without alpha this is the XOR image
    // (alpha 0) that is inverted over the background where the mask keeps it.
    std::vector<DWORD> arrColor;
    std::vector<BYTE> arrMask;  // 1 where the AND mask keeps the background
    bool bAlpha = false;        // drawn by blending its alpha; otherwise mask, then XOR
    bool bMonochrome = false;   // made from a double-height mask alone

    bool IsValid() const
    {
        return nWidth > 0 && nHeight > 0 && arrColor.size() == size_t(nWidth) * size_t(nHeight) &&
               arrMask.size() == arrColor.size();
    }
    // The picture as it looks over a light background, straight alpha: what a host shows.
    std::vector<DWORD> Shown() const;
};

// The GDI bitmaps a picture is drawn with; made on first use, freed with the handle.
struct CIconBitmaps {
    HBITMAP hbmBlend = nullptr;  // 32 bits, premultiplied, for AlphaBlend
    HBITMAP hbmImage = nullptr;  // 32 bits, the XOR image with a clear spare byte
    HBITMAP hbmMask = nullptr;   // 32 bits, white where the background stays, black elsewhere
};

class CIconData {
public:
    CIconData() = default;
    ~CIconData();
    CIconData(const CIconData&) = delete;
    CIconData& operator=(const CIconData&) = delete;

    LumoraCursorInfo m_info;
    CIconPicture m_picture;
    std::vector<DWORD> m_arrShown;  // m_picture.Shown(), kept for the host
    UINT m_nSerial = 0;             // never reused, so a host may cache by it
    bool m_bShared = false;         // loaded by id: DestroyIcon and DestroyCursor leave it
    HMODULE m_hModule = nullptr;    // the module it was loaded from, when shared

    // Null when the bitmaps cannot be made.
    const CIconBitmaps* Bitmaps();
    void SetPicture(CIconPicture picture);

private:
    CIconBitmaps m_bitmaps;
    bool m_bBitmapsMade = false;
};

// The data of a live handle, or null.
CIconData* FromHandle(HICON hIcon);
HICON ToHandle(const CIconData* pData);
// Takes a new handle for the data; the table owns it from then on.
HICON AddHandle(std::unique_ptr<CIconData> pData);
// The shared handle loaded from a module by id and kind, or null.
HICON FindShared(HMODULE hModule, UINT_PTR nID, bool bIcon);
// The shared handle of a cursor or icon resource: loaded once from the module's table (a
// library's, then the program's own), the same handle after. Null when neither has the id.
HICON LoadSharedResource(HINSTANCE hInstance, UINT nID, bool bIcon);
// Frees a handle that is not shared; false for a shared or unknown one.
bool DestroyHandle(HICON hIcon);

// The system cursor picture of an id (kIdcArrow ...) and the system icon picture of an id
// (IDI_APPLICATION ...), 32 by 32.
CIconPicture SystemCursorPicture(UINT_PTR nID);
CIconPicture SystemIconPicture(UINT_PTR nID);
POINT SystemCursorHotSpot(UINT_PTR nID);

// A picture from straight-alpha pixels: the mask is where alpha is 0.
CIconPicture PictureFromPixels(int nWidth, int nHeight, std::vector<DWORD> arrPixels);
// A picture resampled to cx by cy (area average, so it stays clean when made smaller).
CIconPicture ResamplePicture(const CIconPicture& picture, int cx, int cy);

} // namespace lumora::icon
