#pragma once
// What the 3-D graph fuzz targets and their seed maker share: the two stored forms of a
// coordinate system, chosen by the seed's first byte, and the sample system the seeds hold.

#include <vector>

#include "platform/base/WinTypes.h"

class CCoordinate3D;
class CGPGraphic3DIF;

// The first byte of a coordinate-system seed: the document stream's form or the archive's, or
// the whole 3-D graph's record (60010) in the document stream's form or in a journal's kind-11
// state (the common undo fields, the record and the current surface index).
constexpr BYTE kCoordinateFuzzStream = 0;
constexpr BYTE kCoordinateFuzzArchive = 1;
constexpr BYTE kGraphFuzzStream = 2;
constexpr BYTE kGraphFuzzUndo = 3;
constexpr int kGraph3DFuzzFormCount = 4;

// A frame with the default axes and two surfaces, one of them failing in part of its grid.
void BuildFuzzCoordinate(CCoordinate3D& coordinate);
std::vector<BYTE> WriteCoordinateForm(CCoordinate3D& coordinate, BYTE byForm);
// Reads the record in the form; a damaged one throws the system's CException.
void ReadCoordinateForm(CCoordinate3D& coordinate, BYTE byForm, const BYTE* pData, UINT nSize);

// The graph's two forms, written and read as the journal and the document stream do.
std::vector<BYTE> WriteGraphForm(CGPGraphic3DIF& graph, BYTE byForm);
// A damaged record throws the system's CException or answers FALSE.
BOOL ReadGraphForm(CGPGraphic3DIF& graph, BYTE byForm, const BYTE* pData, UINT nSize);
