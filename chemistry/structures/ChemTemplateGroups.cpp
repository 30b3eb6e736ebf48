// The templates of the ring, molecule and solid palettes: substituted benzenes and the fused
// aromatics, two-ring systems, small chains with their end groups, cyclopentadienyl rings and
// sandwich compounds, cycloalkanes, functional groups, drawn solids and stereocentres.

#include <string>

#include "chemistry/structures/ChemTemplateSketch.h"

namespace chem_template_groups {

// Bond styles as the sketch stores them. 0 is also the default style of Bond and Branch, and 1 is
// the style that Alternate sets, so kSingle and kDouble have to keep agreeing with the sketch
// class.
constexpr int kSingle = 0;
constexpr int kDouble = 1;
constexpr int kWedge = 7;
constexpr int kDashed = 9;
constexpr int kHashedWedge = 13;

std::u16string Named(const char16_t* pszStem, const char16_t* pszGroup)
{
    // The hyphen goes in only when there is a group, so the bare parent keeps its plain stem: "苯"
    // with an empty group, "苯-CH3" with a methyl.
    return std::u16string(pszStem) + (pszGroup[0] != 0 ? u"-" : u"") + pszGroup;
}

// A benzene ring with its first corner up and a circle-free alternating pattern.
std::vector<int> Benzene(CChemTemplateSketch* pSketch, double cx = 0, double cy = 0)
{
    // Ring steps clockwise on the page, so corner 0 is the top, 1 and 2 are on the right, and 3 is
    // the bottom. Callers pick substituent positions by these indices.
    std::vector<int> ring = pSketch->Ring(cx, cy, 6, 90);
    pSketch->Alternate(ring);
    return ring;
}

// The direction from the ring's centre through corner i of a ring whose first corner is up.
double CornerDirection(int i, int n)
{
    // This has to repeat the angle step of CChemTemplateSketch::Ring, or a branch would not point
    // straight out of the ring. For n = 6, corners 1, 2 and 3 give 30, -30 and -90 degrees.
    return 90.0 - 360.0 * i / n;
}

ChemTemplateDef FusedAcenes(const char16_t* pszName, int nRings, BOOL bAngular)
{
    CChemTemplateSketch s(pszName);
    std::vector<int> ring = Benzene(&s);
    for (int i = 1; i < nRings; ++i) {
        // Linear acenes fuse on the right side; the angular one turns down for its last ring.
        const int nSide = bAngular && i == nRings - 1 ? 2 : 1;
        // The returned ring begins with the two shared atoms, followed by the new ones, so on the
        // next pass side 0 is the bond just fused and nSide is counted from there.
        ring = s.FusedRingOn(ring, nSide, 6);
        s.Alternate(ring, 1);
    }
    return s.Take();
}

// A solid seen aslant: its base and top faces as squashed rings, hidden edges dashed.
struct Face {
    // Parallel arrays: arrBehind[i] tells whether corner arrAtoms[i] lies in the rear half of the
    // face.
    std::vector<int> arrAtoms;
    std::vector<BOOL> arrBehind;
};

// Height of a slanted ring as a share of its width. The sandwich compounds use it for their two
// rings as well.
constexpr double kSolidSquash = 0.35;

// Starts the ring at its lowest corner, nearest the eye, and takes corners higher on the page than
// the centre as the rear ones. The small tolerance keeps corners level with the centre in front
// despite rounding: a square with dTurn 0 has only its top corner behind.
Face SolidFace(CChemTemplateSketch* pSketch, double cy, int n, double dTurn)
{
    Face face;
    face.arrAtoms = pSketch->Ring(0, cy, n, 270 + dTurn, kSolidSquash);
    for (int nAtom : face.arrAtoms)
        face.arrBehind.push_back(pSketch->Y(nAtom) < cy - 1e-6 ? TRUE : FALSE);
    const size_t nSize = face.arrAtoms.size();
    // A face edge is dashed only when both its ends are behind. An unturned triangle gets one
    // dashed edge, between corners 1 and 2, and an unturned square gets none.
    for (size_t i = 0; i < nSize; ++i) {
        if (face.arrBehind[i] && face.arrBehind[(i + 1) % nSize])
            pSketch->SetBondStyle(face.arrAtoms[i], face.arrAtoms[(i + 1) % nSize], kDashed);
    }
    return face;
}

// Joins a face corner to an atom outside the face. Unlike the edges within a face, one rear end is
// enough to dash it.
void Edge(CChemTemplateSketch* pSketch, const Face& face, size_t i, int nOther, BOOL bOtherBehind)
{
    pSketch->Bond(face.arrAtoms[i], nOther, face.arrBehind[i] || bOtherBehind ? kDashed : kSingle);
}

ChemTemplateDef Prism(int n, BOOL bAnti)
{
    // The name has room for one digit, so n is taken modulo 10 and the ten-sided solid's name ends
    // in 0.
    CChemTemplateSketch s(std::u16string(bAnti ? u"反棱柱" : u"棱柱") + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)));
    const Face top = SolidFace(&s, -1.0, n, 0);
    // Both faces start at the same angle in a plain prism, so equal indices lie one above the
    // other. For the anti form the lower face is turned by half a corner step, 60 degrees for n =
    // 3.
    const Face bottom = SolidFace(&s, 1.0, n, bAnti ? 180.0 / n : 0);
    for (size_t i = 0; i < top.arrAtoms.size(); ++i) {
        Edge(&s, top, i, bottom.arrAtoms[i], bottom.arrBehind[i]);
        if (bAnti) {
            const size_t j = (i + top.arrAtoms.size() - 1) % top.arrAtoms.size();
            Edge(&s, top, i, bottom.arrAtoms[j], bottom.arrBehind[j]);
        }
    }
    return s.Take();
}

ChemTemplateDef Pyramid(int n, BOOL bDouble)
{
    CChemTemplateSketch s(std::u16string(bDouble ? u"双锥" : u"棱锥") + std::u16string(1, static_cast<char16_t>(u'0' + n % 10)));
    const Face base = SolidFace(&s, 0.6, n, 0);
    // The apex is 1.6 above the base centre, and the foot of the double form at 2.2 is 1.6 below
    // it, so the two halves match. Both are passed as not behind, which leaves the base corner
    // alone to decide whether an edge is dashed.
    const int nApex = s.Atom(0, -1.0);
    for (size_t i = 0; i < base.arrAtoms.size(); ++i)
        Edge(&s, base, i, nApex, FALSE);
    if (bDouble) {
        const int nFoot = s.Atom(0, 2.2);
        for (size_t i = 0; i < base.arrAtoms.size(); ++i)
            Edge(&s, base, i, nFoot, FALSE);
    }
    return s.Take();
}

} // namespace chem_template_groups

// Appends 30 templates: 12 with at most one group, 12 with two, then three fused systems,
// biphenyl, pyridine and the circled ring. The aromatic palette shows only the first 24, but the
// other six still take up numbers, so adding or removing one here shifts every later group.
void AddAromaticTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    const char16_t* arrSingle[] = {u"", u"CH3", u"OH", u"NH2", u"Cl", u"Br", u"NO2", u"COOH", u"CHO", u"CN", u"OCH3", u"F"};
    for (const char16_t* pszGroup : arrSingle) {
        CChemTemplateSketch s(Named(u"苯", pszGroup));
        const std::vector<int> ring = Benzene(&s);
        if (pszGroup[0] != 0)
            s.Branch(ring[0], 90, pszGroup);
        pTable->push_back(s.Take());
    }
    // Two groups: ortho, meta and para.
    for (const char16_t* pszGroup : {u"CH3", u"OH", u"Cl", u"NO2"}) {
        for (int nSecond = 1; nSecond <= 3; ++nSecond) {
            CChemTemplateSketch s(Named(nSecond == 1 ? u"邻二取代苯" : nSecond == 2 ? u"间二取代苯" : u"对二取代苯", pszGroup));
            const std::vector<int> ring = Benzene(&s);
            s.Branch(ring[0], 90, pszGroup);
            // nSecond is both the loop count and the corner index: 1 is ortho, 2 meta and 3 para.
            // For para the direction is -90 degrees, straight down, opposite the first group.
            s.Branch(ring[static_cast<size_t>(nSecond)], CornerDirection(nSecond, 6), pszGroup);
            pTable->push_back(s.Take());
        }
    }
    pTable->push_back(FusedAcenes(u"萘", 2, FALSE));
    pTable->push_back(FusedAcenes(u"蒽", 3, FALSE));
    pTable->push_back(FusedAcenes(u"菲", 3, TRUE));
    {
        CChemTemplateSketch s(u"联苯");
        const std::vector<int> first = Benzene(&s);
        // Corner 2 points to -30 degrees, and the linking bond leaves in that same direction, so
        // the centres of both rings and the link lie on one line.
        s.Alternate(s.RingFrom(first[2], CornerDirection(2, 6), 6));
        pTable->push_back(s.Take());
    }
    {
        CChemTemplateSketch s(u"吡啶");
        const std::vector<int> ring = Benzene(&s);
        s.SetLabel(ring[3], u"N");
        pTable->push_back(s.Take());
    }
    {
        CChemTemplateSketch s(u"苯环");
        // No Alternate here: the ring keeps its single bonds and the circle stands for the
        // aromatic system.
        s.Circle(s.Ring(0, 0, 6, 90));
        pTable->push_back(s.Take());
    }
}

void AddBicyclicTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    // The first ring size changes slowest, so the 25 templates fill the 5-column palette with one
    // row per first ring. With its range starting at 51, the pair 4-6 is template 51 + 5 + 3 = 59.
    for (int nFirst = 3; nFirst <= 7; ++nFirst) {
        for (int nSecond = 3; nSecond <= 7; ++nSecond) {
            CChemTemplateSketch s(u"二环" + std::u16string(1, static_cast<char16_t>(u'0' + nFirst)) + u"-" +
                                  std::u16string(1, static_cast<char16_t>(u'0' + nSecond)));
            const std::vector<int> ring = s.Ring(0, 0, nFirst, 90);
            s.FusedRingOn(ring, 0, nSecond);
            pTable->push_back(s.Take());
        }
    }
}

void AddMoleculeTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    const char16_t* arrEnds[] = {u"CH3", u"OH", u"COOH", u"CHO", u"NH2", u"Cl", u"O"};
    for (int nCarbons = 2; nCarbons <= 6; ++nCarbons) {
        for (const char16_t* pszEnd : arrEnds) {
            CChemTemplateSketch s(Named(u"碳链", pszEnd) + std::u16string(1, static_cast<char16_t>(u'0' + nCarbons)));
            // A string object, so that the comparisons below test the text and not the address of
            // a literal.
            const std::u16string strEnd = pszEnd;
            // The first carbon is atom 0 and the next one atom 1; the ketone branch relies on that
            // when it names atom 1 directly.
            int nLast = s.Atom(0, 0, u"CH3");
            // Odd steps go down to the right and even ones up, so atom 1 is a low point and a
            // ketone oxygen can hang straight below it. A group added after the chain takes the
            // direction of step nCarbons: three carbons use 330 and 30, and the group leaves at
            // 330.
            for (int i = 1; i < nCarbons; ++i)
                nLast = s.Branch(nLast, i % 2 == 1 ? 330 : 30);
            // A carbon end group is the chain's last carbon; other groups hang on after it,
            // and the oxygen of a ketone on the second carbon.
            if (strEnd == u"O")
                s.Branch(1, 270, pszEnd, kDouble);
            else if (strEnd[0] == u'C' && strEnd != u"Cl")
                s.SetLabel(nLast, pszEnd);
            else
                s.Branch(nLast, nCarbons % 2 == 1 ? 330 : 30, pszEnd);
            pTable->push_back(s.Take());
        }
    }
}

void AddCyclopentadienylTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    const char16_t* arrGroups[] = {u"",     u"CH3", u"Cl",   u"Br",      u"COOH",       u"CHO",       u"OH",
                                   u"NH2",  u"NO2", u"CN",   u"C2H5",    u"OCH3",       u"Si(CH3)3",  u"P(C6H5)2"};
    for (const char16_t* pszGroup : arrGroups) {
        CChemTemplateSketch s(Named(u"环戊二烯基", pszGroup));
        const std::vector<int> ring = s.Ring(0, 0, 5, 90);
        s.Circle(ring);
        if (pszGroup[0] != 0)
            s.Branch(ring[0], 90, pszGroup);
        pTable->push_back(s.Take());
    }
    const char16_t* arrMetals[] = {u"Fe", u"Co", u"Ni", u"Ru", u"Ti", u"Zr", u"Cr", u"Mn", u"V", u"Os", u"Rh", u"Mo", u"W", u"Hf"};
    for (const char16_t* pszMetal : arrMetals) {
        CChemTemplateSketch s(Named(u"茂金属", pszMetal));
        // The upper ring starts at its lowest corner and the lower ring at its highest, so the two
        // front() atoms face the metal at the origin and the dashed bonds run vertically to them.
        const std::vector<int> top = s.Ring(0, -1.6, 5, 270, kSolidSquash);
        const int nMetal = s.Atom(0, 0, pszMetal);
        const std::vector<int> bottom = s.Ring(0, 1.6, 5, 90, kSolidSquash);
        s.Bond(nMetal, top.front(), kDashed);
        s.Bond(nMetal, bottom.front(), kDashed);
        pTable->push_back(s.Take());
    }
}

void AddCycloalkaneTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    for (int n = 3; n <= 8; ++n) {
        for (const char16_t* pszGroup : {u"", u"CH3", u"OH", u"O"}) {
            CChemTemplateSketch s(Named(u"环烷", pszGroup) + std::u16string(1, static_cast<char16_t>(u'0' + n)));
            const std::vector<int> ring = s.Ring(0, 0, n, 90);
            // A one-character group is taken for a ketone oxygen and gets a double bond, so
            // another one-letter group added to the list, such as F, would be doubled too. The
            // second character is read only once the group is known not to be empty.
            if (pszGroup[0] != 0)
                s.Branch(ring[0], 90, pszGroup, pszGroup[1] == 0 ? kDouble : kSingle);
            pTable->push_back(s.Take());
        }
    }
}

void AddFunctionalGroupTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    const char16_t* arrBound[] = {u"OH", u"SH",  u"NH2",  u"F",    u"Cl",    u"Br",    u"I",       u"CN",
                                  u"NO2", u"CHO", u"COOH", u"SO3H", u"OCH3", u"NHCH3", u"N(CH3)2"};
    for (const char16_t* pszGroup : arrBound) {
        CChemTemplateSketch s(Named(u"R", pszGroup));
        s.Branch(s.Atom(0, 0, u"R"), 30, pszGroup);
        pTable->push_back(s.Take());
    }
    const char16_t* arrAcyl[] = {u"H", u"OH", u"OR", u"NH2", u"Cl", u"R", u"NHR", u"NR2", u"SH", u"OCH3", u"CH3", u"Br",
                                 u"F", u"O-", u"ONa"};
    for (const char16_t* pszGroup : arrAcyl) {
        CChemTemplateSketch s(Named(u"RCO", pszGroup));
        // The carbon's bonds leave at 210 degrees back to R, 90 to the oxygen and 330 to the
        // group, which spaces them 120 degrees apart.
        const int nCarbon = s.Branch(s.Atom(0, 0, u"R"), 30);
        s.Branch(nCarbon, 90, u"O", kDouble);
        s.Branch(nCarbon, 330, pszGroup);
        pTable->push_back(s.Take());
    }
}

// The palette range 249 to 273 depends on these counts and their order: 8 prisms, 8 pyramids, 6
// antiprisms and 3 double pyramids.
void AddPolyhedronTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    for (int n = 3; n <= 10; ++n)
        pTable->push_back(Prism(n, FALSE));
    for (int n = 3; n <= 10; ++n)
        pTable->push_back(Pyramid(n, FALSE));
    for (int n = 3; n <= 8; ++n)
        pTable->push_back(Prism(n, TRUE));
    for (int n = 3; n <= 5; ++n)
        pTable->push_back(Pyramid(n, TRUE));
}

void AddStereocentreTemplates(std::vector<ChemTemplateDef>* pTable)
{
    using namespace chem_template_groups;
    const std::vector<const char16_t*> arrSets[] = {
        {u"H", u"OH", u"CH3", u"COOH"}, {u"H", u"NH2", u"CH3", u"COOH"}, {u"H", u"Cl", u"Br", u"F"},
        {u"H", u"OH", u"CH3", u"C2H5"}, {u"H", u"CHO", u"OH", u"CH2OH"},
    };
    // Two groups in the plane, one wedged toward the eye and one hashed away from it.
    const double arrDirections[] = {150, 30, 270 + 30, 270 - 30};
    // Matched by index with arrDirections: entry i styles the bond drawn in direction i.
    const int arrStyles[] = {kSingle, kSingle, kWedge, kHashedWedge};
    for (const std::vector<const char16_t*>& arrGroups : arrSets) {
        // Each turn moves the four groups on by one place while directions and styles stay put. As
        // the groups of a set all differ, one step gives the mirror-image configuration and two
        // steps give the first one again.
        for (size_t nTurn = 0; nTurn < 4; ++nTurn) {
            // The name carries the group drawn at 30 degrees. In turn 1 of the first set that is
            // CH3, with OH at 150, COOH wedged and H hashed. Names can repeat between sets.
            CChemTemplateSketch s(Named(u"立构中心", arrGroups[(nTurn + 1) % 4]));
            const int nCentre = s.Atom(0, 0);
            for (size_t i = 0; i < 4; ++i)
                s.Branch(nCentre, arrDirections[i], arrGroups[(i + nTurn) % 4], arrStyles[i]);
            pTable->push_back(s.Take());
        }
    }
}
