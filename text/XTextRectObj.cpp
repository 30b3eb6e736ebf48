#include "text/XTextRectObj.h"

#include <algorithm>
#include <iterator>

#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/PoolArchive.h"
#include "framework/UndoRedo.h"
#include "mathkit/RectHandles.h"
#include "platform/base/Archive.h"
#include "text/PlaceholderKinds.h"
#include "text/TextMessages.h"
#include "text/TextState.h"
#include "text/XTextEditObj.h"

IMPLEMENT_DYNCREATE(CXTextRectObj, CTextRectObj)

BEGIN_OBJECT_MESSAGE_MAP(CXTextRectObj, CTextRectObj)
    ON_OBJECT_MESSAGE(kMsgTextCreate, kObjSig_l_l, OnCreate)
END_OBJECT_MESSAGE_MAP()

namespace xtext_rect {

constexpr int kKeyBackspace = 8;
constexpr int kKeyTab = 9;
constexpr int kKeyEnter = 13;
constexpr int kKeyDelete = 46;

BOOL IsEditingKey(WPARAM wKey)
{
    return wKey == kKeyBackspace || wKey == kKeyTab || wKey == kKeyEnter || wKey == kKeyDelete;
}

// Formatting messages that, on a locked master text, change whole paragraphs.
BOOL IsParagraphWideFormat(UINT nMessage)
{
    if (nMessage < kMsgFormatFirst || nMessage > kMsgFontDialog)
        return FALSE;
    // 2051 has no request; 2056 and 2057 are not formats; 2060 and 2061 only ask.
    constexpr UINT kLeftAlone[] = {kMsgFormatFirst + 2, kMsgFormatFirst + 7, kMsgFormatFirst + 8, kMsgGetAlignment,
                                   kMsgGetParagraphFormat};
    return std::find(std::begin(kLeftAlone), std::end(kLeftAlone), nMessage) == std::end(kLeftAlone) ? TRUE : FALSE;
}

RECT NormalisedRect(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom)
{
    return RECT{std::min(nLeft, nRight), std::min(nTop, nBottom), std::max(nLeft, nRight), std::max(nTop, nBottom)};
}

BOOL SameRect(const RECT& a, const RECT& b)
{
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

} // namespace xtext_rect

CJournalPause::CJournalPause(CDocumentSite* pDoc)
{
    CUndoRedo* pJournal = pDoc != nullptr ? GetUndoRedo(pDoc) : nullptr;
    if (pJournal == nullptr || pJournal->IsSuspended())
        return;
    pJournal->SuspendRecording();
    m_pJournal = pJournal;
}

CJournalPause::~CJournalPause()
{
    if (m_pJournal != nullptr)
        m_pJournal->ResumeRecording();
}

// ---- creation and the container

LONG CXTextRectObj::OnCreate(LPARAM lParam)
{
    // FIXME: the text frame's own creation (default line style and fill, the inner text as
    // the link) binds here once the frame answers message 1 itself.
    if (CDrawableObj::OnCreate(lParam) == -1)
        return -1;
    m_nPlaceholderWord = kPlaceholderKindTitle;
    return GetInnerText() != nullptr ? 0 : -1;
}

CDrawableObj* CXTextRectObj::NewInnerText(CDocumentSite* pDoc)
{
    return CreateXTextEditObj(pDoc);
}

CXTextEditObj* CXTextRectObj::GetXText()
{
    return dynamic_cast<CXTextEditObj*>(GetInnerText());
}

CPlaceholderHost* CXTextRectObj::GetHost() const
{
    return dynamic_cast<CPlaceholderHost*>(GetParent());
}

int CXTextRectObj::GetHostKind() const
{
    const CPlaceholderHost* pHost = GetHost();
    return pHost != nullptr ? pHost->GetContainerKind() : 0;
}

BOOL CXTextRectObj::IsTitlePage() const
{
    const int nTitlePage = GetHostKind() == kHostSlideMasters ? 1 : 0;
    return GetPageIndex() == nTitlePage ? TRUE : FALSE;
}

BOOL CXTextRectObj::IsHiddenByHost() const
{
    const CPlaceholderHost* pHost = GetHost();
    return pHost != nullptr && pHost->TestMasterItemFlag(GetPlaceholderKind()) != 0 ? TRUE : FALSE;
}

int CXTextRectObj::SetDrawContainerKind(int nKind)
{
    const int nOld = m_nDrawnForKind;
    m_nDrawnForKind = nKind;
    return nOld;
}

int CXTextRectObj::CopyText(WCHAR* pszOut, int nCapacity) const
{
    if (pszOut == nullptr || nCapacity <= 0)
        return 0;
    auto* pText = const_cast<CXTextRectObj*>(this)->GetInnerText();
    int nCopied = 0;
    const int nLength = pText != nullptr ? pText->GetLength() : 0;
    while (nCopied < nCapacity - 1 && nCopied < nLength) {
        const WCHAR ch = pText->GetCharAt(nCopied);
        if (ch == 0)
            break;
        pszOut[nCopied++] = ch;
    }
    // The final paragraph mark is no part of the title.
    if (nCopied > 0 && nCopied == nLength && pszOut[nCopied - 1] == kParagraphMark)
        --nCopied;
    pszOut[nCopied] = 0;
    return nCopied;
}

// ---- records

BOOL CXTextRectObj::ReadOwnFields(CArchive& ar)
{
    int32_t arrWords[2] = {};
    if (ar.Read(arrWords, sizeof(arrWords)) != sizeof(arrWords))
        return FALSE;
    m_nPlaceholderWord = arrWords[0];
    if (CXTextEditObj* pText = GetXText())
        pText->SetEditable(arrWords[1]);
    return TRUE;
}

BOOL CXTextRectObj::ReadOwnFieldsFromStream(CEasyFile* pFile)
{
    int32_t arrWords[2] = {};
    if (pFile->ReadWithoutProgress(arrWords, sizeof(arrWords)) != sizeof(arrWords))
        return FALSE;
    m_nPlaceholderWord = arrWords[0];
    if (CXTextEditObj* pText = GetXText())
        pText->SetEditable(arrWords[1]);
    return TRUE;
}

BOOL CXTextRectObj::Save(CArchive& ar)
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr || !CTextRectObj::Save(ar))
        return FALSE;
    const int32_t arrWords[2] = {m_nPlaceholderWord, pText->IsEditable() ? 1 : 0};
    ar.Write(arrWords, sizeof(arrWords));
    return TRUE;
}

BOOL CXTextRectObj::Load(CArchive& ar)
{
    return CTextRectObj::Load(ar) && ReadOwnFields(ar) ? TRUE : FALSE;
}

BOOL CXTextRectObj::SaveToStream(CEasyFile* pFile)
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr || !CTextRectObj::SaveToStream(pFile))
        return FALSE;
    const int32_t arrWords[2] = {m_nPlaceholderWord, pText->IsEditable() ? 1 : 0};
    pFile->Write(arrWords, sizeof(arrWords));
    return TRUE;
}

BOOL CXTextRectObj::LoadFromStream(CEasyFile* pFile)
{
    return CTextRectObj::LoadFromStream(pFile) && ReadOwnFieldsFromStream(pFile) ? TRUE : FALSE;
}

void CXTextRectObj::WriteState(CEasyFile* pFile)
{
    CTextRectObj::WriteState(pFile);
    CXTextEditObj* pText = GetXText();
    const int32_t arrWords[2] = {m_nPlaceholderWord, pText != nullptr && pText->IsEditable() ? 1 : 0};
    pFile->Write(arrWords, sizeof(arrWords));
}

void CXTextRectObj::ReadState(CEasyFile* pFile, void* pContext)
{
    CTextRectObj::ReadState(pFile, pContext);
    if (!ReadOwnFieldsFromStream(pFile))
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

BOOL CXTextRectObj::SaveAsTextFrame(CArchive& ar)
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr)
        return FALSE;
    // The frame's part as a plain text frame writes it, with the text's plain record.
    pText->SetWritePlainRecord(TRUE);
    BOOL bSaved = FALSE;
    try {
        bSaved = CTextRectObj::Save(ar);
    } catch (...) {
        pText->SetWritePlainRecord(FALSE);
        throw;
    }
    pText->SetWritePlainRecord(FALSE);
    return bSaved;
}

// ---- input

BOOL CXTextRectObj::IsEditingText()
{
    // FIXME: reads the text's caret state until the text frame keeps its own editing flag.
    CTextEditObj* pText = GetInnerText();
    CTextState* pState = pText != nullptr ? pText->GetTextState() : nullptr;
    return pState != nullptr && pState->m_bActive ? TRUE : FALSE;
}

BOOL CXTextRectObj::PreFilterMessage(OBJECTMSG* pMsg)
{
    CXTextEditObj* pText = GetXText();
    if (pText != nullptr && !pText->IsEditable() && GetHostKind() != kHostSlides &&
        xtext_rect::IsParagraphWideFormat(pMsg->nMessage)) {
        // A locked master text is formatted a whole paragraph at a time.
        int nStart = 0;
        int nCount = 0;
        CTextState* pState = pText->GetTextState();
        if (pState == nullptr || !pState->GetSelection(&nStart, &nCount)) {
            nStart = pText->GetCaretPosition();
            nCount = 0;
        }
        const int nFirst = pText->FindParagraphStart(std::max(nStart, 0));
        const int nLast = pText->FindParagraphEnd(std::max(nStart + nCount - 1, nFirst));
        pText->MoveCaretTo(nFirst, FALSE, 0);
        pText->ExtendSelectionTo(std::max(nLast, nFirst + 1), FALSE, 0);
    }
    return CTextRectObj::PreFilterMessage(pMsg);
}

BOOL CXTextRectObj::OnKeyDown(WPARAM wKey, LPARAM lCount, LPARAM lFlags)
{
    CXTextEditObj* pText = GetXText();
    if (xtext_rect::IsEditingKey(wKey) && (pText == nullptr || !pText->IsEditable() || !IsEditingText()))
        return FALSE;
    // FIXME: goes through the text frame's key relay (which also sets its editing flag) once
    // the frame has one.
    return pText != nullptr ? pText->OnKeyDown(wKey, lCount, lFlags) : FALSE;
}

BOOL CXTextRectObj::OnChar(UINT nChar)
{
    CXTextEditObj* pText = GetXText();
    if (pText == nullptr)
        return FALSE;
    return pText->SendObjectMessage(kMsgTypeChar, nChar, 0) != 0 ? TRUE : FALSE;
}

// ---- geometry

void CXTextRectObj::SetBounds(int nLeft, int nTop, int nRight, int nBottom)
{
    CTextRectObj::SetBounds(nLeft, nTop, nRight, nBottom);
    Relayout(TRUE);
}

void CXTextRectObj::TransformPoints(WPARAM wHandle, LPARAM dx, LPARAM dy)
{
    CRect rc(m_rcBounds);
    MoveRectByHandle(&rc, static_cast<int>(wHandle), static_cast<int>(dx), static_cast<int>(dy));
    SetBounds(rc.left, rc.top, rc.right, rc.bottom);
}

void CXTextRectObj::OnContentChanged(CDrawableObj* /*pChild*/)
{
    if (m_bInRelayout)
        return;
    Relayout(TRUE);
    if (!m_bDrawingTransient)
        UpdateAllViews(nullptr, nullptr);
}

void CXTextRectObj::Relayout(BOOL bPlaceText)
{
    CTextEditObj* pText = m_bInRelayout ? nullptr : GetInnerText();
    if (pText == nullptr)
        return;
    m_bInRelayout = TRUE;
    const LONG* pMargins = GetMargins();
    const RECT& rcBounds = m_rcBounds;
    RECT rc = xtext_rect::NormalisedRect(rcBounds.left + pMargins[0], rcBounds.top + pMargins[2],
                                         rcBounds.right - pMargins[1], rcBounds.bottom - pMargins[3]);
    const int nKind = GetPlaceholderKind();
    if (nKind == kPlaceholderKindTitle) {
        rc.left = rcBounds.left;
        rc.right = rcBounds.right;
        const RECT& rcText = pText->GetBoundsRect();
        if (rcText.right - rcText.left != rc.right - rc.left) {
            pText->PlaceInRect(rc);
            pText->Relayout(0);
        }
        const int nHeight = pText->GetContentHeight();
        rc.top = rcBounds.top + ((rcBounds.bottom - rcBounds.top) - nHeight) / 2;
        rc.bottom = rc.top + nHeight;
    } else if (nKind == kPlaceholderKindBody || nKind == kPlaceholderKindSubtitle) {
        if (!xtext_rect::SameRect(pText->GetBoundsRect(), rc)) {
            pText->PlaceInRect(rc);
            pText->Relayout(0);
        }
        if (pText->GetContentHeight() > rc.bottom - rc.top)
            rc.bottom = rc.top + pText->GetContentHeight();
    }
    if (bPlaceText && !xtext_rect::SameRect(pText->GetBoundsRect(), rc))
        pText->PlaceInRect(rc);
    m_bInRelayout = FALSE;
}
