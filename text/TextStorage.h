#pragma once
// Helpers of the stored forms of editable texts: embedded objects inline or length-prefixed,
// range blocks read with their bounds checked, and the checks that a loaded text keeps its
// invariants.

#include <string>

#include "platform/base/WinTypes.h"

class CArchive;
class CDocData;
class CDocTables;
class CDrawableObj;
class CEasyFile;
class CILongList;
class CTextEditObj;

namespace text_storage {

// Types that write their own record into the text's archive.
BOOL IsSelfContainedType(WORD wTypeId);
// WORD type id, then the object's record (inline or behind an int32 length).
void WriteEmbeddedObject(CTextEditObj& text, CArchive& ar, CDrawableObj* pObject);
void WriteEmbeddedObjectToStream(CTextEditObj& text, CEasyFile* pFile, CDrawableObj* pObject);
// Null when the type is unknown (bUnknownFails: the bytes cannot be skipped, which throws);
// throws the archive exception when the data is damaged.
CDrawableObj* ReadEmbeddedObject(CTextEditObj& text, CArchive& ar, CDocTables* pSource);
CDrawableObj* ReadEmbeddedObjectFromStream(CTextEditObj& text, CEasyFile* pFile);
// An int32 count of UTF-16 units (or of bytes, when bUnicode is clear, in the UI code page),
// bounded by what is left of the archive.
void ReadUnits(CArchive& ar, BOOL bUnicode, std::u16string* pOut);
// A run-list range block of exactly nCount characters put at nTarget.
void LoadRunRangeAt(CArchive& ar, CILongList& list, int nTarget, int nCount);
[[noreturn]] void ThrowDamage();
// Every paragraph mark of [nFrom, nTo) has its record, every U+000F its object, and no record
// or object lies elsewhere in the range (a text without a final mark may keep one record at
// its end); else the damage exception.
void CheckInvariants(CTextEditObj& text, int nFrom, int nTo);

// A range of the text, cut to it.
void ClampRange(int nLength, int* pStart, int* pCount);
// The font (or colour) indexes of the runs of a range brought from the source tables.
void RemapFontRuns(CILongList* pList, int nPos, int nCount, CDocData* pData, CDocTables* pSource);
void RemapColorRuns(CILongList& list, int nPos, int nCount, CDocData* pData, CDocTables* pSource);

} // namespace text_storage
