#include "helpers/fontsetup/RegImport.h"

#include "platform/base/Registry.h"

namespace fontsetup {

namespace {

LPCWSTR Wide(const std::u16string& str) { return reinterpret_cast<LPCWSTR>(str.c_str()); }

LONG ApplyChange(const RegChange& change)
{
    switch (change.kind) {
    case RegChangeKind::DeleteKey: {
        const LONG nResult = RegDeleteTree(HKEY_CURRENT_USER, Wide(change.strKey));
        return nResult == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : nResult;
    }
    case RegChangeKind::CreateKey:
    case RegChangeKind::SetValue: {
        HKEY hKey = nullptr;
        LONG nResult = RegCreateKeyEx(HKEY_CURRENT_USER, Wide(change.strKey), 0, nullptr, REG_OPTION_NON_VOLATILE,
                                      KEY_WRITE, nullptr, &hKey, nullptr);
        if (nResult == ERROR_SUCCESS && change.kind == RegChangeKind::SetValue)
            nResult = RegSetValueEx(hKey, Wide(change.strName), 0, change.dwType, change.arrData.data(),
                                    static_cast<DWORD>(change.arrData.size()));
        if (hKey != nullptr)
            RegCloseKey(hKey);
        return nResult;
    }
    case RegChangeKind::DeleteValue: {
        HKEY hKey = nullptr;
        LONG nResult = RegOpenKeyEx(HKEY_CURRENT_USER, Wide(change.strKey), 0, KEY_SET_VALUE, &hKey);
        if (nResult == ERROR_SUCCESS) {
            nResult = RegDeleteValue(hKey, Wide(change.strName));
            RegCloseKey(hKey);
        }
        return nResult == ERROR_FILE_NOT_FOUND ? ERROR_SUCCESS : nResult;
    }
    }
    return ERROR_INVALID_PARAMETER;
}

}  // namespace

bool ApplyRegChanges(const std::vector<RegChange>& arrChanges, RegFileError& error)
{
    for (const RegChange& change : arrChanges) {
        const LONG nResult = ApplyChange(change);
        if (nResult != ERROR_SUCCESS) {
            error = {change.nLine, "the registry store refused the change (error " + std::to_string(nResult) + ")"};
            return false;
        }
    }
    return true;
}

}  // namespace fontsetup
