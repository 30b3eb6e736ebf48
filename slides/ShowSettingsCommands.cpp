/*
 * Runs the two dialogs on a container's show settings and marks its document modified once one
 * closes with OK. The setup dialog is handed the settings themselves, while the custom shows
 * dialog returns a new list that replaces the old one here. Null from that dialog means nothing
 * changes.
 */
#include "slides/ShowSettingsCommands.h"

#include <memory>

#include "framework/DocObject.h"
#include "framework/DocumentSite.h"
#include "platform/ui/Document.h"
#include "platform/ui/Wnd.h"
#include "slides/CustomPlayListDlg.h"
#include "slides/RichTextObj.h"
#include "slides/SlideShowSetupSheet.h"

namespace show_settings_commands {

void MarkDocumentModified(CRichTextObj* pContainer)
{
    if (auto* pDocument = dynamic_cast<CDocument*>(pContainer->GetDocument()))
        pDocument->SetModifiedFlag();
}

} // namespace show_settings_commands

BOOL RunShowSetupCommand(CRichTextObj* pContainer, CWnd* pView)
{
    if (pContainer == nullptr)
        return FALSE;
    if (!ShowSetupDialog(pContainer->GetShowSettings(), 0, u"", pView))
        return FALSE;
    show_settings_commands::MarkDocumentModified(pContainer);
    return TRUE;
}

BOOL RunCustomShowsCommand(CRichTextObj* pContainer, CWnd* pView)
{
    if (pContainer == nullptr)
        return FALSE;
    CShowSettings* pSettings = pContainer->GetShowSettings();
    std::unique_ptr<CCustomShowList> pNewList = ShowCustomShowsDialog(pSettings->pList.get(), pView);
    if (pNewList == nullptr)
        return FALSE;
    const BOOL bPlay = pNewList->m_nPlayNow != 0;
    // Without Show, the number selected before carries over to the new list. It must be read
    // before the assignment below, which destroys the old list.
    if (!bPlay && pSettings->pList != nullptr)
        pNewList->m_nSelectedNumber = pSettings->pList->m_nSelectedNumber;
    pSettings->pList = std::move(pNewList);
    show_settings_commands::MarkDocumentModified(pContainer);
    if (bPlay) {
        pSettings->nSlides = kShowSlidesCustom;
        // Posted rather than sent, so the command is handled after this function has returned,
        // with the list and nSlides already in place.
        if (pView != nullptr && pView->GetSafeHwnd() != nullptr)
            pView->PostMessage(WM_COMMAND, ID_SLIDE_SHOW);
    }
    return TRUE;
}
