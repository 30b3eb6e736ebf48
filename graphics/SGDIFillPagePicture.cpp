// The picture page of the fill effects dialog: one picture stretched over the area.
#include "framework/UniqueFileArray.h"
#include "graphics/SGDIFillIds.h"
#include "graphics/SGDIFillPage.h"
#include "platform/gdi/DC.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/SystemMetrics.h"
#include "platform/ui/WinUser.h"

BEGIN_MESSAGE_MAP(CSGDIFillPage4, CSGDIFillPage)
    ON_BN_CLICKED(IDC_FILL_CHOOSE_PICTURE, OnChoosePicture)
END_MESSAGE_MAP()

CSGDIFillPage4::CSGDIFillPage4(SFillEffect* pFill) : CSGDIFillPage(IDD_SGDI_FILL_PICTURE, pFill) {}

BOOL CSGDIFillPage4::OnInitDialog()
{
    CSGDIFillPage::OnInitDialog();
    HideDrawingAreas(IDC_FILL_AREA, 1);
    return TRUE;
}

void CSGDIFillPage4::Activate() { RedrawSampleAndPage(); }

// Marks the chosen picture as used in the document's file store. Other kinds do not keep a picture
// index in nItem, and without a document or store nothing is marked.
void CSGDIFillPage4::Commit()
{
    if (m_pFill->GetKind() != kFillEffectPicture)
        return;
    CDocData* pDocData = GetFillDialogDocData();
    if (CUniqueFileArray* pStore = pDocData != nullptr ? pDocData->GetUniqueFiles() : nullptr) {
        const int nIndex = static_cast<int>(m_pFill->nItem);
        pStore->MarkUsed(&nIndex);
    }
}

void CSGDIFillPage4::OnChoosePicture()
{
    const int nIndex = AddFillPictureFile(CString());
    // A negative index leaves the present fill as it was.
    if (nIndex < 0)
        return;
    // Kind and item change together before the redraw, because DrawPage reads nItem as a picture
    // only under the picture kind.
    SetKindKeepingLowBits(kFillEffectPicture);
    m_pFill->nItem = nIndex;
    RedrawSampleAndPage();
}

void CSGDIFillPage4::DrawPage(CDC* pDC)
{
    CRect rc = AreaRect(IDC_FILL_AREA);
    if (rc.IsRectEmpty())
        return;
    ::DrawEdge(pDC->m_hDC, &rc, EDGE_SUNKEN, BF_RECT);
    // The sunken edge is two pixels wide, so the background and picture start inside it.
    rc.DeflateRect(2, 2);
    pDC->FillSolidRect(&rc, GetSysColor(COLOR_WINDOW));
    // With another kind, or an item of -1, the area stays plain window colour.
    if (m_pFill->GetKind() == kFillEffectPicture && m_pFill->nItem != -1)
        DrawFillCell(pDC, *m_pFill, rc);
}
