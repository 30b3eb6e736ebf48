/*
 * Lets the engine's code page, or the platform's when that entry is not bound, decide which lamp
 * the radio button selects: 949 gives the raised lamp, any other value the plain one.
 */
#include "dialoglib/KrvEleLightPage.h"

#include "dialoglib/KrvEngineBinding.h"
#include "platform/base/CodePage.h"
#include "platform/ui/MessageMap.h"

namespace krv_ele_light_page {

constexpr UINT kKoreanCodePage = 949;

} // namespace krv_ele_light_page

BEGIN_MESSAGE_MAP(CKrvEleLightPage, CPageEleLightDlg)
    ON_BN_CLICKED(IDC_ELE_LAMP, OnLampChosen)
END_MESSAGE_MAP()

UINT CKrvEleLightPage::EngineCodePage()
{
    const KRVGETOEMCP pfnGetOEMCP = KrvDlgEngine().pfnGetOEMCP;
    return pfnGetOEMCP != nullptr ? pfnGetOEMCP() : GetOEMCP();
}

void CKrvEleLightPage::OnLampChosen()
{
    SetKind(EngineCodePage() == krv_ele_light_page::kKoreanCodePage ? kEleRaisedLamp : kEleLamp);
}
