#pragma once
// Sized blocks: an int32 byte length followed by that many bytes. A reader whose buffer is
// smaller than the block keeps what fits and steps over the rest.

#include "platform/base/WinTypes.h"

class CArchive;
class CEasyFile;
class CFile;

// FALSE when the data end before the block does (a negative length reads as an empty block).
BOOL ReadSizedBlock(CEasyFile* pFile, void* pBuffer, int nCapacity);
BOOL WriteSizedBlock(CEasyFile* pFile, const void* pData, int nSize);
BOOL ReadSizedBlockFromFile(CFile* pFile, void* pBuffer, int nCapacity);
BOOL WriteSizedBlockToFile(CFile* pFile, const void* pData, int nSize);
// The archive must be loading (else CArchiveException::writeOnly); a block that ends early
// throws endOfFile, a negative length badIndex.
BOOL ReadSizedBlockFromArchive(CArchive& ar, void* pBuffer, UINT nCapacity);
// The archive must be storing (else CArchiveException::readOnly).
BOOL WriteSizedBlockToArchive(CArchive& ar, const void* pData, int nSize);
