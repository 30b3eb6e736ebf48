#pragma once
// The characters of a text object: a counted run of UTF-16 units without a terminator, kept in
// the text heap of the heap pool, with the editing primitives the text engine builds on and the
// stream forms. Attributes, rows and the caret belong to the text objects, not here.

#include "platform/base/WinTypes.h"

class CArchive;
class CEasyFile;

// The stream form opens with this word.
constexpr WORD kTextStreamMarker = 0x0074;

class CText {
public:
    CText() = default;
    // n = -1: up to the NUL of s. A failed allocation leaves an empty text.
    CText(LPCWSTR s, int n = -1);
    CText(const CText& other);
    CText& operator=(const CText& other);
    ~CText();

    int GetLength() const { return m_nCount; }
    BOOL IsEmpty() const { return m_nCount == 0 ? TRUE : FALSE; }
    // The units; null while the text has never held any. Not terminated.
    LPCWSTR GetData() const { return m_pBuffer; }
    WCHAR GetAt(int nIndex) const { return m_pBuffer[nIndex]; }

    // Units gained at the end are 0. Throws CMemoryException (text unchanged) when the heap
    // cannot grow the text.
    void SetLength(int n);
    // Moves the units from nFrom to the end so that they start at nTo.
    int MoveTail(int nTo, int nFrom);
    // The control characters 0-8 and 18-31 of pChars become spaces, in the caller's array.
    int Insert(int nIndex, LPWSTR pChars, int n);
    int Replace(int nIndex, int nRemoveCount, LPWSTR pChars, int n);
    // n is cut to the end of the text; returns the units removed.
    int Delete(int nIndex, int n);
    void RemoveRaw(int nIndex, int n);
    // n > 0: the n units from nIndex; n < 0: the -n units before nIndex; n = 0: null.
    // The range is cut to the text; the caller owns the result.
    CText* Mid(int nIndex, int n) const;

    BOOL FindChar(WCHAR ch, int* pPos) const;
    // nLimit units from *pPos (-1: to the end) are tested against the set.
    BOOL FindOneOf(LPCWSTR pszSet, int* pPos, int nLimit) const;
    void ClampIndex(int* pIndex) const;
    void ClampRange(int* pIndex, int* pCount) const;
    // (0, -1) selects the whole text, a negative n the -n units before nIndex. A null out
    // returns the count selected; otherwise at most nCapacity units are copied, unterminated.
    int GetText(int nIndex, int n, LPWSTR pOut, UINT nCapacity) const;

    // Units above 255 were stored one per double-byte character (low byte first) by early
    // writers; each becomes the character the code page gives those two bytes.
    int ConvertDoubleByte(UINT nCodePage);
    int ConvertDoubleByteRange(UINT nCodePage, int nIndex, int n);

    // Stream form: the marker word, an int32 count, the units.
    virtual int WriteTo(CEasyFile* pFile);
    virtual void Store(CArchive& ar);
    // FALSE, with the text as it was, for a count of 0 or less, a failed allocation or (stream
    // only) data that end early; an archive that ends early throws endOfFile.
    [[nodiscard]] virtual BOOL ReadFrom(CEasyFile* pFile);
    [[nodiscard]] virtual BOOL Load(CArchive& ar);
    // Run form: an int32 count and the units.
    void WriteRun(CArchive& ar, int nIndex, int n);
    void ReadInsert(CArchive& ar, int nIndex, int nRemoveCount);

    // Replaces the control characters that a text never stores.
    static void ReplaceControlChars(LPWSTR pChars, int n);

private:
    void Assign(LPCWSTR pChars, int n);
    void FreeBuffer();
    // Takes a block of the text heap holding n units.
    void Adopt(LPWSTR pBlock, int n);

    int m_nCount = 0;
    // From heap 3 of the pool; holds at least m_nCount units.
    LPWSTR m_pBuffer = nullptr;
};
