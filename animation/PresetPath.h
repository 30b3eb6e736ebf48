#pragma once
// The preset motion paths 2..65: their geometry comes from the text file "Path.dat" in the
// program folder, scaled to the slide and started at the animated object's centre.

#include <cstddef>

#include "platform/base/Rect.h"

class CAnimationPath;

// Clears the path and fills it from the preset of the effect index; on any failure the user is
// told and the path stays empty.
void LoadPresetPath(CAnimationPath* pPath, int nEffectIndex, int nView, const RECT* pPageRect, POINT ptReference);
// The same from the file's bytes; FALSE, with the path empty, when the preset cannot be had
// from them. No message.
BOOL LoadPresetPathFromBuffer(CAnimationPath* pPath, int nEffectIndex, int nView, const RECT* pPageRect, POINT ptReference,
                              const char* pData, size_t nSize);
