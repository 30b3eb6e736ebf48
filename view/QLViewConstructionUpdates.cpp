// The updates of the geometry construction commands: each command is enabled while the
// selection predicate its row names holds, and checked while the creation tool is armed with
// its class (or its option, for the triangle's lines).

#include "view/QLViewConstructions.h"

#include <algorithm>
#include <initializer_list>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgInterface.h"
#include "platform/ui/CmdTarget.h"
#include "view/ObjCreateTool.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_construction_updates {

// Decides whether each construction command is enabled and checked. UpdateConstructionCommand
// tries the label commands, the coordinate range and the curve intersection in turn, and looks the
// remaining ids up in a table. Most conditions are numbered flags that the select tool supplies
// for the current selection, while the check mark comes from what the creation tool is armed with.
// An id that no step knows returns FALSE. In a predicate list, kNever stands for a condition that
// does not hold, so a row with nothing else stays disabled.
constexpr int kNever = -2;
// Marks a row without a class or option check. It cannot be 0, because 0 is a real option of the
// triangle's lines.
constexpr int kNone = -1;

// Enabled while any of the predicates holds; checked while creating the class (or, with an
// option check, while creating the triangle's lines with that option). Where the predicates
// fail and a fallback predicate holds, the item is enabled and its check left as it is.
struct UpdateRow {
    // Both ends belong to the range.
    UINT nFirst;
    UINT nLast;
    // An initializer_list only refers to its elements. Rows written directly in kRows keep them
    // alive as long as the table, but a row copied from a temporary would be left pointing at dead
    // storage.
    std::initializer_list<int> predicates;
    int nCheckClass = kNone;
    int nCheckOption = kNone;
    std::initializer_list<int> fallback = {};
};

// Three commands share this class, so the class alone cannot tell which is armed: option 0 is
// 32959, 1 is 32956 and 2 is 32957.
constexpr int kTriangleLines = 10205;

// Each row holds the id range, the predicates, the class and option to check, and the fallback
// predicates. For example, 32957 is enabled by predicate 12, or failing that by 3 or 4, and is
// checked while class 10205 is being created with option 2. The ranges do not overlap, so the
// order of the rows does not matter.
const UpdateRow kRows[] = {
    {32908, 32908, {6}, 10603},
    {32909, 32909, {19}, 10604},
    {32910, 32910, {2}},
    {32930, 32931, {2}},
    {32911, 32911, {10, 2}},
    {32918, 32918, {10, 2}},
    {32912, 32912, {11}},
    {32913, 32913, {10}},
    {32914, 32915, {7}},
    {32916, 32916, {14}},
    {32925, 32926, {14}},
    {32917, 32917, {8}},
    {32919, 32920, {12}},
    {32921, 32922, {12, 3}},
    {32923, 32923, {16, 18}},
    {32924, 32924, {16}},
    {32933, 32933, {16}},
    {32927, 32927, {13}},
    {32937, 32937, {13}},
    {32928, 32929, {21}},
    {32932, 32932, {17}},
    {32934, 32934, {5}},
    {32935, 32935, {1}},
    {32938, 32938, {kNever}},
    {32950, 32950, {1}, 10302},
    {32951, 32951, {14, 15}, 10104},
    {32952, 32952, {14, 15}, 10208},
    {32953, 32953, {14, 15}, 10209},
    {32954, 32954, {12}, 10601, kNone, {3, 4}},
    {32955, 32955, {12}, 10306, kNone, {3}},
    {32956, 32956, {12}, kTriangleLines, 1},
    {32957, 32957, {12}, kTriangleLines, 2, {3, 4}},
    {32958, 32958, {12}, 10214},
    {32959, 32959, {12}, kTriangleLines, 0},
    {32960, 32960, {1}, 10215},
    {32961, 32961, {22}, 11000},
    {32962, 32962, {10}, 10102},
    {32963, 32963, {24}, 10108},
    {33198, 33198, {20}},
    {38002, 38002, {9}},
};

// Returns a pointer into the static table, or null when no row covers the id.
const UpdateRow* FindRow(UINT nID)
{
    const auto it = std::find_if(std::begin(kRows), std::end(kRows),
                                 [nID](const UpdateRow& row) { return nID >= row.nFirst && nID <= row.nLast; });
    return it != std::end(kRows) ? it : nullptr;
}

// An empty list gives FALSE, which is how rows without a fallback pass over that step.
BOOL AnyHolds(CQLView* pView, std::initializer_list<int> predicates)
{
    return std::any_of(predicates.begin(), predicates.end(),
                       [pView](int n) { return n != kNever && IsConstructionPredicate(pView, n); })
               ? TRUE
               : FALSE;
}

BOOL IsChecked(CQLView* pView, const UpdateRow& row)
{
    // The class is tested first, so the tool's record is read only while the tool is creating that
    // class.
    if (row.nCheckClass == kNone || !pView->IsCreating(row.nCheckClass))
        return FALSE;
    return row.nCheckOption == kNone ||
                   pView->GetCreateTool()->GetGeometryRecord().anOptions[kSlotOption] == row.nCheckOption
               ? TRUE
               : FALSE;
}

// The element classes a label of 33177 and 36666 is not made for.
BOOL IsUnlabelledClass(int nClass)
{
    // Six single classes and two ranges. Ids between the ranges, 10804..10819, can still be
    // labelled.
    constexpr int kMarks[] = {10030, 10040, 10050, 10720, 10730, 10735};
    return std::find(std::begin(kMarks), std::end(kMarks), nClass) != std::end(kMarks) ||
                   (nClass >= 10800 && nClass <= 10803) || (nClass >= 10820 && nClass <= 10822)
               ? TRUE
               : FALSE;
}

// Gives 0 for an object that is not a board element or has no implementation. IsUnlabelledClass
// does not list 0, so such an element does not disable the label commands.
int ElementClass(const CDrawableObj* pElement)
{
    const auto* pHandle = dynamic_cast<const CPgBase*>(pElement);
    return pHandle != nullptr && PgImplOf(pHandle) != nullptr ? PgImplOf(pHandle)->GetTypeId() : 0;
}

BOOL IsOneTextObjectSelected(CQLView* pView)
{
    constexpr int kTextObjectClass = 28000;
    CSelectTool* pSelect = pView->GetSelectTool();
    // The count is tested first, so the primary is dereferenced only when one object is selected.
    return pSelect->GetSelectedCount() == 1 && pSelect->GetPrimary()->GetClassTypeId() == kTextObjectClass ? TRUE : FALSE;
}

BOOL UpdateLabelCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    constexpr UINT kLabelObject = 33177, kLargeTextLabel = 36666, kEditText = 36667, kAddText = 36668;
    constexpr int kAcceptsLabel = 25, kHasLabel = 26, kNotOnlyMarks = 27;
    const std::vector<CDrawableObj*>& arrElements = pView->GetSelectTool()->GetSelectedElements();
    switch (pCmdUI->m_nID) {
    case kLabelObject:
    case kLargeTextLabel:
        // With exactly one element its class alone decides. With none or several, 33177 is enabled
        // by predicate 27 or by a lone text object, and 36666 by the lone text object only.
        if (arrElements.size() == 1)
            pCmdUI->Enable(!IsUnlabelledClass(ElementClass(arrElements.front())));
        else
            pCmdUI->Enable((pCmdUI->m_nID == kLabelObject && IsConstructionPredicate(pView, kNotOnlyMarks)) ||
                           IsOneTextObjectSelected(pView));
        return TRUE;
    // Editing needs an existing label and adding needs its absence, so 36667 and 36668 are never
    // enabled together.
    case kEditText:
        pCmdUI->Enable(IsConstructionPredicate(pView, kAcceptsLabel) && IsConstructionPredicate(pView, kHasLabel));
        return TRUE;
    case kAddText:
        pCmdUI->Enable(IsConstructionPredicate(pView, kAcceptsLabel) && !IsConstructionPredicate(pView, kHasLabel));
        return TRUE;
    default:
        return FALSE;
    }
}

// 35501: two curves of one selected board, where no other intersection command fits.
BOOL CanIntersectCurves(CQLView* pView)
{
    constexpr int kTwoLines = 11, kTwoCircles = 16, kCircleAndLine = 17;
    // Predicate 11 already enables 32912, 16 enables 32923, 32924 and 32933, and 17 enables 32932,
    // so this command gives way to them.
    if (IsConstructionPredicate(pView, kTwoLines) || IsConstructionPredicate(pView, kTwoCircles) ||
        IsConstructionPredicate(pView, kCircleAndLine))
        return FALSE;
    CSelectTool* pSelect = pView->GetSelectTool();
    const std::vector<CDrawableObj*>& arrElements = pSelect->GetSelectedElements();
    // Both elements must lie in the only selected object, which must be a board. The size test
    // also matters below, since all_of is true for an empty list.
    if (pSelect->GetSelectedCount() != 1 || pSelect->GetPrimary()->GetClassTypeId() != kTypeIdGeometryBoard ||
        arrElements.size() != 2)
        return FALSE;
    constexpr int kCurveClasses[] = {25120, 25131, 25140, 25160, 25170, 25180, 25190};
    // Each element must be of the line, circle or ellipse family or have one of the listed
    // classes. One element without an implementation is enough to disable the command.
    return std::all_of(arrElements.begin(), arrElements.end(), [&](const CDrawableObj* pElement) {
        const auto* pHandle = dynamic_cast<const CPgBase*>(pElement);
        const CPgInterface* pImpl = pHandle != nullptr ? PgImplOf(pHandle) : nullptr;
        if (pImpl == nullptr)
            return false;
        const int nFamily = pImpl->GetFamilyId();
        if (nFamily == kPgFamilyLine || nFamily == kPgFamilyCircle || nFamily == kPgFamilyEllipse)
            return true;
        return std::find(std::begin(kCurveClasses), std::end(kCurveClasses), pImpl->GetTypeId()) != std::end(kCurveClasses);
    });
}

} // namespace qlview_construction_updates

// Numbers outside 0..29 give FALSE, which covers the negative markers, and so does a null view.
// Raise kFlagCount together with the select tool's flag array when a predicate is added.
BOOL IsConstructionPredicate(CQLView* pView, int nPredicate)
{
    constexpr int kFlagCount = 30;
    if (pView == nullptr || nPredicate < 0 || nPredicate >= kFlagCount)
        return FALSE;
    return pView->GetSelectTool()->GetGeometryCommandFlags()[nPredicate] ? TRUE : FALSE;
}

BOOL UpdateConstructionCommand(CQLView* pView, CCmdUI* pCmdUI)
{
    using namespace qlview_construction_updates;
    constexpr UINT kIntersectCurves = 35501;
    constexpr UINT kCoordinateFirst = 32820, kCoordinateLast = 32838;
    // The label commands have no row in the table, so they have to be handled before the lookup.
    if (UpdateLabelCommand(pView, pCmdUI))
        return TRUE;
    if (pCmdUI->m_nID >= kCoordinateFirst && pCmdUI->m_nID <= kCoordinateLast) {
        // One selected object, a board whose coordinate system is shown.
        CSelectTool* pSelect = pView->GetSelectTool();
        const auto* pBoard = pSelect->GetSelectedCount() == 1 ? dynamic_cast<const CPgCollect*>(pSelect->GetPrimary()) : nullptr;
        pCmdUI->Enable(pBoard != nullptr && pBoard->IsShown());
        pCmdUI->SetCheck(0);
        return TRUE;
    }
    if (pCmdUI->m_nID == kIntersectCurves) {
        pCmdUI->Enable(CanIntersectCurves(pView));
        pCmdUI->SetCheck(0);
        return TRUE;
    }
    const UpdateRow* pRow = FindRow(pCmdUI->m_nID);
    if (pRow == nullptr)
        return FALSE;
    // The main predicates come before the fallback because only they bring the check mark up to
    // date on an enabled item.
    if (AnyHolds(pView, pRow->predicates)) {
        pCmdUI->Enable(TRUE);
        pCmdUI->SetCheck(IsChecked(pView, *pRow) ? 1 : 0);
        return TRUE;
    }
    // Reached, for example, by 32955 with three points selected but predicate 12 not holding.
    // RunCircleFamily then builds at once instead of arming.
    if (AnyHolds(pView, pRow->fallback)) {
        pCmdUI->Enable(TRUE);
        return TRUE;
    }
    // A disabled item still shows its check, so a tool armed earlier stays marked after the
    // selection stops qualifying.
    pCmdUI->Enable(FALSE);
    pCmdUI->SetCheck(IsChecked(pView, *pRow) ? 1 : 0);
    return TRUE;
}
