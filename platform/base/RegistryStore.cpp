// Keeping each root's tree in step with its store file.

#include "platform/base/RegistryStore.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fcntl.h>
#include <set>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Debug.h"
#include "platform/base/Registry.h"
#include "platform/base/AtomicFile.h"

namespace lumora::registry {

namespace {

// Keeps one key tree in memory per root in step with its store file, across threads and processes.
// Read and Write take the store's mutex, call Sync and then run the caller's function on the tree;
// Write also tries to hold the root's lock file from before Sync until after Save, so that two
// writers do not overwrite each other's changes. Sync compares the file's identity with the
// remembered one and calls LoadTree when they differ. LoadTree parses the file or starts a fresh
// tree, and ReplaceTree carries the volatile keys over.
constexpr const char* kRootFileNames[kRootCount] = {"CurrentUser.store", "LocalMachine.store"};
// Store files larger than this are not a store of ours.
constexpr off_t kMaxStoreFileSize = off_t(1) << 30;

// Damaged files are reported once per process, however many stores open them.
std::mutex g_reportedMutex;
std::set<std::string> g_reportedDamaged;

void ReportDamagedStore(const std::string& strPath)
{
    {
        std::lock_guard<std::mutex> lock(g_reportedMutex);
        if (!g_reportedDamaged.insert(strPath).second)
            return;
    }
    TRACE("registry: the store file %s is damaged; it is kept as %s.damaged and an empty store "
          "takes its place\n",
          strPath.c_str(), strPath.c_str());
}

// Makes each leading part in turn: "/a/b" gives "/a", then "/a/b". The search starts one past the
// last slash, so the root slash is never a part of its own. EEXIST also comes back for a plain
// file, which is why the end result is checked with stat.
bool MakeFolders(const std::string& strFolder)
{
    std::string strPart;
    size_t nPos = 0;
    while (nPos != std::string::npos) {
        nPos = strFolder.find('/', nPos + 1);
        strPart = strFolder.substr(0, nPos);
        if (strPart.empty())
            continue;
        if (::mkdir(strPart.c_str(), 0700) != 0 && errno != EEXIST)
            return false;
    }
    struct stat st {};
    return ::stat(strFolder.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

// An empty file reads successfully with no data; it is ParseTree that then refuses it.
bool ReadWholeFile(const std::string& strPath, std::vector<BYTE>& data)
{
    const int fd = ::open(strPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat st {};
    bool bOk = ::fstat(fd, &st) == 0 && st.st_size <= kMaxStoreFileSize;
    if (bOk) {
        data.resize(static_cast<size_t>(st.st_size));
        size_t nDone = 0;
        while (bOk && nDone < data.size()) {
            const ssize_t n = ::read(fd, data.data() + nDone, data.size() - nDone);
            if (n < 0 && errno == EINTR)
                continue;
            // End of file before the size fstat gave means the file shrank, and counts as a
            // failure.
            bOk = n > 0;
            nDone += n > 0 ? static_cast<size_t>(n) : 0;
        }
    }
    ::close(fd);
    return bOk;
}

// Syncing the folder makes the rename itself durable, not just the file's bytes. It is a best
// effort: a failure is not reported to Save.
void SyncFolder(const std::string& strFolder)
{
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

// The one value the system reads from a machine it did not set up itself.
void SeedLocalMachine(CKey& root)
{
    static const char16_t* const kPath[] = {u"Software", u"Microsoft", u"Windows NT", u"CurrentVersion"};
    CKey* pKey = &root;
    for (const char16_t* pszName : kPath) {
        // operator[] adds a null pointer for a name not yet there, so it must be filled before the
        // walk goes on.
        auto& pSubkey = pKey->subkeys[FoldName(pszName)];
        if (!pSubkey) {
            pSubkey = std::make_unique<CKey>();
            pSubkey->strName = pszName;
        }
        pKey = pSubkey.get();
    }
    if (pKey->FindValue(u"RegisteredOrganization") == nullptr)
        pKey->values.push_back({u"RegisteredOrganization", REG_SZ, {0, 0}});
}

// Moves the volatile keys out of a tree, each with the path of its saved parent.
void TakeVolatileKeys(CKey& key, KeyPath& path, std::vector<std::pair<KeyPath, std::unique_ptr<CKey>>>& taken)
{
    // A volatile key leaves with everything below it, so the walk does not enter it. erase gives
    // the next entry, hence the continue past the increment.
    for (auto it = key.subkeys.begin(); it != key.subkeys.end();) {
        if (it->second->bVolatile) {
            taken.emplace_back(path, std::move(it->second));
            it = key.subkeys.erase(it);
            continue;
        }
        // The path holds map keys, already folded, so ResolvePath can use it on the new tree.
        path.push_back(it->first);
        TakeVolatileKeys(*it->second, path, taken);
        path.pop_back();
        ++it;
    }
}

// Puts a volatile key back under its parent. Where the other store saved a key of the same
// name, that key stays and the volatile key's children go under it.
void MergeVolatileKey(CKey& parent, std::unique_ptr<CKey> pKey)
{
    const std::u16string strFolded = FoldName(pKey->strName);
    CKey* pExisting = parent.FindSubkey(strFolded);
    if (pExisting == nullptr) {
        parent.subkeys.emplace(strFolded, std::move(pKey));
        return;
    }
    // Each child is merged in the same way, so equal names are settled at every level. The
    // volatile key's own values are dropped.
    for (auto& entry : pKey->subkeys)
        MergeVolatileKey(*pExisting, std::move(entry.second));
}

// HKEY_CLASSES_ROOT stands for this key, so it is always there.
void EnsureClassesRoot(CKey& root)
{
    CKey* pKey = &root;
    for (const char16_t* pszName : {u"Software", u"Classes"}) {
        auto& pSubkey = pKey->subkeys[FoldName(pszName)];
        if (!pSubkey) {
            pSubkey = std::make_unique<CKey>();
            pSubkey->strName = pszName;
        }
        pKey = pSubkey.get();
    }
}

// Owns the descriptor from LockFile and releases the lock at the end of the scope, on every return
// path. A negative descriptor means that the lock was not obtained.
class CFileLock {
public:
    explicit CFileLock(int fd) : m_fd(fd) {}
    ~CFileLock()
    {
        if (m_fd >= 0) {
            ::flock(m_fd, LOCK_UN);
            ::close(m_fd);
        }
    }
    CFileLock(const CFileLock&) = delete;
    CFileLock& operator=(const CFileLock&) = delete;
    bool IsHeld() const { return m_fd >= 0; }

private:
    int m_fd;
};

} // namespace

CStoreImpl::CStoreImpl(std::string strFolder) : m_strFolder(std::move(strFolder))
{
    // "/a/b//" becomes "/a/b", while a lone "/" is kept. The lock file of the first root is then
    // "/a/b/.CurrentUser.store.lock".
    while (m_strFolder.size() > 1 && m_strFolder.back() == '/')
        m_strFolder.pop_back();
    for (int i = 0; i < kRootCount; ++i) {
        m_files[i].nRoot = i;
        m_files[i].strPath = m_strFolder + "/" + kRootFileNames[i];
        m_files[i].strLockPath = m_strFolder + "/." + kRootFileNames[i] + ".lock";
    }
}

CStoreImpl::~CStoreImpl() = default;

// A save renames a new file into place while the old one still exists, so the inode differs even
// when size and time agree. Any stat failure counts as no file.
CStoreImpl::CFileIdentity CStoreImpl::IdentityOf(const std::string& strPath)
{
    CFileIdentity identity;
    struct stat st {};
    if (::stat(strPath.c_str(), &st) != 0)
        return identity;
    identity.bExists = true;
    identity.nDevice = st.st_dev;
    identity.nInode = st.st_ino;
    identity.nSize = st.st_size;
    identity.nModified = static_cast<long long>(st.st_mtim.tv_sec) * 1000000000LL + st.st_mtim.tv_nsec;
    return identity;
}

// The lock sits on a file of its own because a save replaces the store file: a lock on the old
// inode would not stop a writer that opened the new one. The folder is made only when the first
// open finds it lacking.
int CStoreImpl::LockFile(CRootFile& file)
{
    int fd = ::open(file.strLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0 && errno == ENOENT && MakeFolders(m_strFolder))
        fd = ::open(file.strLockPath.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return -1;
    // Blocks until the other holder is done; a signal only restarts the wait.
    while (::flock(fd, LOCK_EX) != 0) {
        if (errno != EINTR) {
            ::close(fd);
            return -1;
        }
    }
    return fd;
}

void CStoreImpl::ReplaceTree(CRootFile& file, CKey&& tree)
{
    std::vector<std::pair<KeyPath, std::unique_ptr<CKey>>> volatileKeys;
    KeyPath path;
    // Must run before the assignment below, which destroys the old tree and any volatile keys
    // still in it.
    TakeVolatileKeys(file.tree, path, volatileKeys);
    file.tree = std::move(tree);
    // Done before the volatile keys return, so one that lived under Software\Classes finds its
    // parent even if the file lacks that key.
    if (file.nRoot == kRootLocalMachine)
        EnsureClassesRoot(file.tree);
    for (auto& [parentPath, pKey] : volatileKeys) {
        CKey* pParent = ResolvePath(file.tree, parentPath);
        if (pParent != nullptr) // else its parent went away in the other store
            MergeVolatileKey(*pParent, std::move(pKey));
    }
}

void CStoreImpl::LoadTree(CRootFile& file, const CFileIdentity& identity, bool bHaveLock)
{
    CKey tree;
    std::vector<BYTE> data;
    if (identity.bExists) {
        const bool bRead = ReadWholeFile(file.strPath, data);
        if (bRead && ParseTree(data.data(), data.size(), tree)) {
            ReplaceTree(file, std::move(tree));
            // This identity was taken before the read. If the file was replaced in between, the
            // next Sync sees a difference and loads again, rather than trusting a stale match.
            file.identity = identity;
            file.bKnown = true;
            return;
        }
        if (!bHaveLock) {
            // Look again under the lock: the file may have been replaced meanwhile.
            CFileLock lock(LockFile(file));
            if (lock.IsHeld()) {
                // Clearing bKnown forces the second look even if the identity is unchanged. With
                // bHaveLock set the nested call does not come back here, and it does not wait on a
                // lock this thread already holds through another descriptor.
                file.bKnown = false;
                Sync(file, /*bHaveLock=*/true);
                return;
            }
        }
        ReportDamagedStore(file.strPath);
        // The rename needs the lock; without it, a good file that another writer has just put in
        // place could be moved away.
        const std::string strAside = file.strPath + ".damaged";
        if (bHaveLock)
            ::rename(file.strPath.c_str(), strAside.c_str());
    }
    // Reached when there is no usable file. The seed stays in memory until a later Write saves the
    // tree.
    if (file.nRoot == kRootLocalMachine)
        SeedLocalMachine(tree);
    ReplaceTree(file, std::move(tree));
    // Taken afresh because the rename may have removed the file. "No file" is remembered as an
    // identity too, so later calls keep this tree until a file appears.
    file.identity = IdentityOf(file.strPath);
    file.bKnown = true;
}

void CStoreImpl::Sync(CRootFile& file, bool bHaveLock)
{
    // One stat is the whole cost of a call when nothing has changed.
    const CFileIdentity identity = IdentityOf(file.strPath);
    if (file.bKnown && identity == file.identity)
        return;
    LoadTree(file, identity, bHaveLock);
}

void CStoreImpl::SweepTemporaryFiles(CRootFile& file)
{
    // Under the lock no other writer is busy, so any temporary file left is from a writer that
    // died before its rename.
    file.bTempSwept = true;
    DIR* pDir = ::opendir(m_strFolder.c_str());
    if (pDir == nullptr)
        return;
    // Matches the names mkstemp makes in Save, such as "CurrentUser.store.tmp" plus six
    // characters; lock files and ".damaged" files do not match.
    const std::string strPrefix = std::string(kRootFileNames[file.nRoot]) + ".tmp";
    while (const dirent* pEntry = ::readdir(pDir)) {
        const std::string strName = pEntry->d_name;
        if (strName.compare(0, strPrefix.size(), strPrefix) == 0)
            ::unlink((m_strFolder + "/" + strName).c_str());
    }
    ::closedir(pDir);
}

bool CStoreImpl::Save(CRootFile& file)
{
    // The writer narrows sizes to 32 bits; the limit of 1 GiB below keeps a tree for which that
    // would matter from being saved.
    const std::vector<BYTE> data = SerializeTree(file.tree);
    // A file the reader would refuse is never written.
    if (data.size() > static_cast<size_t>(kMaxStoreFileSize))
        return false;
    std::string strTemp = file.strPath + ".tmpXXXXXX";
    // mkstemp writes the chosen name back into strTemp, which the rename and unlink then use.
    const int fd = ::mkstemp(strTemp.data());
    if (fd < 0)
        return false;
    // The data must be on disk before the rename, or a crash could leave the new name on an
    // incomplete file. A failed close also counts as a failed write.
    const bool bWritten = lumora::WriteAllToDescriptor(fd, data.data(), data.size()) && ::fsync(fd) == 0;
    const bool bClosed = ::close(fd) == 0;
    if (!bWritten || !bClosed || ::rename(strTemp.c_str(), file.strPath.c_str()) != 0) {
        ::unlink(strTemp.c_str());
        return false;
    }
    SyncFolder(m_strFolder);
    // Remembers our own file, so the next Sync does not take this save for another store's change.
    file.identity = IdentityOf(file.strPath);
    return true;
}

// The mutex is held while fnRead runs, so fnRead must not call into the same store again, and
// pointers into the tree must not outlive it.
LONG CStoreImpl::Read(int nRoot, const std::function<LONG(CKey&)>& fnRead)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    CRootFile& file = m_files[nRoot];
    Sync(file, /*bHaveLock=*/false);
    return fnRead(file.tree);
}

LONG CStoreImpl::Write(int nRoot, const std::function<LONG(CKey&, bool& bSave)>& fnWrite)
{
    std::lock_guard<std::mutex> guard(m_mutex);
    CRootFile& file = m_files[nRoot];
    CFileLock lock(LockFile(file));
    if (!lock.IsHeld()) {
        // Without the folder nothing can be saved; volatile keys still work in memory.
        Sync(file, /*bHaveLock=*/false);
        bool bSave = false;
        const LONG nResult = fnWrite(file.tree, bSave);
        if (nResult == ERROR_SUCCESS && bSave) {
            // Forgetting the identity makes Sync rebuild the tree, which undoes the change in
            // memory; volatile keys are carried across the rebuild.
            file.bKnown = false;
            Sync(file, /*bHaveLock=*/false);
            return static_cast<LONG>(ERROR_CANTWRITE);
        }
        return nResult;
    }
    if (!file.bTempSwept)
        SweepTemporaryFiles(file);
    // Must follow the lock: a tree loaded earlier could lack another writer's last change, and
    // saving it would wipe that change out.
    Sync(file, /*bHaveLock=*/true);
    bool bSave = false;
    const LONG nResult = fnWrite(file.tree, bSave);
    // An error skips the save but does not undo anything, so fnWrite has to find its errors before
    // it changes the tree.
    if (nResult != ERROR_SUCCESS || !bSave)
        return nResult;
    if (Save(file))
        return ERROR_SUCCESS;
    // Put back what the file holds, so memory never claims a change that was not saved.
    file.bKnown = false;
    Sync(file, /*bHaveLock=*/true);
    return static_cast<LONG>(ERROR_CANTWRITE);
}

} // namespace lumora::registry
