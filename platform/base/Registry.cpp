// Key handles, the store objects, and the calls that open, make and delete keys.

#include "platform/base/Registry.h"

#include <unordered_map>

#include "platform/base/Path.h"
#include "platform/base/RegistryStore.h"

namespace lumora::registry {
namespace {

// Guards g_handles and g_nNextHandle. It is held only while the table is used, not while a store
// is read or written.
std::mutex g_handleMutex;
// An entry holds the store, the root, the folded path and the rights, but no pointer to a key. The
// key is looked up by path at each use, so a handle can outlive its key without dangling.
std::unordered_map<ULONG_PTR, CKeyHandle> g_handles;
// Handles are never reused, so a closed handle stays invalid.
ULONG_PTR g_nNextHandle = 0x10000;

// Guards the making and dropping of g_pProcessStore.
std::mutex g_processStoreMutex;
std::unique_ptr<CRegistryStore> g_pProcessStore;

constexpr ULONG_PTR kFirstPredefinedKey = 0x80000000u;
constexpr ULONG_PTR kLastPredefinedKey = 0x80000006u;

// Predefined keys are fixed values that never enter g_handles. A value in the range counts as
// predefined even where RootHandle then refuses it.
bool IsPredefined(HKEY hKey)
{
    const auto n = reinterpret_cast<ULONG_PTR>(hKey);
    return n >= kFirstPredefinedKey && n <= kLastPredefinedKey;
}

// Fills in a handle for one of the three supported predefined keys. The classes key has no root of
// its own: it is a path below the local machine root. On failure the handle has already been
// partly filled and must not be used.
LONG RootHandle(const std::shared_ptr<CStoreImpl>& pStore, HKEY hPredefined, CKeyHandle& handle)
{
    handle = CKeyHandle{pStore, kRootCurrentUser, {}, KEY_ALL_ACCESS | REG_MAXIMUM_ALLOWED};
    if (hPredefined == HKEY_CURRENT_USER)
        return ERROR_SUCCESS;
    handle.nRoot = kRootLocalMachine;
    if (hPredefined == HKEY_LOCAL_MACHINE)
        return ERROR_SUCCESS;
    if (hPredefined == HKEY_CLASSES_ROOT) {
        // Put in without FoldName, unlike the other paths here, so the names are spelled in folded
        // form.
        handle.path = {u"SOFTWARE", u"CLASSES"};
        return ERROR_SUCCESS;
    }
    return static_cast<LONG>(ERROR_INVALID_HANDLE);
}

// Splits "a\\b\\c" into its names; empty names (a leading, doubled or trailing '\') are skipped.
LONG SplitSubKey(LPCWSTR pszSubKey, std::vector<std::u16string>& names)
{
    // No name at all means the key of the handle itself.
    if (pszSubKey == nullptr)
        return ERROR_SUCCESS;
    std::u16string strName;
    for (const WCHAR* p = pszSubKey;; ++p) {
        if (*p == u'\\' || *p == 0) {
            if (!strName.empty())
                names.push_back(std::move(strName));
            // A moved-from string has no certain content, so it is cleared before the next name is
            // gathered.
            strName.clear();
            if (*p == 0)
                break;
            continue;
        }
        strName += *p;
        // Checked after each character: a name of exactly kRegMaxKeyNameLength passes, one more is
        // refused. Names split off before that stay in the vector, so callers drop it on an error.
        if (strName.size() > kRegMaxKeyNameLength)
            return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    }
    return ERROR_SUCCESS;
}

std::string DefaultStoreFolder()
{
    return Utf16ToUtf8(ConfigFolder()) + "/Lumora/Registry";
}

// Builds the full path from the handle's path and the folded names, checks that it resolves, and
// only then registers a new handle. The result is null on every failure past the first check.
LONG OpenKey(HKEY hKey, LPCWSTR pszSubKey, REGSAM samDesired, PHKEY phkResult)
{
    if (phkResult == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *phkResult = nullptr;
    CKeyHandle handle;
    std::vector<std::u16string> names;
    LONG nResult = FindHandle(hKey, handle);
    if (nResult == ERROR_SUCCESS)
        nResult = SplitSubKey(pszSubKey, names);
    if (nResult != ERROR_SUCCESS)
        return nResult;
    // Marks where the handle's own path ends, to tell two errors apart. With a handle on A\B and
    // the subkey C, a missing C gives ERROR_FILE_NOT_FOUND, but a missing A\B gives
    // ERROR_KEY_DELETED.
    const size_t nBaseDepth = handle.path.size();
    for (const std::u16string& strName : names)
        handle.path.push_back(FoldName(strName));
    nResult = handle.pStore->Read(handle.nRoot, [&](CKey& root) -> LONG {
        if (ResolvePath(root, handle.path) != nullptr)
            return ERROR_SUCCESS;
        const KeyPath basePath(handle.path.begin(), handle.path.begin() + static_cast<long>(nBaseDepth));
        return static_cast<LONG>(ResolvePath(root, basePath) != nullptr ? ERROR_FILE_NOT_FOUND : ERROR_KEY_DELETED);
    });
    if (nResult != ERROR_SUCCESS)
        return nResult;
    // The copy still carries the rights of hKey; the new handle gets those asked for.
    handle.sam = samDesired;
    *phkResult = AddHandle(std::move(handle));
    return ERROR_SUCCESS;
}

// Walks down from pKey, making each missing name; a volatile key takes only volatile children.
LONG MakeKeys(CKey* pKey, const std::vector<std::u16string>& names, bool bVolatile, CKey*& pResult,
              bool& bCreated, bool& bSave)
{
    for (const std::u16string& strName : names) {
        std::u16string strFolded = FoldName(strName);
        CKey* pSubkey = pKey->FindSubkey(strFolded);
        if (pSubkey == nullptr) {
            // This can only fail at the first missing name: keys made after it have the requested
            // kind, and so accept the next one. An error therefore leaves no half-made path
            // behind.
            if (pKey->bVolatile && !bVolatile)
                return static_cast<LONG>(ERROR_CHILD_MUST_BE_VOLATILE);
            auto pNew = std::make_unique<CKey>();
            // The key keeps the spelling the caller gave, while the map is keyed by the folded
            // name.
            pNew->strName = strName;
            pNew->bVolatile = bVolatile;
            pNew->nLastWrite = CurrentFileTime();
            // Taken before the pointer is moved into the map; the key itself does not move, so it
            // stays valid.
            pSubkey = pNew.get();
            pKey->subkeys.emplace(std::move(strFolded), std::move(pNew));
            bCreated = true;
            // Volatile keys alone give no reason to save the store.
            bSave = bSave || !bVolatile;
        }
        pKey = pSubkey;
    }
    pResult = pKey;
    return ERROR_SUCCESS;
}

// Opens the key if it exists, else makes every missing name on the way to it. An empty name gives
// a new handle to the key itself.
LONG CreateKey(HKEY hKey, LPCWSTR pszSubKey, DWORD dwOptions, REGSAM samDesired, PHKEY phkResult,
               LPDWORD pdwDisposition)
{
    if (phkResult == nullptr || pszSubKey == nullptr)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    *phkResult = nullptr;
    CKeyHandle handle;
    std::vector<std::u16string> names;
    LONG nResult = FindHandle(hKey, handle);
    if (nResult == ERROR_SUCCESS)
        nResult = SplitSubKey(pszSubKey, names);
    if (nResult != ERROR_SUCCESS)
        return nResult;
    // Asked whenever a name is given, even if that key turns out to exist.
    if (!names.empty() && !Allows(handle.sam, KEY_CREATE_SUB_KEY))
        return static_cast<LONG>(ERROR_ACCESS_DENIED);
    const bool bVolatile = (dwOptions & REG_OPTION_VOLATILE) != 0;
    bool bCreated = false;
    // Most calls find the key there already; they need no write.
    KeyPath path = handle.path;
    for (const std::u16string& strName : names)
        path.push_back(FoldName(strName));
    // The limit counts the handle's own path together with the new names.
    if (path.size() > kMaxKeyDepth)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    const bool bExists = handle.pStore->Read(handle.nRoot, [&](CKey& root) -> LONG {
        return ResolvePath(root, path) != nullptr ? ERROR_SUCCESS : static_cast<LONG>(ERROR_FILE_NOT_FOUND);
    }) == ERROR_SUCCESS;
    // If another caller makes the key between the read and this write, MakeKeys simply finds it;
    // bCreated stays false and the key is reported as opened. KeyOf also catches a base key
    // deleted in the meantime.
    nResult = bExists ? ERROR_SUCCESS : handle.pStore->Write(handle.nRoot, [&](CKey& root, bool& bSave) -> LONG {
        CKey* pBase = nullptr;
        CKey* pKey = nullptr;
        LONG nWalk = KeyOf(root, handle, pBase);
        if (nWalk == ERROR_SUCCESS)
            nWalk = MakeKeys(pBase, names, bVolatile, pKey, bCreated, bSave);
        return nWalk;
    });
    if (nResult != ERROR_SUCCESS)
        return nResult;
    handle.path = std::move(path);
    handle.sam = samDesired;
    *phkResult = AddHandle(std::move(handle));
    if (pdwDisposition != nullptr)
        *pdwDisposition = bCreated ? REG_CREATED_NEW_KEY : REG_OPENED_EXISTING_KEY;
    return ERROR_SUCCESS;
}

// LeafOnly refuses a key that has subkeys and needs a name; WholeTree takes the subkeys along and
// allows no name.
enum class DeleteMode { LeafOnly, WholeTree };

LONG DeleteKey(HKEY hKey, LPCWSTR pszSubKey, DeleteMode mode)
{
    CKeyHandle handle;
    std::vector<std::u16string> names;
    LONG nResult = FindHandle(hKey, handle);
    if (nResult == ERROR_SUCCESS)
        nResult = SplitSubKey(pszSubKey, names);
    if (nResult != ERROR_SUCCESS)
        return nResult;
    if (names.empty() && mode == DeleteMode::LeafOnly)
        return static_cast<LONG>(ERROR_INVALID_PARAMETER);
    return handle.pStore->Write(handle.nRoot, [&](CKey& root, bool& bSave) -> LONG {
        CKey* pParent = nullptr;
        if (LONG nWalk = KeyOf(root, handle, pParent); nWalk != ERROR_SUCCESS)
            return nWalk;
        if (names.empty()) {
            // RegDeleteTree with no name empties the key itself.
            bSave = !pParent->bVolatile;
            pParent->values.clear();
            pParent->subkeys.clear();
            pParent->nLastWrite = CurrentFileTime();
            return ERROR_SUCCESS;
        }
        // Stops one name short, at the parent of the key to delete: for a\b\c it walks a and b. A
        // missing name makes pParent null, which ends the loop and leads to ERROR_FILE_NOT_FOUND.
        for (size_t i = 0; i + 1 < names.size() && pParent != nullptr; ++i)
            pParent = pParent->FindSubkey(FoldName(names[i]));
        const std::u16string strFolded = FoldName(names.back());
        CKey* pKey = pParent != nullptr ? pParent->FindSubkey(strFolded) : nullptr;
        if (pKey == nullptr)
            return static_cast<LONG>(ERROR_FILE_NOT_FOUND);
        if (mode == DeleteMode::LeafOnly && !pKey->subkeys.empty())
            return static_cast<LONG>(ERROR_ACCESS_DENIED);
        // Read before the erase, which destroys the key that pKey points to.
        bSave = !pKey->bVolatile;
        pParent->subkeys.erase(strFolded);
        pParent->nLastWrite = CurrentFileTime();
        return ERROR_SUCCESS;
    });
}

} // namespace

LONG FindHandle(HKEY hKey, CKeyHandle& handle)
{
    // Predefined keys go to the process's store, which is made here if need be, before
    // g_handleMutex is taken; the two mutexes are never held together.
    if (IsPredefined(hKey))
        return RootHandle(GetRegistryStore().GetImpl(), hKey, handle);
    std::lock_guard<std::mutex> lock(g_handleMutex);
    auto it = g_handles.find(reinterpret_cast<ULONG_PTR>(hKey));
    if (it == g_handles.end())
        return static_cast<LONG>(ERROR_INVALID_HANDLE);
    // A copy, so the caller works on without the lock, and closing the handle meanwhile does not
    // disturb it.
    handle = it->second;
    return ERROR_SUCCESS;
}

HKEY AddHandle(CKeyHandle&& handle)
{
    std::lock_guard<std::mutex> lock(g_handleMutex);
    const ULONG_PTR nHandle = g_nNextHandle;
    g_nNextHandle += 8;
    g_handles.emplace(nHandle, std::move(handle));
    return reinterpret_cast<HKEY>(nHandle);
}

bool Allows(REGSAM granted, REGSAM needed)
{
    if ((granted & REG_MAXIMUM_ALLOWED) != 0)
        return true;
    // Only the low 16 bits are compared. If 0x20006 is needed, granted 0x0006 is enough, while
    // 0x0002 is not.
    constexpr REGSAM kSpecificRights = 0xFFFF;
    return (granted & needed & kSpecificRights) == (needed & kSpecificRights);
}

// Finds the handle's key afresh in the tree. A key deleted and made again under the same path is
// found again by an old handle.
LONG KeyOf(CKey& root, const CKeyHandle& handle, CKey*& pKey)
{
    pKey = ResolvePath(root, handle.path);
    return pKey != nullptr ? ERROR_SUCCESS : static_cast<LONG>(ERROR_KEY_DELETED);
}

} // namespace lumora::registry

CRegistryStore::CRegistryStore(const char* pszFolder)
    : m_pImpl(std::make_shared<lumora::registry::CStoreImpl>(pszFolder != nullptr ? pszFolder : ""))
{
}

CRegistryStore::~CRegistryStore() = default;

const std::string& CRegistryStore::GetFolder() const { return m_pImpl->GetFolder(); }

// Gives a handle from the table that is bound to this store, whereas a predefined key passed
// directly means the process's store. It needs RegCloseKey; null comes back for an unsupported
// key.
HKEY CRegistryStore::OpenRoot(HKEY hPredefined) const
{
    lumora::registry::CKeyHandle handle;
    if (lumora::registry::RootHandle(m_pImpl, hPredefined, handle) != ERROR_SUCCESS)
        return nullptr;
    return lumora::registry::AddHandle(std::move(handle));
}

// Made at first use. The lock covers only the making, so the reference must not be used after
// ResetRegistryStore.
CRegistryStore& GetRegistryStore()
{
    std::lock_guard<std::mutex> lock(lumora::registry::g_processStoreMutex);
    auto& pStore = lumora::registry::g_pProcessStore;
    if (!pStore)
        pStore = std::make_unique<CRegistryStore>(lumora::registry::DefaultStoreFolder().c_str());
    return *pStore;
}

// Open handles share ownership of the old store's data and go on using it; the next use of a
// predefined key makes a new store.
void ResetRegistryStore()
{
    std::lock_guard<std::mutex> lock(lumora::registry::g_processStoreMutex);
    lumora::registry::g_pProcessStore.reset();
}

LONG RegOpenKeyEx(HKEY hKey, LPCWSTR pszSubKey, DWORD, REGSAM samDesired, PHKEY phkResult)
{
    return lumora::registry::OpenKey(hKey, pszSubKey, samDesired, phkResult);
}

LONG RegOpenKey(HKEY hKey, LPCWSTR pszSubKey, PHKEY phkResult)
{
    return lumora::registry::OpenKey(hKey, pszSubKey, REG_MAXIMUM_ALLOWED, phkResult);
}

LONG RegCreateKeyEx(HKEY hKey, LPCWSTR pszSubKey, DWORD, LPWSTR, DWORD dwOptions, REGSAM samDesired, void*,
                    PHKEY phkResult, LPDWORD pdwDisposition)
{
    return lumora::registry::CreateKey(hKey, pszSubKey, dwOptions, samDesired, phkResult, pdwDisposition);
}

// CreateKey refuses a null name, so null becomes an empty one and yields another handle to hKey
// itself.
LONG RegCreateKey(HKEY hKey, LPCWSTR pszSubKey, PHKEY phkResult)
{
    return lumora::registry::CreateKey(hKey, pszSubKey != nullptr ? pszSubKey : u"", REG_OPTION_NON_VOLATILE,
                                       REG_MAXIMUM_ALLOWED, phkResult, nullptr);
}

// Closing a predefined key does nothing and succeeds. Closing any other handle twice gives
// ERROR_INVALID_HANDLE the second time, since its value is not given out again.
LONG RegCloseKey(HKEY hKey)
{
    if (lumora::registry::IsPredefined(hKey))
        return ERROR_SUCCESS;
    std::lock_guard<std::mutex> lock(lumora::registry::g_handleMutex);
    return lumora::registry::g_handles.erase(reinterpret_cast<ULONG_PTR>(hKey)) == 1
               ? static_cast<LONG>(ERROR_SUCCESS)
               : static_cast<LONG>(ERROR_INVALID_HANDLE);
}

// Only checks that the handle is known; it starts no saving.
LONG RegFlushKey(HKEY hKey)
{
    lumora::registry::CKeyHandle handle;
    return lumora::registry::FindHandle(hKey, handle);
}

// A null or empty name is refused with ERROR_INVALID_PARAMETER, so the key of the handle itself
// cannot be deleted this way.
LONG RegDeleteKey(HKEY hKey, LPCWSTR pszSubKey)
{
    return lumora::registry::DeleteKey(hKey, pszSubKey, lumora::registry::DeleteMode::LeafOnly);
}

// With a null or empty name the key loses its values and subkeys but stays.
LONG RegDeleteTree(HKEY hKey, LPCWSTR pszSubKey)
{
    return lumora::registry::DeleteKey(hKey, pszSubKey, lumora::registry::DeleteMode::WholeTree);
}
