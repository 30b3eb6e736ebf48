/*
 * Builds a sample 3-D coordinate system and carries it, or a whole graph, to and from bytes in a
 * chosen form. Each write function has a read function that branches on the same form byte, and
 * the two must keep matching. The bytes pass through a memory file, wrapped in an archive or in
 * the document stream.
 */
#include "fuzz/Graph3DFuzzSupport.h"

#include "framework/EasyFile.h"
#include "fuzz/TextFuzzSupport.h"
#include "graph3d/Coordinate3D.h"
#include "graph3d/GPGraphic3DIF.h"
#include "graph3d/Graphic3D.h"
#include "platform/base/Archive.h"
#include "platform/base/MemFile.h"

namespace {

// Writer and reader must pass the same kind, since it tells them which state the journal record
// holds.
constexpr int kUndoKindGraphChanged = 11;

} // namespace

void BuildFuzzCoordinate(CCoordinate3D& coordinate)
{
    coordinate.SetFrameRect({0, 0, 1200, 900});
    coordinate.SetOriginOffset(-100, 50);
    Graphic3DAttr attr;
    // A temporary object supplies the default attributes, so the lines below set just what the
    // sample changes.
    CGraphic3D(nullptr).GetAttributes(&attr);
    attr.nRows = attr.nColumns = 6;
    attr.nScaleX = attr.nScaleY = attr.nScaleZ = 100;
    Fun3DDef wave;
    wave.nKind = kSurfaceZOfXY;
    wave.strZ = u"sin(x)*cos(y)";
    wave.dXMin = wave.dYMin = -3, wave.dXMax = wave.dYMax = 3;
    Fun3DDef torus;
    torus.nKind = kSurfaceParametric;
    // The divisor is zero at u = 3, below the upper bound of 6.28, so this surface has a place
    // without a value.
    torus.strX = u"(2+cos(v))*cos(u)", torus.strY = u"(2+cos(v))*sin(u)", torus.strZ = u"sin(v)/(u-3)";
    torus.dUMax = torus.dVMax = 6.283185307179586;
    const RECT rc = coordinate.GetFrameRect();
    coordinate.Add(CreateSurface(nullptr, attr, wave, rc.left, rc.top, rc.right, rc.bottom, 500, 500));
    // The second surface reuses the attributes: 5 rows, still 6 columns, and a solid fill.
    attr.nRows = 5;
    attr.nFillMode = kSurfaceFillSolid;
    coordinate.Add(CreateSurface(nullptr, attr, torus, rc.left, rc.top, rc.right, rc.bottom, 500, 500));
}

std::vector<BYTE> WriteCoordinateForm(CCoordinate3D& coordinate, BYTE byForm)
{
    CMemFile file;
    if (byForm == kCoordinateFuzzArchive) {
        CArchive ar(&file, CArchive::store);
        coordinate.Store(ar);
        // Closing flushes the archive's buffer; without it the file could lack the last bytes when
        // BytesOf reads it.
        ar.Close();
    } else {
        CEasyFile stream(&file);
        coordinate.Write(&stream);
    }
    return BytesOf(file);
}

void ReadCoordinateForm(CCoordinate3D& coordinate, BYTE byForm, const BYTE* pData, UINT nSize)
{
    // The file takes a non-const buffer, but this function just loads from it.
    CMemFile file(const_cast<BYTE*>(pData), nSize);
    if (byForm == kCoordinateFuzzArchive) {
        CArchive ar(&file, CArchive::load);
        coordinate.Load(ar);
    } else {
        CEasyFile stream(&file);
        coordinate.Read(&stream);
    }
}

std::vector<BYTE> WriteGraphForm(CGPGraphic3DIF& graph, BYTE byForm)
{
    CMemFile file;
    CEasyFile stream(&file);
    if (byForm == kGraphFuzzUndo)
        graph.WriteJournal(&stream, /*bRedo=*/FALSE, kUndoKindGraphChanged);
    else
        (void)graph.SaveToStream(&stream);
    return BytesOf(file);
}

BOOL ReadGraphForm(CGPGraphic3DIF& graph, BYTE byForm, const BYTE* pData, UINT nSize)
{
    CMemFile file(const_cast<BYTE*>(pData), nSize);
    CEasyFile stream(&file);
    // A form byte other than undo is read as the stream form, matching WriteGraphForm.
    if (byForm != kGraphFuzzUndo)
        return graph.LoadFromStream(&stream);
    graph.ReadJournal(&stream, /*bRedo=*/FALSE, kUndoKindGraphChanged);
    // ReadJournal's outcome is not looked at, so TRUE means no more than that it did not throw.
    return TRUE;
}
