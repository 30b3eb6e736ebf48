/*
 * Finds out from /proc which processes have given files mapped, waits for processes to end, and
 * formats a byte count as kilobytes. FindProcessesMapping resolves the paths and then tests each
 * process id against its maps; the ids it returns can be handed to WaitForProcessesToEnd, which
 * polls. Processes come and go during a scan, so a /proc file that cannot be read is an ordinary
 * answer and not an error.
 */
#include "platform/base/ProcessStatus.h"

#include <algorithm>
#include <charconv>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <set>
#include <thread>

namespace lumora {

namespace {

namespace fs = std::filesystem;

std::vector<DWORD> ProcessIds()
{
    std::vector<DWORD> arrIds;
    std::error_code error;
    for (const fs::directory_entry& entry : fs::directory_iterator("/proc", error)) {
        const std::string strName = entry.path().filename().string();
        DWORD nId = 0;
        const auto [pEnd, ec] = std::from_chars(strName.data(), strName.data() + strName.size(), nId);
        // The whole name must be a number, which leaves out entries such as "self".
        if (ec == std::errc() && pEnd == strName.data() + strName.size() && nId > 0)
            arrIds.push_back(nId);
    }
    // Sorting makes a limited search return the lowest matching ids.
    std::sort(arrIds.begin(), arrIds.end());
    return arrIds;
}

// The path a line of /proc/<id>/maps maps: the text after the fifth field, empty for none.
std::string MappedPath(const std::string& strLine)
{
    size_t nPos = 0;
    // Each pass skips one field and the blanks after it, so a path containing spaces comes back
    // whole.
    for (int nField = 0; nField < 5; ++nField) {
        nPos = strLine.find(' ', nPos);
        if (nPos == std::string::npos)
            return {};
        nPos = strLine.find_first_not_of(' ', nPos);
        if (nPos == std::string::npos)
            return {};
    }
    return strLine.substr(nPos);
}

bool MapsAnyOf(DWORD nId, const std::set<std::string>& setPaths)
{
    std::ifstream maps("/proc/" + std::to_string(nId) + "/maps");
    std::string strLine;
    while (std::getline(maps, strLine)) {
        if (setPaths.count(MappedPath(strLine)) != 0)
            return true;
    }
    return false;
}

std::string CommandName(DWORD nId)
{
    std::ifstream comm("/proc/" + std::to_string(nId) + "/comm");
    std::string strName;
    std::getline(comm, strName);
    return strName;
}

bool HasEnded(DWORD nId)
{
    std::ifstream stat("/proc/" + std::to_string(nId) + "/stat");
    std::string strStat;
    if (!std::getline(stat, strStat))
        return true;
    // A zombie has ended; only its parent's wait is still to come.
    const size_t nClose = strStat.rfind(')');
    // The command name may itself hold ')' or blanks, so the last ')' is the anchor: in "412 (a)
    // b) Z 1" it is at 9 and the state at 11.
    return nClose != std::string::npos && nClose + 2 < strStat.size() && strStat[nClose + 2] == 'Z';
}

} // namespace

std::vector<ProcessUse> FindProcessesMapping(const std::vector<std::string>& arrNativePaths, size_t nMaxProcesses)
{
    std::set<std::string> setPaths;
    for (const std::string& strPath : arrNativePaths) {
        std::error_code error;
        // The kernel lists resolved paths, so links and ".." must be resolved before the texts can
        // match.
        const fs::path canonical = fs::weakly_canonical(strPath, error);
        setPaths.insert(error ? strPath : canonical.string());
    }
    std::vector<ProcessUse> arrUsers;
    for (DWORD nId : ProcessIds()) {
        if (arrUsers.size() >= nMaxProcesses)
            break;
        if (MapsAnyOf(nId, setPaths))
            arrUsers.push_back({nId, CommandName(nId)});
    }
    return arrUsers;
}

bool WaitForProcessesToEnd(const std::vector<DWORD>& arrProcessIds, DWORD nTimeoutMs)
{
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(nTimeoutMs);
    for (;;) {
        // Checked before the deadline, so a timeout of 0 still gets one look and an empty list
        // succeeds at once.
        if (std::all_of(arrProcessIds.begin(), arrProcessIds.end(), HasEnded))
            return true;
        if (std::chrono::steady_clock::now() >= deadline)
            return false;
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
}

} // namespace lumora

LPWSTR StrFormatKBSizeW(LONGLONG qdw, LPWSTR pszBuffer, UINT nBufferSize)
{
    if (pszBuffer == nullptr)
        return nullptr;
    // Rounds up, so 1 byte gives 1 and 1025 bytes give 2. The cast comes before the addition,
    // which could overflow a signed value near its maximum.
    const unsigned long long nKilobytes = qdw <= 0 ? 0 : (static_cast<unsigned long long>(qdw) + 1023) / 1024;
    std::string strDigits = std::to_string(nKilobytes);
    // Working from the right keeps the remaining positions valid: "1234567" becomes "1234,567" and
    // then "1,234,567".
    for (int nAt = static_cast<int>(strDigits.size()) - 3; nAt > 0; nAt -= 3)
        strDigits.insert(static_cast<size_t>(nAt), ",");
    strDigits += " KB";
    // The size counts the NUL: "1,234 KB" needs 9 units. A smaller buffer is left untouched.
    if (strDigits.size() + 1 > nBufferSize)
        return nullptr;
    for (size_t i = 0; i < strDigits.size(); ++i)
        pszBuffer[i] = static_cast<WCHAR>(strDigits[i]);
    pszBuffer[strDigits.size()] = 0;
    return pszBuffer;
}
