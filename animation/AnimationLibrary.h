#pragma once
// The effects library (Animation.dll) as the runner sees it: the frame computations and
// drawing of object effects. The program's own binding asks the library manager for each
// export once, by name, and keeps the answer for the rest of the run; an export that cannot be
// bound is reported once (by the manager) and then stays missing, so that the effect shows its
// end state at once. Tests put a fake in its place.

#include <memory>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

struct AniFrameState;
struct SXAnimationParam;

// The exports the runner calls, in the order of their use.
enum AnimationExport {
    kExportBeginAni = 0,
    kExportInitAniStartTime,
    kExportCalcCurrentAniFrame,
    kExportDrawAniFrame,
    kExportEndAni,
    kExportAlphaBlendResized,
    kExportAlphaBlendResizedMixedColor,
    kExportDrawAniFrameArea,
    kAnimationExportCount
};

class CAnimationLibrary {
public:
    virtual ~CAnimationLibrary() = default;

    // Whether the export can be called; the first question binds it.
    virtual BOOL HasExport(AnimationExport nExport) = 0;
    // Each call does nothing when its export is missing.
    virtual void BeginAni(AniFrameState* pFrame) = 0;
    virtual void InitAniStartTime(SXAnimationParam* pAction) = 0;
    virtual void CalcCurrentAniFrame(SXAnimationParam* pAction, double dElapsed) = 0;
    virtual void DrawAniFrame(AniFrameState* pFrame) = 0;
    // Draws as DrawAniFrame and gives the bounds of the destination pixels the drawing may have
    // changed (empty when none); FALSE when the library cannot say, so that the whole
    // destination counts as changed.
    virtual BOOL DrawAniFrameInArea(AniFrameState* pFrame, RECT* prcDrawn);
    virtual void EndAni(AniFrameState* pFrame) = 0;
    virtual void AlphaBlendResized(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY) = 0;
    virtual void AlphaBlendResizedMixedColor(AniFrameState* pFrame, int nAlpha, double dScaleX, double dScaleY,
                                             COLORREF crColour, double dAmount) = 0;

    // The four exports an effect's frames need.
    BOOL HasFrameExports();
};

// A fresh binding of the program's library through the library manager: what
// GetAnimationLibrary gives while no test library is set.
std::unique_ptr<CAnimationLibrary> CreateAnimationLibraryBinding();
// The library the runner calls: the test's when one is set, else the program's binding.
CAnimationLibrary* GetAnimationLibrary();
// A link, not owned; null puts the program's binding back.
void SetAnimationLibraryForTests(CAnimationLibrary* pLibrary);
// The export names, as the library exports them.
const char* GetAnimationExportName(AnimationExport nExport);
