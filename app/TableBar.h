#pragma once
// The table bar: the cell alignment palette, the insert menu, the border line kind, width and
// colour boxes, the border palette and the shading colour. Its reset puts these in place of
// the resource's plain buttons; the view and the selected table handle their commands.

#include "platform/ui/MFCToolBar.h"

constexpr UINT kIdTableBar = 35534;
constexpr UINT kIdrTableBar = 449;
constexpr UINT kIdsTableBar = 35534;  // the bar's title
constexpr UINT kIdCellAlignment = 35484;
constexpr UINT kIdTableInsertMenu = 35524;
constexpr UINT kIdTableBorders = 35510;
constexpr UINT kIdTableShadingColour = 35511;
constexpr UINT kIdrCellAlignmentMenu = 424;
constexpr UINT kIdrTableInsertMenu = 442;
constexpr UINT kIdrTableBordersMenu = 437;

class CTableBar : public CMFCToolBar {
    DECLARE_SERIAL(CTableBar)
public:
    void OnReset() override;
};

// The commands of the bar's resource, in order (0 a separator): the pen and eraser, the line
// boxes and colour, the borders and shading, the insert menu, merge and split, the alignment.
inline constexpr UINT kTableBarCommands[] = {35478, 35506, 0, 35507, 35508, 35509, 0, 35510, 35511,
                                             0,     35524, 0, 35451, 35452, 0,     35484};
// The three menus the bar's buttons drop.
void RegisterTableBarMenus();

// Brings the line boxes and the border colour buttons of every bar in step with the current
// table line, leaving a box whose list is open as it is.
void SyncTableLineControls();
// The line boxes' selection became the current line's kind (35507) or width (35508).
void TakeTableLineFromBox(UINT nBoxId);
