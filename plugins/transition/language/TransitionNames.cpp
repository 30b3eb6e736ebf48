// The transition language library of the program's own language (2052): the names of the
// 59 effects, string id = effect id + 1, as the transition pane lists them.

#include "platform/base/Resource.h"

namespace {

// Pairs each string id with its UTF-16 effect name and publishes the array through one exported
// descriptor that carries the language, the entry count and a pointer to the entries. Ids run one
// ahead of effect ids, so effect 20 takes string 21, u"溶解".
const StringTableEntry kTransitionNames[] = {
    {1, u"无切换"},          {2, u"随机"},            {3, u"水平百叶窗"},      {4, u"垂直百叶窗"},
    {5, u"盒状收缩"},        {6, u"盒状展开"},        {7, u"横向棋盘式"},      {8, u"纵向棋盘式"},
    {9, u"水平梳理"},        {10, u"垂直梳理"},       {11, u"向下覆盖"},       {12, u"向左覆盖"},
    {13, u"向右覆盖"},       {14, u"向上覆盖"},       {15, u"向左下覆盖"},     {16, u"向左上覆盖"},
    {17, u"向右下覆盖"},     {18, u"向右上覆盖"},     {19, u"切出"},           {20, u"从全黑切出"},
    {21, u"溶解"},           {22, u"平滑淡出"},       {23, u"从全黑淡出"},     {24, u"新闻快报"},
    {25, u"向下推出"},       {26, u"向左推出"},       {27, u"向右推出"},       {28, u"向上推出"},
    {29, u"随机水平线条"},   {30, u"随机垂直线条"},   {31, u"圆形"},           {32, u"菱形"},
    {33, u"加号"},           {34, u"上下向中央收缩"}, {35, u"中央向上下展开"}, {36, u"左右向中央收缩"},
    {37, u"中央向左右展开"}, {38, u"向左下阶梯"},     {39, u"向左上阶梯"},     {40, u"向右下阶梯"},
    {41, u"向右上阶梯"},     {42, u"向下揭开"},       {43, u"向左揭开"},       {44, u"向右揭开"},
    {45, u"向上揭开"},       {46, u"向左下揭开"},     {47, u"向左上揭开"},     {48, u"向右下揭开"},
    {49, u"向右上揭开"},     {50, u"楔形"},           {51, u"轮辐，1根"},      {52, u"轮辐，2根"},
    {53, u"轮辐，3根"},      {54, u"轮辐，4根"},      {55, u"轮辐，8根"},      {56, u"向下擦除"},
    {57, u"向左擦除"},       {58, u"向右擦除"},       {59, u"向上擦除"},
};
// Counts entries only: a dropped row stops the build, but a repeated or skipped id does not.
static_assert(sizeof(kTransitionNames) / sizeof(kTransitionNames[0]) == 59);

}  // namespace

// extern "C" keeps the symbol name unmangled and gives this const object external linkage, which a
// namespace-scope const lacks by default.
extern "C" __attribute__((visibility("default"))) const LUMORA_STRING_TABLE LumoraStringTable = {
    kProgramLanguage, sizeof(kTransitionNames) / sizeof(kTransitionNames[0]), kTransitionNames};
