#pragma once
// The layout page's grid: the slide layouts of the layout library under their group
// headings. A click applies the layout to the selected slides; the menu also reapplies it or
// inserts a new slide with it.

#include "slides/TaskpanThumbnailGrid.h"

class CTaskpanMorvathCtrl : public CTaskpanThumbnailGrid {
public:
    CTaskpanMorvathCtrl();
    ~CTaskpanMorvathCtrl() override = default;

    const TaskPaneItemArray& GetItems() const override { return GetSlidePanData()->LAYOUT; }

protected:
    HMENU GetItemMenu() override { return LoadMenuOnce(m_hMenu, kIdrLayoutItemMenu); }
    int GetCommandCode(UINT nCommand) const override;
};
