// The editing view's commands that create, delete, undo and redo, the clipboard and OLE
// updates, the settings of saving and language, and the zoom box and motion commands.

#include "view/QLView.h"

#include <algorithm>
#include <climits>
#include <string>

#include "app/DlgAutoSaveTimeInterval.h"
#include "app/LanguageSettingDlg.h"
#include "app/MainFrame.h"
#include "app/PageSetupDlg.h"
#include "app/QLApp.h"
#include "app/QLDoc.h"
#include "app/UiLanguage.h"
#include "framework/CmdObject.h"
#include "framework/DocData.h"
#include "framework/DrawableObj.h"
#include "framework/ObjCreate.h"
#include "framework/ObjectNesting.h"
#include "framework/UndoRedo.h"
#include "platform/base/Memory.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"
#include "platform/ui/Clipboard.h"
#include "platform/ui/CmdTarget.h"
#include "platform/ui/WinApp.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/ObjectEmbedding.h"
#include "text/TextState.h"
#include "view/ClipboardFormats.h"
#include "view/ObjCreateTool.h"
#include "view/QLViewCommandMap.h"
#include "view/QLViewSites.h"
#include "view/SelectTool.h"

namespace qlview_commands_edit {

// Carries out the view's commands for creating objects by type id, deleting, redoing, pasting
// Unicode text, OLE items, saving and page settings, and zoom. Creation meets in CreateByType: the
// formula handlers map a command to a type and send kMsgCreateObjectByType, while
// OnImmediateCreate calls it directly after stricter checks. CreateByType borrows the shared
// creation tool and the document's interactive flag and puts the flag back on success and failure
// alike. The update handlers keep no state of their own; they ask the selection, clipboard,
// journal and application each time.
constexpr UINT kIdsOleCreateFailed = 102;
constexpr UINT kCmdCut = 57635;
constexpr UINT kCmdJapaneseTemplate = 40531;
constexpr WORD kTypeTableCellFormula = 31813;

// A run of formula template commands and the type id of its first command.
struct TemplateRun {
    // Both ends belong to the run, and the type rises by one with each command.
    UINT nFirst;
    UINT nLast;
    WORD wFirstType;
};
// The runs do not overlap, so their order does not matter to the lookup. 40537 is left out on
// purpose of the "none" item, and the last run continues the types of 40600..40608: 40608 gives
// 31709 and 40662 gives 31710.
constexpr TemplateRun kTemplateRuns[] = {
    {40500, 40531, 31101}, {40532, 40536, 31201}, {40538, 40546, 31207}, {40547, 40561, 31301},
    {40562, 40566, 31401}, {40567, 40587, 31501}, {40588, 40599, 31601}, {40600, 40608, 31701},
    {40609, 40620, 31801}, {40621, 40640, 31901}, {40641, 40661, 32001}, {40662, 40664, 31710},
};

// The types 40491..40497 create at once.
constexpr WORD kImmediateTypes[] = {32101, 32103, 32105, 32102, 32107, 32104, 32108};
// The distance from this id is the index into kImmediateTypes, whose types are not in numeric
// order: 40493 gives index 2, type 32105. Reordering the table would change what each command
// creates.
constexpr UINT kCmdImmediateFirst = 40491;

// The character-scale presets 42030..42037 and how near the scale must be.
constexpr int kScalePresets[] = {200, 150, 100, 90, 80, 66, 50, 30};
constexpr UINT kCmdScaleFirst = 42030;

BOOL IsDoubleByteCodePage(UINT nCodePage)
{
    // The Windows double-byte code pages of Japanese, Simplified Chinese, Korean and Traditional
    // Chinese.
    return nCodePage == 932 || nCodePage == 936 || nCodePage == 949 || nCodePage == 950 ? TRUE : FALSE;
}

// The object formats of the program and the standard ones the paste commands read.
BOOL ClipboardHasPastableData()
{
    if (ClipboardHasProgramData())
        return TRUE;
    // One available format is enough. A format the paste commands cannot read must not be added,
    // or Paste would be enabled with nothing to insert.
    static const UINT kStandardFormats[] = {CF_TEXT, CF_DIB, CF_BITMAP, CF_ENHMETAFILE, CF_METAFILEPICT};
    for (UINT nFormat : kStandardFormats) {
        if (::IsClipboardFormatAvailable(nFormat))
            return TRUE;
    }
    return FALSE;
}

CUndoRedo* JournalOf(CQLDoc* pDoc)
{
    return pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
}

} // namespace qlview_commands_edit

// ---- Creation by type (message 1524) and the commands built on it

LRESULT CQLView::CreateByType(WORD wTypeId)
{
    // Returns the type id on success and -1 on failure. The id is a WORD, so it can never be
    // mistaken for -1.
    CDrawableObj* pTarget = GetInsertionTarget();
    if (pTarget == nullptr || (pTarget->GetStateFlags() & kObjStateLocked) != 0)
        return -1;
    // A text nested as deep as a document may hold takes no further object.
    if (EmbeddingLevelOf(pTarget) >= kMostObjectNesting)
        return -1;
    CQLDoc* pDoc = GetQLDocument();
    // Remembered rather than simply cleared afterwards, so a caller that had already set the flag
    // keeps it.
    const BOOL bWasInteractive = pDoc != nullptr && pDoc->IsInteractiveCreation();
    if (pDoc != nullptr)
        pDoc->SetInteractiveCreation(TRUE);
    SetCurrentTool(&m_createTool, 0);
    // CreateNow is given only the target, so the type must be armed before it runs.
    m_createTool.ArmCreationTool(wTypeId);
    CDrawableObj* pObject = m_createTool.CreateNow(pTarget);
    // Restored before the result is tested, so a failed creation does not leave the document in
    // interactive mode.
    if (pDoc != nullptr)
        pDoc->SetInteractiveCreation(bWasInteractive);
    // Drops the creation tool after a failure too; when the selection tool is already current
    // there is nothing to undo.
    if (m_pCurrentTool != &m_selectTool)
        ArmTool(kCreateTypeNone, -1, /*bToggle=*/FALSE);
    if (pObject == nullptr)
        return -1;
    MarkDocumentModified();
    return wTypeId;
}

LRESULT CQLView::OnCreateObjectByType(WPARAM wParam, LPARAM lParam)
{
    // The type is the sum of both parameters cut to 16 bits; the senders here pass 0 as the
    // second.
    return CreateByType(static_cast<WORD>(wParam + lParam));
}

WORD CQLView::FormulaTemplateType(UINT nID)
{
    // Adds the distance from the run's start to its first type: 40503 gives 31101 + 3 = 31104. An
    // id in no run gives 0.
    for (const auto& run : qlview_commands_edit::kTemplateRuns) {
        if (nID >= run.nFirst && nID <= run.nLast)
            return static_cast<WORD>(run.wFirstType + (nID - run.nFirst));
    }
    return 0;
}

void CQLView::OnFormulaTemplate(UINT nID)
{
    // "无" (40537) names no type: nothing is created.
    const WORD wType = FormulaTemplateType(nID);
    // SendMessage returns only once the message is handled, so the object has been made or refused
    // by then. The result is not used.
    if (wType != 0 && m_hWnd != nullptr)
        SendMessage(kMsgCreateObjectByType, wType, 0);
}

void CQLView::OnUpdateFormulaTemplate(CCmdUI* pCmdUI)
{
    using namespace qlview_commands_edit;
    // Only this one template depends on the interface language; with any other code page it
    // follows the selection like the rest.
    if (pCmdUI->m_nID == kCmdJapaneseTemplate && IsDoubleByteCodePage(GetUICodePage())) {
        pCmdUI->Enable(FALSE);
        return;
    }
    OnUpdateOneSelected(pCmdUI);
}

void CQLView::OnUpdateOneSelected(CCmdUI* pCmdUI)
{
    // Exactly one: several selected objects disable the item just as none does.
    pCmdUI->Enable(m_selectTool.GetSelectedCount() == 1);
}

void CQLView::OnInsertTableTool()
{
    if (m_selectTool.GetSelectedCount() > 0 && m_hWnd != nullptr)
        SendMessage(kMsgCreateObjectByType, qlview_commands_edit::kTypeTableCellFormula, 0);
}

void CQLView::OnImmediateCreate(UINT nID)
{
    using namespace qlview_commands_edit;
    // Unsigned, so an id below 40491 wraps to a large index and is rejected together with those
    // past the table.
    const UINT nIndex = nID - kCmdImmediateFirst;
    if (nIndex >= sizeof(kImmediateTypes) / sizeof(kImmediateTypes[0]))
        return;
    // CreateByType tests the same again, but the target is already dereferenced below, so it must
    // be checked here first.
    CDrawableObj* pTarget = GetInsertionTarget();
    if (pTarget == nullptr || (pTarget->GetStateFlags() & kObjStateLocked) != 0)
        return;
    if (m_selectTool.IsDrawingMode()) {
        // In drawing mode only a text whose top-level object stands outside the text flow takes
        // the new object.
        const WORD wType = pTarget->GetTypeId();
        if (wType != kTypeIdTextEdit && wType != kTypeIdXTextEdit)
            return;
        CDrawableObj* pTop = pTarget;
        // Climbs to the object standing directly on the page container, or to the last one with a
        // drawable parent. The text-flow flag is read there because the innermost text does not
        // tell how its outer object is placed.
        while (auto* pParent = dynamic_cast<CDrawableObj*>(pTop->GetParent())) {
            if (pParent == m_pPageContainer)
                break;
            pTop = pParent;
        }
        if ((pTop->GetStateFlags() & kObjStateInTextFlow) != 0)
            return;
    }
    CreateByType(kImmediateTypes[nIndex]);
}

// ---- Delete, undo and redo

void CQLView::OnDelete()
{
    if (m_selectTool.GetSelectedCount() > 0) {
        // Tells the selection tool whether the key falls into text being edited or on the selected
        // objects themselves.
        const BOOL bEditing = GetEditedTextState() != nullptr;
        m_selectTool.HandleSelectionKey(VK_DELETE, 1, 0, bEditing);
    } else if (m_pPageContainer != nullptr) {
        // With nothing selected the page container gets the request to delete at its caret.
        m_pPageContainer->SendObjectMessage(kObjMsgDeleteAtCaret, 0, 0);
    }
    MarkDocumentModified();
}

void CQLView::OnUpdateDelete(CCmdUI* pCmdUI)
{
    CTextState* pState = GetEditedTextState();
    // The page count enables the command with nothing selected, but only from two pages up, so a
    // sole page does not enable it.
    const BOOL bEnable = m_selectTool.GetSelectedCount() > 0 || (pState != nullptr && pState->HasSelection())
                         || GetPageCount() > 1;
    pCmdUI->Enable(bEnable);
}

void CQLView::OnUpdateCopy(CCmdUI* pCmdUI)
{
    // In browse mode pages are what is copied, so the object selection plays no part.
    if (GetViewMode() == kPageViewModeBrowse) {
        pCmdUI->Enable(GetPageCount() > 0);
        return;
    }
    pCmdUI->Enable(m_selectTool.GetSelectedCount() > 0 && !m_pMotionPaths->IsPathSelected());
}

void CQLView::OnUpdateCut(CCmdUI* pCmdUI)
{
    OnUpdateCopy(pCmdUI);
    // Must follow OnUpdateCopy, whose answer it overrides. Other ids sharing this handler keep the
    // copy answer even when the page list has the focus.
    if (pCmdUI->m_nID == qlview_commands_edit::kCmdCut && IsPageListFocused())
        pCmdUI->Enable(TRUE);
}

void CQLView::OnUpdatePaste(CCmdUI* pCmdUI)
{
    pCmdUI->Enable(qlview_commands_edit::ClipboardHasPastableData());
}

void CQLView::OnUpdatePasteSpecial(CCmdUI* pCmdUI)
{
    // FIXME: linkable OLE sources would enable this too; linking needs an OLE server, and none
    // runs on this platform.
    pCmdUI->Enable(qlview_commands_edit::ClipboardHasPastableData());
}

void CQLView::OnRedo()
{
    // Comes before the journal test, so a text drag in progress ends even when there is nothing to
    // redo.
    m_selectTool.CancelTextDrag();
    CUndoRedo* pJournal = qlview_commands_edit::JournalOf(GetQLDocument());
    if (pJournal == nullptr || !pJournal->CanRedo())
        return;
    pJournal->Redo();
    MarkDocumentModified();
    Invalidate(/*bErase=*/FALSE);
}

void CQLView::OnUpdateUndo(CCmdUI* pCmdUI)
{
    CUndoRedo* pJournal = qlview_commands_edit::JournalOf(GetQLDocument());
    // A negative index means there is no step to undo; index 0 is already a valid one.
    pCmdUI->Enable(pJournal != nullptr && pJournal->GetUndoIndex() >= 0);
}

void CQLView::OnUpdateRedo(CCmdUI* pCmdUI)
{
    CUndoRedo* pJournal = qlview_commands_edit::JournalOf(GetQLDocument());
    pCmdUI->Enable(pJournal != nullptr && pJournal->GetRedoIndex() >= 0);
}

void CQLView::OnUpdateOverwriteIndicator(CCmdUI* pCmdUI)
{
    CQLDoc* pDoc = GetQLDocument();
    pCmdUI->Enable(pDoc != nullptr && !pDoc->IsInsertMode());
}

// ---- Unicode text from the clipboard

BOOL CQLView::PasteUnicodeText()
{
    // Once this succeeds the clipboard must be closed again, so nothing may return between here
    // and CloseClipboard.
    if (m_hWnd == nullptr || !::OpenClipboard(m_hWnd))
        return FALSE;
    std::u16string strText;
    if (HANDLE hData = ::GetClipboardData(CF_UNICODETEXT)) {
        const auto* pText = static_cast<const WCHAR*>(::GlobalLock(hData));
        // A failed lock leaves the text empty and skips the unlock, but still passes through the
        // closing below.
        if (pText != nullptr) {
            // The block need not end with a zero: count within its size only.
            const size_t nUnits = ::GlobalSize(hData) / sizeof(WCHAR);
            // A 10-byte block holds 5 units: without a zero among them the length is 5, and with a
            // zero at index 3 it is 3.
            size_t nLength = 0;
            while (nLength < nUnits && pText[nLength] != 0)
                ++nLength;
            // Copied out now, because the pointer is valid only while the block is locked.
            strText.assign(pText, nLength);
            ::GlobalUnlock(hData);
        }
    }
    ::CloseClipboard();
    if (strText.empty())
        return FALSE;
    // Must stay a named object: it marks the paste format until the function returns, and a
    // temporary would end before InsertChars runs.
    CPasteFormatScope pasting(CF_UNICODETEXT);
    // InsertChars takes an int, so a longer text is cut at INT_MAX instead of wrapping to a
    // negative count.
    InsertChars(strText.data(), static_cast<int>(std::min<size_t>(strText.size(), INT_MAX)));
    return TRUE;
}

// ---- OLE items

void CQLView::OnCloseOleItem()
{
    GetOleItemSite()->CloseInPlaceItem(GetDocument());
}

void CQLView::OnInsertOleObject()
{
    BOOL bFailed = FALSE;
    // Three outcomes: an item is selected, a null with bFailed set shows the message, and a null
    // without it is a Cancel and passes silently.
    CDrawableObj* pItem = GetViewCommandServices()->InsertOleObject(this, &bFailed);
    if (pItem != nullptr) {
        m_selectTool.ReplaceSelectionWithItem(pItem, 0);
        return;
    }
    if (bFailed)
        AfxMessageBox(qlview_commands_edit::kIdsOleCreateFailed);
}

// ---- Settings

void CQLView::OnBackupOnSave()
{
    CQLApp* pApp = GetQLApp();
    if (pApp == nullptr)
        return;
    CAutoSave& autoSave = pApp->GetAutoSave();
    const BOOL bBackup = !autoSave.IsBackupOnSave();
    // Stored in the profile for later runs; ApplySettings below changes the running auto-save.
    pApp->WriteProfileInt(u"Settings", u"EnableAutoSaveBackup", bBackup ? 1 : 0);
    AUTOSAVESETTINGS settings;
    settings.bBackup = bBackup;
    // ApplySettings takes all three values together, so the current switch and interval are handed
    // back unchanged and only the backup flag differs.
    settings.bEnabled = autoSave.IsEnabled();
    settings.nIntervalMs = autoSave.GetInterval();
    autoSave.ApplySettings(settings);
}

void CQLView::OnUpdateBackupOnSave(CCmdUI* pCmdUI)
{
    CQLApp* pApp = GetQLApp();
    pCmdUI->SetCheck(pApp != nullptr && pApp->GetAutoSave().IsBackupOnSave() ? 1 : 0);
}

void CQLView::OnAutoSaveSettings()
{
    CQLApp* pApp = GetQLApp();
    auto* pFrame = dynamic_cast<CMainFrame*>(AfxGetMainWnd());
    // The dialog command needs the main frame's auto-save site, so nothing happens when the main
    // window is of another class.
    if (pApp == nullptr || pFrame == nullptr)
        return;
    RunAutoSaveIntervalCommand(pApp->GetAutoSave(), pFrame->GetAutoSaveFrameSite(), *pApp, this);
}

void CQLView::OnUpdateAutoSaveSettings(CCmdUI* pCmdUI)
{
    CQLApp* pApp = GetQLApp();
    pCmdUI->SetCheck(pApp != nullptr && pApp->GetAutoSave().IsEnabled() ? 1 : 0);
}

void CQLView::OnLanguage()
{
    CLanguageSettingDlg dlg(AfxGetApp(), this);
    dlg.DoModal();
}

void CQLView::OnFormulaStyle()
{
    GetViewCommandServices()->EditFormulaStyles(this, GetDocData());
}

// The page set-up dialog over the document's set-ups; on OK the pages take the new size.
void CQLView::OnPageSetup()
{
    // FALSE leaves the document unmodified and sends no relayout.
    if (!RunPageSetupCommand(GetDocData(), this))
        return;
    MarkDocumentModified();
    SendMessage(kMsgBriefPaneRelayout, 0, GetCurrentPageIndex());
    UpdateViewsWithHint(0);
}

void CQLView::OnPrintPreview()
{
    GetViewCommandServices()->RunPrintPreview(this);
}

// ---- Zoom box, motions and the character scale presets

void CQLView::OnZoomBox()
{
    const int nZoom = GetViewCommandServices()->GetChosenZoom(GetViewMode() == kPageViewModeBrowse);
    // -1 means there is no zoom box to read. While the page list has the focus the view's own zoom
    // is left alone.
    if (nZoom < 0 || IsPageListFocused())
        return;
    SetZoom(nZoom);
    // Moves the keyboard focus to the view once the zoom is set.
    SetFocus();
}

void CQLView::OnMotionPathCommand(UINT nID)
{
    m_pMotionPaths->OnPathCommand(nID);
}

void CQLView::OnUpdateMotionPathCommand(CCmdUI* pCmdUI)
{
    // TRUE means the motion paths have already set the item's state; only otherwise does a
    // selected path decide.
    if (m_pMotionPaths->OnUpdatePathCommand(pCmdUI))
        return;
    pCmdUI->Enable(m_pMotionPaths->IsPathSelected());
}

int CQLView::CharacterScalePreset(UINT nID)
{
    // 42032 gives index 2, a scale of 100. An id below 42030 wraps and one above 42037 runs past
    // the table; both give 0, which is no preset.
    const UINT nIndex = nID - qlview_commands_edit::kCmdScaleFirst;
    if (nIndex >= sizeof(qlview_commands_edit::kScalePresets) / sizeof(int))
        return 0;
    return qlview_commands_edit::kScalePresets[nIndex];
}
