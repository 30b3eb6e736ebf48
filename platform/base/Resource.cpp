#include "platform/base/Resource.h"

#include <atomic>
#include <cstring>
#include <mutex>
#include <string_view>
#include <unordered_map>

#include "platform/base/String.h"
#include "platform/base/System.h"

namespace lumora::module {
void ForgetStringTable(HMODULE hModule);
}

namespace lumora::resource {
namespace {

using StringIndex = std::unordered_map<UINT, std::u16string_view>;

struct CProgramStrings {
    std::mutex mutex;
    std::unordered_map<LANGID, StringIndex> byLanguage;
};

// Never destroyed: static destructors of other files may still load strings at exit, and
// static initialisers of other files register into it before main.
CProgramStrings& ProgramStrings()
{
    static auto* pStrings = new CProgramStrings;
    return *pStrings;
}

struct CLibraryStrings {
    LANGID wLanguage = 0;
    bool bOwnResources = false; // exports its own dialogs: no fall-back to the program's texts
    StringIndex index;
};

std::mutex g_libraryMutex;
std::unordered_map<HMODULE, CLibraryStrings>& LibraryStrings()
{
    static auto* pLibraries = new std::unordered_map<HMODULE, CLibraryStrings>;
    return *pLibraries;
}

std::atomic<HINSTANCE> g_hResource{nullptr};
std::atomic<LANGID> g_wLanguage{kProgramLanguage};

bool IsProgramModule(HINSTANCE hInstance) { return hInstance == nullptr || hInstance == GetModuleHandle(nullptr); }

bool FindProgramString(UINT nID, std::u16string_view& text)
{
    CProgramStrings& strings = ProgramStrings();
    std::lock_guard<std::mutex> lock(strings.mutex);
    for (LANGID wLanguage : {GetUserDefaultUILanguage(), kProgramLanguage}) {
        auto itLanguage = strings.byLanguage.find(wLanguage);
        if (itLanguage == strings.byLanguage.end())
            continue;
        auto it = itLanguage->second.find(nID);
        if (it != itLanguage->second.end()) {
            text = it->second;
            return true;
        }
    }
    return false;
}

// The index of a library's exported table, built at its first use.
const CLibraryStrings* LibraryStringsOf(HMODULE hModule)
{
    auto& libraries = LibraryStrings();
    auto it = libraries.find(hModule);
    if (it != libraries.end())
        return &it->second;
    // Only real modules are remembered: a handle that is none may name one later.
    if (lumora::ModulePathUtf8(hModule).empty())
        return nullptr;
    CLibraryStrings strings;
    strings.bOwnResources = lumora::ModuleSymbol(hModule, kLumoraDialogTableSymbol) != nullptr;
    const auto* pTable = static_cast<const LUMORA_STRING_TABLE*>(lumora::ModuleSymbol(hModule, kLumoraStringTableSymbol));
    if (pTable != nullptr && pTable->pEntries != nullptr) {
        strings.wLanguage = pTable->wLanguage;
        for (UINT i = 0; i < pTable->nCount; ++i) {
            const StringTableEntry& entry = pTable->pEntries[i];
            if (entry.pszText != nullptr)
                strings.index.emplace(entry.nID, std::u16string_view(entry.pszText));
        }
    }
    return &libraries.emplace(hModule, std::move(strings)).first->second;
}

bool FindLibraryString(HMODULE hModule, UINT nID, std::u16string_view& text)
{
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    const CLibraryStrings* pStrings = LibraryStringsOf(hModule);
    if (pStrings == nullptr)
        return false;
    auto it = pStrings->index.find(nID);
    if (it == pStrings->index.end())
        return false;
    text = it->second;
    return true;
}

bool IsOwnResourceLibrary(HMODULE hModule)
{
    std::lock_guard<std::mutex> lock(g_libraryMutex);
    const CLibraryStrings* pStrings = LibraryStringsOf(hModule);
    return pStrings != nullptr && pStrings->bOwnResources;
}

bool FindModuleString(HINSTANCE hInstance, UINT nID, std::u16string_view& text)
{
    return IsProgramModule(hInstance) ? FindProgramString(nID, text) : FindLibraryString(hInstance, nID, text);
}

} // namespace
} // namespace lumora::resource

void lumora::module::ForgetStringTable(HMODULE hModule)
{
    std::lock_guard<std::mutex> lock(lumora::resource::g_libraryMutex);
    lumora::resource::LibraryStrings().erase(hModule);
    HINSTANCE hExpected = hModule;
    // A resource handle on a library that is gone falls back to the program's own resources.
    lumora::resource::g_hResource.compare_exchange_strong(hExpected, nullptr);
}

void LumoraRegisterStrings(const StringTableEntry* pEntries, size_t nCount, LANGID wLanguage)
{
    if (pEntries == nullptr)
        return;
    lumora::resource::CProgramStrings& strings = lumora::resource::ProgramStrings();
    std::lock_guard<std::mutex> lock(strings.mutex);
    auto& index = strings.byLanguage[wLanguage];
    for (size_t i = 0; i < nCount; ++i)
        if (pEntries[i].pszText != nullptr)
            index.emplace(pEntries[i].nID, std::u16string_view(pEntries[i].pszText));
}

int LoadString(HINSTANCE hInstance, UINT uID, LPWSTR pBuffer, int cchBufferMax)
{
    if (pBuffer == nullptr || cchBufferMax < 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    std::u16string_view text;
    if (!lumora::resource::FindModuleString(hInstance, uID, text)) {
        if (cchBufferMax > 0)
            pBuffer[0] = 0;
        SetLastError(ERROR_RESOURCE_NAME_NOT_FOUND);
        return 0;
    }
    if (cchBufferMax == 0) {
        *reinterpret_cast<LPCWSTR*>(pBuffer) = text.data();
        return static_cast<int>(text.size());
    }
    const size_t nCopied = std::min(text.size(), static_cast<size_t>(cchBufferMax - 1));
    std::memcpy(pBuffer, text.data(), nCopied * sizeof(WCHAR));
    pBuffer[nCopied] = 0;
    return static_cast<int>(nCopied);
}

const char16_t* LumoraFindString(UINT nID, int* pnLength)
{
    std::u16string_view text;
    const HINSTANCE hResource = lumora::resource::g_hResource.load();
    bool bFound = false;
    if (lumora::resource::IsProgramModule(hResource))
        bFound = lumora::resource::FindProgramString(nID, text);
    else
        bFound = lumora::resource::FindLibraryString(hResource, nID, text)
                 || (!lumora::resource::IsOwnResourceLibrary(hResource) && lumora::resource::FindProgramString(nID, text));
    if (pnLength != nullptr)
        *pnLength = bFound ? static_cast<int>(text.size()) : 0;
    return bFound ? text.data() : nullptr;
}

BOOL CString::LoadString(UINT nID)
{
    int nLength = 0;
    const char16_t* pszText = LumoraFindString(nID, &nLength);
    if (pszText == nullptr) {
        Empty();
        return FALSE;
    }
    SetString(pszText, nLength);
    return TRUE;
}

CString LoadText(UINT nID)
{
    CString str;
    (void)str.LoadString(nID);
    return str;
}

HINSTANCE AfxGetResourceHandle()
{
    const HINSTANCE hResource = lumora::resource::g_hResource.load();
    return hResource != nullptr ? hResource : GetModuleHandle(nullptr);
}

void AfxSetResourceHandle(HINSTANCE hResource) { lumora::resource::g_hResource.store(hResource); }

HINSTANCE AfxGetInstanceHandle() { return GetModuleHandle(nullptr); }

bool LumoraIsOwnResourceModule(HINSTANCE hModule)
{
    return !lumora::resource::IsProgramModule(hModule) && lumora::resource::IsOwnResourceLibrary(hModule);
}

LANGID LumoraGetModuleLanguage(HMODULE hModule)
{
    if (lumora::resource::IsProgramModule(hModule))
        return kProgramLanguage;
    std::lock_guard<std::mutex> lock(lumora::resource::g_libraryMutex);
    const lumora::resource::CLibraryStrings* pStrings = lumora::resource::LibraryStringsOf(hModule);
    return pStrings != nullptr ? pStrings->wLanguage : 0;
}

LANGID GetSystemDefaultLangID() { return lumora::resource::g_wLanguage.load(); }
LANGID GetUserDefaultLangID() { return lumora::resource::g_wLanguage.load(); }
LANGID GetUserDefaultUILanguage() { return lumora::resource::g_wLanguage.load(); }
LANGID GetSystemDefaultUILanguage() { return lumora::resource::g_wLanguage.load(); }
LCID GetUserDefaultLCID() { return lumora::resource::g_wLanguage.load(); }
LCID GetSystemDefaultLCID() { return lumora::resource::g_wLanguage.load(); }
LCID GetThreadLocale() { return lumora::resource::g_wLanguage.load(); }
void LumoraSetDefaultLanguage(LANGID wLanguage) { lumora::resource::g_wLanguage.store(wLanguage); }
