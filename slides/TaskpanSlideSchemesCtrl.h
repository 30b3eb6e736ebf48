#pragma once
// The colour-scheme page's grid: the schemes of the current slide's design. A click applies
// the scheme to the selected slides and the menu to all of them. Embedded in the colour scheme
// dialog it works in selection mode instead: a click only selects, and the page that embeds
// it is told with a mouse move of wParam -1 and reads m_nSelectedItem.

#include "slides/TaskpanThumbnailGrid.h"

// What the grid sends its parent in selection mode when an item was chosen.
constexpr WPARAM kSchemeChosenNotice = static_cast<WPARAM>(-1);

class CTaskpanSlideSchemesCtrl : public CTaskpanThumbnailGrid {
public:
    CTaskpanSlideSchemesCtrl();
    ~CTaskpanSlideSchemesCtrl() override = default;

    const TaskPaneItemArray& GetItems() const override { return GetSlidePanData()->SCHEMES; }
    // The scheme's 8 colours; 0 for a group heading.
    LPARAM GetRequestData(int nValue) const override;

    // 1 in normal mode, 0 in selection mode; the embedding page clears it after creation.
    BOOL m_bApplyOnClick = TRUE;

protected:
    HMENU GetItemMenu() override { return LoadMenuOnce(m_hMenu, kIdrDesignItemMenu); }
    int GetCommandCode(UINT nCommand) const override;
    void OnItemClicked(int nItem) override;
    BOOL IsSelectionMode() const override { return m_bApplyOnClick ? FALSE : TRUE; }
};
