#pragma once
// The hidden files a document save writes beside its target before renaming them over it. Each
// name records the process that writes it (".lumora-save-<pid>-XXXXXX"), so that a save or an
// open in that folder can remove the ones left by a writer that died before its rename.

#include <string>

// The mkstemp template of a save into strFolder by this process.
std::string SaveTempTemplate(const std::string& strFolder);
// Removes the save files in strFolder whose writer no longer runs; returns how many it removed.
int RemoveAbandonedSaveFiles(const std::string& strFolder);
// Flushes the folder itself, so that a rename into it survives a crash; 0 or an errno value.
int SyncSaveFolder(const std::string& strFolder);
// The folder of a native path ("." when it has none).
std::string SaveFolderOf(const std::string& strPath);
