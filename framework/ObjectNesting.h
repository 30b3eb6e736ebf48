#pragma once
// How deep objects may sit inside objects: a formula in a slot of a formula, a text frame, table
// or group held by a text. A real lesson nests a handful of levels; every level is a call on the
// stack of each reader, writer, measurer and drawer, so a record nested deeper is damage and an
// edit that would nest deeper is refused. Groups are held to the same depth.

constexpr int kMostObjectNesting = 200;

// One level of an object read inside another on this thread. The level past the bound throws
// CArchiveException (badSchema), as a group nested too deep does, and makes the document being
// read damage whatever a reader above makes of the record.
class CObjectNestingScope {
public:
    CObjectNestingScope();
    ~CObjectNestingScope();
    CObjectNestingScope(const CObjectNestingScope&) = delete;
    CObjectNestingScope& operator=(const CObjectNestingScope&) = delete;
};

// While it lives, the objects read on this thread count their levels from nLevels: what is
// pasted into a text nested that deep may not nest past the bound either.
class CObjectNestingBase {
public:
    explicit CObjectNestingBase(int nLevels);
    ~CObjectNestingBase();
    CObjectNestingBase(const CObjectNestingBase&) = delete;
    CObjectNestingBase& operator=(const CObjectNestingBase&) = delete;

private:
    int m_nLevels;
};
