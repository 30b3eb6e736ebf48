/*
 * Supplies the colours and name ids of the colour popups and a GDI palette made from the same
 * table. GetPalette builds that palette on the first request and keeps it in one shared pointer
 * until the owner object is destroyed at exit. Colours and names can be read without it, but
 * GetColourCount gives 0 until it exists. GetPopupTableColour lays a few replacement colours over
 * the shared table.
 */
#include "app/ColorPopupPalettes.h"

#include <memory>
#include <vector>

#include "platform/gdi/Gdi.h"
#include "platform/gdi/GdiObject.h"

namespace {

// The version number GDI expects in a LOGPALETTE.
constexpr WORD kColourPaletteVersion = 0x300;

// The name ids come in three runs: 0 to 12 give 35372 to 35384, 13 to 24 give every second id from
// 35386 to 35408, and from 25 on they follow one by one from 35409, so 39 gives 35423.
constexpr UINT NameIdOf(int nIndex)
{
    if (nIndex <= 12)
        return 35372 + nIndex;
    if (nIndex <= 24)
        return 35386 + 2 * (nIndex - 13);
    return 35409 + (nIndex - 25);
}

#define LUMORA_COLOUR(i, r, g, b) {RGB(r, g, b), NameIdOf(i)}
// Lookups go by position, while the number given to the macro only selects the name id. An entry
// therefore has to stand at the position of its own number.
constexpr ColourTableEntry kSharedTable[kColourTableSize] = {
    LUMORA_COLOUR(0, 0, 0, 0),         LUMORA_COLOUR(1, 165, 42, 0),      LUMORA_COLOUR(2, 0, 64, 64),
    LUMORA_COLOUR(3, 0, 85, 0),        LUMORA_COLOUR(4, 0, 0, 94),        LUMORA_COLOUR(5, 0, 0, 139),
    LUMORA_COLOUR(6, 75, 0, 130),      LUMORA_COLOUR(7, 40, 40, 40),      LUMORA_COLOUR(8, 139, 0, 0),
    LUMORA_COLOUR(9, 255, 104, 32),    LUMORA_COLOUR(10, 139, 139, 0),    LUMORA_COLOUR(11, 0, 147, 0),
    LUMORA_COLOUR(12, 56, 142, 142),   LUMORA_COLOUR(13, 0, 0, 255),      LUMORA_COLOUR(14, 123, 123, 192),
    LUMORA_COLOUR(15, 102, 102, 102),  LUMORA_COLOUR(16, 255, 0, 0),      LUMORA_COLOUR(17, 255, 173, 91),
    LUMORA_COLOUR(18, 50, 205, 50),    LUMORA_COLOUR(19, 60, 179, 113),   LUMORA_COLOUR(20, 51, 204, 204),
    LUMORA_COLOUR(21, 125, 158, 192),  LUMORA_COLOUR(22, 128, 0, 128),    LUMORA_COLOUR(23, 127, 127, 127),
    LUMORA_COLOUR(24, 255, 192, 203),  LUMORA_COLOUR(25, 255, 215, 0),    LUMORA_COLOUR(26, 255, 255, 0),
    LUMORA_COLOUR(27, 0, 255, 0),      LUMORA_COLOUR(28, 0, 255, 255),    LUMORA_COLOUR(29, 0, 204, 255),
    LUMORA_COLOUR(30, 234, 128, 102),  LUMORA_COLOUR(31, 192, 192, 192),  LUMORA_COLOUR(32, 255, 228, 225),
    LUMORA_COLOUR(33, 255, 254, 153),  LUMORA_COLOUR(34, 255, 255, 224),  LUMORA_COLOUR(35, 204, 255, 204),
    LUMORA_COLOUR(36, 204, 255, 255),  LUMORA_COLOUR(37, 153, 204, 255),  LUMORA_COLOUR(38, 204, 153, 255),
    LUMORA_COLOUR(39, 255, 255, 255),
};
#undef LUMORA_COLOUR

struct PopupDifference {
    int nIndex;
    COLORREF crColour;
};
// Only the indices listed here differ: 20 is (51, 204, 204) in the shared table and (127, 255,
// 212) in the popup.
constexpr PopupDifference kPopupDifferences[] = {
    {20, RGB(127, 255, 212)}, {28, RGB(64, 224, 208)},  {29, RGB(192, 255, 255)},
    {30, RGB(72, 0, 72)},     {33, RGB(210, 180, 140)}, {35, RGB(152, 251, 152)},
    {36, RGB(175, 238, 238)}, {37, RGB(104, 131, 139)}, {38, RGB(230, 230, 250)},
};

bool IsColourTableIndex(int nIndex) { return nIndex >= 0 && nIndex < kColourTableSize; }

std::unique_ptr<CPalette> g_pSharedPalette;

std::unique_ptr<CPalette>& SharedPalette() { return g_pSharedPalette; }

// The one object that lives for the program; its destruction at exit deletes the shared
// palette. It is made once the palette exists, so it goes before the drawing layer's tables.
void KeepPaletteOwner()
{
    static CColorPopupPalettes s_owner;
}

} // namespace

// Destroying any instance deletes the shared palette. The pointer is left null, so its own
// destruction later has nothing to delete.
CColorPopupPalettes::~CColorPopupPalettes() { SharedPalette().reset(); }

BOOL CreateColourTablePalette(CPalette& palette, COLORREF (*pcrColourOf)(int nIndex))
{
    // LOGPALETTE already holds one entry, so only the remaining ones are added: 40 entries take 8
    // + 39 * 4 = 164 bytes.
    std::vector<BYTE> arrBytes(sizeof(LOGPALETTE) + (kColourTableSize - 1) * sizeof(PALETTEENTRY));
    auto* pLog = reinterpret_cast<LOGPALETTE*>(arrBytes.data());
    pLog->palVersion = kColourPaletteVersion;
    pLog->palNumEntries = kColourTableSize;
    for (int i = 0; i < kColourTableSize; ++i) {
        // The callback lets the same code fill a palette from another table; GetPopupTableColour
        // has the matching signature.
        const COLORREF cr = pcrColourOf(i);
        pLog->palPalEntry[i] = {GetRValue(cr), GetGValue(cr), GetBValue(cr), 0};
    }
    return palette.CreatePalette(pLog);
}

CPalette* CColorPopupPalettes::GetPalette()
{
    std::unique_ptr<CPalette>& pPalette = SharedPalette();
    if (pPalette != nullptr)
        return pPalette.get();
    auto pNew = std::make_unique<CPalette>();
    // The new palette is stored only once GDI has made it, so a failure returns null and the next
    // call tries again.
    if (!CreateColourTablePalette(*pNew, &CColorPopupPalettes::GetColour))
        return nullptr;
    pPalette = std::move(pNew);
    KeepPaletteOwner();
    return pPalette.get();
}

COLORREF CColorPopupPalettes::GetColour(int nIndex)
{
    // An index outside the table gives white, and GetColourNameId gives 0 for it.
    return IsColourTableIndex(nIndex) ? kSharedTable[nIndex].crColour : RGB(255, 255, 255);
}

UINT CColorPopupPalettes::GetColourNameId(int nIndex)
{
    return IsColourTableIndex(nIndex) ? kSharedTable[nIndex].nNameId : 0;
}

int CColorPopupPalettes::GetColourCount() { return SharedPalette() != nullptr ? kColourTableSize : 0; }

COLORREF GetPopupTableColour(int nIndex)
{
    // An index without a replacement falls through to the shared table: 16 gives (255, 0, 0), and
    // -1 gives white from the range test there.
    for (const PopupDifference& diff : kPopupDifferences) {
        if (diff.nIndex == nIndex)
            return diff.crColour;
    }
    return CColorPopupPalettes::GetColour(nIndex);
}
