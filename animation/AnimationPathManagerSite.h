#pragma once
// The editing view's motion paths bound to its motion path editor: every call the view makes
// on its motion paths goes to the editor the view owns.

#include <memory>

#include "view/QLViewSites.h"

class CAnimationPathManager;

class CAnimationPathManagerSite : public CViewMotionPaths {
public:
    explicit CAnimationPathManagerSite(CQLView* pView) : m_pView(pView) {}

    BOOL OnLButtonDown(UINT nFlags, int x, int y) override;
    BOOL OnLButtonUp(UINT nFlags, int x, int y) override;
    BOOL OnLButtonDblClk(UINT nFlags, int x, int y) override;
    BOOL OnMouseMove(UINT nFlags, int x, int y) override;
    BOOL OnRButtonDown(UINT nFlags, int x, int y) override;
    BOOL OnRButtonUp(UINT nFlags, int x, int y) override;
    BOOL OnRButtonDblClk(UINT nFlags, int x, int y) override;
    BOOL OnKeyDown(UINT nVirtKey, UINT nRepeat, UINT nModifiers) override;
    BOOL OnKeyUp(UINT nVirtKey, UINT nRepeat, UINT nModifiers) override;
    BOOL OnSetCursor(POINT* pPoint) override;
    void OnPathCommand(UINT nID) override;
    BOOL OnUpdatePathCommand(CCmdUI* pCmdUI) override;
    BOOL IsPathSelected() override;
    void DrawPaths(CDC* pDC, CUnitMapper* pMapper) override;
    void EndPathEditing() override;
    BOOL DropSelectedPath() override;

private:
    CAnimationPathManager* Editor() const;

    CQLView* m_pView;   // link: the view owns this site
};

std::unique_ptr<CViewMotionPaths> CreateAnimationPathManagerSite(CQLView* pView);
