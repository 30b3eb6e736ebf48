#pragma once
// CMFCWindowsManagerDialog: the list of an MDI frame's document windows, from which the user
// activates one, saves the documents of the chosen ones or closes them.

#include <vector>

#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

class CMDIFrameWnd;

class CMFCWindowsManagerDialog : public CDialog {
public:
    static constexpr UINT kIdList = 100;
    static constexpr UINT kIdActivate = 101;
    static constexpr UINT kIdSave = 102;
    static constexpr UINT kIdCloseWindows = 103;

    explicit CMFCWindowsManagerDialog(CMDIFrameWnd* pFrame);

    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

private:
    void FillList();
    // The windows chosen in the list, in its order.
    std::vector<HWND> Selected() const;
    void OnActivate();
    void OnSave();
    void OnCloseWindows();

    CMDIFrameWnd* m_pFrame;  // a link: the frame runs the dialog
    CDialogTemplate m_template;
    std::vector<HWND> m_arrWindows;  // the list's windows, by item
};
