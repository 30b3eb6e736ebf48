/*
 * Registers the motion toolbar's command list and the menu of its target button, and turns two of
 * the bar's buttons into richer controls. The constructor registers both resources, so they exist
 * before a reset can ask for them. OnReset then builds a spin box for the speed and a menu button
 * for the target, and hands each to ReplaceAtCommand under its command. The target's title and
 * popup both come from the registered menu.
 */
#include "app/ActionCtrlBar.h"

#include <iterator>

#include "app/ToolBarHelpers.h"
#include "app/ToolbarSpinEditBoxButton.h"
#include "platform/base/Resource.h"
#include "platform/ui/Menu.h"
#include "platform/ui/MFCToolBarMenuButton.h"

namespace action_ctrl_bar {

constexpr int kSpeedBoxWidth = 70;
constexpr double kSpeedMin = -10000.0;
constexpr double kSpeedMax = 10000.0;
constexpr double kSpeedStep = 0.25;
constexpr int kSpeedDecimals = 2;
constexpr int kTitleUnits = 64;

const UINT kCommands[] = {kIdActionTarget, 0, 36619, 36622, 36620, 36621, kIdActionSpeed, 0,
                          35724, 35721, 35726, 35722, 35691, 35725, 35723, 0,
                          35667, 35685, 35688, 35668, 35669, 35670, 35671, 35672, 35673, 35674, 35675,
                          35676, 35677, 35678, 35679, 35680, 0,
                          35681, 35683, 35684, 35686, 35687, 35690, 35689, 35695};

const MenuTemplateItem kTargetMenu[] = {
    {MF_POPUP, 0, u"目标对象"},
    {MF_STRING | MF_END, 42040, u"所有对象(&A) "},
};

} // namespace action_ctrl_bar

IMPLEMENT_SERIAL(CActionCtrlBar, CMFCToolBar, 1)

void RegisterActionCtrlBarResources()
{
    using namespace action_ctrl_bar;
    static const bool s_bDone = [] {
        LumoraRegisterToolBarResource(kIdrActionCtrlBar, kCommands, std::size(kCommands));
        LumoraRegisterMenuTemplate(kIdrActionTargetMenu, kTargetMenu, std::size(kTargetMenu));
        return true;
    }();
    (void)s_bDone;
}

CActionCtrlBar::CActionCtrlBar()
{
    RegisterActionCtrlBarResources();
}

void CActionCtrlBar::OnReset()
{
    using namespace action_ctrl_bar;
    CToolbarSpinEditBoxButton speed(kIdActionSpeed, GetDefaultImage(kIdActionSpeed), ES_AUTOHSCROLL, kSpeedBoxWidth);
    speed.SetRange(kSpeedMin, kSpeedMax, kSpeedStep, kSpeedDecimals);
    ReplaceAtCommand(*this, kIdActionSpeed, speed);

    HMENU hMenu = ::LoadMenuW(AfxGetResourceHandle(), MAKEINTRESOURCEW(kIdrActionTargetMenu));
    // Without the menu the target button is left as it was; the speed box is already in place by
    // then.
    if (hMenu == nullptr)
        return;
    // Position 0 is the popup entry itself, so its text becomes the button's title, cut to 63
    // characters plus the terminator.
    WCHAR szTitle[kTitleUnits] = {};
    ::GetMenuStringW(hMenu, 0, szTitle, kTitleUnits, MF_BYPOSITION);
    CMFCToolBarMenuButton target(kIdActionTarget, ::GetSubMenu(hMenu, 0), GetDefaultImage(kIdActionTarget), szTitle);
    target.SetMenuOnly(TRUE);
    ::DestroyMenu(hMenu);
    ReplaceAtCommand(*this, kIdActionTarget, target);
}
