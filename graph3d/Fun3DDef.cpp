/*
 * Writes a surface definition to a document stream or an archive and reads it back: the kind,
 * three formula strings, then ten doubles. One list of field pointers sets the order of the ranges
 * for both writers and both readers, so the two directions cannot drift apart.
 */
#include "graph3d/Fun3DDef.h"

#include <array>

#include "framework/EasyFile.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"

namespace fun3d_def {

// The ranges in their stored order.
template <class Def>
auto Ranges(Def& def)
{
    // A const definition yields pointers to const, so writers and readers share this list.
    // Reordering it changes both stored forms.
    return std::array{&def.dXMin, &def.dXMax, &def.dYMin, &def.dYMax, &def.dZMin,
                      &def.dZMax, &def.dUMin, &def.dUMax, &def.dVMin, &def.dVMax};
}

} // namespace fun3d_def

void Fun3DDef::Write(CEasyFile* pFile) const
{
    pFile->WriteLong(nKind);
    pFile->WriteCString(strX);
    pFile->WriteCString(strY);
    pFile->WriteCString(strZ);
    for (const double* pValue : fun3d_def::Ranges(*this))
        pFile->Write(pValue, sizeof(double));
}

void Fun3DDef::Read(CEasyFile* pFile)
{
    nKind = pFile->ReadLong();
    pFile->ReadCString(&strX);
    pFile->ReadCString(&strY);
    pFile->ReadCString(&strZ);
    for (double* pValue : fun3d_def::Ranges(*this))
        if (pFile->Read(pValue, sizeof(double)) != sizeof(double))
            AfxThrowArchiveException(CArchiveException::endOfFile);
}

void Fun3DDef::Store(CArchive& ar) const
{
    ar << static_cast<LONG>(nKind);
    ar << strX << strY << strZ;
    for (const double* pValue : fun3d_def::Ranges(*this))
        ar << *pValue;
}

void Fun3DDef::Load(CArchive& ar)
{
    // The archive holds the kind as a LONG, matching the cast in Store.
    LONG nValue = 0;
    ar >> nValue;
    nKind = nValue;
    ar >> strX >> strY >> strZ;
    for (double* pValue : fun3d_def::Ranges(*this))
        ar >> *pValue;
}
