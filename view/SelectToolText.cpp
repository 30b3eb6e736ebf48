// Characters and typed text of the selection tool: to the selected object, or to the page
// container as insert or overtype messages.

#include "app/QLDoc.h"
#include "app/StatusIndicators.h"
#include "framework/DrawableObj.h"
#include "framework/HeapPool.h"
#include "platform/base/CodePage.h"
#include "slides/RichTextObj.h"
#include "view/QLView.h"
#include "view/SelectTool.h"

// ---- Characters and text

int CSelectTool::OnChar(UINT nChar)
{
    // Drawing mode keeps characters from the page container even with nothing selected; without a
    // primary object they are swallowed.
    if (!m_arrSelection.empty() || m_bDrawingMode) {
        if (CDrawableObj* pPrimary = GetPrimary())
            pPrimary->OnChar(nChar);
        return 1;
    }
    const WCHAR ch = static_cast<WCHAR>(nChar & 0xFFFF);
    CQLDoc* pDoc = m_pView != nullptr ? m_pView->GetQLDocument() : nullptr;
    // Without a document the text is inserted, never overtyped.
    const BOOL bOvertype = pDoc != nullptr && !pDoc->IsInsertMode();
    if (bOvertype)
        SendOvertypeChar(m_pPageContainer, ch);
    else
        SendInsertChar(m_pPageContainer, ch);
    return 1;
}

int CSelectTool::OnChars(const WCHAR* pszText, int nCount)
{
    if (pszText == nullptr || nCount <= 0)
        return 1;
    // A single character takes the typing path, so the selected object receives OnChar and not
    // InsertText.
    if (nCount == 1)
        return OnChar(pszText[0]);
    if (!m_arrSelection.empty() || m_bDrawingMode) {
        if (CDrawableObj* pPrimary = GetPrimary())
            pPrimary->InsertText(pszText, nCount);
        return 1;
    }
    CQLDoc* pDoc = m_pView != nullptr ? m_pView->GetQLDocument() : nullptr;
    const BOOL bOvertype = pDoc != nullptr && !pDoc->IsInsertMode();
    if (bOvertype)
        SendOvertypeText(m_pPageContainer, pszText, nCount);
    else
        SendInsertText(m_pPageContainer, pszText, nCount);
    return 1;
}

// Converts the text to wide characters in a pool block and hands it to OnChars. Only a failed
// allocation returns 0; empty input, or a conversion that yields nothing, still returns 1.
int CSelectTool::OnAnsiText(const char* pszText, int nCount)
{
    constexpr int kTextHeap = 3;
    if (pszText == nullptr || nCount <= 0)
        return 1;
    // Two bytes for each input byte plus one spare WCHAR: 5 bytes of text need 12, which matches
    // the limit of nCount + 1 = 6 characters given to the conversion.
    const SIZE_T nBytes = 2 * static_cast<SIZE_T>(nCount) + 2;
    void* pBlock = PoolAlloc(kTextHeap, nBytes);
    if (pBlock == nullptr)
        return 0;
    auto* pszWide = static_cast<WCHAR*>(pBlock);
    const int nWide = ::MultiByteToWideChar(CP_ACP, 0, pszText, nCount, pszWide, nCount + 1);
    if (nWide > 0)
        OnChars(pszWide, nWide);
    (void)PoolFree(kTextHeap, &pBlock);
    return 1;
}
