/*
 * Draws the chemistry pictures into BMP bytes in memory, and separately loads such files from the
 * program folder as bitmap resources. For drawing, each strip is a row of equal cells on one
 * CStripSurface, and an empty byte vector means failure all the way up to DrawChemDrawBitmaps. For
 * loading, RegisterChemDrawBitmaps goes through the ids, reads the file named after each and
 * passes over those it cannot read. The two halves meet only in the ids, the file names and the
 * order of the pictures within a strip.
 */
#include "chemistry/structures/ChemDrawBitmaps.h"

#include <algorithm>
#include <iterator>

#include "chemistry/structures/CDBondStyleCombo.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDTextIF.h"
#include "chemistry/structures/ChemStripDrawing.h"
#include "chemistry/structures/ChemTemplatePalettes.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/structures/ChemTemplateThumbnail.h"
#include "chemistry/structures/StructureBuilder.h"
#include "platform/base/File.h"
#include "platform/base/Path.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/DrawnBitmap.h"
#include "platform/gdi/Gdi.h"
#include "platform/ui/MFCToolBar.h"

namespace chem_draw_bitmaps {

using namespace chem_strip_drawing;

// The aromatic palette's strip holds the six templates after its cells too.
constexpr UINT kAromaticBitmap = 192;
// Both ends are included, which gives the six extra pictures 45 to 50.
constexpr int kAromaticExtraFirst = 45;
constexpr int kAromaticExtraLast = 50;
// A picture file is a few hundred kilobytes at most; anything larger is not ours.
constexpr ULONGLONG kMaxBitmapFileBytes = 4u << 20;

// The templates a palette's strip shows, one per picture: 0 for a heading cell.
std::vector<int> StripTemplates(const ChemTemplatePalette& palette)
{
    std::vector<int> arr;
    // A heading keeps its slot as 0, so picture i always belongs to cell i. The extra aromatic
    // templates go after the cells for the same reason: they shift no earlier index.
    for (const UINT nCell : palette.arrCells)
        arr.push_back(nCell != 0 ? static_cast<int>(nCell - kChemTemplateCommandBase) : 0);
    if (palette.nBitmap == kAromaticBitmap)
        for (int n = kAromaticExtraFirst; n <= kAromaticExtraLast; ++n)
            arr.push_back(n);
    return arr;
}

// Each template gets a fresh structure and is built at the origin; DrawFitted then places it in
// its cell. With a picture size of 32, cell 3 covers x from 96 to 128. One template that fails to
// build gives up the whole strip, so a partly filled one is not returned.
std::vector<BYTE> DrawPaletteStrip(CDocumentSite* pDoc, const ChemTemplatePalette& palette, int nBondLength)
{
    const std::vector<int> arrTemplates = StripTemplates(palette);
    const int nSide = palette.nPicture;
    CStripSurface surface(nSide * static_cast<int>(arrTemplates.size()), nSide);
    if (!surface.IsValid())
        return {};
    for (size_t i = 0; i < arrTemplates.size(); ++i) {
        if (arrTemplates[i] == 0)
            continue;
        StructurePtr pStructure = NewStructure(pDoc);
        if (pStructure == nullptr || !AddChemTemplate(pStructure.get(), arrTemplates[i], POINT{0, 0}, nBondLength))
            return {};
        const int x = nSide * static_cast<int>(i);
        DrawFitted(pStructure.get(), surface.DC(), RECT{x, 0, x + nSide, nSide});
    }
    return surface.ToMonochromeBmp();
}

// Each preset is hung on a single atom at the origin and drawn into a 60 by 20 cell, so preset 2
// starts at x = 120. The builder is finished before the structure is drawn.
std::vector<BYTE> DrawLabelStrip(CDocumentSite* pDoc)
{
    CStripSurface surface(kChemLabelPictureWidth * kLabelPresetCount, kChemLabelPictureHeight);
    if (!surface.IsValid())
        return {};
    for (int i = 0; i < kLabelPresetCount; ++i) {
        CString strText, strCodes;
        StructurePtr pStructure = NewStructure(pDoc);
        if (pStructure == nullptr || !GetLabelPreset(i, &strText, &strCodes))
            return {};
        CStructureBuilder builder(pStructure.get());
        builder.AddLabel(builder.AddAtom(POINT{0, 0}), strText, strCodes);
        builder.Finish();
        const int x = kChemLabelPictureWidth * i;
        DrawFitted(pStructure.get(), surface.DC(), RECT{x, 0, x + kChemLabelPictureWidth, kChemLabelPictureHeight});
    }
    return surface.ToMonochromeBmp();
}

// Each group's image: its first template in a few strokes, as small as a toolbar image.
std::vector<BYTE> DrawGroupStrip()
{
    const auto& arrPalettes = GetChemTemplatePalettes();
    CStripSurface surface(kChemGroupImageSize * static_cast<int>(arrPalettes.size()), kChemGroupImageSize);
    if (!surface.IsValid())
        return {};
    for (size_t i = 0; i < arrPalettes.size(); ++i) {
        // Leading heading cells are skipped. A palette made only of headings has no template,
        // which leaves pDef null and fails the strip.
        const auto it = std::find_if(arrPalettes[i].arrCells.begin(), arrPalettes[i].arrCells.end(), [](UINT n) { return n != 0; });
        const ChemTemplateDef* pDef = it != arrPalettes[i].arrCells.end() ? FindChemTemplateDef(static_cast<int>(*it - kChemTemplateCommandBase)) : nullptr;
        const int x = kChemGroupImageSize * static_cast<int>(i);
        // The rectangle leaves a one-pixel margin on each side: group 2 occupies the cell from 32
        // to 48 and draws between 33 and 47.
        if (pDef == nullptr || !DrawChemTemplateThumbnail(surface.DC(), *pDef, RECT{x + 1, 1, x + kChemGroupImageSize - 1, kChemGroupImageSize - 1}, RGB(0, 0, 0)))
            return {};
    }
    return surface.ToMonochromeBmp();
}

// The bond page's style list: each style's bond drawn across its picture.
std::vector<BYTE> DrawBondStyleStrip()
{
    // The cell size comes from the combo box that shows the pictures, so the strip follows if its
    // items are resized.
    CStripSurface surface(CCDBondStyleCombo::kPictureWidth * kBondStyleCount, CCDBondStyleCombo::kItemHeight);
    if (!surface.IsValid())
        return {};
    DrawBondStylePictures(surface.DC());
    return surface.ToMaskedBmp(RGB(255, 255, 255));
}

// The commands come in palette order, as the cells of DrawGroupStrip do, so image k belongs to
// command k. Changing one order alone would put the wrong picture on a button.
std::vector<UINT> GroupCommands()
{
    std::vector<UINT> arr;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        arr.push_back(palette.nCommand);
    return arr;
}

std::vector<BYTE> ReadWholeFile(const CString& strPath)
{
    CFile file;
    if (!file.Open(strPath, CFile::modeRead))
        return {};
    const ULONGLONG nLength = file.GetLength();
    // An empty vector is the only failure signal, so a zero-length file counts as unreadable. The
    // upper limit of 4,194,304 bytes also keeps the length within the UINT that Read takes.
    if (nLength == 0 || nLength > kMaxBitmapFileBytes)
        return {};
    std::vector<BYTE> arr(static_cast<size_t>(nLength));
    // A short read is refused as a whole rather than handed on as a truncated picture.
    if (file.Read(arr.data(), static_cast<UINT>(nLength)) != nLength)
        return {};
    return arr;
}

} // namespace chem_draw_bitmaps

std::vector<UINT> GetChemDrawBitmapIds()
{
    std::vector<UINT> arr;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        arr.push_back(palette.nBitmap);
    arr.push_back(kIdbChemLabelGroups);
    arr.push_back(kIdrChemTemplateGroups);
    arr.push_back(kIdbBondStyles);
    return arr;
}

std::vector<ChemDrawBitmap> DrawChemDrawBitmaps(CDocumentSite* pDoc, int nBondLength)
{
    using namespace chem_draw_bitmaps;
    std::vector<ChemDrawBitmap> arr;
    for (const ChemTemplatePalette& palette : GetChemTemplatePalettes())
        arr.push_back({palette.nBitmap, DrawPaletteStrip(pDoc, palette, nBondLength)});
    arr.push_back({kIdbChemLabelGroups, DrawLabelStrip(pDoc)});
    arr.push_back({kIdrChemTemplateGroups, DrawGroupStrip()});
    arr.push_back({kIdbBondStyles, DrawBondStyleStrip()});
    arr.push_back({kIdrChemDrawToolbar, DrawChemDrawToolbarStrip(pDoc, nBondLength)});
    // One empty strip voids the whole set, so a caller gets every picture or none.
    if (std::any_of(arr.begin(), arr.end(), [](const ChemDrawBitmap& b) { return b.arrBmp.empty(); }))
        return {};
    return arr;
}

CString ChemDrawBitmapFileName(UINT nID)
{
    CString str;
    // Id 444 gives "ChemBitmaps/444.bmp".
    str.Format(u"%s/%u.bmp", kChemBitmapFolder, nID);
    return str;
}

int RegisterChemDrawBitmaps()
{
    using namespace chem_draw_bitmaps;
    // The initialiser of a local static runs once; later calls return the first count, and files
    // added meanwhile are not picked up.
    static const int s_nFound = [] {
        // The bytes stay for the run, as the resource table keeps pointers to them.
        static std::vector<std::vector<BYTE>> s_arrFiles;
        static std::vector<BitmapResourceEntry> s_arrEntries;
        for (const UINT nID : GetChemDrawBitmapIds()) {
            std::vector<BYTE> arrBytes = ReadWholeFile(lumora::ProgramFolder() + u"/" + ChemDrawBitmapFileName(nID));
            // A file that cannot be read is left out and the rest still register, so the result
            // may be smaller than the number of ids.
            if (arrBytes.empty())
                continue;
            // A moved vector keeps its bytes where they are.
            s_arrFiles.push_back(std::move(arrBytes));
            s_arrEntries.push_back({nID, s_arrFiles.back().data(), s_arrFiles.back().size()});
        }
        // Registration waits until the loop is done, because adding an entry can move the array
        // whose address is passed here.
        LumoraRegisterBitmaps(s_arrEntries.data(), s_arrEntries.size());
        // The group commands are registered even when no bitmap was found.
        const std::vector<UINT> arrGroups = GroupCommands();
        LumoraRegisterToolBarResource(kIdrChemTemplateGroups, arrGroups.data(), arrGroups.size(), kChemGroupImageSize,
                                      kChemGroupImageSize);
        return static_cast<int>(s_arrEntries.size());
    }();
    return s_nFound;
}
