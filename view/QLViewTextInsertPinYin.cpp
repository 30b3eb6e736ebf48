// Pinyin over the selected Chinese characters of a text: as a script formula above each
// character (annotation), or in place of the characters (conversion).

#include "view/QLViewTextInsert.h"

#include <vector>

#include "app/DLLManager.h"
#include "app/QLDoc.h"
#include "app/UiLanguage.h"
#include "framework/DrawableObj.h"
#include "framework/ModuleObjectMap.h"
#include "framework/TextRoutines.h"
#include "framework/UndoRedo.h"
#include "platform/ui/WinUser.h"
#include "slides/RichTextObj.h"
#include "text/FontInfo.h"
#include "text/PinYinInterface.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

namespace qlview_text_pinyin {

constexpr int kWesternDefaultFont = 0;
constexpr LPARAM kShiftFlag = 4;

// The journal group a pinyin command runs in, closed when the run ends, whatever way it ends.
class CPinYinRun {
public:
    CPinYinRun(CQLView* pView, CUndoRedo* pJournal) : m_pView(pView), m_pJournal(pJournal)
    {
        if (m_pJournal != nullptr)
            m_pJournal->BeginGroup();
    }
    ~CPinYinRun()
    {
        if (m_pJournal == nullptr)
            return;
        // The last typing entry is still open: closed, it stays in the group.
        m_pJournal->CommitPendingTyping();
        m_pJournal->EndGroup();
    }
    CPinYinRun(const CPinYinRun&) = delete;
    CPinYinRun& operator=(const CPinYinRun&) = delete;

    CQLView* m_pView;

private:
    CUndoRedo* m_pJournal;
};

BOOL IsInsertionTargetOpen(CQLView* pView)
{
    CDrawableObj* pTarget = pView->GetInsertionTarget();
    return pTarget != nullptr && (pTarget->GetStateFlags() & kObjStateLocked) == 0;
}

// Step 3: the one selected object's text, else the page container's.
CTextState* FindPinYinText(CQLView* pView, BOOL* pbEnd)
{
    CSelectTool* pTool = pView->GetSelectTool();
    *pbEnd = FALSE;
    if (pTool->GetSelectedCount() == 1) {
        CTextState* pState = CViewTextInsertCommands::GetTextStateOf(pTool->GetSelected(0));
        *pbEnd = pState == nullptr;
        return pState;
    }
    return CViewTextInsertCommands::GetTextStateOf(pView->GetPageContainer());
}

// Step 4: the selected characters; the caret goes to their start.
BOOL TakeSelectedChars(CTextState* pState, CTextEditObj* pText, std::vector<WCHAR>* pChars)
{
    int nStart = 0;
    int nLength = 0;
    if (!pState->GetSelection(&nStart, &nLength) || nLength <= 0 || pText == nullptr)
        return FALSE;
    for (int i = 0; i < nLength && nStart + i < pText->GetLength(); ++i)
        pChars->push_back(pText->GetCharAt(nStart + i));
    pText->MoveCaretTo(nStart, /*bRowStart=*/FALSE, 0);
    return !pChars->empty();
}

BOOL LookUpPinYin(WCHAR ch, CString* pstrPinYin)
{
    PINYINNODE node = {};
    node.wChar = ch;
    if (GetPinYinOfChar(&node) != 1 || node.szPinYin[0] == 0)
        return FALSE;
    *pstrPinYin = node.szPinYin;
    return TRUE;
}

void Key(CTextEditObj* pText, UINT nKey, LPARAM lFlags = 0)
{
    if (pText != nullptr)
        pText->OnKeyDown(nKey, 1, lFlags);
}

// Step 6.
void FinishPinYin(CQLView* pView, CTextState* pState, CTextEditObj* pText)
{
    if (pText != nullptr)
        pText->MoveCaretTo(pState->GetCaretIndex(), /*bRowStart=*/FALSE, 0);
    if (CQLDoc* pDoc = pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
    if (pState->GetOwner() != nullptr)
        pState->GetOwner()->UpdateBounds();
    pView->Invalidate(/*bErase=*/FALSE);
}

// The pinyin slot of a new script formula takes the face of pinyin on a Chinese UI.
void StylePinYinSlot(CQLView* pView, CTextEditObj* pText)
{
    CQLDoc* pDoc = pView->GetQLDocument();
    if (GetUILanguage() != kProgramLanguageId || pDoc == nullptr)
        return;
    Key(pText, VK_HOME);
    Key(pText, VK_END, kShiftFlag);
    CFontInfo face(*pDoc->GetDefaultFont(kWesternDefaultFont));
    face.SetFaceName(kPinYinFace);
    if (CDrawableObj* pSlot = pView->GetInsertionTarget())
        pSlot->SendObjectMessage(kMsgFontRequest, reinterpret_cast<WPARAM>(&face), kFontApplyFace);
    Key(pText, VK_END);
}

// One character under a new script formula: the character in its first slot, the pinyin in
// the next. FALSE when no formula could be made; the text is then as it was.
BOOL AnnotateChar(CQLView* pView, CTextEditObj* pText, WCHAR ch, const CString& strPinYin)
{
    const int nCaret = pText->GetCaretPosition();
    Key(pText, VK_DELETE);
    if (pView->SendMessage(kMsgCreateObjectByType, kTypeIdPinYinScript, 0) < 0) {
        // The character comes back where it was, with the caret before it.
        pText->MoveCaretTo(nCaret, /*bRowStart=*/FALSE, 0);
        pText->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(&ch), 1);
        pText->MoveCaretTo(nCaret, /*bRowStart=*/FALSE, 0);
        return FALSE;
    }
    if (CDrawableObj* pSlot = pView->GetInsertionTarget())
        pSlot->InsertText(&ch, 1);
    Key(pText, VK_RIGHT);
    if (CDrawableObj* pSlot = pView->GetInsertionTarget())
        pSlot->InsertText(strPinYin.GetString(), strPinYin.GetLength());
    StylePinYinSlot(pView, pText);
    return TRUE;
}

inline constexpr WCHAR kDialogLibraryName[] = u"Orvane";

void* ResolveDialogLibraryExport(const char* pszExport)
{
    return reinterpret_cast<void*>(GetDLLManager()->GetFunction(kDialogLibraryName, pszExport));
}

} // namespace qlview_text_pinyin

void CViewTextInsertCommands::BindPinYinDialogs(BOOL bBind)
{
    SetPinYinExportResolver(bBind ? &qlview_text_pinyin::ResolveDialogLibraryExport : nullptr);
}

void CViewTextInsertCommands::AnnotatePinYin(CQLView* pView)
{
    using namespace qlview_text_pinyin;
    if (!IsInsertionTargetOpen(pView))
        return;
    CPinYinRun run(pView, GetUndoRedo(pView->GetQLDocument()));
    BOOL bEnd = FALSE;
    CTextState* pState = FindPinYinText(pView, &bEnd);
    if (bEnd || pState == nullptr)
        return;
    auto* pOwner = dynamic_cast<CTextEditObj*>(pState->GetOwner());
    CTextEditObj* pText = GetEditableText(pState);
    std::vector<WCHAR> arrChars;
    if (!TakeSelectedChars(pState, pOwner, &arrChars))
        return;
    // Without the formula type no character can be annotated: each only moves the caret on.
    const BOOL bCanAnnotate = pText != nullptr && g_moduleObjectMap.Lookup(kTypeIdPinYinScript) != nullptr;
    for (WCHAR ch : arrChars) {
        CString strPinYin;
        if (IsCJKChar(ch) && bCanAnnotate && LookUpPinYin(ch, &strPinYin))
            AnnotateChar(pView, pText, ch, strPinYin);
        // Past the formula, or past a character left as it was.
        Key(pOwner, VK_RIGHT);
    }
    FinishPinYin(pView, pState, pOwner);
}

void CViewTextInsertCommands::ConvertToPinYin(CQLView* pView)
{
    using namespace qlview_text_pinyin;
    if (!IsInsertionTargetOpen(pView))
        return;
    CPinYinRun run(pView, GetUndoRedo(pView->GetQLDocument()));
    BOOL bEnd = FALSE;
    CTextState* pState = FindPinYinText(pView, &bEnd);
    if (bEnd || pState == nullptr)
        return;
    auto* pOwner = dynamic_cast<CTextEditObj*>(pState->GetOwner());
    CTextEditObj* pText = GetEditableText(pState);
    std::vector<WCHAR> arrChars;
    if (!TakeSelectedChars(pState, pOwner, &arrChars))
        return;
    if (arrChars.size() > static_cast<size_t>(kPinYinConversionLimit))
        arrChars.resize(kPinYinConversionLimit);
    CQLDoc* pDoc = pView->GetQLDocument();
    for (WCHAR ch : arrChars) {
        CString strPinYin;
        if (!IsCJKChar(ch) || pText == nullptr || pDoc == nullptr) {
            Key(pOwner, VK_RIGHT);
            continue;
        }
        if (!LookUpPinYin(ch, &strPinYin)) {
            Key(pOwner, VK_RIGHT);
            continue;
        }
        Key(pText, VK_DELETE);
        CFontInfo typing(*pDoc->GetCurrentTextFont());
        typing.SetFaceName(kPinYinFace);
        pDoc->ApplyFontToDefaults(typing, kFontApplyFace);
        strPinYin += u' ';
        const int nAt = pText->GetCaretPosition();
        if (pText->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(strPinYin.GetString()),
                                     strPinYin.GetLength()) == 0)
            continue;
        // The typed pinyin takes the face itself as well, since a text's typing attributes
        // need not follow the document's typing fonts.
        pText->ApplyFontChange(nAt, strPinYin.GetLength(), typing, kFontApplyFace);
    }
    FinishPinYin(pView, pState, pOwner);
}
