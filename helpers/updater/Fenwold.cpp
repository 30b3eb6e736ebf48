#include "helpers/updater/Fenwold.h"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>

#include "helpers/updater/UpdateDlg.h"
#include "helpers/updater/UpdateMessages.h"
#include "platform/base/MessageBox.h"

namespace fenwold {

namespace {

namespace fs = std::filesystem;

inline constexpr const WCHAR* kStrOtherFolder = u"更新程序只能更新它所在的文件夹！";

bool IsDestinationSwitch(const std::string& strArgument)
{
    if (strArgument.size() != 8 || (strArgument[0] != '/' && strArgument[0] != '-'))
        return false;
    std::string strName = strArgument.substr(1);
    std::transform(strName.begin(), strName.end(), strName.begin(), [](unsigned char c) { return std::tolower(c); });
    return strName == "dstpath";
}

std::string Trimmed(const std::string& str)
{
    const size_t nFirst = str.find_first_not_of(" \t\"");
    if (nFirst == std::string::npos)
        return {};
    return str.substr(nFirst, str.find_last_not_of(" \t\"") - nFirst + 1);
}

bool SameFolder(const std::string& a, const std::string& b)
{
    std::error_code e1, e2;
    const fs::path pa = fs::weakly_canonical(a, e1), pb = fs::weakly_canonical(b, e2);
    return !e1 && !e2 && (pa / "").lexically_normal() == (pb / "").lexically_normal();
}

// One run at a time: a lock file in the temporary folder, held while the process lives.
class CRunLock {
public:
    explicit CRunLock(const std::string& strTempRoot)
    {
        const std::string strPath = (fs::path(strTempRoot) / ("Fenwold-" + std::to_string(::getuid()) + ".lock")).string();
        m_fd = ::open(strPath.c_str(), O_RDWR | O_CREAT | O_NOFOLLOW | O_CLOEXEC, 0600);
        m_bHeld = m_fd >= 0 && ::flock(m_fd, LOCK_EX | LOCK_NB) == 0;
    }
    ~CRunLock()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    CRunLock(const CRunLock&) = delete;
    CRunLock& operator=(const CRunLock&) = delete;
    bool IsHeld() const { return m_bHeld; }

private:
    int m_fd = -1;
    bool m_bHeld = false;
};

int Tell(LPCWSTR pszText, LPCWSTR pszCaption, UINT nIcon, int nExitCode)
{
    ::MessageBoxW(nullptr, pszText, pszCaption, MB_OK | nIcon);
    return nExitCode;
}

// What a list that cannot be used is told as; null for a list that needs updating.
LPCWSTR OutcomeText(FetchOutcome outcome)
{
    switch (outcome) {
    case FetchOutcome::UpToDate: return kStrNothingToUpdate;
    case FetchOutcome::Network: return kStrNoConnection;
    case FetchOutcome::Certificate: return kStrBadCertificate;
    case FetchOutcome::BadSignature: return kStrBadSignature;
    case FetchOutcome::BadList: return kStrBadList;
    case FetchOutcome::UnsafeList: return kStrUnsafeList;
    case FetchOutcome::NotWritable: return kStrNotWritable;
    case FetchOutcome::NoStaging: return kStrNoStaging;
    case FetchOutcome::NeedsUpdate: break;
    }
    return nullptr;
}

}  // namespace

std::string DestinationArgument(const std::vector<std::string>& arrArguments)
{
    std::string strFolder;
    for (size_t i = 0; i + 1 < arrArguments.size(); ++i) {
        if (IsDestinationSwitch(arrArguments[i])) {
            const std::string strTrimmed = Trimmed(arrArguments[i + 1]);
            strFolder = strTrimmed.size() <= 259 ? strTrimmed : std::string();
            ++i;
        }
    }
    return strFolder;
}

int RunFenwold(const UpdaterSetup& setup, const std::vector<std::string>& arrArguments)
{
    const std::string strAsked = DestinationArgument(arrArguments);
    if (!strAsked.empty() && !SameFolder(strAsked, setup.strDestination))
        return Tell(kStrOtherFolder, u"Error:", MB_ICONERROR, 1);
    const CRunLock lock(setup.strTempRoot);
    if (!lock.IsHeld())
        return Tell(kStrAlreadyRunning, u"Error:", MB_ICONERROR, 0);
    CUpdate update(setup);
    const FetchOutcome outcome = update.FetchUpdateList();
    if (outcome == FetchOutcome::UpToDate)
        return Tell(kStrNothingToUpdate, u"Info:", MB_ICONINFORMATION, 0);
    if (outcome != FetchOutcome::NeedsUpdate)
        return Tell(OutcomeText(outcome), u"Error:", MB_ICONERROR, 1);
    if (::MessageBoxW(nullptr, kStrAskUpdate, u"提示", MB_YESNO | MB_ICONQUESTION) != IDYES)
        return 0;
    const DialogOutcome result = RunUpdateDialog(update);
    return result == DialogOutcome::Installed || result == DialogOutcome::Cancelled ? 0 : 1;
}

}  // namespace fenwold
