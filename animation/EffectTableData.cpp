// The effects, their option choices, their speed choices and the picker order.
#include "animation/EffectTableData.h"

#include <cstddef>

#include "animation/EffectCode.h"

namespace effect_table_data {

// The row arrays are sized by these counts. An extra row fails to compile, but a missing one
// silently leaves a zeroed row at the end.
constexpr int kEntranceCount = 52;
constexpr int kEmphasisCount = 31;
constexpr int kExitCount = 52;
constexpr int kMotionCount = 65;
// The name ids form adjoining blocks: 1901 + 52 = 1953, 1953 + 31 = 1984, 1984 + 65 = 2049 and
// 2049 + 52 = 2101, where the labels start. A larger count would run into the next block.
constexpr UINT kEntranceNames = 1901;
constexpr UINT kEmphasisNames = 1953;
constexpr UINT kMotionNames = 1984;
constexpr UINT kExitNames = 2049;
constexpr UINT kLabelDirection = 2101;
constexpr UINT kLabelColour = 2114;
constexpr UINT kLabelPath = 2115;
// Red sits in bits 16-23, the reverse of a COLORREF, where it is 0x0000FF.
constexpr int kRed = 0xFF0000;
constexpr int kWhite = 0xFFFFFF;
// Seven F digits, 268435455, which still fits a positive int.
constexpr int kUntilSlideEnd = 0xFFFFFFF;

// One effect's row without its class, index and name: option label, speed label, default
// option, default speed, option style, smooth start, smooth end, auto-reverse.
struct EffectDefaults {
    UINT nOptionLabel;
    UINT nSpeedLabel;
    int nDefaultOption;
    int nDefaultSpeed;
    int nOptionStyle;
    int nSmoothStart;
    int nSmoothEnd;
    int nAutoReverse;
};

// S and D go in the speed label column, L in the option label column. A 0 in either means no
// label, as LabelText gives an empty string for it.
constexpr UINT S = kSpeedLabelSpeed;
constexpr UINT D = kSpeedLabelDuration;
constexpr UINT L = kLabelDirection;

// The exits take these rows, without the after-effect.
const EffectDefaults kEntrance[kEntranceCount] = {
    {L, S, 0, 50, 0, 0, 0, 0},      //  1 百叶窗
    {0, 0, 0, 0, 0, 0, 0, 0},       //  2 出现
    {L, S, 0, 200, 0, 0, 0, 0},     //  3 盒状
    {L, S, 0, 50, 0, 0, 0, 0},      //  4 阶梯状
    {2103, S, 3, 200, 0, 0, 0, 0},  //  5 轮子
    {L, S, 0, 200, 0, 0, 0, 0},     //  6 棋盘
    {0, S, 0, 50, 0, 0, 0, 0},      //  7 闪烁一次
    {L, S, 0, 200, 0, 0, 0, 0},     //  8 十字形扩展
    {0, 0, 0, 0, 0, 0, 0, 0},       //  9 随机效果
    {L, S, 0, 200, 0, 0, 0, 0},     // 10 圆形扩展
    {L, S, 1, 50, 0, 0, 0, 0},      // 11 擦除
    {L, S, 1, 50, 0, 1, 1, 0},      // 12 飞入
    {L, S, 1, 500, 0, 1, 1, 0},     // 13 缓慢进入
    {L, S, 0, 200, 0, 0, 0, 0},     // 14 菱形
    {L, S, 0, 50, 0, 0, 0, 0},      // 15 劈裂
    {L, S, 1, 50, 0, 0, 0, 0},      // 16 切入
    {0, S, 0, 100, 0, 0, 0, 0},     // 17 扇形展开
    {L, S, 0, 50, 0, 0, 0, 0},      // 18 随机线条
    {0, S, 0, 50, 0, 0, 0, 0},      // 19 向内溶解
    {0, S, 0, 50, 0, 0, 0, 0},      // 20 渐变
    {0, S, 0, 100, 0, 0, 0, 0},     // 21 渐变式缩放
    {0, S, 0, 100, 0, 0, 0, 0},     // 22 渐变式回旋
    {0, S, 0, 100, 0, 0, 0, 0},     // 23 展开
    {0, S, 0, 100, 0, 0, 0, 0},     // 24 翻转式由远及近
    {0, S, 0, 100, 0, 0, 0, 0},     // 25 渐入
    {L, S, 0, 100, 0, 0, 0, 0},     // 26 伸展
    {2104, S, 0, 50, 0, 0, 0, 0},   // 27 缩放
    {0, S, 0, 100, 0, 0, 0, 0},     // 28 展开
    {0, S, 0, 200, 0, 0, 0, 0},     // 29 回旋
    {0, S, 0, 100, 0, 1, 1, 0},     // 30 上升
    {0, S, 0, 100, 0, 1, 1, 0},     // 31 升起
    {0, S, 0, 100, 0, 1, 1, 0},     // 32 下降
    {2199, S, 0, 8, 2, 0, 0, 0},    // 33 颜色打印机
    {0, S, 0, 200, 0, 0, 0, 0},     // 34 中心旋转
    {0, S, 0, 100, 0, 0, 0, 0},     // 35 压缩
    {0, S, 0, 200, 0, 0, 0, 0},     // 36 弹跳
    {0, S, 0, 200, 0, 0, 0, 0},     // 37 飞旋
    {0, S, 0, 100, 0, 0, 0, 0},     // 38 光速
    {0, S, 0, 100, 0, 0, 0, 0},     // 39 挥鞭式
    {0, S, 0, 100, 0, 0, 0, 0},     // 40 空翻
    {0, S, 0, 200, 0, 0, 0, 0},     // 41 玩具风车
    {L, S, 0, 100, 0, 0, 0, 0},     // 42 旋转
    {0, S, 0, 15, 0, 0, 0, 0},      // 43 字幕式
    {0, S, 0, 100, 0, 0, 0, 0},     // 44 放大
    {0, S, 0, 100, 0, 0, 0, 0},     // 45 浮动
    {0, S, 0, 100, 0, 0, 0, 0},     // 46 滑翔
    {0, S, 0, 100, 0, 0, 0, 0},     // 47 挥舞
    {0, S, 0, 200, 0, 0, 0, 0},     // 48 螺旋飞入
    {0, S, 0, 100, 0, 0, 0, 0},     // 49 投郑
    {0, S, 0, 100, 0, 0, 0, 0},     // 50 线形
    {0, S, 0, 100, 0, 0, 0, 0},     // 51 折叠
    {0, S, 0, 100, 0, 0, 0, 0},     // 52 曲线向上
};

// The position gives the index: row 0 is emphasis 1, so a row inserted in the middle would
// renumber those after it. The rows with D are 3, 4, 9, 28 and 29, the list of IsDurationEmphasis.
// Four of them last until the slide ends by default, while 29 starts at 50.
const EffectDefaults kEmphasis[kEmphasisCount] = {
    {2105, S, 15000, 200, 0, 1, 1, 1},              //  1 放大/缩小
    {2106, S, kRed, 200, 1, 1, 1, 1},               //  2 改变线条颜色
    {2107, D, 0, kUntilSlideEnd, 0, 0, 0, 0},       //  3 更改字体
    {2109, D, 0, kUntilSlideEnd, 0, 0, 0, 0},       //  4 更改字型
    {2110, S, 1, 200, 0, 1, 1, 1},                  //  5 陀螺旋
    {2111, S, kRed, 200, 1, 1, 1, 1},               //  6 更改填充颜色
    {2112, S, 15000, 200, 1, 0, 0, 0},              //  7 更改字号
    {2113, S, kRed, 200, 1, 1, 1, 1},               //  8 更改字体颜色
    {2110, D, 5000, kUntilSlideEnd, 0, 0, 0, 0},    //  9 透明
    {0, S, 0, 200, 0, 0, 0, 0},                     // 10 变淡
    {0, S, 0, 200, 0, 0, 0, 0},                     // 11 补色
    {0, S, 0, 200, 0, 0, 0, 0},                     // 12 补色2
    {kLabelColour, S, kRed, 100, 0, 0, 0, 0},       // 13 彩色波纹
    {0, S, 0, 200, 0, 0, 0, 0},                     // 14 对比色
    {kLabelColour, S, kRed, 50, 0, 0, 0, 0},        // 15 混色
    {0, S, 0, 200, 0, 0, 0, 0},                     // 16 加深
    {kLabelColour, S, kRed, 50, 0, 0, 0, 0},        // 17 着色
    {0, S, 0, 200, 0, 0, 0, 0},                     // 18 不饱和
    {kLabelColour, S, kRed, 300, 0, 0, 0, 0},       // 19 垂直突出显示
    {0, S, 0, 100, 0, 0, 0, 0},                     // 20 忽明忽暗
    {0, S, 0, 100, 0, 0, 0, 0},                     // 21 加粗闪烁
    {0, S, 0, 200, 0, 0, 0, 0},                     // 22 添加下画线
    {kLabelColour, S, kRed, 50, 0, 0, 0, 0},        // 23 彩色延伸
    {kLabelColour, S, kWhite, 50, 0, 0, 0, 0},      // 24 闪动
    {kLabelColour, S, kRed, 100, 0, 0, 0, 0},       // 25 跷跷板
    {0, S, 0, 50, 0, 0, 0, 0},                      // 26 闪现
    {kLabelColour, S, kRed, 200, 0, 0, 0, 0},       // 27 爆炸
    {0, D, 0, kUntilSlideEnd, 0, 0, 0, 0},          // 28 加粗展示
    {kLabelColour, D, kRed, 50, 0, 0, 0, 0},        // 29 样式强调
    {0, S, 0, 50, 0, 0, 0, 0},                      // 30 波浪型
    {0, S, 0, 50, 0, 0, 0, 0},                      // 31 闪烁
};

// One row serves all 65 motion paths; they differ in index and name id.
const EffectDefaults kMotion = {kLabelPath, S, 0, 200, 0, 1, 1, 1};

// nAfterEffect comes as an argument since an entrance and the exit of the same index share one
// defaults row and differ in this field.
void PutEffect(EffectTableRow& row, DWORD dwClass, int nIndex, UINT nNameId, const EffectDefaults& defaults, int nAfterEffect)
{
    // Clears szName as well, which FillNames sets later from nNameId.
    row = EffectTableRow{};
    row.dwClass = dwClass;
    row.dwIndex = static_cast<DWORD>(nIndex);
    row.nNameId = nNameId;
    row.nOptionLabel = defaults.nOptionLabel;
    row.nSpeedLabel = defaults.nSpeedLabel;
    row.nDefaultOption = defaults.nDefaultOption;
    row.nDefaultSpeed = defaults.nDefaultSpeed;
    row.nOptionStyle = defaults.nOptionStyle;
    row.nSmoothStart = defaults.nSmoothStart;
    row.nSmoothEnd = defaults.nSmoothEnd;
    row.nAutoReverse = defaults.nAutoReverse;
    row.nAfterEffect = nAfterEffect;
}

} // namespace effect_table_data

// Writes 52 + 31 + 52 + 65 = 200 rows in the order entrance, emphasis, exit, motion path, or fewer
// when nCapacity is smaller. The rows past it are dropped without an error: a capacity of 100
// would keep the entrances, the emphases and the first 17 exits.
int FillEffectTableRows(EffectTableRow* pRows, int nCapacity)
{
    using namespace effect_table_data;
    int n = 0;
    auto put = [&](DWORD dwClass, int nIndex, UINT nNameId, const EffectDefaults& defaults, int nAfterEffect) {
        if (n < nCapacity)
            PutEffect(pRows[n++], dwClass, nIndex, nNameId, defaults, nAfterEffect);
    };
    // i is the 1-based effect index and the array is 0-based: entrance 5 gets name 1905 and
    // kEntrance[4].
    for (int i = 1; i <= kEntranceCount; ++i)
        put(kEffectEntrance, i, kEntranceNames + i - 1, kEntrance[i - 1], 1);
    for (int i = 1; i <= kEmphasisCount; ++i)
        put(kEffectEmphasis, i, kEmphasisNames + i - 1, kEmphasis[i - 1], 1);
    // Exit 5 gets name 2053 but kEntrance[4] again, so editing an entrance row changes the exit
    // too.
    for (int i = 1; i <= kExitCount; ++i)
        put(kEffectExit, i, kExitNames + i - 1, kEntrance[i - 1], 0);
    for (int i = 1; i <= kMotionCount; ++i)
        put(kEffectMotionPath, i, kMotionNames + i - 1, kMotion, 1);
    return n;
}

// Lists 15 headings and 199 effects, 214 rows when the capacity allows. The exits come before the
// emphases here, unlike in the effect table, so a picker row number is not an effect row number.
int FillEffectPickerRows(EffectPickerRow* pRows, int nCapacity)
{
    struct Group {
        DWORD dwClass;
        UINT nHeading;
        int nFirst;
        int nLast;
    };
    // Both ends of a range are included. Within a class the ranges must join without gap or
    // overlap, or an effect is left out of the list or shown twice: the entrances run 1-19, 20-23,
    // 24-35 and 36-52.
    static const Group kGroups[] = {
        {kEffectEntrance, 2193, 1, 19}, {kEffectEntrance, 2194, 20, 23}, {kEffectEntrance, 2195, 24, 35}, {kEffectEntrance, 2196, 36, 52},
        {kEffectExit, 2193, 1, 19}, {kEffectExit, 2194, 20, 23}, {kEffectExit, 2195, 24, 35}, {kEffectExit, 2196, 36, 52},
        {kEffectEmphasis, 2193, 1, 9}, {kEffectEmphasis, 2194, 10, 22}, {kEffectEmphasis, 2195, 23, 26}, {kEffectEmphasis, 2196, 27, 31},
        // The path the user draws (motion 1) is not picked from the list.
        {kEffectMotionPath, 2193, 2, 19}, {kEffectMotionPath, 2197, 20, 49}, {kEffectMotionPath, 2198, 50, 65},
    };
    int n = 0;
    // dwSecond is a string id when nHeading is 1 and an effect index when it is 0. The first group
    // gives row 0 the heading 2193, rows 1 to 19 the entrances 1 to 19, and the next group starts
    // at row 20 with heading 2194.
    auto put = [&](DWORD dwClass, DWORD dwSecond, int nHeading) {
        if (n < nCapacity)
            pRows[n++] = EffectPickerRow{dwClass, dwSecond, nHeading};
    };
    for (const Group& group : kGroups) {
        put(group.dwClass, group.nHeading, 1);
        for (int i = group.nFirst; i <= group.nLast; ++i)
            put(group.dwClass, static_cast<DWORD>(i), 0);
    }
    return n;
}
