#pragma once
// The sounds of the animation runner: an effect's sound played from a resource, a file or an
// alias, once or in a loop, and the stop of every sound.

#include "platform/base/WinTypes.h"

// The low nibble of nFlags: 0 nothing (answers 0), 1 stops every sound; any other value plays
// asynchronously, from a resource for 5, from a file for 6, looping when the high nibble of the
// low byte is 1. Answers PlaySound's result.
BOOL PlayAnimationSound(const WCHAR* pszSound, HINSTANCE hModule, UINT nFlags);
BOOL StopAnimationSound();
