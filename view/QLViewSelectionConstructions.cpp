// The constructions built at once from the elements selected in a board: the circumscribed
// (32921) and inscribed (32922) circle of a selected triangle or three selected points, the
// circumscribed (32927) and inscribed (32937) circle of a selected regular polygon, and the
// circle touching a selected circle from outside (32925) or inside (32926), and the congruent
// (32928) and similar (32929) copy of a selected ellipse. Each is one undo step; the command is
// enabled while the selection fits it.
// FIXME: the copies of a selected polygon (32928, 32929) join the ellipse's when the polygon
// copies land; the other commands of the selection-construction range (32910..32945), their dialogs
// and the merging of several selected boards join here with the geometry construction
// commands of the editing view; until then they arm their registered type.

#include "view/QLViewEditCommands.h"

#include <algorithm>
#include <vector>

#include "Pg/PgBase.h"
#include "Pg/PgCollect.h"
#include "Pg/PgCreateParams.h"
#include "Pg/PgInterface.h"
#include "framework/EasyFile.h"
#include "framework/UndoElementContainer.h"
#include "framework/UndoRedo.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/Document.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_selection_constructions {

constexpr int kRegularPolygonClass = 10410;
constexpr int kTriangleFamily = 10401;

// What the selected elements of the board must be for the construction.
enum class Fits { TriangleOrThreePoints, RegularPolygon, OneCircle, OneEllipse };

struct SelectionConstruction {
    UINT nCommand;
    LONG nOption;
    Fits fits;
};

const SelectionConstruction kConstructions[] = {
    {32921, 0, Fits::TriangleOrThreePoints},
    {32922, 1, Fits::TriangleOrThreePoints},
    {32927, 0, Fits::RegularPolygon},
    {32937, 1, Fits::RegularPolygon},
    {32925, 1, Fits::OneCircle},
    {32926, 0, Fits::OneCircle},
    {32928, 1, Fits::OneEllipse},
    {32929, 0, Fits::OneEllipse},
};

const SelectionConstruction* Find(UINT nID)
{
    const auto it = std::find_if(std::begin(kConstructions), std::end(kConstructions),
                                 [nID](const SelectionConstruction& row) { return row.nCommand == nID; });
    return it != std::end(kConstructions) ? it : nullptr;
}

// The first selected object when it is a board.
CPgCollect* SelectedBoard(CQLView* pView)
{
    CDrawableObj* pPrimary = pView->GetSelectTool()->GetPrimary();
    return pPrimary != nullptr && pPrimary->GetClassTypeId() == kTypeIdGeometryBoard ? dynamic_cast<CPgCollect*>(pPrimary)
                                                                                      : nullptr;
}

BOOL SelectionFits(const CPgCollect* pBoard, Fits fits)
{
    const std::vector<CPgBase*>& arrSelected = pBoard->GetSelection();
    auto familyOf = [](const CPgBase* pHandle) { return PgImplOf(pHandle) != nullptr ? PgImplOf(pHandle)->GetFamilyId() : 0; };
    if (fits == Fits::OneCircle)
        return arrSelected.size() == 1 && familyOf(arrSelected.front()) == kPgFamilyCircle ? TRUE : FALSE;
    if (fits == Fits::OneEllipse)
        return arrSelected.size() == 1 && familyOf(arrSelected.front()) == kPgFamilyEllipse ? TRUE : FALSE;
    if (fits == Fits::RegularPolygon)
        return arrSelected.size() == 1 && PgImplOf(arrSelected.front()) != nullptr &&
                       PgImplOf(arrSelected.front())->GetTypeId() == kRegularPolygonClass
                   ? TRUE
                   : FALSE;
    if (arrSelected.size() == 1)
        return familyOf(arrSelected.front()) == kTriangleFamily ? TRUE : FALSE;
    return arrSelected.size() == 3 && std::all_of(arrSelected.begin(), arrSelected.end(),
                                                  [&](const CPgBase* p) { return familyOf(p) == kPgFamilyPoint; })
               ? TRUE
               : FALSE;
}

} // namespace qlview_selection_constructions

BOOL CViewEditCommands::RunSelectionConstruction(CQLView* pView, UINT nID)
{
    using namespace qlview_selection_constructions;
    const SelectionConstruction* pRow = Find(nID);
    if (pRow == nullptr)
        return FALSE;
    WORD wTypeId = 0;
    CPgCollect* pBoard = SelectedBoard(pView);
    if (!LookupCommandTypeId(static_cast<int>(nID), &wTypeId, /*bShowMessage=*/TRUE) || pBoard == nullptr ||
        !SelectionFits(pBoard, pRow->fits))
        return TRUE;
    PgCreateParams params;
    params.wImplClass = wTypeId;
    params.nOption = pRow->nOption;
    // The board writes its id and the new elements after the page index, and commits the
    // record only when it made something.
    CUndoRedo* pJournal = GetUndoRedo(pBoard->GetDocument());
    if (pJournal != nullptr) {
        pJournal->BeginGroup();
        pJournal->BeginRecord(kUndoKindBoardChanged);
        pJournal->GetCurrentFile()->WriteLong(pBoard->GetPageIndex());
    }
    const int nMade = pBoard->CreateFromSelection(&params, -1);
    if (pJournal != nullptr)
        pJournal->EndGroup();
    if (nMade == 0)
        return TRUE;
    if (CDocument* pDoc = pView->GetDocument())
        pDoc->SetModifiedFlag(TRUE);
    if (pView->m_hWnd != nullptr)
        pView->Invalidate(/*bErase=*/FALSE);
    return TRUE;
}

BOOL CViewEditCommands::UpdateSelectionConstruction(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_selection_constructions;
    const SelectionConstruction* pRow = Find(pCmdUI->m_nID);
    if (pRow == nullptr)
        return FALSE;
    const CPgCollect* pBoard = SelectedBoard(pView);
    pCmdUI->Enable(pBoard != nullptr && SelectionFits(pBoard, pRow->fits));
    return TRUE;
}
