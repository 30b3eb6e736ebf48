/*
 * Creates atoms, bonds, ellipses and labels through the element factory, each with a new id, and
 * adds them to the structure given to the constructor. Links are set in both directions: a bond
 * knows its atoms and they know it, and the same holds for a label and its atom. Only the chain
 * method recomputes the structure itself; after the other additions the caller has to call Finish.
 */
#include "chemistry/structures/StructureBuilder.h"

#include <cmath>
#include <numbers>

CCDPointIF* CStructureBuilder::AddAtom(POINT pt)
{
    auto* pAtom = static_cast<CCDPointIF*>(
        CreateElementByType(kTypeIdChemAtom, /*bNewId=*/TRUE, m_pStructure->GetDocument(), m_pStructure));
    pAtom->SetPos(pt);
    pAtom->UpdateBounds();
    m_pStructure->AddElement(pAtom);
    return pAtom;
}

CCDBondIF* CStructureBuilder::AddBond(CCDPointIF* pFirst, CCDPointIF* pSecond, int nStyle)
{
    auto* pBond = static_cast<CCDBondIF*>(
        CreateElementByType(kTypeIdChemBond, /*bNewId=*/TRUE, m_pStructure->GetDocument(), m_pStructure));
    pBond->SetFirstAtom(pFirst);
    pBond->SetSecondAtom(pSecond);
    pBond->SetStyle(nStyle);
    // The mask leaves only the style proper, so a bold bond with flag bits set gets rounded ends
    // too.
    if ((nStyle & kBondStyleMask) == kBondBold)
        pBond->SetRoundedEnds(TRUE);
    pFirst->AddBond(pBond);
    pSecond->AddBond(pBond);
    m_pStructure->AddElement(pBond);
    return pBond;
}

CCDEllipseIF* CStructureBuilder::AddEllipse(const RECT& rc, int nAngle, int nMark)
{
    auto* pEllipse = static_cast<CCDEllipseIF*>(
        CreateElementByType(kTypeIdChemEllipse, /*bNewId=*/TRUE, m_pStructure->GetDocument(), m_pStructure));
    pEllipse->SetRect(rc);
    pEllipse->SetAngle(nAngle);
    pEllipse->SetMark(nMark);
    m_pStructure->AddElement(pEllipse);
    return pEllipse;
}

std::vector<CCDPointIF*> CStructureBuilder::AddChain(const std::vector<POINT>& arrPoints, int nStyle, BOOL bClosed)
{
    std::vector<CCDPointIF*> arrAtoms;
    for (POINT pt : arrPoints)
        arrAtoms.push_back(AddAtom(pt));
    for (size_t i = 0; i + 1 < arrAtoms.size(); ++i)
        AddBond(arrAtoms[i], arrAtoms[i + 1], nStyle);
    // With two atoms the closing bond would repeat the one already there, so closing needs at
    // least three.
    if (bClosed && arrAtoms.size() > 2)
        AddBond(arrAtoms.back(), arrAtoms.front(), nStyle);
    Finish();
    return arrAtoms;
}

std::vector<POINT> RegularPolygonPoints(POINT centre, int nRadius, int nSides)
{
    std::vector<POINT> arr;
    for (int i = 0; i < nSides; ++i) {
        // Starts at -90 degrees, which is up because y grows downwards, and goes clockwise on the
        // screen. Six sides of radius 1000 about (0, 0) begin (0, -1000), (866, -500), (866, 500).
        const double a = -std::numbers::pi / 2 + i * 2 * std::numbers::pi / nSides;
        arr.push_back(POINT{centre.x + static_cast<int>(std::lround(nRadius * std::cos(a))),
                            centre.y + static_cast<int>(std::lround(nRadius * std::sin(a)))});
    }
    return arr;
}

CCDTextIF* CStructureBuilder::AddLabel(CCDPointIF* pAtom, const CString& strText, const CString& strCodes, BYTE byStyle)
{
    auto* pLabel = static_cast<CCDTextIF*>(
        CreateElementByType(kTypeIdChemText, /*bNewId=*/TRUE, m_pStructure->GetDocument(), m_pStructure));
    if (pLabel == nullptr)
        return nullptr;
    m_pStructure->AddElement(pLabel);
    pLabel->SetText(strText, strCodes);
    pLabel->SetStyle(byStyle);
    pLabel->SetAtom(pAtom);
    pAtom->SetLabel(pLabel);
    return pLabel;
}
