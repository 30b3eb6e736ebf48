/*
 * Keeps one lazily loaded list of effect use counts per class in static slots shared by the
 * functions here. A request maps the class to a slot and fills it on first use from the profile's
 * binary value or from built-in defaults. Noting a use changes the list through the pointer that
 * request returned, and saving writes back the filled slots. Resetting empties the slots without
 * saving, so a save has to come first if the counts are to last.
 */
#include "slides/MenuRecent.h"

#include <algorithm>
#include <array>
#include <cstring>
#include <memory>
#include <optional>

#include "platform/base/WinAppProfile.h"

namespace menu_recent {

constexpr const WCHAR* kSection = u"ActionRecent";
constexpr size_t kEntryBytes = 8;
constexpr size_t kClassCount = 4;

struct ClassDefaults {
    const WCHAR* pszValue;
    std::vector<MENURECENT> arrEntries;
};

// The row order has to follow the class number, since 0x2000 becomes index 2 and picks the third
// row. There is no range check here; GetRecentEffectList rejects bad classes beforehand. Load
// returns these entries without sorting them, so each row must stay in falling order of count.
const ClassDefaults& DefaultsOf(size_t nClass)
{
    static const std::array<ClassDefaults, kClassCount> s_defaults = {{
        {u"ActionEnter", {{1, 15}, {12, 14}, {3, 13}, {14, 12}, {6, 11}}},
        {u"ActionEmphasize", {{1, 15}, {7, 14}, {3, 13}, {4, 12}, {5, 11}}},
        {u"ActionExit", {{1, 15}, {12, 14}, {3, 13}, {14, 12}, {6, 11}}},
        {u"ActionPath", {{24, 15}, {25, 14}, {31, 13}, {32, 12}, {33, 11}, {34, 10}}},
    }};
    return s_defaults[nClass];
}

// An empty optional means not loaded yet, which differs from a loaded list without entries.
std::array<std::optional<MenuRecentList>, kClassCount>& Lists()
{
    static std::array<std::optional<MenuRecentList>, kClassCount> s_lists;
    return s_lists;
}

// The sort is stable, so effects with equal counts keep their earlier order and the menu does not
// shuffle them.
void SortByCount(MenuRecentList& list)
{
    std::stable_sort(list.begin(), list.end(),
                     [](const MENURECENT& a, const MENURECENT& b) { return a.nCount > b.nCount; });
}

DWORD ReadLe32(const BYTE* p)
{
    // Each byte is widened to an unsigned DWORD before the shift, so a top byte of 0x80 or more
    // does not run into the sign bit of an int.
    return static_cast<DWORD>(p[0]) | static_cast<DWORD>(p[1]) << 8 | static_cast<DWORD>(p[2]) << 16 |
           static_cast<DWORD>(p[3]) << 24;
}

void WriteLe32(BYTE* p, DWORD v)
{
    for (int i = 0; i < 4; ++i)
        p[i] = static_cast<BYTE>(v >> (8 * i));
}

// The stored list; the defaults when the value is missing or shorter than one entry. Bytes past
// the last whole entry are ignored.
MenuRecentList Load(size_t nClass, CWinAppProfile* pProfile)
{
    const ClassDefaults& defaults = DefaultsOf(nClass);
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (pProfile == nullptr || !pProfile->GetProfileBinary(kSection, defaults.pszValue, &pData, &nBytes))
        return defaults.arrEntries;
    // Takes over the buffer the profile call allocated, before the length test, so that the early
    // return below frees it too.
    std::unique_ptr<BYTE[]> pOwned(pData);
    if (nBytes < kEntryBytes)
        return defaults.arrEntries;
    MenuRecentList list;
    // With 20 bytes the loop reads entries at 0 and 8 and stops at 16, because 16 + 8 is past the
    // end.
    for (size_t nAt = 0; nAt + kEntryBytes <= nBytes; nAt += kEntryBytes)
        list.push_back({static_cast<int>(ReadLe32(pOwned.get() + nAt)), ReadLe32(pOwned.get() + nAt + 4)});
    SortByCount(list);
    return list;
}

} // namespace menu_recent

MenuRecentList* GetRecentEffectList(DWORD dwClass, CWinAppProfile* pProfile)
{
    using namespace menu_recent;
    // The low twelve bits must be clear and the class at most 0x3000, which keeps the shifted
    // index within 0 to 3.
    if ((dwClass & 0xFFF) != 0 || dwClass > 0x3000)
        return nullptr;
    const size_t nClass = dwClass >> 12;
    std::optional<MenuRecentList>& slot = Lists()[nClass];
    if (!slot)
        slot = Load(nClass, pProfile);
    return &*slot;
}

// With the entrance defaults, one use of effect 3 lifts it from 13 to 14, still behind effect 12
// with 14. A second use makes it 15, which puts it ahead of 12 and behind effect 1.
void NoteRecentEffect(MenuRecentList& list, int nIndex)
{
    auto it = std::find_if(list.begin(), list.end(), [nIndex](const MENURECENT& e) { return e.nIndex == nIndex; });
    if (it != list.end())
        ++it->nCount;
    else
        list.push_back({nIndex, 1});
    menu_recent::SortByCount(list);
}

void SaveRecentEffectLists(CWinAppProfile* pProfile)
{
    using namespace menu_recent;
    if (pProfile == nullptr)
        return;
    for (size_t nClass = 0; nClass < kClassCount; ++nClass) {
        std::optional<MenuRecentList>& slot = Lists()[nClass];
        // A class not asked for during the run is skipped, so its stored value stays as it was.
        if (!slot)
            continue;
        SortByCount(*slot);
        std::vector<BYTE> arrBytes(slot->size() * kEntryBytes);
        for (size_t i = 0; i < slot->size(); ++i) {
            WriteLe32(arrBytes.data() + i * kEntryBytes, static_cast<DWORD>((*slot)[i].nIndex));
            WriteLe32(arrBytes.data() + i * kEntryBytes + 4, (*slot)[i].nCount);
        }
        (void)pProfile->WriteProfileBinary(kSection, DefaultsOf(nClass).pszValue, arrBytes.data(),
                                           static_cast<UINT>(arrBytes.size()));
    }
}

void ResetRecentEffectLists()
{
    for (auto& slot : menu_recent::Lists())
        slot.reset();
}
