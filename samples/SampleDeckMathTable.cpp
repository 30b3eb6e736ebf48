/*
 * Lays out a row of vertical-form calculations from a table, one math-table object for each entry.
 * The expression and layout go in through the creation parameter, the place through a drawing
 * gesture, and then the object joins the slides.
 */
#include "samples/SampleDeckMathTable.h"

#include "app/QLDoc.h"
#include "formula/GPMathTableIF.h"
#include "framework/ObjCreate.h"
#include "slides/RichTextObj.h"

namespace sample_math_table {

struct SampleForm {
    const char* pszExpression;
    int nBracket;    // 0: the French layout
    POINT ptTopLeft;
};
const SampleForm kForms[] = {
    {"478+356", 1, {900, 2900}},
    {"24*35", 1, {2700, 2900}},
    {"936/4", 1, {4500, 2900}},
    {"125/7", 0, {6300, 2900}},
    {"84", 1, {8300, 2900}},
};
// Cells of 6 mm with gaps of 2 mm.
constexpr int kCellSize = 600;
// With 600 a cell, neighbouring cells start 800 apart.
constexpr int kGap = 200;
constexpr COLORREF kRuleNavy = RGB(0, 0, 128);

} // namespace sample_math_table

BOOL AddColumnArithmetic(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    using namespace sample_math_table;
    for (const SampleForm& form : kForms) {
        MATHTABLEATTR attr;
        SetMathTableExpression(attr, form.pszExpression);
        attr.ordinaryDivision = form.nBracket;
        attr.cellHeight = attr.cellWidth = kCellSize;
        attr.cellSpacingX = attr.cellSpacingY = kGap;
        attr.ruleStyle.crColor = kRuleNavy;
        OBJCREATE create;
        create.cbSize = kObjCreateSize;
        create.pDoc = &doc;
        create.wTypeId = CGPMathTableIF::kTypeId;
        // Only the address of attr is passed, so attr must live until CreateDrawableObject
        // returns.
        create.lCreateParam = reinterpret_cast<LPARAM>(&attr);
        CDrawableObj* pObject = CreateDrawableObject(&doc, &create);
        if (pObject == nullptr)
            return FALSE;
        // The page is set first; the drawing that follows starts and ends at one point, so it
        // gives a place but no size.
        pObject->SetPageIndex(nPage);
        (void)pObject->BeginDrawing(0, form.ptTopLeft.x, form.ptTopLeft.y);
        (void)pObject->EndDrawing(0, form.ptTopLeft.x, form.ptTopLeft.y);
        if (!slides.InsertObject(pObject)) {
            DestroyDrawableObject(pObject);
            return FALSE;
        }
    }
    return TRUE;
}
