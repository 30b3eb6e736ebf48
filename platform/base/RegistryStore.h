#pragma once
// The inside of the registry store: the key tree, its file form and the store object that
// keeps each root's tree in step with its file. Only the registry's own sources include this.

#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <sys/types.h>
#include <vector>

#include "platform/base/Registry.h"
#include "platform/base/WinTypes.h"

namespace lumora::registry {

// Names are compared by this form: ASCII letters in upper case.
std::u16string FoldName(std::u16string_view strName);

// Time of a change in FILETIME units (100 ns since 1601).
ULONGLONG CurrentFileTime();

struct CValue {
    std::u16string strName;
    DWORD dwType = 0;
    std::vector<BYTE> data;
};

struct CKey {
    std::u16string strName;
    bool bVolatile = false;
    ULONGLONG nLastWrite = 0;
    std::vector<CValue> values; // in the order they were made
    std::map<std::u16string, std::unique_ptr<CKey>> subkeys; // by folded name

    CValue* FindValue(std::u16string_view strName);
    // strFolded is a name already in the folded form.
    CKey* FindSubkey(const std::u16string& strFolded);
};

// The file form of a tree: volatile keys are left out.
std::vector<BYTE> SerializeTree(const CKey& root);
// FALSE for anything that is not a whole, well-formed store file; root is then untouched.
bool ParseTree(const BYTE* pData, size_t nSize, CKey& root);

enum RootIndex : int { kRootCurrentUser = 0, kRootLocalMachine = 1, kRootCount = 2 };

using KeyPath = std::vector<std::u16string>; // folded names from the root

// Deeper keys are refused, as the system refuses them; it also bounds the reader's recursion.
constexpr size_t kMaxKeyDepth = 512;

CKey* ResolvePath(CKey& root, const KeyPath& path);

class CStoreImpl {
public:
    explicit CStoreImpl(std::string strFolder);
    ~CStoreImpl();
    CStoreImpl(const CStoreImpl&) = delete;
    CStoreImpl& operator=(const CStoreImpl&) = delete;

    const std::string& GetFolder() const { return m_strFolder; }

    // Runs fnRead on the root's tree, after picking up what another store saved.
    LONG Read(int nRoot, const std::function<LONG(CKey&)>& fnRead);
    // Runs fnWrite on the root's tree under the store's file lock; when it succeeds and sets
    // bSave, the tree is saved before the call returns. A failed save puts back the saved tree.
    LONG Write(int nRoot, const std::function<LONG(CKey&, bool& bSave)>& fnWrite);

private:
    struct CFileIdentity {
        bool bExists = false;
        dev_t nDevice = 0;
        ino_t nInode = 0;
        off_t nSize = 0;
        long long nModified = 0;
        bool operator==(const CFileIdentity&) const = default;
    };
    struct CRootFile {
        std::string strPath;
        std::string strLockPath;
        CKey tree;
        CFileIdentity identity;
        bool bKnown = false; // identity describes the file tree came from
        bool bTempSwept = false;
        int nRoot = 0;
    };

    static CFileIdentity IdentityOf(const std::string& strPath);
    // Brings the tree in step with the file. Without the lock a damaged file is only
    // reported and replaced under the lock.
    void Sync(CRootFile& file, bool bHaveLock);
    void LoadTree(CRootFile& file, const CFileIdentity& identity, bool bHaveLock);
    void ReplaceTree(CRootFile& file, CKey&& tree);
    bool Save(CRootFile& file);
    void SweepTemporaryFiles(CRootFile& file);
    int LockFile(CRootFile& file);

    std::string m_strFolder;
    std::mutex m_mutex;
    CRootFile m_files[kRootCount];
};

// What a key handle stands for. The key is found again by its path at every call, so a
// handle outlives a reload of the tree and reports a key deleted under it.
struct CKeyHandle {
    std::shared_ptr<CStoreImpl> pStore;
    int nRoot = kRootCurrentUser;
    KeyPath path;
    REGSAM sam = 0;
};

// The handle record of hKey (a root of the process store or an open handle).
LONG FindHandle(HKEY hKey, CKeyHandle& handle);
HKEY AddHandle(CKeyHandle&& handle);
bool Allows(REGSAM granted, REGSAM needed);
// The key a handle stands for; ERROR_KEY_DELETED when another call took it away.
LONG KeyOf(CKey& root, const CKeyHandle& handle, CKey*& pKey);

} // namespace lumora::registry
