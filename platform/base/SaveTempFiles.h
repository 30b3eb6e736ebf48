#pragma once
// The files every save writes beside its target before renaming them over it. Each name
// records the process that writes it (".lumora-save-<pid>-XXXXXX"), so that a save, an open or
// a start in that folder can remove the ones left by a writer that died before its rename.
// A file with several hard links is saved in place, so that every name keeps it: the complete
// new version waits under ".lumora-link-<pid>-<inode>-XXXXXX" while it is copied over the
// file, and a writer that dies during the copy leaves it for the next one to finish. While the
// copy runs, a marker named after the file's device and inode in the user's data folder points
// at the pending version, so that an open through any of the file's names, in any folder,
// finishes it.

#include <sys/types.h>

#include <string>

namespace lumora {

// The mkstemp template of a save into strFolder by this process.
std::string SaveTempTemplate(const std::string& strFolder);
// The name a complete new version of the file with that inode waits under, from its save file.
std::string LinkedSaveName(const std::string& strFolder, ino_t nInode, const std::string& strTemp);
// Copies one whole file over another in place, truncates and syncs it; 0 or an errno value.
int CopyFileInPlace(int fdFrom, int fdTo);
// Whether a file name is that of a save file (of any writer).
bool IsSaveTempName(const std::string& strName);
// Removes the save files in strFolder whose writer no longer runs, and finishes the in-place
// saves such writers left; returns how many files it removed.
int RemoveAbandonedSaveFiles(const std::string& strFolder);
// The marker of a pending in-place save of the file with this device and inode.
std::string PendingSaveMarker(dev_t nDevice, ino_t nInode);
// Records that the pending version strPending (absolute) is being copied into that file;
// false when the marker could not be made (the save goes on without it).
bool MarkPendingSave(dev_t nDevice, ino_t nInode, const std::string& strPending);
// Removes the marker when it still names strPending.
void UnmarkPendingSave(dev_t nDevice, ino_t nInode, const std::string& strPending);
// Before a file is read: a save into it that a dead writer began from another of its names is
// finished from its pending version. Returns 1 when one was finished, else 0.
int FinishPendingSaveOf(const std::string& strPath);
// Flushes the folder itself, so that a rename into it survives a crash; 0 or an errno value.
int SyncSaveFolder(const std::string& strFolder);
// The folder of a native path ("." when it has none).
std::string SaveFolderOf(const std::string& strPath);

}  // namespace lumora
