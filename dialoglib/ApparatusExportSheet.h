#pragma once
// The tree sheet of the apparatus exports: the frame's sheet with the pages apparatus records
// bind to, each added only when its target is there. A null target in a host's record leaves
// its page (or its switch or field) out instead of binding the page to nothing.

#include <deque>
#include <initializer_list>
#include <vector>

#include "dialoglib/AttribExportSheet.h"
#include "dialoglib/OrvaneTemplateIds.h"
#include "platform/gdi/FontTypes.h"

class CPageCommonCheckDlg;
class CPageCommonRatioDlg;
class CYFontPageEx;

// Captions of the apparatus pages shared by both families.
constexpr UINT kIdsOutlineCaption = 5048;
constexpr UINT kIdsSolidLineCaption = 5049;
constexpr UINT kIdsScaleLineCaption = 5050;
constexpr UINT kIdsBackgroundCaption = 5051;
constexpr UINT kIdsLiquidCaption = 5052;
constexpr UINT kIdsStopperCaption = 5056;
constexpr UINT kIdsCustomPartsCaption = 5055;
constexpr UINT kIdsTypeCaption = 5087;
constexpr UINT kIdsDrawSolidLine = 5046;
constexpr UINT kIdsTubeRadius = 5080;
constexpr UINT kIdsApparatusCustomCaption = 5339;

// One switch of the check page: its name and its int target.
struct ApparatusSwitch {
    UINT nCaptionId;
    int* pTarget;
};

// One choice of a ratio page: its name and the value it writes.
struct ApparatusChoice {
    UINT nCaptionId;
    int nValue;
};

class CApparatusExportSheet : public CAttribExportSheet {
public:
    using CAttribExportSheet::CAttribExportSheet;

    void AddLine(LineAttr* pLine, UINT nCaptionId);
    void AddFill(SFillStyle* pFill, UINT nCaptionId, SFillBorder* pBorder = nullptr);
    void AddArrow(QLArrow* pArrow, UINT nCaptionId);
    // The check page of the switches whose targets are there; none, no page.
    CPageCommonCheckDlg* AddSwitches(std::initializer_list<ApparatusSwitch> switches,
                                     UINT nCaptionId = kIdsCustomPartsCaption);
    // The common edit page of the fields whose targets are there; none, no page.
    CPageCommonEditDlg* AddFields(std::initializer_list<AttribEditField> fields, UINT nCaptionId = kIdsSizeCaption);
    // The ratio page over one int; no target, no page.
    CPageCommonRatioDlg* AddChoices(std::initializer_list<ApparatusChoice> choices, int* pTarget, UINT nCaptionId);
    // The font page of a LOGFONTW and its colour word; either missing, no page.
    CYFontPageEx* AddFont(LOGFONTW* pFont, COLORREF* pColour, int nMode, UINT nCaptionId);
    // A type page bound to its record; no record, no page.
    template <typename Page, typename Record>
    Page* AddTypePage(Record* pRecord, UINT nTemplateId, UINT nCaptionId = kIdsTypeCaption)
    {
        if (pRecord == nullptr)
            return nullptr;
        auto pPage = std::make_unique<Page>();
        pPage->Attach(pRecord);
        return AddOwnPage(std::move(pPage), nTemplateId, nCaptionId);
    }

private:
    // The ratio pages keep pointers to their captions and values.
    std::deque<std::vector<CString>> m_arrChoiceCaptions;
    std::deque<std::vector<int>> m_arrChoiceValues;
};

// The sheets of several apparatus whose records differ: outline, 3-D line, background and
// rotation; outline, one fill and rotation. 1 after OK, 0 otherwise.
int ShowOutlineSolidBackgroundSheet(DWORD dwEngineContext, LineAttr* pOutline, LineAttr* pSolidLine,
                                    SFillStyle* pBackground, int* pRotation);
int ShowOutlineFillSheet(DWORD dwEngineContext, LineAttr* pOutline, SFillStyle* pFill, UINT nFillCaptionId,
                         int* pRotation);

// A length field of a size page: "%.2f " and " 毫米" over an int in 1/100 mm.
inline AttribEditField LengthField(UINT nCaptionId, int* pTarget) { return {nCaptionId, pTarget}; }
// An int of a host's shape record at a byte offset; null without the record.
inline int* ShapeInt(BYTE* pShape, size_t nOffset)
{
    return pShape != nullptr ? reinterpret_cast<int*>(pShape + nOffset) : nullptr;
}
// A byte of a host's shape record; without the record a kind that no condition names, so that
// every test takes its "otherwise" branch.
constexpr BYTE kShapeKindMissing = 0xFF;
inline BYTE ShapeByte(const BYTE* pShape, size_t nOffset)
{
    return pShape != nullptr ? pShape[nOffset] : kShapeKindMissing;
}
