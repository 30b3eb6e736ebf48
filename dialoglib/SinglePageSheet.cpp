#include "dialoglib/SinglePageSheet.h"

#include "platform/ui/PropertySheet.h"
#include "platform/ui/WinUser.h"

bool RunSinglePageSheet(unsigned int nIDCaption, CPropertyPage& page)
{
    CPropertySheet sheet(nIDCaption);
    sheet.m_psh.dwFlags |= PSH_NOAPPLYNOW;
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    page.m_dwFlags &= ~PSP_HASHELP;
    sheet.AddPage(&page);
    return sheet.DoModal() == IDOK;
}
