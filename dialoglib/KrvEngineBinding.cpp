#include "dialoglib/KrvEngineBinding.h"

#include <type_traits>

#include "app/DLLManager.h"
#include "dialoglib/HostServices.h"
#include "dialoglib/KrvDlgApp.h"
#include "dialoglib/OrvaneExport.h"

namespace krvdlg_engine {

#define KRV_ENGINE_ENTRY_NAME(name) #name,
const char* const kEntryNames[kKrvEntryCount] = {KRV_ENGINE_ENTRIES(KRV_ENGINE_ENTRY_NAME)};
#undef KRV_ENGINE_ENTRY_NAME

FARPROC g_arrSlots[kKrvEntryCount] = {};

// A function pointer slot of any type, seen as the untyped slot the binding writes.
template <typename Function>
FARPROC* AsSlot(Function& pfn)
{
    static_assert(sizeof(Function) == sizeof(FARPROC));
    return reinterpret_cast<FARPROC*>(&pfn);
}

FARPROC* PinYinSlot(int nIndex)
{
    PinYinInterface& entries = KrvDlgPinYinSlots();
    switch (nIndex) {
    case kKrvEntry_KRVPinYinGetItemCount: return AsSlot(entries.pfnGetItemCount);
    case kKrvEntry_KRVPinYinIsChineseWord: return AsSlot(entries.pfnIsChineseWord);
    case kKrvEntry_KRVPinYinInsertItem: return AsSlot(entries.pfnInsertItem);
    case kKrvEntry_KRVPinYinModifItem: return AsSlot(entries.pfnModifItem);
    case kKrvEntry_KRVPinYinDeleteItem: return AsSlot(entries.pfnDeleteItem);
    case kKrvEntry_KRVPinYinFindPinYinByWord: return AsSlot(entries.pfnFindPinYinByWord);
    case kKrvEntry_KRVPinYinGetItemData: return AsSlot(entries.pfnGetItemData);
    default: return nullptr;
    }
}

template <typename Function>
Function Typed(int nIndex)
{
    return reinterpret_cast<Function>(*KrvEntrySlot(nIndex));
}

template <typename Function>
void Store(int nIndex, Function pfn)
{
    *KrvEntrySlot(nIndex) = reinterpret_cast<FARPROC>(pfn);
}

class CManagerResolver : public CKrvEntryResolver {
public:
    FARPROC Resolve(const char* pszName) override { return KrvDlgLibraryManager().GetFunction(u"krv", pszName); }
};

} // namespace krvdlg_engine

const char* KrvEntryName(int nIndex)
{
    return nIndex >= 0 && nIndex < kKrvEntryCount ? krvdlg_engine::kEntryNames[nIndex] : nullptr;
}

FARPROC* KrvEntrySlot(int nIndex)
{
    if (nIndex < 0 || nIndex >= kKrvEntryCount)
        return nullptr;
    if (FARPROC* pPinYin = krvdlg_engine::PinYinSlot(nIndex))
        return pPinYin;
    return &krvdlg_engine::g_arrSlots[nIndex];
}

int BindKrvEntries(CKrvEntryResolver& resolver)
{
    for (int n = 0; n < kKrvEntryCount; ++n) {
        const FARPROC pfn = resolver.Resolve(krvdlg_engine::kEntryNames[n]);
        *KrvEntrySlot(n) = pfn;
        if (pfn == nullptr)
            return 0;
    }
    return 1;
}

int BindKrvEntries()
{
    krvdlg_engine::CManagerResolver resolver;
    return BindKrvEntries(resolver);
}

KrvEngineInterface KrvDlgEngine()
{
    using krvdlg_engine::Typed;
    KrvEngineInterface engine{};
    engine.pfnEEMakeImage = Typed<KRVEEMAKEIMAGE>(kKrvEntry_KRVEEMakeImage);
    engine.pfnEEValue = Typed<KRVEEVALUE>(kKrvEntry_KRVEEValue);
    engine.pfnTriangleFromSSS = Typed<KRVTRIANGLEFROM>(kKrvEntry_KRVTriangleFromSSS);
    engine.pfnTriangleFromSAS = Typed<KRVTRIANGLEFROM>(kKrvEntry_KRVTriangleFromSAS);
    engine.pfnTriangleFromASA = Typed<KRVTRIANGLEFROM>(kKrvEntry_KRVTriangleFromASA);
    engine.pfnDrawLineEx = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawLineEx);
    engine.pfnDrawLineArrow = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawLineArrow);
    engine.pfnDrawArrow = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawArrow);
    engine.pfnDrawFillRect = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawFillRect);
    engine.pfnSetQVHLibPath = Typed<KRVSETQVHLIBPATH>(kKrvEntry_KRVSetQVHLibPath);
    // Page setup.
    engine.pfnGetDefaultPageLayout = Typed<KRVGETDEFAULTPAGELAYOUT>(kKrvEntry_KRVGetDefaultPageLayout);
    // Paper binding, drawing grid and default settings.
#define KRV_TYPED_ENTRY(type, field, name) engine.field = Typed<type>(kKrvEntry_##name);
    KRV_PAPERBIND_ENTRIES(KRV_TYPED_ENTRY)
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_TYPED_ENTRY)
#undef KRV_TYPED_ENTRY
    return engine;
}

// A host without the engine library hands its own entries over; the table is copied, not kept,
// and a null entry makes that entry unbound.
KRVDLG_EXPORT int KRVDLGSetEngineInterface(const KrvEngineInterface* pInterface)
{
    if (pInterface == nullptr)
        return 0;
    using krvdlg_engine::Store;
    Store(kKrvEntry_KRVEEMakeImage, pInterface->pfnEEMakeImage);
    Store(kKrvEntry_KRVEEValue, pInterface->pfnEEValue);
    Store(kKrvEntry_KRVTriangleFromSSS, pInterface->pfnTriangleFromSSS);
    Store(kKrvEntry_KRVTriangleFromSAS, pInterface->pfnTriangleFromSAS);
    Store(kKrvEntry_KRVTriangleFromASA, pInterface->pfnTriangleFromASA);
    Store(kKrvEntry_KRVDrawLineEx, pInterface->pfnDrawLineEx);
    Store(kKrvEntry_KRVDrawLineArrow, pInterface->pfnDrawLineArrow);
    Store(kKrvEntry_KRVDrawArrow, pInterface->pfnDrawArrow);
    Store(kKrvEntry_KRVDrawFillRect, pInterface->pfnDrawFillRect);
    Store(kKrvEntry_KRVSetQVHLibPath, pInterface->pfnSetQVHLibPath);
    // Page setup.
    Store(kKrvEntry_KRVGetDefaultPageLayout, pInterface->pfnGetDefaultPageLayout);
    // Paper binding, drawing grid and default settings.
#define KRV_STORE_ENTRY(type, field, name) Store(kKrvEntry_##name, pInterface->field);
    KRV_PAPERBIND_ENTRIES(KRV_STORE_ENTRY)
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_STORE_ENTRY)
#undef KRV_STORE_ENTRY
    return 1;
}

static_assert(std::is_same_v<decltype(&KRVDLGSetEngineInterface), SETENGINEINTERFACE>);
