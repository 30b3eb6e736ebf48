#include "samples/SampleDeckUserConstructions.h"

#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/board/PgPointIF.h"
#include "Pg/shapes/PgVarMeasureIF.h"
#include "app/QLDoc.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObjDrawSite.h"
#include "text/TextDocSite.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace sample_user_constructions {

constexpr int kSegment = 32910, kMidpoint = 32918, kPerpendicular = 32914;
constexpr int kCircleThroughPoint = 32931, kTangentsFromPoint = 32917;

CPgBase* AddPoint(CQLDoc& doc, CPgCollect* pBoard, POINT pt)
{
    CPgBase* pHandle = CreatePgObject(static_cast<WORD>(CPgPointIF::kTypeId), 0, &doc, pBoard);
    auto* pPoint = pHandle != nullptr ? dynamic_cast<CPgPointIF*>(pHandle->GetImpl()) : nullptr;
    if (pPoint == nullptr)
        return nullptr;
    pPoint->SetPos(pt.x, pt.y);
    pPoint->SetSelectState(0, FALSE);
    pBoard->AppendElement(pHandle);
    return pHandle;
}

// The elements become the board's selection in that order, the board the view's, and the
// command builds from them; the element it made last, or null when it made nothing.
CPgBase* Construct(CQLView* pView, CPgCollect* pBoard, int nCommand, std::initializer_list<CPgBase*> elements)
{
    const size_t nBefore = pBoard->GetObjects().size();
    CSelectTool* pSelect = pView->GetSelectTool();
    (void)pSelect->DeselectAll();
    pBoard->ClearSelection();
    for (CPgBase* pElement : elements) {
        if (pElement == nullptr)
            return nullptr;
        (void)pBoard->AddToSelection(pElement);
    }
    (void)pSelect->Select(pBoard);
    pView->ConstructFromSelection(nCommand, -1);
    pBoard->ClearSelection();
    (void)pSelect->DeselectAll();
    return pBoard->GetObjects().size() > nBefore ? pBoard->GetObjects().back() : nullptr;
}

// The length measure (35668) of the selected segment, as the view's variable command makes it,
// named AB and placed at its spot.
BOOL AddLengthMeasure(CQLView* pView, CPgCollect* pBoard, CPgBase* pSegment)
{
    constexpr UINT kLengthMeasure = 35668;
    CSelectTool* pSelect = pView->GetSelectTool();
    (void)pSelect->DeselectAll();
    pBoard->ClearSelection();
    (void)pBoard->AddToSelection(pSegment);
    (void)pSelect->Select(pBoard);
    pView->OnVariableCommand(kLengthMeasure);
    pBoard->ClearSelection();
    (void)pSelect->DeselectAll();
    CPgBase* pMeasure = nullptr;
    for (CPgBase* pElement : pBoard->GetObjects()) {
        if (dynamic_cast<CPgVarMeasureIF*>(pElement->GetImpl()) != nullptr)
            pMeasure = pElement;
    }
    if (pMeasure == nullptr)
        return FALSE;
    auto* pMark = dynamic_cast<CPgMarkIF*>(pBoard->EnsureMarkFor(pMeasure));
    if (pMark == nullptr)
        return FALSE;
    CPgCollect::SetMarkName(u"AB", &pMark->Label());
    const RECT& rc = pMeasure->GetImpl()->BoundRect();
    pMeasure->GetImpl()->MoveBy(kSampleUserLengthFace.x - rc.left, kSampleUserLengthFace.y - rc.top);
    pMeasure->GetImpl()->Recompute();
    return TRUE;
}

BOOL RunConstructions(CQLDoc& doc, CQLView* pView, CPgCollect* pBoard)
{
    CPgBase* pA = AddPoint(doc, pBoard, kSampleUserSegmentStart);
    CPgBase* pB = AddPoint(doc, pBoard, kSampleUserSegmentEnd);
    CPgBase* pSegment = Construct(pView, pBoard, kSegment, {pA, pB});
    if (pSegment == nullptr || Construct(pView, pBoard, kMidpoint, {pSegment}) == nullptr)
        return FALSE;
    CPgBase* pP = AddPoint(doc, pBoard, kSampleUserPerpendicularFrom);
    if (Construct(pView, pBoard, kPerpendicular, {pP, pSegment}) == nullptr)
        return FALSE;
    CPgBase* pCentre = AddPoint(doc, pBoard, kSampleUserCircleCentre);
    CPgBase* pThrough = AddPoint(doc, pBoard, kSampleUserCircleThrough);
    CPgBase* pCircle = Construct(pView, pBoard, kCircleThroughPoint, {pCentre, pThrough});
    CPgBase* pFrom = AddPoint(doc, pBoard, kSampleUserTangentFrom);
    if (pCircle == nullptr || Construct(pView, pBoard, kTangentsFromPoint, {pFrom, pCircle}) == nullptr)
        return FALSE;
    return AddLengthMeasure(pView, pBoard, pSegment);
}

// A view made for a while binds itself as the active one and its sites, and unbinds them when
// it goes: what was bound before comes back.
class CViewBindingsScope {
public:
    CViewBindingsScope()
        : m_pActive(GetActivePageView()), m_pTextSite(GetTextViewSite()), m_pDrawSite(GetPageDrawSite())
    {
    }
    ~CViewBindingsScope()
    {
        SetActivePageView(m_pActive);
        SetTextViewSite(m_pTextSite);
        SetPageDrawSite(m_pDrawSite);
    }
    CViewBindingsScope(const CViewBindingsScope&) = delete;
    CViewBindingsScope& operator=(const CViewBindingsScope&) = delete;

private:
    CPageView* m_pActive;
    CTextViewSite* m_pTextSite;
    CPageDrawSite* m_pDrawSite;
};

} // namespace sample_user_constructions

BOOL AddUserConstructions(CQLDoc& doc, CPgCollect* pBoard)
{
    using namespace sample_user_constructions;
    // The document's own editing view does the work where it has one; else a view of the
    // document, with no window, works for a while and what it binds is put back.
    for (POSITION pos = doc.GetFirstViewPosition(); pos != nullptr;) {
        if (auto* pView = dynamic_cast<CQLView*>(doc.GetNextView(pos)))
            return RunConstructions(doc, pView, pBoard);
    }
    const CViewBindingsScope bindings;
    CQLView view;
    doc.AddView(&view);
    const BOOL bMade = RunConstructions(doc, &view, pBoard);
    doc.RemoveView(&view);
    return bMade;
}
