/*
 * Loads libraries by bare name from the program's folder, remembers their modules and resolves
 * exports from them. A look-up searches the entries already held; on a miss the name and the
 * resulting path are checked before the library is loaded and an entry added. Load and export
 * failures are shown to the user and counted, and start-up takes its result from that count. The
 * base folder has to be set before the first look-up, since it decides where files are taken from.
 */
#include "app/DLLManager.h"

#include "app/MessageLibrary.h"
#include "platform/base/MessageBox.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/base/System.h"

namespace {

constexpr int kSystemTextChars = 512;
constexpr int kModulePathChars = 252;

bool IsLibraryUnderProgramFolder(const CString& strPath)
{
    CString strFolder = lumora::ProgramFolder();
    strFolder.Replace(u'\\', u'/');
    // The closing slash ends the prefix test at a folder boundary: with C:/App/ as the folder,
    // C:/AppData/x.dll does not match.
    if (strFolder.IsEmpty() || strFolder[strFolder.GetLength() - 1] != u'/')
        strFolder += u'/';
    CString strNative = strPath;
    strNative.Replace(u'\\', u'/');
    // A path can start with the folder and still climb out of it, so one with a /../ step is
    // refused too.
    return strNative.Left(strFolder.GetLength()) == strFolder && strNative.Find(u"/../") < 0;
}

bool IsPlainLibraryName(LPCWSTR pszName)
{
    if (pszName == nullptr || *pszName == 0)
        return false;
    const CString strName(pszName);
    // At most 255 units pass, so the name, ".dll" and the terminator fit in 260, and GetFunction
    // can copy the name without a bound of its own.
    return strName.GetLength() < kDLLNameChars - 4 && strName.FindOneOf(u"/\\:") < 0 && strName != u"." &&
           strName != u"..";
}

} // namespace

CDLLManager::~CDLLManager()
{
    // Unloading a module invalidates the export addresses that callers obtained from it.
    for (INT_PTR i = 0; i < m_arrLibraries.GetSize(); ++i) {
        DLL_Name_Handle* pEntry = m_arrLibraries[i];
        if (pEntry->hModule != nullptr)
            ::FreeLibrary(pEntry->hModule);
        delete pEntry;
    }
    m_arrLibraries.RemoveAll();
}

void CDLLManager::SetBaseFolder(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return;
    int nLength = 0;
    while (nLength < kDLLBaseFolderChars - 1 && pszPath[nLength] != 0)
        ++nLength;
    // C:/App/run.exe gives C:/App/. Without a separator the cut is 0 and the folder becomes empty,
    // which sends LoadNamedLibrary to the program folder instead.
    int nCut = nLength;
    while (nCut > 0 && !lumora::IsPathSeparator(pszPath[nCut - 1]))
        --nCut;
    for (int i = 0; i < nCut; ++i)
        m_szBaseFolder[i] = pszPath[i];
    m_szBaseFolder[nCut] = 0;
}

HMODULE CDLLManager::FindModule(LPCWSTR pszName) const
{
    if (pszName == nullptr)
        return nullptr;
    for (INT_PTR i = 0; i < m_arrLibraries.GetSize(); ++i)
        if (CString(m_arrLibraries[i]->szName).CompareNoCase(pszName) == 0)
            return m_arrLibraries[i]->hModule;
    return nullptr;
}

FARPROC CDLLManager::GetFunction(LPCWSTR pszLibrary, LPCSTR pszExport)
{
    HMODULE hModule = FindModule(pszLibrary);
    if (hModule == nullptr) {
        hModule = LoadNamedLibrary(pszLibrary);
        // Nothing is stored for a failed load, so the next request tries and reports again.
        if (hModule == nullptr) {
            ReportLoadFailure(pszLibrary);
            return nullptr;
        }
        auto* pEntry = new DLL_Name_Handle;
        const CString strName(pszLibrary);
        for (int i = 0; i < strName.GetLength(); ++i)
            pEntry->szName[i] = strName[i];
        pEntry->hModule = hModule;
        m_arrLibraries.Add(pEntry);
    }
    FARPROC pfn = ::GetProcAddress(hModule, pszExport);
    // A missing export leaves the library loaded and its entry in place.
    if (pfn == nullptr) {
        CString strMessage;
        strMessage.Format(u"Can't find func %S in %s.dll", pszExport != nullptr ? pszExport : "", pszLibrary);
        AfxMessageBox(strMessage);
        ++m_nFailures;
    }
    return pfn;
}

// The file is base folder + name + ".dll", and only a file in the program folder or below it
// is ever loaded: the name is never looked up in the current folder or a search path.
HMODULE CDLLManager::LoadNamedLibrary(LPCWSTR pszLibrary)
{
    if (!IsPlainLibraryName(pszLibrary)) {
        // No system call has failed here, so the code that ReportLoadFailure turns into text is
        // set by hand.
        SetLastError(ERROR_INVALID_NAME);
        return nullptr;
    }
    CString strPath = m_szBaseFolder[0] != 0 ? CString(m_szBaseFolder) : lumora::ProgramFolder() + u"/";
    strPath += pszLibrary;
    strPath += u".dll";
    if (PathIsRelativeW(strPath) || !IsLibraryUnderProgramFolder(strPath)) {
        SetLastError(ERROR_ACCESS_DENIED);
        return nullptr;
    }
    return ::LoadLibrary(strPath);
}

void CDLLManager::ReportLoadFailure(LPCWSTR pszLibrary)
{
    // Starts zeroed, so the box shows an empty text when the system has no message for the code.
    WCHAR szSystemText[kSystemTextChars] = {};
    ::FormatMessage(FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS, nullptr, GetLastError(), 0,
                    szSystemText, kSystemTextChars, nullptr);
    ::MessageBox(nullptr, szSystemText, u"Error", MB_OK);
    CString strMessage;
    strMessage.Format(u"Can't load %s.dll", pszLibrary != nullptr ? pszLibrary : u"");
    AfxMessageBox(strMessage);
    ++m_nFailures;
}

CDLLManager* GetDLLManager()
{
    static CDLLManager s_manager;
    return &s_manager;
}

BOOL InitLibraryManager()
{
    WCHAR szModule[kModulePathChars + 1] = {};
    (void)::GetModuleFileName(nullptr, szModule, kModulePathChars + 1);
    // Comes before the load below, so that a library requested through the manager is looked for
    // beside the program.
    GetDLLManager()->SetBaseFolder(szModule);
    (void)GetMessageLibrary()->Load();
    return GetDLLManager()->GetFailureCount() > 0 ? FALSE : TRUE;
}
