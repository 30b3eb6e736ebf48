/*
 * Names the templates and controls of the effect options pages and declares the functions that
 * hand out those templates. The template code places controls under these ids, and the page code
 * finds them again through the same ids. Since values repeat between pages, an id means something
 * only together with the window of its own page. Within one template the ids have to differ, apart
 * from IDC_STATIC.
 */
#pragma once
// Templates and control ids of the effect options sheet's pages. The pages share one id space,
// so an id names a different control on each template.

#include "platform/base/WinTypes.h"

// A forward declaration is enough, since the functions below only return references.
class CDialogTemplate;

constexpr UINT IDD_SLIDE_ACTION_EFFECT = 520;
constexpr UINT IDD_SLIDE_ACTION_TIMING = 1585;
constexpr UINT IDD_SLIDE_ACTION_TEXT = 1586;
constexpr UINT IDD_SLIDE_ACTION_SOUND_SETTINGS = 1587;
constexpr UINT IDD_SLIDE_ACTION_MOVIE_SETTINGS = 1588;
constexpr UINT IDD_SLIDE_ACTION_MEDIA_EFFECT = 1589;

// "效果" for drawing objects: the settings group.
constexpr UINT IDC_EFFECT_OPTION_LABEL = 44000;
// This combo, the font combo and the colour button lie on one spot in the template, so the page
// has to show just the one the effect needs.
constexpr UINT IDC_EFFECT_OPTION = 44250;
constexpr UINT IDC_EFFECT_FONT = 44255;
constexpr UINT IDC_EFFECT_COLOUR = 44101;
constexpr UINT IDC_EFFECT_STYLE_LABEL = 44001;
constexpr UINT IDC_EFFECT_STYLE = 44251;
constexpr UINT IDC_EFFECT_SECOND_COLOUR_LABEL = 44009;
constexpr UINT IDC_EFFECT_SECOND_COLOUR = 44102;
// 44150 is also the rewind box, the text interval box and the mute box on other pages.
constexpr UINT IDC_EFFECT_SMOOTH_START = 44150;
constexpr UINT IDC_EFFECT_SMOOTH_END = 44151;
constexpr UINT IDC_EFFECT_AUTO_REVERSE = 44152;

// The enhancements group of both forms of "效果".
constexpr UINT IDC_EFFECT_SOUND_LABEL = 44002;
constexpr UINT IDC_EFFECT_SOUND = 44252;
constexpr UINT IDC_EFFECT_VOLUME_LABEL = 44010;
constexpr UINT IDC_EFFECT_VOLUME = 44051;
constexpr UINT IDC_EFFECT_VOLUME_SPIN = 44401;
constexpr UINT IDC_EFFECT_AFTER_LABEL = 44003;
constexpr UINT IDC_EFFECT_AFTER = 44253;
constexpr UINT IDC_EFFECT_TEXT_SENDING_LABEL = 44004;
constexpr UINT IDC_EFFECT_TEXT_SENDING = 44254;
constexpr UINT IDC_EFFECT_UNIT_DELAY = 44050;
constexpr UINT IDC_EFFECT_UNIT_DELAY_SPIN = 44400;
// These four ids must stay consecutive and in this order: ShowUnitDelayRow hides them by counting
// from the first to the last.
constexpr UINT IDC_EFFECT_DELAY_LETTERS_PERCENT = 44005;
constexpr UINT IDC_EFFECT_DELAY_WORDS_PERCENT = 44006;
constexpr UINT IDC_EFFECT_DELAY_LETTERS_SECONDS = 44007;
constexpr UINT IDC_EFFECT_DELAY_WORDS_SECONDS = 44008;

// "效果" for media.
constexpr UINT IDC_MEDIA_FROM_BEGINNING = 44200;
constexpr UINT IDC_MEDIA_FROM_LAST = 44201;
constexpr UINT IDC_MEDIA_FROM_TIME = 44202;
constexpr UINT IDC_MEDIA_START_TIME = 44052;
constexpr UINT IDC_MEDIA_START_TIME_SPIN = 44402;
constexpr UINT IDC_MEDIA_STOP_ON_CLICK = 44203;
constexpr UINT IDC_MEDIA_STOP_AFTER_SLIDE = 44204;
constexpr UINT IDC_MEDIA_STOP_AFTER_SLIDES = 44205;
constexpr UINT IDC_MEDIA_STOP_SLIDES = 44053;
constexpr UINT IDC_MEDIA_STOP_SLIDES_SPIN = 44403;

// "计时".
constexpr UINT IDC_TIMING_START_LABEL = 44000;
constexpr UINT IDC_TIMING_START = 44250;
// The same number as the unit delay edit and the text interval edit, so a lookup through another
// page's window would reach a different field.
constexpr UINT IDC_TIMING_DELAY = 44050;
constexpr UINT IDC_TIMING_DELAY_SPIN = 44400;
constexpr UINT IDC_TIMING_SPEED_LABEL = 44002;
constexpr UINT IDC_TIMING_SPEED = 44251;
constexpr UINT IDC_TIMING_REPEAT_LABEL = 44003;
constexpr UINT IDC_TIMING_REPEAT = 44252;
constexpr UINT IDC_TIMING_REWIND = 44150;
constexpr UINT IDC_TIMING_IN_SEQUENCE = 44200;
constexpr UINT IDC_TIMING_ON_OBJECT_CLICK = 44201;
constexpr UINT IDC_TIMING_TRIGGER_OBJECT = 44253;

// "正文文本动画".
constexpr UINT IDC_TEXT_GROUPING_LABEL = 44000;
constexpr UINT IDC_TEXT_GROUPING = 44250;
constexpr UINT IDC_TEXT_AUTO_INTERVAL = 44150;
constexpr UINT IDC_TEXT_INTERVAL = 44050;
constexpr UINT IDC_TEXT_INTERVAL_SPIN = 44400;
constexpr UINT IDC_TEXT_ANIMATE_SHAPE = 44151;
constexpr UINT IDC_TEXT_REVERSE_ORDER = 44152;

// "声音设置" and "影片设置".
constexpr UINT IDC_MEDIA_VOLUME = 44500;
constexpr UINT IDC_MEDIA_MUTE = 44150;
constexpr UINT IDC_MEDIA_HIDE_ICON = 44151;
constexpr UINT IDC_MEDIA_FULL_SCREEN = 44152;
constexpr UINT IDC_MEDIA_PLAYING_TIME = 44000;
constexpr UINT IDC_MEDIA_FILE = 44001;
// Shares its place with the frame count label, so only one of the two should be visible at a time.
constexpr UINT IDC_MEDIA_PLAYING_TIME_LABEL = 44002;
constexpr UINT IDC_MEDIA_FRAME_COUNT_LABEL = 44003;

namespace slide_action_pages {
// The page templates, registered under their ids the first time any of them is asked for.
const CDialogTemplate& EffectPageTemplate();
// Like the others, returns an object built on first use that lives until the program ends, so its
// address may be kept.
const CDialogTemplate& MediaEffectPageTemplate();
const CDialogTemplate& TimingPageTemplate();
const CDialogTemplate& TextPageTemplate();
const CDialogTemplate& SoundSettingsPageTemplate();
const CDialogTemplate& MovieSettingsPageTemplate();
// May be called repeatedly; the registration is done once. The templates' own source file also
// calls it during static initialization.
void RegisterPageTemplates();
} // namespace slide_action_pages
