#pragma once
// String ids of the effect options sheet and its pages.

#include "platform/base/WinTypes.h"
#include "slides/ActionSounds.h"

constexpr UINT IDS_EFFECT_PROPERTY = 1866;         // "属性": the option label of an effect without option
constexpr UINT IDS_EFFECT_SOUND_CAPTION = 1867;    // "声音"
constexpr UINT IDS_EFFECT_MOVIE_CAPTION = 1868;    // "影片"
constexpr UINT IDS_AFTER_EFFECT_FIRST = 1869;      // "不变暗" .. "下次鼠标单击时隐藏"
constexpr UINT IDS_REPEAT_FIRST = 1873;            // "无" .. "直到幻灯片末尾"
constexpr UINT IDS_TEXT_GROUPING_FIRST = 1881;     // "作为一个对象" .. "按第一级段落"
constexpr UINT IDS_TEXT_SENDING_FIRST = 1703;      // "整批发送", "按字/词", "按字母"
constexpr UINT IDS_START_FIRST = 1706;             // "单击时", "之前", "之后"

// The sound list: "[无声音]", "[停止前一声音]", then the built-in sounds 2..20 by number, from
// IDS_ACTION_SOUND_FIRST (registered with the slide transition page).
constexpr UINT IDS_ACTION_SOUND_LAST = 1702;
