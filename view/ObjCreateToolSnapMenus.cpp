// The snap menus of the creation tool: the names of the snap kinds (menu 523, whose texts the
// tooltip shows), the choice menus 524 to 532 that Ctrl opens at the release, and the hint
// that says so.

#include <iterator>

#include "platform/base/Resource.h"
#include "platform/ui/Menu.h"
#include "view/ObjCreateToolSnapMenus.h"

namespace create_snap_menus {

// Holds the snap texts as static menu templates and registers them under the resource ids the
// creation tool uses. This first table names each kind once, by command id; the short tables after
// it offer a few of the same ids with briefer texts, so a picked command is already a snap kind
// and needs no translation. Every table opens with a popup header and flags its last item MF_END.
// RegisterSnapMenus has to run before any of these menus is loaded.
const MenuTemplateItem kKindNames[] = {
    {MF_POPUP, 0, u"xifu_menu"},
    {MF_STRING, 37900, u"自由点"},
    {MF_STRING, 37901, u"吸附到点上"},
    {MF_STRING, 37902, u"吸附到坐标轴上"},
    {MF_STRING, 37903, u"吸附到线段上"},
    {MF_STRING, 37904, u"高亮线段的平行线"},
    {MF_STRING, 37905, u"线中点"},
    {MF_STRING, 37906, u"三分之一分点"},
    {MF_STRING, 37907, u"三分之二分点"},
    {MF_STRING, 37908, u"四分之一分点"},
    {MF_STRING, 37909, u"四分之三分点"},
    {MF_STRING, 37910, u"等比分点"},
    {MF_STRING, 37911, u"垂线"},
    {MF_STRING, 37912, u"角平分线"},
    {MF_STRING, 37913, u"延长线"},
    {MF_STRING, 37914, u"延长线"},
    {MF_STRING, 37915, u"吸附到圆上"},
    {MF_STRING, 37916, u"半径"},
    {MF_STRING, 37917, u"直径"},
    {MF_STRING, 37918, u"弦"},
    {MF_STRING, 37919, u"吸附到椭圆上"},
    {MF_STRING, 37920, u"吸附到多边形上"},
    {MF_STRING, 37921, u"线段的交点"},
    {MF_STRING, 37922, u"线段与圆的交点"},
    {MF_STRING, 37923, u"线段与圆的交点"},
    {MF_STRING, 37924, u"圆与圆的交点"},
    {MF_STRING, 37925, u"圆与圆的交点"},
    {MF_STRING, 37926, u"圆的外切圆"},
    {MF_STRING, 37927, u"圆的内切圆"},
    {MF_STRING, 37928, u"圆的切线"},
    {MF_STRING, 37929, u"圆的切线"},
    {MF_STRING, 37930, u"外共切线"},
    {MF_STRING, 37931, u"内共切线"},
    {MF_STRING, 37932, u"垂线"},
    {MF_STRING, 37933, u"圆的切线"},
    {MF_STRING | MF_END, 37934, u"圆的切线"},
};

// Items follow the order shown to the user, not the id order, so 37910 comes after 37912. An item
// added below the free point must take over the MF_END flag.
const MenuTemplateItem kOnSegment[] = {
    {MF_POPUP, 0, u"xifu"},
    {MF_STRING, 37903, u"线段上"},
    {MF_STRING, 37905, u"中点"},
    {MF_STRING, 37911, u"垂线上"},
    {MF_STRING, 37912, u"角平分线上"},
    {MF_STRING, 37910, u"等分点上"},
    {MF_STRING | MF_END, 37900, u"自由点"},
};
// One entry serves both extension kinds: 37913 and 37914 share a text, and ReleaseSnap puts back
// the end's own kind when kSnapExtensionStart is picked.
const MenuTemplateItem kExtension[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37913, u"延长线"}, {MF_STRING | MF_END, 37900, u"自由点"}};
const MenuTemplateItem kParallel[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37904, u"平行线"}, {MF_STRING | MF_END, 37900, u"自由点"}};
const MenuTemplateItem kBisector[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37912, u"角平分线"}, {MF_STRING | MF_END, 37900, u"自由点"}};
const MenuTemplateItem kChord[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37918, u"弦"}, {MF_STRING, 37917, u"直径"}, {MF_STRING | MF_END, 37900, u"自由点"}};
const MenuTemplateItem kTangentAtPoint[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37928, u"切线"}, {MF_STRING | MF_END, 37900, u"自由点"}};
// The tangent here is 37933, while kTangentAtPoint offers 37928; kKindNames gives both the same
// text, so only the id tells them apart.
const MenuTemplateItem kTwoCircles[] = {
    {MF_POPUP, 0, u"xifu"},     {MF_STRING, 37915, u"圆上"},       {MF_STRING, 37933, u"切线上"},
    {MF_STRING, 37930, u"外共切线"}, {MF_STRING, 37931, u"内共切线"}, {MF_STRING | MF_END, 37900, u"自由点"},
};
// Uses 37932, not the 37911 of kOnSegment, although kKindNames calls both the same.
const MenuTemplateItem kPerpendicular[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37932, u"垂线"}, {MF_STRING | MF_END, 37900, u"自由点"}};
const MenuTemplateItem kOnCircle[] = {
    {MF_POPUP, 0, u"xifu"}, {MF_STRING, 37915, u"圆上"}, {MF_STRING, 37933, u"切线上"}, {MF_STRING | MF_END, 37900, u"自由点"}};

const StringTableEntry kSnapStrings[] = {
    {IDS_SNAP_MORE_CHOICES, u"松开鼠标左键前按住Ctrl键显示更多选项"},
};

} // namespace create_snap_menus

// Stands at file scope, so the hint text does not depend on RegisterSnapMenus or its flag.
LUMORA_REGISTER_STRINGS(create_snap_menus::kSnapStrings);

// Repeated calls are harmless, as the static flag lets only the first one register.
void RegisterSnapMenus()
{
    using namespace create_snap_menus;
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    // The size counts the popup header too: 36 entries for the 35 kinds 37900 to 37934.
    LumoraRegisterMenuTemplate(IDR_SNAP_KINDS, kKindNames, std::size(kKindNames));
    LumoraRegisterMenuTemplate(IDR_SNAP_ON_SEGMENT, kOnSegment, std::size(kOnSegment));
    LumoraRegisterMenuTemplate(IDR_SNAP_EXTENSION, kExtension, std::size(kExtension));
    LumoraRegisterMenuTemplate(IDR_SNAP_PARALLEL, kParallel, std::size(kParallel));
    LumoraRegisterMenuTemplate(IDR_SNAP_BISECTOR, kBisector, std::size(kBisector));
    LumoraRegisterMenuTemplate(IDR_SNAP_CHORD, kChord, std::size(kChord));
    LumoraRegisterMenuTemplate(IDR_SNAP_TANGENT_AT_POINT, kTangentAtPoint, std::size(kTangentAtPoint));
    LumoraRegisterMenuTemplate(IDR_SNAP_TWO_CIRCLES, kTwoCircles, std::size(kTwoCircles));
    LumoraRegisterMenuTemplate(IDR_SNAP_PERPENDICULAR, kPerpendicular, std::size(kPerpendicular));
    LumoraRegisterMenuTemplate(IDR_SNAP_ON_CIRCLE, kOnCircle, std::size(kOnCircle));
}
