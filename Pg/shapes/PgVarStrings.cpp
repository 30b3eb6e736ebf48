// The texts of the board's variables, constants, measures, function variables and vectors.

#include "platform/base/Resource.h"

namespace pg_var_strings {
// LoadString finds these texts by id, so ids must stay as they are. Placeholders must match the
// arguments of the Format call in number, type and order: 7129 takes the object id and then two
// captions, 7130 the id alone, with 1451 and 1773 appended before the length and the direction.
const StringTableEntry kPgVarStrings[] = {
    {1451, u"长度="},
    {1773, u", 方向="},
    {7102, u"度量%d: "},
    {7103, u"%s的长度"},
    {7104, u"%s到%s的距离"},
    {7105, u"%s的周长"},
    {7106, u"%s%s%s%s"},
    {7107, u"%s的面积"},
    {7108, u"圆上%s的弧度"},
    {7109, u"圆上两点%s%s之间的弧的弧度"},
    {7110, u"圆上两点%s%s之间的弧的弧长"},
    {7111, u"过三点的圆弧长"},
    {7112, u"直线上%s的分比"},
    {7113, u"%s和%s长度的比值"},
    {7114, u"%s的横坐标"},
    {7115, u"%s的纵坐标"},
    {7116, u"直线%s的斜率"},
    {7117, u"%s的半径"},
    {7127, u"自变量%d"},
    {7128, u"变量%d"},
    {7129, u"矢量%d: 从%s, 指向%s"},
    {7130, u"矢量%d:"},
    {7150, u"%s%s%s的面积"},
    {35733, u"矢量"},
    {35734, u"自变量"},
    {35736, u"∠"},
    {35737, u"变量"},
    {35740, u"度量"},
    {35741, u"函数变量"},
    {35753, u"两个变量构成的点"},
    {35838, u"变量"},
    {35839, u"自变量"},
    {35840, u"度量"},
    {35841, u"函数变量"},
    {35842, u"矢量"},
    {35843, u"两点确定的矢量"},
    {35844, u"由长度和方向确定的矢量"},
};
} // namespace pg_var_strings

LUMORA_REGISTER_STRINGS(pg_var_strings::kPgVarStrings);
