#pragma once
// The update state of the program: where files come from and go, the entries still to update
// and the worker that fetches them. The dialog's thread and the worker share it under one lock;
// the worker reports to the dialog only by posting WM_UPDATE_PROGRESS.

#include <atomic>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "helpers/net/HttpsTransfer.h"
#include "helpers/updater/UpdateDownload.h"
#include "helpers/updater/UpdateInstall.h"
#include "helpers/updater/UpdateList.h"
#include "platform/base/WinTypes.h"

namespace fenwold {

inline constexpr UINT WM_UPDATE_PROGRESS = 0x0400 + 500;  // WM_USER + 500
enum ProgressCode : WPARAM {
    kFileBegins = 0,
    kDownloadAccepted = 1,
    kBlockReceived = 2,
    kDownloadEnded = 3,
    kListBegins = 5,
    kAllReady = 6,
    kFileFailed = 8,
    kListFetched = 10,  // the list's fetch ended; lParam: its FetchOutcome
};

inline constexpr char kServerFolder[] = "/Lumora60Update/";
inline constexpr char kListName[] = "updatelist.csv";
inline constexpr char kSignatureName[] = "updatelist.csv.sig";
inline constexpr uint64_t kMaxListBytes = 4 * 1024 * 1024;

// Where the update comes from and goes.
struct UpdaterSetup {
    std::string strHost;          // the update server, "name" or "name:port"
    std::string strCaFile;        // the authorities trusted for it; empty: the system's
    std::string strPublicKeyPem;  // the key the list's signature is checked with
    std::string strDestination;   // the program folder (native, with a trailing "/")
    std::string strTempRoot;      // the folder the private staging folder is made in
    std::string strLockFolder;    // a folder only the user can write, for the single-run lock
    long nConnectTimeoutMs = 10000;
    DownloadTime time;            // how long the list and each file may take
    uint64_t nMaxUnpacked = 256ull * 1024 * 1024;  // a file that unpacks past this fails
};

enum class FetchOutcome {
    NeedsUpdate,   // the entries hold the files to update
    UpToDate,      // a verified list, every file current
    Network,       // the server could not be reached
    Refused,       // the server's answer was refused: another status, size or form than asked
    TooSlow,       // the list took longer than its size allows
    Stopped,       // the user ended the run while the list was fetched
    Certificate,   // the server's certificate did not verify
    BadSignature,  // the list's signature is missing or does not match its bytes
    BadList,       // a verified list that is not a list (no byte order mark)
    UnsafeList,    // an entry whose paths leave their folders or that is malformed
    NotWritable,   // a folder an update must write cannot be written
    NoStaging,     // no private staging folder could be made
};

class CUpdate {
public:
    explicit CUpdate(UpdaterSetup setup);
    virtual ~CUpdate();
    CUpdate(const CUpdate&) = delete;
    CUpdate& operator=(const CUpdate&) = delete;

    FetchOutcome FetchUpdateList();
    // Fetches the list on the worker, which then posts kListFetched with the outcome.
    bool StartListWorker(HWND hDialog);
    // True once a list fetch ended, whatever its outcome.
    bool HasFetchedList() const { return m_bListFetched; }

    // Starts the worker that prepares every file, reporting to hDialog.
    bool StartWorker(HWND hDialog);
    // The journal of the install, in the program folder.
    std::string JournalFile() const;
    bool IsWorkerRunning() const;
    // Asks a running worker to stop and waits for it.
    void StopWorker();

    // The worker's work, also callable directly: 1 when every file was downloaded, unpacked
    // and verified.
    int UpdateAllFiles();
    // Bytes downloaded for entry i, 0 on failure.
    uint64_t UpdateOneFile(int i);

    // Puts every prepared file in place (see UpdateInstall.h).
    InstallResult InstallUpdatedFiles() const;
    // The installed files, for the search for processes that hold them.
    std::vector<std::string> TargetFiles() const;

    // Copies for the dialog, taken under the lock.
    std::vector<UpdateEntry> Entries() const;
    int CurrentIndex() const;
    const std::string& Host() const { return m_setup.strHost; }
    const std::string& StagingFolder() const { return m_strStaging; }

private:
    std::string Url(const std::string& strPath) const;
    helpersnet::TransferLimits Limits() const;
    bool MakeStaging();
    bool StartThread(HWND hDialog, void (CUpdate::*pfnWork)());
    void FetchOnWorker();
    void UpdateOnWorker();
    FetchOutcome ReadVerifiedList(std::vector<UpdateEntry>& arrEntries);
    FetchOutcome CheckFolders(const std::vector<UpdateEntry>& arrEntries) const;
    std::string InstalledFile(const UpdateEntry& entry) const;
    std::string StagedFile(const UpdateEntry& entry) const;
    void Post(WPARAM nCode, LPARAM nValue) const;
    void NoteAccepted(int i, int64_t nSize);
    void NoteReceived(int i, uint64_t nReceived, uint64_t nStartTicks);

    const UpdaterSetup m_setup;
    std::string m_strStaging;  // fresh, private to this run (0700), with a trailing "/"
    mutable std::mutex m_mutex;
    std::thread m_worker;
    std::atomic<bool> m_bWorkerRunning{false};
    std::atomic<bool> m_bStop{false};
    std::atomic<bool> m_bListFetched{false};
    HWND m_hDialog = nullptr;
    std::vector<UpdateEntry> m_arrEntries;
    int m_nCurrent = -1;
};

// Removes the staging folders that dead runs of this user left in strTempRoot; to be called
// only while the single-run lock is held, when no other run of the user can own one.
void RemoveDeadStaging(const std::string& strTempRoot);

}  // namespace fenwold
