#pragma once
// The editing view as the texts and the page containers see it. Both forward to the view
// they belong to; the view owns them and binds them while it lives.

#include <vector>

#include "slides/RichTextObj.h"
#include "slides/RichTextObjDrawSite.h"
#include "text/TextDocSite.h"

class CQLView;

// The paste format marker and the mark painter answer through the base, as for every view.
// FIXME: the active edited object (IsActiveObject) comes with the selection tool's input;
// until then no object is active.
class CQLViewTextSite : public CTextViewSite {
public:
    explicit CQLViewTextSite(CQLView* pView) : m_pView(pView) {}

    BOOL IsShowMarks() override;
    BOOL IsEditingWindowPainted() override;
    BOOL IsSmartItalic() override;
    BOOL HasFocus() override;
    HWND GetWindowHandle() override;
    CUnitMapper* GetUnitMapper() override;
    POINT PageToClient(POINT pt) override;
    void ScrollIntoView(POINT ptPagePixels) override;
    CDC* GetFeedbackDC() override;
    // The feedback DC is the view's kept tracking DC: releasing it keeps it.
    void ReleaseFeedbackDC(CDC* /*pDC*/) override {}
    POINT ClientToPage(POINT pt) override;
    BOOL IsInsertMode() override;
    void ToggleInsertMode() override;
    void EndEditing() override;
    BOOL IsObjectSelected(CObject* pObject) override;
    RECT DocToDevice(RECT rc, int nPageIndex) override;

private:
    CQLView* m_pView;   // link: the view owns this site
};

class CQLViewContainerSite : public CPageContainerView {
public:
    explicit CQLViewContainerSite(CQLView* pView) : m_pView(pView) {}

    void DeselectAll() override;
    void SelectOnly(CDrawableObj* pObject) override;
    void Select(CDrawableObj* pObject) override;
    void ReturnToSelectionTool() override;
    void ScrollToPage(int nPage) override;
    void InvalidateView() override;
    void NotifyBriefPane(int nPage) override;
    void StopMotions() override;
    POINT GetPageOrigin() override;
    POINT ClientToPage(POINT ptClient) override;
    BOOL IsShowRunning() override;
    RECT GetVisiblePageRect() override;
    void ScrollToPoint(POINT ptPage) override;
    void OnPageListChanged(int nPage) override;

private:
    CQLView* m_pView;   // link: the view owns this site
};

class CQLViewDrawSite : public CPageDrawSite {
public:
    explicit CQLViewDrawSite(CQLView* pView) : m_pView(pView) {}

    CUnitMapper* GetDrawingMapper() override;
    BOOL IsObjectSelected(CDrawableObj* pObject) override;
    int DrawTraceLayer(CDC* pDC, int x, int y) override;
    // Off-screen drawing is the view's suppress-selection flag; effect drawing its
    // output-rendering flag.
    int GetOffscreenDrawing() override;
    void SetOffscreenDrawing(int nValue) override;
    int GetEffectDrawing() override;
    void SetEffectDrawing(int nValue) override;
    BOOL GetPresentationDrawing() override;
    void SetPresentationDrawing(BOOL bOn) override;
    BOOL GetCursorPagePoint(POINT* pPoint) override;
    BOOL IsAnimationPageActive() override;
    void GetSelectedAnimationItems(std::vector<int>* pIndexes) override;

private:
    CQLView* m_pView;   // link: the view owns this site
};
