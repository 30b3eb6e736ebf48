#pragma once
// Shared pieces of the tables' archive forms: the sized block (an int32 byte count and that
// many bytes, of which a reader takes what it knows and skips the rest), skipping, the data
// left in a loading archive, and the Serialize body of the document tables.

#include "platform/base/WinTypes.h"

class CArchive;
class CObjectEx;

// Bytes between the last value read and the end of the archive's file; the archive must be
// loading. Readers compare stored counts with it before they allocate.
ULONGLONG GetArchiveBytesLeft(CArchive& ar);

// Throws CArchiveException::badIndex when nCount records of at least nMinRecordBytes each
// cannot fit in what is left of the archive.
void RequireArchiveRecords(CArchive& ar, ULONGLONG nCount, UINT nMinRecordBytes);

// Reads nBytes and drops them; throws endOfFile when the data ends first.
void SkipArchiveBytes(CArchive& ar, ULONGLONG nBytes);

// Reads exactly nBytes or throws endOfFile.
void ReadArchiveExact(CArchive& ar, void* pBuffer, UINT nBytes);

// Reads a sized block into pBuffer: at most nCapacity bytes are copied and the rest of the
// block is skipped; bytes of pBuffer beyond what the block held are left as they were.
// Returns the bytes copied. A negative or truncated block throws.
UINT ReadSizedBlock(CArchive& ar, void* pBuffer, UINT nCapacity);
void WriteSizedBlock(CArchive& ar, const void* pData, UINT nBytes);

// Load when the archive loads, Save when it stores.
void LoadTableFromArchive(CObjectEx& table, CArchive& ar);
