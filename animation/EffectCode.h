#pragma once
// The effect code of an animation item: the class in bits 12-15, the 1-based index within the
// class in bits 0-11. Code that changes the effect rewrites these 16 bits and keeps the rest.

#include "platform/base/WinTypes.h"

constexpr DWORD kEffectClassMask = 0xF000;
constexpr DWORD kEffectIndexMask = 0x0FFF;
constexpr DWORD kEffectCodeMask = 0xFFFF;

constexpr DWORD kEffectEntrance = 0x0000;
constexpr DWORD kEffectEmphasis = 0x1000;
constexpr DWORD kEffectExit = 0x2000;
constexpr DWORD kEffectMotionPath = 0x3000;
constexpr DWORD kEffectMedia = 0x4000;
constexpr DWORD kEffectStroke = 0x5000;
constexpr DWORD kEffectOle = 0xF000;

// Emphasis indexes the code tests by name.
constexpr int kEmphasisLineColour = 2;
constexpr int kEmphasisChangeFont = 3;
constexpr int kEmphasisFontStyle = 4;
constexpr int kEmphasisFillColour = 6;
constexpr int kEmphasisTransparency = 9;
constexpr int kEmphasisBoldReveal = 28;
constexpr int kEmphasisStyle = 29;

// The motion path the user draws; 2..65 are the presets.
constexpr int kMotionCustomPath = 1;

// Target kinds, bits 28-31 of a build's first word.
constexpr int kTargetTextBox = 1;
constexpr int kTargetParagraph = 2;
constexpr int kTargetObject = 5;
constexpr int kTargetSound = 6;
constexpr int kTargetVideo = 7;
constexpr int kTargetFlash = 8;
constexpr int kTargetBoardElement = 9;

inline DWORD EffectClassOf(DWORD dwCode) { return dwCode & kEffectClassMask; }
inline int EffectIndexOf(DWORD dwCode) { return static_cast<int>(dwCode & kEffectIndexMask); }
inline DWORD MakeEffectCode(DWORD dwClass, int nIndex) { return (dwClass & kEffectClassMask) | (static_cast<DWORD>(nIndex) & kEffectIndexMask); }
// Classes above the motion paths are the special actions, which have no frame images.
inline BOOL IsSpecialActionClass(DWORD dwClass) { return (dwClass & kEffectClassMask) > kEffectMotionPath; }
// The string id of a class's name in the animation list, 0 for an unknown class.
UINT GetEffectClassNameId(DWORD dwClass);

BOOL IsColourChangeEmphasis(DWORD dwClass, int nIndex);
BOOL IsDurationEmphasis(DWORD dwClass, int nIndex);
BOOL IsTextEmphasis(DWORD dwClass, int nIndex);
// The runner draws these text emphases itself on text targets (kinds 1 and 2).
BOOL IsRunnerDrawnTextEmphasis(int nTargetKind, DWORD dwEffectCode);
