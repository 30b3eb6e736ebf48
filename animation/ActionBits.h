#pragma once
// The bits of a build that the show runner reads when it plays an action.

#include "platform/base/WinTypes.h"

// Option word (+8) of the effect.
constexpr DWORD kOptionAutoReverse = 0x40;   // play forward, then backward
constexpr DWORD kOptionRewind = 0x80;        // the object returns to its look before the effect

// After-effects, bits 0-2 of the after-effect word (+28).
constexpr DWORD kAfterEffectMask = 0x7;
constexpr DWORD kAfterEffectDim = 1;
constexpr DWORD kAfterEffectHide = 2;
constexpr DWORD kAfterEffectHideAtClick = 3;
// How the text is sent, bits 4-7 of the same word.
constexpr DWORD kTextSendingMask = 0xF0;

// Target options of a text.
constexpr DWORD kTextOptionAnimateFrame = 0x00800000;
constexpr DWORD kTextOptionFrameAfterText = 0x00400000;
constexpr int kTextGroupingShift = 28;

// Target options of a media object.
constexpr int kMediaVolumeShift = 16;
constexpr DWORD kMediaVolumeMask = 0x00FF0000;
constexpr int kMediaVolumeUnchanged = 255;
constexpr DWORD kMediaOptionMute = 0x10000000;
constexpr DWORD kMediaOptionHiddenWhenIdle = 0x20000000;
constexpr DWORD kMediaOptionFullScreen = 0x40000000;

// Effect indexes of the special classes, and the entrance that flashes once.
constexpr int kMediaPlay = 1;
constexpr int kMediaPause = 2;
constexpr int kMediaStop = 3;
constexpr int kStrokeWrite = 1;
constexpr int kStrokeShowAll = 3;
constexpr int kEntranceFlashOnce = 7;

// Delays count in tenths of a second, durations in hundredths.
constexpr LONG kDelayUnitMs = 100;
constexpr LONG kDurationUnitMs = 10;
// A repeat count in the low 16 bits.
constexpr DWORD kRepeatCountMask = 0xFFFF;
