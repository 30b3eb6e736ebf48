// Menu 513, the vertex menu the motion path editor shows at a right-button release.
#include "animation/AnimationPathManager.h"

#include <iterator>

#include "platform/ui/Menu.h"

namespace animation_path_menu {

// The first entry opens the popup that holds the others. MF_END must stay on the last entry, since
// it marks the end of the menu. The offsets added to kCmdVertexAuto must follow the vertex kind
// values, because the command handlers subtract it to get the kind.
const MenuTemplateItem kPathVertexMenu[] = {
    {MF_POPUP, 0, u"路径"},
    {MF_STRING, kCmdEditVertices, u"编辑顶点(&E)"},
    {MF_STRING, kCmdOpenPath, u"开放路径(&O)"},
    {MF_STRING, kCmdClosePath, u"关闭路径(&C)"},
    {MF_STRING, kCmdReversePath, u"反转路径方向(&R)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdDeleteVertex, u"删除顶点(&D)"},
    {MF_STRING, kCmdAddVertex, u"添加顶点(&A)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdVertexAuto, u"自动顶点(&T)"},
    {MF_STRING, kCmdVertexAuto + 1, u"平滑顶点(&S)"},
    {MF_STRING, kCmdVertexAuto + 2, u"直线顶点(&L)"},
    {MF_STRING, kCmdVertexCorner, u"角部顶点(&N)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING, kCmdDeleteSegment, u"删除线段(&M)"},
    {MF_STRING, kCmdStraightenSegment, u"抻直弓形(&Z)"},
    {MF_STRING, kCmdCurveSegment, u"曲线段(&B)"},
    {MF_SEPARATOR, 0, nullptr},
    {MF_STRING | MF_END, kCmdExitVertexEditing, u"退出节点编辑(&X)"},
};

} // namespace animation_path_menu

// Called before each showing of the menu; the static flag lets only the first call register the
// template.
void RegisterPathVertexMenu()
{
    static bool s_bRegistered = false;
    if (s_bRegistered)
        return;
    s_bRegistered = true;
    LumoraRegisterMenuTemplate(kMenuPathVertex, animation_path_menu::kPathVertexMenu,
                               std::size(animation_path_menu::kPathVertexMenu));
}
