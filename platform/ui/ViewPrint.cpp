// CView's print loop and print preview.
#include "platform/ui/View.h"

#include <algorithm>

#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/ui/AppIds.h"
#include "platform/ui/DockingManager.h"
#include "platform/ui/Document.h"
#include "platform/ui/FileDialog.h"
#include "platform/ui/FrameWnd.h"
#include "platform/ui/PreviewView.h"
#include "platform/ui/PrintDialog.h"
#include "platform/ui/PrintInfo.h"
#include "platform/ui/WinApp.h"

namespace lumora::viewprint {
namespace {

// The PDF file the pages go to, for the layer's PDF printer or a job printed to a file.
BOOL AskOutputFile(CString& strPath, const CString& strDocTitle)
{
    LumoraRegisterAppStrings();
    CString strFilter;
    strFilter.LoadString(AFX_IDS_PRINT_OUTPUT_FILTER);
    CString strTitle;
    strTitle.LoadString(AFX_IDS_PRINT_OUTPUT_TITLE);
    const CString strProposed = lumora::printdlg::ProposedPdfPath(strDocTitle);
    const CString strFolder = lumora::printdlg::PdfOutputFolder();
    CFileDialog dlg(FALSE, u"pdf", strProposed.IsEmpty() ? nullptr : strProposed.GetString(),
                    OFN_HIDEREADONLY | OFN_OVERWRITEPROMPT, strFilter, AfxGetMainWnd());
    dlg.m_ofn.lpstrTitle = strTitle;
    dlg.m_ofn.lpstrInitialDir = strFolder;
    if (dlg.DoModal() != IDOK)
        return FALSE;
    strPath = dlg.GetPathName();
    return !strPath.IsEmpty();
}

// The folder of the document's file; empty for a document never saved.
CString DocumentFolder(const CDocument* pDocument)
{
    const CString strPath = pDocument != nullptr ? pDocument->GetPathName() : CString();
    const int nSlash = strPath.ReverseFind(u'/');
    return nSlash > 0 ? strPath.Left(nSlash) : CString();
}

// The page's printable area in the DC's logical units.
void SetDrawRect(CDC& dc, CPrintInfo& info)
{
    info.m_rectDraw.SetRect(0, 0, dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
    dc.DPtoLP(&info.m_rectDraw);
}

// A job goes to a file the user names when the printer is the layer's PDF printer or the
// user asked to print to a file; a print server's destination takes it into its queue.
bool NeedsOutputFile(CPrintDialog& dlg)
{
    const CString strDevice = dlg.GetDeviceName();
    return dlg.PrintToFile() || strDevice.IsEmpty() || strDevice == lumora::printdlg::kPrinterName;
}

// The application's printer into the dialog, without asking; false when it has none.
bool TakePrinterDefaults(CPrintDialog& dlg, CWinApp* pApp)
{
    PRINTDLGW pd{};
    if (!pApp || !pApp->GetPrinterDeviceDefaults(&pd))
        return dlg.GetDefaults() != FALSE;
    if (dlg.m_pd.hDevMode)
        ::GlobalFree(dlg.m_pd.hDevMode);
    if (dlg.m_pd.hDevNames)
        ::GlobalFree(dlg.m_pd.hDevNames);
    dlg.m_pd.hDevMode = pd.hDevMode;
    dlg.m_pd.hDevNames = pd.hDevNames;
    return true;
}

bool RunPrintDialog(CPrintDialog& dlg, CWinApp* pApp)
{
    return (pApp ? pApp->DoPrintDialog(&dlg) : dlg.DoModal()) == IDOK;
}

CFrameWnd* PreviewFrame(CView& view)
{
    if (auto* pMain = dynamic_cast<CFrameWnd*>(AfxGetMainWnd()))
        return pMain;
    return view.GetTopLevelFrame();
}

} // namespace
} // namespace lumora::viewprint

void CView::OnPrepareDC(CDC*, CPrintInfo* pInfo)
{
    if (pInfo)
        pInfo->m_bContinuePrinting = pInfo->GetMaxPage() != 0xFFFF || pInfo->m_nCurPage == 1;
}

BOOL CView::OnPreparePrinting(CPrintInfo* pInfo) { return DoPreparePrinting(pInfo); }

BOOL CView::DoPreparePrinting(CPrintInfo* pInfo)
{
    if (!pInfo || !pInfo->m_pPD)
        return FALSE;
    if (pInfo->GetMaxPage() < pInfo->GetMinPage())
        pInfo->SetMaxPage(pInfo->GetMinPage());
    CPrintDialog* pPD = pInfo->m_pPD;
    CWinApp* pApp = AfxGetApp();
    const bool bAsked = (pInfo->m_dwFlags & PRINTFLAG_PROMPTUSER) != 0;
    if (pInfo->m_bPreview || pInfo->m_bDirect || (pInfo->m_bDocObject && !bAsked)) {
        // The application's printer, without asking unless it has none.
        if (!lumora::viewprint::TakePrinterDefaults(*pPD, pApp)) {
            if (!(pInfo->m_bDirect || bAsked) || !lumora::viewprint::RunPrintDialog(*pPD, pApp))
                return FALSE;
        }
        if (!pPD->m_pd.hDC)
            pPD->CreatePrinterDC();
    } else {
        pPD->m_pd.nFromPage = static_cast<WORD>(pInfo->GetMinPage());
        pPD->m_pd.nToPage = static_cast<WORD>(pInfo->GetMaxPage());
        if (!lumora::viewprint::RunPrintDialog(*pPD, pApp))
            return FALSE;
    }
    if (!pPD->m_pd.hDC)
        pPD->CreatePrinterDC();
    if (!pPD->m_pd.hDC)
        return FALSE;
    // A print starts at the first page of its range; a preview at the view's page, kept within
    // the document.
    if (pInfo->m_bPreview)
        pInfo->m_nCurPage = std::clamp(pInfo->m_nCurPage, pInfo->GetMinPage(), pInfo->GetMaxPage());
    else
        pInfo->m_nCurPage = std::max(pInfo->GetFromPage(), pInfo->GetMinPage());
    if (pApp && pApp->m_nNumPreviewPages != 0)
        pInfo->m_nNumPreviewPages = pApp->m_nNumPreviewPages;
    LumoraRegisterAppStrings();
    pInfo->m_strPageDesc.LoadString(AFX_IDS_PREVIEWPAGEDESC);
    return TRUE;
}

void CView::OnPrint(CDC* pDC, CPrintInfo*) { OnDraw(pDC); }

void CView::OnFilePrint()
{
    CPrintInfo info;
    const MSG* pMsg = GetCurrentMessage();
    if (pMsg && pMsg->message == WM_COMMAND && LOWORD(pMsg->wParam) == ID_FILE_PRINT_DIRECT)
        info.m_bDirect = TRUE;
    // The PDF printer proposes its file in the document's folder.
    lumora::printdlg::SetPdfOutputFolder(lumora::viewprint::DocumentFolder(m_pDocument));
    if (!OnPreparePrinting(&info))
        return;
    CString strTitle = m_pDocument ? m_pDocument->GetTitle() : CString();
    CString strOutput;
    if (lumora::viewprint::NeedsOutputFile(*info.m_pPD) && !lumora::viewprint::AskOutputFile(strOutput, strTitle))
        return;
    CDC dcPrint;
    if (!dcPrint.Attach(info.m_pPD->m_pd.hDC))
        return;
    dcPrint.m_bPrinting = TRUE;
    OnBeginPrinting(&dcPrint, &info);
    DOCINFOW di{sizeof(DOCINFOW), strTitle, strOutput.IsEmpty() ? nullptr : strOutput.GetString(), nullptr, 0};
    bool bFailed = dcPrint.StartDoc(&di) <= 0;
    const UINT nFrom = std::max(info.GetFromPage(), info.GetMinPage());
    const UINT nTo = std::min(info.GetToPage(), info.GetMaxPage());
    for (UINT nPage = nFrom; !bFailed && nPage <= nTo; ++nPage) {
        info.m_nCurPage = nPage;
        OnPrepareDC(&dcPrint, &info);
        if (!info.m_bContinuePrinting)
            break;
        if (dcPrint.StartPage() <= 0) {
            bFailed = true;
            break;
        }
        // The page may change the mapping in OnPrepareDC; the rectangle follows it.
        lumora::viewprint::SetDrawRect(dcPrint, info);
        OnPrint(&dcPrint, &info);
        bFailed = dcPrint.EndPage() <= 0;
    }
    if (bFailed)
        dcPrint.AbortDoc();
    else
        bFailed = dcPrint.EndDoc() <= 0;
    OnEndPrinting(&dcPrint, &info);
    dcPrint.Detach();  // the print dialog deletes its DC
    if (bFailed) {
        LumoraRegisterAppStrings();
        AfxMessageBox(AFX_IDP_FAILED_TO_START_PRINT, MB_ICONEXCLAMATION);
    }
}

void CView::OnFilePrintPreview()
{
    auto* pState = new CPrintPreviewState;
    // The docking frames' preview brings its own toolbar.
    CRuntimeClass* pClass = CDockingManager::FromFrame(lumora::viewprint::PreviewFrame(*this))
                                ? RUNTIME_CLASS(CPreviewViewEx)
                                : RUNTIME_CLASS(CPreviewView);
    if (!DoPrintPreview(0, this, pClass, pState)) {
        LumoraRegisterAppStrings();
        AfxMessageBox(AFX_IDP_COMMAND_FAILURE, MB_OK | MB_ICONEXCLAMATION);
        delete pState;
    }
}

// No dialog bar is made of nIDResource: in a docking frame the preview shows its own toolbar
// (CPreviewViewEx) and hides the frame's other bars, and a plain frame's preview takes its
// commands from the menu and the keys.
BOOL CView::DoPrintPreview(UINT, CView* pPrintView, CRuntimeClass* pPreviewViewClass, CPrintPreviewState* pState)
{
    CFrameWnd* pFrame = lumora::viewprint::PreviewFrame(*this);
    if (!pFrame || !pPrintView || !pPreviewViewClass || !pState || pFrame->GetDlgItem(AFX_IDW_PREVIEW_VIEW))
        return FALSE;
    auto* pView = dynamic_cast<CPreviewView*>(pPreviewViewClass->CreateObject());
    if (!pView)
        return FALSE;
    CWnd* pPane = pFrame->GetLayoutPane();
    CRect rc;
    if (pPane) {
        pPane->GetWindowRect(&rc);
        pFrame->ScreenToClient(&rc);
    } else {
        pFrame->GetClientRect(&rc);
    }
    if (!pView->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, rc, pFrame, AFX_IDW_PREVIEW_VIEW, nullptr))
        return FALSE;  // the view deleted itself
    if (!pView->SetPrintView(pPrintView)) {
        pView->DestroyWindow();
        return FALSE;
    }
    pState->nIDMainPane = pPane ? static_cast<UINT>(pPane->GetDlgCtrlID()) : 0;
    pState->pViewActiveOld = pFrame->GetActiveFrame()->GetActiveView();
    pView->m_pPreviewState = pState;
    if (pPane)
        pPane->ShowWindow(SW_HIDE);
    ::SetWindowPos(pView->m_hWnd, HWND_TOP, 0, 0, 0, 0, SWP_NOMOVE | SWP_NOSIZE);
    pFrame->RecalcLayout();
    pView->SetFocus();
    return TRUE;
}

void CView::OnEndPrintPreview(CDC* pDC, CPrintInfo* pInfo, POINT, CPreviewView* pView)
{
    if (pView && !pView->m_bEnded) {
        pView->m_bEnded = TRUE;
        OnEndPrinting(pDC, pInfo);
    }
    CFrameWnd* pFrame = pView ? dynamic_cast<CFrameWnd*>(pView->GetParent()) : nullptr;
    CView* pViewOld = pView && pView->m_pPreviewState ? pView->m_pPreviewState->pViewActiveOld : nullptr;
    const HWND hViewOld = pViewOld ? pViewOld->m_hWnd : nullptr;
    if (pView) {
        // The job (pInfo) belongs to the preview and an override still reads it after this
        // returns, so the window goes later: hidden and out of the frame's way now.
        pView->ShowWindow(SW_HIDE);
        pView->SetDlgCtrlID(0);
        pView->PostMessage(WM_CLOSE);
    }
    if (pView)
        pView->OnPreviewEnded();
    if (!pFrame)
        return;
    if (CWnd* pPane = pFrame->GetLayoutPane())
        pPane->ShowWindow(SW_SHOW);
    pFrame->RecalcLayout();
    if (hViewOld && ::IsWindow(hViewOld))
        ::SetFocus(hViewOld);
}
