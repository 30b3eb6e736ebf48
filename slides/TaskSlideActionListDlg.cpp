/*
 * Offers the effects of one class in a grid and sends the chosen one to the main window. The grid
 * is not part of the dialog template: OnInitDialog creates it over a frame control that marks its
 * place. OnOK reads the focused cell from the grid, keeps the effect index for the caller and
 * passes class and index, joined into one code, to ApplyEffect, which decides between adding an
 * effect and changing the selected ones.
 */
#include "slides/TaskSlideActionListDlg.h"

#include "framework/IntArray.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/WinApp.h"
#include "slides/SlideActionMessage.h"
#include "slides/SlidePanData.h"
#include "slides/TaskSlideActionListCtrl.h"

namespace task_action_list_dialog {

const CDialogTemplate& ActionListTemplate()
{
    // Built on the first call, whether that comes from the registration below or from a
    // constructor, and kept until the program ends, so the registered address stays valid.
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"添加效果", 220, 236);
        d.AddControl(u"Static", u"", kIdcActionListFrame, SS_BLACKFRAME, 7, 7, 206, 194);
        d.AddCheckBox(u"预览效果(&P)", kIdcActionListPreview, 7, 214, 80, 10);
        d.AddDefPushButton(u"确定", IDOK, 109, 212, 50, 14);
        d.AddPushButton(u"取消", IDCANCEL, 163, 212, 50, 14);
        return d;
    }();
    return t;
}

const bool g_bTemplateRegistered = [] {
    LumoraRegisterDialogTemplate(kIddTaskSlideActionList, &ActionListTemplate());
    return true;
}();

} // namespace task_action_list_dialog

CTaskSlideActionListDlg::CTaskSlideActionListDlg(DWORD dwEffectClass, CWnd* pParentWnd)
    : CDialog(&task_action_list_dialog::ActionListTemplate(), pParentWnd), m_dwClass(dwEffectClass)
{
    (void)task_action_list_dialog::g_bTemplateRegistered;
}

CTaskSlideActionListDlg::~CTaskSlideActionListDlg() = default;

BOOL CTaskSlideActionListDlg::OnInitDialog()
{
    CDialog::OnInitDialog();
    CRect rcGrid(0, 0, 0, 0);
    if (CWnd* pFrame = GetDlgItem(kIdcActionListFrame)) {
        // The frame reports screen coordinates while a child is placed in client coordinates;
        // without the frame, rcGrid stays empty.
        pFrame->GetWindowRect(&rcGrid);
        ScreenToClient(&rcGrid);
    }
    m_pGrid = std::make_unique<CTaskSlideActionListCtrl>(m_dwClass);
    if (m_pGrid->Create(rcGrid, this, kIdcActionListGrid))
        m_pGrid->RecalcLayout();
    CheckDlgButton(kIdcActionListPreview, BST_CHECKED);
    return TRUE;
}

void CTaskSlideActionListDlg::OnOK()
{
    const int nCell = m_pGrid != nullptr ? m_pGrid->GetFocusedCell() : -1;
    m_nResult = m_pGrid != nullptr ? m_pGrid->GetCellEffectIndex(nCell) : 0;
    // The class fills the upper bits and the index the lower ones: class 0x1000 with index 3 gives
    // 0x1003. Index 0 means no effect, so the dialog then closes without sending anything.
    if (m_nResult != 0)
        ApplyEffect(static_cast<int>(m_dwClass) | m_nResult);
    EndDialog(IDOK);
}

void CTaskSlideActionListDlg::ApplyEffect(int nEffectCode)
{
    using namespace task_action_list_dialog;
    CWnd* pMain = AfxGetMainWnd();
    if (pMain == nullptr || pMain->GetSafeHwnd() == nullptr)
        return;
    CSlidePanData* pData = GetSlidePanData();
    const int nAddMode = pData->GetAnimationAddMode();
    if (nAddMode == 0 || nAddMode == -1) {
        pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionAddEffect, static_cast<LPARAM>(nEffectCode));
        return;
    }
    CIntArray arrSelected;
    (void)pData->GetSelectedAnimationItems(&arrSelected);
    SLIDEACTIONCHANGEEFFECT change;
    change.nEffect = nEffectCode;
    change.nReserved = -1;
    change.pIndexes = &arrSelected;
    // SendMessage returns after the message is handled, so change and arrSelected may live on the
    // stack.
    pMain->SendMessage(WM_SLIDE_ACTION, kSlideActionChangeEffect, reinterpret_cast<LPARAM>(&change));
}
