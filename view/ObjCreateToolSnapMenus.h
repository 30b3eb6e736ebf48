#pragma once
// The menu resources of the creation tool's snapping.

#include "platform/base/WinTypes.h"

constexpr UINT IDR_SNAP_KINDS = 523;
constexpr UINT IDR_SNAP_ON_SEGMENT = 524;
constexpr UINT IDR_SNAP_EXTENSION = 525;
constexpr UINT IDR_SNAP_PARALLEL = 526;
constexpr UINT IDR_SNAP_BISECTOR = 527;
constexpr UINT IDR_SNAP_CHORD = 528;
constexpr UINT IDR_SNAP_TANGENT_AT_POINT = 529;
constexpr UINT IDR_SNAP_TWO_CIRCLES = 530;
constexpr UINT IDR_SNAP_PERPENDICULAR = 531;
constexpr UINT IDR_SNAP_ON_CIRCLE = 532;
constexpr UINT IDS_SNAP_MORE_CHOICES = 7151;

// Makes the menus loadable; the creation tool does it on first use.
void RegisterSnapMenus();
