/*
 * Builds and registers the find page's dialog template; the page's behaviour comes from its base
 * class.
 */
#include "app/SearchPage.h"

#include "platform/ui/DialogTemplate.h"

namespace search_page {

const CDialogTemplate& SearchPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"查找", 300, 100, WS_CHILD | DS_SETFONT);
        d.AddLabel(u"查找内容：", IDC_STATIC, 7, 9, 46, 8);
        d.AddComboBox(kIdcFindText, 55, 7, 170, 80, CBS_DROPDOWN | CBS_AUTOHSCROLL);
        AddFindPageControls(d, 30);
        return d;
    }();
    return t;
}

// Runs during static initialization. The template is a local static inside its function, so it is
// built by this call if nothing has asked for it yet.
const bool g_bRegistered = [] {
    LumoraRegisterDialogTemplate(kIddSearchPage, &SearchPageTemplate());
    return true;
}();

} // namespace search_page

IMPLEMENT_DYNAMIC(CSearchPage, CFindReplaceSheetPage)

CSearchPage::CSearchPage() : CFindReplaceSheetPage(&search_page::SearchPageTemplate())
{
    (void)search_page::g_bRegistered;
}
