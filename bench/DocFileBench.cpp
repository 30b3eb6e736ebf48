// The document file road with a heavy document: 100 empty slides and 20 MB of embedded files
// (twenty distinct 1 MB files). Writing is SaveDocumentFile to a file (image built in memory,
// temporary file, rename); reading is OpenDocumentFile into fresh document data, which copies
// every embedded file out to the temporary folder. Each prints MB/s of the document file.

#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/DocFile.h"
#include "framework/TypeRegistration.h"
#include "framework/UniqueFileArray.h"
#include "platform/base/Path.h"
#include "platform/base/String.h"
#include "platform/host/HeadlessHost.h"
#include "slides/RichTextObj.h"

namespace {

constexpr int kSlideCount = 100;
constexpr int kEmbeddedFileCount = 20;
constexpr size_t kEmbeddedFileSize = 1024 * 1024;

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

struct BenchDocument {
    CBenchFolders folders;
    CQLDoc qlDoc;
    std::unique_ptr<CDocData> pDoc;
    CString strSaved = Utf8ToUtf16(folders.Path("bench.lmd"));
    size_t nFileSize = 0;

    BenchDocument()
    {
        RegisterObjectTypes();
        pDoc = std::make_unique<CDocData>(&qlDoc);
        if (!pDoc->InitNewDocument())
            std::abort();
        auto* pSlides = dynamic_cast<CRichTextObj*>(pDoc->GetContainer(kPageKindSlides));
        while (pSlides->GetPageCount() < kSlideCount)
            pSlides->InsertEmptyPage(pSlides->GetPageCount() - 1);
        std::mt19937 random(1);
        std::vector<char> content(kEmbeddedFileSize);
        for (int i = 0; i < kEmbeddedFileCount; ++i) {
            for (char& c : content)
                c = static_cast<char>(random());
            const std::string strPath = folders.Path("media" + std::to_string(i) + ".mp4");
            std::ofstream(strPath, std::ios::binary).write(content.data(), static_cast<std::streamsize>(content.size()));
            int nIndex = -1;
            if (pDoc->GetUniqueFiles()->AddFile(&nIndex, Utf8ToUtf16(strPath), 1, TRUE) < 0)
                std::abort();
        }
        Save();
        nFileSize = std::filesystem::file_size(folders.Path("bench.lmd"));
    }
    void Save()
    {
        if (!SaveDocumentFile(*pDoc, strSaved, EmbeddedFileSave::Every))
            std::abort();
    }
};

BenchDocument& Document()
{
    static BenchDocument document;
    return document;
}

void SetThroughput(benchmark::State& state, size_t nBytes)
{
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(nBytes));
    state.counters["MB/s"] =
        benchmark::Counter(static_cast<double>(nBytes) / 1e6, benchmark::Counter::kIsIterationInvariantRate);
}

void DocFile_Write(benchmark::State& state)
{
    BenchDocument& document = Document();
    for (auto _ : state)
        document.Save();
    SetThroughput(state, document.nFileSize);
}

void DocFile_Read(benchmark::State& state)
{
    BenchDocument& document = Document();
    for (auto _ : state) {
        state.PauseTiming();
        auto pRead = std::make_unique<CDocData>(&document.qlDoc);
        if (!pRead->InitNewDocument())
            std::abort();
        state.ResumeTiming();
        if (!OpenDocumentFile(*pRead, document.strSaved))
            state.SkipWithError("the saved document does not open");
        if (pRead->GetContainer(kPageKindSlides)->GetPageCount() < 1 ||
            pRead->GetUniqueFiles()->GetSize() != kEmbeddedFileCount)
            state.SkipWithError("the document read back is not the one written");
        state.PauseTiming();
        pRead.reset();
        CHeadlessHost::Get().ClearMessageBoxes();
        state.ResumeTiming();
    }
    SetThroughput(state, document.nFileSize);
}

} // namespace

BENCHMARK(DocFile_Write)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK(DocFile_Read)->Unit(benchmark::kMillisecond)->UseRealTime();

BENCHMARK_MAIN();
