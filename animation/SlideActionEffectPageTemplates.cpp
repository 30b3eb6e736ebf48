// The templates of the effect options sheet's pages.

#include "animation/SlideActionEffectPageIds.h"

#include "platform/ui/CommonControls.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/SliderCtrl.h"

namespace slide_action_pages {

namespace {

// All the templates share this size. The lowest group, on the media page, starts at 134 and is 84
// high, ending at 218 within the 232 available.
constexpr int kPageWidth = 260;
constexpr int kPageHeight = 232;
// A child window without a frame of its own, as a page inside a property sheet needs.
constexpr DWORD kPageStyle = WS_CHILD | DS_SETFONT;
// The pages step their spins themselves: the buddy shows the page's own format.
constexpr DWORD kSteppedSpinStyle = UDS_ALIGNRIGHT | UDS_AUTOBUDDY | UDS_ARROWKEYS;
// Lets the user type a value as well as pick one. The focus then sits in the combo's inner edit,
// which HasItemFocus allows for.
constexpr DWORD kEditableCombo = CBS_DROPDOWN | CBS_AUTOHSCROLL;

// The sound, after-animation, text sending and unit delay rows, from y on.
void AddEnhancementsGroup(CDialogTemplate& d, int y)
{
    // The height is fixed at 84, so a caller must leave that much room below y.
    d.AddGroupBox(u"增强", IDC_STATIC, 7, y, 246, 84);
    d.AddLabel(u"声音(&S):", IDC_EFFECT_SOUND_LABEL, 14, y + 15, 64, 10);
    d.AddComboBox(IDC_EFFECT_SOUND, 80, y + 13, 96, 150);
    d.AddLabel(u"音量:", IDC_EFFECT_VOLUME_LABEL, 182, y + 15, 24, 10);
    d.AddEdit(IDC_EFFECT_VOLUME, 208, y + 13, 38, 13, ES_AUTOHSCROLL | ES_NUMBER);
    // A spin with UDS_AUTOBUDDY joins the control created just before it, so each spin has to
    // follow its edit directly.
    d.AddSpin(IDC_EFFECT_VOLUME_SPIN);
    d.AddLabel(u"动画播放后(&A):", IDC_EFFECT_AFTER_LABEL, 14, y + 33, 64, 10);
    d.AddComboBox(IDC_EFFECT_AFTER, 80, y + 31, 166, 80);
    d.AddLabel(u"动画文本(&X):", IDC_EFFECT_TEXT_SENDING_LABEL, 14, y + 51, 64, 10);
    d.AddComboBox(IDC_EFFECT_TEXT_SENDING, 80, y + 49, 166, 80);
    // Without ES_NUMBER, unlike the volume box, because the delay is typed and shown with decimals
    // such as "12.50".
    d.AddEdit(IDC_EFFECT_UNIT_DELAY, 80, y + 66, 44, 13);
    d.AddSpin(IDC_EFFECT_UNIT_DELAY_SPIN, -1, -1, 0, 0, kSteppedSpinStyle);
    // The four unit labels share one place; the page shows the one that fits.
    d.AddLabel(u"% 字母之间延迟(&D)", IDC_EFFECT_DELAY_LETTERS_PERCENT, 130, y + 68, 116, 10);
    d.AddLabel(u"% 字/词之间延迟(&D)", IDC_EFFECT_DELAY_WORDS_PERCENT, 130, y + 68, 116, 10);
    d.AddLabel(u"字母之间延迟秒数(&D)", IDC_EFFECT_DELAY_LETTERS_SECONDS, 130, y + 68, 116, 10);
    d.AddLabel(u"字/词之间延迟秒数(&D)", IDC_EFFECT_DELAY_WORDS_SECONDS, 130, y + 68, 116, 10);
}

// Lays out both media settings pages. pszHideText is the wording of the hide box, and bMovie adds
// the full-screen box.
void AddMediaSettingsControls(CDialogTemplate& d, LPCWSTR pszHideText, bool bMovie)
{
    d.AddLabel(u"声音音量(&V)", IDC_STATIC, 14, 14, 60, 10);
    d.AddControl(TRACKBAR_CLASS, u"", IDC_MEDIA_VOLUME, TBS_HORZ | TBS_NOTICKS | WS_TABSTOP, 80, 12, 120, 14);
    d.AddCheckBox(u"静音(&M)", IDC_MEDIA_MUTE, 14, 34, 120, 10);
    d.AddCheckBox(pszHideText, IDC_MEDIA_HIDE_ICON, 14, 48, 200, 10);
    // The sound page has no control under this id. The information group keeps its position either
    // way, so the row at 62 just stays empty there.
    if (bMovie)
        d.AddCheckBox(u"缩放至全屏(&Z)", IDC_MEDIA_FULL_SCREEN, 14, 62, 120, 10);
    d.AddGroupBox(u"信息", IDC_STATIC, 7, 80, 246, 44);
    // This label and the frame count label share one position; the page has to hide one of them,
    // or the texts overlap.
    d.AddLabel(u"播放时间总和:", IDC_MEDIA_PLAYING_TIME_LABEL, 14, 94, 60, 10);
    d.AddLabel(u"帧数:", IDC_MEDIA_FRAME_COUNT_LABEL, 14, 94, 60, 10);
    // Created empty, as is the file label below, for the page to fill in at run time.
    d.AddLabel(u"", IDC_MEDIA_PLAYING_TIME, 80, 94, 100, 10);
    d.AddLabel(u"文件:", IDC_STATIC, 14, 108, 60, 10);
    d.AddLabel(u"", IDC_MEDIA_FILE, 80, 108, 166, 10);
}

} // namespace

// The static local is built by the lambda on the first call, and later calls return the same
// object. The other template functions work the same way.
const CDialogTemplate& EffectPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"效果", kPageWidth, kPageHeight, kPageStyle);
        d.AddGroupBox(u"设置", IDC_STATIC, 7, 7, 246, 76);
        // The caption is empty because it depends on the effect's kind of option.
        d.AddLabel(u"", IDC_EFFECT_OPTION_LABEL, 14, 22, 64, 10);
        d.AddComboBox(IDC_EFFECT_OPTION, 80, 20, 166, 120);
        // The font combo and the colour button lie exactly on the option combo at 80, 20. Only one
        // of the three should be visible.
        d.AddComboBox(IDC_EFFECT_FONT, 80, 20, 166, 150);
        d.AddPushButton(u"", IDC_EFFECT_COLOUR, 80, 20, 60, 14);
        d.AddLabel(u"样式(&Y):", IDC_EFFECT_STYLE_LABEL, 14, 41, 64, 10);
        d.AddComboBox(IDC_EFFECT_STYLE, 80, 39, 166, 80);
        // The second colour's label and button share the style row in the same manner, so an
        // effect can show one or the other.
        d.AddLabel(u"辅助颜色(&Y):", IDC_EFFECT_SECOND_COLOUR_LABEL, 14, 41, 64, 10);
        d.AddPushButton(u"", IDC_EFFECT_SECOND_COLOUR, 80, 39, 60, 14);
        d.AddCheckBox(u"平稳开始(&M)", IDC_EFFECT_SMOOTH_START, 14, 62, 74, 10);
        d.AddCheckBox(u"平稳结束(&N)", IDC_EFFECT_SMOOTH_END, 92, 62, 74, 10);
        d.AddCheckBox(u"自动翻转(&U)", IDC_EFFECT_AUTO_REVERSE, 170, 62, 74, 10);
        // The settings group ends at 7 + 76 = 83, which leaves a gap of 7 before this group.
        AddEnhancementsGroup(d, 90);
        return d;
    }();
    return t;
}

const CDialogTemplate& MediaEffectPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"效果", kPageWidth, kPageHeight, kPageStyle);
        d.AddGroupBox(u"开始播放", IDC_STATIC, 7, 7, 246, 58);
        // bGroup on the first button starts a group of radio buttons; the two after it belong to
        // the same choice.
        d.AddRadioButton(u"从头开始(&B)", IDC_MEDIA_FROM_BEGINNING, 14, 20, 120, 10, /*bGroup=*/true);
        d.AddRadioButton(u"从上一位置(&L)", IDC_MEDIA_FROM_LAST, 14, 34, 120, 10);
        d.AddRadioButton(u"开始时间(&M)", IDC_MEDIA_FROM_TIME, 14, 48, 64, 10);
        // ES_NUMBER limits typing to digits, so the start time is entered without a decimal point.
        d.AddEdit(IDC_MEDIA_START_TIME, 80, 46, 44, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(IDC_MEDIA_START_TIME_SPIN, -1, -1, 0, 0, kSteppedSpinStyle);
        d.AddGroupBox(u"停止播放", IDC_STATIC, 7, 70, 246, 58);
        // A new group begins here, so choosing how to stop does not clear the choice of how to
        // start.
        d.AddRadioButton(u"单击时(&K)", IDC_MEDIA_STOP_ON_CLICK, 14, 83, 120, 10, /*bGroup=*/true);
        d.AddRadioButton(u"当前幻灯片之后(&C)", IDC_MEDIA_STOP_AFTER_SLIDE, 14, 97, 120, 10);
        d.AddRadioButton(u"在(&F)", IDC_MEDIA_STOP_AFTER_SLIDES, 14, 111, 30, 10);
        // The box sits between its radio button and the label after it, so the three read as one
        // sentence.
        d.AddEdit(IDC_MEDIA_STOP_SLIDES, 46, 109, 44, 13, ES_AUTOHSCROLL | ES_NUMBER);
        d.AddSpin(IDC_MEDIA_STOP_SLIDES_SPIN, -1, -1, 0, 0, kSteppedSpinStyle);
        d.AddLabel(u"张幻灯片之后", IDC_STATIC, 96, 111, 80, 10);
        // Lower than on the drawing object page because the two radio groups above reach down to
        // 128.
        AddEnhancementsGroup(d, 134);
        return d;
    }();
    return t;
}

const CDialogTemplate& TimingPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"计时", kPageWidth, kPageHeight, kPageStyle);
        d.AddLabel(u"开始(&S):", IDC_TIMING_START_LABEL, 14, 14, 60, 10);
        d.AddComboBox(IDC_TIMING_START, 80, 12, 120, 60);
        d.AddLabel(u"延迟(&D):", IDC_STATIC, 14, 32, 60, 10);
        d.AddEdit(IDC_TIMING_DELAY, 80, 30, 50, 13);
        d.AddSpin(IDC_TIMING_DELAY_SPIN, -1, -1, 0, 0, kSteppedSpinStyle);
        d.AddLabel(u"秒", IDC_STATIC, 134, 32, 20, 10);
        d.AddLabel(u"", IDC_TIMING_SPEED_LABEL, 14, 50, 60, 10);
        // Speed and repeat take typed values besides their listed ones, hence the editable style.
        d.AddComboBox(IDC_TIMING_SPEED, 80, 48, 120, 120, kEditableCombo);
        d.AddLabel(u"重复(&R):", IDC_TIMING_REPEAT_LABEL, 14, 68, 60, 10);
        d.AddComboBox(IDC_TIMING_REPEAT, 80, 66, 120, 120, kEditableCombo);
        d.AddCheckBox(u"播完后快退(&W)", IDC_TIMING_REWIND, 14, 86, 140, 10);
        d.AddGroupBox(u"触发器(&T)", IDC_STATIC, 7, 102, 246, 62);
        // These two radio buttons form one choice, and the combo below, indented to 26, belongs to
        // the second.
        d.AddRadioButton(u"部分单击序列动画(&A)", IDC_TIMING_IN_SEQUENCE, 14, 116, 220, 10, /*bGroup=*/true);
        d.AddRadioButton(u"单击下列对象时启动效果(&C):", IDC_TIMING_ON_OBJECT_CLICK, 14, 130, 220, 10);
        d.AddComboBox(IDC_TIMING_TRIGGER_OBJECT, 26, 144, 200, 120);
        return d;
    }();
    return t;
}

const CDialogTemplate& TextPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"正文文本动画", kPageWidth, kPageHeight, kPageStyle);
        d.AddLabel(u"组合文本(&G):", IDC_TEXT_GROUPING_LABEL, 14, 14, 60, 10);
        d.AddComboBox(IDC_TEXT_GROUPING, 80, 12, 120, 60);
        // Check box, edit and unit label form a single row, indented under the grouping combo they
        // depend on.
        d.AddCheckBox(u"每隔(&U)", IDC_TEXT_AUTO_INTERVAL, 26, 32, 44, 10);
        d.AddEdit(IDC_TEXT_INTERVAL, 72, 30, 44, 13);
        d.AddSpin(IDC_TEXT_INTERVAL_SPIN, -1, -1, 0, 0, kSteppedSpinStyle);
        d.AddLabel(u"秒", IDC_STATIC, 120, 32, 20, 10);
        d.AddCheckBox(u"动画形状(&A)", IDC_TEXT_ANIMATE_SHAPE, 14, 50, 140, 10);
        d.AddCheckBox(u"相反顺序(&V)", IDC_TEXT_REVERSE_ORDER, 14, 64, 140, 10);
        return d;
    }();
    return t;
}

const CDialogTemplate& SoundSettingsPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"声音设置", kPageWidth, kPageHeight, kPageStyle);
        // The sound page hides an icon during the show, while the movie page hides the picture
        // when it is not playing; both boxes use IDC_MEDIA_HIDE_ICON.
        AddMediaSettingsControls(d, u"幻灯片放映时隐藏声音图标(&H)", /*bMovie=*/false);
        return d;
    }();
    return t;
}

const CDialogTemplate& MovieSettingsPageTemplate()
{
    static const CDialogTemplate t = [] {
        CDialogTemplate d(u"影片设置", kPageWidth, kPageHeight, kPageStyle);
        AddMediaSettingsControls(d, u"不播放时隐藏(&H)", /*bMovie=*/true);
        return d;
    }();
    return t;
}

// A new page template has to be added here as well, or it cannot be found by its id.
void RegisterPageTemplates()
{
    // The static local makes the body run once however often the function is called. The addresses
    // passed on stay valid because each template is itself a static local.
    static const bool s_bRegistered = [] {
        LumoraRegisterDialogTemplate(IDD_SLIDE_ACTION_EFFECT, &EffectPageTemplate());
        LumoraRegisterDialogTemplate(IDD_SLIDE_ACTION_MEDIA_EFFECT, &MediaEffectPageTemplate());
        LumoraRegisterDialogTemplate(IDD_SLIDE_ACTION_TIMING, &TimingPageTemplate());
        LumoraRegisterDialogTemplate(IDD_SLIDE_ACTION_TEXT, &TextPageTemplate());
        LumoraRegisterDialogTemplate(IDD_SLIDE_ACTION_SOUND_SETTINGS, &SoundSettingsPageTemplate());
        LumoraRegisterDialogTemplate(IDD_SLIDE_ACTION_MOVIE_SETTINGS, &MovieSettingsPageTemplate());
        return true;
    }();
    (void)s_bRegistered;
}

namespace {
// Registers the templates while the program's static objects are being set up, with no explicit
// call needed. LumoraRegisterDialogTemplate must therefore work that early; the templates
// themselves do, being built on first use.
const bool g_bTemplatesRegistered = [] {
    RegisterPageTemplates();
    return true;
}();
} // namespace

} // namespace slide_action_pages
