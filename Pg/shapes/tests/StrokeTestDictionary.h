#pragma once
// Synthetic stroke dictionaries for the tests, fuzz seeds and benchmarks: characters made of
// closed boxes (four straight sides raised to cubic pieces, 13 points each), written as the
// working copy of a data folder of the test's own.

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "Pg/shapes/StrokeDictionary.h"
#include "mathkit/ProgramFolders.h"
#include "platform/base/Path.h"

namespace stroketest {

constexpr WORD kShi = 0xCAAE;    // 十
constexpr WORD kYong = 0xD3C0;   // 永
constexpr int kBoxPoints = 13;

// A closed box on the 256 grid: start, then three points per side.
inline std::vector<BYTE> BoxStroke(int left, int top, int right, int bottom)
{
    const int corners[5][2] = {{left, top}, {right, top}, {right, bottom}, {left, bottom}, {left, top}};
    std::vector<BYTE> pts = {static_cast<BYTE>(left), static_cast<BYTE>(top)};
    for (int s = 0; s < 4; ++s) {
        const int* a = corners[s];
        const int* b = corners[s + 1];
        for (int k = 1; k <= 3; ++k) {
            pts.push_back(static_cast<BYTE>(a[0] + (b[0] - a[0]) * k / 3));
            pts.push_back(static_cast<BYTE>(a[1] + (b[1] - a[1]) * k / 3));
        }
    }
    return pts;
}

// 十: a bar across, then a bar down.
inline StrokeDictionaryEntry ShiEntry()
{
    return StrokeDictionaryEntry{kShi, {BoxStroke(24, 112, 232, 144), BoxStroke(112, 16, 144, 240)}};
}

// n narrow columns side by side, stroke i in column i, so that each stroke owns its pixels.
inline StrokeDictionaryEntry ColumnsEntry(WORD wCode, int n)
{
    StrokeDictionaryEntry entry{wCode, {}};
    const int nWidth = 240 / n;
    for (int i = 0; i < n; ++i)
        entry.arrStrokes.push_back(BoxStroke(8 + i * nWidth, 16, 8 + i * nWidth + nWidth - 8, 240));
    return entry;
}

// Every code of the range, each with a character of one to six columns.
inline std::vector<StrokeDictionaryEntry> FullEntries()
{
    std::vector<StrokeDictionaryEntry> entries;
    for (int i = 0; i < kStrokeCodeCount; ++i)
        entries.push_back(ColumnsEntry(StrokeCodeAt(i), 1 + i % 6));
    return entries;
}

inline void WriteBytes(const std::filesystem::path& path, const std::vector<std::uint8_t>& bytes)
{
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
}

// Points the per-user data folder at a folder of its own while it lives; the working copy is
// "<folder>/Tavrel/CommonData/CStroke.dic".
class CStrokeDataFolder {
public:
    explicit CStrokeDataFolder(const std::string& strName)
    {
        const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
        const char* pszTemp = std::getenv("TMPDIR");
        m_root = std::filesystem::path(pszRoot ? pszRoot : (pszTemp ? pszTemp : "/tmp")) / ("stroke-" + strName);
        std::filesystem::remove_all(m_root);
        std::filesystem::create_directories(m_root / "Tavrel" / "CommonData");
        const char* pszOld = std::getenv(lumora::kEnvUserDataFolder);
        m_bHadOld = pszOld != nullptr;
        m_strOld = pszOld ? pszOld : "";
        setenv(lumora::kEnvUserDataFolder, m_root.c_str(), 1);
        ResetDataFolders();
        ResetStrokeDictionaryPath();
    }
    ~CStrokeDataFolder()
    {
        if (m_bHadOld)
            setenv(lumora::kEnvUserDataFolder, m_strOld.c_str(), 1);
        else
            unsetenv(lumora::kEnvUserDataFolder);
        ResetDataFolders();
        ResetStrokeDictionaryPath();
        std::error_code error;
        std::filesystem::remove_all(m_root, error);
    }
    CStrokeDataFolder(const CStrokeDataFolder&) = delete;
    CStrokeDataFolder& operator=(const CStrokeDataFolder&) = delete;

    std::filesystem::path WorkingCopy() const { return m_root / "Tavrel" / "CommonData" / "CStroke.dic"; }
    void Write(const std::vector<std::uint8_t>& bytes) const { WriteBytes(WorkingCopy(), bytes); }
    void Write(const std::vector<StrokeDictionaryEntry>& entries) const { Write(BuildStrokeDictionary(entries)); }

private:
    std::filesystem::path m_root;
    bool m_bHadOld = false;
    std::string m_strOld;
};

} // namespace stroketest
