/*
 * Gives a pinyin test its own files on disk: the constructor empties and creates the folders,
 * Attach points a dictionary at them, and the destructor removes them. The path helpers name the
 * files a dictionary on these folders uses, so tests can plant, compare or block them.
 */
#pragma once
// A fresh folder pair for the pinyin tests: "installed" stands for the program folder and
// "user" for the common data folder.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "platform/base/String.h"
#include "text/PinYinDictionary.h"

namespace pinyin_test {

class CPinYinTestFolder {
public:
    explicit CPinYinTestFolder(const char* pszName)
    {
        // An unset or empty variable falls back to /tmp. Fixtures that may run at the same time
        // need different names, since the constructor deletes whatever is under its own.
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        m_root = std::filesystem::path(pszRoot && *pszRoot ? pszRoot : "/tmp") / "pinyin" / pszName;
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "installed");
        std::filesystem::create_directories(m_root / "user");
    }
    ~CPinYinTestFolder()
    {
        // The error code form does not throw on a file system error, which matters because an
        // exception leaving a destructor ends the program.
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    // A copy would share the root, and the first one destroyed would delete the folders under the
    // other.
    CPinYinTestFolder(const CPinYinTestFolder&) = delete;
    CPinYinTestFolder& operator=(const CPinYinTestFolder&) = delete;

    void Attach(CPinYinDictionary& dictionary) const
    {
        dictionary.SetFolders(Wide(m_root / "installed"), Wide(m_root / "user"));
    }
    std::filesystem::path Installed() const { return m_root / "installed" / "CPingYin.dic"; }
    std::filesystem::path User() const { return m_root / "user" / "CPingYin.dic"; }
    std::filesystem::path UserTemp() const { return m_root / "user" / "CPingYin.tmp"; }
    std::filesystem::path UserFolder() const { return m_root / "user"; }

    static void WriteBytes(const std::filesystem::path& path, const std::vector<unsigned char>& bytes)
    {
        // The stream is a temporary, so it is flushed and closed at the end of this statement and
        // the file can be read straight after. An existing file is replaced, not extended.
        std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(bytes.data()),
                                                    static_cast<std::streamsize>(bytes.size()));
    }
    static std::vector<unsigned char> ReadBytes(const std::filesystem::path& path)
    {
        std::ifstream in(path, std::ios::binary);
        // A file that cannot be opened gives an empty vector, the same as an empty file.
        return std::vector<unsigned char>(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
    }

private:
    static CString Wide(const std::filesystem::path& path) { return Utf8ToUtf16(path.string()); }

    std::filesystem::path m_root;
};

} // namespace pinyin_test
