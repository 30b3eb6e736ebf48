/*
 * Makes the handle bitmap and the two pattern brushes once and hands out the shared handles.
 * CreateToolResources fills the single holder; the getters only read it and give null until then.
 * Callers must not delete what they get, since the holder's destructor does.
 */
#include "view/ToolResources.h"

#include "platform/base/Module.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/Gdi.h"

namespace tool_resources {

// The checker of the dotted frames: rows of 0x55 and 0xAA, word-aligned.
constexpr WORD kCheckerRows[8] = {0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA, 0x55, 0xAA};

// Kept for the life of the process; the holder deletes them at exit.
struct ToolResourceHolder {
    HBITMAP hHandles = nullptr;
    HBRUSH hHatched = nullptr;
    HBRUSH hDotted = nullptr;
    // Set by the first attempt even if it fails, so a failure is not retried and later calls
    // report the same result.
    BOOL bCreated = FALSE;

    ~ToolResourceHolder()
    {
        for (HGDIOBJ h : {static_cast<HGDIOBJ>(hHandles), static_cast<HGDIOBJ>(hHatched), static_cast<HGDIOBJ>(hDotted)})
            if (h != nullptr)
                ::DeleteObject(h);
    }
};

// Built on the first call, whichever function makes it.
ToolResourceHolder& Holder()
{
    static ToolResourceHolder s_holder;
    return s_holder;
}

// Takes over hBitmap and deletes it: a pattern brush keeps its own copy of the pattern.
HBRUSH MakeBrushFromBitmap(HBITMAP hBitmap)
{
    if (hBitmap == nullptr)
        return nullptr;
    HBRUSH hBrush = ::CreatePatternBrush(hBitmap);
    ::DeleteObject(hBitmap);
    return hBrush;
}

} // namespace tool_resources

BOOL CreateToolResources()
{
    tool_resources::ToolResourceHolder& h = tool_resources::Holder();
    if (h.bCreated)
        return h.hHandles != nullptr && h.hHatched != nullptr && h.hDotted != nullptr;
    h.bCreated = TRUE;
    h.hHandles = ::LoadBitmap(nullptr, MAKEINTRESOURCEW(kIdbToolHandles));
    h.hHatched = tool_resources::MakeBrushFromBitmap(::LoadBitmap(nullptr, MAKEINTRESOURCEW(kIdbHatchPattern)));
    h.hDotted = tool_resources::MakeBrushFromBitmap(::CreateBitmap(8, 8, 1, 1, tool_resources::kCheckerRows));
    return h.hHandles != nullptr && h.hHatched != nullptr && h.hDotted != nullptr;
}

HBITMAP GetToolHandleBitmap()
{
    return tool_resources::Holder().hHandles;
}

HBRUSH GetToolHatchedBrush()
{
    return tool_resources::Holder().hHatched;
}

HBRUSH GetToolDottedBrush()
{
    return tool_resources::Holder().hDotted;
}
