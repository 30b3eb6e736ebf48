#include "samples/SampleDeckChemistry.h"

#include <vector>

#include "app/DrawingDefaults.h"
#include "app/QLDoc.h"
#include "chemistry/structures/CDRingTemlete.h"
#include "chemistry/structures/ChemTemplateTable.h"
#include "chemistry/structures/StructureBuilder.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"

namespace {

constexpr POINT kBenzeneCentre = {2300, 4800};
constexpr int kBenzeneRadius = 850;
// The chain: a bracket opening across its first bond and one closing across its last, the
// stereo bonds between them.
const std::vector<POINT> kChainPoints = {{3750, 4900}, {4350, 4900}, {4900, 4550},
                                         {5450, 4900}, {6000, 4550}, {6600, 4550}};
constexpr int kChainStyles[] = {kBondBracketOpen, kBondWedge, kBondHashedWedge, kBondWavy, kBondBracketClose};
// 1/100 mm.
constexpr int kDotRadius = 90;
constexpr COLORREF kDotColour = RGB(200, 30, 30);
constexpr POINT kCrossing[2][2] = {{{7200, 3900}, {8900, 5700}}, {{7200, 5700}, {8900, 3900}}};
// An aromatic ring drawn with its inner circle, and a turned orbital with a cross.
constexpr POINT kAromaticCentre = {5100, 6450};
constexpr int kAromaticRadius = 700;
constexpr int kAromaticCircleRadius = 420;
constexpr RECT kOrbitalBox = {7300, 6150, 8900, 6750};
constexpr int kOrbitalAngle = 3000;
constexpr COLORREF kOrbitalFill = RGB(205, 225, 250);

CCDCollect* NewStructure(CQLDoc& doc, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CCDCollect::kTypeId;
    auto* pStructure = dynamic_cast<CCDCollect*>(CreateDrawableObject(&doc, &create));
    if (pStructure != nullptr)
        pStructure->SetPageIndex(nPage);
    return pStructure;
}

// Bonds 1, 3 and 5 of the ring are double; their second lines lie inside it.
void BuildBenzene(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    std::vector<CCDPointIF*> arrAtoms;
    for (POINT pt : RegularPolygonPoints(kBenzeneCentre, kBenzeneRadius, 6))
        arrAtoms.push_back(builder.AddAtom(pt));
    for (size_t i = 0; i < arrAtoms.size(); ++i)
        builder.AddBond(arrAtoms[i], arrAtoms[(i + 1) % arrAtoms.size()], i % 2 == 0 ? kBondDouble : kBondSingle);
    builder.Finish();
}

void BuildStereoChain(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    std::vector<CCDPointIF*> arrAtoms;
    for (POINT pt : kChainPoints)
        arrAtoms.push_back(builder.AddAtom(pt));
    for (size_t i = 0; i + 1 < arrAtoms.size(); ++i)
        builder.AddBond(arrAtoms[i], arrAtoms[i + 1], kChainStyles[i]);
    CCDPointIF* pDotted = arrAtoms.back();
    pDotted->SetDotRadius(kDotRadius);
    pDotted->GetFill().crColor = kDotColour;
    pDotted->GetLineStyle().crColor = kDotColour;
    pDotted->UpdateBounds();
    builder.Finish();
}

// The later bond cuts a white gap into the earlier where they cross.
void BuildCrossing(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    for (const auto& line : kCrossing)
        builder.AddBond(builder.AddAtom(line[0]), builder.AddAtom(line[1]), kBondSingle);
    pStructure->Set3DDisplay(TRUE);
    builder.Finish();
}

void BuildAromaticRing(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    builder.AddChain(RegularPolygonPoints(kAromaticCentre, kAromaticRadius, 6), kBondSingle, /*bClosed=*/TRUE);
    const int r = kAromaticCircleRadius;
    builder.AddEllipse(RECT{kAromaticCentre.x - r, kAromaticCentre.y - r, kAromaticCentre.x + r, kAromaticCentre.y + r});
    builder.Finish();
}

void BuildOrbital(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    CCDEllipseIF* pOrbital = builder.AddEllipse(kOrbitalBox, kOrbitalAngle, kEllipseMarkCross);
    pOrbital->Fill() = SFillStyle(kFillSolid, kOrbitalFill, 0, -1);
    builder.Finish();
}

// Ethanol as a zigzag CH3-CH2-OH and acetic acid as H3C-COOH: each label is placed by its bond.
constexpr POINT kEthanol[3] = {{1200, 3300}, {1800, 2950}, {2400, 3300}};
constexpr POINT kAceticAcid[2] = {{3500, 3300}, {4300, 3300}};
constexpr POINT kAmmonium = {5600, 3300};

void BuildEthanol(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    const std::vector<CCDPointIF*> arrAtoms =
        builder.AddChain(std::vector<POINT>(std::begin(kEthanol), std::end(kEthanol)));
    builder.AddLabel(arrAtoms.front(), u"CH3", u"\x1\x1\x3");
    builder.AddLabel(arrAtoms.back(), u"OH", u"\x1\x1");
    builder.Finish();
}

void BuildAceticAcid(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    const std::vector<CCDPointIF*> arrAtoms =
        builder.AddChain(std::vector<POINT>(std::begin(kAceticAcid), std::end(kAceticAcid)));
    builder.AddLabel(arrAtoms.front(), u"CH3", u"\x1\x1\x3");
    builder.AddLabel(arrAtoms.back(), u"COOH", u"\x1\x1\x1\x1");
    builder.Finish();
}

// The ammonium ion: a subscript 3 and a superscript charge.
void BuildAmmonium(CCDCollect* pStructure)
{
    CStructureBuilder builder(pStructure);
    builder.AddLabel(builder.AddAtom(kAmmonium), u"NH3+", u"\x1\x1\x3\x2");
    builder.Finish();
}

// "苯环2" pressed once: a six-ring hanging from the press with its circle inside; and alanine,
// the second template of the amino-acid palette, its amino group at the origin.
constexpr POINT kCircledRingPress = {7900, 2700};
constexpr int kAlanineTemplate = 2;
constexpr POINT kAlanineOrigin = {900, 6500};

void BuildCircledRing(CCDCollect* pStructure)
{
    pStructure->SetDrawingType(kTypeIdChemRingTemplate, kChemTemplateCircled);
    pStructure->SetDrawingTemplate(6, CString(), nullptr);
    if (pStructure->BeginDrawing(0, kCircledRingPress.x, kCircledRingPress.y) != 0)
        pStructure->EndDrawing(0, kCircledRingPress.x, kCircledRingPress.y);
}

void BuildAlanine(CCDCollect* pStructure)
{
    (void)AddChemTemplate(pStructure, kAlanineTemplate, kAlanineOrigin, GetBondDefaults().nBondLineLen);
}

} // namespace

BOOL AddChemicalStructures(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    for (void (*pBuild)(CCDCollect*) :
         {&BuildBenzene, &BuildStereoChain, &BuildCrossing, &BuildAromaticRing, &BuildOrbital, &BuildEthanol,
          &BuildAceticAcid, &BuildAmmonium, &BuildCircledRing, &BuildAlanine}) {
        CCDCollect* pStructure = NewStructure(doc, nPage);
        if (pStructure == nullptr)
            return FALSE;
        pBuild(pStructure);
        if (!slides.InsertObject(pStructure)) {
            DestroyDrawableObject(pStructure);
            return FALSE;
        }
    }
    return TRUE;
}
