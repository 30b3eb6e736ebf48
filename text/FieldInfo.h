#pragma once
// Fields: ranges of text that carry a field code, a keyword followed by arguments and
// switches ("HYPERLINK", "ANIMATION"). The document keeps every field in its field table.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ObjectEx.h"
#include "platform/base/Map.h"
#include "platform/base/String.h"

class CArchive;

constexpr int kFieldCodeLength = 1024;        // units, the terminator included
constexpr int kFieldKeywordMaxLength = 2047;
constexpr DWORD kFieldFlagUnicode = 0x1;
constexpr UINT kFieldSwitchHashSize = 20;

// The parsed form of a code: every part's upper-cased key with its raw value, and the first
// key as the keyword.
class CFieldCodeParser {
public:
    CFieldCodeParser();
    virtual ~CFieldCodeParser();
    CFieldCodeParser(const CFieldCodeParser&) = delete;
    CFieldCodeParser& operator=(const CFieldCodeParser&) = delete;

    void Parse(LPCWSTR pszCode);
    // The raw value under an upper-cased key (switches include their backslash).
    BOOL LookupSwitch(LPCWSTR pszKey, CString& strValue) const;
    const CString& GetKeyword() const { return m_strKeyword; }
    INT_PTR GetSwitchCount() const { return m_mapSwitches.GetCount(); }

private:
    CMapStringToString m_mapSwitches;
    CString m_strKeyword;
};

class CFieldInfoEx : public CObjectEx {
    DECLARE_DYNCREATE(CFieldInfoEx)

public:
    CFieldInfoEx();
    ~CFieldInfoEx() override;

    // Fields are not created by type id.
    WORD GetTypeId() const override { return 0; }

    void SetCode(LPCWSTR pszCode);
    LPCWSTR GetCode() const { return m_strCode.c_str(); }
    BOOL StartsWith(LPCWSTR pszPrefix) const;
    BOOL GetKeywordArgument(LPCWSTR pszKeyword, CString& strOut) const;
    BOOL GetAnimationArgument(CString& strOut) const;
    // Null stands for the current page container of the active document.
    void SetOwner(CObjectEx* pOwner);
    CObjectEx* GetOwner() const { return m_pOwner; }
    // Parsed when first asked for: a document's fields are read far more often than parsed.
    const CFieldCodeParser& GetParser() const;
    DWORD GetFlags() const { return m_dwFlags; }

    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    // Made from a record of the stored form (see CFieldInfoArray): its nUnits units, no zero
    // among them and no more than a code holds, need not be aligned.
    void InitFromRecord(LONG nReserved, DWORD dwFlags, const BYTE* pUnits, size_t nUnits);
    // Whether code, reserved value and flags are still those of the record the field was made
    // from: Save would write that record again.
    bool IsRecordCode() const { return m_bRecordCode; }

private:
    // The code's bytes, and how many of them the field keeps; the rest are skipped.
    struct StoredCode {
        UINT nBytes;
        UINT nTake;
    };
    StoredCode ReadCodeHeader(CArchive& ar);
    // The code's length as read; a negative one is damage.
    static StoredCode CodeOfLength(CArchive& ar, LONG nBytes);
    // Reads nTake bytes of the wide form into pUnits, which holds (nTake + 1) / 2 units; the
    // units before the first zero.
    static size_t ReadWideCode(CArchive& ar, WCHAR* pUnits, UINT nTake);
    void ReadNarrowCode(CArchive& ar, UINT nTake);
    void EndCode(CArchive& ar, const StoredCode& code);
    std::u16string_view Code() const { return m_strCode; }

    // Takes the units before the first zero of nUnits, at most kFieldCodeLength - 1 of them.
    void TakeCode(const WCHAR* pUnits, size_t nUnits);

    LONG m_nReserved = 0;
    DWORD m_dwFlags = kFieldFlagUnicode;
    // Up to kFieldCodeLength - 1 units, no zero among them; sized to the code, since a document
    // holds thousands of fields.
    std::u16string m_strCode;
    bool m_bRecordCode = false;
    CObjectEx* m_pOwner = nullptr;   // the text holding the field's range; not owned
    // The parsed code; none until GetParser asks after a new code.
    mutable std::unique_ptr<CFieldCodeParser> m_pParser;
};

CFieldInfoEx* CreateFieldInfo();

// The document field table (table 2020): fields are appended without a search for an equal
// code; index = position.
// A document holds thousands of fields and asks for few of them: the table keeps the records
// of its fields in the stored form a field's Save writes (the block length 8, the reserved
// value, flags with kFieldFlagUnicode, the code's length in bytes and its units, no zero among
// them), one behind the other, and makes a field object of a record only when the field is
// asked for. A save writes the records that still hold their field's code as they stand, runs
// of neighbours at once; a loaded record of another form becomes a field at once.
class CFieldInfoArray : public CObjectEx {
    DECLARE_DYNCREATE(CFieldInfoArray)
    DECLARE_OBJECT_TYPEID(5030)

public:
    CFieldInfoArray() = default;
    ~CFieldInfoArray() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_arrSlots.size()); }
    CFieldInfoEx* GetAt(int nIndex) const;
    // Takes ownership; returns the new index (-1, with nothing added, for no field).
    int Add(CFieldInfoEx* pField);
    // Appends a field of the code, cut as SetCode cuts it; returns the new index.
    int AddCode(LPCWSTR pszCode);
    void RemoveAll();

private:
    static constexpr UINT kNoRecord = 0xFFFFFFFF;
    struct Slot {
        CFieldInfoEx* pField;  // owned; null for a record not yet asked for
        UINT nRecord;          // where the field's record stands (see RecordAt), or kNoRecord
        UINT nRecordBytes;     // and its length
    };
    // The records are kept in chunks that the heap reuses (one block for the whole table would
    // be a fresh mapping at every load); a place is the chunk's index times 2^16 plus the
    // offset within it, so that the places of neighbours in two chunks never touch.
    static constexpr size_t kChunkBytes = 32768;
    static constexpr size_t kMaxChunks = 0xFFFF;

    // The next record of the archive where its header is of the stored form, with its length;
    // null (nothing read) for any other, which a field then reads.
    static const BYTE* PeekStoredRecord(CArchive& ar, UINT& nRecordBytes);
    // Takes the next record into the last chunk where it is of the stored form; false, with
    // nothing read, for any other.
    bool TakeStoredRecord(CArchive& ar);
    const BYTE* RecordAt(UINT nRecord) const
    {
        return m_arrChunks[nRecord >> 16].get() + (nRecord & 0xFFFF);
    }
    // The place behind the used part of the last chunk.
    UINT NextPlace() const { return static_cast<UINT>(((m_arrChunks.size() - 1) << 16) + m_nChunkUsed); }
    bool HasChunkRoom(size_t nBytes) const
    {
        return !m_arrChunks.empty() && kChunkBytes - m_nChunkUsed >= nBytes;
    }
    void StartChunk();
    // Appends bytes to the last chunk, which has room for them.
    void AppendToChunk(const BYTE* pBytes, size_t nBytes);
    void LoadSlots(CArchive& ar, DWORD_PTR nCount);

    mutable std::vector<Slot> m_arrSlots;
    std::vector<std::unique_ptr<BYTE[]>> m_arrChunks;
    size_t m_nChunkUsed = 0;  // bytes of the last chunk
};

// Index of the smallest, second smallest, largest and second largest of nCount values.
int IndexOfMinimum(const int* pValues, int nCount);
int IndexOfSecondMinimum(const int* pValues, int nCount);
int IndexOfMaximum(const int* pValues, int nCount);
int IndexOfSecondMaximum(const int* pValues, int nCount);
