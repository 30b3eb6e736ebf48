// The input method's finished text goes to the current tool as one string.

#include "view/QLView.h"

#include <vector>

#include "app/QLDoc.h"
#include "framework/DrawableObj.h"
#include "platform/ui/Imm.h"
#include "view/ObjectTool.h"

// Passes the text an input method has finished to the current tool in a single call and then
// refreshes the view's typing and size state. Messages without finished text, and those that
// arrive while a structure's label is being edited, go to the default handling.
LRESULT CQLView::OnImeComposition(WPARAM /*wParam*/, LPARAM lParam)
{
    if (GetLabelEditingStructure() != nullptr)
        return Default();
    if ((lParam & GCS_RESULTSTR) != 0) {
        std::vector<WCHAR> arrText;
        if (HIMC hContext = ::ImmGetContext(m_hWnd)) {
            // A null buffer asks for the length, which is in bytes: 6 bytes make 3 characters.
            const LONG nBytes = ::ImmGetCompositionStringW(hContext, GCS_RESULTSTR, nullptr, 0);
            if (nBytes > 0) {
                arrText.resize(static_cast<size_t>(nBytes) / sizeof(WCHAR));
                const LONG nCopied = ::ImmGetCompositionStringW(hContext, GCS_RESULTSTR, arrText.data(),
                                                                static_cast<DWORD>(arrText.size() * sizeof(WCHAR)));
                arrText.resize(nCopied > 0 ? static_cast<size_t>(nCopied) / sizeof(WCHAR) : 0);
            }
            ::ImmReleaseContext(m_hWnd, hContext);
        }
        if (!arrText.empty()) {
            m_pCurrentTool->OnChars(arrText.data(), static_cast<int>(arrText.size()));
            AfterTyping();
            RefreshSizeStatus();
            // Default() is skipped, as it would deliver the same text again as character messages.
            return 0;
        }
    }
    const LRESULT lResult = Default();
    RefreshSizeStatus();
    return lResult;
}
