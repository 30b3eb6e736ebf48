/*
 * Gives file tests a private place on disk and in the environment for as long as one object lives.
 * The constructor makes the folder and sends each variable through Point, which stores the old
 * value in m_saved before setting the new one; the destructor plays that list back and deletes the
 * tree. Native gives paths for the C++ library, Wide the same paths in UTF-16 for the calls under
 * test.
 */
#pragma once
// A fresh folder for one test under $LUMORA_TEST_ROOT (or the system's temporary folder), with
// the known-folder variables pointed into it so that no test touches a real home folder. The
// variables get their old values back at the end.

#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "platform/base/String.h"

class CScratchFolder {
public:
    CScratchFolder()
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        // A variable that is set but empty counts as not set.
        std::string strRoot = pszRoot != nullptr && *pszRoot != '\0' ? pszRoot : "/tmp";
        std::filesystem::create_directories(strRoot);
        // mkdtemp replaces the six X in place, so it needs a writable string.
        std::string strTemplate = strRoot + "/scratch-XXXXXX";
        m_strPath = mkdtemp(strTemplate.data()) != nullptr ? strTemplate : strRoot;
        Point("HOME", "home");
        Point("TMPDIR", "tmp");
        Point("XDG_DATA_HOME", "data");
        Point("XDG_CONFIG_HOME", "config");
        Point("LUMORA_COMMON_DATA", "common");
    }
    ~CScratchFolder()
    {
        for (const SavedVariable& saved : m_saved) {
            if (saved.bSet)
                setenv(saved.strName.c_str(), saved.strValue.c_str(), 1);
            else
                unsetenv(saved.strName.c_str());
        }
        // The error_code form keeps a failed removal from throwing out of the destructor.
        std::error_code error;
        std::filesystem::remove_all(m_strPath, error);
    }
    // A copy would delete the folder and reset the variables a second time.
    CScratchFolder(const CScratchFolder&) = delete;
    CScratchFolder& operator=(const CScratchFolder&) = delete;

    const std::string& Native() const { return m_strPath; }
    std::string Native(const std::string& strName) const { return m_strPath + "/" + strName; }
    CString Wide(const std::string& strName = std::string()) const
    {
        return Utf8ToUtf16(strName.empty() ? m_strPath : m_strPath + "/" + strName);
    }

private:
    struct SavedVariable {
        std::string strName;
        // Keeps an unset variable apart from one set to an empty text.
        bool bSet;
        std::string strValue;
    };

    void Point(const char* pszVariable, const char* pszFolder)
    {
        const char* pszOld = std::getenv(pszVariable);
        m_saved.push_back({pszVariable, pszOld != nullptr, pszOld != nullptr ? pszOld : ""});
        const std::string strFolder = m_strPath + "/" + pszFolder;
        mkdir(strFolder.c_str(), 0700);
        setenv(pszVariable, strFolder.c_str(), 1);
    }

    std::string m_strPath;
    std::vector<SavedVariable> m_saved;
};
