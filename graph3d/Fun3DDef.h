#pragma once
// The definition of one function surface: its kind, up to three formulas and the ranges of its
// variables. Two stream forms: the document stream's (strings as the stream writes them) and
// the archive's (strings as the archive writes them); both put the kind, the x, y and z
// formulas and the ten range values in the order of the fields.

#include "platform/base/String.h"

class CArchive;
class CEasyFile;

// Surface kinds: z = f(x, y), x = f(y, z), y = f(x, z), and x, y, z of (u, v).
constexpr int kSurfaceZOfXY = 1;
constexpr int kSurfaceXOfYZ = 2;
constexpr int kSurfaceYOfXZ = 3;
constexpr int kSurfaceParametric = 4;

struct Fun3DDef {
    int nKind = 0;
    // Kind 2, and the first formula of kind 4.
    CString strX;
    // Kind 3, and the second formula of kind 4.
    CString strY;
    // Kind 1, and the third formula of kind 4.
    CString strZ;
    // A range the kind does not use stays 0.
    double dXMin = 0, dXMax = 0;
    double dYMin = 0, dYMax = 0;
    double dZMin = 0, dZMax = 0;
    double dUMin = 0, dUMax = 0;
    double dVMin = 0, dVMax = 0;

    void Write(CEasyFile* pFile) const;
    // A stream that ends early throws CArchiveException::endOfFile.
    void Read(CEasyFile* pFile);
    void Store(CArchive& ar) const;
    void Load(CArchive& ar);
};
