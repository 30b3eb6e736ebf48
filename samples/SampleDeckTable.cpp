/*
 * Builds a table on one page of the slides, going from an empty grid to a filled and placed one in
 * a fixed order. The grid is created and inserted first, its top row is merged into one block, and
 * FillSampleText sets the cells. Measuring and placing come last because they depend on the texts
 * set before.
 */
#include "samples/SampleDeckTable.h"

#include <iterator>

#include "app/QLDoc.h"
#include "framework/ObjCreate.h"
#include "platform/base/String.h"
#include "samples/SampleDeckText.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"

namespace {

// Top and bottom are equal: the frame gives a position and a width of 9120 - 1120 = 8000, but no
// height.
constexpr RECT kSampleTableFrame = {1120, 2900, 9120, 2900};
constexpr COLORREF kTableHeadingColour = RGB(0, 0, 128);
constexpr COLORREF kTableTextColour = RGB(0, 0, 0);
constexpr int kTableCellPoints = 20;
// The heading row is shaded pale blue.
constexpr COLORREF kTableHeadingShade = RGB(220, 232, 250);

// Row by row; the heading row has one text, its block spans the five columns.
const char16_t* const kTableCellTexts[kSampleTableRows][kSampleTableColumns] = {
    {u"光从空气射入水中 Air → Water", u"", u"", u"", u""},
    {u"入射角 i", u"15°", u"30°", u"45°", u"60°"},
    {u"折射角 r", u"11°", u"22°", u"32°", u"41°"},
    {u"sin i / sin r", u"1.36", u"1.33", u"1.33", u"1.32"},
};

// Column 0 is aligned left and the others centred, so the merged heading, whose text is in column
// 0, stands left.
SampleText TableCellText(const char16_t* pszText, int nRow, int nColumn)
{
    const bool bHeading = nRow == 0 || nColumn == 0;
    return SampleText{{{{{pszText, u"宋体", kTableCellPoints, bHeading ? kTableHeadingColour : kTableTextColour, bHeading}},
                        SampleList::None, static_cast<BYTE>(nColumn == 0 ? 0 : 1)}}};
}

BOOL FillTableCells(CTableCollect& table)
{
    for (int r = 0; r < kSampleTableRows; ++r) {
        for (int c = 0; c < kSampleTableColumns; ++c) {
            // Columns 1 to 4 of row 0 lie under the merged heading and have no text to set.
            if (*kTableCellTexts[r][c] == u'\0')
                continue;
            CTextEditObj* pText = table.GetCell(r, c)->GetText();
            if (pText == nullptr || !FillSampleText(*pText, TableCellText(kTableCellTexts[r][c], r, c), CString()))
                return FALSE;
        }
    }
    return TRUE;
}

} // namespace

BOOL AddSampleTable(CQLDoc& doc, CRichTextObj& slides, int nPage)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = CTableCollect::kTypeId;
    auto* pTable = dynamic_cast<CTableCollect*>(CreateDrawableObject(&doc, &create));
    if (pTable == nullptr)
        return FALSE;
    pTable->SetPageIndex(nPage);
    pTable->CreateGrid(kSampleTableFrame.right - kSampleTableFrame.left, kSampleTableRows, kSampleTableColumns);
    if (!slides.InsertObject(pTable)) {
        // The slides have not taken the table, so it is destroyed here.
        DestroyDrawableObject(pTable);
        return FALSE;
    }
    pTable->MergeBlock(0, 0, kSampleTableColumns - 1);
    pTable->RebuildMergeLinks();
    if (!FillTableCells(*pTable))
        return FALSE;
    // ShadeCells is given a colour but no cell, so the heading block, cell 0, is made current
    // first.
    pTable->MakeCurrentCell(0);
    pTable->ShadeCells(kTableHeadingShade);
    pTable->RemeasureAllCells();
    pTable->PlaceInRect(kSampleTableFrame);
    return TRUE;
}
