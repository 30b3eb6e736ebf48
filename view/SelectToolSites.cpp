/*
 * Gives the selection tool one access point for each neighbouring subsystem. A getter returns the
 * bound site or, while the binding is null, a static fallback object, so callers use the result
 * without a null test. Setting null brings the fallback back. The setters only store the pointer
 * and release nothing, so a bound site has to stay alive until it is replaced. The text and
 * animation fallbacks do real work, passing calls to the object given or to the slide pane and
 * motion sites.
 */
#include "view/SelectToolSites.h"

#include "view/SelectBoardSite.h"

#include "Pg/shapes/MotionList.h"
#include "slides/RichTextObj.h"
#include "slides/SlidePanData.h"
#include "text/TextRectObj.h"
#include "text/XContentObj.h"

namespace select_tool_sites {

// Unbound board questions are answered by CPgSelectBoardSite, not by the empty defaults of its
// base class.
CPgSelectBoardSite g_idleBoards;
CSelectStructureSite g_idleStructures;
CSelectTextSite g_idleTexts;
CSelectAnimationSite g_idleAnimations;
// The null bindings are constant-initialised, so a setter called during another file's static
// initialisation is not overwritten later.
CSelectBoardSite* g_pBoards = nullptr;
CSelectStructureSite* g_pStructures = nullptr;
CSelectTextSite* g_pTexts = nullptr;
CSelectAnimationSite* g_pAnimations = nullptr;

} // namespace select_tool_sites

CSelectBoardSite* GetSelectBoardSite()
{
    return select_tool_sites::g_pBoards != nullptr ? select_tool_sites::g_pBoards : &select_tool_sites::g_idleBoards;
}

void SetSelectBoardSite(CSelectBoardSite* pSite)
{
    select_tool_sites::g_pBoards = pSite;
}

CSelectStructureSite* GetSelectStructureSite()
{
    return select_tool_sites::g_pStructures != nullptr ? select_tool_sites::g_pStructures
                                                       : &select_tool_sites::g_idleStructures;
}

void SetSelectStructureSite(CSelectStructureSite* pSite)
{
    select_tool_sites::g_pStructures = pSite;
}

CSelectTextSite* GetSelectTextSite()
{
    return select_tool_sites::g_pTexts != nullptr ? select_tool_sites::g_pTexts : &select_tool_sites::g_idleTexts;
}

void SetSelectTextSite(CSelectTextSite* pSite)
{
    select_tool_sites::g_pTexts = pSite;
}

CSelectAnimationSite* GetSelectAnimationSite()
{
    return select_tool_sites::g_pAnimations != nullptr ? select_tool_sites::g_pAnimations
                                                       : &select_tool_sites::g_idleAnimations;
}

void SetSelectAnimationSite(CSelectAnimationSite* pSite)
{
    select_tool_sites::g_pAnimations = pSite;
}

void CSelectTextSite::HoverPlaceholder(CDrawableObj* pPlaceholder, POINT pt)
{
    if (auto* pContent = dynamic_cast<CXContentObj*>(pPlaceholder))
        (void)pContent->HoverButtons(pt);
}

int CSelectTextSite::HitTestPlaceholderButton(CDrawableObj* pPlaceholder, POINT pt)
{
    auto* pContent = dynamic_cast<CXContentObj*>(pPlaceholder);
    // An object of another class must answer -1, not 0, because OnLButtonUp takes any other value
    // for a button and replaces the placeholder.
    return pContent != nullptr ? pContent->ButtonAt(pt) : -1;
}

int CSelectTextSite::HitTestBorder(CDrawableObj* pFrame, POINT pt)
{
    auto* pTextFrame = dynamic_cast<CTextRectObj*>(pFrame);
    // Zero stands both for a miss and for an object that is no text frame.
    return pTextFrame != nullptr ? pTextFrame->HitTestBorder(pt) : 0;
}

BOOL CSelectTextSite::IsInTextEditing(CDrawableObj* pObject)
{
    const auto* pTextFrame = dynamic_cast<const CTextRectObj*>(pObject);
    return pTextFrame != nullptr && pTextFrame->IsEditing() ? TRUE : FALSE;
}

void CSelectAnimationSite::SelectAnimationItem(int nIndex, UINT nFlags)
{
    (void)GetSlidePanData()->SelectAnimationItem(nIndex, nFlags);
}

void CSelectAnimationSite::RedrawAniNumberFlags(CRichTextObj* pContainer, CDC* pDC)
{
    if (pContainer != nullptr)
        pContainer->DrawAniNumberFlags(pDC);
}

void CSelectAnimationSite::UpdatePaneData()
{
    GetSlidePanData()->RefreshAnimationList();
}

void CSelectAnimationSite::RefreshMotionConsole()
{
    GetPgMotionSite()->RefreshConsole();
}
