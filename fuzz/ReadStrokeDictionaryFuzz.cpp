// Feeds arbitrary bytes to the stroke dictionary's reader and in-place writer as the working
// copy. A record the object cannot hold, a header that differs or an index entry of another
// code makes the read answer 0 with the object unchanged; a read that answers 1 holds at most
// 30 strokes and 1024 points of the code asked for; whatever was read draws in every display
// mode and frame; a saved order reads back.

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <vector>

#include "Pg/shapes/ChineseStroke.h"
#include "Pg/shapes/StrokeDictionary.h"
#include "fuzz/FuzzSetup.h"
#include "platform/base/Path.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace {

constexpr int kSurfaceSize = 48;
constexpr RECT kBox = {2, 2, 46, 46};
// Modes that draw every stroke, a part of them and none.
constexpr WORD kModes[] = {1, 4, 7};

void Trap(bool bBroken)
{
    if (bBroken)
        __builtin_trap();
}

void DrawEverything(CChineseStroke& stroke)
{
    BITMAPINFO bmi{};
    bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSurfaceSize, -kSurfaceSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* pBits = nullptr;
    HBITMAP hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, &pBits, nullptr, 0);
    CDC dc;
    dc.Attach(CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = SelectObject(dc.m_hDC, hBitmap);
    // The outlines once (they go through the anti-aliased pen, the dearest part), then fills.
    stroke.SetFlags(kStrokeDrawOutlines);
    for (WORD wMode : kModes) {
        stroke.SetDisplayMode(wMode);
        stroke.SetRange(static_cast<BYTE>(stroke.GetStrokeCount() / 2), static_cast<BYTE>(stroke.GetStrokeCount()));
        (void)stroke.DrawStatic(&dc, kBox);
        stroke.SetFlags(0);
    }
    stroke.SetFlashes(1);
    const int nLast = stroke.GetLastFrame();
    for (int nFrame : {0, 1, 2, nLast - 1, nLast, nLast + 1})
        (void)stroke.DrawFrame(&dc, kBox, static_cast<WORD>(nFrame));
    SelectObject(dc.m_hDC, hOld);
    DeleteObject(hBitmap);
}

void TryCode(CChineseStroke& stroke, WORD wCode)
{
    const WORD wBefore = stroke.GetCharacter();
    const int nStrokesBefore = stroke.GetStrokeCount();
    if (stroke.LoadCharStrokes(wCode) == 0) {
        Trap(stroke.GetCharacter() != wBefore || stroke.GetStrokeCount() != nStrokesBefore);
        return;
    }
    Trap(stroke.GetCharacter() != wCode || stroke.GetStrokeCount() > kStrokeMaxStrokes ||
         stroke.GetPointCount() > kStrokeMaxPoints);
    DrawEverything(stroke);
    LONG order[kStrokeMaxStrokes];
    for (int i = 0; i < stroke.GetStrokeCount(); ++i)
        order[i] = stroke.GetStrokeCount() - 1 - i;
    if (stroke.SaveCharStrokes(order) != 0) {
        const int nStrokes = stroke.GetStrokeCount();
        Trap(stroke.LoadCharStrokes(wCode) == 0 || stroke.GetStrokeCount() != nStrokes);
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    {
        std::ofstream out(lumora::NativePath(StrokeDictionaryPath()), std::ios::binary | std::ios::trunc);
        out.write(reinterpret_cast<const char*>(pData), static_cast<std::streamsize>(nSize));
    }
    CChineseStroke stroke;
    Trap(stroke.GetStrokeCount() > kStrokeMaxStrokes || stroke.GetPointCount() > kStrokeMaxPoints);
    // The code the first index entry names, and two of the range.
    const WORD wFirst = nSize >= kStrokeIndexOffset + 2
                            ? static_cast<WORD>(pData[kStrokeIndexOffset] | (pData[kStrokeIndexOffset + 1] << 8))
                            : kStrokeFirstCode;
    for (WORD wCode : {wFirst, WORD{0xCAAE}, kStrokeLastCode, WORD{0}})
        TryCode(stroke, wCode);
    return 0;
}
