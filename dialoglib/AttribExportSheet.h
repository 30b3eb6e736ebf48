#pragma once
// The frame of the attribute exports that edit a host's records in the tree sheet: the
// resource switch, the sheet and its pages built for one call, each shared page bound to the
// host's records and added under the library's template ids, captions and tree categories,
// the modal run, and the result (1 after OK, 0 otherwise). The pages put their records back
// themselves on Cancel; the frame keeps nothing after the call.

#include <deque>
#include <memory>
#include <vector>

#include "dialoglib/KrvEnginePreview.h"
#include "dialoglib/LocalResource.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/PageCommonEditDlg.h"

struct LineAttr;
struct QLArrow;
struct SFillStyle;
struct SFillBorder;
class CLineStylePage;
class CFillBrushPage;
class CPageArrowDlg;

// The library's template ids of the shared pages, passed with each page for the record.
constexpr UINT kOrvaneLinePageTemplate = 149;
constexpr UINT kOrvaneRotatePageTemplate = 150;
constexpr UINT kOrvaneCommonEditTemplate = 152;
constexpr UINT kOrvaneCommonRatioTemplate = 154;
constexpr UINT kOrvaneLineAttrTemplate = 186;
constexpr UINT kOrvaneFillPageTemplate = 266;
constexpr UINT kOrvaneCommonCheckTemplate = 271;
constexpr UINT kOrvaneArrowPageTemplate = 287;

// Captions and field names of the library's string table.
constexpr UINT kIdsFillCaption = 5045;
constexpr UINT kIdsRotateCaption = 5053;
constexpr UINT kIdsSizeCaption = 5081;
constexpr UINT kIdsMillimetreUnit = 5026;
constexpr UINT kIdsDegreeUnit = 5027;
constexpr UINT kIdsLengthField = 5313;
constexpr UINT kIdsRadiusField = 5314;
constexpr UINT kIdsWidthField = 5315;

// One numeric field of a common edit page: its name, its int target, and how it shows.
struct AttribEditField {
    UINT nCaptionId = 0;
    int* pTarget = nullptr;
    // The unit text after "%.2f "; 0 with a format of its own.
    UINT nUnitId = kIdsMillimetreUnit;
    LPCWSTR pszFormat = nullptr;
    int nScale = 100;
};

class CAttribExportSheet {
public:
    // The engine context the pages' previews hand to the engine's drawing entries.
    explicit CAttribExportSheet(DWORD dwEngineContext);
    CAttribExportSheet(const CAttribExportSheet&) = delete;
    CAttribExportSheet& operator=(const CAttribExportSheet&) = delete;
    ~CAttribExportSheet();

    CAttribSheetDlg& Sheet() { return *m_pSheet; }

    CLineStylePage* AddLinePage(LineAttr* pLine, QLArrow* pStart = nullptr, QLArrow* pEnd = nullptr,
                                UINT nCaptionId = 0, UINT nGroupId = 0);
    CFillBrushPage* AddFillPage(SFillStyle* pFill, SFillBorder* pBorder = nullptr, UINT nCaptionId = kIdsFillCaption);
    CPageArrowDlg* AddArrowPage(QLArrow* pArrow, UINT nCaptionId);
    // Added only for a rotation that the host lets be edited.
    void AddRotationPage(int* pAngle);
    // Always added; a null angle gives a page that edits nothing.
    void AddRotationPageAlways(int* pAngle);
    CPageCommonEditDlg* AddEditPage(const std::vector<AttribEditField>& arrFields, UINT nCaptionId,
                                    BOOL bReadOnly = FALSE);
    // Any other page, owned by the frame.
    template <typename Page>
    Page* AddOwnPage(std::unique_ptr<Page> pPage, UINT nTemplateId, UINT nCaptionId)
    {
        Page* p = pPage.get();
        m_sheet.AddPage(p, kAttribPageOther, nTemplateId, nCaptionId, 0, 0);
        m_arrPages.push_back(std::move(pPage));
        return p;
    }
    // A page the caller keeps.
    void AddPage(CPropertyPage* pPage, int nCategory, UINT nTemplateId, UINT nCaptionId, UINT nGroupId = 0);

    // 1 after OK, 0 otherwise.
    int Run();

private:
    // Constructed first and destroyed last: the pages and sheet load their templates and
    // texts from the UI resource module.
    CLocalResource m_resource;
    CEnginePreviewScope m_preview;
    std::unique_ptr<CAttribSheetDlg> m_pSheet;
    CAttribSheetDlg& m_sheet;
    std::deque<std::unique_ptr<CPropertyPage>> m_arrPages;
    std::deque<std::vector<EDIT_ITEM>> m_arrEditItems;
};
