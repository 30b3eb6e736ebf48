// Feeds arbitrary profile values to the reader of the user list styles: texts longer than their
// fields, counts and numbers of any size. Every text read is cut to its field and terminated,
// and the list-style page loads at most nine slots.

#include <cstddef>
#include <cstdint>

#include "fuzz/FuzzSetup.h"
#include "fuzz/ListStyleFuzzSupport.h"
#include "textdialogs/BulletListStylePage.h"
#include "textdialogs/BulletsAndNumSheet.h"

namespace {

bool Terminated(const WCHAR* psz, int nUnits, int nMaxLength)
{
    for (int i = 0; i < nUnits; ++i)
        if (psz[i] == 0)
            return i <= nMaxLength;
    return false;
}

void CheckStyle(const LISTSTYLE& list)
{
    if (!Terminated(list.szName, kListNameUnits, 259))
        __builtin_trap();
    for (const LISTLEVEL& level : list.arrLevels) {
        if (!Terminated(level.szSymbolFace, kListFaceUnits, 31) || !Terminated(level.szPicture, kListPathUnits, 259))
            __builtin_trap();
    }
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    if (!PrepareListStyleProfile())
        __builtin_trap();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CListStyleInput input(pData, nSize);
    // The page reads the first six styles; the last one is read on its own.
    LISTSTYLE last;
    CBulletListStylePage::ReadListStyle(kListStyleFuzzStyles - 1, &last);
    CheckStyle(last);
    // The page's sheet holds nothing an input reaches: its own list-style page reads the same
    // values as the page below through the same reader, so it is made once, on the empty profile.
    // Never destroyed, as the application it reads through.
    static CBulletsAndNumSheet* const pSheet = new CBulletsAndNumSheet(nullptr, 0);
    CBulletListStylePage page(pSheet);
    if (page.GetSlotCount() > kListStyleSlotsInUse || page.GetSlotCount() < kBuiltInListStyles)
        __builtin_trap();
    for (int i = 0; i < page.GetSlotCount(); ++i)
        CheckStyle(page.GetSlot(i));
    return 0;
}
