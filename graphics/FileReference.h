#pragma once
// The forms in which a record points into the document's embedded-file store or name table,
// on each of the three channels: archives, streams and the journals' memory files. The
// document data's save flags choose the form: the entry index (the usual form), the name of a
// name-table entry, the entry with its content inline (objects copied into another document)
// or the whole entry record. Readers give the index in this document's store or table.
//
// Readers throw CArchiveException for damage (a reference that cannot be what it claims); the
// document reader reports it as a damaged file.

#include "platform/base/WinTypes.h"

class CArchive;
class CDocData;
class CEasyFile;
class CFile;

// Modes: what the index refers to. Any higher mode writes and reads nothing.
constexpr int kFileRefStore = 0;
constexpr int kFileRefName = 1;

constexpr UINT kFileRefNameBytes = 64;
constexpr UINT kFileRefPathBytes = 520;

// The byte channel a reference is written to and read from.
class CFileRefChannel {
public:
    virtual ~CFileRefChannel() = default;
    virtual void Write(const void* pData, UINT nSize) = 0;
    // Throws CArchiveException::endOfFile unless all nSize bytes are read.
    virtual void Read(void* pData, UINT nSize) = 0;
    virtual ULONGLONG BytesLeft() const = 0;
};

void WriteFileRef(CFileRefChannel& channel, CDocData* pDocData, int nIndex, int nMode);
// *pnIndex stays as it was for a mode that reads nothing; it is -1 when the reference names
// a file that cannot be had here.
void ReadFileRef(CFileRefChannel& channel, CDocData* pDocData, int* pnIndex, int nMode);

void WriteFileRef(CArchive& ar, CDocData* pDocData, int nIndex, int nMode);
void ReadFileRef(CArchive& ar, CDocData* pDocData, int* pnIndex, int nMode);
void WriteFileRef(CEasyFile* pFile, CDocData* pDocData, int nIndex, int nMode);
void ReadFileRef(CEasyFile* pFile, CDocData* pDocData, int* pnIndex, int nMode);
// The journals' memory files.
void WriteFileRef(CFile* pFile, CDocData* pDocData, int nIndex, int nMode);
void ReadFileRef(CFile* pFile, CDocData* pDocData, int* pnIndex, int nMode);

// The document data of the document being drawn or serialised; null when there is none.
CDocData* GetActiveDocData();
