// The document file road beside writing and reading the same bytes raw. Four documents: an
// empty one of 5000 slides (a save is then mostly fixed costs), one of 2.6 MB of tables (fonts,
// colours and fields with hyperlink codes), one carrying twenty embedded files of 1 MB, and a
// deck of 200 slides of 30 objects each, whose pages per second are printed.
// A save writes a temporary file, syncs it and renames it over the target; the raw side does the
// same with the saved bytes. A round trip saves and opens the document into fresh document data,
// against the raw write and a read of the bytes, on disk and on a memory file system; a last
// figure builds the image and opens it without files, against copying its bytes out and back.
// Before timing, the bytes ours wrote must be the bytes the raw side writes, and the document
// read back must build the same image again.

#include <fcntl.h>
#include <stdlib.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UniqueFileArray.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RectObj.h"
#include "slides/RichTextObj.h"
#include "text/FieldInfo.h"
#include "text/FontInfo.h"

namespace {

using benchcompare::Cache;
using benchcompare::Work;

constexpr int kEmptySlideCount = 5000;
constexpr int kTableFieldCount = 11000;
constexpr int kTableFontCount = 400;
constexpr int kEmbeddedFileCount = 20;
constexpr size_t kEmbeddedFileSize = 1024 * 1024;
constexpr int kDeckSlideCount = 200;
constexpr int kDeckObjectsPerSlide = 30;
constexpr int kPagesPerSecondRuns = 5;

// Every known folder points into one scratch tree, removed at exit.
class CBenchFolders {
public:
    CBenchFolders()
    {
        const char* pszTemp = getenv(lumora::kEnvTempFolder);
        m_strRoot = std::string(pszTemp != nullptr && *pszTemp != 0 ? pszTemp : "/tmp") + "/lumora-bench-XXXXXX";
        if (mkdtemp(m_strRoot.data()) == nullptr)
            std::abort();
        for (const char* pszVariable : {lumora::kEnvHome, lumora::kEnvTempFolder, lumora::kEnvUserDataFolder,
                                        lumora::kEnvCommonDataFolder, lumora::kEnvConfigFolder}) {
            const std::string strFolder = m_strRoot + "/" + pszVariable;
            std::filesystem::create_directories(strFolder);
            setenv(pszVariable, strFolder.c_str(), 1);
        }
    }
    ~CBenchFolders()
    {
        std::error_code error;
        std::filesystem::remove_all(m_strRoot, error);
    }
    std::string Path(const std::string& strName) const { return m_strRoot + "/" + strName; }

private:
    std::string m_strRoot;
};

CBenchFolders& Folders()
{
    static CBenchFolders s_folders;
    return s_folders;
}

CQLDoc& QLDoc()
{
    static CQLDoc s_doc;
    return s_doc;
}

std::unique_ptr<CDocData> NewDocument()
{
    auto pDoc = std::make_unique<CDocData>(&QLDoc());
    if (!pDoc->InitNewDocument())
        std::abort();
    return pDoc;
}

void AddSlides(CDocData& doc, int nCount)
{
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlides));
    while (pSlides->GetPageCount() < nCount)
        pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
}

// Slides each holding a grid of objects with their own records.
void AddObjectSlides(CDocData& doc, int nSlides, int nObjects)
{
    AddSlides(doc, nSlides);
    auto* pSlides = dynamic_cast<CRichTextObj*>(doc.GetContainer(kPageKindSlides));
    LONG nNextId = 1;
    for (int nPage = 0; nPage < nSlides; ++nPage) {
        for (int i = 0; i < nObjects; ++i) {
            OBJCREATE create;
            create.cbSize = kObjCreateSize;
            create.pDoc = &QLDoc();
            create.wTypeId = CRectObj::kTypeId;
            auto* pObject = dynamic_cast<CRectObj*>(CreateDrawableObject(&QLDoc(), &create));
            if (pObject == nullptr)
                std::abort();
            const int x = 300 * (i % 6), y = 400 * (i / 6);
            pObject->SetPlaceholderRect(x, y, x + 250 + nPage, y + 350);
            pObject->SetPageIndex(nPage);
            pObject->SetObjectIdDirect(nNextId++);
            if (!pSlides->InsertObject(pObject))
                std::abort();
        }
    }
}

// Fonts of many faces and sizes, a colour per font, and hyperlink fields as slides carry them.
void AddTables(CDocData& doc)
{
    static const char16_t* const kFaces[] = {u"Arial", u"SimSun", u"Times New Roman", u"Microsoft YaHei", u"Courier New"};
    for (int i = 0; i < kTableFontCount; ++i) {
        LOGFONTW lf{};
        lf.lfHeight = -(10 + i % 40);
        lf.lfWeight = i % 3 == 0 ? FW_BOLD : FW_NORMAL;
        lf.lfItalic = BYTE(i % 7 == 0);
        std::u16string strFace = kFaces[i % 5];
        std::copy(strFace.begin(), strFace.end(), lf.lfFaceName);
        CFontInfo font;
        font.InitFromLogFont(lf);
        doc.FindOrAddFontInfo(font, /*bAdd=*/TRUE);
        doc.FindOrAddColor(RGB(i * 37 % 256, i * 91 % 256, i * 13 % 256), /*bAdd=*/TRUE);
    }
    for (int i = 0; i < kTableFieldCount; ++i) {
        const std::string strCode = "HYPERLINK \"https://example.org/lessons/unit" + std::to_string(i) +
                                    "/slide.html\" \\o \"第" + std::to_string(i % 100) +
                                    "课 Open the lesson page\" \\t \"_blank\"";
        doc.AddField(Utf8ToUtf16(strCode).GetString());
    }
}

void AddEmbeddedFiles(CDocData& doc)
{
    std::mt19937 random(1);
    std::vector<char> content(kEmbeddedFileSize);
    for (int i = 0; i < kEmbeddedFileCount; ++i) {
        for (char& c : content)
            c = static_cast<char>(random());
        const std::string strPath = Folders().Path("media" + std::to_string(i) + ".mp4");
        std::ofstream(strPath, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
        int nIndex = -1;
        if (doc.GetUniqueFiles()->AddFile(&nIndex, Utf8ToUtf16(strPath), 1, TRUE) < 0)
            std::abort();
    }
}

// Writes bytes as a save does: a temporary file beside the target, synced, renamed over it.
void WriteRaw(const std::string& strTarget, const std::vector<BYTE>& arrBytes)
{
    std::string strTemp = strTarget + ".raw-XXXXXX";
    const int fd = mkstemp(strTemp.data());
    if (fd < 0)
        std::abort();
    size_t nDone = 0;
    while (nDone < arrBytes.size()) {
        const ssize_t n = write(fd, arrBytes.data() + nDone, arrBytes.size() - nDone);
        if (n <= 0)
            std::abort();
        nDone += size_t(n);
    }
    if (fchmod(fd, 0644) != 0 || fsync(fd) != 0 || close(fd) != 0 || rename(strTemp.c_str(), strTarget.c_str()) != 0)
        std::abort();
}

// A whole file's bytes, in a block left uninitialised as the open road leaves its own: every
// byte is read over, so zero-filling it first would charge the raw side work ours never does.
struct RawBytes {
    std::unique_ptr<BYTE[]> pData;
    size_t nSize = 0;

    bool operator==(const std::vector<BYTE>& arrOther) const
    {
        return nSize == arrOther.size() && std::equal(pData.get(), pData.get() + nSize, arrOther.begin());
    }
};

// Reads a whole file in one go, as the open road does.
RawBytes ReadRaw(const std::string& strPath)
{
    RawBytes bytes;
    const int fd = open(strPath.c_str(), O_RDONLY);
    struct stat st;
    if (fd < 0 || fstat(fd, &st) != 0)
        std::abort();
    bytes.nSize = size_t(st.st_size);
    bytes.pData = std::make_unique_for_overwrite<BYTE[]>(std::max<size_t>(bytes.nSize, 1));
    size_t nDone = 0;
    while (nDone < bytes.nSize) {
        const ssize_t n = read(fd, bytes.pData.get() + nDone, bytes.nSize - nDone);
        if (n <= 0)
            std::abort();
        nDone += size_t(n);
    }
    close(fd);
    return bytes;
}

std::vector<BYTE> ImageOf(CDocData& doc, const CString& strName)
{
    CDocImage image;
    if (!BuildDocumentImage(doc, strName, EmbeddedFileSave::Every, image))
        std::abort();
    return std::vector<BYTE>(image.Data(), image.Data() + image.Size());
}

// One document with its saved path and the bytes of its image.
struct BenchDocument {
    std::unique_ptr<CDocData> pDoc = NewDocument();
    std::string strOurs, strRaw;
    CString strOursPath;
    std::vector<BYTE> arrImage;

    explicit BenchDocument(const std::string& strName) : BenchDocument(Folders().Path(""), strName) {}
    BenchDocument(const std::string& strFolder, const std::string& strName)
    {
        Place(strFolder, strName);
    }
    void Place(const std::string& strFolder, const std::string& strName)
    {
        strOurs = strFolder + strName + ".lmd";
        strRaw = strFolder + strName + "-raw.lmd";
        strOursPath = Utf8ToUtf16(strOurs);
    }
    void Seal() { arrImage = ImageOf(*pDoc, strOursPath); }
    void Save()
    {
        if (!SaveDocumentFile(*pDoc, strOursPath, EmbeddedFileSave::Every))
            std::abort();
    }
    // Opens an image into fresh data, built outside the timed part when pReadBack is given.
    static bool Open(const BYTE* pData, size_t nSize, std::unique_ptr<CDocData>& pRead)
    {
        pRead = NewDocument();
        const bool bOk = OpenDocumentImage(*pRead, pData, UINT(nSize));
        CHeadlessHost::Get().ClearMessageBoxes();
        return bOk;
    }
};

void CompareSave(benchcompare::CBenchReport& report, BenchDocument& document, const std::string& strWork, double fBound)
{
    Work work;
    work.strWork = strWork;
    work.strReference = "raw write, fsync, rename";
    work.fBound = fBound;
    work.nRounds = 11;
    report.Compare(work, [&] { document.Save(); }, [&] { WriteRaw(document.strRaw, document.arrImage); },
                   [&] { return ReadRaw(document.strOurs) == document.arrImage && ReadRaw(document.strRaw) == document.arrImage; });
}

// Build the image and open it again, against copying the bytes out and back.
void CompareRoundTripInMemory(benchcompare::CBenchReport& report, BenchDocument& document, const std::string& strWork,
                              double fBound, Cache cache)
{
    std::unique_ptr<CDocData> pRead;
    std::vector<BYTE> arrOut(document.arrImage.size()), arrBack(document.arrImage.size());
    auto ours = [&] {
        CDocImage image;
        if (!BuildDocumentImage(*document.pDoc, document.strOursPath, EmbeddedFileSave::Every, image) ||
            !BenchDocument::Open(image.Data(), image.Size(), pRead))
            std::abort();
    };
    auto raw = [&] {
        std::memcpy(arrOut.data(), document.arrImage.data(), arrOut.size());
        std::memcpy(arrBack.data(), arrOut.data(), arrBack.size());
    };
    Work work;
    work.strWork = strWork;
    work.strReference = "copying the bytes out and back";
    work.fBound = fBound;
    work.cache = cache;
    work.nRounds = 11;
    report.Compare(work, ours, raw, [&] {
        return pRead && ImageOf(*pRead, document.strOursPath) == document.arrImage && arrBack == document.arrImage;
    });
}

// Save and open again, against writing the bytes as a save does and reading them back.
void CompareRoundTripThroughFiles(benchcompare::CBenchReport& report, BenchDocument& document, const std::string& strWork,
                                  double fBound, Cache cache)
{
    std::unique_ptr<CDocData> pRead;
    RawBytes bytesBack;
    auto ours = [&] {
        document.Save();
        pRead = NewDocument();
        if (!OpenDocumentFile(*pRead, document.strOursPath))
            std::abort();
        CHeadlessHost::Get().ClearMessageBoxes();
    };
    auto raw = [&] {
        WriteRaw(document.strRaw, document.arrImage);
        bytesBack = ReadRaw(document.strRaw);
    };
    Work work;
    work.strWork = strWork;
    work.strReference = "raw write, fsync, rename, read";
    work.fBound = fBound;
    work.cache = cache;
    work.nRounds = 9;
    report.Compare(work, ours, raw, [&] {
        return pRead && ImageOf(*pRead, document.strOursPath) == document.arrImage && bytesBack == document.arrImage;
    });
}

// A folder on a memory file system, where a round trip costs what the program does rather
// than what the disk does; empty when there is none.
std::string MemoryFolder()
{
    static const std::string s_strFolder = [] {
        std::string strFolder = "/dev/shm/lumora-bench-XXXXXX";
        return mkdtemp(strFolder.data()) != nullptr ? strFolder + "/" : std::string();
    }();
    return s_strFolder;
}

// Pages written and read back per second on the in-memory road, over a few whole round trips.
void PrintPagesPerSecond(BenchDocument& document, int nPages)
{
    std::unique_ptr<CDocData> pRead;
    const auto tStart = std::chrono::steady_clock::now();
    for (int i = 0; i < kPagesPerSecondRuns; ++i) {
        CDocImage image;
        if (!BuildDocumentImage(*document.pDoc, document.strOursPath, EmbeddedFileSave::Every, image) ||
            !BenchDocument::Open(image.Data(), image.Size(), pRead))
            std::abort();
    }
    const double fSeconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - tStart).count();
    std::printf("%-58s %10.0f pages per second written and read\n", "200 slides of 30 objects",
                kPagesPerSecondRuns * nPages / std::max(fSeconds, 1e-9));
}

} // namespace

int main()
{
    RegisterObjectTypes();
    benchcompare::CBenchReport report("document");

    BenchDocument empty("empty");
    AddSlides(*empty.pDoc, kEmptySlideCount);
    empty.Seal();
    std::printf("empty document: %zu bytes; tables document: ", empty.arrImage.size());
    BenchDocument tables("tables");
    AddTables(*tables.pDoc);
    AddSlides(*tables.pDoc, 20);
    tables.Seal();
    std::printf("%zu bytes; ", tables.arrImage.size());
    BenchDocument media("media");
    AddEmbeddedFiles(*media.pDoc);
    AddSlides(*media.pDoc, 100);
    media.Seal();
    std::printf("embedded-files document: %zu bytes\n", media.arrImage.size());

    BenchDocument deck("deck");
    AddObjectSlides(*deck.pDoc, kDeckSlideCount, kDeckObjectsPerSlide);
    deck.Seal();
    std::printf("deck of %d slides of %d objects: %zu bytes\n", kDeckSlideCount, kDeckObjectsPerSlide,
                deck.arrImage.size());

    CompareSave(report, empty, "save, empty document of 5000 slides", 3.0);
    CompareRoundTripInMemory(report, deck, "image built and opened, 200 slides of 30 objects", 0, Cache::Hot);
    PrintPagesPerSecond(deck, kDeckSlideCount);
    CompareRoundTripThroughFiles(report, tables, "round trip on disk, 2.6 MB of tables", 0, Cache::Hot);
    if (!MemoryFolder().empty()) {
        tables.Place(MemoryFolder(), "tables");
        CompareRoundTripThroughFiles(report, tables, "round trip in memory (/dev/shm), 2.6 MB of tables", 2.0, Cache::Hot);
        CompareRoundTripThroughFiles(report, tables, "round trip in memory (/dev/shm), 2.6 MB of tables", 2.0, Cache::Cold);
    } else {
        report.Fail("no memory file system at /dev/shm for the in-memory round trip");
    }
    // What the program itself costs: the image built and read, against copying its bytes.
    CompareRoundTripInMemory(report, tables, "image built and opened, 2.6 MB of tables", 0, Cache::Hot);
    CompareSave(report, media, "save, 20 embedded files of 1 MB", 0);
    CompareRoundTripThroughFiles(report, media, "round trip on disk, 20 embedded files of 1 MB", 0, Cache::Hot);
    if (!MemoryFolder().empty()) {
        std::error_code error;
        std::filesystem::remove_all(MemoryFolder(), error);
    }
    return report.ExitStatus();
}
