// The pinyin dialogs the host calls while it annotates characters: the choice among a
// character's readings, and the dictionary manager that asks a missing reading. Both need the
// host's seven dictionary entries: with any of them missing they answer as cancelled.

#include <algorithm>
#include <type_traits>

#include "dialoglib/DlgPinYinManage.h"
#include "dialoglib/DlgSelectPinYIn.h"
#include "dialoglib/HostServices.h"
#include "dialoglib/LocalResource.h"
#include "dialoglib/OrvaneExport.h"
#include "text/PinYinDictionary.h"
#include "text/PinYinInterface.h"

namespace pinyin_exports {

constexpr int kManagerMode = 2;

bool HasEveryEntry()
{
    const PinYinInterface& e = KrvDlgPinYinEntries();
    return e.pfnGetItemCount != nullptr && e.pfnIsChineseWord != nullptr && e.pfnInsertItem != nullptr &&
           e.pfnModifItem != nullptr && e.pfnDeleteItem != nullptr && e.pfnFindPinYinByWord != nullptr &&
           e.pfnGetItemData != nullptr;
}

} // namespace pinyin_exports

// Under its decorated name, for a host engine.
__attribute__((visibility("default"))) int KRVDLGSelectPinYin(PINYINNODE* pCandidates, int nCount, int& nIndex)
{
    if (!pinyin_exports::HasEveryEntry())
        return 0;
    CLocalResource resource;
    CDlgSelectPinYIn dlg(pCandidates, nCount, nIndex);
    if (dlg.DoModal() != IDOK)
        return 0;
    nIndex = dlg.GetIndex();
    return 1;
}

KRVDLG_EXPORT int KRVDLGSelectPinYin_C(PINYINNODE* pCandidates, int nCount, int* pnIndex)
{
    return pnIndex != nullptr ? KRVDLGSelectPinYin(pCandidates, nCount, *pnIndex) : 0;
}
static_assert(std::is_same_v<decltype(&KRVDLGSelectPinYin_C), PFN_KRVDLGSelectPinYin_C>);

// The reading typed and confirmed, cut to the caller's buffer; nothing is written to a buffer
// of no units.
__attribute__((visibility("default"))) int KRVDLGGetPinYinByManager(WCHAR wChar, WCHAR* pszOut, int nLength)
{
    if (pszOut == nullptr || nLength <= 0 || !pinyin_exports::HasEveryEntry())
        return 0;
    CLocalResource resource;
    WCHAR wCharCopy = wChar;
    WCHAR szPinYin[kPinYinUnits] = {};
    CDlgPinYinManage dlg;
    dlg.m_nMode = pinyin_exports::kManagerMode;
    dlg.m_pChar = &wCharCopy;
    dlg.m_pPinYin = szPinYin;
    if (dlg.DoModal() != IDOK)
        return 0;
    std::fill_n(pszOut, nLength, WCHAR{0});
    const int nTaken = std::min(nLength - 1, kPinYinMaxLength);
    std::copy_n(szPinYin, nTaken, pszOut);
    return 1;
}

KRVDLG_EXPORT int KRVDLGGetPinYinByManager_C(WCHAR wChar, WCHAR* pszOut, int nLength)
{
    return KRVDLGGetPinYinByManager(wChar, pszOut, nLength);
}
static_assert(std::is_same_v<decltype(&KRVDLGGetPinYinByManager_C), PFN_KRVDLGGetPinYinByManager_C>);
