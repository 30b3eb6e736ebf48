#pragma once
// The files every save writes beside its target before renaming them over it. Each name
// records the process that writes it (".lumora-save-<pid>-XXXXXX"), so that a save, an open or
// a start in that folder can remove the ones left by a writer that died before its rename.

#include <string>

namespace lumora {

// The mkstemp template of a save into strFolder by this process.
std::string SaveTempTemplate(const std::string& strFolder);
// Whether a file name is that of a save file (of any writer).
bool IsSaveTempName(const std::string& strName);
// Removes the save files in strFolder whose writer no longer runs; returns how many it removed.
int RemoveAbandonedSaveFiles(const std::string& strFolder);
// Flushes the folder itself, so that a rename into it survives a crash; 0 or an errno value.
int SyncSaveFolder(const std::string& strFolder);
// The folder of a native path ("." when it has none).
std::string SaveFolderOf(const std::string& strPath);

}  // namespace lumora
