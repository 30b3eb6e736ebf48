#pragma once
// What the geometry benches share: an empty board on a document, a board's stream record
// saved to bytes and read back, and a drawing checked against its reference picture.

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgView.h"
#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchSurface.h"
#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/ImageCodecs.h"
#include "platform/gdi/ImageData.h"
#include "platform/gdi/StrokeCoverage.h"

namespace benchboard {

// What a board bench's main() sets up first: the object types registered, the unit mapper that
// drawing converts through at the bench's resolution, and a new document for the boards.
class CBenchBoardSetup {
public:
    explicit CBenchBoardSetup(int nDpi) : m_mapperScope(&m_mapper)
    {
        RegisterObjectTypes();
        m_mapper.SetResolution(nDpi, nDpi);
        m_doc.m_bAutoDelete = FALSE;
        (void)m_doc.GetDocData()->InitNewDocument();
    }
    CBenchBoardSetup(const CBenchBoardSetup&) = delete;
    CBenchBoardSetup& operator=(const CBenchBoardSetup&) = delete;

    CQLDoc& Doc() { return m_doc; }

private:
    CUnitMapper m_mapper;
    CPgDrawMapperScope m_mapperScope;
    CQLDoc m_doc;
};

inline CPgCollect* NewBoard(CQLDoc& doc)
{
    OBJCREATE create;
    create.cbSize = kObjCreateSize;
    create.pDoc = &doc;
    create.wTypeId = static_cast<WORD>(CPgCollect::kTypeId);
    return dynamic_cast<CPgCollect*>(CreateDrawableObject(&doc, &create));
}

inline std::vector<BYTE> Saved(CPgCollect* pBoard)
{
    CMemFile file;
    CEasyFile stream(&file);
    (void)pBoard->SaveToStream(&stream);
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

inline BOOL Load(CPgCollect* pBoard, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    return pBoard->LoadFromStream(&stream);
}

// Whether two saved boards hold the same bytes after the board's own id, which comes first and
// which only a document load takes from the record.
inline bool SameAfterBoardId(const std::vector<BYTE>& a, const std::vector<BYTE>& b)
{
    return a.size() == b.size() && a.size() >= 4 && std::equal(a.begin() + 4, a.end(), b.begin() + 4);
}

// A drag of the board's first element in nSteps steps of the offset: each step moves it and
// recomputes what depends on it, as a mouse drag does.
inline void DragFirstElement(CPgCollect* pBoard, int nSteps, SIZE szStep)
{
    CPgBase* pSource = pBoard->GetObjects().front();
    pBoard->ClearDependents();
    pBoard->CollectDependents(pSource);
    PgDragRecord record;
    pSource->GetImpl()->BeginMove(&record);
    for (int i = 0; i < nSteps; ++i) {
        record.szStep = szStep;
        pSource->GetImpl()->MoveStep(&record);
        pBoard->RecomputeDependents();
    }
    pSource->GetImpl()->EndMove(&record);
    pBoard->ClearDependents();
}

// Whether the board and a copy loaded from its bytes into a new board and recomputed save the
// same bytes.
template <typename NewBoard>
bool EqualsReloadedCopy(CPgCollect* pBoard, NewBoard newBoard)
{
    const std::vector<BYTE> saved = Saved(pBoard);
    CPgCollect* pCopy = newBoard();
    bool bEqual = false;
    if (Load(pCopy, saved)) {
        pCopy->RecomputeAll();
        bEqual = SameAfterBoardId(Saved(pCopy), saved);
    }
    DestroyDrawableObject(pCopy);
    return bEqual;
}

// Whether the pixels (0x00RRGGBB, nWidth x nHeight, top row first) are those of the PNG at the
// path; with LUMORA_UPDATE_BENCH_REFERENCES set the picture is written afresh from them instead.
inline bool MatchesReferencePicture(const std::string& strPath, const std::vector<DWORD>& pixels, int nWidth,
                                    int nHeight)
{
    CImageData image;
    if (std::getenv("LUMORA_UPDATE_BENCH_REFERENCES") != nullptr) {
        if (!image.Create(nWidth, nHeight))
            return false;
        image.m_arrFrames[0].m_arrPixels.assign(pixels.begin(), pixels.end());
        for (DWORD& c : image.m_arrFrames[0].m_arrPixels)
            c |= 0xFF000000u;
        std::vector<BYTE> bytes;
        if (WritePng(image, bytes) != ImageError::None)
            return false;
        std::ofstream(strPath, std::ios::binary)
            .write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
        return true;
    }
    std::ifstream file(strPath, std::ios::binary);
    const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    if (bytes.empty() || ReadPng(bytes.data(), bytes.size(), image) != ImageError::None || image.m_nWidth != nWidth ||
        image.m_nHeight != nHeight || pixels.size() != static_cast<size_t>(nWidth) * nHeight)
        return false;
    for (int y = 0; y < nHeight; ++y)
        for (int x = 0; x < nWidth; ++x)
            if ((image.GetPixel(x, y) & 0xFFFFFF) != pixels[static_cast<size_t>(y) * nWidth + x])
                return false;
    return true;
}


inline CPgCollect* NewHiddenBoard(CQLDoc& doc, const RECT& rc)
{
    CPgCollect* pBoard = NewBoard(doc);
    pBoard->SetRect(rc);
    pBoard->SetShown(FALSE);
    return pBoard;
}

// Fails the report unless the board draws on the surface as a copy read back from its record
// (pCopy, an empty board, is destroyed).
inline void CheckDrawsAsReloadedCopy(benchcompare::CBenchReport& report, CBoardSurface& surface, CPgCollect* pBoard,
                                     CPgCollect* pCopy, bool bWhole)
{
    if (!Load(pCopy, Saved(pBoard)))
        report.Fail("the board could not be read back");
    surface.Draw(pBoard, bWhole);
    const std::vector<DWORD> drawn = surface.RgbPixels();
    surface.Draw(pCopy, bWhole);
    if (surface.RgbPixels() != drawn)
        report.Fail("the board draws otherwise than its reloaded copy");
    DestroyDrawableObject(pCopy);
}

// Times the board's drawing on the surface against one show tick; the elements drawn a second.
// The mean time of work in ms when no stroke it draws was drawn before: the thread's kept
// stroke coverage is dropped before each run, so every stroke is rasterized afresh, as in the
// first drawing of a board. Printed beside the bounds, which are for a board drawn again.
inline double MsWithEveryStrokeNew(const std::function<void()>& work, int nRuns = 20)
{
    double fSeconds = 0;
    for (int i = 0; i < nRuns; ++i) {
        Gdiplus::CStrokeCoverageCache::ForThisThread().Clear();
        const auto start = std::chrono::steady_clock::now();
        work();
        fSeconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    }
    return 1e3 * fSeconds / nRuns;
}

inline double TimeBoardDrawing(benchcompare::CBenchReport& report, CBoardSurface& surface, CPgCollect* pBoard,
                               int nElements, const std::string& strWork, double fBoundSeconds, bool bWhole)
{
    benchcompare::Work draw;
    draw.strWork = strWork;
    draw.fBound = nElements / fBoundSeconds;
    const double fElements =
        report.Throughput(draw, [&] { surface.Draw(pBoard, bWhole); }, nElements, "elements/s");
    std::printf("%-58s %.3f ms per board (bound %.1f ms), %.1f boards/s\n", strWork.c_str(), 1e3 * nElements / fElements,
                fBoundSeconds * 1e3, fElements / nElements);
    if (nElements / fElements > fBoundSeconds)
        report.Fail("a board took longer than a show tick");
    std::printf("%-58s %.3f ms per board (no bound)\n", (strWork + ", every stroke new").c_str(),
                MsWithEveryStrokeNew([&] { surface.Draw(pBoard, bWhole); }));
    return fElements;
}

} // namespace benchboard
