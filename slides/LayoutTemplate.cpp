/*
 * Points a dialog at a template already in memory, or, given null, at the module handle its
 * resource id is looked up in.
 */
#include "slides/LayoutTemplate.h"

#include "platform/base/Resource.h"
#include "platform/ui/Dialog.h"

void UseLayoutTemplate(CDialog* pDialog, const CDialogTemplate* pTemplate)
{
    if (pTemplate == nullptr) {
        pDialog->m_hTemplateInstance = AfxGetResourceHandle();
        return;
    }
    pDialog->m_pTemplate = pTemplate;
    pDialog->m_nIDTemplate = 0;
    pDialog->m_nIDHelp = 0;
}
