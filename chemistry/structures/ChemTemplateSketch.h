#pragma once
// Sketches one stored template in bond-length units: atoms placed by direction from others,
// rings drawn free, grown from an atom or fused onto a bond, and the circle of an aromatic
// ring. Directions are in degrees, counter-clockwise from the right, with y growing down.

#include <string>
#include <vector>

#include "chemistry/structures/ChemTemplateTable.h"

class CChemTemplateSketch {
public:
    explicit CChemTemplateSketch(std::u16string strName) { m_def.strName = std::move(strName); }

    int Atom(double x, double y, const char16_t* pszLabel = u"");
    void Bond(int nFirst, int nSecond, int nStyle = 0);
    // A new atom one bond (times dLength) from nFrom in the direction, bonded to it.
    int Branch(int nFrom, double dDegrees, const char16_t* pszLabel = u"", int nStyle = 0, double dLength = 1.0);
    // Atoms in a zigzag from nFrom, each one bond further, the labels of the new atoms in turn
    // (the last one may carry the chain's end group); the last atom's index comes back.
    int Zigzag(int nFrom, double dFirstDegrees, double dSecondDegrees, const std::vector<const char16_t*>& arrLabels);
    // A closed ring of n atoms, one bond a side, about (cx, cy) with its first corner at the
    // angle, its heights times dSquash (a face of a drawn solid seen aslant). The atoms in order.
    std::vector<int> Ring(double cx, double cy, int n, double dFirstDegrees = 90, double dSquash = 1.0);
    // A ring whose first atom hangs one bond from nFrom in the direction, bonded to it.
    std::vector<int> RingFrom(int nFrom, double dDegrees, int n);
    // A ring of n atoms sharing the bond nFirst-nSecond, built on the side away from the point.
    std::vector<int> FusedRing(int nFirst, int nSecond, int n, double dAwayX, double dAwayY);
    // A ring of n atoms sharing the ring's bond from its atom i to atom i + 1, built outside it.
    std::vector<int> FusedRingOn(const std::vector<int>& arrRing, int i, int n);
    // Bonds i -> i + 1 of the ring (its atom order) doubled, starting at nStart, every other one.
    void Alternate(const std::vector<int>& arrRing, int nStart = 0);
    // The circle of an aromatic ring: 3/5 of its apothem.
    void Circle(const std::vector<int>& arrRing);
    void SetLabel(int nAtom, const char16_t* pszLabel);
    void SetBondStyle(int nFirst, int nSecond, int nStyle);

    double X(int nAtom) const { return m_def.arrAtoms[static_cast<size_t>(nAtom)].x; }
    double Y(int nAtom) const { return m_def.arrAtoms[static_cast<size_t>(nAtom)].y; }
    ChemTemplateDef Take() { return std::move(m_def); }

private:
    ChemTemplateDef m_def;
};

// The direction's unit step, y down.
double ChemStepX(double dDegrees);
double ChemStepY(double dDegrees);

// The palette groups, in their order: each appends its templates to the table.
void AddAminoAcidTemplates(std::vector<ChemTemplateDef>* pTable);
void AddAromaticTemplates(std::vector<ChemTemplateDef>* pTable);
void AddBicyclicTemplates(std::vector<ChemTemplateDef>* pTable);
void AddMoleculeTemplates(std::vector<ChemTemplateDef>* pTable);
void AddCyclopentadienylTemplates(std::vector<ChemTemplateDef>* pTable);
void AddCycloalkaneTemplates(std::vector<ChemTemplateDef>* pTable);
void AddNucleotideTemplates(std::vector<ChemTemplateDef>* pTable, BOOL bRibose);
void AddFunctionalGroupTemplates(std::vector<ChemTemplateDef>* pTable);
void AddHexoseTemplates(std::vector<ChemTemplateDef>* pTable);
void AddPolyhedronTemplates(std::vector<ChemTemplateDef>* pTable);
void AddStereocentreTemplates(std::vector<ChemTemplateDef>* pTable);
