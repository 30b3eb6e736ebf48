#pragma once
// Builds a structure element by element from coordinates: atoms, the bonds between them,
// chains, regular rings and ellipses. Used where a structure is made from a description rather than
// drawn (ring templates, the sample deck, measurements).

#include <vector>

#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDEllipseIF.h"
#include "chemistry/structures/CDPointIF.h"
#include "chemistry/structures/CDTextIF.h"

class CStructureBuilder {
public:
    // Elements get new ids from the structure's document.
    explicit CStructureBuilder(CCDCollect* pStructure) : m_pStructure(pStructure) {}

    CCDPointIF* AddAtom(POINT pt);
    CCDBondIF* AddBond(CCDPointIF* pFirst, CCDPointIF* pSecond, int nStyle = kBondSingle);
    // Atoms at the points joined in a row by bonds of the style (and the last to the first
    // when bClosed); the atoms come back in order.
    std::vector<CCDPointIF*> AddChain(const std::vector<POINT>& arrPoints, int nStyle = kBondSingle,
                                      BOOL bClosed = FALSE);
    // An ellipse in the box, turned by nAngle (1/100 degree), with the mark.
    CCDEllipseIF* AddEllipse(const RECT& rc, int nAngle = 0, int nMark = kEllipseMarkNone);
    // A label on the atom: its text, one script code per character (1 normal, 2 superscript,
    // 3 subscript) and its style byte.
    CCDTextIF* AddLabel(CCDPointIF* pAtom, const CString& strText, const CString& strCodes,
                        BYTE byStyle = kLabelStyleAuto);
    // Bounds, selection rectangle and crossings after the additions.
    void Finish() { m_pStructure->RecomputeAll(); }

private:
    CCDCollect* m_pStructure;   // link
};

// The corners of a regular polygon of nSides about the centre, the first straight up.
std::vector<POINT> RegularPolygonPoints(POINT centre, int nRadius, int nSides);
