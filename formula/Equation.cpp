#include "formula/Equation.h"

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"

IMPLEMENT_DYNCREATE(CEquation, CDrawableObj)
BIND_OBJECT_TYPE(CEquation);

BOOL CEquation::OnPreCreate(OBJCREATE* pCreate)
{
    if (pCreate == nullptr || pCreate->pDoc == nullptr)
        return FALSE;
    m_pDocument = pCreate->pDoc;
    // The formula follows the style switch of the document it belongs to, whose data outlives
    // it; the data of another open document could go first.
    CDocData* pData = pCreate->pDoc->GetDocData();
    m_pStyleDocData = pData->GetAutoFormulaStyle() != 0 ? pData : nullptr;
    return TRUE;
}
