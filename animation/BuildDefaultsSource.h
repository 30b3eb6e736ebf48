#pragma once
// Where the runner gets a new build's defaults for the actions it adds itself (a click on a
// media object plays it, a click on a stroke element writes it).
//
// The program sets the editing view's record building (with the effects library's
// GetAnimationDefParam) at start-up; without it, as in the runner's own tests, the table
// source fills the target kind from the object's type and the speed and option from the
// effect table.

#include "platform/base/WinTypes.h"

class CAnimationPath;
class CDrawableObj;
struct SXBuild;

class CBuildDefaultsSource {
public:
    virtual ~CBuildDefaultsSource() = default;
    // Fills the build for the object: target, paragraph (or element) id, effect and defaults.
    virtual void FillBuildDefaults(SXBuild* pBuild, CDrawableObj* pObject, LONG nParagraphId, DWORD dwClass,
                                   int nIndex, BOOL bByParagraph, CAnimationPath* pPath) = 0;
};

class CTableBuildDefaults : public CBuildDefaultsSource {
public:
    void FillBuildDefaults(SXBuild* pBuild, CDrawableObj* pObject, LONG nParagraphId, DWORD dwClass, int nIndex,
                           BOOL bByParagraph, CAnimationPath* pPath) override;
};

CBuildDefaultsSource* GetBuildDefaultsSource();
// Null goes back to the program's own.
void SetBuildDefaultsSource(CBuildDefaultsSource* pSource);
