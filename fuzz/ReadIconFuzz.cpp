// Feeds arbitrary bytes to the icon and cursor readers as LoadImage reads a file: a PNG, .ico
// or .cur, at its own size and at the system size, as an icon and as a cursor, each one
// drawn into a small memory DC and taken apart again. Damage must end in a null handle,
// never in a crash, a hang or an allocation the input size does not justify.

#include <cstddef>
#include <cstdint>
#include <string>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ReaderFuzzSupport.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/Icon.h"
#include "platform/ui/WinUser.h"

namespace read_icon_fuzz {

constexpr int kCanvasSide = 40;
constexpr int kDrawSide = 24;

void DrawAndFree(HICON hIcon)
{
    if (!hIcon)
        return;
    {
        CFuzzCanvas canvas(kCanvasSide, kCanvasSide);
        if (canvas.IsValid()) {
            (void)DrawIconEx(canvas.GetDC(), 1, 1, hIcon, kDrawSide, kDrawSide, 0, nullptr, DI_NORMAL);
            (void)DrawIconEx(canvas.GetDC(), -3, 5, hIcon, kDrawSide, kDrawSide / 2, 0, nullptr, DI_MASK);
        }
    }
    ICONINFO info{};
    if (GetIconInfo(hIcon, &info)) {
        if (info.hbmMask)
            DeleteObject(info.hbmMask);
        if (info.hbmColor)
            DeleteObject(info.hbmColor);
    }
    DestroyIcon(hIcon);
}

}  // namespace read_icon_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const std::u16string strPath = WriteScratchFile("icon.ico", pData, nSize);
    if (strPath.empty())
        return 0;
    const LPCWSTR pszPath = strPath.c_str();
    // The icon nearest the system size, stretched to it, as LoadIcon would show it.
    read_icon_fuzz::DrawAndFree(static_cast<HICON>(
        LumoraLoadIconImage(nullptr, pszPath, IMAGE_ICON, 0, 0, LR_LOADFROMFILE | LR_DEFAULTSIZE)));
    // The largest entry at its own size, as a cursor with the file's hot spot.
    read_icon_fuzz::DrawAndFree(static_cast<HICON>(LumoraLoadIconImage(nullptr, pszPath, IMAGE_CURSOR, 0, 0, LR_LOADFROMFILE)));
    return 0;
}
