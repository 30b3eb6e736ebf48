#pragma once
// What the 3-D graph fuzz targets and their seed maker share: the two stored forms of a
// coordinate system, chosen by the seed's first byte, and the sample system the seeds hold.

#include <vector>

#include "platform/base/WinTypes.h"

class CCoordinate3D;

// The first byte of a coordinate-system seed: the document stream's form or the archive's.
constexpr BYTE kCoordinateFuzzStream = 0;
constexpr BYTE kCoordinateFuzzArchive = 1;

// A frame with the default axes and two surfaces, one of them failing in part of its grid.
void BuildFuzzCoordinate(CCoordinate3D& coordinate);
std::vector<BYTE> WriteCoordinateForm(CCoordinate3D& coordinate, BYTE byForm);
// Reads the record in the form; a damaged one throws the system's CException.
void ReadCoordinateForm(CCoordinate3D& coordinate, BYTE byForm, const BYTE* pData, UINT nSize);
