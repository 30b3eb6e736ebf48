// The templates of the biochemical palettes: the twenty amino acids, the nucleosides and
// nucleotides of DNA and RNA, and the hexoses in ring form.

#include <array>

#include "chemistry/structures/ChemTemplateSketch.h"

namespace chem_template_biology {

constexpr int kSingle = 0;
constexpr int kDouble = 1;
constexpr int kBold = 4;

// ---- Amino acids: the amino group, the alpha carbon, the carboxyl group; the side chain
// hangs down from the alpha carbon.

struct AminoAcid {
    CChemTemplateSketch sketch;
    int nAlpha = 0;
    int nCarboxyl = 0;
};

AminoAcid Backbone(const char16_t* pszName)
{
    AminoAcid acid{CChemTemplateSketch(pszName)};
    const int nAmino = acid.sketch.Atom(0, 0, u"NH2");
    acid.nAlpha = acid.sketch.Branch(nAmino, 330);
    acid.nCarboxyl = acid.sketch.Branch(acid.nAlpha, 30);
    acid.sketch.Branch(acid.nCarboxyl, 90, u"O", kDouble);
    acid.sketch.Branch(acid.nCarboxyl, 330, u"OH");
    return acid;
}

// A ring of the side chain, hung from the alpha carbon through one carbon.
std::vector<int> SideRing(AminoAcid& acid, int nSize)
{
    return acid.sketch.RingFrom(acid.sketch.Branch(acid.nAlpha, 270), 270, nSize);
}

// A side chain that runs down in a zigzag, the last atom carrying the end group.
ChemTemplateDef Chain(const char16_t* pszName, const std::vector<const char16_t*>& arrLabels)
{
    AminoAcid acid = Backbone(pszName);
    if (!arrLabels.empty())
        acid.sketch.Zigzag(acid.nAlpha, 270, 330, arrLabels);
    return acid.sketch.Take();
}

// A side chain ending in a forked carbon with two groups.
ChemTemplateDef Forked(const char16_t* pszName, int nSteps, const char16_t* pszLeft, const char16_t* pszRight,
                       int nLeftStyle = kSingle)
{
    AminoAcid acid = Backbone(pszName);
    std::vector<const char16_t*> arrLabels(static_cast<size_t>(nSteps), u"");
    const int nFork = acid.sketch.Zigzag(acid.nAlpha, 270, 330, arrLabels);
    const double dDown = nSteps % 2 == 1 ? 270 : 330;
    acid.sketch.Branch(nFork, dDown - 60, pszLeft, nLeftStyle);
    acid.sketch.Branch(nFork, dDown + 60, pszRight);
    return acid.sketch.Take();
}

ChemTemplateDef Proline()
{
    AminoAcid acid = Backbone(u"脯氨酸");
    CChemTemplateSketch& s = acid.sketch;
    s.SetLabel(0, u"NH");
    s.FusedRing(0, acid.nAlpha, 5, s.X(acid.nCarboxyl), s.Y(acid.nCarboxyl) - 1);
    return s.Take();
}

// A benzyl side chain, with a group para to the chain when given.
ChemTemplateDef Benzyl(const char16_t* pszName, const char16_t* pszPara)
{
    AminoAcid acid = Backbone(pszName);
    CChemTemplateSketch& s = acid.sketch;
    const std::vector<int> ring = SideRing(acid, 6);
    s.Alternate(ring);
    if (pszPara != nullptr)
        s.Branch(ring[3], 270, pszPara);
    return s.Take();
}

ChemTemplateDef Tryptophan()
{
    AminoAcid acid = Backbone(u"色氨酸");
    CChemTemplateSketch& s = acid.sketch;
    const std::vector<int> pyrrole = SideRing(acid, 5);
    s.SetLabel(pyrrole[3], u"NH");
    s.SetBondStyle(pyrrole[0], pyrrole[4], kDouble);
    const std::vector<int> benzene = s.FusedRingOn(pyrrole, 1, 6);
    s.Alternate(benzene, 1);
    return s.Take();
}

ChemTemplateDef Histidine()
{
    AminoAcid acid = Backbone(u"组氨酸");
    CChemTemplateSketch& s = acid.sketch;
    const std::vector<int> ring = SideRing(acid, 5);
    s.SetLabel(ring[1], u"N");
    s.SetLabel(ring[3], u"NH");
    s.SetBondStyle(ring[1], ring[2], kDouble);
    s.SetBondStyle(ring[4], ring[0], kDouble);
    return s.Take();
}

ChemTemplateDef Arginine()
{
    AminoAcid acid = Backbone(u"精氨酸");
    CChemTemplateSketch& s = acid.sketch;
    const int nImino = s.Zigzag(acid.nAlpha, 270, 330, {u"", u"", u"", u"NH"});
    const int nCarbon = s.Branch(nImino, 270);
    s.Branch(nCarbon, 210, u"NH", kDouble);
    s.Branch(nCarbon, 330, u"NH2");
    return s.Take();
}

// ---- Nucleosides and nucleotides: the base above, the sugar below joined at its first carbon.

enum class Base { Adenine, Guanine, Cytosine, Thymine, Uracil };
enum class NucleotideForm { Base, Nucleoside, FivePhosphate, ThreePhosphate };

// A pyrimidine with N1 at the bottom; its index comes back.
int Pyrimidine(CChemTemplateSketch* pSketch, Base base)
{
    const std::vector<int> ring = pSketch->Ring(0, 0, 6, 270);
    // N1, C6, C5, C4, N3, C2 in the ring's order.
    pSketch->SetLabel(ring[0], u"N");
    pSketch->SetBondStyle(ring[1], ring[2], kDouble);
    pSketch->Branch(ring[5], 330, u"O", kDouble);
    if (base == Base::Cytosine) {
        pSketch->SetLabel(ring[4], u"N");
        pSketch->SetBondStyle(ring[3], ring[4], kDouble);
        pSketch->Branch(ring[3], 90, u"NH2");
    } else {
        pSketch->SetLabel(ring[4], u"NH");
        pSketch->Branch(ring[3], 90, u"O", kDouble);
    }
    if (base == Base::Thymine)
        pSketch->Branch(ring[2], 150, u"CH3");
    return ring[0];
}

// A purine with N9 at the bottom; its index comes back.
int Purine(CChemTemplateSketch* pSketch, Base base)
{
    const std::vector<int> imidazole = pSketch->Ring(0, 0, 5, 270);
    // N9, C8, N7, C5, C4; the six-ring goes on C5-C4 as C5, C4, N3, C2, N1, C6.
    pSketch->SetLabel(imidazole[0], u"N");
    pSketch->SetLabel(imidazole[2], u"N");
    pSketch->SetBondStyle(imidazole[1], imidazole[2], kDouble);
    const std::vector<int> six = pSketch->FusedRingOn(imidazole, 3, 6);
    pSketch->SetBondStyle(six[0], six[1], kDouble);
    pSketch->SetLabel(six[2], u"N");
    pSketch->SetBondStyle(six[2], six[3], kDouble);
    if (base == Base::Adenine) {
        pSketch->SetLabel(six[4], u"N");
        pSketch->SetBondStyle(six[4], six[5], kDouble);
        pSketch->Branch(six[5], 90, u"NH2");
    } else {
        pSketch->SetLabel(six[4], u"NH");
        pSketch->Branch(six[5], 90, u"O", kDouble);
        pSketch->Branch(six[3], 0, u"NH2");
    }
    return imidazole[0];
}

ChemTemplateDef Nucleotide(const char16_t* pszName, Base base, NucleotideForm form, BOOL bRibose)
{
    CChemTemplateSketch s(pszName);
    const BOOL bPurine = base == Base::Adenine || base == Base::Guanine;
    const int nLink = bPurine ? Purine(&s, base) : Pyrimidine(&s, base);
    if (form == NucleotideForm::Base) {
        s.SetLabel(nLink, u"NH");
        return s.Take();
    }
    // C1', C2', C3', C4', O4' from the top, clockwise.
    const std::vector<int> sugar = s.RingFrom(nLink, 270, 5);
    s.SetLabel(sugar[4], u"O");
    const int nFive = s.Branch(sugar[3], 210);
    s.Branch(nFive, 150, form == NucleotideForm::FivePhosphate ? u"OPO3H2" : u"OH");
    s.Branch(sugar[2], 300, form == NucleotideForm::ThreePhosphate ? u"OPO3H2" : u"OH");
    if (bRibose)
        s.Branch(sugar[1], 330, u"OH");
    return s.Take();
}

// ---- Hexoses: Haworth rings, the ring oxygen at the back right; up and down for each carbon.

constexpr double kHaworthSquash = 0.45;
constexpr double kHaworthStem = 0.7;

void HaworthGroup(CChemTemplateSketch* pSketch, int nAtom, BOOL bUp, const char16_t* pszLabel)
{
    pSketch->Branch(nAtom, bUp ? 90 : 270, pszLabel, kSingle, kHaworthStem);
}

// Pyranose: O, C1 .. C5; arrUp gives the OH at C1 .. C4 up, bUpper the CH2OH at C5 up.
ChemTemplateDef Pyranose(const std::u16string& strName, const std::array<BOOL, 4>& arrUp, BOOL bCarbinolUp)
{
    CChemTemplateSketch s(strName);
    const std::vector<int> ring = s.Ring(0, 0, 6, 60, kHaworthSquash);
    s.SetLabel(ring[0], u"O");
    for (int i = 1; i <= 3; ++i)
        s.SetBondStyle(ring[static_cast<size_t>(i)], ring[static_cast<size_t>(i + 1)], kBold);
    for (int i = 0; i < 4; ++i)
        HaworthGroup(&s, ring[static_cast<size_t>(i + 1)], arrUp[static_cast<size_t>(i)], u"OH");
    HaworthGroup(&s, ring[5], bCarbinolUp, u"CH2OH");
    return s.Take();
}

// Furanose: O, C1 .. C4; an empty label leaves the carbon bare (a deoxy sugar).
ChemTemplateDef Furanose(const char16_t* pszName, const std::array<const char16_t*, 3>& arrLabels,
                         const std::array<BOOL, 3>& arrUp, const char16_t* pszAnomeric)
{
    CChemTemplateSketch s(pszName);
    const std::vector<int> ring = s.Ring(0, 0, 5, 90, kHaworthSquash * 1.4);
    s.SetLabel(ring[0], u"O");
    s.SetBondStyle(ring[2], ring[3], kBold);
    for (int i = 0; i < 3; ++i) {
        if (arrLabels[static_cast<size_t>(i)][0] != 0)
            HaworthGroup(&s, ring[static_cast<size_t>(i + 1)], arrUp[static_cast<size_t>(i)], arrLabels[static_cast<size_t>(i)]);
    }
    if (pszAnomeric != nullptr)
        HaworthGroup(&s, ring[1], !arrUp[0], pszAnomeric);
    HaworthGroup(&s, ring[4], TRUE, u"CH2OH");
    return s.Take();
}

} // namespace chem_template_biology

void AddAminoAcidTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_biology;
    pTable->push_back(Chain(u"甘氨酸", {}));
    pTable->push_back(Chain(u"丙氨酸", {u"CH3"}));
    pTable->push_back(Chain(u"丝氨酸", {u"", u"OH"}));
    pTable->push_back(Chain(u"半胱氨酸", {u"", u"SH"}));
    pTable->push_back(Forked(u"缬氨酸", 1, u"CH3", u"CH3"));
    pTable->push_back(Forked(u"苏氨酸", 1, u"OH", u"CH3"));
    pTable->push_back(Forked(u"亮氨酸", 2, u"CH3", u"CH3"));
    {
        AminoAcid acid = Backbone(u"异亮氨酸");
        const int nBeta = acid.sketch.Branch(acid.nAlpha, 270);
        acid.sketch.Branch(nBeta, 210, u"CH3");
        acid.sketch.Zigzag(nBeta, 330, 270, {u"", u"CH3"});
        pTable->push_back(acid.sketch.Take());
    }
    pTable->push_back(Chain(u"甲硫氨酸", {u"", u"", u"S", u"CH3"}));
    pTable->push_back(Proline());
    pTable->push_back(Benzyl(u"苯丙氨酸", nullptr));
    pTable->push_back(Benzyl(u"酪氨酸", u"OH"));
    pTable->push_back(Tryptophan());
    pTable->push_back(Chain(u"天冬氨酸", {u"", u"COOH"}));
    pTable->push_back(Chain(u"谷氨酸", {u"", u"", u"COOH"}));
    pTable->push_back(Forked(u"天冬酰胺", 2, u"O", u"NH2", kDouble));
    pTable->push_back(Forked(u"谷氨酰胺", 3, u"O", u"NH2", kDouble));
    pTable->push_back(Chain(u"赖氨酸", {u"", u"", u"", u"", u"NH2"}));
    pTable->push_back(Arginine());
    pTable->push_back(Histidine());
}

void AddNucleotideTemplates(std::vector<ChemTemplateDef>* pTable, BOOL bRibose)
{
    using namespace chem_template_biology;
    struct Named {
        Base base;
        const char16_t* pszName;
    };
    const Named arrDna[] = {{Base::Adenine, u"腺嘌呤"}, {Base::Thymine, u"胸腺嘧啶"}, {Base::Guanine, u"鸟嘌呤"}, {Base::Cytosine, u"胞嘧啶"}};
    const Named arrRna[] = {{Base::Adenine, u"腺嘌呤"}, {Base::Uracil, u"尿嘧啶"}, {Base::Guanine, u"鸟嘌呤"}, {Base::Cytosine, u"胞嘧啶"}};
    const NucleotideForm arrForms[] = {NucleotideForm::Base, NucleotideForm::Nucleoside, NucleotideForm::FivePhosphate,
                                       NucleotideForm::ThreePhosphate};
    for (const Named& named : bRibose ? arrRna : arrDna) {
        for (const NucleotideForm form : arrForms)
            pTable->push_back(Nucleotide(named.pszName, named.base, form, bRibose));
    }
}

void AddHexoseTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_biology;
    // The aldohexoses with their OH at C2, C3, C4 down (TRUE) in the D series.
    struct Aldohexose {
        const char16_t* pszName;
        std::array<BOOL, 3> arrDown;
    };
    const Aldohexose arrSugars[] = {
        {u"阿洛糖", {TRUE, TRUE, TRUE}},   {u"阿卓糖", {FALSE, TRUE, TRUE}}, {u"葡萄糖", {TRUE, FALSE, TRUE}},
        {u"甘露糖", {FALSE, FALSE, TRUE}}, {u"古洛糖", {TRUE, TRUE, FALSE}}, {u"艾杜糖", {FALSE, TRUE, FALSE}},
        {u"半乳糖", {TRUE, FALSE, FALSE}}, {u"塔罗糖", {FALSE, FALSE, FALSE}},
    };
    for (const BOOL bL : {FALSE, TRUE}) {
        for (const Aldohexose& sugar : arrSugars) {
            for (const BOOL bBeta : {FALSE, TRUE}) {
                // alpha-D has the anomeric OH down; the L series mirrors every group.
                const BOOL bAnomericUp = bBeta;
                std::array<BOOL, 4> arrUp = {bAnomericUp, !sugar.arrDown[0], !sugar.arrDown[1], !sugar.arrDown[2]};
                if (bL) {
                    for (BOOL& bUp : arrUp)
                        bUp = !bUp;
                }
                const std::u16string strName = std::u16string(bBeta ? u"β-" : u"α-") + (bL ? u"L-" : u"D-") + sugar.pszName;
                pTable->push_back(Pyranose(strName, arrUp, !bL));
            }
        }
    }
    pTable->push_back(Furanose(u"α-D-呋喃核糖", {u"OH", u"OH", u"OH"}, {FALSE, FALSE, FALSE}, nullptr));
    pTable->push_back(Furanose(u"β-D-呋喃核糖", {u"OH", u"OH", u"OH"}, {TRUE, FALSE, FALSE}, nullptr));
    pTable->push_back(Furanose(u"α-D-脱氧核糖", {u"OH", u"", u"OH"}, {FALSE, FALSE, FALSE}, nullptr));
    pTable->push_back(Furanose(u"β-D-脱氧核糖", {u"OH", u"", u"OH"}, {TRUE, FALSE, FALSE}, nullptr));
    pTable->push_back(Furanose(u"α-D-呋喃阿拉伯糖", {u"OH", u"OH", u"OH"}, {FALSE, TRUE, FALSE}, nullptr));
    pTable->push_back(Furanose(u"β-D-呋喃阿拉伯糖", {u"OH", u"OH", u"OH"}, {TRUE, TRUE, FALSE}, nullptr));
    pTable->push_back(Furanose(u"α-D-呋喃果糖", {u"OH", u"OH", u"OH"}, {FALSE, TRUE, FALSE}, u"CH2OH"));
    pTable->push_back(Furanose(u"β-D-呋喃果糖", {u"OH", u"OH", u"OH"}, {TRUE, TRUE, FALSE}, u"CH2OH"));
}
