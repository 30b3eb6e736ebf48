#include "formula/Equation.h"

#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"

IMPLEMENT_DYNCREATE(CEquation, CDrawableObj)
BIND_OBJECT_TYPE(CEquation);

BOOL CEquation::OnPreCreate(OBJCREATE* pCreate)
{
    if (pCreate == nullptr || pCreate->pDoc == nullptr)
        return FALSE;
    // FIXME: the document-level record of the active document is kept here once the document
    // data holds its switch.
    m_pDocument = pCreate->pDoc;
    return TRUE;
}
