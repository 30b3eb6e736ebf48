// The colour scheme dialog as the main frame's command opens it: a sheet of the two pages on a
// copy of the current page's scheme.
#include "graphics/SGDIColorPage.h"

#include "platform/ui/WinApp.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "slides/SlideActionMessage.h"
#include "view/PageView.h"
#include "view/QLView.h"

INT_PTR EditSlideColorScheme()
{
    auto* pView = dynamic_cast<CQLView*>(GetMainFrameActiveView());
    CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    CPageInfo* pPage = pContainer != nullptr ? pContainer->GetPage(pContainer->GetCurPageIndex()) : nullptr;
    if (pPage == nullptr)
        return 0;
    SXCOLORSCHEME scheme = pPage->GetColorScheme();
    CString strCaption;
    (void)strCaption.LoadString(IDS_EDIT_COLOR_SCHEME);
    CWnd* pMain = AfxGetMainWnd();
    CPropertySheet sheet(strCaption, pMain);
    sheet.m_psh.dwFlags &= ~PSH_HASHELP;
    CSGDIColorPage1 standard(&scheme);
    CSGDIColorPage2 custom(&scheme);
    sheet.AddPage(&standard);
    sheet.AddPage(&custom);
    const INT_PTR nResult = sheet.DoModal();
    if (nResult == IDOK && pMain != nullptr && ::IsWindow(pMain->GetSafeHwnd()))
        pMain->SendMessage(WM_SLIDE_ACTION, taskpan_action::kApplyScheme, reinterpret_cast<LPARAM>(scheme.colors));
    return nResult;
}
