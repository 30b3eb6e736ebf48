/*
 * Writes and reads a fill record field by field in one fixed order, so Save and Load must change
 * together. The kind goes first because it decides how the last field, the item, is stored.
 * Without a picture the result is 4 + 4 + 4 + 4 x 1 + 4 = 20 bytes.
 */
#include "graphics/FillEffect.h"

#include "framework/EasyFile.h"
#include "graphics/FileReference.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

namespace fill_effect {

void WriteByte(CEasyFile* pFile, BYTE by)
{
    pFile->Write(&by, 1);
}

void ReadInto(CEasyFile* pFile, void* pData, UINT nSize)
{
    // A short read throws, so a truncated file ends Load with the fields read so far already
    // overwritten.
    if (pFile->Read(pData, nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

void Flush(CEasyFile* pFile)
{
    if (CFile* pTarget = pFile->GetFile())
        pTarget->Flush();
}

} // namespace fill_effect

void SFillEffect::Save(CEasyFile* pFile) const
{
    using fill_effect::WriteByte;
    pFile->Write(&dwKind, sizeof(dwKind));
    pFile->Write(&crColor1, sizeof(crColor1));
    pFile->Write(&crColor2, sizeof(crColor2));
    WriteByte(pFile, byTransparencyFrom);
    WriteByte(pFile, byTransparencyTo);
    WriteByte(pFile, byReserved);
    WriteByte(pFile, byShade);
    if (HasPicture())
        WriteFileRef(pFile, GetActiveDocData(), nItem, kFileRefStore);
    else
        pFile->Write(&nItem, sizeof(nItem));
    fill_effect::Flush(pFile);
}

void SFillEffect::Load(CEasyFile* pFile)
{
    using fill_effect::ReadInto;
    ReadInto(pFile, &dwKind, sizeof(dwKind));
    ReadInto(pFile, &crColor1, sizeof(crColor1));
    ReadInto(pFile, &crColor2, sizeof(crColor2));
    ReadInto(pFile, &byTransparencyFrom, 1);
    ReadInto(pFile, &byTransparencyTo, 1);
    ReadInto(pFile, &byReserved, 1);
    ReadInto(pFile, &byShade, 1);
    if (HasPicture()) {
        // ReadFileRef takes a pointer to int while nItem is a LONG, hence the local.
        int nIndex = -1;
        ReadFileRef(pFile, GetActiveDocData(), &nIndex, kFileRefStore);
        nItem = nIndex;
    } else {
        ReadInto(pFile, &nItem, sizeof(nItem));
    }
    fill_effect::Flush(pFile);
}
