/*
 * Runs the tabbed dialog that edits one motion-button record, choosing its pages by the record's
 * kind. The constructor copies the caller's record into one the sheet owns; the pages derived from
 * CAniBtnPage edit that copy in place, while the constant, vector, point, angle, ratio and
 * function pages are given values and asked for them afterwards. GetRecord collects the function
 * page and copies the working record out, but does not ask the other value pages. TakeKindPage
 * does that, writing into the record it is handed, so on the same record it has to run after
 * GetRecord, which overwrites everything.
 */
#include "dialoglib/AniBtnSheet.h"

#include <algorithm>
#include <cstring>

#include "Pg/AniBtnParam.h"
#include "dialoglib/ConstVarLimits.h"
#include "dialoglib/DlgDefConstVar.h"
#include "dialoglib/DlgDefVector.h"
#include "dialoglib/DlgSelAngleVar.h"
#include "dialoglib/DlgSelVector.h"
#include "dialoglib/DlgVarPoint.h"
#include "dialoglib/DlgVarPtOnLineRatio.h"
#include "dialoglib/FuncVariablePage.h"
#include "mathkit/FuncVarParam.h"
#include "platform/base/Resource.h"
#include "platform/ui/WinUser.h"

namespace ani_btn_sheet {

// Values of the record's nKind. 9 is not used here, and the two function kinds are constants
// defined elsewhere, so a new kind must avoid those as well.
enum Kind {
    kLabelOnly = 0, kShowHide = 1, kMotion = 2, kMove = 3, kSeries = 4, kConstant = 5, kMotionConstant = 6,
    kMeasure = 7, kTrack = 8, kVector = 10, kVarPoint = 11, kMoveByVector = 12, kScaleAndMove = 13,
    kRotation = 14, kRatio = 15,
};

struct KindCaption {
    int nKind;
    UINT nCaption;
};
// Searched from the top by CaptionOf. The new and the existing function share one caption.
constexpr KindCaption kCaptions[] = {
    {kLabelOnly, 3371}, {kShowHide, 3372}, {kMotion, 3373}, {kMove, 3374}, {kSeries, 3375},
    {kConstant, 3377}, {kMotionConstant, 3378}, {kMeasure, 3379}, {kTrack, 3380}, {kVector, 3387},
    {kVarPoint, 3392}, {kMoveByVector, 3396}, {kScaleAndMove, 3393}, {kRotation, 3394}, {kRatio, 5446},
    {kAniBtnNewFunction, 3397}, {kAniBtnFunction, 3397},
};

// Only the low byte of a unit word is the unit; the higher bits belong to the record and must
// survive an edit. With the word 0x1203 and the unit 5, TakeUnit gives 0x1205.
constexpr BYTE kUnitByteMask = 0xFF;

// Packs a number, its variable and its unit the way the value pages take them. Callers without a
// unit, such as the ratio, leave it at 0.
PGVARPARAM Value(double dValue, CPgBase* pVariable, int nUnit = 0)
{
    PGVARPARAM value;
    value.dValue = dValue;
    value.pVariable = pVariable;
    value.byUnit = static_cast<BYTE>(nUnit & kUnitByteMask);
    return value;
}

// Leaves the unit out on purpose: not every kind has one, and those that do call TakeUnit as well.
void TakeValue(const PGVARPARAM& value, double& dValue, CPgBase*& pVariable)
{
    dValue = value.dValue;
    pVariable = static_cast<CPgBase*>(value.pVariable);
}

// The unit byte goes into the low byte of the record's unit word.
void TakeUnit(BYTE byUnit, int& nUnitWord) { nUnitWord = (nUnitWord & ~kUnitByteMask) | byUnit; }

// The function variable as the page edits it, from the record's fields and back.
FUNCVARPARAM FunctionOf(const ANIBTNPARAM& record)
{
    // Starts zeroed, so a field not copied below is 0. The arrays are copied whole, and the
    // variable pointers go through void*, which keeps the address unchanged; StoreFunction takes
    // them back the same way.
    FUNCVARPARAM function{};
    std::copy(std::begin(record.szFormula), std::end(record.szFormula), function.szFormula);
    std::copy(std::begin(record.szVariableNames), std::end(record.szVariableNames), function.szVariables);
    function.nCount = record.nFunctionVariables;
    function.nPrecision = record.nFunctionPrecision;
    std::copy(std::begin(record.adFunctionConstants), std::end(record.adFunctionConstants), function.arrValues);
    for (int k = 0; k < kFuncVarMaxVariables; ++k)
        function.arrVarObjects[k] = static_cast<CPgVarIF*>(static_cast<void*>(record.apFunctionVariables[k]));
    return function;
}

// The mirror of FunctionOf. A field added to one has to be added to the other, or it is lost on
// the way through the page.
void StoreFunction(const FUNCVARPARAM& function, ANIBTNPARAM& record)
{
    std::copy(std::begin(function.szFormula), std::end(function.szFormula), record.szFormula);
    std::copy(std::begin(function.szVariables), std::end(function.szVariables), record.szVariableNames);
    record.nFunctionVariables = function.nCount;
    record.nFunctionPrecision = function.nPrecision;
    std::copy(std::begin(function.arrValues), std::end(function.arrValues), record.adFunctionConstants);
    for (int k = 0; k < kFuncVarMaxVariables; ++k)
        record.apFunctionVariables[k] = static_cast<CPgBase*>(static_cast<void*>(function.arrVarObjects[k]));
}

CONSTVARPARAM ConstantOf(const ANIBTNPARAM& record)
{
    // The record keeps the settings by position in adConstant: period, change, minimum, maximum,
    // key step. StoreConstant must use the same slots.
    CONSTVARPARAM settings;
    settings.dPeriod = record.adConstant[0];
    settings.dChange = record.adConstant[1];
    settings.dMinimum = record.adConstant[2];
    settings.dMaximum = record.adConstant[3];
    settings.dKeyStep = record.adConstant[4];
    settings.nContinuous = record.bContinuous;
    settings.nPrecision = record.nPrecision;
    return settings;
}

void StoreConstant(double dValue, const CONSTVARPARAM& settings, ANIBTNPARAM& record)
{
    // The value itself has its own field and is not part of adConstant.
    record.dConstant = dValue;
    record.adConstant[0] = settings.dPeriod;
    record.adConstant[1] = settings.dChange;
    record.adConstant[2] = settings.dMinimum;
    record.adConstant[3] = settings.dMaximum;
    record.adConstant[4] = settings.dKeyStep;
    record.bContinuous = settings.nContinuous;
    record.nPrecision = settings.nPrecision;
}

} // namespace ani_btn_sheet

// A negative start page becomes 0, as the cast to UINT would otherwise make it a huge index. The
// index counts the pages really added, so the label page shifts the others by one when it is
// present.
CAniBtnSheet::CAniBtnSheet(const ANIBTNPARAM& record, void* pBoard, void* pSelf, int nStartPage, CWnd* pParent)
    : CPropertySheet(u"", pParent, static_cast<UINT>(std::max(nStartPage, 0))), m_pWorking(std::make_unique<ANIBTNPARAM>())
{
    m_psh.dwFlags |= PSH_NOAPPLYNOW;
    m_psh.dwFlags &= ~PSH_HASHELP;
    *m_pWorking = record;
    // All seven pages get the pointer, including those never added. It stays valid because later
    // changes assign into the same record and do not replace the object.
    for (CAniBtnPage* pPage : {static_cast<CAniBtnPage*>(&m_objPage), static_cast<CAniBtnPage*>(&m_showPage),
                               static_cast<CAniBtnPage*>(&m_animatePage), static_cast<CAniBtnPage*>(&m_movePage),
                               static_cast<CAniBtnPage*>(&m_seriesPage), static_cast<CAniBtnPage*>(&m_valuePage),
                               static_cast<CAniBtnPage*>(&m_trackPage)})
        pPage->Attach(m_pWorking.get());
    // The label page is added before the kind's own page, so it comes first whenever it is shown.
    if (record.bGeometryCaller != 0)
        AddPage(&m_objPage);
    AddKindPages(pBoard, pSelf);
    // Clearing the sheet's help flag is not enough, as each page has its own. The loop therefore
    // runs after the last AddPage.
    for (int i = 0; i < GetPageCount(); ++i)
        GetPage(i)->m_dwFlags &= ~PSP_HASHELP;
}

// Defined here, where the record and page types are complete, as a unique_ptr needs to delete what
// it owns.
CAniBtnSheet::~CAniBtnSheet() = default;

// Makes at most one of the separately allocated pages, since a record has one kind. TakeKindPage
// and HasFunction tell the kind from which pointer is set.
void CAniBtnSheet::AddKindPages(void* pBoard, void* pSelf)
{
    using namespace ani_btn_sheet;
    const ANIBTNPARAM& r = *m_pWorking;
    switch (r.nKind) {
    case kShowHide: AddPage(&m_showPage); break;
    case kMotion: AddPage(&m_animatePage); break;
    case kMove: AddPage(&m_movePage); break;
    case kSeries: AddPage(&m_seriesPage); break;
    case kMeasure: AddPage(&m_valuePage); break;
    case kTrack: AddPage(&m_trackPage); break;
    // Gets two pages: the motion page, then by falling through the constant page.
    case kMotionConstant:
        AddPage(&m_animatePage);
        [[fallthrough]];
    case kConstant:
        m_pConstPage = std::make_unique<CDlgDefConstVar>();
        m_pConstPage->SetFromRecord(r.dConstant, ConstantOf(r));
        AddPage(m_pConstPage.get());
        break;
    case kVector:
        m_pVectorPage = std::make_unique<CDlgDefVector>(pBoard, Value(r.dFirst, r.pFirst, r.nFirstUnit),
                                                        Value(r.dSecond, r.pSecond, r.nSecondUnit), pSelf);
        AddPage(m_pVectorPage.get());
        break;
    case kVarPoint:
        m_pPointPage = std::make_unique<CDlgVarPoint>(pBoard, r.nVarPointMode, Value(r.dFirst, r.pFirst, r.nFirstUnit),
                                                      Value(r.dSecond, r.pSecond, r.nSecondUnit));
        AddPage(m_pPointPage.get());
        break;
    case kMoveByVector:
        m_pMovePage = std::make_unique<CDlgSelVector>(pBoard, r.pFirst);
        AddPage(m_pMovePage.get());
        break;
    case kScaleAndMove:
        // The first operand is a number that may come from a variable; the second is an object
        // only, so it is passed as a bare pointer.
        m_pScaleMovePage = std::make_unique<CDlgSelVarVector>(pBoard, Value(r.dFirst, r.pFirst), r.pSecond);
        AddPage(m_pScaleMovePage.get());
        break;
    case kRotation:
        m_pAnglePage = std::make_unique<CDlgSelAngleVar>(pBoard, Value(r.dFirst, r.pFirst, r.nFirstUnit), pSelf);
        AddPage(m_pAnglePage.get());
        break;
    case kRatio:
        m_pRatioPage = std::make_unique<CDlgVarPtOnLineRatio>(pBoard, Value(r.dFirst, r.pFirst));
        AddPage(m_pRatioPage.get());
        break;
    case kAniBtnNewFunction:
    case kAniBtnFunction:
        m_pFunctionPage = std::make_unique<CFuncVariablePage>();
        // Only an existing function hands over its own object; a new one has none yet and passes
        // null.
        m_pFunctionPage->SetData(pBoard, r.nKind == kAniBtnFunction ? static_cast<void*>(r.pFirst) : nullptr);
        m_pFunctionPage->SetRecord(FunctionOf(r));
        AddPage(m_pFunctionPage.get());
        break;
    // Label-only and unknown kinds add nothing, which leaves the label page alone or, without the
    // geometry flag, no page.
    default:
        break;
    }
}

bool CAniBtnSheet::HasFunction() const { return m_pFunctionPage != nullptr; }

UINT CAniBtnSheet::CaptionOf(int nKind)
{
    for (const auto& caption : ani_btn_sheet::kCaptions)
        if (caption.nKind == nKind)
            return caption.nCaption;
    // 0 means no caption, and OnInitDialog then sets an empty title.
    return 0;
}

BOOL CAniBtnSheet::OnInitDialog()
{
    // The base call goes first because the title can be set only once the window is there.
    const BOOL bResult = CPropertySheet::OnInitDialog();
    const UINT nCaption = CaptionOf(m_pWorking->nKind);
    SetTitle(nCaption != 0 ? LoadText(nCaption).GetString() : u"");
    return bResult;
}

// Returns 0 for a null pointer and changes nothing. The function page holds its own copy of the
// formula, so it is refilled separately from the working record.
int CAniBtnSheet::SetRecord(const ANIBTNPARAM* pRecord)
{
    if (pRecord == nullptr)
        return 0;
    *m_pWorking = *pRecord;
    if (HasFunction())
        m_pFunctionPage->SetRecord(ani_btn_sheet::FunctionOf(*pRecord));
    return 1;
}

int CAniBtnSheet::GetRecord(ANIBTNPARAM* pRecord)
{
    if (pRecord == nullptr)
        return 0;
    // The function page's values go into the working record first; copying it out before that
    // would return the old formula.
    if (HasFunction())
        ani_btn_sheet::StoreFunction(m_pFunctionPage->GetRecord(), *m_pWorking);
    *pRecord = *m_pWorking;
    return 1;
}

// Writes into the caller's record and leaves the working one alone. The kinds edited in place have
// none of these pages, so for them r stays as it came.
void CAniBtnSheet::TakeKindPage(ANIBTNPARAM& r) const
{
    using namespace ani_btn_sheet;
    if (m_pConstPage != nullptr) {
        double dValue = 0.0;
        // Filled from r first, so a setting the page does not write keeps the record's value.
        CONSTVARPARAM settings = ConstantOf(r);
        m_pConstPage->GetRecord(dValue, settings);
        // Runs between reading and storing, so that the value and settings stored are the ones it
        // leaves.
        ApplyConstVarLimits(dValue, settings);
        StoreConstant(dValue, settings, r);
    } else if (m_pVectorPage != nullptr) {
        // Both operands bring a number, a variable and a unit, and each unit goes into its own
        // word.
        const PGVARPARAM length = m_pVectorPage->GetLength(), direction = m_pVectorPage->GetDirection();
        TakeValue(length, r.dFirst, r.pFirst);
        TakeUnit(length.byUnit, r.nFirstUnit);
        TakeValue(direction, r.dSecond, r.pSecond);
        TakeUnit(direction.byUnit, r.nSecondUnit);
    } else if (m_pPointPage != nullptr) {
        TakeValue(m_pPointPage->GetX(), r.dFirst, r.pFirst);
        const PGVARPARAM y = m_pPointPage->GetY();
        TakeValue(y, r.dSecond, r.pSecond);
        // Stored before the test below, which reads it. The second value is an angle with a unit
        // only in the polar system; otherwise nSecondUnit keeps what it had.
        r.nVarPointMode = m_pPointPage->GetSystem();
        if (r.nVarPointMode == CDlgVarPoint::kPolar)
            TakeUnit(y.byUnit, r.nSecondUnit);
    } else if (m_pMovePage != nullptr) {
        // Only the chosen object comes back; dFirst is not touched.
        r.pFirst = static_cast<CPgBase*>(m_pMovePage->GetVector());
    } else if (m_pScaleMovePage != nullptr) {
        TakeValue(m_pScaleMovePage->GetRatio(), r.dFirst, r.pFirst);
        r.pSecond = static_cast<CPgBase*>(m_pScaleMovePage->GetVector());
    } else if (m_pAnglePage != nullptr) {
        // Fetched once, so that the number, variable and unit all come from the same answer.
        const PGVARPARAM angle = m_pAnglePage->GetAngle();
        TakeValue(angle, r.dFirst, r.pFirst);
        TakeUnit(angle.byUnit, r.nFirstUnit);
    } else if (m_pRatioPage != nullptr) {
        TakeValue(m_pRatioPage->GetRatio(), r.dFirst, r.pFirst);
    }
}

// Without a function page there is nothing to evaluate and the answer is 1.
int CAniBtnSheet::EvaluateFunction() { return HasFunction() ? m_pFunctionPage->Evaluate() : 1; }

// Looks the button up in the live window, so it has an effect only while the sheet is open.
void CAniBtnSheet::EnableOk(BOOL bEnable) { ::EnableWindow(::GetDlgItem(m_hWnd, IDOK), bEnable); }
