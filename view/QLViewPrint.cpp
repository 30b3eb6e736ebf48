// The editing view's print preparation: the program's print dialog in the job, and the printer
// paper that fits each printed page.

#include "view/QLView.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "app/MyPrintDialog.h"
#include "framework/DocData.h"
#include "framework/PageSetupInfo.h"
#include "framework/UnitMapper.h"
#include "platform/base/Memory.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Printers.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrintInfo.h"
#include "view/PrintLayout.h"

namespace qlview_print {

// The page sizes the page view hands over are tenths of a millimetre times this.
constexpr int kPageSizeScale = 100;
constexpr WORD kNoFittingPaper = 0xFFFF;
// Larger than any paper, so that the first fitting one is the best so far.
constexpr int kUnboundedPaperSide = 0x7FFF;

// DEVMODE keeps paper lengths as signed 16-bit tenths of a millimetre: 40000 is stored as 32767,
// where a plain cast would wrap to -25536.
short ToDevModeLength(int nTenthMm)
{
    return static_cast<short>(std::clamp(nTenthMm, 0, static_cast<int>(SHRT_MAX)));
}

// The printer's papers in the driver's order: their ids and their portrait sides.
struct PrinterPapers {
    // Index i means the same paper in both arrays, so they must keep equal length and order.
    std::vector<WORD> arrIds;
    std::vector<POINT> arrSizes;
};

bool ReadPrinterPapers(const CString& strDevice, const CString& strPort, const DEVMODEW* pMode, PrinterPapers& papers)
{
    // With a null buffer the call only counts. Both queries must give the same positive count
    // because sizes and ids are paired by index; -1, the failure answer, is refused here too.
    const int nCount = ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERSIZE, nullptr, pMode);
    if (nCount <= 0 || ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERS, nullptr, pMode) != nCount)
        return false;
    papers.arrSizes.assign(static_cast<size_t>(nCount), POINT{0, 0});
    papers.arrIds.assign(static_cast<size_t>(nCount), 0);
    return ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERSIZE, reinterpret_cast<LPWSTR>(papers.arrSizes.data()),
                                 pMode) == nCount &&
           ::DeviceCapabilitiesW(strDevice, strPort, DC_PAPERS, reinterpret_cast<LPWSTR>(papers.arrIds.data()), pMode) ==
               nCount;
}

// A fitting paper wins when it is smaller in both sides than the best one so far.
WORD FindFittingPaper(const PrinterPapers& papers, int nWidth, int nLength)
{
    WORD nPaper = kNoFittingPaper;
    POINT ptBest{kUnboundedPaperSide, kUnboundedPaperSide};
    for (size_t i = 0; i < papers.arrSizes.size(); ++i) {
        const POINT& pt = papers.arrSizes[i];
        // For a page of 2000 x 2800, a 2970 x 4200 paper fits and becomes the best; 2100 x 2970
        // then replaces it. A following 2100 x 2900 is passed over, being shorter but not
        // narrower, so the driver's order can decide between papers.
        if (pt.x < nWidth || pt.y < nLength || pt.x >= ptBest.x || pt.y >= ptBest.y)
            continue;
        ptBest = pt;
        nPaper = papers.arrIds[i];
    }
    return nPaper;
}

} // namespace qlview_print

BOOL CQLView::GetDeviceNames(HGLOBAL hDevNames, CString* pstrDevice, CString* pstrPort)
{
    using lumora::printdlg::DevName;
    if (hDevNames == nullptr)
        return FALSE;
    if (pstrDevice != nullptr)
        *pstrDevice = lumora::printdlg::ReadDevName(hDevNames, DevName::Device);
    if (pstrPort != nullptr)
        *pstrPort = lumora::printdlg::ReadDevName(hDevNames, DevName::Output);
    return TRUE;
}

BOOL CQLView::OnPreparePrinting(CPrintInfo* pInfo)
{
    if (pInfo == nullptr)
        return FALSE;
    auto* pDialog = new CMyPrintDialog(FALSE, kMyPrintDialogFlags, this);
    // The job's print info owns its dialog, so the old one is deleted before the pointer is
    // replaced.
    delete pInfo->m_pPD;
    pInfo->m_pPD = pDialog;
    CDocData* pData = GetDocData();
    pDialog->BindOptions(pData != nullptr ? pData->GetPrintOptions() : nullptr);
    pDialog->SetCurrentSlide(GetCurrentPageIndex());

    pInfo->SetMaxPage(static_cast<UINT>(std::max(GetPageCount(), 0)));
    // Page indexes count from 0 and print pages from 1: index 4 becomes page 5, and -1 becomes
    // page 1.
    if (pInfo->m_bPreview)
        pInfo->m_nCurPage = static_cast<UINT>(std::max(GetCurrentPageIndex(), 0) + 1);
    if (pInfo->GetMinPage() == 0)
        pInfo->SetMinPage(1);
    // An empty document arrives here with maximum 0 and, by default, minimum 1; raising the
    // maximum gives the range 1 to 1.
    if (pInfo->GetMaxPage() < pInfo->GetMinPage())
        pInfo->SetMaxPage(pInfo->GetMinPage());
    // The dialog's flags choose a page range; without the dialog it is the whole document.
    pDialog->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
    pDialog->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
    return DoPreparePrinting(pInfo);
}

BOOL CQLView::ChoosePaperForPage(int nPageWidth, int nPageLength, CPrintDialog* pDialog)
{
    using namespace qlview_print;
    if (pDialog == nullptr)
        return FALSE;
    // A page of 297000 x 210000 becomes 2970 x 2100 tenths of a millimetre, counts as landscape
    // and is swapped to 2100 x 2970, since papers are compared by their portrait sides. A square
    // page stays portrait.
    int nWidth = nPageWidth / kPageSizeScale;
    int nLength = nPageLength / kPageSizeScale;
    const bool bLandscape = nLength < nWidth;
    if (bLandscape)
        std::swap(nWidth, nLength);
    CString strDevice;
    CString strPort;
    if (!GetDeviceNames(pDialog->m_pd.hDevNames, &strDevice, &strPort))
        return FALSE;
    DEVMODEW* pMode = lumora::printdlg::LockDevMode(pDialog->m_pd.hDevMode);
    if (pMode == nullptr)
        return FALSE;
    PrinterPapers papers;
    if (!ReadPrinterPapers(strDevice, strPort, pMode, papers)) {
        ::GlobalUnlock(pDialog->m_pd.hDevMode);
        return FALSE;
    }
    // When no paper fits, 0xFFFF is stored as -1 in this signed field; the page's own width and
    // length are written in either case.
    pMode->dmPaperSize = static_cast<short>(FindFittingPaper(papers, nWidth, nLength));
    pMode->dmPaperWidth = ToDevModeLength(nWidth);
    pMode->dmPaperLength = ToDevModeLength(nLength);
    pMode->dmOrientation = bLandscape ? DMORIENT_LANDSCAPE : DMORIENT_PORTRAIT;
    // The driver heeds only members whose bits are set here; the OR keeps the bits of settings
    // made earlier.
    pMode->dmFields |= DM_PAPERSIZE | DM_PAPERWIDTH | DM_PAPERLENGTH | DM_ORIENTATION;
    ::GlobalUnlock(pDialog->m_pd.hDevMode);
    return TRUE;
}

BOOL CQLView::ChoosePrintPaper(CDC* pDC, CPrintInfo* pInfo, PAGESETUPINFO setup, CUnitMapper* pMapper)
{
    using namespace qlview_print;
    if (pDC == nullptr || pInfo == nullptr || pInfo->m_pPD == nullptr)
        return FALSE;
    PRINTLAYOUT layout{};
    ConvertLayoutForPrinting(&layout, setup, pMapper);
    const int nWidth = layout.nWidth;
    const int nLength = layout.nHeight;
    CPrintDialog* pDialog = pInfo->m_pPD;
    if (!ChoosePaperForPage(nWidth, nLength, pDialog))
        return FALSE;
    // ChoosePaperForPage edited this same memory in place and unlocked it, so locking it again
    // gives the new paper. It stays locked until ResetDC has read it.
    DEVMODEW* pMode = lumora::printdlg::LockDevMode(pDialog->m_pd.hDevMode);
    if (pMode == nullptr)
        return FALSE;
    const HDC hAttribDC = pDC->m_hAttribDC != nullptr ? pDC->m_hAttribDC : pDC->GetSafeHdc();
    const BOOL bReset = ::ResetDCW(hAttribDC, pMode) != nullptr;
    ::GlobalUnlock(pDialog->m_pd.hDevMode);
    return bReset;
}
