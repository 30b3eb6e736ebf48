// The hyperlink command: a HYPERLINK field over a range of the text being edited, or a link
// code that the page keeps for a whole object.

#include "view/QLViewTextInsert.h"

#include <filesystem>
#include <system_error>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "platform/base/Path.h"
#include "platform/ui/WinApp.h"
#include "slides/PageInfo.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "textdialogs/HyperLinkDialog.h"
#include "view/QLView.h"

namespace qlview_text_hyperlink {

inline constexpr WCHAR kHyperlinkKeyword[] = u"HYPERLINK";
inline constexpr WCHAR kPlaceSwitch[] = u"\\L";

// The page record of the page the view shows; null without one.
CPageInfo* GetCurrentPageRecord(CQLView* pView)
{
    CRichTextObj* pContainer = pView->GetPageContainer();
    return pContainer != nullptr ? pContainer->GetPage(pContainer->GetCurPageIndex()) : nullptr;
}

// The range a link in the text covers: a link under the caret is taken whole first; then the
// selection, or the caret with no length.
void GetLinkRange(CTextState* pState, CTextEditObj* pText, int* pnStart, int* pnLength)
{
    pText->SelectHyperlinkAt(pState->GetCaretIndex());
    if (!pState->GetSelection(pnStart, pnLength)) {
        *pnStart = pState->GetCaretIndex();
        *pnLength = 0;
    }
}

CString GetTextLink(CTextEditObj* pText, int nStart)
{
    int nFieldStart = -1;
    CFieldInfoEx* pField = pText->FindHyperlinkAt(nStart, &nFieldStart);
    return pField != nullptr && nFieldStart == nStart ? CString(pField->GetCode()) : CString();
}

CString GetObjectLink(CQLView* pView, CDrawableObj* pObject)
{
    CPageInfo* pPage = GetCurrentPageRecord(pView);
    SXOBJECTHYPERLINK* pLink = pPage != nullptr ? pPage->FindObjectHyperlink(pObject) : nullptr;
    return pLink != nullptr ? CString(pLink->szLink) : CString();
}

void SetUnderline(CTextEditObj* pText, int nStart, int nLength, int nKind)
{
    CFontInfo change;
    change.SetUnderline(nKind);
    pText->ApplyFontChange(nStart, nLength, change, kFontApplyUnderline);
}

void RemoveTextLink(CTextEditObj* pText, int nStart, int nLength)
{
    pText->RemoveHyperlinkAt(nStart);
    pText->RecordAttributeRuns(nStart, nLength);
    SetUnderline(pText, nStart, nLength, 0);
}

// An empty range takes the display text first; FALSE when nothing went in.
BOOL SetTextLink(CTextEditObj* pText, int nStart, int nLength, const HYPERLINKPARAM& record,
                 const CString& strCode)
{
    if (nLength == 0) {
        const int nBefore = pText->GetLength();
        if (record.strDisplay.IsEmpty() ||
            pText->SendObjectMessage(kMsgInsertString, reinterpret_cast<WPARAM>(record.strDisplay.GetString()),
                                     record.strDisplay.GetLength()) == 0)
            return FALSE;
        nLength = pText->GetLength() - nBefore;
        if (nLength <= 0)
            return FALSE;
    }
    pText->AddField(nStart, nLength, strCode.GetString());
    pText->RecordAttributeRuns(nStart, nLength);
    pText->ApplyColor(nStart, nLength, kHyperlinkColour);
    SetUnderline(pText, nStart, nLength, kHyperlinkUnderline);
    return TRUE;
}

void ApplyObjectLink(CQLView* pView, CDrawableObj* pObject, const HYPERLINKPARAM& record,
                     const CString& strCode)
{
    CPageInfo* pPage = GetCurrentPageRecord(pView);
    if (pPage == nullptr)
        return;
    if (record.nRemove != 0) {
        pPage->RemoveObjectHyperlink(pObject);
        return;
    }
    pPage->SetObjectHyperlinkText(pObject->GetObjectId(), strCode.Left(kObjectLinkCodeLimit).GetString());
}

BOOL IsPlaceLink(const CString& strCode)
{
    CFieldCodeParser parser;
    parser.Parse(strCode.GetString());
    CString strPlace;
    return parser.LookupSwitch(kPlaceSwitch, strPlace) && !strPlace.IsEmpty();
}

// The slides of the view's deck by title, for the dialog's place page.
std::vector<HyperlinkSlideTitle> GetSlideTitleList(CQLView* pView)
{
    std::vector<HyperlinkSlideTitle> arrSlides;
    CRichTextObj* pContainer = pView != nullptr ? pView->GetPageContainer() : nullptr;
    if (pContainer == nullptr)
        return arrSlides;
    for (int i = 0; i < pContainer->GetPageCount(); ++i)
        arrSlides.push_back({pContainer->GetShowSlideTitle(i), pContainer->GetPageIdentifier(i)});
    return arrSlides;
}

// A new document's name counts from the folder of the deck that links to it (the current
// folder while the deck is untitled).
std::filesystem::path ResolveNewDocumentPath(CQLView* pView, const CString& strTarget)
{
    std::filesystem::path path(lumora::NativePath(strTarget));
    if (path.is_absolute())
        return path;
    CQLDoc* pDoc = pView->GetQLDocument();
    if (pDoc == nullptr || pDoc->GetPathName().IsEmpty())
        return std::filesystem::absolute(path);
    return std::filesystem::path(lumora::NativePath(pDoc->GetPathName())).parent_path() / path;
}

} // namespace qlview_text_hyperlink

// An existing file is linked as it is, never replaced; otherwise an empty deck is saved
// there. FALSE, with the save's own message, when it cannot be written.
BOOL CreateLinkedDocument(CQLView* pView, const CString& strTarget)
{
    if (strTarget.IsEmpty())
        return FALSE;
    const std::filesystem::path path = qlview_text_hyperlink::ResolveNewDocumentPath(pView, strTarget);
    std::error_code ec;
    if (std::filesystem::exists(path, ec))
        return TRUE;
    CQLDoc doc;
    CCurrentDocumentScope scope(&doc);
    return doc.OnNewDocument() && doc.OnSaveDocument(Utf8ToUtf16(path.string()));
}

// "Edit now": the new document opens in the program as File > Open opens a document.
void OpenLinkedDocumentForEditing(CQLView* pView, const CString& strTarget)
{
    const std::filesystem::path path = qlview_text_hyperlink::ResolveNewDocumentPath(pView, strTarget);
    if (CWinApp* pApp = AfxGetApp())
        pApp->OpenDocumentFile(Utf8ToUtf16(path.string()).GetString());
}

int CTextInsertDialogs::RunHyperlinkDialog(CQLView* pView, HYPERLINKPARAM* pRecord)
{
    SetHyperlinkSlideTitles(qlview_text_hyperlink::GetSlideTitleList(pView));
    return ShowHyperlinkDialog(pRecord);
}

// The address goes between double quotes without any of its own, so that no address can end
// the quoted argument and add switches of its own to the code.
BOOL MakeHyperlinkCode(int nKind, const CString& strAddress, CString* pstrCode)
{
    CString strQuoted = strAddress;
    strQuoted.Remove(u'"');
    switch (nKind) {
    case kLinkKindAddress:
    case kLinkKindBrowsedPages:
    case kLinkKindRecentFiles:
    case kLinkKindNewDocument:
    case kLinkKindEmail:
        pstrCode->Format(u"HYPERLINK \"%s\"", strQuoted.GetString());
        return TRUE;
    case kLinkKindPlace:
        pstrCode->Format(u"HYPERLINK \\L \"%s\"", strQuoted.GetString());
        return TRUE;
    default:
        return FALSE;
    }
}

CString GetHyperlinkAddress(LPCWSTR pszCode)
{
    CFieldCodeParser parser;
    parser.Parse(pszCode);
    CString strAddress;
    if (!parser.LookupSwitch(qlview_text_hyperlink::kHyperlinkKeyword, strAddress) || strAddress.IsEmpty())
        parser.LookupSwitch(qlview_text_hyperlink::kPlaceSwitch, strAddress);
    strAddress.Remove(u'"');
    return strAddress;
}

void CViewTextInsertCommands::EditHyperlink(CQLView* pView)
{
    using namespace qlview_text_hyperlink;
    CDrawableObj* pObject = GetOnlySelected(pView);
    if (pObject == nullptr || pObject->GetTypeId() == kTypeIdPageContainer)
        return;
    CTextState* pState = GetTextStateOf(pObject);
    CTextEditObj* pText = nullptr;
    int nStart = 0;
    int nLength = 0;
    HYPERLINKPARAM record;
    CString strLink;
    if (pState != nullptr) {
        pText = GetEditableText(pState);
        if (pText == nullptr)
            return;
        GetLinkRange(pState, pText, &nStart, &nLength);
        strLink = GetTextLink(pText, nStart);
    } else {
        record.nDisplayLocked = 1;
        strLink = GetObjectLink(pView, pObject);
    }
    if (!strLink.IsEmpty()) {
        record.strTarget = GetHyperlinkAddress(strLink.GetString());
        if (IsPlaceLink(strLink))
            record.nKind = kLinkKindPlace;
    }
    if (GetTextInsertDialogs()->RunHyperlinkDialog(pView, &record) == 0 && record.nRemove == 0)
        return;
    CString strCode;
    if (record.nRemove == 0 && !MakeHyperlinkCode(record.nKind, record.strTarget, &strCode))
        return;
    if (record.nRemove == 0 && record.nKind == kLinkKindNewDocument &&
        !CreateLinkedDocument(pView, record.strTarget))
        return;
    if (pText == nullptr) {
        ApplyObjectLink(pView, pObject, record, strCode);
    } else if (record.nRemove != 0) {
        RemoveTextLink(pText, nStart, nLength);
    } else if (!SetTextLink(pText, nStart, nLength, record, strCode)) {
        return;
    }
    if (CQLDoc* pDoc = pView->GetQLDocument())
        pDoc->SetModifiedFlag(TRUE);
    pView->Invalidate(/*bErase=*/FALSE);
    if (record.nRemove == 0 && record.nKind == kLinkKindNewDocument && record.nWhenToEdit == kEditNewDocumentNow)
        OpenLinkedDocumentForEditing(pView, record.strTarget);
}
