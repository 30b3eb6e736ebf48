#pragma once
// The motion path editor of the editing view: shows and edits the motion paths of the current
// slide while the custom animation page is open. The editing view owns one.
// FIXME: the editor's selection, frame handles, vertex editing and custom path tools land with
// the motion path editing work; until then it holds no paths and has no path to hand over.

class CAnimationPath;

class CAnimationPathManager {
public:
    CAnimationPathManager() = default;
    virtual ~CAnimationPathManager() = default;
    CAnimationPathManager(const CAnimationPathManager&) = delete;
    CAnimationPathManager& operator=(const CAnimationPathManager&) = delete;

    // Rebuilds the path list from the current slide's motion path items.
    void ReloadPaths();
    // Rebuilds and redraws the paths of the current slide for the current selection.
    void Refresh();
    // The custom path drawn last, handed over to the caller, who owns it from now on; null
    // while no path is being drawn.
    CAnimationPath* TakeNewPath();
};
