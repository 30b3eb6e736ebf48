/*
 * Gives a fuzz run its own folders and clears up after each input. PrepareFuzzEnvironment does its
 * work on the first call and returns the same path afterwards, so anything may call it again.
 * OpenImageOnce opens an image in a document that lives for that call, and CFuzzInputScope empties
 * the shared host records and temporary wrapper maps when it ends.
 */
#include "fuzz/FuzzSetup.h"

#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <memory>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/TempFileList.h"
#include "framework/TypeRegistration.h"
#include "platform/base/Path.h"
#include "platform/gdi/DC.h"
#include "platform/host/HeadlessHost.h"
#include "platform/ui/Menu.h"
#include "platform/ui/Wnd.h"

namespace fuzz_setup {

std::string MakeScratchTree()
{
    const char* pszTemp = getenv(lumora::kEnvTempFolder);
    // An empty variable counts as unset. mkdtemp replaces the X's in place, so the string must be
    // writable.
    std::string strTemplate = std::string(pszTemp != nullptr && *pszTemp != 0 ? pszTemp : "/tmp") + "/lumora-fuzz-XXXXXX";
    if (mkdtemp(strTemplate.data()) == nullptr) {
        std::perror("mkdtemp");
        std::abort();
    }
    // The temporary folder's variable is replaced here, so it has to be read above first; the tree
    // itself then lies in the caller's folder.
    const std::pair<const char*, const char*> folders[] = {
        {lumora::kEnvHome, "home"},
        {lumora::kEnvTempFolder, "temp"},
        {lumora::kEnvUserDataFolder, "data"},
        {lumora::kEnvCommonDataFolder, "common"},
        {lumora::kEnvConfigFolder, "config"},
    };
    for (const auto& [pszVariable, pszName] : folders) {
        const std::string strFolder = strTemplate + "/" + pszName;
        std::filesystem::create_directories(strFolder);
        setenv(pszVariable, strFolder.c_str(), 1);
    }
    return strTemplate;
}

void RemoveScratchTree()
{
    // With an error code remove_all reports failure without throwing, which at exit would end the
    // program.
    std::error_code error;
    std::filesystem::remove_all(PrepareFuzzEnvironment(), error);
}

} // namespace fuzz_setup

const std::string& PrepareFuzzEnvironment()
{
    // Never destroyed: the exit handler that removes the tree still reads it.
    static const std::string* pRoot = [] {
        auto* pFolder = new std::string(fuzz_setup::MakeScratchTree());
        // Runs after the folder variables are set, so that registration already sees the scratch
        // tree.
        RegisterObjectTypes();
        return pFolder;
    }();
    // The comma expression registers the handler once and yields true for the static.
    static const bool bCleanupRegistered = (std::atexit(fuzz_setup::RemoveScratchTree), true);
    (void)bCleanupRegistered;
    return *pRoot;
}

BOOL OpenImageOnce(const BYTE* pData, UINT nSize)
{
    PrepareFuzzEnvironment();
    CQLDoc doc;
    BOOL bOpened = FALSE;
    {
        // The inner block destroys the document data before its files are deleted below, and while
        // doc, which it points to, still exists.
        auto pDocData = std::make_unique<CDocData>(&doc);
        if (pDocData->InitNewDocument())
            bOpened = OpenDocumentImage(*pDocData, pData, nSize);
    }
    // The copies of the files the document held go as they go at the program's exit: nothing
    // of the closed document uses them, and an open leaves no file or list entry behind.
    DeleteClipboardTempFiles();
    CHeadlessHost::Get().ClearMessageBoxes();
    return bOpened;
}

// Locals are destroyed in reverse order, so a scope declared first in a target also clears what
// the later locals' destructors leave.
CFuzzInputScope::~CFuzzInputScope()
{
    CHeadlessHost& host = CHeadlessHost::Get();
    host.ClearMessageBoxes();
    host.ClearPopupMenus();
    host.ClearCommonDialogs();
    host.ClearSoundCalls();
    host.ClearDesktopOpens();
    CWnd::DeleteTempMap();
    CMenu::DeleteTempMap();
    CDC::DeleteTempMap();
}
