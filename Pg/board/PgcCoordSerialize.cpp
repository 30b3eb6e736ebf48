// The coordinate system's record: the drawable record, then the eight line styles, two
// arrows, eleven option bytes, lengths, subdivisions, offsets, reserved bytes, scales, three
// names, the shown byte and the rectangle, the same in the stream, copy and journal forms.

#include "Pg/board/PgcCoord.h"

#include <cmath>
#include <cstring>

#include "Pg/board/PgInterface.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "platform/base/Exception.h"

namespace pg_coord_serialize {

// A scale the file gives as 0 (or not a number) would divide by zero: it counts as 1.
double SaneScale(double d)
{
    return d == 0.0 || !std::isfinite(d) ? 1.0 : d;
}

void WriteDouble(CEasyFile* pFile, double d)
{
    // Stores the bytes of the double as they lie in memory; ReadDouble takes them back the same
    // way.
    pFile->Write(&d, sizeof(d));
}

double ReadDouble(CEasyFile* pFile)
{
    double d = 0.0;
    if (pFile->Read(&d, sizeof(d)) != sizeof(d))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return d;
}

BYTE* OptionBytes(PgCoordSettings& s)
{
    // Treats the option bytes as one array beginning at byXAxisShown. This holds only while the
    // eleven BYTE members stay adjacent and in the same order in PgCoordSettings; inserting or
    // moving one changes the record.
    return &s.byXAxisShown;
}

constexpr UINT kOptionCount = 11;
// The side of a board's rectangle that was never set.
constexpr LONG kUnsetSide = 0x7FFFFFFF;

} // namespace pg_coord_serialize

// The order of the writes is the record format. Each step here has its counterpart in
// ReadSettings, and both must change together.
void CPgcCoord::WriteSettings(CEasyFile* pFile) const
{
    using namespace pg_coord_serialize;
    // OptionBytes needs a non-const object, which the const method gets from this copy.
    PgCoordSettings s = m_settings;
    for (const LineAttr& style : s.arrStyles)
        pFile->WriteLineStyle(&style);
    pFile->WriteLineEnd(&s.xArrow);
    pFile->WriteLineEnd(&s.yArrow);
    pFile->Write(OptionBytes(s), kOptionCount);
    for (LONG n : {s.nXUnitLength, s.nYUnitLength, s.nTickLength, s.nXSubdivisions, s.nYSubdivisions,
                   s.nOriginOffsetX, s.nOriginOffsetY})
        pFile->WriteLong(n);
    // Written back just as they were read, so a load followed by a save keeps them.
    pFile->Write(s.reserved, sizeof(s.reserved));
    WriteDouble(pFile, s.dXScale);
    WriteDouble(pFile, s.dYScale);
    for (const char* pszName : s.szNames)
        pFile->WriteStringA(pszName);
}

// Fills a local structure and assigns it only at the end, so an exception from a short record
// leaves m_settings as it was.
void CPgcCoord::ReadSettings(CEasyFile* pFile)
{
    using namespace pg_coord_serialize;
    PgCoordSettings s;
    for (LineAttr& style : s.arrStyles) {
        if (pFile->ReadLineStyle(&style) != sizeof(LineAttr))
            AfxThrowArchiveException(CArchiveException::endOfFile);
    }
    // The reads run from left to right and stop at the first short one, so the order of the
    // conditions is the order in the file.
    if (pFile->ReadLineEnd(&s.xArrow) != sizeof(QLArrow) || pFile->ReadLineEnd(&s.yArrow) != sizeof(QLArrow) ||
        pFile->Read(OptionBytes(s), kOptionCount) != kOptionCount)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    for (LONG* pValue : {&s.nXUnitLength, &s.nYUnitLength, &s.nTickLength, &s.nXSubdivisions, &s.nYSubdivisions,
                         &s.nOriginOffsetX, &s.nOriginOffsetY})
        *pValue = pFile->ReadLong();
    if (pFile->Read(s.reserved, sizeof(s.reserved)) != sizeof(s.reserved))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    s.dXScale = SaneScale(ReadDouble(pFile));
    s.dYScale = SaneScale(ReadDouble(pFile));
    // The capacity limits how much of a stored name goes into its fixed array.
    for (char* pszName : s.szNames)
        PgReadShortName(pFile, pszName, kCoordNameCapacity);
    m_settings = s;
}

// The one body shared by the stream, state, undo and redo forms; a field added here and in
// ReadCoordFields reaches all four.
void CPgcCoord::WriteCoordFields(CEasyFile* pFile) const
{
    WriteSettings(pFile);
    pFile->Write(&m_byShown, 1);
    for (LONG n : {m_rcCoord.left, m_rcCoord.top, m_rcCoord.right, m_rcCoord.bottom})
        pFile->WriteLong(n);
}

void CPgcCoord::ReadCoordFields(CEasyFile* pFile)
{
    ReadSettings(pFile);
    BYTE byShown = 0;
    if (pFile->Read(&byShown, 1) != 1)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    m_byShown = byShown;
    // A damaged rectangle is held within the document's reach; the unset one stays as it is.
    LONG arrSides[4];
    for (LONG& nSide : arrSides) {
        nSide = pFile->ReadLong();
        // Clamping would turn the marker into an ordinary coordinate, and the rectangle would no
        // longer count as unset.
        if (nSide != pg_coord_serialize::kUnsetSide)
            nSide = PgClampCoordinate(nSide);
    }
    SetRect(RECT{arrSides[0], arrSides[1], arrSides[2], arrSides[3]});
    // Comes last because the mapping is derived from both the settings and the rectangle just
    // read.
    UpdateMapping();
}

// Failure shows in two ways: the base record reports it by returning FALSE, while a short
// coordinate record throws an archive exception. Callers have to handle both.
BOOL CPgcCoord::LoadFromStream(CEasyFile* pFile)
{
    if (!CDrawableObj::LoadFromStream(pFile))
        return FALSE;
    ReadCoordFields(pFile);
    return TRUE;
}

BOOL CPgcCoord::SaveToStream(CEasyFile* pFile)
{
    if (!CDrawableObj::SaveToStream(pFile))
        return FALSE;
    WriteCoordFields(pFile);
    return TRUE;
}

// The base state goes first, and ReadState must take the two parts in the same order.
void CPgcCoord::WriteState(CEasyFile* pFile)
{
    CDrawableObj::WriteState(pFile);
    WriteCoordFields(pFile);
}

void CPgcCoord::ReadState(CEasyFile* pFile, void* pContext)
{
    CDrawableObj::ReadState(pFile, pContext);
    ReadCoordFields(pFile);
}

// Without a journal file nothing is recorded. The record kind concerns only the base part; the
// coordinate fields follow in full for every kind, so a restore can read them without checking it.
void CPgcCoord::SaveUndoState(int nRecordKind)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteUndoState(pFile, nRecordKind);
    WriteCoordFields(pFile);
}

void CPgcCoord::SaveRedoState(int nRecordKind)
{
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    WriteRedoState(pFile, nRecordKind);
    WriteCoordFields(pFile);
}

// Must be given the kind the record was saved with, so that the base part consumes exactly its own
// bytes and the coordinate fields start at the right place.
void CPgcCoord::RestoreUndoState(int nRecordKind)
{
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadUndoState(pFile, nRecordKind);
    ReadCoordFields(pFile);
}

void CPgcCoord::RestoreRedoState(int nRecordKind)
{
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile == nullptr)
        return;
    ReadRedoState(pFile, nRecordKind);
    ReadCoordFields(pFile);
}
