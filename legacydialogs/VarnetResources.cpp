// Varnet's own resources: its string table and its bitmaps, exported for the module loader,
// never registered in the program's tables. A host that passes another module to SetDLLUIRes
// must give it the same ids.

#include <array>
#include <vector>

#include "legacydialogs/VarnetComboPicture.h"
#include "legacydialogs/VarnetRamps.h"
#include "platform/base/Resource.h"
#include "platform/gdi/BitmapResource.h"
#include "platform/gdi/ImageFile.h"

namespace varnet_resources {

// The show dialogs' layouts refer to these texts by number, so an id must keep its meaning. 3331
// to 3334 must also stay in this order, which is that of nResolution 0 to 3. An & marks the access
// key of a menu or button text, and 3402 is a format that takes one int.
const StringTableEntry kVarnetStrings[] = {
    {3300, u"效果选项"}, {3301, u"声音设置"}, {3302, u"影片设置"}, {3303, u"单击时"}, {3304, u"之前"},
    {3305, u"之后"}, {3306, u"(无)"}, {3307, u"直到下一次单击"}, {3308, u"直到幻灯片末尾"},
    {3309, u"[无声音]"}, {3310, u"[停止前一声音]"}, {3311, u"爆炸"}, {3312, u"抽气"}, {3313, u"锤打"},
    {3314, u"打字机"}, {3315, u"单击"}, {3316, u"电压"}, {3317, u"风铃"}, {3318, u"风声"}, {3319, u"鼓声"},
    {3320, u"鼓掌"}, {3321, u"激光"}, {3322, u"疾驰"}, {3323, u"箭头"}, {3324, u"收款机"}, {3325, u"推动"},
    {3326, u"微风"}, {3327, u"硬币"}, {3328, u"炸弹"}, {3329, u"照相机"}, {3330, u"设置放映方式"},
    {3331, u"640 X 480 (最快,最低保真)"}, {3332, u"800 X 600"}, {3333, u"1024 X 768 (最慢,最高保真)"},
    {3334, u"[使用当前分辨率]"}, {3335, u"自动"}, {3336, u"其他颜色(&O)..."}, {3337, u"不变暗(&D)"},
    {3338, u"播放动画后隐藏(&A)"}, {3339, u"下次单击后隐藏(&H)"}, {3346, u"(自定义放映):"},
    {3355, u"(复制) "}, {3356, u"向前"}, {3357, u"向后"}, {3358, u"双向"}, {3360, u"快速"}, {3361, u"中速"},
    {3362, u"慢速"}, {3363, u"高速"}, {3364, u"单位"}, {3365, u"十分之一"}, {3366, u"百分之一"},
    {3367, u"千分之一"}, {3368, u"万分之一"}, {3369, u"十万分之一"}, {3371, u"对象"}, {3372, u"显示/隐藏"},
    {3373, u"动画"}, {3374, u"移动"}, {3375, u"系列"}, {3377, u"参数"}, {3378, u"运动参数"}, {3379, u"度量"},
    {3380, u"轨迹"}, {3381, u"极径"}, {3382, u"水平方向"}, {3386, u"常量"}, {3387, u"矢量"},
    {3388, u"横坐标"}, {3389, u"纵坐标"}, {3390, u"极径"}, {3391, u"极角"}, {3392, u"变点"},
    {3393, u"缩放并平移"}, {3394, u"旋转"}, {3395, u"缩放"}, {3396, u"矢量平移"}, {3397, u"函数变量"},
    {3398, u"顺时针"}, {3399, u"逆时针"}, {3400, u"渐增"}, {3401, u"渐减"}, {3402, u"个 (最多%d个)"},
};

// One combo picture plus the inclusive range of ramps: 1 + 3007 - 3002 + 1 = 7.
constexpr size_t kBitmapCount = 1 + kLastRampBitmap - kFirstRampBitmap + 1;

// The colour box's picture and the ramps as PNG files, encoded when the library loads and kept
// while it is loaded.
struct CBitmapFiles {
    CBitmapFiles()
    {
        Add(kComboPictureBitmap, DrawComboPicture());
        for (UINT nId = kFirstRampBitmap; nId <= kLastRampBitmap; ++nId)
            Add(nId, DrawRamp(nId));
    }
    // Encodes into the next free slot and counts it only on success. A failed picture's slot is
    // used again by the next one, so the first nCount entries have no gaps and a picture that
    // failed is simply absent from the table.
    void Add(UINT nId, const CImageData& image)
    {
        std::vector<BYTE>& file = files[nCount];
        if (EncodeImage(image, ImageFormat::Png, 90, file) == ImageError::None) {
            // The entry points into the vector's buffer and owns nothing, so that file must not
            // change afterwards, and a copy of the whole struct would still point at the
            // original's buffers.
            entries[nCount] = {nId, file.data(), file.size()};
            ++nCount;
        }
    }
    std::array<std::vector<BYTE>, kBitmapCount> files;
    std::array<BitmapResourceEntry, kBitmapCount> entries{};
    UINT nCount = 0;
};
// Must stay above LumoraBitmapTable: objects in one source file are initialised in order of
// definition, and the table copies nCount from this one. Defined below it, the table would read a
// count of 0.
const CBitmapFiles s_bitmaps;

} // namespace varnet_resources

extern "C" __attribute__((visibility("default"))) const LUMORA_STRING_TABLE LumoraStringTable = {
    kProgramLanguage, sizeof(varnet_resources::kVarnetStrings) / sizeof(varnet_resources::kVarnetStrings[0]),
    varnet_resources::kVarnetStrings};

extern "C" __attribute__((visibility("default"))) const LUMORA_BITMAP_TABLE LumoraBitmapTable = {
    varnet_resources::s_bitmaps.nCount, varnet_resources::s_bitmaps.entries.data()};
