// The texts of the paper binding, drawing grid, page number and default settings dialogs,
// and the drawing-defaults pages' texts carried under the program's ids.

#include "dialoglib/PaperBindStrings.h"

#include <algorithm>
#include <iterator>

#include "platform/base/Resource.h"

namespace paper_bind_strings {

const StringTableEntry kStrings[] = {
    {5196, u"位置及大小"},
    {5197, u"装订线"},
    {5198, u"填空区"},
    {5199, u"边框"},
    {5200, u"试卷模板"},
    {5201, u"无装订区"},
    {5202, u"上方"},
    {5203, u"下方"},
    {5204, u"左方"},
    {5205, u"右方"},
    {5206, u"描述"},
    {5207, u"空白区长度"},
    {5208, u"居中对齐"},
    {5209, u"左对齐"},
    {5210, u"右对齐"},
    {5211, u"分散对齐"},
    {5212, u"-----折行-----"},
    {5219, u"装订线上文字的字体"},
    {5220, u"装订线外文字的字体"},
    {5221, u"所有页"},
    {5222, u"奇数页"},
    {5223, u"偶数页"},
    {5224, u"指定页"},
    {5259, u"是否更改网络线的默认值？"},
};

// The drawing-defaults pages' captions, groups and field texts, and the font page's four
// styles, not carried already.
const UINT kCarriedIds[] = {126, 133, 138, 145, 149, 153, 157, 159, 164,  170,  173,  178,  180,  182,  185,
                            188, 191, 194, 197, 199, 203, 206, 210, 213, 215, 218, 221, 1418, 1419, 1420, 1421, 32776};
constexpr size_t kCarriedCount = std::size(kCarriedIds);
constexpr int kCarriedChars = 32;
char16_t g_aCarried[kCarriedCount][kCarriedChars] = {};

} // namespace paper_bind_strings

void AppendPaperBindStrings(std::vector<StringTableEntry>& arrEntries)
{
    using namespace paper_bind_strings;
    arrEntries.insert(arrEntries.end(), std::begin(kStrings), std::end(kStrings));
    for (size_t n = 0; n < kCarriedCount; ++n)
        arrEntries.push_back({kCarriedIds[n], g_aCarried[n]});
}

void CarryDrawingDefaultsStrings()
{
    using namespace paper_bind_strings;
    for (size_t n = 0; n < kCarriedCount; ++n) {
        int nLength = 0;
        const char16_t* psz = LumoraFindString(kCarriedIds[n], &nLength);
        const int nCopied = psz != nullptr ? std::min(nLength, kCarriedChars - 1) : 0;
        std::copy_n(psz, nCopied, g_aCarried[n]);
        g_aCarried[n][nCopied] = 0;
    }
}
