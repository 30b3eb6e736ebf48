#pragma once
// Fields: ranges of text that carry a field code, a keyword followed by arguments and
// switches ("HYPERLINK", "ANIMATION"). The document keeps every field in its field table.

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "framework/ObjectEx.h"
#include "platform/base/Array.h"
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
    LPCWSTR GetCode() const { return m_pPooledCode != nullptr ? m_pPooledCode : m_strCode.c_str(); }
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
    // Load, with a code of the wide form read into the nRoom units at pPool and kept there:
    // the pool must outlive the field (or its next SetCode). Returns the units taken, its
    // terminator included; none where the code went to the field's own string.
    size_t LoadPooled(CArchive& ar, WCHAR* pPool, size_t nRoom);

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
    std::u16string_view Code() const
    {
        return m_pPooledCode != nullptr ? std::u16string_view(m_pPooledCode, m_nPooledCode)
                                        : std::u16string_view(m_strCode);
    }

    // Takes the units before the first zero of nUnits, at most kFieldCodeLength - 1 of them.
    void TakeCode(const WCHAR* pUnits, size_t nUnits);

    LONG m_nReserved = 0;
    DWORD m_dwFlags = kFieldFlagUnicode;
    // Up to kFieldCodeLength - 1 units, no zero among them; sized to the code, since a document
    // holds thousands of fields.
    std::u16string m_strCode;
    // A loaded code kept in its table's pool instead, terminated; null while the string holds it.
    const WCHAR* m_pPooledCode = nullptr;
    size_t m_nPooledCode = 0;
    CObjectEx* m_pOwner = nullptr;   // the text holding the field's range; not owned
    // The parsed code; none until GetParser asks after a new code.
    mutable std::unique_ptr<CFieldCodeParser> m_pParser;
};

CFieldInfoEx* CreateFieldInfo();

// The document field table (table 2020): fields are appended without a search for an equal
// code; index = position.
class CFieldInfoArray : public CObjectEx {
    DECLARE_DYNCREATE(CFieldInfoArray)
    DECLARE_OBJECT_TYPEID(5030)

public:
    CFieldInfoArray() = default;
    ~CFieldInfoArray() override;

    void Serialize(CArchive& ar) override;
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;

    int GetSize() const { return static_cast<int>(m_arrFields.GetSize()); }
    CFieldInfoEx* GetAt(int nIndex) const;
    // Takes ownership; returns the new index.
    int Add(CFieldInfoEx* pField);
    void RemoveAll();

private:
    bool IsLoadedField(const CFieldInfoEx* pField) const
    {
        return pField >= m_pLoadedFields.get() && pField < m_pLoadedFields.get() + m_nLoadedFields;
    }

    CArray<CFieldInfoEx*, CFieldInfoEx*> m_arrFields;   // owned: deleted in the destructor
    // The fields of the last Load, made in one block (a document holds thousands); the array
    // points into it, and fields added later are owned one by one.
    // Their codes, in blocks of kCodeBlockUnits that each hold many codes; the fields are gone
    // before them. (Blocks of this size come from the heap's reused memory rather than fresh
    // mappings, which one block for the whole table would be.)
    static constexpr size_t kCodeBlockUnits = 16384;
    std::vector<std::unique_ptr<WCHAR[]>> m_arrCodeBlocks;
    std::unique_ptr<CFieldInfoEx[]> m_pLoadedFields;
    size_t m_nLoadedFields = 0;
};

// Index of the smallest, second smallest, largest and second largest of nCount values.
int IndexOfMinimum(const int* pValues, int nCount);
int IndexOfSecondMinimum(const int* pValues, int nCount);
int IndexOfMaximum(const int* pValues, int nCount);
int IndexOfSecondMaximum(const int* pValues, int nCount);
