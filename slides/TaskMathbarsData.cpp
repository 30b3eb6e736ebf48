/*
 * Keeps the contents of the palettes as short ranges of command ids and expands them into flat
 * tables of headings and cells. The tables are built together on the first call of GetMathbarTable
 * and then kept; callers get a reference to them, so an image index written by one is seen by the
 * next. The order of groups and ranges is the order of the entries, and the position in the table,
 * not the command, identifies an entry.
 */
#include "slides/TaskMathbarsData.h"

namespace task_mathbars_data {
namespace {

using G = MATHBARGROUP;

// Kind 0, the page "数学公式": 144 items.
const std::vector<MATHBARGROUP> kFormulaGroups = {
    G{32990, {{40500, 40510}, {40512, 40530}}},
    G{32991, {{40532, 40532}, {40534, 40534}, {40536, 40536}, {40538, 40546}}},
    G{32992, {{40547, 40558}}},
    G{32993, {{40562, 40566}}},
    G{32994, {{40567, 40587}}},
    G{32995, {{40588, 40592}, {40594, 40599}}},
    G{32996, {{40600, 40608}, {40662, 40664}}},
    G{32998, {{40609, 40620}}},
    G{32997, {{40621, 40640}}},
};

// Kind 1, the page "数学符号": 497 items.
const std::vector<MATHBARGROUP> kSymbolGroups = {
    G{40700, {{41000, 41069}}}, G{40714, {{41615, 41640}}}, G{40701, {{41070, 41099}}},
    G{40702, {{41100, 41123}}}, G{40710, {{41413, 41458}}}, G{40704, {{41165, 41183}}},
    G{40703, {{41124, 41164}}}, G{40705, {{41184, 41226}}}, G{40706, {{41227, 41247}}},
    G{40707, {{41248, 41287}}}, G{40708, {{41288, 41338}}}, G{40709, {{41339, 41412}}},
};

// Kind 2, the page "理科图形": 169 items.
const std::vector<MATHBARGROUP> kScienceGroups = {
    G{40471, {{33293, 33294}, {33306, 33306}, {33295, 33295}, {33298, 33298}, {33256, 33256}, {33246, 33247},
              {33312, 33312}, {33248, 33248}, {33355, 33355}, {33310, 33311}, {33313, 33313}, {33309, 33309}}},
    G{40470, {{33258, 33259}, {33252, 33252}, {33303, 33303}, {33260, 33260}, {33253, 33254}, {33286, 33289},
              {33316, 33316}, {33255, 33255}, {33296, 33296}, {33241, 33241}, {33249, 33250}, {33352, 33354},
              {33292, 33292}, {33314, 33315}, {33317, 33317}, {33297, 33297}, {33257, 33257}, {33277, 33278},
              {33244, 33244}, {33251, 33251}, {33279, 33280}, {33319, 33319}, {33318, 33318}, {33322, 33322},
              {33357, 33357}}},
    G{40472, {{33214, 33214}, {33238, 33239}, {33291, 33291}, {33290, 33290}, {33281, 33282}, {33266, 33266},
              {32881, 32884}}},
    G{40473, {{33232, 33234}, {33215, 33215}, {33309, 33309}, {33213, 33213}, {33243, 33243}, {33245, 33245},
              {33242, 33242}, {33237, 33237}, {33266, 33266}, {33240, 33240}, {33320, 33321}}},
    G{40474, {{33270, 33270}, {33216, 33216}, {33227, 33229}, {33271, 33271}, {33218, 33218}, {33231, 33231},
              {33219, 33219}, {33235, 33235}, {33225, 33225}, {33264, 33265}, {33276, 33276}, {33356, 33356},
              {33230, 33230}, {33236, 33236}, {33262, 33263}, {33261, 33261}, {33307, 33308}, {33299, 33300},
              {33220, 33220}, {33222, 33222}, {33221, 33221}, {33223, 33224}, {33267, 33267}, {33272, 33273},
              {33268, 33268}, {33274, 33275}, {33269, 33269}, {33301, 33302}, {33285, 33285}, {33284, 33284},
              {33283, 33283}, {33358, 33362}}},
    G{40475, {{32872, 32873}, {32871, 32871}, {33304, 33305}}},
    G{40478, {{35280, 35281}, {35293, 35293}, {35282, 35285}, {35292, 35292}, {35286, 35291}}},
    G{40477, {{32860, 32863}, {32880, 32880}, {32864, 32869}, {32875, 32875}, {32879, 32879}, {32906, 32907},
              {32870, 32870}, {32874, 32874}, {33179, 33179}, {34035, 34035}}},
};

// GetMathbarGroups returns a reference, so the answer for an unknown kind needs an object that
// outlives the call.
const std::vector<MATHBARGROUP> kNoGroups;

std::vector<MATHBARITEM> ExpandGroups(const std::vector<MATHBARGROUP>& arrGroups)
{
    std::vector<MATHBARITEM> arrItems;
    for (const MATHBARGROUP& group : arrGroups) {
        // The -1 marks the image as not looked up yet; painting tests it in the first entry, which
        // is a heading.
        arrItems.push_back({1, static_cast<int>(group.nHeading), -1});
        // Commands may repeat: 33309 stands in two groups of kind 2 and gets an entry in both. The
        // 9 groups of kind 0 hold 135 cells, which makes 144 entries with the headings.
        for (UINT nCommand : GetMathbarGroupCommands(group))
            arrItems.push_back({0, static_cast<int>(nCommand), -1});
    }
    return arrItems;
}

} // namespace
} // namespace task_mathbars_data

const std::vector<MATHBARGROUP>& GetMathbarGroups(int nKind)
{
    using namespace task_mathbars_data;
    switch (nKind) {
    case kMathbarKindFormula: return kFormulaGroups;
    case kMathbarKindSymbol: return kSymbolGroups;
    case kMathbarKindScience: return kScienceGroups;
    default: return kNoGroups;
    }
}

std::vector<MATHBARITEM>& GetMathbarTable(int nKind)
{
    using namespace task_mathbars_data;
    // The kind is the index into this array, so the order here must follow the kMathbarKind
    // constants. The groups are read just once, so they must be constructed before the first call.
    static std::vector<MATHBARITEM> s_arrTables[kMathbarKindCount] = {
        ExpandGroups(kFormulaGroups), ExpandGroups(kSymbolGroups), ExpandGroups(kScienceGroups)};
    static std::vector<MATHBARITEM> s_arrNone;
    if (nKind < 0 || nKind >= kMathbarKindCount) {
        // The caller gets a modifiable reference, so anything an earlier caller added is removed
        // first.
        s_arrNone.clear();
        return s_arrNone;
    }
    return s_arrTables[nKind];
}

std::vector<UINT> GetMathbarGroupCommands(const MATHBARGROUP& group)
{
    std::vector<UINT> arrCommands;
    // Both ends belong to the range: {40532, 40532} gives one command and {40562, 40566} gives
    // five. A range whose first id is above its last gives none.
    for (const MATHBARRANGE& range : group.arrCells)
        for (UINT nCommand = range.nFirst; nCommand <= range.nLast; ++nCommand)
            arrCommands.push_back(nCommand);
    return arrCommands;
}
