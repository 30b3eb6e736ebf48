/*
 * Keeps the table of addresses through which the dialogs call the engine. One name list gives each
 * row its index and its lookup string, and KrvEntrySlot turns an index into the place where the
 * address is stored, either the local array or the host's pinyin table. The rows are filled by
 * BindKrvEntries, which looks every name up through a resolver, or by KRVDLGSetEngineInterface,
 * which copies a host's table. KrvDlgEngine then reads the slots back as typed pointers. The slots
 * are process-wide state with no locking here, so filling has to come before the snapshots that
 * rely on it.
 */
#include "dialoglib/KrvEngineBinding.h"

#include <type_traits>

#include "app/DLLManager.h"
#include "dialoglib/HostServices.h"
#include "dialoglib/KrvDlgApp.h"
#include "dialoglib/OrvaneExport.h"

namespace krvdlg_engine {

// Turns an entry into its own spelling. The header expands the same list into the enum, so name n
// and index n stay paired as long as both come from KRV_ENGINE_ENTRIES.
#define KRV_ENGINE_ENTRY_NAME(name) #name,
// Row order is binding order: BindKrvEntries walks this array from the front, so moving a name in
// the list also changes which rows are already set when a lookup fails.
const char* const kEntryNames[kKrvEntryCount] = {KRV_ENGINE_ENTRIES(KRV_ENGINE_ENTRY_NAME)};
#undef KRV_ENGINE_ENTRY_NAME

// Storage for the rows that are not pinyin rows. The elements at the seven pinyin indexes exist
// but are never reached, because KrvEntrySlot sends those indexes elsewhere.
FARPROC g_arrSlots[kKrvEntryCount] = {};

// A function pointer slot of any type, seen as the untyped slot the binding writes.
template <typename Function>
FARPROC* AsSlot(Function& pfn)
{
    // The slot is written as a FARPROC, so a pointer type of another size would be half filled or
    // overrun; this stops such a type at compile time.
    static_assert(sizeof(Function) == sizeof(FARPROC));
    return reinterpret_cast<FARPROC*>(&pfn);
}

// Gives the address of a field in the host services' pinyin table, or null for a row that lives in
// g_arrSlots. Null here means "not a pinyin row" and is not an error.
FARPROC* PinYinSlot(int nIndex)
{
    // This has to stay a reference: the returned address points into the table itself, and a local
    // copy would be gone when the function returns.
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

// Reads a row and gives it its real signature. The index is not checked, so it must be a valid
// kKrvEntry_ value; an unbound row comes back as a null pointer of the requested type. The
// compiler cannot tell whether the type fits the row, so that pairing rests on the caller.
template <typename Function>
Function Typed(int nIndex)
{
    return reinterpret_cast<Function>(*KrvEntrySlot(nIndex));
}

// The counterpart of Typed: drops the signature and overwrites the row, also when pfn is null. The
// index must be valid here too.
template <typename Function>
void Store(int nIndex, Function pfn)
{
    *KrvEntrySlot(nIndex) = reinterpret_cast<FARPROC>(pfn);
}

// The resolver used outside tests. It holds no state, so a fresh one can be made for each binding.
class CManagerResolver : public CKrvEntryResolver {
public:
    // The library manager is asked anew for each name; a null answer is passed on and ends the
    // binding.
    FARPROC Resolve(const char* pszName) override { return KrvDlgLibraryManager().GetFunction(u"krv", pszName); }
};

} // namespace krvdlg_engine

// Null for an index outside the table, so a caller can probe an index without knowing the count.
const char* KrvEntryName(int nIndex)
{
    return nIndex >= 0 && nIndex < kKrvEntryCount ? krvdlg_engine::kEntryNames[nIndex] : nullptr;
}

// The one place that decides where a row is stored. Binding, host table and typed reads all go
// through it, so they cannot disagree about a pinyin row.
FARPROC* KrvEntrySlot(int nIndex)
{
    if (nIndex < 0 || nIndex >= kKrvEntryCount)
        return nullptr;
    // The pinyin table is tried first; falling through to the array for one of its rows would
    // leave the pinyin registration and the binding with separate copies.
    if (FARPROC* pPinYin = krvdlg_engine::PinYinSlot(nIndex))
        return pPinYin;
    return &krvdlg_engine::g_arrSlots[nIndex];
}

// Resolves the rows one by one and gives up at the first null. If row 5 is missing, rows 0 to 4
// hold new addresses, row 5 is null and rows 6 to 765 keep what they held. Nothing is rolled back,
// so a 0 result can leave a partly filled table.
int BindKrvEntries(CKrvEntryResolver& resolver)
{
    for (int n = 0; n < kKrvEntryCount; ++n) {
        // The result is stored before it is tested, so the failing row loses any address it had
        // from an earlier binding.
        const FARPROC pfn = resolver.Resolve(krvdlg_engine::kEntryNames[n]);
        *KrvEntrySlot(n) = pfn;
        if (pfn == nullptr)
            return 0;
    }
    return 1;
}

// Runs the same loop with the manager as its source, so the result and the partial state on
// failure are the same.
int BindKrvEntries()
{
    krvdlg_engine::CManagerResolver resolver;
    return BindKrvEntries(resolver);
}

// Builds a snapshot by value. A later binding or host table does not reach a copy already taken,
// and entries that are unbound are null in it, so a caller tests the ones it needs before calling
// them.
KrvEngineInterface KrvDlgEngine()
{
    using krvdlg_engine::Typed;
    // Value initialisation makes any field without a line below null instead of indeterminate.
    KrvEngineInterface engine{};
    engine.pfnEEMakeImage = Typed<KRVEEMAKEIMAGE>(kKrvEntry_KRVEEMakeImage);
    engine.pfnEEValue = Typed<KRVEEVALUE>(kKrvEntry_KRVEEValue);
    // The three triangle entries share one type, so a swapped index would still compile; field and
    // row name have to be matched by eye.
    engine.pfnTriangleFromSSS = Typed<KRVTRIANGLEFROM>(kKrvEntry_KRVTriangleFromSSS);
    engine.pfnTriangleFromSAS = Typed<KRVTRIANGLEFROM>(kKrvEntry_KRVTriangleFromSAS);
    engine.pfnTriangleFromASA = Typed<KRVTRIANGLEFROM>(kKrvEntry_KRVTriangleFromASA);
    // The four drawing entries have a common signature, which lets the preview code choose one of
    // them at run time.
    engine.pfnDrawLineEx = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawLineEx);
    engine.pfnDrawLineArrow = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawLineArrow);
    engine.pfnDrawArrow = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawArrow);
    engine.pfnDrawFillRect = Typed<KRVDRAWSAMPLE>(kKrvEntry_KRVDrawFillRect);
    engine.pfnSetQVHLibPath = Typed<KRVSETQVHLIBPATH>(kKrvEntry_KRVSetQVHLibPath);
    // Fields, bookmarks and passwords.
    engine.pfnGetBookmarks = Typed<KRVGETBOOKMARKS>(kKrvEntry_KRVGetBookmarks);
    engine.pfnGetFieldCode = Typed<KRVGETFIELDCODE>(kKrvEntry_KRVGetFieldCode);
    engine.pfnGetFieldCodeParam = Typed<KRVGETFIELDCODEPARAM>(kKrvEntry_KRVGetFieldCodeParam);
    engine.pfnGetFieldPosInText = Typed<KRVGETFIELDPOSINTEXT>(kKrvEntry_KRVGetFieldPosInText);
    // MoveTo and SelectTo also share a type, and only the index tells them apart.
    engine.pfnMoveTo = Typed<KRVTEXTPOSITIONTO>(kKrvEntry_KRVMoveTo);
    engine.pfnSelectTo = Typed<KRVTEXTPOSITIONTO>(kKrvEntry_KRVSelectTo);
    engine.pfnRemoveField = Typed<KRVREMOVEFIELD>(kKrvEntry_KRVRemoveField);
    engine.pfnInsertField = Typed<KRVINSERTFIELD>(kKrvEntry_KRVInsertField);
    engine.pfnGetTextSelPosition = Typed<KRVGETTEXTSELPOSITION>(kKrvEntry_KRVGetTextSelPosition);
    engine.pfnGetRichTextEx = Typed<KRVGETRICHTEXTEX>(kKrvEntry_KRVGetRichTextEx);
    engine.pfnSetDocumentPassword = Typed<KRVSETDOCUMENTPASSWORD>(kKrvEntry_KRVSetDocumentPassword);
    // Font and number dialogs.
    engine.pfnGetNumberString = Typed<KRVGETNUMBERSTRING>(kKrvEntry_KRVGetNumberString);
    engine.pfnEnumFontDescs = Typed<KRVENUMFONTDESCS>(kKrvEntry_KRVEnumFontDescs);
    // Page setup.
    engine.pfnGetDefaultPageLayout = Typed<KRVGETDEFAULTPAGELAYOUT>(kKrvEntry_KRVGetDefaultPageLayout);
    engine.pfnGetOEMCP = Typed<KRVGETOEMCP>(kKrvEntry_KRVGetOEMCP);
    // Break character, graphics library, stroke order, arithmetic, formula style and table dialogs.
    engine.pfnGetQVHLibPath = Typed<KRVGETQVHLIBPATH>(kKrvEntry_KRVGetQVHLibPath);
    engine.pfnDrawPicture = Typed<KRVDRAWLIBITEM>(kKrvEntry_KRVDrawPicture);
    engine.pfnDrawQVHPicture = Typed<KRVDRAWLIBITEM>(kKrvEntry_KRVDrawQVHPicture);
    engine.pfnGetQVHFileDescription = Typed<KRVGETQVHDESCRIPTION>(kKrvEntry_KRVGetQVHFileDescription);
    engine.pfnSetQVHFileDescription = Typed<KRVSETQVHDESCRIPTION>(kKrvEntry_KRVSetQVHFileDescription);
    // The stroke fields drop the "Chinese" part of the row name. Most of them are plain getters or
    // setters of type KRVSTROKEGET or KRVSTROKESET, so a wrong row here is not caught by the
    // compiler.
    engine.pfnStrokeSetChar = Typed<KRVSTROKESET>(kKrvEntry_KRVChineseStrokeSetChar);
    engine.pfnStrokeGetChar = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetChar);
    engine.pfnStrokeGetStrokNum = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetStrokNum);
    engine.pfnStrokeDrawStroks = Typed<KRVSTROKEDRAWSTROKES>(kKrvEntry_KRVChineseStrokeDrawStroks);
    engine.pfnStrokeSaveChsStrokQueue = Typed<KRVSTROKESAVEORDER>(kKrvEntry_KRVChineseStrokeSaveChsStrokQueue);
    engine.pfnStrokeGetFlashNum = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetFlashNum);
    engine.pfnStrokeSetFlashNum = Typed<KRVSTROKESET>(kKrvEntry_KRVChineseStrokeSetFlashNum);
    engine.pfnStrokeGetFlashFreq = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetFlashFreq);
    engine.pfnStrokeSetFlashFreq = Typed<KRVSTROKESET>(kKrvEntry_KRVChineseStrokeSetFlashFreq);
    engine.pfnStrokeGetFrameCount = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetFrameCount);
    engine.pfnStrokeGetCurFrame = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetCurFrame);
    engine.pfnStrokeSetCurFrame = Typed<KRVSTROKESET>(kKrvEntry_KRVChineseStrokeSetCurFrame);
    engine.pfnStrokeGetFrameDelay = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetFrameDelay);
    engine.pfnStrokeIsPlayFrameEnd = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeIsPlayFrameEnd);
    // PrePlay and EndPlay use the getter type because their signature is the same, although the
    // stroke page calls them for their effect and drops the result.
    engine.pfnStrokePrePlay = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokePrePlay);
    engine.pfnStrokeEndPlay = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeEndPlay);
    engine.pfnStrokeDrawFrame = Typed<KRVSTROKEDRAWFRAME>(kKrvEntry_KRVChineseStrokeDrawFrame);
    engine.pfnStrokeGetShowType = Typed<KRVSTROKEGET>(kKrvEntry_KRVChineseStrokeGetShowType);
    engine.pfnStrokeSetShowType = Typed<KRVSTROKESET>(kKrvEntry_KRVChineseStrokeSetShowType);
    engine.pfnStrokeGetScriptRange = Typed<KRVSTROKEGETRANGE>(kKrvEntry_KRVChineseStrokeGetScriptRange);
    engine.pfnStrokeSetScriptRange = Typed<KRVSTROKESETRANGE>(kKrvEntry_KRVChineseStrokeSetScriptRange);
    engine.pfnMathTableIsValidExpression = Typed<KRVMATHTABLEISVALID>(kKrvEntry_KRVMathTableIsValidExpression);
    engine.pfnGetAutoTextStyle = Typed<KRVAUTOTEXTSTYLE>(kKrvEntry_KRVGetAutoTextStyle);
    engine.pfnSetAutoTextStyle = Typed<KRVAUTOTEXTSTYLE>(kKrvEntry_KRVSetAutoTextStyle);
    engine.pfnPreConvertText2Table = Typed<KRVPRECONVERTTEXT2TABLE>(kKrvEntry_KRVPreConvertText2Table);
    engine.pfnGetBorderFill = Typed<KRVBORDERFILL>(kKrvEntry_KRVGetBorderFill);
    engine.pfnSetBorderFill = Typed<KRVBORDERFILL>(kKrvEntry_KRVSetBorderFill);
    // Paper binding, drawing grid and default settings.
#define KRV_TYPED_ENTRY(type, field, name) engine.field = Typed<type>(kKrvEntry_##name);
    // These two lists carry type, field and row name together, so a row added to one of them is
    // read here and stored in KRVDLGSetEngineInterface without further edits. The rows written out
    // by hand need a line in both functions.
    KRV_PAPERBIND_ENTRIES(KRV_TYPED_ENTRY)
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_TYPED_ENTRY)
#undef KRV_TYPED_ENTRY
    return engine;
}

// A host without the engine library hands its own entries over; the table is copied, not kept,
// and a null entry makes that entry unbound.
KRVDLG_EXPORT int KRVDLGSetEngineInterface(const KrvEngineInterface* pInterface)
{
    // A null table is refused before any row is touched, so the current binding stays in force.
    if (pInterface == nullptr)
        return 0;
    using krvdlg_engine::Store;
    // Each line mirrors one in KrvDlgEngine. A row without a Store keeps the address it had, while
    // a null field clears its row.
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
    // Fields, bookmarks and passwords.
    Store(kKrvEntry_KRVGetBookmarks, pInterface->pfnGetBookmarks);
    Store(kKrvEntry_KRVGetFieldCode, pInterface->pfnGetFieldCode);
    Store(kKrvEntry_KRVGetFieldCodeParam, pInterface->pfnGetFieldCodeParam);
    Store(kKrvEntry_KRVGetFieldPosInText, pInterface->pfnGetFieldPosInText);
    Store(kKrvEntry_KRVMoveTo, pInterface->pfnMoveTo);
    Store(kKrvEntry_KRVSelectTo, pInterface->pfnSelectTo);
    Store(kKrvEntry_KRVRemoveField, pInterface->pfnRemoveField);
    Store(kKrvEntry_KRVInsertField, pInterface->pfnInsertField);
    Store(kKrvEntry_KRVGetTextSelPosition, pInterface->pfnGetTextSelPosition);
    Store(kKrvEntry_KRVGetRichTextEx, pInterface->pfnGetRichTextEx);
    Store(kKrvEntry_KRVSetDocumentPassword, pInterface->pfnSetDocumentPassword);
    // Font and number dialogs.
    Store(kKrvEntry_KRVGetNumberString, pInterface->pfnGetNumberString);
    Store(kKrvEntry_KRVEnumFontDescs, pInterface->pfnEnumFontDescs);
    // Page setup.
    Store(kKrvEntry_KRVGetDefaultPageLayout, pInterface->pfnGetDefaultPageLayout);
    Store(kKrvEntry_KRVGetOEMCP, pInterface->pfnGetOEMCP);
    // Break character, graphics library, stroke order, arithmetic, formula style and table dialogs.
    Store(kKrvEntry_KRVGetQVHLibPath, pInterface->pfnGetQVHLibPath);
    Store(kKrvEntry_KRVDrawPicture, pInterface->pfnDrawPicture);
    Store(kKrvEntry_KRVDrawQVHPicture, pInterface->pfnDrawQVHPicture);
    Store(kKrvEntry_KRVGetQVHFileDescription, pInterface->pfnGetQVHFileDescription);
    Store(kKrvEntry_KRVSetQVHFileDescription, pInterface->pfnSetQVHFileDescription);
    // As in KrvDlgEngine, shared types mean that only the matching names keep each stroke row and
    // field together.
    Store(kKrvEntry_KRVChineseStrokeSetChar, pInterface->pfnStrokeSetChar);
    Store(kKrvEntry_KRVChineseStrokeGetChar, pInterface->pfnStrokeGetChar);
    Store(kKrvEntry_KRVChineseStrokeGetStrokNum, pInterface->pfnStrokeGetStrokNum);
    Store(kKrvEntry_KRVChineseStrokeDrawStroks, pInterface->pfnStrokeDrawStroks);
    Store(kKrvEntry_KRVChineseStrokeSaveChsStrokQueue, pInterface->pfnStrokeSaveChsStrokQueue);
    Store(kKrvEntry_KRVChineseStrokeGetFlashNum, pInterface->pfnStrokeGetFlashNum);
    Store(kKrvEntry_KRVChineseStrokeSetFlashNum, pInterface->pfnStrokeSetFlashNum);
    Store(kKrvEntry_KRVChineseStrokeGetFlashFreq, pInterface->pfnStrokeGetFlashFreq);
    Store(kKrvEntry_KRVChineseStrokeSetFlashFreq, pInterface->pfnStrokeSetFlashFreq);
    Store(kKrvEntry_KRVChineseStrokeGetFrameCount, pInterface->pfnStrokeGetFrameCount);
    Store(kKrvEntry_KRVChineseStrokeGetCurFrame, pInterface->pfnStrokeGetCurFrame);
    Store(kKrvEntry_KRVChineseStrokeSetCurFrame, pInterface->pfnStrokeSetCurFrame);
    Store(kKrvEntry_KRVChineseStrokeGetFrameDelay, pInterface->pfnStrokeGetFrameDelay);
    Store(kKrvEntry_KRVChineseStrokeIsPlayFrameEnd, pInterface->pfnStrokeIsPlayFrameEnd);
    Store(kKrvEntry_KRVChineseStrokePrePlay, pInterface->pfnStrokePrePlay);
    Store(kKrvEntry_KRVChineseStrokeEndPlay, pInterface->pfnStrokeEndPlay);
    Store(kKrvEntry_KRVChineseStrokeDrawFrame, pInterface->pfnStrokeDrawFrame);
    Store(kKrvEntry_KRVChineseStrokeGetShowType, pInterface->pfnStrokeGetShowType);
    Store(kKrvEntry_KRVChineseStrokeSetShowType, pInterface->pfnStrokeSetShowType);
    Store(kKrvEntry_KRVChineseStrokeGetScriptRange, pInterface->pfnStrokeGetScriptRange);
    Store(kKrvEntry_KRVChineseStrokeSetScriptRange, pInterface->pfnStrokeSetScriptRange);
    Store(kKrvEntry_KRVMathTableIsValidExpression, pInterface->pfnMathTableIsValidExpression);
    Store(kKrvEntry_KRVGetAutoTextStyle, pInterface->pfnGetAutoTextStyle);
    Store(kKrvEntry_KRVSetAutoTextStyle, pInterface->pfnSetAutoTextStyle);
    Store(kKrvEntry_KRVPreConvertText2Table, pInterface->pfnPreConvertText2Table);
    Store(kKrvEntry_KRVGetBorderFill, pInterface->pfnGetBorderFill);
    Store(kKrvEntry_KRVSetBorderFill, pInterface->pfnSetBorderFill);
    // Paper binding, drawing grid and default settings.
#define KRV_STORE_ENTRY(type, field, name) Store(kKrvEntry_##name, pInterface->field);
    // The same lists as in KrvDlgEngine, expanded in the other direction.
    KRV_PAPERBIND_ENTRIES(KRV_STORE_ENTRY)
    KRV_DEFAULT_SETTINGS_ENTRIES(KRV_STORE_ENTRY)
#undef KRV_STORE_ENTRY
    return 1;
}

// Hosts call the export through the SETENGINEINTERFACE pointer type; this breaks the build if the
// two signatures drift apart.
static_assert(std::is_same_v<decltype(&KRVDLGSetEngineInterface), SETENGINEINTERFACE>);
