/*
 * Loads Halvex.dll on demand and calls two of its exports by name, one taking a resource module
 * and one a message page's URL. A single shared CMessageLibrary keeps the module handle and the
 * lookup state. Load has to come first, since the calls that use the library do not load it
 * themselves.
 */
#include "app/MessageLibrary.h"

#include <cstdlib>

#include "platform/base/MessageBox.h"
#include "platform/base/Resource.h"

namespace {

const StringTableEntry kMessageLibraryStrings[] = {
    {kIdsSystemFilesIncomplete, u"严重错误\n\n　　系统文件不全，请重新安装！"},
};
LUMORA_REGISTER_STRINGS(kMessageLibraryStrings);

} // namespace

HMODULE CMessageLibrary::Load()
{
    if (m_hModule == nullptr)
        m_hModule = ::LoadLibrary(u"Halvex.dll");
    return m_hModule;
}

void CMessageLibrary::Unload()
{
    if (m_hModule != nullptr)
        (void)::FreeLibrary(m_hModule);
    m_hModule = nullptr;
    // The pointer leads into the freed module, so it is dropped with the handle; clearing the
    // flags allows a new lookup and another popup after the next Load.
    m_pfnSetUIRes = nullptr;
    m_bLookedUp = false;
    m_bPopupAsked = false;
}

void CMessageLibrary::SetMessageLibraryUIRes(HMODULE hResource)
{
    if (!m_bLookedUp && m_hModule != nullptr) {
        m_pfnSetUIRes = reinterpret_cast<SETUIRESFUNC>(::GetProcAddress(m_hModule, "HALVEXSetDLLUIRes"));
        m_bLookedUp = true;
    }
    // Reached with null both when no library is loaded and when it lacks the export; either way
    // the call does not return.
    if (m_pfnSetUIRes == nullptr) {
        // An incomplete installation is an error, so the process reports failure when it ends.
        AfxMessageBox(kIdsSystemFilesIncomplete, MB_ICONERROR);
        std::exit(kExitSystemFilesIncomplete);
    }
    (void)m_pfnSetUIRes(hResource);
}

CString CMessageLibrary::MessagePageUrl(const CString& strServer)
{
    if (strServer.IsEmpty())
        return CString();
    return CString(u"https://") + strServer + u"/P/msg.html";
}

void CMessageLibrary::PopupMessageWindow(const CString& strServer, CWnd* pParent)
{
    const CString strUrl = MessagePageUrl(strServer);
    if (strUrl.IsEmpty() || m_bPopupAsked || m_hModule == nullptr)
        return;
    // Set before the lookup, so a missing export also uses up the one attempt until Unload.
    m_bPopupAsked = true;
    if (auto pfnPopup = reinterpret_cast<POPUPFUNC>(::GetProcAddress(m_hModule, "HALVEXPopupMsgWindow")))
        (void)pfnPopup(strUrl, pParent);
}

CMessageLibrary* GetMessageLibrary()
{
    static CMessageLibrary s_library;
    return &s_library;
}

void SetMessageLibraryUIRes(HMODULE hResource) { GetMessageLibrary()->SetMessageLibraryUIRes(hResource); }
