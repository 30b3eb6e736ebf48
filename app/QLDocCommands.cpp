// The document's commands (save as, file properties, drawing defaults) and the file name a
// Save As proposes.
#include <algorithm>
#include <memory>

#include "app/DocumentDialogs.h"
#include "app/DrawingDefaultsSheet.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/ObjectEx.h"
#include "platform/base/Map.h"
#include "platform/ui/DocTemplate.h"
#include "platform/ui/MessageMap.h"
#include "platform/ui/WinApp.h"
#include "slides/PageInfo.h"
#include "slides/PagePlaceholderText.h"
#include "slides/RichTextObj.h"

namespace {

constexpr WORD kPageContainerTypeId = 4000;
// Limits both the text read from the title frame and the characters scanned for a name; buffers
// need one more for the terminator.
constexpr int kTitleScanChars = 63;

CDocumentDialogs g_fakeDialogs;
CDocumentDialogs* g_pDocumentDialogs = nullptr;

BOOL IsDroppedFromName(WCHAR ch)
{
    // Accented Latin letters fall in the last range, so "Résumé" becomes "Rsum", while Chinese
    // characters stay.
    return ch < 0x20 || ch == 0x7F || (ch >= 0x80 && ch <= 0xFF);
}

BOOL IsTitleLineBreak(WCHAR ch)
{
    return ch == u'\r' || ch == u'\n' || ch == 0x0B;
}

// The summary texts the dialog shows, in summary-block order.
WCHAR* SummaryText(DOCSUMMARY& summary, int nIndex)
{
    // The pointers lead into the caller's summary, so writing through the result changes it. The
    // index is not checked and must be below kFilePropertiesTextCount.
    WCHAR* arrTexts[kFilePropertiesTextCount] = {summary.szTitle,    summary.szSubject,  summary.szAuthor,
                                                 summary.szOrganization, summary.szComments, summary.szKeywords,
                                                 summary.szCategory, summary.szManager};
    return arrTexts[nIndex];
}

// Room of each text in the order SummaryText uses, terminator included; the comments, at index 4,
// are the long one.
constexpr int kSummaryTextChars[kFilePropertiesTextCount] = {128, 128, 128, 128, 512, 128, 128, 128};

FilePropertiesSheetFunc g_pfnFilePropertiesSheet = nullptr;

// Both rooms count the terminator; the copy is cut to the smaller one.
void CopyText(WCHAR* pszTo, int nRoom, const WCHAR* pszFrom, int nFromRoom)
{
    // Clearing the whole room first ends the copy with a zero and leaves nothing of a longer
    // earlier text.
    std::fill(pszTo, pszTo + nRoom, WCHAR(0));
    // Going from 512 to 128 characters copies at most 127.
    for (int i = 0; i < nFromRoom - 1 && i < nRoom - 1 && pszFrom[i] != 0; ++i)
        pszTo[i] = pszFrom[i];
}

LONG CountStatistic(CRichTextObj* pContainer, int nKind)
{
    return static_cast<LONG>(pContainer->SendObjectMessage(kObjMsgTextStatistics, static_cast<WPARAM>(nKind), 0));
}

} // namespace

int CDocumentDialogs::ShowFileProperties(FILE_PROPERTIES& record)
{
    // Without a registered sheet the answer is 0, which OnFileProperties treats like a cancelled
    // dialog.
    return g_pfnFilePropertiesSheet != nullptr ? g_pfnFilePropertiesSheet(&record) : 0;
}
void SetFilePropertiesSheet(FilePropertiesSheetFunc pfnShow) { g_pfnFilePropertiesSheet = pfnShow; }
INT_PTR CDocumentDialogs::ShowDrawingDefaults(CQLDoc& doc) { return EditDrawingDefaults(doc, AfxGetMainWnd()); }

// Only the pointer is kept, so the object must outlive its use here; null brings back the built-in
// dialogs.
void SetDocumentDialogs(CDocumentDialogs* pDialogs) { g_pDocumentDialogs = pDialogs; }
CDocumentDialogs& GetDocumentDialogs() { return g_pDocumentDialogs != nullptr ? *g_pDocumentDialogs : g_fakeDialogs; }

CString CleanTitleForFileName(const CString& strTitle)
{
    CString strName;
    // The limit counts raw characters, including those dropped later, so the name can come out
    // much shorter than 63.
    const int nLength = std::min(strTitle.GetLength(), kTitleScanChars);
    for (int i = 0; i < nLength; ++i) {
        const WCHAR ch = strTitle[i];
        // This test has to come before IsDroppedFromName, which also matches line breaks and would
        // run the lines together. For example, a line break followed by "Plan: A+B", another break
        // and "Notes" gives "PlanAB".
        if (IsTitleLineBreak(ch)) {
            if (strName.IsEmpty())
                continue;
            break;
        }
        if (IsDroppedFromName(ch))
            continue;
        strName += ch;
    }
    strName.Remove(u'"');
    // Looping over the literal also visits its closing zero, which the test below skips. Since
    // full stops go too, a cleaned title has no dot that ProposeSaveName could take for an
    // extension.
    for (const WCHAR ch : u"\\/?*><,.: =+")
        if (ch != 0)
            strName.Remove(ch);
    return strName;
}

// The text of the first slide text frame with the title kind on the current container's first
// page, at most 63 characters; empty when the page has none.
CString CQLDoc::GetFirstSlideTitleText() const
{
    auto* pContainer = dynamic_cast<CRichTextObj*>(GetPageContainer(GetCurrentKind()));
    CPageInfo* pPage = pContainer != nullptr ? pContainer->GetPage(0) : nullptr;
    // Covers a container of another class as well as one without a first page.
    if (pPage == nullptr)
        return CString();
    for (CDrawableObj* pObject : pPage->GetObjects()) {
        auto* pPlaceholder = dynamic_cast<CPagePlaceholderText*>(pObject);
        if (pPlaceholder == nullptr || pPlaceholder->GetPlaceholderKind() != kPlaceholderTitle)
            continue;
        WCHAR szTitle[kTitleScanChars + 1] = {};
        pPlaceholder->CopyText(szTitle, kTitleScanChars + 1);
        // The first title frame decides even when its text is empty; later frames are not looked
        // at.
        return CString(szTitle);
    }
    return CString();
}

CString CQLDoc::ProposeSaveName(BOOL bReplace) const
{
    // An empty title, or one made up only of removed characters, falls through to the path name.
    CString strName = CleanTitleForFileName(GetFirstSlideTitleText());
    if (strName.IsEmpty())
        strName = m_strPathName;
    if (strName.IsEmpty() && bReplace) {
        strName = m_strTitle;
        // The window title is cut at the first of these characters, so "Plan 2" offers "Plan".
        const int nBad = strName.FindOneOf(u" #%;/\\");
        if (nBad >= 0)
            strName = strName.Left(nBad);
    }
    CString strExtension;
    // The null test comes first because a document may have no template; a template without an
    // extension gets the default too.
    if (m_pDocTemplate == nullptr || !m_pDocTemplate->GetDocString(strExtension, CDocTemplate::filterExt) ||
        strExtension.IsEmpty())
        strExtension = u".lmd";
    // A name that already ends this way is returned with its own letter case, so "Talk.LMD" stays
    // as it is.
    if (strName.GetLength() >= strExtension.GetLength() &&
        strName.Right(strExtension.GetLength()).CompareNoCase(strExtension) == 0)
        return strName;
    const int nDot = strName.ReverseFind(u'.');
    const int nSlash = std::max(strName.ReverseFind(u'/'), strName.ReverseFind(u'\\'));
    // Another extension is replaced: "Talk.lmt" becomes "Talk.lmd". A dot in a folder name lies
    // before the slash and is kept, and with neither present both are -1 and nothing is cut.
    if (nDot > nSlash)
        strName = strName.Left(nDot);
    return strName + strExtension;
}

BEGIN_MESSAGE_MAP(CQLDoc, COleDocumentEx)
    ON_COMMAND(kIdSaveAs, OnSaveAs)
    ON_COMMAND(kIdFileProperties, OnFileProperties)
    ON_COMMAND(kIdDrawingDefaults, OnDrawingDefaults)
    ON_UPDATE_COMMAND_UI(kIdFileProperties, OnUpdateAlwaysEnabled)
    ON_UPDATE_COMMAND_UI(kIdDrawingDefaults, OnUpdateAlwaysEnabled)
END_MESSAGE_MAP()

void CQLDoc::OnSaveAs()
{
    // Save As always runs, also for a document without changes; given up, it leaves the
    // document's changed state as it was.
    const BOOL bWasModified = CDocument::IsModified();
    CDocument::SetModifiedFlag(TRUE);
    // Only a save that did not happen restores the old flag; after a successful one it stays as
    // DoSave left it.
    if (!DoSave(nullptr, TRUE))
        CDocument::SetModifiedFlag(bWasModified);
}

void CQLDoc::OnFileProperties()
{
    CObjectEx* pContainer = m_pDocData->GetCurrentPageContainer();
    auto* pSlides = dynamic_cast<CRichTextObj*>(pContainer);
    // The null test must stand before GetTypeId. A container that fails either kind of check makes
    // the command end quietly.
    if (pContainer == nullptr || pContainer->GetTypeId() != kPageContainerTypeId || pSlides == nullptr)
        return;
    auto pRecord = std::make_unique<FILE_PROPERTIES>();
    const CString strPath = GetPathName();
    // CopyText counts the terminator in both rooms, hence the added 1; a path too long for the
    // record is cut.
    CopyText(pRecord->szPath, kFilePropertiesPathChars, strPath.GetString(), strPath.GetLength() + 1);
    // A reference into the document data, so the copy back at the end changes the document
    // directly.
    DOCSUMMARY& summary = m_pDocData->GetSummary();
    for (int i = 0; i < kFilePropertiesTextCount; ++i)
        CopyText(GetFilePropertiesText(*pRecord, i), kFilePropertiesTextChars[i], SummaryText(summary, i), kSummaryTextChars[i]);
    // The counts cover the current container, so with masters or notes pages showing they describe
    // those.
    pRecord->nCharacters = CountStatistic(pSlides, kTextStatisticCharacters);
    pRecord->nPages = CountStatistic(pSlides, kTextStatisticPages);
    pRecord->nParagraphs = CountStatistic(pSlides, kTextStatisticParagraphs);
    pRecord->nLines = CountStatistic(pSlides, kTextStatisticLines);
    pRecord->nWords = CountStatistic(pSlides, kTextStatisticWords);
    pRecord->nSpaces = CountStatistic(pSlides, kTextStatisticSpaces);
    CMapWordToOb floating;
    CMapWordToOb embedded;
    pRecord->nFloatingObjects = pSlides->CountObjectsByType(&floating);
    // The record only points at these local maps, so the sheet may use them during the call but
    // must not keep them.
    pRecord->pFloatingCounts = &floating;
    pRecord->pEmbeddedCounts = &embedded;
    // Any answer but 1 leaves both the summary and the changed state untouched.
    if (GetDocumentDialogs().ShowFileProperties(*pRecord) != 1)
        return;
    // Accepting marks the document as changed without comparing the texts.
    CDocument::SetModifiedFlag(TRUE);
    for (int i = 0; i < kFilePropertiesTextCount; ++i)
        CopyText(SummaryText(summary, i), kSummaryTextChars[i], GetFilePropertiesText(*pRecord, i), kFilePropertiesTextChars[i]);
}

void CQLDoc::OnDrawingDefaults()
{
    (void)GetDocumentDialogs().ShowDrawingDefaults(*this);
}

void CQLDoc::OnUpdateAlwaysEnabled(CCmdUI* pCmdUI)
{
    // Both commands stay available whatever the document shows; OnFileProperties checks the
    // container itself when it runs.
    pCmdUI->Enable(TRUE);
}
