/*
 * Fetches the signed update list, keeps the entries whose installed files differ, downloads and
 * checks those files in a private staging folder, and hands them to InstallFiles. Fetching and
 * downloading run on one worker thread at a time, which reports to the dialog by posted messages.
 * The entries, the current index and the dialog handle are shared under m_mutex, while atomic
 * flags carry the stop request and the worker's state. The list must be fetched before files are
 * updated, and the files updated before they are installed.
 */
#include "helpers/updater/Update.h"

#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "helpers/updater/FileDigest.h"
#include "helpers/updater/GzipModule.h"
#include "helpers/updater/ListSignature.h"
#include "helpers/updater/UpdateDownload.h"
#include "platform/base/String.h"
#include "platform/ui/MessageQueue.h"
#include "platform/ui/WinUser.h"

namespace fenwold {

namespace {

namespace fs = std::filesystem;

std::string Utf8(const std::u16string& str) { return Utf16ToUtf8(str.c_str(), static_cast<int>(str.size())); }

bool ReadFile(const std::string& strPath, std::string& strBytes)
{
    std::ifstream file(strPath, std::ios::binary);
    if (!file)
        return false;
    strBytes.assign(std::istreambuf_iterator<char>(file), std::istreambuf_iterator<char>());
    return !file.bad();
}

constexpr char kStagingPrefix[] = "QXUpdate-";

// Callers test m_bStop before they come here, so a transfer the user stopped is not reported as a
// network failure.
FetchOutcome FromTransfer(helpersnet::TransferFailure failure)
{
    switch (failure) {
    case helpersnet::TransferFailure::Certificate: return FetchOutcome::Certificate;
    case helpersnet::TransferFailure::Status:
    case helpersnet::TransferFailure::Size: return FetchOutcome::Refused;
    case helpersnet::TransferFailure::Timeout: return FetchOutcome::TooSlow;
    default: return FetchOutcome::Network;
    }
}

uint64_t Ticks()
{
    // The steady clock is used because only differences count; a change of the system time must
    // not distort the rate.
    return static_cast<uint64_t>(std::chrono::duration_cast<std::chrono::milliseconds>(
                                     std::chrono::steady_clock::now().time_since_epoch())
                                     .count());
}

}  // namespace

CUpdate::CUpdate(UpdaterSetup setup) : m_setup(std::move(setup)) {}

CUpdate::~CUpdate()
{
    // The worker must end first: it uses the members and writes into the staging folder removed
    // below.
    StopWorker();
    // The staging folder was this run's alone: nothing of it is kept.
    if (!m_strStaging.empty()) {
        std::error_code error;
        fs::remove_all(m_strStaging, error);
    }
}

std::string CUpdate::Url(const std::string& strPath) const
{
    return "https://" + m_setup.strHost + kServerFolder + strPath;
}

helpersnet::TransferLimits CUpdate::Limits() const
{
    helpersnet::TransferLimits limits;
    limits.strCaFile = m_setup.strCaFile;
    limits.nConnectTimeoutMs = m_setup.nConnectTimeoutMs;
    return limits;
}

bool CUpdate::MakeStaging()
{
    // A second fetch by the same object reuses the folder. The member is set only once the folder
    // exists, so empty means there is nothing for the destructor to remove.
    if (!m_strStaging.empty())
        return true;
    std::string strTemplate = (fs::path(m_setup.strTempRoot) / (std::string(kStagingPrefix) + "XXXXXX")).string();
    if (::mkdtemp(strTemplate.data()) == nullptr)  // made 0700, under a name nobody had
        return false;
    m_strStaging = strTemplate + "/";
    return true;
}

// Downloads the list and its signature, and parses the list only after the signature holds.
// NeedsUpdate means here only that the list was accepted; FetchUpdateList does the comparing with
// installed files. arrEntries is left alone on each failure.
FetchOutcome CUpdate::ReadVerifiedList(std::vector<UpdateEntry>& arrEntries)
{
    const std::string strList = m_strStaging + kListName;
    const std::string strSignature = m_strStaging + kSignatureName;
    DownloadProgress progress;
    progress.pStop = &m_bStop;
    const DownloadResult list = DownloadToFile(Url(kListName), strList, -1, kMaxListBytes, Limits(), m_setup.time, progress);
    if (m_bStop)
        return FetchOutcome::Stopped;
    if (!list.Ok())
        return FromTransfer(list.failure);
    const DownloadResult signature =
        DownloadToFile(Url(kSignatureName), strSignature, -1, 1024, Limits(), m_setup.time, progress);
    if (m_bStop)
        return FetchOutcome::Stopped;
    if (!signature.Ok()) {
        const FetchOutcome outcome = FromTransfer(signature.failure);
        // Without its signature the list counts as unsigned: a refused request for it, for
        // instance, becomes BadSignature. Only certificate trouble and a timeout keep their own
        // outcome.
        return outcome == FetchOutcome::Certificate || outcome == FetchOutcome::TooSlow ? outcome : FetchOutcome::BadSignature;
    }
    std::string strListBytes, strSignatureBytes;
    if (!ReadFile(strList, strListBytes) || !ReadFile(strSignature, strSignatureBytes))
        return FetchOutcome::Network;
    // The bytes verified are the very ones parsed below; reading the file again in between would
    // break that link.
    if (!VerifyListSignature(strListBytes, strSignatureBytes, m_setup.strPublicKeyPem))
        return FetchOutcome::BadSignature;
    ListResult result = ReadUpdateList(strListBytes);
    if (result.error == ListError::NoByteOrderMark)
        return FetchOutcome::BadList;
    if (result.error == ListError::UnsafeEntry)
        return FetchOutcome::UnsafeList;
    arrEntries = std::move(result.arrEntries);
    return FetchOutcome::NeedsUpdate;
}

FetchOutcome CUpdate::CheckFolders(const std::vector<UpdateEntry>& arrEntries) const
{
    for (const UpdateEntry& entry : arrEntries) {
        const std::string strSubfolder = NativeSubfolder(entry.strLocalSubfolder);
        // A link in a folder's or the file's place would let the update write elsewhere.
        if (!StaysBelow(m_setup.strDestination, strSubfolder) || !IsReplaceableTarget(InstalledFile(entry)))
            return FetchOutcome::UnsafeList;
        // The nearest folder that exists must take new files.
        fs::path folder = fs::path(m_setup.strDestination) / strSubfolder;
        // Climbs to the nearest existing folder: if only "/opt/app" exists of "/opt/app/a/b", that
        // one is tested. The root is its own parent, which ends the loop. Making a file in a
        // folder takes both write and search permission.
        std::error_code error;
        while (!fs::exists(folder, error) && folder.has_parent_path() && folder != folder.parent_path())
            folder = folder.parent_path();
        if (::access(folder.c_str(), W_OK | X_OK) != 0)
            return FetchOutcome::NotWritable;
    }
    return FetchOutcome::NeedsUpdate;
}

std::string CUpdate::InstalledFile(const UpdateEntry& entry) const
{
    // The parts are simply joined, so strDestination must end in a slash, as Main.cpp sets it.
    return m_setup.strDestination + NativeSubfolder(entry.strLocalSubfolder) + Utf8(entry.strLocalName);
}

std::string CUpdate::StagedFile(const UpdateEntry& entry) const
{
    // Staging repeats the subfolders of the destination, so files of the same name in different
    // folders do not collide.
    return m_strStaging + NativeSubfolder(entry.strLocalSubfolder) + Utf8(entry.strLocalName);
}

FetchOutcome CUpdate::FetchUpdateList()
{
    // Sets the flag on each way out. Declared first, it is destroyed last, so when the flag turns
    // true the entries are already stored and the mutex is free.
    const struct Fetched {
        std::atomic<bool>& bFlag;
        ~Fetched() { bFlag = true; }
    } fetched{m_bListFetched};
    if (!MakeStaging())
        return FetchOutcome::NoStaging;
    std::vector<UpdateEntry> arrEntries;
    FetchOutcome outcome = ReadVerifiedList(arrEntries);
    if (outcome != FetchOutcome::NeedsUpdate)
        return outcome;
    // Drops the files that are already current. Going backwards, an erase moves only entries
    // already checked: of three, erasing index 1 moves index 2 down, and index 0 comes next. A
    // missing file has an empty digest, which matches nothing, so it stays in the list.
    for (size_t i = arrEntries.size(); i-- > 0;) {
        if (DigestsEqual(Sha256FileHex(InstalledFile(arrEntries[i])), arrEntries[i].strDigest))
            arrEntries.erase(arrEntries.begin() + static_cast<std::ptrdiff_t>(i));
    }
    if (arrEntries.empty())
        return FetchOutcome::UpToDate;
    outcome = CheckFolders(arrEntries);
    if (outcome != FetchOutcome::NeedsUpdate)
        return outcome;
    // Stored only after all checks passed; a failed fetch leaves the earlier entries as they were.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_arrEntries = std::move(arrEntries);
    return FetchOutcome::NeedsUpdate;
}

void CUpdate::Post(WPARAM nCode, LPARAM nValue) const
{
    HWND hDialog = nullptr;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        hDialog = m_hDialog;
    }
    // Posted after the mutex is released, so nothing the call does runs under it. Without a dialog
    // the work goes on and the message is dropped.
    if (hDialog != nullptr)
        ::PostMessageW(hDialog, WM_UPDATE_PROGRESS, nCode, nValue);
}

// Waits for an earlier worker without setting m_bStop, so one still busy is waited for to its end;
// call StopWorker first to cut it short. False means no thread could be started.
bool CUpdate::StartThread(HWND hDialog, void (CUpdate::*pfnWork)())
{
    // One worker at a time: a list worker that posted its outcome is ending, and is waited for.
    if (m_worker.joinable())
        m_worker.join();
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_hDialog = hDialog;
    }
    // Both flags are set after the join, when no old worker can read or change them, and before
    // the new thread starts, so that its own final false is not overwritten.
    m_bStop = false;
    m_bWorkerRunning = true;
    try {
        m_worker = std::thread([this, pfnWork] {
            lumora::ui::CPostSourceScope posting;
            (this->*pfnWork)();
            // Cleared after the last message is posted, so a dialog handling that message may
            // still see the worker as running.
            m_bWorkerRunning = false;
        });
    } catch (const std::system_error&) {
        m_bWorkerRunning = false;
        return false;
    }
    return true;
}

void CUpdate::FetchOnWorker()
{
    const FetchOutcome outcome = FetchUpdateList();
    Post(kListFetched, static_cast<LPARAM>(outcome));
}

void CUpdate::UpdateOnWorker()
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        m_nCurrent = -1;
    }
    (void)UpdateAllFiles();
    // UpdateAllFiles resets the index only on success; this covers a failed or stopped run.
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nCurrent = -1;
}

bool CUpdate::StartListWorker(HWND hDialog) { return StartThread(hDialog, &CUpdate::FetchOnWorker); }

bool CUpdate::StartWorker(HWND hDialog) { return StartThread(hDialog, &CUpdate::UpdateOnWorker); }

std::string CUpdate::JournalFile() const { return m_setup.strDestination + kInstallJournal; }

bool CUpdate::IsWorkerRunning() const { return m_bWorkerRunning; }

void CUpdate::StopWorker()
{
    // The flag stays set until StartThread clears it. Downloads are given a pointer to it, but
    // unpacking and hashing are not, so the join may wait for those to finish.
    m_bStop = true;
    if (m_worker.joinable())
        m_worker.join();
}

// Returns 1 when all entries are staged and checked, and 0 at the first failure, on a stop, or
// when there are no entries, in which case no message is posted. A stop is reported as kFileFailed
// too.
int CUpdate::UpdateAllFiles()
{
    size_t nEntries = 0;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        nEntries = m_arrEntries.size();
    }
    if (nEntries == 0)
        return 0;
    Post(kListBegins, 0);
    for (size_t i = 0; i < nEntries; ++i) {
        if (m_bStop || UpdateOneFile(static_cast<int>(i)) == 0) {
            Post(kFileFailed, 0);
            return 0;
        }
    }
    Post(kAllReady, 0);
    std::lock_guard<std::mutex> lock(m_mutex);
    m_nCurrent = -1;
    return 1;
}

void CUpdate::NoteAccepted(int i, int64_t nSize)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        // i is not checked here: UpdateOneFile has done so before it hands out this callback.
        UpdateEntry& entry = m_arrEntries[static_cast<size_t>(i)];
        entry.nDownloadSize = static_cast<int32_t>(nSize);
        entry.nStartTime = static_cast<int64_t>(::time(nullptr));
    }
    Post(kDownloadAccepted, static_cast<LPARAM>(nSize));
}

void CUpdate::NoteReceived(int i, uint64_t nReceived, uint64_t nStartTicks)
{
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        UpdateEntry& entry = m_arrEntries[static_cast<size_t>(i)];
        entry.nReceived = static_cast<uint32_t>(nReceived);
        // The rate is the average since the start: 500000 bytes after 2000 ms give 250000 bytes a
        // second, and with 1000000 bytes left nRemaining is 4 seconds. When no millisecond has
        // passed, the count itself serves as the rate, which avoids dividing by zero.
        const uint64_t nElapsed = Ticks() - nStartTicks;
        entry.nRate = static_cast<uint32_t>(nElapsed == 0 ? nReceived : nReceived * 1000 / nElapsed);
        // An unknown size, or more bytes than announced, gives 0; the unsigned subtraction would
        // otherwise wrap to a huge number.
        const uint64_t nLeft = entry.nDownloadSize > 0 && nReceived < static_cast<uint64_t>(entry.nDownloadSize)
                                   ? static_cast<uint64_t>(entry.nDownloadSize) - nReceived
                                   : 0;
        entry.nRemaining = entry.nRate == 0 ? 0 : static_cast<uint32_t>(nLeft / entry.nRate);  // no rate: no estimate
    }
    Post(kBlockReceived, static_cast<LPARAM>(nReceived));
}

uint64_t CUpdate::UpdateOneFile(int i)
{
    // Works on a copy, so the mutex is not held during the download and unpacking.
    UpdateEntry entry;
    {
        std::lock_guard<std::mutex> lock(m_mutex);
        if (i < 0 || static_cast<size_t>(i) >= m_arrEntries.size())
            return 0;
        entry = m_arrEntries[static_cast<size_t>(i)];
        m_nCurrent = i;
    }
    Post(kFileBegins, i);
    const std::string strUnpacked = StagedFile(entry);
    // Adds what the server name has beyond the local one: for "a.dll" and "a.dll.gz" that is
    // ".gz". The server name must not be the shorter one, or substr throws.
    const std::string strPacked = strUnpacked + Utf8(entry.strServerName.substr(entry.strLocalName.size()));
    std::error_code error;
    fs::create_directories(fs::path(strUnpacked).parent_path(), error);
    ::unlink(strUnpacked.c_str());

    const uint64_t nStartTicks = Ticks();
    DownloadProgress progress;
    progress.accepted = [this, i](int64_t nSize) { NoteAccepted(i, nSize); };
    progress.received = [this, i, nStartTicks](uint64_t nReceived) { NoteReceived(i, nReceived, nStartTicks); };
    progress.pStop = &m_bStop;
    const std::string strPath = Utf8(entry.strServerSubfolder) + Utf8(entry.strServerName);
    const DownloadResult download =
        DownloadToFile(Url(strPath), strPacked, entry.nListedSize, static_cast<uint64_t>(entry.nListedSize), Limits(), m_setup.time, progress);
    // Posted whether or not the download succeeded; after a failure kFileFailed follows from
    // UpdateAllFiles.
    Post(kDownloadEnded, 0);
    if (!download.Ok())
        return 0;
    // The list's digest is that of the unpacked file, so it can be checked only after unpacking. A
    // file that fails is removed from staging.
    const bool bOk = GzipUnpackFile(strPacked, strUnpacked, m_setup.nMaxUnpacked) && DigestsEqual(Sha256FileHex(strUnpacked), entry.strDigest);
    ::unlink(strPacked.c_str());
    if (!bOk) {
        ::unlink(strUnpacked.c_str());
        return 0;
    }
    // UpdateAllFiles takes 0 for failure; an empty download cannot get this far, since
    // GzipUnpackFile refuses an empty file.
    return download.nBytes;
}

std::vector<std::string> CUpdate::TargetFiles() const
{
    std::vector<std::string> arrTargets;
    for (const UpdateEntry& entry : Entries())
        arrTargets.push_back(InstalledFile(entry));
    return arrTargets;
}

// Does not check that staging is complete, so call it only after UpdateAllFiles has succeeded. The
// destructor removes the staged files, so the object must live until this returns.
InstallResult CUpdate::InstallUpdatedFiles() const
{
    std::vector<InstallItem> arrItems;
    for (const UpdateEntry& entry : Entries())
        arrItems.push_back({StagedFile(entry), InstalledFile(entry), entry.strDigest});
    return InstallFiles(arrItems, JournalFile());
}

std::vector<UpdateEntry> CUpdate::Entries() const
{
    // Returns a copy, because the worker goes on changing sizes and rates in the entries.
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_arrEntries;
}

int CUpdate::CurrentIndex() const
{
    std::lock_guard<std::mutex> lock(m_mutex);
    return m_nCurrent;
}

// Removes staging folders that earlier runs left behind. Nothing here tells a folder in use from a
// dead one, so it must run before this run's MakeStaging and while no other run is active.
void RemoveDeadStaging(const std::string& strTempRoot)
{
    std::error_code error;
    for (fs::directory_iterator it(strTempRoot, error); !error && it != fs::directory_iterator(); it.increment(error)) {
        const std::string strName = it->path().filename().string();
        // The name must be the prefix's 9 characters plus the 6 that mkdtemp fills in, 15 in all;
        // sizeof also counts the closing zero, hence the minus 1.
        if (strName.size() != sizeof kStagingPrefix - 1 + 6 || strName.rfind(kStagingPrefix, 0) != 0)
            continue;
        // Only this user's own folders: a link or another user's folder is left alone.
        struct stat st {};
        if (::lstat(it->path().c_str(), &st) != 0 || !S_ISDIR(st.st_mode) || st.st_uid != ::getuid())
            continue;
        // A separate error code, so that a folder that cannot be removed does not end the loop,
        // which stops when error is set.
        std::error_code removeError;
        fs::remove_all(it->path(), removeError);
    }
}

}  // namespace fenwold
