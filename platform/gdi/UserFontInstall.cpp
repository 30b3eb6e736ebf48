/*
 * Copies a font into a folder by way of a temporary file, and adds fonts to the font engine or
 * removes them by path. InstallFontFile opens the source before it touches the folder, so a
 * missing source changes nothing there. Local objects own its descriptors and temporary file, so
 * each early return cleans up. AddFontResourceW and RemoveFontResourceW resolve names through one
 * helper, so both give the engine the same path.
 */
#include "platform/gdi/UserFontInstall.h"

#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <filesystem>
#include <sys/stat.h>
#include <unistd.h>

#include "platform/base/Path.h"
#include "platform/base/SaveTempFiles.h"
#include "platform/gdi/FontEngine.h"

namespace lumora {

namespace {

// Closes a descriptor and removes a temporary file that was not renamed into place.
class CTempFile {
public:
    explicit CTempFile(std::string strTemplate) : m_strPath(std::move(strTemplate))
    {
        // mkostemp writes the chosen name over the template in place, so m_strPath then names the
        // real file; on failure m_fd is -1 and InstallFontFile reads the reason from errno.
        m_fd = ::mkostemp(m_strPath.data(), O_CLOEXEC);
    }
    ~CTempFile()
    {
        if (m_fd >= 0)
            ::close(m_fd);
        if (!m_bKept)
            ::unlink(m_strPath.c_str());
    }
    CTempFile(const CTempFile&) = delete;
    CTempFile& operator=(const CTempFile&) = delete;
    int Fd() const { return m_fd; }
    const std::string& Path() const { return m_strPath; }
    void Keep() { m_bKept = true; }

private:
    std::string m_strPath;
    int m_fd = -1;
    bool m_bKept = false;
};

std::string FileNameOf(const std::string& strPath)
{
    const size_t nSlash = strPath.rfind('/');
    return nSlash == std::string::npos ? strPath : strPath.substr(nSlash + 1);
}

std::string ErrorText(const char* pszWhat, int nError) { return std::string(pszWhat) + ": " + std::strerror(nError); }

}  // namespace

FontInstallResult InstallFontFile(const std::string& strSource, const std::string& strFontsFolder, std::string& strError)
{
    const int fdSource = ::open(strSource.c_str(), O_RDONLY | O_CLOEXEC);
    if (fdSource < 0) {
        // Only a source that does not exist counts as Missing, and strError is then left as it
        // was.
        if (errno == ENOENT)
            return FontInstallResult::Missing;
        strError = ErrorText("cannot read the font", errno);
        return FontInstallResult::Failed;
    }
    struct CloseSource {
        int fd;
        ~CloseSource() { ::close(fd); }
    } closeSource{fdSource};

    std::error_code ec;
    std::filesystem::create_directories(strFontsFolder, ec);
    if (ec) {
        strError = "cannot make the font folder: " + ec.message();
        return FontInstallResult::Failed;
    }
    (void)lumora::RemoveAbandonedSaveFiles(strFontsFolder);
    // Made in the target's own folder because rename cannot cross file systems.
    CTempFile temp(lumora::SaveTempTemplate(strFontsFolder));
    if (temp.Fd() < 0) {
        strError = ErrorText("cannot write into the font folder", errno);
        return FontInstallResult::Failed;
    }
    if (const int nError = lumora::CopyFileInPlace(fdSource, temp.Fd()); nError != 0) {
        strError = ErrorText("cannot copy the font", nError);
        return FontInstallResult::Failed;
    }
    const std::string strTarget = strFontsFolder + "/" + FileNameOf(strSource);
    // mkostemp creates the file with mode 0600, so other users are let in before it takes its
    // final name.
    if (::fchmod(temp.Fd(), 0644) != 0 || ::rename(temp.Path().c_str(), strTarget.c_str()) != 0) {
        strError = ErrorText("cannot put the font in place", errno);
        return FontInstallResult::Failed;
    }
    // The temporary name is gone after the rename, so the destructor must not unlink it.
    temp.Keep();
    (void)lumora::SyncSaveFolder(strFontsFolder);
    return FontInstallResult::Installed;
}

}  // namespace lumora

namespace {

std::string FontResourcePath(const char16_t* pszFile)
{
    std::string strPath = pszFile != nullptr ? Utf16ToUtf8(pszFile) : std::string();
    // "a.ttf" gets the user's font folder in front, "/x/a.ttf" stays as it is, and null or empty
    // input gives an empty path, which both callers answer with 0.
    if (!strPath.empty() && strPath.find('/') == std::string::npos)
        strPath = lumora::NativePath(lumora::UserFontsFolder()) + "/" + strPath;
    return strPath;
}

}  // namespace

int AddFontResourceW(const char16_t* pszFile)
{
    const std::string strPath = FontResourcePath(pszFile);
    return strPath.empty() ? 0 : CFontEngine::Instance().AddFontResource(strPath);
}

int RemoveFontResourceW(const char16_t* pszFile)
{
    const std::string strPath = FontResourcePath(pszFile);
    return !strPath.empty() && CFontEngine::Instance().RemoveFontResource(strPath) ? 1 : 0;
}
