/*
 * Builds and runs one modal attribute sheet over records that belong to the caller. Each Add
 * method that creates a page binds it to its record, hands the sheet a raw pointer and stores the
 * owning pointer in m_arrPages, so returned page pointers are good until the frame is destroyed.
 * Edit items are kept in the frame as well, because their pages are given a pointer to them. Pages
 * are added first, then Run shows the sheet, and the destructor takes things down in a fixed
 * order.
 */
#include "dialoglib/AttribExportSheet.h"

#include "graphics/FillBrushPage.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageArrowDlg.h"
#include "graphics/PageRotateDlg.h"

namespace attrib_export_sheet {

// A field's own format wins, and its unit id is then ignored. Otherwise the format is "%.2f " plus
// the unit text, and with the default scale of 100 a target of 1250 stands for 12.50.
EDIT_ITEM MakeEditItem(const AttribEditField& field)
{
    EDIT_ITEM item;
    item.strCaption.LoadString(field.nCaptionId);
    if (field.pszFormat != nullptr) {
        item.strFormat = field.pszFormat;
    } else {
        CString strUnit;
        strUnit.LoadString(field.nUnitId);
        item.strFormat = CString(u"%.2f ") + strUnit;
    }
    item.nDivisor = field.nScale;
    item.pValue = field.pTarget;
    return item;
}

} // namespace attrib_export_sheet

// Initialization follows the declaration order in the class: the resource scope and preview come
// before the sheet, and m_sheet must stay declared after m_pSheet, which it dereferences.
CAttribExportSheet::CAttribExportSheet(DWORD dwEngineContext)
    : m_preview(dwEngineContext), m_pSheet(std::make_unique<CAttribSheetDlg>(nullptr)), m_sheet(*m_pSheet)
{
}

CAttribExportSheet::~CAttribExportSheet()
{
    // The sheet goes before its pages, the resource scope after both.
    m_pSheet.reset();
    // Done by hand because members are destroyed in reverse order of declaration, which would free
    // m_arrEditItems before the edit pages that were given its data.
    m_arrPages.clear();
}

// Does not go through AddOwnPage, because that files pages under kAttribPageOther and passes no
// group id.
CLineStylePage* CAttribExportSheet::AddLinePage(LineAttr* pLine, QLArrow* pStart, QLArrow* pEnd, UINT nCaptionId,
                                                UINT nGroupId)
{
    auto pPage = std::make_unique<CLineStylePage>();
    pPage->Attach(pLine, pStart, pEnd);
    CLineStylePage* p = pPage.get();
    m_sheet.AddPage(p, kAttribPageLine, kOrvaneLinePageTemplate, nCaptionId, 0, nGroupId);
    m_arrPages.push_back(std::move(pPage));
    return p;
}

CFillBrushPage* CAttribExportSheet::AddFillPage(SFillStyle* pFill, SFillBorder* pBorder, UINT nCaptionId)
{
    auto pPage = std::make_unique<CFillBrushPage>();
    pPage->Attach(pFill, pBorder);
    CFillBrushPage* p = pPage.get();
    m_sheet.AddPage(p, kAttribPageFill, kOrvaneFillPageTemplate, nCaptionId, 0, 0);
    m_arrPages.push_back(std::move(pPage));
    return p;
}

CPageArrowDlg* CAttribExportSheet::AddArrowPage(QLArrow* pArrow, UINT nCaptionId)
{
    auto pPage = std::make_unique<CPageArrowDlg>();
    pPage->Attach(pArrow);
    return AddOwnPage(std::move(pPage), kOrvaneArrowPageTemplate, nCaptionId);
}

void CAttribExportSheet::AddRotationPage(int* pAngle)
{
    if (pAngle != nullptr)
        AddRotationPageAlways(pAngle);
}

void CAttribExportSheet::AddRotationPageAlways(int* pAngle)
{
    auto pPage = std::make_unique<CPageRotateDlg>();
    pPage->Attach(pAngle);
    AddOwnPage(std::move(pPage), kOrvaneRotatePageTemplate, kIdsRotateCaption);
}

CPageCommonEditDlg* CAttribExportSheet::AddEditPage(const std::vector<AttribEditField>& arrFields, UINT nCaptionId,
                                                    BOOL bReadOnly)
{
    // The deque keeps this vector in place when further edit pages are added, so item pointers
    // given to earlier pages stay valid.
    std::vector<EDIT_ITEM>& arrItems = m_arrEditItems.emplace_back();
    for (const AttribEditField& field : arrFields)
        arrItems.push_back(attrib_export_sheet::MakeEditItem(field));
    std::unique_ptr<CPageCommonEditDlg> pPage;
    if (bReadOnly)
        pPage = std::make_unique<CPageCommonReadOnlyEditDlg>();
    else
        pPage = std::make_unique<CPageCommonEditDlg>();
    // The pointer is taken after the last push_back, which could have moved the items.
    pPage->SetItems(arrItems.data(), static_cast<int>(arrItems.size()));
    return AddOwnPage(std::move(pPage), kOrvaneCommonEditTemplate, nCaptionId);
}

// The page is not stored in m_arrPages, so the caller must keep it alive until the sheet is gone.
void CAttribExportSheet::AddPage(CPropertyPage* pPage, int nCategory, UINT nTemplateId, UINT nCaptionId, UINT nGroupId)
{
    m_sheet.AddPage(pPage, nCategory, nTemplateId, nCaptionId, 0, nGroupId);
}

int CAttribExportSheet::Run() { return m_sheet.DoModal() == IDOK ? 1 : 0; }
