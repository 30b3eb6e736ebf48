/*
 * Implements what the fill pages share, the helpers that reach the document's picture store, and
 * the solid page. A page's window is created from its template and stripped of its frame; its
 * initialisation sets the controls from the record. From then on an event handler changes the
 * record and calls RedrawSampleAndPage, which invalidates both the dialog's sample and the page.
 * Painting goes through the base OnPaint, which hands DrawPage an off-screen DC.
 */
#include "graphics/SGDIFillPage.h"

#include "framework/UniqueFileArray.h"
#include "graphics/FileReference.h"
#include "graphics/GraphicServices.h"
#include "graphics/SGDIFillDlg.h"
#include "graphics/SGDIFillIds.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/GdiObject.h"
#include "platform/ui/MemDC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WindowDC.h"

namespace {

constexpr DWORD kDroppedPageStyles = WS_CAPTION | WS_SYSMENU | DS_MODALFRAME;
constexpr DWORD kDroppedPageExStyles = WS_EX_WINDOWEDGE | WS_EX_DLGMODALFRAME;
// Ones in each bit below the kind field: a shift of 4, for example, would give 0xF.
constexpr DWORD kFillKindLowBits = (1u << kFillEffectKindShift) - 1;

} // namespace

CDocData* GetFillDialogDocData() { return GetActiveDocData(); }

CArray<SUniqueIndex, SUniqueIndex>& GetCustomTextureList(CDocData* pDocData)
{
    // Without a document no picture can be chosen; the list only keeps what a record names.
    static CArray<SUniqueIndex, SUniqueIndex> s_arrWithoutDocument;
    // The fallback is static so that the returned reference stays valid after the call; its
    // contents last from one call to the next.
    return pDocData != nullptr ? pDocData->GetCustomTextures() : s_arrWithoutDocument;
}

int AddFillPictureFile(const CString& strTitle)
{
    // The store is looked up before the file dialog opens, so the user is not asked for a picture
    // that nothing could take.
    CDocData* pDocData = GetFillDialogDocData();
    CUniqueFileArray* pStore = pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr;
    if (pStore == nullptr)
        return -1;
    const CString strPath = BrowsePictureFile(strTitle);
    if (strPath.IsEmpty())
        return -1;
    // Stays -1 unless AddFile stores an index, so a failed add looks the same to the caller as a
    // cancelled choice.
    int nIndex = -1;
    pStore->AddFile(&nIndex, strPath, 0, /*bCreate=*/TRUE);
    return nIndex;
}

// ---- The page base

BEGIN_MESSAGE_MAP(CSGDIFillPage, CDialog)
    ON_WM_PAINT()
    ON_WM_ERASEBKGND()
END_MESSAGE_MAP()

CSGDIFillPage::CSGDIFillPage(UINT nIDTemplate, SFillEffect* pFill)
    : CDialog(FindSGDIFillTemplate(nIDTemplate)), m_pFill(pFill)
{
    m_nIDTemplate = nIDTemplate;
}

BOOL CSGDIFillPage::CreatePage(CWnd* pParent)
{
    if (!CreateIndirect(m_pTemplate, pParent))
        return FALSE;
    // Only the style bits change; the window keeps its outer size, which is why the dialog
    // subtracts a caption height when it measures the pages.
    ModifyStyle(kDroppedPageStyles, 0);
    ModifyStyleEx(kDroppedPageExStyles, 0);
    return TRUE;
}

CString CSGDIFillPage::GetPageCaption() const
{
    return m_pTemplate != nullptr ? m_pTemplate->m_strCaption : CString();
}

void CSGDIFillPage::OnPaint()
{
    CPaintDC dc(this);
    CRect rcClient;
    GetClientRect(&rcClient);
    CMemDC memory(dc, this);
    memory.GetDC().FillSolidRect(&rcClient, GetSysColor(COLOR_BTNFACE));
    DrawPage(&memory.GetDC());
}

void CSGDIFillPage::RedrawSampleAndPage()
{
    // Under a parent of another type only the page itself is redrawn.
    if (auto* pDialog = dynamic_cast<CSGDIFillDlg*>(GetParent()))
        pDialog->RedrawSample();
    Invalidate(/*bErase=*/FALSE);
}

// Needs the page's window and its child controls, so it is called from OnInitDialog.
void CSGDIFillPage::SetupColourButton(CColourPicker& picker, UINT nID)
{
    picker.SubclassDlgItem(nID, this);
    CString strMore;
    (void)strMore.LoadString(IDS_MORE_COLOURS);
    picker.SetDefaultText(u"");
    picker.SetCustomText(strMore);
}

// Also works for hidden controls, which keep their rectangle. A missing control gives an empty
// rectangle, which draws nothing and contains no point.
CRect CSGDIFillPage::AreaRect(UINT nID) const
{
    CRect rc;
    CWnd* pArea = GetDlgItem(nID);
    if (pArea == nullptr)
        return rc;
    pArea->GetWindowRect(&rc);
    ScreenToClient(&rc);
    return rc;
}

// The controls must have consecutive ids, starting at nFirstID.
void CSGDIFillPage::HideDrawingAreas(UINT nFirstID, int nCount)
{
    for (int i = 0; i < nCount; ++i) {
        if (CWnd* pArea = GetDlgItem(nFirstID + static_cast<UINT>(i)))
            pArea->ShowWindow(SW_HIDE);
    }
}

void CSGDIFillPage::SetKindKeepingLowBits(DWORD nKind)
{
    m_pFill->dwKind = (m_pFill->dwKind & kFillKindLowBits) | MakeFillEffectKind(nKind);
}

void CSGDIFillPage::DrawFillCell(CDC* pDC, const SFillEffect& fill, const CRect& rc)
{
    if (rc.IsRectEmpty())
        return;
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    // The clip keeps the fill inside its cell; restoring the DC lifts it before the next cell is
    // drawn.
    const int nSaved = pDC->SaveDC();
    pDC->IntersectClipRect(&rc);
    DrawFillEffect(pDC, &fill, &rc);
    pDC->RestoreDC(nSaved);
}

// ---- Solid page

BEGIN_MESSAGE_MAP(CSGDIFillPage0, CSGDIFillPage)
    ON_BN_CLICKED(IDC_FILL_NO_FILL, OnNoFill)
    ON_BN_CLICKED(IDC_FILL_SOLID, OnSolid)
    ON_MESSAGE(CPN_SELENDOK, OnColourAccepted)
END_MESSAGE_MAP()

CSGDIFillPage0::CSGDIFillPage0(SFillEffect* pFill) : CSGDIFillPage(IDD_SGDI_FILL_SOLID, pFill) {}

BOOL CSGDIFillPage0::OnInitDialog()
{
    CSGDIFillPage::OnInitDialog();
    SetupColourButton(m_pickerColour, IDC_FILL_COLOUR1);
    // Every kind except no fill checks the solid button, so a gradient record shows solid here.
    // The record itself is not changed until the page is activated.
    const BOOL bNoFill = m_pFill->GetKind() == kFillEffectNone;
    CheckRadioButton(IDC_FILL_NO_FILL, IDC_FILL_SOLID, bNoFill ? IDC_FILL_NO_FILL : IDC_FILL_SOLID);
    m_pickerColour.ShowWindow(bNoFill ? SW_HIDE : SW_SHOW);
    return TRUE;
}

BOOL CSGDIFillPage0::IsNoFillChosen() const { return IsDlgButtonChecked(IDC_FILL_NO_FILL) == BST_CHECKED; }

// Takes the choice from the radio buttons, not from the record, because another page may have set
// a different kind since. The picker is reloaded for the same reason: the gradient page also edits
// crColor2.
void CSGDIFillPage0::Activate()
{
    const BOOL bNoFill = IsNoFillChosen();
    m_pFill->dwKind = MakeFillEffectKind(bNoFill ? kFillEffectNone : kFillEffectSolid);
    m_pickerColour.ShowWindow(bNoFill ? SW_HIDE : SW_SHOW);
    m_pickerColour.SetSelectedColour(m_pFill->crColor2);
    RedrawSampleAndPage();
}

void CSGDIFillPage0::OnNoFill()
{
    m_pFill->dwKind = MakeFillEffectKind(kFillEffectNone);
    m_pickerColour.ShowWindow(SW_HIDE);
    RedrawSampleAndPage();
}

void CSGDIFillPage0::OnSolid()
{
    m_pFill->dwKind = MakeFillEffectKind(kFillEffectSolid);
    m_pickerColour.ShowWindow(SW_SHOW);
    RedrawSampleAndPage();
}

LRESULT CSGDIFillPage0::OnColourAccepted(WPARAM wParam, LPARAM /*lParam*/)
{
    // The solid colour is kept in crColor2, the field that holds the second colour of a gradient.
    m_pFill->crColor2 = static_cast<COLORREF>(wParam);
    RedrawSampleAndPage();
    return 1;
}
