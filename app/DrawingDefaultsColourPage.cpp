#include "app/DrawingDefaultsColourPage.h"

#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace {

constexpr UINT kIdcColourLabelFirst = 44000;
constexpr UINT kIdcColourButtonFirst = 44100;

CommonColourPageFactory g_pfnColourPageFactory = nullptr;

const CDialogTemplate& StandInColourPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"颜色", 230, 170, WS_CHILD | DS_SETFONT);
        for (int i = 0; i < kCommonColourItems; ++i) {
            d.AddLabel(u"", kIdcColourLabelFirst + i, 14, 15 + 19 * i, 100, 10);
            d.AddPushButton(u"", kIdcColourButtonFirst + i, 120, 12 + 19 * i, 60, 14);
        }
        return d;
    }();
    return t;
}

std::unique_ptr<CCommonColourPage> CreateStandInColourPage() { return std::make_unique<CStandInColourPage>(); }

} // namespace

void SetCommonColourPageFactory(CommonColourPageFactory pfnFactory) { g_pfnColourPageFactory = pfnFactory; }

std::unique_ptr<CCommonColourPage> CreateCommonColourPage()
{
    return g_pfnColourPageFactory != nullptr ? g_pfnColourPageFactory() : CreateStandInColourPage();
}

BEGIN_MESSAGE_MAP(CStandInColourPage, CCommonColourPage)
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CStandInColourPage::CStandInColourPage() : CCommonColourPage(&StandInColourPageTemplate()) {}

void CStandInColourPage::SetItems(COLOR_ITEM items[], int nCount)
{
    if (nCount < 0 || nCount > kCommonColourItems)
        return;
    m_pItems = items;
    m_nCount = nCount;
    for (int i = 0; i < nCount; ++i)
        m_arrKept[i] = items[i].pColour != nullptr ? *items[i].pColour : 0;
}

BOOL CStandInColourPage::OnInitDialog()
{
    CCommonColourPage::OnInitDialog();
    for (int i = 0; i < kCommonColourItems; ++i) {
        const BOOL bShown = i < m_nCount;
        const int nLabel = static_cast<int>(kIdcColourLabelFirst + i);
        const int nButton = static_cast<int>(kIdcColourButtonFirst + i);
        m_arrPickers[i].SubclassDlgItem(nButton, this);
        if (CWnd* pLabel = GetDlgItem(nLabel))
            pLabel->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
        m_arrPickers[i].ShowWindow(bShown ? SW_SHOW : SW_HIDE);
        if (!bShown)
            continue;
        SetDlgItemText(nLabel, m_pItems[i].strCaption);
        m_arrPickers[i].SetDefaultText(u"");
        if (m_pItems[i].pColour != nullptr)
            m_arrPickers[i].SetSelectedColour(*m_pItems[i].pColour);
    }
    return TRUE;
}

LRESULT CStandInColourPage::OnColourAccepted(WPARAM wParam, LPARAM lParam)
{
    const int i = static_cast<int>(lParam) - static_cast<int>(kIdcColourButtonFirst);
    if (i < 0 || i >= m_nCount || m_pItems[i].pColour == nullptr)
        return 0;
    *m_pItems[i].pColour = static_cast<COLORREF>(wParam);
    return 1;
}

void CStandInColourPage::OnCancel()
{
    for (int i = 0; i < m_nCount; ++i)
        if (m_pItems[i].pColour != nullptr)
            *m_pItems[i].pColour = m_arrKept[i];
}
