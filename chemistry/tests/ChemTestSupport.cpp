#include "chemistry/tests/ChemTestSupport.h"

#include <cmath>

#include "app/DrawingDefaults.h"
#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"

namespace chemtest {

void ChemTest::SetUp()
{
    CHeadlessHost::Get().Reset();
    if (!AreObjectTypesRegistered()) {
        RegisterObjectTypes();
        m_bRegistered = true;
    }
    DrawingDefaults defaults;
    SetBuiltInDrawingDefaults(defaults, GetBondDefaults());
    m_pDoc = new CQLDoc;
    m_pDoc->m_bAutoDelete = FALSE;
    SetCurrentDocument(m_pDoc);
    ASSERT_TRUE(m_pDoc->GetDocData()->InitNewDocument());
    m_pDoc->ResetUndoJournal();
    if (Slides() != nullptr && Slides()->GetPageCount() == 0)
        Slides()->InsertEmptyPage(-1);
    SetObjectViewLink(&m_link);
}

void ChemTest::TearDown()
{
    SetObjectViewLink(nullptr);
    for (CCDCollect* pStructure : m_arrLoose)
        DestroyDrawableObject(pStructure);
    m_arrLoose.clear();
    SetCurrentDocument(nullptr);
    delete m_pDoc;
    if (m_bRegistered)
        UnregisterObjectTypes();
    CHeadlessHost::Get().Reset();
}

CRichTextObj* ChemTest::Slides() const
{
    return dynamic_cast<CRichTextObj*>(m_pDoc->GetPageContainer(kContainerSlides));
}

CCDCollect* ChemTest::NewStructure(BOOL bOnPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = m_pDoc;
    create.wTypeId = CCDCollect::kTypeId;
    auto* pStructure = dynamic_cast<CCDCollect*>(CreateDrawableObject(m_pDoc, &create));
    EXPECT_NE(pStructure, nullptr);
    if (pStructure == nullptr)
        return nullptr;
    if (bOnPage && Slides() != nullptr && Slides()->InsertObject(pStructure))
        return pStructure;
    m_arrLoose.push_back(pStructure);
    return pStructure;
}

CCDPointIF* ChemTest::AddAtom(CCDCollect* pStructure, POINT pt)
{
    auto* pAtom = static_cast<CCDPointIF*>(CreateElementByType(kTypeIdChemAtom, TRUE, m_pDoc, pStructure));
    pAtom->SetPos(pt);
    pAtom->UpdateBounds();
    pStructure->AddElement(pAtom);
    return pAtom;
}

CCDBondIF* ChemTest::AddBond(CCDCollect* pStructure, CCDPointIF* pFirst, CCDPointIF* pSecond, int nStyle)
{
    auto* pBond = static_cast<CCDBondIF*>(CreateElementByType(kTypeIdChemBond, TRUE, m_pDoc, pStructure));
    pBond->SetFirstAtom(pFirst);
    pBond->SetSecondAtom(pSecond);
    pBond->SetStyle(nStyle);
    pFirst->AddBond(pBond);
    pSecond->AddBond(pBond);
    pStructure->AddElement(pBond);
    return pBond;
}

std::vector<CCDPointIF*> ChemTest::AddChain(CCDCollect* pStructure, const std::vector<POINT>& arrPoints, int nStyle,
                                            BOOL bClosed)
{
    std::vector<CCDPointIF*> arrAtoms;
    for (POINT pt : arrPoints)
        arrAtoms.push_back(AddAtom(pStructure, pt));
    for (size_t i = 0; i + 1 < arrAtoms.size(); ++i)
        AddBond(pStructure, arrAtoms[i], arrAtoms[i + 1], nStyle);
    if (bClosed && arrAtoms.size() > 2)
        AddBond(pStructure, arrAtoms.back(), arrAtoms.front(), nStyle);
    pStructure->RecomputeAll();
    return arrAtoms;
}

int ChemTest::CountOfType(const CCDCollect* pStructure, WORD wType) const
{
    int n = 0;
    for (const CCDBase* pElement : pStructure->Elements())
        n += pElement->GetClassTypeId() == wType ? 1 : 0;
    return n;
}

std::vector<POINT> HexagonPoints(POINT centre, int nRadius)
{
    std::vector<POINT> arr;
    for (int i = 0; i < 6; ++i) {
        const double a = -3.14159265358979 / 2 + i * 3.14159265358979 / 3;
        arr.push_back(POINT{centre.x + static_cast<int>(std::lround(nRadius * std::cos(a))),
                            centre.y + static_cast<int>(std::lround(nRadius * std::sin(a)))});
    }
    return arr;
}

} // namespace chemtest
