/*
 * Maps the Windows module calls onto the dynamic loader. A load resolves the name to a file, opens
 * it with dlopen, records it under a handle and, the first time, runs the library's start-up
 * routine. FreeLibrary gives back one count per call and, with the last one, drops the record and
 * cleans up what was registered for the library. Lookups of symbols and paths go from the handle
 * to the record under one mutex, which is released before symbols are searched or start-up code
 * runs. FormatMessage supplies the texts of error codes, including the loader's own text for a
 * refused load.
 */
#include "platform/base/Module.h"

#include <cerrno>
#include <algorithm>
#include <climits>
#include <cstring>
#include <dlfcn.h>
#include <link.h>
#include <memory>
#include <mutex>
#include <string>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>

#include "platform/base/Memory.h"
#include "platform/base/Object.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/base/System.h"

namespace lumora::module {

void ForgetStringTable(HMODULE hModule); // Resource.cpp

namespace {

// One module the program holds. nRefs counts the LoadLibrary calls not yet given back, each
// matched by one dlopen count; the executable's record keeps its 1 because FreeLibrary leaves it
// alone.
struct CModuleRecord {
    void* pLibrary = nullptr;
    std::string strPath;
    int nRefs = 0;
    bool bExecutable = false;
};

// The address range a loaded library's segments take, empty when it is not found.
struct CMappedRange {
    std::uintptr_t nBegin = 0, nEnd = 0;
};

// Finds the library by its load base: dlinfo gives the base, and dl_iterate_phdr walks the loaded
// objects until one has the same base. A callback result of 0 continues the walk and 1 ends it.
CMappedRange MappedRangeOf(void* pLibrary)
{
    link_map* pMap = nullptr;
    if (::dlinfo(pLibrary, RTLD_DI_LINKMAP, &pMap) != 0 || pMap == nullptr)
        return {};
    struct CSearch {
        ElfW(Addr) nBase;
        CMappedRange range;
    } search{pMap->l_addr, {}};
    ::dl_iterate_phdr(
        [](dl_phdr_info* pInfo, size_t, void* pData) {
            auto* pSearch = static_cast<CSearch*>(pData);
            if (pInfo->dlpi_addr != pSearch->nBase)
                return 0;
            for (ElfW(Half) i = 0; i < pInfo->dlpi_phnum; ++i) {
                const ElfW(Phdr)& segment = pInfo->dlpi_phdr[i];
                if (segment.p_type != PT_LOAD)
                    continue;
                const std::uintptr_t nBegin = pInfo->dlpi_addr + segment.p_vaddr;
                const std::uintptr_t nEnd = nBegin + segment.p_memsz;
                // nEnd is 0 until the first segment is seen, so that segment sets nBegin whatever
                // its value. With base 0x10000, segments at 0 of size 0x1000 and at 0x2000 of size
                // 0x500 give the range 0x10000 to 0x12500, gaps included.
                if (pSearch->range.nEnd == 0 || nBegin < pSearch->range.nBegin)
                    pSearch->range.nBegin = nBegin;
                pSearch->range.nEnd = std::max(pSearch->range.nEnd, nEnd);
            }
            return 1;
        },
        &search);
    return search.range;
}

// Closes a library the program no longer holds; when the loader unmaps it, the classes it
// registered are forgotten with it.
void CloseLibrary(void* pLibrary, const std::string& strPath)
{
    // The range has to be read before dlclose, because afterwards the handle may no longer be
    // valid to ask.
    const CMappedRange range = MappedRangeOf(pLibrary);
    ::dlclose(pLibrary);
    if (range.nEnd == 0)
        return;
    // RTLD_NOLOAD loads nothing and succeeds only if the library is still resident, for example
    // because another library depends on it. Success adds a count, which the dlclose gives back,
    // and the classes stay registered.
    if (void* pStill = ::dlopen(strPath.c_str(), RTLD_NOW | RTLD_NOLOAD)) {
        ::dlclose(pStill);
        return;
    }
    AfxForgetClassesIn(reinterpret_cast<const void*>(range.nBegin), reinterpret_cast<const void*>(range.nEnd));
}

// Guards both maps and g_hExecutable. It is not recursive, so the functions ending in Locked
// expect the caller to hold it, and code that holds it must not call the public functions that
// take it.
std::mutex g_moduleMutex;
// Keyed by the handle given out, which is the record's address.
std::unordered_map<HMODULE, std::unique_ptr<CModuleRecord>> g_modules;
// From the dlopen handle to the handle given out, so that a repeated load finds its record. The
// executable is not entered here.
std::unordered_map<void*, HMODULE> g_modulesByLibrary;
HMODULE g_hExecutable = nullptr;

// The loader's text of this thread's last refused load, for FormatMessage.
thread_local std::u16string t_strLoaderMessage;

std::string ExecutablePath()
{
    char szPath[PATH_MAX];
    // readlink writes no terminator, so the string is built from the returned length. A failure
    // gives an empty path.
    const ssize_t n = ::readlink("/proc/self/exe", szPath, sizeof(szPath) - 1);
    return n > 0 ? std::string(szPath, static_cast<size_t>(n)) : std::string();
}

// Creates the executable's record on first use and returns the same handle from then on. dlopen
// with a null name gives a handle for the main program.
HMODULE ExecutableHandleLocked()
{
    if (g_hExecutable == nullptr) {
        auto pRecord = std::make_unique<CModuleRecord>();
        pRecord->pLibrary = ::dlopen(nullptr, RTLD_NOW);
        pRecord->strPath = ExecutablePath();
        pRecord->nRefs = 1;
        pRecord->bExecutable = true;
        g_hExecutable = reinterpret_cast<HMODULE>(pRecord.get());
        g_modules.emplace(g_hExecutable, std::move(pRecord));
    }
    return g_hExecutable;
}

// A null handle stands for the executable, and an unknown one gives null. The record belongs to
// the map, so the pointer may be used only while the mutex is held.
CModuleRecord* FindRecordLocked(HMODULE hModule)
{
    if (hModule == nullptr)
        return g_modules.at(ExecutableHandleLocked()).get();
    auto it = g_modules.find(hModule);
    return it == g_modules.end() ? nullptr : it->second.get();
}

bool HasExtension(const std::u16string& strName)
{
    const size_t nSlash = strName.find_last_of(u"/\\");
    const size_t nDot = strName.rfind(u'.');
    // A dot counts only after the last separator: in "my.dir/tool" the dot is at 2 and the slash
    // at 6, so the name has no extension and becomes "my.dir/tool.dll".
    return nDot != std::u16string::npos && (nSlash == std::u16string::npos || nDot > nSlash);
}

bool IsAbsolute(const std::u16string& strName)
{
    if (!strName.empty() && IsPathSeparator(strName[0]))
        return true;
    return strName.size() >= 2 && strName[1] == u':';
}

// The file a module name stands for: a name or relative path below the program folder, with
// ".dll" when it has no extension and without a trailing dot (which means "no extension").
std::string ResolveModulePath(LPCWSTR pszFileName)
{
    std::u16string strName(pszFileName);
    while (strName.size() > 2 && strName.compare(0, 2, u".\\") == 0)
        strName.erase(0, 2);
    while (strName.size() > 2 && strName.compare(0, 2, u"./") == 0)
        strName.erase(0, 2);
    // "tool." becomes "tool", "tool" becomes "tool.dll", and "tool.bin" stays as it is.
    // GetModuleHandle applies the same rule, so a name that loads a module also finds it.
    if (!strName.empty() && strName.back() == u'.')
        strName.pop_back();
    else if (!HasExtension(strName))
        strName += u".dll";
    // Relative names are taken from the program folder, so the current directory has no influence
    // on what is loaded.
    if (!IsAbsolute(strName))
        strName = std::u16string(ProgramFolder().View()) + u"/" + strName;
    return NativePath(reinterpret_cast<LPCWSTR>(strName.c_str()));
}

void SetLoaderMessage(const char* pszMessage)
{
    // The assignment copies the characters while the converted temporary still lives; a view kept
    // past this statement would dangle.
    t_strLoaderMessage = pszMessage != nullptr ? Utf8ToUtf16(pszMessage).View() : std::u16string_view();
}

HMODULE LoadModule(LPCWSTR pszFileName, bool& bFirstLoad)
{
    if (pszFileName == nullptr || *pszFileName == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const std::string strPath = ResolveModulePath(pszFileName);
    struct stat st {};
    if (::stat(strPath.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) {
        SetLastError(ERROR_MOD_NOT_FOUND);
        return nullptr;
    }
    std::lock_guard<std::mutex> lock(g_moduleMutex);
    // The library's static constructors run inside this call with the mutex held. Work that needs
    // the module functions belongs in the start-up routine, which runs after LoadModule has
    // returned.
    void* pLibrary = ::dlopen(strPath.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (pLibrary == nullptr) {
        // dlerror is read straight after the failure, since a later loader call on this thread can
        // replace or clear its text.
        SetLoaderMessage(::dlerror());
        SetLastError(ERROR_BAD_EXE_FORMAT);
        return nullptr;
    }
    // dlopen returns the same handle for a library that is already open, which is how a repeated
    // load is told from a first one.
    auto it = g_modulesByLibrary.find(pLibrary);
    if (it != g_modulesByLibrary.end()) {
        // dlopen counted this load too; FreeLibrary gives each count back.
        ++g_modules.at(it->second)->nRefs;
        return it->second;
    }
    bFirstLoad = true;
    auto pRecord = std::make_unique<CModuleRecord>();
    pRecord->pLibrary = pLibrary;
    pRecord->strPath = strPath;
    pRecord->nRefs = 1;
    // The handle is taken before the move. Moving the unique_ptr does not move the record, so its
    // address stays valid as the handle until FreeLibrary erases it.
    const auto hModule = reinterpret_cast<HMODULE>(pRecord.get());
    g_modules.emplace(hModule, std::move(pRecord));
    g_modulesByLibrary.emplace(pLibrary, hModule);
    return hModule;
}

// A library's start-up routine runs once, on its first load, with the module mutex free so
// that it may ask for its own file or load libraries of its own.
bool StartModule(HMODULE hModule)
{
    const auto pfnStartup = reinterpret_cast<LUMORA_MODULE_STARTUP>(lumora::ModuleSymbol(hModule, kLumoraModuleStartupSymbol));
    // A library without the start-up symbol counts as started; only a routine that returns FALSE
    // makes the load fail.
    return pfnStartup == nullptr || pfnStartup(hModule) != FALSE;
}

HMODULE LoadAndStartModule(LPCWSTR pszFileName)
{
    bool bFirstLoad = false;
    const HMODULE hModule = LoadModule(pszFileName, bFirstLoad);
    if (hModule == nullptr || !bFirstLoad || StartModule(hModule))
        return hModule;
    // A refused start gives the load back like any other. The error is set afterwards, so nothing
    // FreeLibrary reports can replace it.
    FreeLibrary(hModule);
    SetLastError(ERROR_DLL_INIT_FAILED);
    return nullptr;
}

// The system's texts of the codes the program shows; each ends in "\r\n" as they do.
struct CSystemMessage {
    DWORD dwCode;
    const char16_t* pszText;
};
// Searched from the top, so the order of codes does not matter. A text must not be empty, because
// FormatMessage takes an empty text for an unknown code.
constexpr CSystemMessage kSystemMessages[] = {
    {ERROR_SUCCESS, u"The operation completed successfully.\r\n"},
    {ERROR_INVALID_FUNCTION, u"Incorrect function.\r\n"},
    {ERROR_FILE_NOT_FOUND, u"The system cannot find the file specified.\r\n"},
    {ERROR_PATH_NOT_FOUND, u"The system cannot find the path specified.\r\n"},
    {ERROR_TOO_MANY_OPEN_FILES, u"The system cannot open the file.\r\n"},
    {ERROR_ACCESS_DENIED, u"Access is denied.\r\n"},
    {ERROR_INVALID_HANDLE, u"The handle is invalid.\r\n"},
    {ERROR_NOT_ENOUGH_MEMORY, u"Not enough memory resources are available to process this command.\r\n"},
    {ERROR_INVALID_DATA, u"The data is invalid.\r\n"},
    {ERROR_OUTOFMEMORY, u"Not enough memory resources are available to complete this operation.\r\n"},
    {ERROR_WRITE_PROTECT, u"The media is write protected.\r\n"},
    {ERROR_SHARING_VIOLATION, u"The process cannot access the file because it is being used by another process.\r\n"},
    {ERROR_HANDLE_DISK_FULL, u"The disk is full.\r\n"},
    {ERROR_NOT_SUPPORTED, u"The request is not supported.\r\n"},
    {ERROR_FILE_EXISTS, u"The file exists.\r\n"},
    {ERROR_INVALID_PARAMETER, u"The parameter is incorrect.\r\n"},
    {ERROR_DISK_FULL, u"There is not enough space on the disk.\r\n"},
    {ERROR_CALL_NOT_IMPLEMENTED, u"This function is not supported on this system.\r\n"},
    {ERROR_INSUFFICIENT_BUFFER, u"The data area passed to a system call is too small.\r\n"},
    {ERROR_INVALID_NAME, u"The filename, directory name, or volume label syntax is incorrect.\r\n"},
    {ERROR_MOD_NOT_FOUND, u"The specified module could not be found.\r\n"},
    {ERROR_PROC_NOT_FOUND, u"The specified procedure could not be found.\r\n"},
    {ERROR_DIR_NOT_EMPTY, u"The directory is not empty.\r\n"},
    {ERROR_ALREADY_EXISTS, u"Cannot create a file when that file already exists.\r\n"},
    {ERROR_BAD_EXE_FORMAT, u"%1 is not a valid application.\r\n"},
    {ERROR_FILENAME_EXCED_RANGE, u"The filename or extension is too long.\r\n"},
    {ERROR_MORE_DATA, u"More data is available.\r\n"},
    {ERROR_NO_MORE_ITEMS, u"No more data is available.\r\n"},
    {ERROR_DLL_INIT_FAILED, u"A dynamic link library (DLL) initialization routine failed.\r\n"},
    {ERROR_CANCELLED, u"The operation was canceled by the user.\r\n"},
    {ERROR_RESOURCE_NAME_NOT_FOUND, u"The specified resource name cannot be found in the image file.\r\n"},
};

std::u16string SystemMessageText(DWORD dwCode)
{
    // The loader's text says why this thread's load was refused, so it is preferred to the general
    // text, which has a %1 nobody fills in.
    if (dwCode == ERROR_BAD_EXE_FORMAT && !t_strLoaderMessage.empty())
        return t_strLoaderMessage + u"\r\n";
    for (const CSystemMessage& message : kSystemMessages)
        if (message.dwCode == dwCode)
            return message.pszText;
    return {};
}

} // namespace

} // namespace lumora::module

HMODULE LoadLibrary(LPCWSTR pszFileName) { return lumora::module::LoadAndStartModule(pszFileName); }

HMODULE LoadLibraryA(LPCSTR pszFileName)
{
    if (pszFileName == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return nullptr;
    }
    const CString strName(pszFileName);
    return lumora::module::LoadAndStartModule(strName.GetString());
}

BOOL FreeLibrary(HMODULE hModule)
{
    void* pLibrary = nullptr;
    bool bGone = false;
    std::string strPath;
    {
        std::lock_guard<std::mutex> lock(lumora::module::g_moduleMutex);
        auto it = lumora::module::g_modules.find(hModule);
        // Null means the executable in the lookups, but here it is an invalid handle.
        if (hModule == nullptr || it == lumora::module::g_modules.end()) {
            SetLastError(ERROR_INVALID_HANDLE);
            return FALSE;
        }
        lumora::module::CModuleRecord& record = *it->second;
        if (record.bExecutable)
            return TRUE;
        pLibrary = record.pLibrary;
        if (--record.nRefs == 0) {
            // The path is copied out first: erasing the map entry destroys the record, and
            // CloseLibrary still needs the path.
            strPath = record.strPath;
            lumora::module::g_modulesByLibrary.erase(pLibrary);
            lumora::module::g_modules.erase(it);
            bGone = true;
        }
    }
    // Other loads remain, so only this call's dlopen count is returned and the handle stays valid.
    if (!bGone) {
        ::dlclose(pLibrary);
        return TRUE;
    }
    // Both clean-up steps run after the mutex is released and the record is gone, so the handle
    // can no longer be looked up while the library closes.
    lumora::module::ForgetStringTable(hModule);
    lumora::module::CloseLibrary(pLibrary, strPath);
    return TRUE;
}

FARPROC GetProcAddress(HMODULE hModule, LPCSTR pszProcName)
{
    void* pLibrary = nullptr;
    {
        std::lock_guard<std::mutex> lock(lumora::module::g_moduleMutex);
        const lumora::module::CModuleRecord* pRecord = lumora::module::FindRecordLocked(hModule);
        if (pRecord == nullptr || pszProcName == nullptr) {
            SetLastError(pRecord == nullptr ? ERROR_INVALID_HANDLE : ERROR_INVALID_PARAMETER);
            return nullptr;
        }
        pLibrary = pRecord->pLibrary;
    }
    void* pSymbol = nullptr;
    // A name whose pointer value fits in 16 bits is an ordinal, not a string, and must not be read
    // through. It is looked up in a table that the library exports.
    if (IS_INTRESOURCE(pszProcName)) {
        const auto nOrdinal = static_cast<DWORD>(reinterpret_cast<ULONG_PTR>(pszProcName));
        const auto* pTable = static_cast<const LUMORA_ORDINAL_TABLE*>(::dlsym(pLibrary, kLumoraOrdinalTableSymbol));
        // Testing the base first keeps the unsigned subtraction from wrapping. With nBase 100 and
        // nCount 5, ordinal 103 takes entry 3, while 105 gives 5 and is refused.
        if (pTable != nullptr && nOrdinal >= pTable->nBase && nOrdinal - pTable->nBase < pTable->nCount)
            pSymbol = reinterpret_cast<void*>(pTable->pFunctions[nOrdinal - pTable->nBase]);
    } else {
        pSymbol = ::dlsym(pLibrary, pszProcName);
    }
    if (pSymbol == nullptr) {
        SetLastError(ERROR_PROC_NOT_FOUND);
        return nullptr;
    }
    return reinterpret_cast<FARPROC>(pSymbol);
}

DWORD GetModuleFileName(HMODULE hModule, LPWSTR pszFileName, DWORD nSize)
{
    std::string strPath;
    {
        std::lock_guard<std::mutex> lock(lumora::module::g_moduleMutex);
        const lumora::module::CModuleRecord* pRecord = lumora::module::FindRecordLocked(hModule);
        if (pRecord == nullptr) {
            SetLastError(ERROR_MOD_NOT_FOUND);
            return 0;
        }
        strPath = pRecord->strPath;
    }
    if (pszFileName == nullptr || nSize == 0) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    const CString strWide = Utf8ToUtf16(strPath);
    const auto nLength = static_cast<DWORD>(strWide.GetLength());
    // One unit is kept for the terminator. A path of 10 units in a buffer of 5 is cut to 4, and
    // the call returns 5 with ERROR_INSUFFICIENT_BUFFER; a path that fits returns its length
    // without the terminator.
    const DWORD nCopied = nLength < nSize ? nLength : nSize - 1;
    std::memcpy(pszFileName, strWide.GetString(), nCopied * sizeof(WCHAR));
    pszFileName[nCopied] = 0;
    if (nCopied < nLength) {
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return nSize;
    }
    return nCopied;
}

// Finds a loaded module by file name alone, ignoring case and any folder in the name. It adds no
// count, so the result must not be passed to FreeLibrary on its own account.
HMODULE GetModuleHandle(LPCWSTR pszModuleName)
{
    std::lock_guard<std::mutex> lock(lumora::module::g_moduleMutex);
    if (pszModuleName == nullptr)
        return lumora::module::ExecutableHandleLocked();
    CString strWanted(pszModuleName);
    const int nSlash = std::max(strWanted.ReverseFind(u'/'), strWanted.ReverseFind(u'\\'));
    strWanted = strWanted.Mid(nSlash + 1);
    if (!strWanted.IsEmpty() && strWanted[strWanted.GetLength() - 1] == u'.')
        strWanted.Delete(strWanted.GetLength() - 1);
    else if (strWanted.Find(u'.') < 0)
        strWanted += u".dll";
    for (const auto& [hModule, pRecord] : lumora::module::g_modules) {
        const CString strPath = Utf8ToUtf16(pRecord->strPath);
        const CString strFile = strPath.Mid(strPath.ReverseFind(u'/') + 1);
        // The executable is never matched by name; a null name is the way to its handle.
        if (!pRecord->bExecutable && strFile.CompareNoCase(strWanted) == 0)
            return hModule;
    }
    SetLastError(ERROR_MOD_NOT_FOUND);
    return nullptr;
}

DWORD FormatMessage(DWORD dwFlags, LPCVOID, DWORD dwMessageId, DWORD, LPWSTR pBuffer, DWORD nSize, void*)
{
    const bool bFromSystem = (dwFlags & FORMAT_MESSAGE_FROM_SYSTEM) != 0;
    const bool bOtherSource = (dwFlags & (FORMAT_MESSAGE_FROM_STRING | FORMAT_MESSAGE_FROM_HMODULE)) != 0;
    if (!bFromSystem || bOtherSource || pBuffer == nullptr) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const std::u16string strText = lumora::module::SystemMessageText(dwMessageId);
    if (strText.empty()) {
        SetLastError(ERROR_MR_MID_NOT_FOUND);
        return 0;
    }
    // Inserts are not expanded, so a text with a percent sign is refused unless the caller asks
    // for it raw with FORMAT_MESSAGE_IGNORE_INSERTS.
    if (strText.find(u'%') != std::u16string::npos && (dwFlags & FORMAT_MESSAGE_IGNORE_INSERTS) == 0) {
        SetLastError(ERROR_INVALID_PARAMETER);
        return 0;
    }
    const auto nLength = static_cast<DWORD>(strText.size());
    WCHAR* pszOut = pBuffer;
    // In this mode pBuffer is really the address of a pointer that receives the new block, and
    // nSize is a minimum size in characters. The caller owns the block and frees it with
    // LocalFree.
    if ((dwFlags & FORMAT_MESSAGE_ALLOCATE_BUFFER) != 0) {
        const DWORD nUnits = std::max(nLength + 1, nSize);
        pszOut = static_cast<WCHAR*>(LocalAlloc(LMEM_FIXED, nUnits * sizeof(WCHAR)));
        if (pszOut == nullptr) {
            SetLastError(ERROR_NOT_ENOUGH_MEMORY);
            return 0;
        }
        *reinterpret_cast<LPWSTR*>(pBuffer) = pszOut;
    } else if (nSize <= nLength) {
        // The text and its terminator must both fit, and nothing is cut. "Access is denied." with
        // its line end has 19 units, so nSize 19 fails and 20 is enough.
        SetLastError(ERROR_INSUFFICIENT_BUFFER);
        return 0;
    }
    std::memcpy(pszOut, strText.data(), nLength * sizeof(WCHAR));
    pszOut[nLength] = 0;
    return nLength;
}

// Returns a copy made under the mutex, so it stays usable after the module is freed. An unknown
// handle gives an empty string and sets no error.
std::string lumora::ModulePathUtf8(HMODULE hModule)
{
    std::lock_guard<std::mutex> lock(lumora::module::g_moduleMutex);
    const lumora::module::CModuleRecord* pRecord = lumora::module::FindRecordLocked(hModule);
    return pRecord != nullptr ? pRecord->strPath : std::string();
}

// Null means either an unknown handle or a missing symbol. The search runs after the mutex is
// released, so the caller must keep the module loaded during the call.
void* lumora::ModuleSymbol(HMODULE hModule, const char* pszSymbol)
{
    void* pLibrary = nullptr;
    {
        std::lock_guard<std::mutex> lock(lumora::module::g_moduleMutex);
        const lumora::module::CModuleRecord* pRecord = lumora::module::FindRecordLocked(hModule);
        if (pRecord == nullptr)
            return nullptr;
        pLibrary = pRecord->pLibrary;
    }
    return ::dlsym(pLibrary, pszSymbol);
}
