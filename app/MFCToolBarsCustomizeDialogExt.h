#pragma once
// The program's toolbar customisation dialog: the toolbar list first, the commands page with
// the keyboard shortcuts of the main frame, and the options with menu animation and shadows,
// all on the program's own templates (411, 341, 342). The separate keyboard and menu pages
// are not shown.

#include <vector>

#include "platform/ui/Edit.h"
#include "platform/ui/MFCToolBarsCustomizeDialog.h"

constexpr UINT kIddCustomizeToolbars = 411;
constexpr UINT kIddCustomizeCommands = 341;
constexpr UINT kIddCustomizeOptions = 342;
constexpr UINT kIdcCurrentKeys = 16643;
constexpr UINT kIdcNewKey = 16644;
constexpr UINT kIdcAssignedToLabel = 16528;
constexpr UINT kIdcAssignedTo = 16527;
constexpr UINT kIdcAssignKey = 16645;
constexpr UINT kIdcRemoveKey = 16646;
constexpr UINT kIdcResetAllKeys = 16647;
constexpr UINT kIdcMenuAnimationLabel = 16543;
constexpr UINT kIdcMenuAnimation = 16625;
constexpr UINT kIdcMenuShadows = 16626;
constexpr UINT kIdsKeyNotAssigned = 16009;

// The new-key box: the key typed in it (with Shift, Ctrl and Alt) becomes its accelerator.
class CKeyAssignEdit : public CEdit {
public:
    BOOL IsKeyDefined() const { return m_bKeyDefined; }
    const ACCEL& GetAccel() const { return m_accel; }
    // Takes the key as if typed; the text shows it and the page hears of the change.
    void SetAccel(const ACCEL& accel);
    void ResetKey();

protected:
    void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags);
    void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags);
    void TakeKey(UINT nVirtKey);

private:
    ACCEL m_accel{};
    BOOL m_bKeyDefined = FALSE;

    DECLARE_MESSAGE_MAP()
};

class CMFCToolBarsCommandsPropertyPageExt : public CMFCToolBarsCommandsPropertyPage {
public:
    CMFCToolBarsCommandsPropertyPageExt();
    BOOL OnInitDialog() override;
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
    void OnSelchangeCategory() override;
    void OnSelchangeCommands() override;

    void OnSelchangeCurrentKeys();
    void OnNewKeyChanged();
    void OnAssign();
    void OnRemove();
    void OnResetAll();

    CKeyAssignEdit& GetNewKeyEdit() { return m_wndNewKey; }
    const std::vector<ACCEL>& GetTableCopy() const { return m_arrAccel; }
    const CString& GetAssignedTo() const { return m_strAssignedTo; }

private:
    CFrameWnd* GetFrame() const;
    void CopyFrameTable();
    void ListKeysOfCommand(UINT nCommand);
    // Hands the copy to the keyboard manager for the frame.
    void ApplyTableCopy();
    void FocusCommands();

    std::vector<ACCEL> m_arrAccel;
    int m_nSelectedKey = -1;
    CString m_strAssignedTo;
    CKeyAssignEdit m_wndNewKey;
};

class CMFCToolBarsOptionsPropertyPageExt : public CMFCToolBarsOptionsPropertyPage {
public:
    explicit CMFCToolBarsOptionsPropertyPageExt(BOOL bIsMenuBarExist);
    BOOL OnInitDialog() override;
    void OnOK() override;

private:
    int m_nMenuAnimation = 0;
    BOOL m_bMenuShadows = TRUE;
};

class CMFCToolBarsListPropertyPageExt : public CMFCToolBarsListPropertyPage {
public:
    explicit CMFCToolBarsListPropertyPageExt(CFrameWnd* pParentFrame);
};

class CMFCToolBarsCustomizeDialogExt : public CMFCToolBarsCustomizeDialog {
public:
    CMFCToolBarsCustomizeDialogExt(CFrameWnd* pWndParentFrame, BOOL bAutoSetFromMenus, UINT uiFlags);

    CMFCToolBarsCommandsPropertyPageExt* GetCommandsPageExt() const { return m_pCommandsExt; }
    CMFCToolBarsOptionsPropertyPageExt* GetOptionsPageExt() const { return m_pOptionsExt; }

private:
    CMFCToolBarsCommandsPropertyPageExt* m_pCommandsExt = nullptr;
    CMFCToolBarsOptionsPropertyPageExt* m_pOptionsExt = nullptr;
};

// Registers the three page templates once per run.
void RegisterCustomizeTemplates();
