/*
 * Runs the program's slide show and custom show dialogs on Varnet's records and templates. An
 * incoming record is converted to the program's own settings or show list, the dialog edits that
 * copy, and a confirmed result is converted back into newly allocated memory. The two layout
 * functions give the shared dialogs Varnet's template, control and string ids. Blocks come from
 * calloc or AllocateCustomShows, so that FreeCustomShowList can release a record built here, even
 * a half-filled one.
 */
#include "legacydialogs/VarnetShowDialogs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "slides/CustomPlayListDlg.h"

namespace varnet_show_dialogs {

// Copies a host text of a fixed field, which may lack its terminator.
void CopyBounded(WCHAR (&szTo)[kShowNameUnits], const WCHAR* pszFrom)
{
    // The buffer starts as zeros and the loop stops at kShowNameMaxChars, so a source without a
    // terminator is not read past that length.
    WCHAR szText[kShowNameUnits] = {};
    for (int i = 0; i < kShowNameMaxChars && pszFrom[i] != 0; ++i)
        szText[i] = pszFrom[i];
    SetShowName(szTo, szText);
}

// Zeroed memory that free can release. Null means either a count of 0 or no memory, so callers
// check the count as well before they treat it as a failure.
template <typename T>
T* AllocateArray(size_t nCount)
{
    return nCount == 0 ? nullptr : static_cast<T*>(std::calloc(nCount, sizeof(T)));
}

} // namespace varnet_show_dialogs

const SShowSetupLayout& VarnetShowSetupLayout()
{
    // Built once, on the first call; the empty braces leave a member not set below at zero or its
    // default.
    static const SShowSetupLayout layout = [] {
        SShowSetupLayout l{};
        l.nTemplateId = kVarnetShowSetupTemplate;
        l.nShowTypeFirst = 1601;
        l.nStatusBar = 1101;
        l.nSlidesFirst = 1604;
        l.nFrom = 1201;
        l.nTo = 1202;
        l.nFromSpin = 1901;
        l.nToSpin = 1902;
        l.nCustomCombo = 1301;
        l.nLoop = 1102;
        l.nNoNarration = 1103;
        l.nNoAnimation = 1104;
        l.nPresenterView = 1105;
        l.nHardwareAcceleration = 1106;
        l.nPenColour = 1001;
        l.nAdvanceFirst = 1607;
        l.nMonitor = 1302;
        l.nResolution = 1303;
        l.nTitleString = 3330;
        // First of four consecutive strings, 640 X 480 up to the current resolution, in the order
        // of nResolution.
        l.nResolutionFirstString = 3331;
        l.nPenAutomaticString = 3335;
        l.crAutomatic = 0xFFFFFF;
        l.nPenOtherString = 3336;
        l.bPensStartRed = false;
        return l;
    }();
    return layout;
}

const SCustomShowsLayout& VarnetCustomShowsLayout()
{
    // Ids such as 1001 and 1401 occur twice because the list and the definition dialog are
    // separate templates, and a control id need only be unique within its own.
    static const SCustomShowsLayout layout = [] {
        SCustomShowsLayout l{};
        l.nListTemplateId = kVarnetCustomShowsTemplate;
        l.nList = 1401;
        l.nNew = 1001;
        l.nEdit = 1002;
        l.nDelete = 1003;
        l.nCopy = 1004;
        l.nPlay = 1005;
        l.nDefinitionTemplateId = kVarnetShowDefinitionTemplate;
        l.nDefName = 1201;
        l.nDefPresentationSlides = 1401;
        l.nDefShowSlides = 1402;
        l.nDefAdd = 1001;
        l.nDefRemove = 1002;
        // 1003 and 1004 move nothing here.
        l.nNewNameString = 3346;
        l.nCopyPrefixString = 3355;
        return l;
    }();
    return layout;
}

// Makes a deep copy, so edits to the list never reach the caller's record. nPlay is not carried
// over, as it reports how a dialog ended.
CCustomShowList CustomShowListFromRecord(const CUSTOMSHOWLIST& record)
{
    using varnet_show_dialogs::CopyBounded;
    CCustomShowList list;
    list.m_nSelectedNumber = record.nShow;
    list.m_nNextNumber = record.nNextId;
    // A missing array or a negative count gives no slides, and a count that is too large is cut to
    // kMaxShowSlideEntries.
    const int nSlides = record.pSlideInfo != nullptr ? std::clamp<int>(record.nSlides, 0, kMaxShowSlideEntries) : 0;
    for (int i = 0; i < nSlides; ++i) {
        SLIDEINFO slide;
        slide.nSlideId = record.pSlideInfo[i].nSlide;
        CopyBounded(slide.szTitle, record.pSlideInfo[i].szTitle);
        list.m_arrSlides.push_back(slide);
    }
    // The limit is the count stored in front of the block, so pShows must come from
    // AllocateCustomShows. With nShows 5 and a block made for 3, three are copied; a null block
    // gives 0.
    const int nShows = std::clamp(record.nShows, 0, CustomShowsAllocated(record.pShows));
    for (int i = 0; i < nShows; ++i) {
        const varnet::CPlayListElement& element = record.pShows[i];
        SCUSTOMSHOWINFO show;
        show.nNumber = element.nId;
        CopyBounded(show.szName, element.szName);
        // With null pSlides the count is 0, and the assign below then gets an empty range.
        const int nCount = element.pSlides != nullptr ? std::clamp<int>(element.nCount, 0, kMaxShowSlideEntries) : 0;
        show.arrSlideIds.assign(element.pSlides, element.pSlides + nCount);
        list.m_arrShows.push_back(std::move(show));
    }
    return list;
}

// The caller owns the result and releases it with FreeCustomShowList. Null means that memory ran
// out; whatever was allocated by then has been freed.
CUSTOMSHOWLIST* NewCustomShowRecord(const CCustomShowList& list)
{
    using varnet_show_dialogs::AllocateArray;
    auto* pRecord = AllocateArray<CUSTOMSHOWLIST>(1);
    if (pRecord == nullptr)
        return nullptr;
    pRecord->nPlay = list.m_nPlayNow;
    pRecord->nShow = list.m_nSelectedNumber;
    pRecord->nNextId = list.m_nNextNumber;
    const size_t nSlides = list.m_arrSlides.size();
    pRecord->pSlideInfo = AllocateArray<varnet::SLIDEINFO>(nSlides);
    const size_t nShows = list.m_arrShows.size();
    pRecord->pShows = AllocateCustomShows(static_cast<int>(nShows));
    // Null is a failure only where entries were wanted, since an empty list also has null arrays.
    if ((nSlides != 0 && pRecord->pSlideInfo == nullptr) || (nShows != 0 && pRecord->pShows == nullptr)) {
        FreeCustomShowList(pRecord);
        return nullptr;
    }
    pRecord->nSlides = static_cast<int>(nSlides);
    for (size_t i = 0; i < nSlides; ++i) {
        pRecord->pSlideInfo[i].nSlide = list.m_arrSlides[i].nSlideId;
        // Copies the full 256 units of the record's field, terminator included, so the list's
        // field must be at least as long.
        std::memcpy(pRecord->pSlideInfo[i].szTitle, list.m_arrSlides[i].szTitle, sizeof(pRecord->pSlideInfo[i].szTitle));
    }
    pRecord->nShows = static_cast<int>(nShows);
    for (size_t i = 0; i < nShows; ++i) {
        const SCUSTOMSHOWINFO& show = list.m_arrShows[i];
        varnet::CPlayListElement& element = pRecord->pShows[i];
        element.nId = show.nNumber;
        std::memcpy(element.szName, show.szName, sizeof(element.szName));
        element.pSlides = AllocateArray<int>(show.arrSlideIds.size());
        if (!show.arrSlideIds.empty() && element.pSlides == nullptr) {
            // Freeing halfway works because the block knows its own count and the shows not yet
            // reached still have null pSlides, which free ignores.
            FreeCustomShowList(pRecord);
            return nullptr;
        }
        element.nCount = static_cast<int>(show.arrSlideIds.size());
        std::copy(show.arrSlideIds.begin(), show.arrSlideIds.end(), element.pSlides);
    }
    return pRecord;
}

CShowSettings ShowSettingsFromRecord(const SLIDESHOWPARAM& record)
{
    CShowSettings settings;
    settings.nShowType = record.nType;
    settings.nShowStatusBar = record.nStatusBar;
    settings.nSlides = record.nSlides;
    settings.nFrom = record.nFirst;
    settings.nTo = record.nLast;
    // A record without a list gives settings without one, which differs from an empty list.
    settings.pList = record.pShows != nullptr ? std::make_unique<CCustomShowList>(CustomShowListFromRecord(*record.pShows))
                                              : nullptr;
    settings.nLoop = record.nLoop;
    settings.nNoNarration = record.nNoNarration;
    settings.nNoAnimation = record.nNoAnimation;
    settings.crPen = record.crPen;
    settings.nAdvance = record.nAdvance;
    settings.nMonitor = record.nMonitor;
    settings.nPresenterView = record.nPresenterView;
    settings.nHardwareAcceleration = record.nAcceleration;
    settings.nResolution = record.nResolution;
    return settings;
}

// Writes the edited values into the record; its reserved fields keep what they held.
void StoreShowSettings(const CShowSettings& settings, SLIDESHOWPARAM* pRecord)
{
    pRecord->nType = settings.nShowType;
    pRecord->nStatusBar = settings.nShowStatusBar;
    pRecord->nSlides = settings.nSlides;
    pRecord->nFirst = settings.nFrom;
    pRecord->nLast = settings.nTo;
    pRecord->nLoop = settings.nLoop;
    pRecord->nNoNarration = settings.nNoNarration;
    pRecord->nNoAnimation = settings.nNoAnimation;
    pRecord->crPen = settings.crPen;
    pRecord->nAdvance = settings.nAdvance;
    pRecord->nMonitor = settings.nMonitor;
    pRecord->nPresenterView = settings.nPresenterView;
    pRecord->nAcceleration = settings.nHardwareAcceleration;
    pRecord->nResolution = settings.nResolution;
    // The copy is made before the old list is freed, so if memory runs out the record keeps its
    // old list, with the other values already stored. On success the old pointer is dead, and the
    // host must read pShows again.
    CUSTOMSHOWLIST* pCopy = settings.pList != nullptr ? NewCustomShowRecord(*settings.pList) : nullptr;
    if (settings.pList != nullptr && pCopy == nullptr)
        return;
    FreeCustomShowList(pRecord->pShows);
    pRecord->pShows = pCopy;
}

// The dialog works on a copy, so leaving it without confirming changes nothing in the record; a
// null record answers 0 without opening it.
int RunVarnetShowSetup(SLIDESHOWPARAM* pRecord, int nStartPage, const WCHAR* pszCaption, CWnd* pParent)
{
    if (pRecord == nullptr)
        return 0;
    CShowSettings settings = ShowSettingsFromRecord(*pRecord);
    if (!ShowSetupDialog(&settings, nStartPage, pszCaption, pParent, VarnetShowSetupLayout()))
        return 0;
    StoreShowSettings(settings, pRecord);
    return 1;
}

// Null can mean a null argument, a dialog that returned no list, or no memory for the new record;
// the caller cannot tell these apart.
CUSTOMSHOWLIST* RunVarnetCustomShows(const CUSTOMSHOWLIST* pLists, CWnd* pParent)
{
    if (pLists == nullptr)
        return nullptr;
    const CCustomShowList list = CustomShowListFromRecord(*pLists);
    const std::unique_ptr<CCustomShowList> pResult = ShowCustomShowsDialog(&list, pParent, VarnetCustomShowsLayout());
    return pResult != nullptr ? NewCustomShowRecord(*pResult) : nullptr;
}
