// Fields of editable texts: hyperlinks and animation triggers over ranges of characters.

#include "text/TextEditObj.h"

#include <vector>

#include "framework/DocData.h"
#include "text/FieldInfo.h"
#include "text/TextDocSite.h"
#include "text/TextState.h"
#include "platform/base/Number.h"

namespace text_fields {

const char16_t* const kHyperlinkKeyword = u"HYPERLINK";
const char16_t* const kAnimationKeyword = u"ANIMATION";

} // namespace text_fields

// The record goes into the document's table and the range into this text's list; the result is the
// index in the table, or -1 without a document or record.
int CTextEditObj::AddField(int nPos, int nLength, LPCWSTR pszCode)
{
    CDocData* pData = GetDocData();
    if (pData == nullptr)
        return -1;
    const int nIndex = pData->AddField(pszCode);
    CFieldInfoEx* pField = pData->GetField(nIndex);
    if (pField == nullptr)
        return -1;
    // Set before the range is added, because GetAnimationFieldId accepts only fields owned by this
    // text.
    pField->SetOwner(this);
    AddFieldRange(nPos, nLength, pField);
    return nIndex;
}

BOOL CTextEditObj::AddFieldRange(int nPos, int nLength, CFieldInfoEx* pField)
{
    if (!m_listFields.AddRange(nPos, nLength, pField))
        return FALSE;
    NotifyRangeChanged(nPos, nLength);
    return TRUE;
}

// Gives the id of the animation field that starts exactly at nPos, creating such a field if there
// is none, so repeated calls for a position give the same id.
LONG CTextEditObj::GetAnimationFieldId(int nPos, LONG nObjectId)
{
    for (LRObjectNode* pNode = m_listFields.GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pField = dynamic_cast<CFieldInfoEx*>(pNode->pObject);
        if (pField == nullptr || pNode->nStart != nPos || pField->GetOwner() != this)
            continue;
        CString strArgument;
        if (pField->GetAnimationArgument(strArgument)) {
            (void)nObjectId;
            return ParseLeadingHex(strArgument);
        }
    }
    const LONG nId = GetTextDocSite()->NewAnimationId(GetDocument());
    if (nId < 0)
        return -1;
    CString strCode;
    // The id is written in hexadecimal because ParseLeadingHex reads it back: 31 is stored as
    // "1F".
    strCode.Format(u"%s \"%X\"", text_fields::kAnimationKeyword, static_cast<unsigned>(nId));
    // The range has length 0, so it marks a position and the containment test in FindHyperlinkAt
    // cannot match it.
    AddField(nPos, 0, strCode);
    return nId;
}

// Searches by id alone, whatever the field's position or owner, and returns the first match or
// null.
CFieldInfoEx* CTextEditObj::FindAnimationField(LONG nId)
{
    for (LRObjectNode* pNode = m_listFields.GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pField = dynamic_cast<CFieldInfoEx*>(pNode->pObject);
        CString strArgument;
        if (pField != nullptr && pField->GetAnimationArgument(strArgument) &&
            ParseLeadingHex(strArgument) == nId)
            return pField;
    }
    return nullptr;
}

CFieldInfoEx* CTextEditObj::FindHyperlinkAt(int nPos, int* pStart, int* pLength)
{
    for (LRObjectNode* pNode = m_listFields.GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        auto* pField = dynamic_cast<CFieldInfoEx*>(pNode->pObject);
        // The range is half open: start 4 with length 3 covers 4 to 6, not 7.
        if (pField == nullptr || nPos < pNode->nStart || nPos >= pNode->nStart + pNode->nLength)
            continue;
        CString strTarget;
        // A field that starts with the keyword counts as a link even if no argument can be read
        // from it.
        if (!pField->GetKeywordArgument(text_fields::kHyperlinkKeyword, strTarget) &&
            !pField->StartsWith(text_fields::kHyperlinkKeyword))
            continue;
        // The outputs are written only on a hit, and either pointer may be null.
        if (pStart != nullptr)
            *pStart = pNode->nStart;
        if (pLength != nullptr)
            *pLength = pNode->nLength;
        return pField;
    }
    return nullptr;
}

void CTextEditObj::RecordAttributeRuns(int nStart, int nCount)
{
    RecordFormatChange(nStart, nCount, kFragFonts | kFragColors | kFragObjects);
}

BOOL CTextEditObj::SelectHyperlinkAt(int nPos)
{
    int nStart = 0;
    int nLength = 0;
    if (FindHyperlinkAt(nPos, &nStart, &nLength) == nullptr || m_pState == nullptr)
        return FALSE;
    m_pState->SetCaretIndex(nStart);
    // Selects the link's whole range, wherever in it nPos lies.
    m_pState->ExtendTo(nStart + nLength);
    return TRUE;
}

BOOL CTextEditObj::RemoveHyperlinkAt(int nPos)
{
    int nStart = 0;
    int nLength = 0;
    CFieldInfoEx* pField = FindHyperlinkAt(nPos, &nStart, &nLength);
    if (pField == nullptr)
        return FALSE;
    // The other ranges are put back; the field record stays in the document's table.
    struct KEPT {
        LONG nStart;
        LONG nLength;
        CObjectEx* pObject;
    };
    // Positions are copied by value because the nodes do not outlive RemoveAll below.
    std::vector<KEPT> kept;
    for (LRObjectNode* pNode = m_listFields.GetHead(); pNode != nullptr; pNode = pNode->pNext) {
        // Compares the records, so any other range that refers to the same field goes as well.
        if (pNode->pObject != pField)
            kept.push_back(KEPT{pNode->nStart, pNode->nLength, pNode->pObject});
    }
    m_listFields.RemoveAll();
    for (const KEPT& range : kept)
        m_listFields.AddRange(range.nStart, range.nLength, range.pObject);
    NotifyRangeChanged(nStart, nLength);
    return TRUE;
}
