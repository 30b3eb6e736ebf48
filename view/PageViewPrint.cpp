// The page view's printing hooks: the converter follows the printer while a job runs, the page
// of each print info is printed through the editing view, and a preview leaves the view on the
// page it ended on.

#include "view/PageView.h"

#include "framework/DocData.h"
#include "framework/DrawingContext.h"
#include "framework/PageSetupInfo.h"
#include "platform/gdi/DC.h"
#include "platform/ui/PrintInfo.h"

namespace page_view_print {

// The container kinds whose page set-up serves each print-what setting.
constexpr int kPrintSlides = 0;
constexpr int kPrintHandouts = 1;
constexpr int kPrintNotes = 2;
constexpr int kKindSlides = 1;
constexpr int kKindHandouts = 4;
constexpr int kKindNotes = 5;

int KindForPrintWhat(int nPrintWhat)
{
    switch (nPrintWhat) {
    case kPrintHandouts: return kKindHandouts;
    case kPrintNotes: return kKindNotes;
    case kPrintSlides:
    default: return kKindSlides;
    }
}

} // namespace page_view_print

void CPageView::PrepareDeviceForPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    CDocData* pDocData = GetDocData();
    if (pDocData == nullptr)
        return;
    PAGESETUPINFO* pSetup = pDocData->GetPageLayout(page_view_print::KindForPrintWhat(pDocData->GetPrintWhat()));
    if (pSetup == nullptr)
        return;
    PAGESETUPINFO setup;
    setup.CopyFrom(*pSetup);
    (void)ChoosePrintPaper(pDC, pInfo, setup, m_pCurrentMapper);
}

void CPageView::OnBeginPrinting(CDC* pDC, CPrintInfo* pInfo)
{
    SaveViewState();
    if (pDC != nullptr)
        m_unitMapper.SetDevice(pDC, kDefaultZoom);
}

void CPageView::OnPrint(CDC* pDC, CPrintInfo* pInfo)
{
    SetPrintDC(pDC);
    SetPrintInfo(pInfo);
    if (pInfo != nullptr && pInfo->m_bPreview)
        SetPrintPreview(TRUE);
    PrintPage(pDC, pInfo, m_pCurrentMapper);
    SetPrintDC(nullptr);
    SetPrintInfo(nullptr);
    SetPrintPreview(FALSE);
}

void CPageView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT point, CPreviewView* pView)
{
    const int nPage = pInfo != nullptr ? static_cast<int>(pInfo->m_nCurPage) : m_nSavedPageIndex;
    CView::OnEndPrintPreview(pDC, pInfo, point, pView);
    m_nSavedPageIndex = nPage;
}
