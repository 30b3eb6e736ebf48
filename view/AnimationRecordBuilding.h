#pragma once
// The making of animation records for the custom animation pane, inserted media and the show
// runner's own actions: a new record's target, effect and defaults (the effect parameters
// come from the effects library's GetAnimationDefParam) and its motion path.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CAnimationPath;
class CBuildDefaultsSource;
class CDrawableObj;
class CTextEditObj;
struct SXBuild;

// Fills the record for the object: target kind from the object, element index, effect code
// from the class and index, start on click, the effect's defaults and, for a motion path, the
// path. The user-drawn path (index 1) is pPath when given (the record takes it over, placed on
// the object's centre), else the one the view's motion path editor hands over; without either
// the record has no path. Any other motion index takes its preset path.
void FillAnimationDefaults(SXBuild* pItem, CDrawableObj* pObject, LONG nElement, DWORD dwClass, int nIndex,
                           BOOL bTextRange, CAnimationPath* pPath);

// The record's motion path from its effect index: for the user-drawn path pGiven (taken over
// and placed on the object's centre) or the path the motion path editor hands over, else the
// preset of the index. The record has no path when none can be had.
void AttachMotionPath(SXBuild* pItem, CDrawableObj* pObject, CAnimationPath* pGiven);

// The effects library's defaults for the record's effect code; nothing when the library or
// its export cannot be bound (the library manager then said so once).
void ApplyAnimationDefParam(SXBuild* pItem);
using PFNGETANIMATIONDEFPARAM = void (*)(SXBuild*);
// Tests put their own in place of the library's; null binds the library again on next use.
void SetAnimationDefParamForTests(PFNGETANIMATIONDEFPARAM pfn);

// The id of the ANIMATION field that covers exactly [nStart, nStart + nLength) of the text,
// a new field with the document's next animation id when none does; -1 without a document.
LONG FindOrAddAnimationField(CTextEditObj* pText, int nStart, int nLength);

// The centre the record's motion path is placed on: the text range's rows for a text range
// record, else the object's bounds.
POINT GetAnimationRecordCentre(const SXBuild* pItem, CDrawableObj* pObject);

// The show runner's defaults source of the program: FillAnimationDefaults.
CBuildDefaultsSource* GetViewBuildDefaults();
