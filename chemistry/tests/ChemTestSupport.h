#pragma once
// A document for the structure tests: the registered types, the built-in bond values, one
// slide, and helpers that build atoms, bonds and chains in a structure.

#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "app/QLDoc.h"
#include "chemistry/structures/CDBondIF.h"
#include "chemistry/structures/CDCollect.h"
#include "chemistry/structures/CDPointIF.h"
#include "framework/DrawableObjView.h"

class CRichTextObj;

namespace chemtest {

// A view link that reports the structures it is told as selected, and the rotate mode.
class CTestViewLink : public CObjectViewLink {
public:
    BOOL IsRotateMode() const override { return m_bRotate; }
    BOOL IsObjectSelected(const CDrawableObj* pObject) const override
    {
        return std::find(m_arrSelected.begin(), m_arrSelected.end(), pObject) != m_arrSelected.end() ? TRUE : FALSE;
    }
    BOOL m_bRotate = FALSE;
    std::vector<const CDrawableObj*> m_arrSelected;
};

class ChemTest : public ::testing::Test {
protected:
    void SetUp() override;
    void TearDown() override;

    // A structure on the slide (not listed there unless bOnPage).
    CCDCollect* NewStructure(BOOL bOnPage = FALSE);
    CCDPointIF* AddAtom(CCDCollect* pStructure, POINT pt);
    CCDBondIF* AddBond(CCDCollect* pStructure, CCDPointIF* pFirst, CCDPointIF* pSecond, int nStyle = kBondSingle);
    // Atoms at the points joined in a row by bonds of the style; the atoms come back in order.
    std::vector<CCDPointIF*> AddChain(CCDCollect* pStructure, const std::vector<POINT>& arrPoints,
                                      int nStyle = kBondSingle, BOOL bClosed = FALSE);
    int CountOfType(const CCDCollect* pStructure, WORD wType) const;
    CRichTextObj* Slides() const;

    CQLDoc* m_pDoc = nullptr;
    CTestViewLink m_link;
    std::vector<CCDCollect*> m_arrLoose;   // owned: structures not on the page
    bool m_bRegistered = false;
};

// A regular hexagon of the given circumradius about the centre, the first corner straight up.
std::vector<POINT> HexagonPoints(POINT centre, int nRadius);

} // namespace chemtest
