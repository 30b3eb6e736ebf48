/*
 * Moves four kinds of attribute records through the byte read and write that the derived stream
 * supplies. The size passed is the struct's sizeof, so changing a member or its padding changes
 * the stored format.
 */
#include "framework/RecordStream.h"

#include "graphics/FillStyle.h"
#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"

void CRecordStream::WriteLineStyle(const LineAttr* pStyle)
{
    WriteRecordBytes(pStyle, sizeof(LineAttr));
}

UINT CRecordStream::ReadLineStyle(LineAttr* pStyle)
{
    // A short read is not reported here: the caller has to compare the count with the struct's
    // size.
    return ReadRecordBytes(pStyle, sizeof(LineAttr));
}

void CRecordStream::WriteFillStyle(const SFillStyle* pStyle)
{
    WriteRecordBytes(pStyle, sizeof(SFillStyle));
}

UINT CRecordStream::ReadFillStyle(SFillStyle* pStyle)
{
    return ReadRecordBytes(pStyle, sizeof(SFillStyle));
}

void CRecordStream::WriteFillBorderStyle(const SFillBorder* pStyle)
{
    WriteRecordBytes(pStyle, sizeof(SFillBorder));
}

UINT CRecordStream::ReadFillBorderStyle(SFillBorder* pStyle)
{
    return ReadRecordBytes(pStyle, sizeof(SFillBorder));
}

void CRecordStream::WriteLineEnd(const QLArrow* pArrow)
{
    WriteRecordBytes(pArrow, sizeof(QLArrow));
}

UINT CRecordStream::ReadLineEnd(QLArrow* pArrow)
{
    return ReadRecordBytes(pArrow, sizeof(QLArrow));
}
