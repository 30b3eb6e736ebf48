#pragma once
// The object stream form: one tag word (version word << 16 | type id), a second word when
// bit 15 of the version word is set, then the object's own Save record.

#include "platform/base/WinTypes.h"

class CArchive;
class CObjectEx;

// Bit 15 of a version word (bit 31 of the tag) announces the second word.
constexpr WORD kVersionExtendedBit = 0x8000;
constexpr DWORD kTagExtendedBit = 0x80000000u;

constexpr DWORD MakeObjectTag(WORD wVersion, WORD wTypeId)
{
    return (static_cast<DWORD>(wVersion) << 16) | wTypeId;
}
constexpr WORD TypeIdOfTag(DWORD dwTag) { return static_cast<WORD>(dwTag & 0xFFFF); }
constexpr WORD VersionOfTag(DWORD dwTag) { return static_cast<WORD>(dwTag >> 16); }

// One object in stream form, or null: for an unregistered type id (the stream then stands
// right after the tag, with the body unread) and for an object whose Load fails (it is
// deleted, and the stream stands wherever Load stopped). An exception from Load deletes the
// half-read object and passes on.
CObjectEx* ReadObject(CArchive& ar);
// The same, loading the body with LoadWithContext.
CObjectEx* ReadObjectWithContext(CArchive& ar, void* pContext);
// Writes the tag, the second word when due, and the body; returns what Save returns (FALSE,
// writing nothing, for a null object).
[[nodiscard]] BOOL WriteObject(CArchive& ar, CObjectEx* pObject);
