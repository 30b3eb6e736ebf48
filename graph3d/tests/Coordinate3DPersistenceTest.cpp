/*
 * Checks that a coordinate system and its surfaces survive being written and read in two forms, a
 * CEasyFile stream and a CArchive. StreamForm and ArchiveForm turn a system into bytes, and
 * ReadStreamForm and LoadArchiveForm turn bytes back into a system and then set its frame. Tests
 * start from the system BuildSample makes, or from stored records, and some overwrite bytes at
 * computed offsets before reading. ArchiveCause turns the archive exception of a damaged record
 * into a number to compare, with -1 for a read that ended normally.
 */
#include <cstring>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <vector>

#include <gtest/gtest.h>

#include "framework/EasyFile.h"
#include "framework/DocLoadBudget.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/Graphic3D.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "graph3d/tests/Graph3DCanvas.h"

namespace graph3d_test {

// Rewinds first, because writing leaves the position at the end of the file, where a read would
// find nothing.
std::vector<BYTE> BytesOfFile(CMemFile& file)
{
    std::vector<BYTE> bytes(static_cast<size_t>(file.GetLength()));
    file.SeekToBegin();
    if (!bytes.empty())
        file.Read(bytes.data(), static_cast<UINT>(bytes.size()));
    return bytes;
}

std::vector<BYTE> StreamForm(CCoordinate3D& coordinate)
{
    CMemFile file;
    CEasyFile stream(&file);
    EXPECT_EQ(coordinate.Write(&stream), 1);
    return BytesOfFile(file);
}

std::vector<BYTE> ArchiveForm(CCoordinate3D& coordinate)
{
    CMemFile file;
    {
        // The archive buffers what it is given, so it has to be closed before the bytes are taken
        // from the file.
        CArchive ar(&file, CArchive::store);
        EXPECT_EQ(coordinate.Store(ar), 1);
        ar.Close();
    }
    return BytesOfFile(file);
}

// Each reads, then places the surfaces in the frame read, as the graph object does.
void ReadStreamForm(CCoordinate3D& coordinate, std::vector<BYTE> bytes)
{
    // Passing the bytes by value gives each read its own mutable buffer, which outlives the file
    // and the stream declared after it.
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    // An archive exception leaves from here, so the frame is set only after a complete read.
    coordinate.Read(&stream);
    coordinate.SetFrameRect(coordinate.GetFrameRect());
}

void LoadArchiveForm(CCoordinate3D& coordinate, std::vector<BYTE> bytes)
{
    CMemFile file(bytes.data(), static_cast<UINT>(bytes.size()));
    CArchive ar(&file, CArchive::load);
    coordinate.Load(ar);
    coordinate.SetFrameRect(coordinate.GetFrameRect());
}

// A system with two surfaces, the first current and its formula failing in its last row.
void BuildSample(CCoordinate3D& coordinate)
{
    coordinate.SetFrameRect({100, 200, 5100, 4200});
    coordinate.SetOriginOffset(-300, 150);
    coordinate.SetOption(kCoordOptionDecimals, 1);
    Graphic3DAttr attr;
    // Default attributes come from a temporary surface; the sample then changes just the fields it
    // cares about.
    CGraphic3D(nullptr).GetAttributes(&attr);
    // Unequal row and column counts make an exchange of the two visible after reading. The grid
    // bound test also relies on these 7 by 9 points.
    attr.nRows = 7;
    attr.nColumns = 9;
    attr.nFillMode = kSurfaceFillSolid;
    attr.crFill = RGB(1, 2, 3);
    Fun3DDef waves;
    waves.nKind = kSurfaceZOfXY;
    waves.strZ = u"sin(x)*cos(y)";
    waves.dXMin = waves.dYMin = -3, waves.dXMax = waves.dYMax = 3;
    Fun3DDef failing;
    failing.nKind = kSurfaceParametric;
    // At u = 1, the upper bound, the divisor u-1 is zero. This surface has index 1.
    failing.strX = u"u", failing.strY = u"v", failing.strZ = u"1/(u-1)";
    failing.dUMax = failing.dVMax = 1;
    const RECT rc = coordinate.GetFrameRect();
    coordinate.Add(CreateSurface(nullptr, attr, waves, rc.left, rc.top, rc.right, rc.bottom, 2000, 2000));
    attr.nRows = attr.nColumns = 5;
    coordinate.Add(CreateSurface(nullptr, attr, failing, rc.left, rc.top, rc.right, rc.bottom, 2000, 2000));
    // Adding a surface makes it current, so without this call the index written would be 1.
    coordinate.SetCurrent(0);
}

TEST(Coordinate3DPersistence, BothFormsReadBackToTheSameBytes)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> stream = StreamForm(original), archive = ArchiveForm(original);
    CCoordinate3D fromStream(nullptr), fromArchive(nullptr);
    ReadStreamForm(fromStream, stream);
    LoadArchiveForm(fromArchive, archive);
    // Writing the read system again compares every stored byte at once. A value left out of both
    // writes would go unnoticed, which is why single values are checked below.
    EXPECT_EQ(StreamForm(fromStream), stream);
    EXPECT_EQ(ArchiveForm(fromArchive), archive);
    for (CCoordinate3D* pRead : {&fromStream, &fromArchive}) {
        // Stops here when a surface is missing, before GetAt is asked for it.
        ASSERT_EQ(pRead->GetCount(), 2);
        EXPECT_EQ(pRead->GetCurrent(), 0);
        EXPECT_EQ(pRead->GetFrameRect().right, 5100);
        EXPECT_EQ(pRead->GetOption(kCoordOptionDecimals), 1);
        // The dragged origin comes back where it was.
        EXPECT_EQ(pRead->GetOriginOffset().x, -300);
        EXPECT_EQ(pRead->GetOriginOffset().y, 150);
        EXPECT_EQ(pRead->GetAt(0)->GetDefinition().strZ, CString(u"sin(x)*cos(y)"));
        EXPECT_EQ(pRead->GetAt(0)->GetColumns(), 9);
        // The surface whose formula fails on reading is kept, with its definition.
        EXPECT_EQ(pRead->GetAt(1)->GetDefinition().strZ, CString(u"1/(u-1)"));
    }
}

TEST(Coordinate3DPersistence, ReadSurfacesStandAtTheLoadPlacementUntilTheFrameIsSet)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> bytes = StreamForm(original);
    CMemFile file(const_cast<BYTE*>(bytes.data()), static_cast<UINT>(bytes.size()));
    CEasyFile stream(&file);
    CCoordinate3D read(nullptr);
    // Read is called directly, because ReadStreamForm would set the frame and move the surfaces
    // away from the placement checked here.
    read.Read(&stream);
    EXPECT_EQ(read.GetAt(1)->GetOrigin().x, kCoordLoadClip.left);
    EXPECT_EQ(read.GetAt(1)->GetClipRect().right, kCoordLoadClip.right);
}

// Reading costs nothing of the grids: each surface samples when it is first drawn or hit, where
// the frame then places it, and draws as the surface it was made from.
TEST(Coordinate3DPersistence, ReadSurfacesSampleAtTheirFirstUseAndDrawAsTheyWereMade)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    // Two copies are needed: drawing samples the surfaces of one, while the hit test on the other
    // must find its grid still unsampled.
    CCoordinate3D drawn(nullptr), hit(nullptr);
    ReadStreamForm(drawn, StreamForm(original));
    LoadArchiveForm(hit, ArchiveForm(original));
    for (CCoordinate3D* pRead : {&drawn, &hit})
        for (int i = 0; i < pRead->GetCount(); ++i) {
            EXPECT_TRUE(pRead->GetAt(i)->IsSamplingDeferred());
            EXPECT_FALSE(pRead->GetAt(i)->IsGridAllocated());
        }
    CCanvas before(400, 300), after(400, 300);
    original.Draw(before.DC(), nullptr);
    drawn.Draw(after.DC(), nullptr);
    // Two blank pictures would also be equal, so the comparison below counts only once something
    // has been drawn.
    EXPECT_FALSE(after.IsBlank());
    EXPECT_EQ(after.Pixels(), before.Pixels());
    EXPECT_EQ(drawn.GetAt(0)->GetGridColumns(), 9);
    EXPECT_EQ(drawn.GetAt(0)->GetCellCount(), original.GetAt(0)->GetCellCount());
    // A hit test samples as a drawing does.
    const CGraphic3D& made = *original.GetAt(0);
    // Cell points are relative to the surface's origin; adding the origin gives the position
    // HitTest expects.
    const POINT ptOnSurface = {made.GetCell(0).pt[0].x + made.GetOrigin().x, made.GetCell(0).pt[0].y + made.GetOrigin().y};
    (void)hit.GetAt(0)->HitTest(ptOnSurface.x, ptOnSurface.y);
    EXPECT_FALSE(hit.GetAt(0)->IsSamplingDeferred());
    EXPECT_EQ(hit.GetAt(0)->GetCellCount(), made.GetCellCount());
    // Only surface 0 was hit, so surface 1 must still be waiting for its first use.
    EXPECT_TRUE(hit.GetAt(1)->IsSamplingDeferred());
}

TEST(Coordinate3DPersistence, ReservedFieldsAndUnsetNamePartsAreWrittenAsZero)
{
    CCoordinate3D coordinate(nullptr);
    const std::vector<BYTE> bytes = StreamForm(coordinate);
    ASSERT_GE(bytes.size(), 4u + 640u);
    Coord3DAttr attr;
    // The block follows its own 4-byte length, hence the offset of 4.
    std::memcpy(&attr, bytes.data() + 4, sizeof(attr));
    // The OR is zero only when both fields are zero, so one comparison covers the two.
    EXPECT_EQ(attr.nReserved1 | attr.nReserved4, 0);
    for (const Coord3DAxisName& name : attr.names)
        EXPECT_EQ(name.wReserved | name.nReserved, 0);
    EXPECT_EQ(attr.names[3].chName, u'O');
    EXPECT_EQ(attr.percent[0], 71);
    EXPECT_EQ(attr.percent[3], 100);
    for (BYTE b : attr.reserved2)
        EXPECT_EQ(b, 0);
}

// The stream form with the attribute block given another length.
std::vector<BYTE> WithAttributeBlockOf(const std::vector<BYTE>& bytes, LONG nLength)
{
    std::vector<BYTE> out;
    out.resize(4);
    std::memcpy(out.data(), &nLength, 4);
    // For 700 bytes, 640 are kept and 60 filler bytes follow; for 468, the first 468 are kept and
    // the other 172 are dropped.
    const size_t nKeep = std::min<size_t>(static_cast<size_t>(nLength), 640);
    out.insert(out.end(), bytes.begin() + 4, bytes.begin() + 4 + static_cast<long>(nKeep));
    // The filler is not zero, so a reader that took any of it for data would write different bytes
    // back.
    out.resize(out.size() + (static_cast<size_t>(nLength) - nKeep), 0xAB);
    // The rest of the record is taken from behind the original block whatever the new length, so
    // the reader finds the surface count only if it consumes exactly nLength bytes.
    out.insert(out.end(), bytes.begin() + 4 + 640, bytes.end());
    return out;
}

TEST(Coordinate3DPersistence, ALongerAttributeBlockGivesItsFirstBytesAndAShortOneKeepsTheRest)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> bytes = StreamForm(original);
    CCoordinate3D longer(nullptr);
    ReadStreamForm(longer, WithAttributeBlockOf(bytes, 700));
    // The rewritten block has its usual length again, so the whole stream matches the original and
    // not the lengthened one.
    EXPECT_EQ(StreamForm(longer), bytes);

    // 468 bytes end before the options: those stand as they were before the read.
    CCoordinate3D shorter(nullptr);
    // The option is set before the read; a reader that cleared the attributes first would lose the
    // 3.
    shorter.SetOption(kCoordOptionDecimals, 3);
    ReadStreamForm(shorter, WithAttributeBlockOf(bytes, 468));
    EXPECT_EQ(shorter.GetOption(kCoordOptionDecimals), 3);
    EXPECT_EQ(shorter.GetCount(), 2);
}

// Where in the stream form the first surface's attribute block starts.
size_t FirstSurfaceBlockAt(const std::vector<BYTE>& bytes)
{
    // Attribute block, count, kind, three strings.
    size_t nAt = 4 + 640 + 4 + 4;
    // The offset is 652 here. Strings vary in length, so each has to be stepped over by its own
    // length word.
    for (int i = 0; i < 3; ++i) {
        LONG nWord = 0;
        std::memcpy(&nWord, bytes.data() + nAt, 4);
        // The top bit of the word is a mark and the rest counts two-byte characters: 0x8000000D is
        // 13 characters, so the step is 4 + 26 = 30 bytes.
        nAt += 4 + 2 * static_cast<size_t>(nWord & 0x7FFFFFFF);
    }
    // Ten doubles follow the strings. For the sample, two empty strings and one of 13 characters
    // give 652 + 4 + 4 + 30 + 80 = 770.
    return nAt + 80;
}

// Runs fn and returns the cause of the archive exception it throws, or -1 when it throws none.
// Exceptions of other types are not caught and fail the test.
template <class Fn>
int ArchiveCause(Fn fn)
{
    try {
        fn();
    } catch (CArchiveException* pError) {
        // The cause is copied out first, because Delete may free the exception object.
        const int nCause = pError->m_cause;
        pError->Delete();
        return nCause;
    }
    return -1;
}

TEST(Coordinate3DPersistence, GridSizesOutsideTwoTo256RefuseTheRecord)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> bytes = StreamForm(original);
    // The added 4 steps over the length word in front of the surface's attribute block.
    const size_t nRowsAt = FirstSurfaceBlockAt(bytes) + 4 + offsetof(Graphic3DAttr, nRows);
    for (LONG nRows : {1, 257, -5, 0x7FFFFFFF}) {
        std::vector<BYTE> damaged = bytes;
        std::memcpy(damaged.data() + nRowsAt, &nRows, 4);
        CCoordinate3D read(nullptr);
        EXPECT_EQ(ArchiveCause([&] { ReadStreamForm(read, damaged); }), CArchiveException::badIndex) << nRows;
    }
    // Two rows is the smallest grid accepted, so the same patch must now read normally.
    std::vector<BYTE> small = bytes;
    const LONG nTwo = 2;
    std::memcpy(small.data() + nRowsAt, &nTwo, 4);
    CCoordinate3D read(nullptr);
    ReadStreamForm(read, small);
    EXPECT_EQ(read.GetAt(0)->GetRows(), 2);
}

// The surfaces of a whole document count against one bound on grid points, charged before any
// is sampled: a record that takes the document past it is damage, and so is the document. A
// record read outside a document (a paste, an undo) is held to its own grid sizes only.
TEST(Coordinate3DPersistence, SurfacesPastTheDocumentsGridBoundAreDamage)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> bytes = StreamForm(original);
    {
        const CDocLoadBudgetScope document;
        // Leaves room for 63 points, just what the 7 by 9 surface has, so the 25 points of the
        // second surface no longer fit.
        ChargeDocumentGridPoints(kMostDocumentGridPoints - 7 * 9);
        CCoordinate3D read(nullptr);
        EXPECT_EQ(ArchiveCause([&] { ReadStreamForm(read, bytes); }), CArchiveException::badIndex);
        // The first surface is not kept either: a refused record leaves the system empty.
        EXPECT_EQ(read.GetCount(), 0);
        EXPECT_TRUE(IsDocumentLoadOverBudget());
    }
    // The budget ends with its scope, so the same bytes read normally below.
    EXPECT_FALSE(IsDocumentLoadOverBudget());
    CCoordinate3D outside(nullptr);
    ReadStreamForm(outside, bytes);
    EXPECT_EQ(outside.GetCount(), 2);
}

TEST(Coordinate3DPersistence, CountsAndBlockSizesBeyondTheDataAreDamage)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> bytes = StreamForm(original);
    std::vector<BYTE> manySurfaces = bytes;
    const LONG nHuge = 0x7FFFFFFF;
    // The surface count sits directly behind the attribute block, at byte 644.
    std::memcpy(manySurfaces.data() + 4 + 640, &nHuge, 4);
    CCoordinate3D read(nullptr);
    EXPECT_EQ(ArchiveCause([&] { ReadStreamForm(read, manySurfaces); }), CArchiveException::badIndex);
    std::vector<BYTE> hugeBlock = bytes;
    std::memcpy(hugeBlock.data(), &nHuge, 4);
    // A block length larger than the data runs out of bytes, which is a different cause from the
    // impossible count above.
    EXPECT_EQ(ArchiveCause([&] { ReadStreamForm(read, hugeBlock); }), CArchiveException::endOfFile);
}

TEST(Coordinate3DPersistence, EveryCutShortRecordEndsInTheArchiveError)
{
    CCoordinate3D original(nullptr);
    BuildSample(original);
    const std::vector<BYTE> stream = StreamForm(original), archive = ArchiveForm(original);
    // Cuts at every seventh length from 0, so an empty record is included and the complete one is
    // not. Any archive cause will do.
    for (size_t nLength = 0; nLength < stream.size(); nLength += 7) {
        CCoordinate3D read(nullptr);
        EXPECT_NE(ArchiveCause([&] { ReadStreamForm(read, {stream.begin(), stream.begin() + long(nLength)}); }), -1)
            << nLength;
    }
    for (size_t nLength = 0; nLength < archive.size(); nLength += 7) {
        CCoordinate3D read(nullptr);
        EXPECT_NE(ArchiveCause([&] { LoadArchiveForm(read, {archive.begin(), archive.begin() + long(nLength)}); }), -1)
            << nLength;
    }
}

TEST(Coordinate3DPersistence, RecordsThatOnceBrokeTheDrawingReadOrFailAndDraw)
{
    // Each holds its form byte, then the record: giant frames, spacings and percentages.
    int nFiles = 0;
    for (const auto& entry : std::filesystem::directory_iterator(LUMORA_TEST_DATA_DIR)) {
        // A match at position 0 makes this a prefix test; other files in the directory are passed
        // over.
        if (entry.path().filename().string().rfind("coordinate-", 0) != 0)
            continue;
        SCOPED_TRACE(entry.path().string());
        std::ifstream in(entry.path(), std::ios::binary);
        // The extra parentheses around the first iterator keep the line from being parsed as a
        // function declaration.
        const std::vector<BYTE> bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
        // An empty file has no form byte, and both bytes[0] and begin() + 1 below need one.
        ASSERT_FALSE(bytes.empty());
        ++nFiles;
        CCoordinate3D coordinate(nullptr);
        const std::vector<BYTE> record(bytes.begin() + 1, bytes.end());
        const int nCause = ArchiveCause([&] {
            // The low bit of the form byte chooses the reader: 1 loads as an archive, 2 as a
            // stream.
            if (bytes[0] & 1)
                LoadArchiveForm(coordinate, record);
            else
                ReadStreamForm(coordinate, record);
        });
        // A refused record is an accepted outcome; one that reads must also draw once it has an
        // ordinary frame.
        if (nCause != -1)
            continue;
        CCanvas canvas(64, 48);
        coordinate.SetFrameRect({0, 0, 680, 510});
        coordinate.Draw(canvas.DC(), nullptr);
    }
    // Without this, a directory with no matching files would pass with nothing tested.
    EXPECT_GE(nFiles, 2);
}

} // namespace graph3d_test
