#include "platform/base/AtomicFile.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace lumora {

namespace atomicfile_detail {

mode_t PlainFileMode()
{
    // umask can only be read by setting it; the program is single-threaded where files are made.
    const mode_t nMask = ::umask(0);
    ::umask(nMask);
    return 0666 & ~nMask;
}

void SyncFolderOf(const std::string& strPath)
{
    const std::size_t nSlash = strPath.rfind('/');
    const std::string strFolder = nSlash == std::string::npos ? "." : nSlash == 0 ? "/" : strPath.substr(0, nSlash);
    const int fd = ::open(strFolder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd >= 0) {
        ::fsync(fd);
        ::close(fd);
    }
}

}  // namespace atomicfile_detail

bool WriteAllToDescriptor(int fd, const void* pData, std::size_t nBytes)
{
    const char* p = static_cast<const char*>(pData);
    while (nBytes > 0) {
        const ssize_t n = ::write(fd, p, nBytes);
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            return false;
        p += n;
        nBytes -= static_cast<std::size_t>(n);
    }
    return true;
}

CAtomicFile::CAtomicFile(std::string strTarget) : m_strTarget(std::move(strTarget)) {}

CAtomicFile::~CAtomicFile()
{
    Discard();
}

bool CAtomicFile::Open()
{
    if (m_fd >= 0 || m_strTarget.empty())
        return false;
    std::string strTemplate = m_strTarget + ".~XXXXXX";
    const int fd = ::mkostemp(strTemplate.data(), O_CLOEXEC);
    if (fd < 0)
        return false;
    ::fchmod(fd, atomicfile_detail::PlainFileMode());
    m_fd = fd;
    m_strTemp = std::move(strTemplate);
    m_bFailed = false;
    return true;
}

bool CAtomicFile::Write(const void* pData, std::size_t nBytes)
{
    if (m_fd < 0 || m_bFailed)
        return false;
    if (!WriteAllToDescriptor(m_fd, pData, nBytes))
        m_bFailed = true;
    return !m_bFailed;
}

bool CAtomicFile::Commit()
{
    if (m_fd < 0)
        return false;
    bool bOk = !m_bFailed && ::fsync(m_fd) == 0;
    bOk = ::close(m_fd) == 0 && bOk;
    m_fd = -1;
    if (bOk && ::rename(m_strTemp.c_str(), m_strTarget.c_str()) == 0) {
        m_strTemp.clear();
        atomicfile_detail::SyncFolderOf(m_strTarget);
        return true;
    }
    ::unlink(m_strTemp.c_str());
    m_strTemp.clear();
    return false;
}

void CAtomicFile::Discard()
{
    if (m_fd >= 0) {
        ::close(m_fd);
        m_fd = -1;
    }
    if (!m_strTemp.empty()) {
        ::unlink(m_strTemp.c_str());
        m_strTemp.clear();
    }
}

bool WriteFileAtomically(const std::string& strTarget, const void* pData, std::size_t nBytes)
{
    CAtomicFile file(strTarget);
    return file.Open() && file.Write(pData, nBytes) && file.Commit();
}

}  // namespace lumora
