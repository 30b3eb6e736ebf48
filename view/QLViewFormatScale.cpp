// The character scale commands: the presets 42030..42037 narrow or widen the typing font by a
// fraction of its height, 42038 opens the font dialog on its spacing page, and the scale button
// 33618 either runs the last preset again or gives the face back its natural width.

#include "view/QLView.h"

#include <cstdlib>

#include "app/QLDoc.h"
#include "platform/ui/CmdTarget.h"
#include "text/FontInfo.h"
#include "view/QLViewFormat.h"

namespace qlview_format_scale {

constexpr UINT kCmdScaleNormal = 42032;
constexpr UINT kCmdScaleOther = 42038;
constexpr int kScaleCheckTolerance = 2;
constexpr int kScalePercentDivisor = 200;

// The width a preset gives a font of height h; 0 is the face's natural width. The width is
// percent x h / 200, so 100 % is the natural width.
int ScaledWidth(UINT nID, int h)
{
    switch (nID) {
    case 42030: return h;
    case 42031: return 3 * h / 4;
    case 42033: return 9 * h / 20;
    case 42034: return 8 * h / 20;
    case 42035: return 66 * h / 200;
    case 42036: return h / 4;
    case 42037: return 33 * h / 200;
    default: return 0;
    }
}

} // namespace qlview_format_scale

void CQLView::OnCharacterScale(UINT nID)
{
    using namespace qlview_format_scale;
    if (nID != kCmdScaleNormal)
        SetLastCharacterScaleCommand(nID);
    if (nID == kCmdScaleOther) {
        OnFontDialogPage(1);
        return;
    }
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    CFontInfo font(*pDoc->GetCurrentTextFont());
    font.SetSize(font.GetHeight(), ScaledWidth(nID, std::abs(font.GetHeight())));
    ApplyFontChange(font, kFontApplyScale);
}

void CQLView::OnCharacterScaleButton()
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr)
        return;
    CFontInfo font(*pDoc->GetCurrentTextFont());
    if (font.GetWidth() < 1) {
        OnCharacterScale(GetLastCharacterScaleCommand());
        return;
    }
    font.SetSize(font.GetHeight(), 0);
    ApplyFontChange(font, kFontApplyScale);
}

BOOL CQLView::GetTypingCharacterScale(int* pnScale) const
{
    CQLDoc* pDoc = GetQLDocument();
    if (pDoc == nullptr || pDoc->GetCurrentTextFont()->GetHeight() == 0)
        return FALSE;
    const CFontInfo* pFont = pDoc->GetCurrentTextFont();
    *pnScale = pFont->GetWidth() * qlview_format_scale::kScalePercentDivisor / std::abs(pFont->GetHeight());
    return TRUE;
}

void CQLView::OnUpdateCharacterScale(CCmdUI* pCmdUI)
{
    int nScale = 0;
    pCmdUI->Enable(GetTypingCharacterScale(&nScale));
}

void CQLView::OnUpdateCharacterScalePreset(CCmdUI* pCmdUI)
{
    using namespace qlview_format_scale;
    int nScale = 0;
    if (!GetTypingCharacterScale(&nScale)) {
        pCmdUI->SetCheck(0);
        return;
    }
    const BOOL bNear = std::abs(nScale - CharacterScalePreset(pCmdUI->m_nID)) <= kScaleCheckTolerance;
    const BOOL bNatural = pCmdUI->m_nID == kCmdScaleNormal && nScale == 0;
    pCmdUI->SetCheck(bNear || bNatural ? 1 : 0);
}
