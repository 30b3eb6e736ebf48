#pragma once
// Shared pieces of the text table tests: known folders under the test root, the installed
// font list built once, archives over memory, and document tables with a picture store.

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "framework/TypeRegistration.h"
#include "text/DocTextTables.h"
#include "text/FontFaceList.h"

namespace text_test {

// Known folders point into the test root; the font list is the system's, as start-up builds
// it under a Chinese UI.
class TextTestEnvironment : public ::testing::Environment {
public:
    void SetUp() override
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const std::string strRoot = std::string(pszRoot && *pszRoot ? pszRoot : "/tmp") + "/text-tables";
        setenv("XDG_DATA_HOME", (strRoot + "/data").c_str(), 1);
        setenv("XDG_CONFIG_HOME", (strRoot + "/config").c_str(), 1);
        std::filesystem::create_directories(strRoot + "/temp");
        setenv("TMPDIR", (strRoot + "/temp").c_str(), 1);
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
    }
};

inline std::vector<BYTE> Store(const std::function<void(CArchive&)>& write)
{
    CMemFile file;
    {
        CArchive ar(&file, CArchive::store);
        write(ar);
        ar.Close();
    }
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

// Reads the bytes; returns the bytes left unread afterwards.
// nMode may add CArchive::bInPlace, to read the bytes where they lie.
inline ULONGLONG Load(std::vector<BYTE> bytes, const std::function<void(CArchive&)>& read,
                      UINT nMode = CArchive::load)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, nMode);
    read(ar);
    ar.Flush();
    const ULONGLONG nLeft = file.GetLength() - file.GetPosition();
    ar.Abort();
    return nLeft;
}

// The cause of the archive exception a call throws, or -1 when it throws none.
inline int ArchiveCause(const std::function<void()>& call)
{
    try {
        call();
    } catch (CArchiveException* e) {
        const int nCause = e->m_cause;
        e->Delete();
        return nCause;
    }
    return -1;
}

inline void PutLong(std::vector<BYTE>& bytes, LONG n)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&n);
    bytes.insert(bytes.end(), p, p + 4);
}

inline void PutWord(std::vector<BYTE>& bytes, WORD w)
{
    const BYTE* p = reinterpret_cast<const BYTE*>(&w);
    bytes.insert(bytes.end(), p, p + 2);
}

// Document tables whose picture store writes the path itself, and which are the active
// document's for the life of the object.
class CTestDocTables : public CDocTextTables {
public:
    CTestDocTables() : m_pPrevious(GetActiveDocTextTables()) { SetActiveDocTextTables(this); }
    ~CTestDocTables() override { SetActiveDocTextTables(m_pPrevious); }

    void SavePictureRef(CArchive& ar, LPCWSTR pszPath) override { ar << CString(pszPath); }
    CString LoadPictureRef(CArchive& ar) override
    {
        CString str;
        ar >> str;
        return str;
    }

private:
    CDocTextTables* m_pPrevious;
};

} // namespace text_test
