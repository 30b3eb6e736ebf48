/*
 * Holds what the editable texts share: ownership of the caret and selection state, its hand-out by
 * message, and the test of which characters may be entered.
 */
#include "text/TextObj.h"

#include "framework/ObjCreate.h"
#include "text/TextDocSite.h"
#include "text/TextMessages.h"
#include "text/TextState.h"

IMPLEMENT_DYNAMIC(CTextObjHint, CObject)
IMPLEMENT_DYNAMIC(CTextObj, CDrawableObj)

BEGIN_OBJECT_MESSAGE_MAP(CTextObj, CDrawableObj)
    ON_OBJECT_MESSAGE(kMsgGetTextState, kObjSig_l_l, OnGetTextState)
END_OBJECT_MESSAGE_MAP()

namespace text_obj {

// The font kind under which control characters are refused.
constexpr int kFontKindSymbols = 2;

} // namespace text_obj

CTextObj::~CTextObj()
{
    DeleteTextState();
}

void CTextObj::DeleteTextState()
{
    delete m_pState;
    // Cleared so that the destructor may follow an earlier deletion.
    m_pState = nullptr;
}

// The state stays owned by the text; a null state is still written through lParam, with 0 as the
// answer.
LONG CTextObj::OnGetTextState(LPARAM lParam)
{
    CTextState* pState = GetTextState();
    if (lParam != 0)
        *reinterpret_cast<CTextState**>(lParam) = pState;
    return pState != nullptr ? 1 : 0;
}

// One control character, such as a tab (0x09), refuses the whole string, but only under the symbol
// font kind.
BOOL CTextObj::AcceptsChars(const WCHAR* pChars, int nCount)
{
    if (GetTextDocSite()->GetCurrentFontKind(GetDocument()) != text_obj::kFontKindSymbols)
        return TRUE;
    for (int i = 0; i < nCount; ++i) {
        if (pChars[i] < 0x20)
            return FALSE;
    }
    return TRUE;
}

// Looks at the direct parent only.
BOOL CTextObj::IsPageContainerOwned() const
{
    const CDocObject* pParent = GetParent();
    const auto* pObject = dynamic_cast<const CObjectEx*>(pParent);
    return pObject != nullptr && pObject->GetTypeId() == kTypeIdPageContainer;
}
