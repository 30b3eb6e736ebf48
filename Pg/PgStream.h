#pragma once
// The checks the board's readers make before they trust a stored count or length: what is
// left of the stream (and of the stored record being read), counts against it, and skipping.

#include "platform/base/WinTypes.h"

class CEasyFile;

// Bytes between the position and the end of the stream or of the stored record, whichever
// comes first.
ULONGLONG PgBytesLeft(CEasyFile* pFile);
ULONGLONG PgPosition(CEasyFile* pFile);
void PgSeekTo(CEasyFile* pFile, ULONGLONG nPosition);
// A stored count of items of at least nItemBytes each; throws a bad-index archive exception
// when it is negative or more than the bytes left could hold.
LONG PgReadCount(CEasyFile* pFile, UINT nItemBytes);
// A narrow name of int32 length: the first nCapacity - 1 bytes are kept (terminated), the rest
// skipped.
void PgReadShortName(CEasyFile* pFile, char* pszOut, int nCapacity);
