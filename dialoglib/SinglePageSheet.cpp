/*
 * Builds a modal property sheet on the stack around pages the caller owns, so the caller can still
 * read their values once the sheet has closed.
 */
#include "dialoglib/SinglePageSheet.h"

#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

bool RunSinglePageSheet(unsigned int nIDCaption, CPropertyPage& page) { return RunPageSheet(nIDCaption, {&page}); }

bool RunPageSheet(unsigned int nIDCaption, std::initializer_list<CPropertyPage*> arrPages)
{
    CPropertySheet sheet(nIDCaption);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    for (CPropertyPage* pPage : arrPages) {
        pPage->m_dwFlags &= ~PSP_HASHELP;
        sheet.AddPage(pPage);
    }
    return sheet.DoModal() == IDOK;
}
