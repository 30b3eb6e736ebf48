/*
 * Builds and tears down the document a structure test runs in, and gives tests short calls for
 * filling it. SetUp makes a new document current on a reset headless host, and TearDown takes it
 * away again. NewStructure settles who frees a structure: one the slide container accepts stays
 * there, and the others go on m_arrLoose for TearDown to destroy. Slides reads m_pDoc without a
 * check, so it and NewStructure need SetUp to have run first.
 */
#include "chemistry/tests/ChemTestSupport.h"

#include <cmath>

#include "app/DrawingDefaults.h"
#include "chemistry/structures/StructureBuilder.h"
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
    // Types that were registered before this test stay registered after it, because TearDown
    // unregisters them only when m_bRegistered is set here.
    if (!AreObjectTypesRegistered()) {
        RegisterObjectTypes();
        m_bRegistered = true;
    }
    DrawingDefaults defaults;
    SetBuiltInDrawingDefaults(defaults, GetBondDefaults());
    m_pDoc = new CQLDoc;
    // TearDown deletes the document explicitly, so automatic deletion is switched off.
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
    // Loose structures are destroyed while the document they were created for still exists.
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
    // This is also reached when bOnPage is TRUE but the slide refuses the insert, so the structure
    // still has an owner.
    m_arrLoose.push_back(pStructure);
    return pStructure;
}

CCDPointIF* ChemTest::AddAtom(CCDCollect* pStructure, POINT pt)
{
    return CStructureBuilder(pStructure).AddAtom(pt);
}

CCDBondIF* ChemTest::AddBond(CCDCollect* pStructure, CCDPointIF* pFirst, CCDPointIF* pSecond, int nStyle)
{
    return CStructureBuilder(pStructure).AddBond(pFirst, pSecond, nStyle);
}

std::vector<CCDPointIF*> ChemTest::AddChain(CCDCollect* pStructure, const std::vector<POINT>& arrPoints, int nStyle,
                                            BOOL bClosed)
{
    return CStructureBuilder(pStructure).AddChain(arrPoints, nStyle, bClosed);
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
    return RegularPolygonPoints(centre, nRadius, 6);
}

} // namespace chemtest
