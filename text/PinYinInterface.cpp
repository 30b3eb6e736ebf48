/*
 * Gives the dialog library C functions to edit the pinyin dictionary, and picks the reading of a
 * single character. The C functions go through LoadedDictionary, so the first call loads the file.
 * GetPinYinOfChar takes a lone reading at once, while several readings or none lead to a dialog
 * whose export is bound through the installed resolver. The resolver and the two bound pointers
 * are shared state, which SetPinYinExportResolver resets together.
 */
#include "text/PinYinInterface.h"

#include <cstring>
#include <memory>

#include "platform/base/MessageBox.h"
#include "platform/base/String.h"

namespace pinyin_interface {

constexpr int kLeadByteFirst = 0xB0;
constexpr int kLeadByteLast = 0xF7;

struct CharRange {
    WCHAR chFirst;
    WCHAR chLast;
};
constexpr CharRange kChineseRanges[] = {{0x1100, 0x11FF}, {0x2E80, 0x9FFF}, {0xAC00, 0xD7AF}, {0xF900, 0xFAFF}};

const PinYinInterface kInterface = {PinYinGetCount, PinYinIsLeadByte, PinYinInsert, PinYinModify,
                                    PinYinDelete,   PinYinFind,       PinYinGetEntry};

PinYinExportResolver g_pfnResolver = nullptr;
PFN_KRVDLGSelectPinYin_C g_pfnSelect = nullptr;
PFN_KRVDLGGetPinYinByManager_C g_pfnGetByManager = nullptr;

// If the block could not be had, the dictionary is returned all the same; its count is then 0 and
// its own null tests make edits and lookups fail.
CPinYinDictionary& LoadedDictionary()
{
    CPinYinDictionary& dictionary = GetPinYinDictionary();
    dictionary.EnsureLoaded();
    return dictionary;
}

// Resolved on first use and kept; a failure is not kept, so a later request tries again.
template <typename Function>
Function Bound(Function& pfnKept, const char* pszExport)
{
    // The cast is not checked: the type of pfnKept must match the real signature of the export.
    if (pfnKept == nullptr && g_pfnResolver != nullptr)
        pfnKept = reinterpret_cast<Function>(g_pfnResolver(pszExport));
    return pfnKept;
}

int ChooseAmongReadings(PINYINNODE* pNode, const CPinYinDictionary& dictionary, int nFirst, int nCount)
{
    const PFN_KRVDLGSelectPinYin_C pfnSelect = Bound(g_pfnSelect, "KRVDLGSelectPinYin_C");
    if (pfnSelect == nullptr)
        return 0;
    // The dialog gets its own copy of the candidates, so that it cannot reach the table.
    std::unique_ptr<PINYINNODE[]> pCandidates(new PINYINNODE[static_cast<size_t>(nCount)]);
    std::memcpy(pCandidates.get(), dictionary.GetEntries() + nFirst, static_cast<size_t>(nCount) * sizeof(PINYINNODE));
    // Relative to nFirst: with nFirst 40 and nCount 3, a choice of 2 takes entry 42. It starts at
    // 0, so a dialog that reports success without setting it picks the first reading.
    int nChosen = 0;
    if (pfnSelect(pCandidates.get(), nCount, &nChosen) == 0)
        return 0;
    // Only a chosen index among the candidates picks a reading.
    if (nChosen < 0 || nChosen >= nCount)
        return 0;
    *pNode = dictionary.GetEntries()[nFirst + nChosen];
    return 1;
}

int AskForMissingReading(PINYINNODE* pNode)
{
    // Bound before the question, so the user is not asked about a dialog that cannot open.
    const PFN_KRVDLGGetPinYinByManager_C pfnGetByManager = Bound(g_pfnGetByManager, "KRVDLGGetPinYinByManager_C");
    if (pfnGetByManager == nullptr)
        return 0;
    CString strFormat;
    strFormat.LoadString(IDS_PINYIN_ADD_QUESTION);
    const WCHAR szChar[] = {pNode->wChar, 0};
    CString strQuestion;
    strQuestion.Format(strFormat.GetString(), szChar);
    if (AfxMessageBox(strQuestion, MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    WCHAR szPinYin[kPinYinUnits] = {};
    // Only 1 counts as success here, while the selection dialog succeeds with any nonzero value.
    // The answer goes to pNode; this function itself inserts nothing in the dictionary.
    if (pfnGetByManager(pNode->wChar, szPinYin, kPinYinUnits) != 1)
        return 0;
    std::memcpy(pNode->szPinYin, szPinYin, sizeof(szPinYin));
    // A dialog that filled all eleven units still leaves the reading terminated.
    pNode->szPinYin[kPinYinMaxLength] = 0;
    return 1;
}

} // namespace pinyin_interface

extern "C" {

int PinYinGetCount()
{
    return pinyin_interface::LoadedDictionary().GetCount();
}

int PinYinIsLeadByte(int nCode)
{
    pinyin_interface::LoadedDictionary();
    // Only the low byte counts, so a sign-extended char works: -80 gives 0xB0 and the result 1,
    // while 0xF8 gives 0.
    const int nLow = nCode & 0xFF;
    return nLow >= pinyin_interface::kLeadByteFirst && nLow <= pinyin_interface::kLeadByteLast ? 1 : 0;
}

int PinYinInsert(WCHAR wChar, const WCHAR* pszPinYin)
{
    return pinyin_interface::LoadedDictionary().Insert(wChar, pszPinYin);
}

// An index holds only until the next edit, as insertions and deletions shift entries and a changed
// character can move its own.
int PinYinModify(int nIndex, WCHAR wChar, const WCHAR* pszPinYin)
{
    return pinyin_interface::LoadedDictionary().Modify(nIndex, wChar, pszPinYin);
}

void PinYinDelete(int nIndex)
{
    pinyin_interface::LoadedDictionary().Delete(nIndex);
}

int PinYinFind(WCHAR wChar, int* pnCount)
{
    return pinyin_interface::LoadedDictionary().Find(wChar, pnCount);
}

int PinYinGetEntry(int nIndex, WCHAR* pwChar, WCHAR* pszPinYin, int nLength)
{
    return pinyin_interface::LoadedDictionary().GetEntry(nIndex, pwChar, pszPinYin, nLength);
}

} // extern "C"

const PinYinInterface* GetPinYinInterface()
{
    return &pinyin_interface::kInterface;
}

void SetPinYinExportResolver(PinYinExportResolver pfnResolver)
{
    pinyin_interface::g_pfnResolver = pfnResolver;
    // Pointers bound through the former resolver are dropped, so the next use asks the new one.
    pinyin_interface::g_pfnSelect = nullptr;
    pinyin_interface::g_pfnGetByManager = nullptr;
}

BOOL IsPinYinCandidateChar(WCHAR wChar)
{
    for (const pinyin_interface::CharRange& range : pinyin_interface::kChineseRanges) {
        if (wChar >= range.chFirst && wChar <= range.chLast)
            return TRUE;
    }
    return FALSE;
}

// pNode must not be null and its wChar must be set. When a dialog is missing or declined, the
// result is 0 and the pinyin keeps what the caller had there, apart from the zero at unit 10.
int GetPinYinOfChar(PINYINNODE* pNode)
{
    CPinYinDictionary& dictionary = pinyin_interface::LoadedDictionary();
    // The reading ends at unit 10 whatever fills it below.
    pNode->szPinYin[kPinYinMaxLength] = 0;
    if (!IsPinYinCandidateChar(pNode->wChar)) {
        std::memset(pNode->szPinYin, 0, sizeof(pNode->szPinYin));
        return 0;
    }
    int nCount = 0;
    const int nFirst = dictionary.Find(pNode->wChar, &nCount);
    int nResult = 0;
    if (nFirst >= 0 && nCount == 1) {
        *pNode = dictionary.GetEntries()[nFirst];
        nResult = 1;
    } else if (nFirst >= 0) {
        nResult = pinyin_interface::ChooseAmongReadings(pNode, dictionary, nFirst, nCount);
    } else {
        nResult = pinyin_interface::AskForMissingReading(pNode);
    }
    pNode->szPinYin[kPinYinMaxLength] = 0;
    return nResult;
}
