#pragma once
// The ids of the slide show settings' texts (ShowSettingsStrings.cpp).

#include "platform/base/WinTypes.h"

constexpr UINT IDS_SLIDE_TITLE_NUMBERED = 1728;
constexpr UINT IDS_SHOW_SETUP_TITLE = 7143;
constexpr UINT IDS_SHOW_RESOLUTION_FIRST = 7144;
constexpr int kShowResolutionCount = 4;
constexpr UINT IDS_CUSTOM_SHOW_COPY_PREFIX = 7148;
constexpr UINT IDS_CUSTOM_SHOW_NEW_NAME = 7149;
