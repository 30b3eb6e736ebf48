#pragma once
// The design page's grid: the design templates of the template folder, drawn from their
// preview pictures. A click applies the design to the selected slides; the menu applies it to
// the master or to all slides, or, while the slide masters are edited, replaces or adds
// designs. Its menu also switches the large previews it shares with the scheme page.

#include "slides/TaskpanThumbnailGrid.h"

class CTaskpanSlideDesignCtrl : public CTaskpanThumbnailGrid {
public:
    CTaskpanSlideDesignCtrl();
    ~CTaskpanSlideDesignCtrl() override;

    const TaskPaneItemArray& GetItems() const override { return GetSlidePanData()->TEMPLATE; }
    // The template's full path; 0 for the item that says no template was found.
    LPARAM GetRequestData(int nValue) const override;

protected:
    HMENU GetItemMenu() override;
    int GetCommandCode(UINT nCommand) const override;
    // The active document edits its slide masters.
    static BOOL IsEditingSlideMasters();

    HMENU m_hMasterMenu = nullptr;   // owned: loaded on first use
};
