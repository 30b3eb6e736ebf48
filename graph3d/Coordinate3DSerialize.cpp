// The two stored forms of a coordinate system: its attribute block, the surface count, each
// surface's definition and attribute block, and the current surface index. Both forms have the
// same layout; the document stream writes strings in its own form, the archive in its own.

#include <algorithm>
#include <cstring>
#include <memory>
#include <utility>
#include <vector>

#include "framework/DocLoadBudget.h"
#include "framework/EasyFile.h"
#include "framework/SizedBlock.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Graphic3D.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace coordinate3d_serialize {

// The least a stored surface takes: its kind, three empty strings, its ten range values and the
// length word of an empty block. An empty string is a length word in the stream, one byte in the
// archive.
constexpr ULONGLONG kRangeBytes = 10 * sizeof(double);
constexpr ULONGLONG kMinStreamSurfaceBytes = 4 + 3 * 4 + kRangeBytes + 4;
constexpr ULONGLONG kMinArchiveSurfaceBytes = 4 + 3 * 1 + kRangeBytes + 4;

// What a reader needs of its stream: int32 values, raw bytes, definitions and the data left.
class CStreamReader {
public:
    static constexpr ULONGLONG kMinSurfaceBytes = kMinStreamSurfaceBytes;
    explicit CStreamReader(CEasyFile* pFile) : m_pFile(pFile) {}
    LONG ReadLong() { return m_pFile->ReadLong(); }
    void ReadExact(void* pBuffer, UINT nBytes)
    {
        if (m_pFile->Read(pBuffer, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    void Skip(ULONGLONG nBytes)
    {
        CFile* pAttached = m_pFile->GetFile();
        pAttached->Seek(static_cast<LONGLONG>(nBytes), CFile::current);
    }
    ULONGLONG BytesLeft() const
    {
        CFile* pAttached = m_pFile->GetFile();
        const ULONGLONG nLength = pAttached->GetLength(), nPosition = pAttached->GetPosition();
        return nLength > nPosition ? nLength - nPosition : 0;
    }
    void ReadDefinition(Fun3DDef& def) { def.Read(m_pFile); }

private:
    CEasyFile* m_pFile;
};

class CArchiveReader {
public:
    static constexpr ULONGLONG kMinSurfaceBytes = kMinArchiveSurfaceBytes;
    explicit CArchiveReader(CArchive& ar) : m_ar(ar) {}
    LONG ReadLong()
    {
        LONG n = 0;
        m_ar >> n;
        return n;
    }
    void ReadExact(void* pBuffer, UINT nBytes)
    {
        if (m_ar.Read(pBuffer, nBytes) != nBytes)
            AfxThrowArchiveException(CArchiveException::endOfFile, m_ar.m_strFileName);
    }
    void Skip(ULONGLONG nBytes)
    {
        BYTE drop[4096];
        while (nBytes > 0) {
            const UINT nPiece = static_cast<UINT>(std::min<ULONGLONG>(nBytes, sizeof(drop)));
            ReadExact(drop, nPiece);
            nBytes -= nPiece;
        }
    }
    ULONGLONG BytesLeft() const { return m_ar.GetBytesLeft(); }
    void ReadDefinition(Fun3DDef& def) { def.Load(m_ar); }

private:
    CArchive& m_ar;
};

// A sized block read over what the buffer holds: a shorter block leaves the rest as it was, a
// longer one gives its first bytes and the rest is stepped over. A length beyond the data is
// damage, found before anything is read.
template <class Reader>
void ReadBlock(Reader& reader, void* pBuffer, UINT nCapacity)
{
    const LONG nLength = reader.ReadLong();
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > reader.BytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile);
    const UINT nKeep = std::min(static_cast<UINT>(nLength), nCapacity);
    reader.ReadExact(pBuffer, nKeep);
    reader.Skip(static_cast<ULONGLONG>(nLength) - nKeep);
}

// The attributes of a new surface: where a stored block ends early, these stand.
Graphic3DAttr DefaultSurfaceAttributes()
{
    CGraphic3D surface(nullptr);
    Graphic3DAttr attr;
    surface.GetAttributes(&attr);
    return attr;
}

using StoredSurfaces = std::vector<std::pair<Fun3DDef, Graphic3DAttr>>;

// The stored surfaces' definitions and attributes; none is sampled yet.
template <class Reader>
StoredSurfaces ReadStoredSurfaces(Reader& reader)
{
    const LONG nCount = reader.ReadLong();
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > reader.BytesLeft() / Reader::kMinSurfaceBytes)
        AfxThrowArchiveException(CArchiveException::badIndex);
    StoredSurfaces arrStored;
    for (LONG i = 0; i < nCount; ++i) {
        Fun3DDef def;
        reader.ReadDefinition(def);
        Graphic3DAttr attr = DefaultSurfaceAttributes();
        ReadBlock(reader, &attr, sizeof(attr));
        // A grid no sampling can have makes the record damaged.
        if (!IsStoredGridSizeValid(attr))
            AfxThrowArchiveException(CArchiveException::badIndex);
        // Every surface of a document counts against one bound, before any is sampled.
        ChargeDocumentGridPoints(static_cast<ULONGLONG>(attr.nRows) * static_cast<ULONGLONG>(attr.nColumns));
        arrStored.emplace_back(std::move(def), attr);
    }
    return arrStored;
}

// None is sampled here: each surface samples its grid when it is first drawn or hit, so that
// opening a deck costs nothing of its surfaces' grids, and a record damaged anywhere fails
// before any surface is made.
std::vector<std::unique_ptr<CGraphic3D>> CreateStoredSurfaces(const StoredSurfaces& arrStored, CGraphic3DOwner* pOwner)
{
    std::vector<std::unique_ptr<CGraphic3D>> arrSurfaces;
    const RECT& rc = kCoordLoadClip;
    for (const auto& [def, attr] : arrStored) {
        auto pSurface = std::make_unique<CGraphic3D>(pOwner);
        pSurface->SetAttributes(attr);
        pSurface->SetClipRect(rc.left, rc.top, rc.right, rc.bottom);
        pSurface->SetOrigin(rc.left, rc.top);
        pSurface->DeferSampling(def);
        arrSurfaces.push_back(std::move(pSurface));
    }
    return arrSurfaces;
}

} // namespace coordinate3d_serialize

int CCoordinate3D::Write(CEasyFile* pFile)
{
    Coord3DAttr attr;
    GetAttributes(&attr);
    WriteSizedBlock(pFile, &attr, sizeof(attr));
    pFile->WriteLong(GetCount());
    for (const auto& pSurface : m_arrSurfaces) {
        pSurface->GetDefinition().Write(pFile);
        Graphic3DAttr surfaceAttr;
        pSurface->GetAttributes(&surfaceAttr);
        WriteSizedBlock(pFile, &surfaceAttr, sizeof(surfaceAttr));
    }
    pFile->WriteLong(m_nCurrent);
    return 1;
}

int CCoordinate3D::Store(CArchive& ar)
{
    Coord3DAttr attr;
    GetAttributes(&attr);
    WriteSizedBlockToArchive(ar, &attr, sizeof(attr));
    ar << static_cast<LONG>(GetCount());
    for (const auto& pSurface : m_arrSurfaces) {
        pSurface->GetDefinition().Store(ar);
        Graphic3DAttr surfaceAttr;
        pSurface->GetAttributes(&surfaceAttr);
        WriteSizedBlockToArchive(ar, &surfaceAttr, sizeof(surfaceAttr));
    }
    ar << static_cast<LONG>(m_nCurrent);
    return 1;
}

template <class Reader>
void CCoordinate3D::ReadRecord(Reader& reader)
{
    DeleteSurfaces();
    // A short block is read over the attributes as they stand.
    Coord3DAttr attr;
    GetAttributes(&attr);
    coordinate3d_serialize::ReadBlock(reader, &attr, sizeof(attr));
    SetAttributes(attr);
    const auto arrStored = coordinate3d_serialize::ReadStoredSurfaces(reader);
    const LONG nCurrent = reader.ReadLong();
    m_arrSurfaces = coordinate3d_serialize::CreateStoredSurfaces(arrStored, m_pOwner);
    SetCurrent(nCurrent);
}

int CCoordinate3D::Read(CEasyFile* pFile)
{
    coordinate3d_serialize::CStreamReader reader(pFile);
    ReadRecord(reader);
    return 1;
}

int CCoordinate3D::Load(CArchive& ar)
{
    coordinate3d_serialize::CArchiveReader reader(ar);
    ReadRecord(reader);
    return 1;
}
