/*
 * Shows up to eight captioned colour buttons and copies their colours to the owners' variables as
 * soon as a choice ends. Entries are collected by AddColor before the dialog exists, OnInitDialog
 * moves them onto the controls, and OnColourChosen writes back. At program start the template and
 * a factory for the page are registered.
 */
#include "physics/GPPageCommonColorDlg.h"

#include <memory>

#include "platform/ui/DataExchange.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/MessageMap.h"

namespace gp_colour_page {

// Label and button i have these numbers plus i; the template, the data exchange and OnInitDialog
// all rely on it.
constexpr UINT kIdcLabelFirst = 44000;
constexpr UINT kIdcButtonFirst = 44100;

const CDialogTemplate& CommonColorTemplate()
{
    // Built on the first call, so it is ready even during static initialisation, and its address
    // stays valid for the registration and for each page.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"常用", 250, 209, WS_CHILD | DS_SETFONT);
        static const char16_t* const kNumbers[kCommonColourItems] = {u"1", u"2", u"3", u"4",
                                                                     u"5", u"6", u"7", u"8"};
        for (int i = 0; i < kCommonColourItems; ++i) {
            d.AddLabel(kNumbers[i], kIdcLabelFirst + i, 14, 15 + 22 * i, 110, 10);
            d.AddPushButton(u"", kIdcButtonFirst + i, 130, 12 + 22 * i, 60, 14);
        }
        return d;
    }();
    return t;
}

const bool g_bCommonColorRegistered = [] {
    LumoraRegisterDialogTemplate(IDD_PAGE_COMMON_COLOR, &CommonColorTemplate());
    return true;
}();

std::unique_ptr<CCommonColourPage> CreateCommonColorPage()
{
    return std::make_unique<CGPPageCommonColorDlg>();
}

// The drawing-defaults sheet shows this page as its colour page.
const bool g_bCommonColorBound = [] {
    SetCommonColourPageFactory(&CreateCommonColorPage);
    return true;
}();

} // namespace gp_colour_page

BEGIN_MESSAGE_MAP(CGPPageCommonColorDlg, CCommonColourPage)
    ON_MESSAGE(CPN_SELENDOK, OnColourChosen)
END_MESSAGE_MAP()

CGPPageCommonColorDlg::CGPPageCommonColorDlg() : CCommonColourPage(&gp_colour_page::CommonColorTemplate())
{
    (void)gp_colour_page::g_bCommonColorRegistered;
    (void)gp_colour_page::g_bCommonColorBound;
}

int CGPPageCommonColorDlg::AddColor(const CString& strCaption, COLORREF* pTarget)
{
    if (m_nCount >= kCommonColourItems)
        return 0;
    m_arrCaptions[m_nCount] = strCaption;
    m_arrTargets[m_nCount] = pTarget;
    // The colour is captured now, and it is what the button will show. A null target is allowed:
    // it shows colour 0 and is skipped when writing.
    m_arrSaved[m_nCount] = pTarget != nullptr ? *pTarget : 0;
    ++m_nCount;
    return 1;
}

int CGPPageCommonColorDlg::AddColor(UINT nCaptionId, COLORREF* pTarget)
{
    CString strCaption;
    (void)strCaption.LoadString(nCaptionId);
    return AddColor(strCaption, pTarget);
}

void CGPPageCommonColorDlg::SetItems(COLOR_ITEM items[], int nCount)
{
    // Items are appended to those already present, and any past the eighth are dropped without
    // notice.
    for (int i = 0; i < nCount; ++i)
        (void)AddColor(items[i].strCaption, items[i].pColour);
}

void CGPPageCommonColorDlg::DoDataExchange(CDataExchange* pDX)
{
    CCommonColourPage::DoDataExchange(pDX);
    // All eight buttons are bound, used or not, because OnInitDialog needs a window for each
    // picker to hide.
    for (int i = 0; i < kCommonColourItems; ++i)
        DDX_Control(pDX, static_cast<int>(gp_colour_page::kIdcButtonFirst + i), m_arrPickers[i]);
}

BOOL CGPPageCommonColorDlg::OnInitDialog()
{
    // The base call comes first: it runs the data exchange that attaches the pickers used below.
    CCommonColourPage::OnInitDialog();
    for (int i = 0; i < kCommonColourItems; ++i) {
        const int nLabel = static_cast<int>(gp_colour_page::kIdcLabelFirst + i);
        CWnd* pLabel = GetDlgItem(nLabel);
        if (i >= m_nCount) {
            if (pLabel != nullptr)
                pLabel->ShowWindow(SW_HIDE);
            m_arrPickers[i].ShowWindow(SW_HIDE);
            continue;
        }
        m_arrPickers[i].SetDefaultText(u"");
        m_arrPickers[i].SetBackColour(m_arrSaved[i]);
        SetDlgItemText(nLabel, m_arrCaptions[i]);
    }
    return TRUE;
}

LRESULT CGPPageCommonColorDlg::OnColourChosen(WPARAM /*wParam*/, LPARAM /*lParam*/)
{
    // The message is not checked for its sender, so unchanged buttons write back the colour they
    // show. Two entries should not share a target, as the later one would overwrite the earlier
    // one's choice.
    for (int i = 0; i < m_nCount; ++i) {
        if (m_arrTargets[i] != nullptr)
            *m_arrTargets[i] = m_arrPickers[i].GetBackColour();
    }
    return 0;
}
