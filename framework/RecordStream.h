#pragma once
// The raw attribute records that every stream of the program writes and reads the same way
// (line, fill, fill border and line-end records), defined once for the typed reader and writer
// and the memory-window file. A stream gives its own byte read and write; the records go
// through them as they stand in memory.

#include "platform/base/WinTypes.h"

struct LineAttr;
struct SFillStyle;
struct SFillBorder;
struct QLArrow;

class CRecordStream {
public:
    virtual ~CRecordStream() = default;

    // The readers return the bytes read.
    void WriteLineStyle(const LineAttr* pStyle);
    UINT ReadLineStyle(LineAttr* pStyle);
    void WriteFillStyle(const SFillStyle* pStyle);
    UINT ReadFillStyle(SFillStyle* pStyle);
    void WriteFillBorderStyle(const SFillBorder* pStyle);
    UINT ReadFillBorderStyle(SFillBorder* pStyle);
    void WriteLineEnd(const QLArrow* pArrow);
    UINT ReadLineEnd(QLArrow* pArrow);

protected:
    virtual UINT ReadRecordBytes(void* pBuffer, UINT nCount) = 0;
    virtual void WriteRecordBytes(const void* pBuffer, UINT nCount) = 0;
};
