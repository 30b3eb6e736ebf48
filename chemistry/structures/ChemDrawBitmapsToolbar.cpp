// The chemistry bar's own pictures: each button shows what it makes, drawn by the structure's
// drawing: a bond of its style, a ring as its template lays it out, the ellipse ring, a label
// and a template of the library.
#include "chemistry/structures/ChemDrawBitmaps.h"

#include <algorithm>
#include <cmath>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/CDBase.h"
#include "chemistry/structures/CDRingTemlete.h"
#include "chemistry/structures/ChemStripDrawing.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/structures/StructureBuilder.h"

namespace chem_draw_bitmaps_toolbar {

using namespace chem_strip_drawing;

enum class PictureKind { Bond, Label, Ring, Ellipse, Template };

struct ToolbarPicture {
    UINT nCommand;
    PictureKind kind;
    int nStyle;   // the bond style, the ring template's kind, the label preset
    int nCount;   // the ring's atoms, the template's number
};

constexpr int kLabelPresetFirstCommand = 35232;
constexpr UINT kLabelGroupsCommand = 35231;
constexpr int kPolygonPictureSides = 8;
// The template library shows naphthalene, of the aromatic templates.
constexpr int kLibraryPictureTemplate = 45;

const ToolbarPicture kPictures[] = {
    {35000, PictureKind::Bond, kBondSingle, 0},
    {35001, PictureKind::Bond, kBondDouble, 0},
    {35002, PictureKind::Bond, kBondTriple, 0},
    {35003, PictureKind::Bond, kBondBold, 0},
    {35004, PictureKind::Bond, kBondWedge, 0},
    {35006, PictureKind::Bond, kBondHashedWedge, 0},
    {kLabelGroupsCommand, PictureKind::Label, 35240 - kLabelPresetFirstCommand, 0},   // "OH"
    {35030, PictureKind::Ring, kChemTemplateRing, 3},
    {35031, PictureKind::Ring, kChemTemplateRing, 4},
    {35032, PictureKind::Ring, kChemTemplateRing, 5},
    {35033, PictureKind::Ring, kChemTemplateRing, 6},
    {35065, PictureKind::Ring, kChemTemplateRing, kPolygonPictureSides},
    {35025, PictureKind::Ellipse, 0, 0},
    {35036, PictureKind::Ring, kChemTemplateAlternating, 5},
    {35037, PictureKind::Ring, kChemTemplateAlternating, 6},
    {35038, PictureKind::Ring, kChemTemplateCircled, 6},
    {35224, PictureKind::Template, 0, kLibraryPictureTemplate},
};

// A bond rising to the right at 45 degrees, its first atom at the origin.
void BuildBond(CCDCollect* pStructure, int nStyle, int nBondLength)
{
    const int nStep = static_cast<int>(std::lround(nBondLength / std::sqrt(2.0)));
    CStructureBuilder builder(pStructure);
    builder.AddBond(builder.AddAtom(POINT{0, 0}), builder.AddAtom(POINT{nStep, -nStep}), nStyle);
    builder.Finish();
}

BOOL BuildLabel(CCDCollect* pStructure, int nPreset)
{
    CString strText, strCodes;
    if (!GetLabelPreset(nPreset, &strText, &strCodes))
        return FALSE;
    CStructureBuilder builder(pStructure);
    builder.AddLabel(builder.AddAtom(POINT{0, 0}), strText, strCodes);
    builder.Finish();
    return TRUE;
}

// The ring pressed once at the origin, as its button lays it out.
BOOL BuildRing(CCDCollect* pStructure, int nKind, int nCount)
{
    pStructure->SetDrawingType(kTypeIdChemRingTemplate, nKind);
    pStructure->SetDrawingTemplate(nCount, CString(), nullptr);
    if (pStructure->BeginDrawing(0, 0, 0) == 0)
        return FALSE;
    pStructure->EndDrawing(0, 0, 0);
    return pStructure->GetElementCount() > 0;
}

// An ellipse half again as wide as high.
void BuildEllipse(CCDCollect* pStructure, int nBondLength)
{
    CStructureBuilder builder(pStructure);
    builder.AddEllipse(RECT{0, 0, nBondLength * 3 / 2, nBondLength});
    builder.Finish();
}

BOOL BuildPicture(CCDCollect* pStructure, const ToolbarPicture& picture, int nBondLength)
{
    switch (picture.kind) {
    case PictureKind::Bond:
        BuildBond(pStructure, picture.nStyle, nBondLength);
        return TRUE;
    case PictureKind::Label:
        return BuildLabel(pStructure, picture.nStyle);
    case PictureKind::Ring:
        return BuildRing(pStructure, picture.nStyle, picture.nCount);
    case PictureKind::Ellipse:
        BuildEllipse(pStructure, nBondLength);
        return TRUE;
    case PictureKind::Template:
        return AddChemTemplate(pStructure, picture.nCount, POINT{0, 0}, nBondLength);
    }
    return FALSE;
}

// The default bond length for the scope; ring templates lay their rings out with it.
class CBondLengthScope {
public:
    explicit CBondLengthScope(int nLength) : m_nSaved(GetBondDefaults().nBondLineLen) { GetBondDefaults().nBondLineLen = nLength; }
    ~CBondLengthScope() { GetBondDefaults().nBondLineLen = m_nSaved; }
    CBondLengthScope(const CBondLengthScope&) = delete;
    CBondLengthScope& operator=(const CBondLengthScope&) = delete;

private:
    int m_nSaved;
};

} // namespace chem_draw_bitmaps_toolbar

const std::vector<UINT>& GetChemDrawToolbarCommands()
{
    using namespace chem_draw_bitmaps_toolbar;
    static const std::vector<UINT> s_arr = [] {
        std::vector<UINT> arr;
        for (const ToolbarPicture& picture : kPictures)
            arr.push_back(picture.nCommand);
        return arr;
    }();
    return s_arr;
}

// The pictures are drawn with bonds half the given length, rings laid out with them too: so a
// picture of 16 pixels is drawn near full size and the lines of a multiple bond stay apart.
std::vector<BYTE> DrawChemDrawToolbarStrip(CDocumentSite* pDoc, int nBondLength)
{
    using namespace chem_draw_bitmaps_toolbar;
    constexpr int nSide = kChemGroupImageSize;
    const int nPictureBond = std::max(1, nBondLength / 2);
    CBondLengthScope scope(nPictureBond);
    CStripSurface surface(nSide * static_cast<int>(std::size(kPictures)), nSide);
    if (!surface.IsValid())
        return {};
    for (size_t i = 0; i < std::size(kPictures); ++i) {
        StructurePtr pStructure = NewStructure(pDoc);
        if (pStructure == nullptr || !BuildPicture(pStructure.get(), kPictures[i], nPictureBond))
            return {};
        const int x = nSide * static_cast<int>(i);
        DrawFitted(pStructure.get(), surface.DC(), RECT{x, 0, x + nSide, nSide});
    }
    return surface.ToMaskedBmp(kChemToolbarMaskColour);
}
