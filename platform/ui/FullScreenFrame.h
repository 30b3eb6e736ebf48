#pragma once
// What the feature-pack main frames share on top of docking: the full-screen mode with its
// command and the hook that every popup of their bars passes before it shows.

#include "platform/ui/DockingFrame.h"
#include "platform/ui/FullScreenImpl.h"
#include "platform/ui/MFCPopupMenu.h"

template <class TFrame>
class CFullScreenFrame : public CDockingFrame<TFrame>, public IPopupMenuOwner {
public:
    // nCmd toggles full screen when no handler on the route takes it first.
    void EnableFullScreenMode(UINT nCmd) { m_fullScreen.SetCommand(nCmd); }
    void EnableFullScreenMainMenu(BOOL bShow) { m_fullScreen.EnableMainMenu(bShow); }
    void ShowFullScreen() { m_fullScreen.Toggle(); }
    BOOL IsFullScreen() const { return m_fullScreen.IsFullScreen(); }
    void EnableFullScreenPointerHiding(BOOL bHide) { m_fullScreen.EnableIdlePointerHiding(bHide); }
    BOOL IsFullScreenPointerHidden() const { return m_fullScreen.IsPointerHidden(); }

    // Every popup of the frame's bars passes here before it shows; FALSE refuses it.
    BOOL OnShowPopupMenu(CMFCPopupMenu*) override { return TRUE; }

protected:
    CFullScreenImpl m_fullScreen{this};
};
