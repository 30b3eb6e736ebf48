#pragma once
// The built-in action sounds as the effect page names them: numbers 0..20, where 0 stands for
// no sound, 1 for stopping the previous sound and 2..20 for the WAV files in "MEDIA\" beside
// the program.

#include "platform/base/String.h"

namespace effect_sounds {

constexpr int kActionSoundCount = 21;
constexpr int kFirstBuiltInSoundFile = 2;

// The file name of action sound n ("none", "stop prev", then the WAV names); empty outside
// 0..20.
CString GetActionSoundName(int n);
// The number of the action sound with this file name (compared exactly), -1 for any other.
int FindBuiltInSound(const CString& strFileName);

} // namespace effect_sounds
