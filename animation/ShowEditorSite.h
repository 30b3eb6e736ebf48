#pragma once
// What the end of a run asks of the editor around the runner: the view goes back to the
// normal slide view when the run played another container, and after a full show the motion
// path editor starts over (no current path, no paths listed).
//
// The plain site resets the active editing view's path editor (and counts the resets) and
// records switch requests; the editing view installs a site that switches through
// CQLView::SwitchToPageContainer.

#include <vector>

class CPageView;

// Container kind of the normal slide view.
constexpr int kSlidesContainerKind = 1;

class CShowEditorSite {
public:
    virtual ~CShowEditorSite() = default;
    virtual void SwitchToPageContainer(CPageView* pView, int nKind) { m_arrSwitchedKinds.push_back(nKind); (void)pView; }
    virtual void ResetPathEditor();

    std::vector<int> m_arrSwitchedKinds;
    int m_nPathEditorResets = 0;
};

// Null goes back to the plain site.
void SetShowEditorSite(CShowEditorSite* pSite);
CShowEditorSite& GetShowEditorSite();
