#pragma once
// CString (UTF-16 code units) and CStringA (bytes, normally in the ANSI code page 936).
// Both share one copy-on-write buffer scheme: a copy shares the characters and the
// first write to either side makes its own. The characters are always NUL-terminated.

#include <compare>
#include <cstddef>
#include <iosfwd>
#include <string>
#include <string_view>
#include <type_traits>

#include "platform/base/WinTypes.h"

class CString;
class CStringA;

namespace lumora::strfmt {

// One argument of a Format call, tagged with its type so that the engine never reads
// more than it was given. Integers keep their value widened to 64 bits (signed ones
// sign-extended, unsigned ones zero-extended); the conversion decides the width used.
struct FormatArg {
    enum class Kind : unsigned char { Signed, Unsigned, Double, WideString, NarrowString, Pointer };
    Kind kind = Kind::Signed;
    union {
        long long i;
        unsigned long long u;
        double d;
        const char16_t* pszWide;
        const char* pszNarrow;
        const void* p;
    };
    // Length of a string argument in code units; -1 when NUL-terminated.
    int nLength = -1;

    FormatArg() : i(0) {}
};

template <typename T>
FormatArg MakeFormatArg(const T& value)
{
    using U = std::decay_t<T>;
    FormatArg arg;
    if constexpr (std::is_same_v<U, std::nullptr_t>) {
        arg.kind = FormatArg::Kind::Pointer;
        arg.p = nullptr;
    } else if constexpr (std::is_enum_v<U>) {
        return MakeFormatArg(static_cast<std::underlying_type_t<U>>(value));
    } else if constexpr (std::is_integral_v<U>) {
        if constexpr (std::is_signed_v<U>) {
            arg.kind = FormatArg::Kind::Signed;
            arg.i = static_cast<long long>(value);
        } else {
            arg.kind = FormatArg::Kind::Unsigned;
            arg.u = static_cast<unsigned long long>(value);
        }
    } else if constexpr (std::is_floating_point_v<U>) {
        arg.kind = FormatArg::Kind::Double;
        arg.d = static_cast<double>(value);
    } else if constexpr (std::is_same_v<U, std::u16string> || std::is_same_v<U, std::u16string_view>) {
        arg.kind = FormatArg::Kind::WideString;
        arg.pszWide = value.data();
        arg.nLength = static_cast<int>(value.size());
    } else if constexpr (std::is_same_v<U, std::string> || std::is_same_v<U, std::string_view>) {
        arg.kind = FormatArg::Kind::NarrowString;
        arg.pszNarrow = value.data();
        arg.nLength = static_cast<int>(value.size());
    } else if constexpr (std::is_convertible_v<const T&, const char16_t*>) {
        arg.kind = FormatArg::Kind::WideString;
        arg.pszWide = static_cast<const char16_t*>(value);
    } else if constexpr (std::is_convertible_v<const T&, const char*>) {
        arg.kind = FormatArg::Kind::NarrowString;
        arg.pszNarrow = static_cast<const char*>(value);
    } else if constexpr (std::is_pointer_v<U>) {
        arg.kind = FormatArg::Kind::Pointer;
        arg.p = static_cast<const void*>(value);
    } else {
        static_assert(std::is_pointer_v<U>, "this type cannot be passed to Format");
    }
    return arg;
}

} // namespace lumora::strfmt

// The buffer header that precedes the characters of every string.
struct CStringData {
    int nRefs;       // < 0: the shared empty string, never freed or written
    int nDataLength; // characters, not counting the NUL
    int nAllocLength;
};

// The shared implementation of CString and CStringA. XCHAR is the code unit, S the
// string class itself (the return type of the members that make new strings).
template <typename XCHAR, typename S>
class CStringT {
public:
    using XCH = XCHAR;
    using PXSTR = XCHAR*;
    using PCXSTR = const XCHAR*;
    using StringView = std::basic_string_view<XCHAR>;

    CStringT() noexcept;
    CStringT(const CStringT& other) noexcept;
    CStringT(CStringT&& other) noexcept;
    CStringT(PCXSTR psz);
    CStringT(PCXSTR pch, int nLength);
    CStringT(XCHAR ch, int nRepeat = 1);
    explicit CStringT(StringView sv);
    ~CStringT();

    S& operator=(const CStringT& other);
    S& operator=(CStringT&& other) noexcept;
    S& operator=(PCXSTR psz);
    S& operator=(XCHAR ch);

    // Length in code units.
    int GetLength() const noexcept { return GetData()->nDataLength; }
    bool IsEmpty() const noexcept { return GetLength() == 0; }
    void Empty();
    PCXSTR GetString() const noexcept { return m_pszData; }
    operator PCXSTR() const noexcept { return m_pszData; }
    StringView View() const noexcept { return StringView(m_pszData, static_cast<size_t>(GetLength())); }

    // An index outside 0..length gives NUL (the terminator at length is readable).
    XCHAR GetAt(int nIndex) const noexcept
    {
        return (nIndex >= 0 && nIndex <= GetLength()) ? m_pszData[nIndex] : XCHAR(0);
    }
    template <typename I>
        requires std::is_integral_v<I>
    XCHAR operator[](I nIndex) const noexcept
    {
        return GetAt(static_cast<int>(nIndex));
    }
    void SetAt(int nIndex, XCHAR ch);
    void SetString(PCXSTR pch, int nLength);
    void SetString(PCXSTR psz);

    S& operator+=(const CStringT& str);
    S& operator+=(PCXSTR psz);
    S& operator+=(XCHAR ch);
    void Append(PCXSTR pch, int nLength);
    void Append(PCXSTR psz);
    void Append(const CStringT& str);
    void AppendChar(XCHAR ch);

    // <0, 0, >0 by code unit; the NoCase forms fold letters first.
    int Compare(PCXSTR psz) const;
    int CompareNoCase(PCXSTR psz) const;
    int Collate(PCXSTR psz) const;
    int CollateNoCase(PCXSTR psz) const;

    // Out-of-range arguments are clamped, never an error.
    S Mid(int iFirst) const;
    S Mid(int iFirst, int nCount) const;
    S Left(int nCount) const;
    S Right(int nCount) const;
    S SpanIncluding(PCXSTR pszCharSet) const;
    S SpanExcluding(PCXSTR pszCharSet) const;

    // Index of the match, or -1. A start past the end finds nothing.
    int Find(XCHAR ch, int iStart = 0) const noexcept;
    int Find(PCXSTR pszSub, int iStart = 0) const noexcept;
    int ReverseFind(XCHAR ch) const noexcept;
    int FindOneOf(PCXSTR pszCharSet) const noexcept;

    // Replace and Remove return the number of replacements; Insert and Delete the new length.
    int Replace(XCHAR chOld, XCHAR chNew);
    int Replace(PCXSTR pszOld, PCXSTR pszNew);
    int Remove(XCHAR ch);
    int Insert(int iIndex, XCHAR ch);
    int Insert(int iIndex, PCXSTR psz);
    int Delete(int iIndex, int nCount = 1);

    S& MakeUpper();
    S& MakeLower();
    S& MakeReverse();

    // Without an argument these remove white space.
    S& Trim();
    S& Trim(XCHAR chTarget);
    S& Trim(PCXSTR pszTargets);
    S& TrimLeft();
    S& TrimLeft(XCHAR chTarget);
    S& TrimLeft(PCXSTR pszTargets);
    S& TrimRight();
    S& TrimRight(XCHAR chTarget);
    S& TrimRight(PCXSTR pszTargets);

    // The next token after iStart, skipping leading delimiters; iStart moves past it,
    // and becomes -1 (with an empty result) when no token is left.
    S Tokenize(PCXSTR pszTokens, int& iStart) const;

    // A buffer of at least nMinBufferLength characters (plus the NUL) that the caller
    // writes into; ReleaseBuffer then takes the length up to the first NUL, or nNewLength.
    PXSTR GetBuffer();
    PXSTR GetBuffer(int nMinBufferLength);
    PXSTR GetBufferSetLength(int nLength);
    void ReleaseBuffer(int nNewLength = -1);
    void ReleaseBufferSetLength(int nNewLength);
    void Preallocate(int nLength);
    void FreeExtra();
    int GetAllocLength() const noexcept { return GetData()->nAllocLength; }

    // printf-style formatting; see StringFormat.cpp for the conversions.
    template <typename... Args>
    void Format(PCXSTR pszFormat, const Args&... args)
    {
        const lumora::strfmt::FormatArg argv[sizeof...(Args) + 1] = {lumora::strfmt::MakeFormatArg(args)...};
        FormatArgs(pszFormat, argv, static_cast<int>(sizeof...(Args)));
    }
    template <typename... Args>
    void AppendFormat(PCXSTR pszFormat, const Args&... args)
    {
        const lumora::strfmt::FormatArg argv[sizeof...(Args) + 1] = {lumora::strfmt::MakeFormatArg(args)...};
        AppendFormatArgs(pszFormat, argv, static_cast<int>(sizeof...(Args)));
    }
    void FormatArgs(PCXSTR pszFormat, const lumora::strfmt::FormatArg* pArgs, int nArgs);
    void AppendFormatArgs(PCXSTR pszFormat, const lumora::strfmt::FormatArg* pArgs, int nArgs);

    friend S operator+(const S& a, const S& b) { return Concat(a.m_pszData, a.GetLength(), b.m_pszData, b.GetLength()); }
    friend S operator+(const S& a, PCXSTR b) { return Concat(a.m_pszData, a.GetLength(), b, SafeLength(b)); }
    friend S operator+(PCXSTR a, const S& b) { return Concat(a, SafeLength(a), b.m_pszData, b.GetLength()); }
    friend S operator+(const S& a, XCHAR b) { return Concat(a.m_pszData, a.GetLength(), &b, 1); }
    friend S operator+(XCHAR a, const S& b) { return Concat(&a, 1, b.m_pszData, b.GetLength()); }

    friend bool operator==(const S& a, const S& b) noexcept { return a.View() == b.View(); }
    friend bool operator==(const S& a, PCXSTR b) noexcept { return a.Compare(b) == 0; }
    friend bool operator==(const S& a, XCHAR b) noexcept { return a.GetLength() == 1 && a.m_pszData[0] == b; }
    friend auto operator<=>(const S& a, const S& b) noexcept { return a.Compare(b.m_pszData) <=> 0; }
    friend auto operator<=>(const S& a, PCXSTR b) noexcept { return a.Compare(b) <=> 0; }

    static int SafeLength(PCXSTR psz) noexcept;

protected:
    CStringData* GetData() const noexcept { return reinterpret_cast<CStringData*>(m_pszData) - 1; }
    // Makes the buffer this string's own with room for nLength characters, keeping the
    // current characters (up to nLength); afterwards writes are safe.
    void PrepareWrite(int nLength);
    void SetLengthAndTerminate(int nLength) noexcept;
    static S Concat(PCXSTR a, int nA, PCXSTR b, int nB);

    PXSTR m_pszData;
};

class CString : public CStringT<char16_t, CString> {
public:
    using Base = CStringT<char16_t, CString>;
    using Base::Base;
    using Base::operator=;

    CString() noexcept = default;
    CString(const CString&) noexcept = default;
    CString(CString&&) noexcept = default;
    CString& operator=(const CString&) = default;
    CString& operator=(CString&&) noexcept = default;

    // From bytes in the ANSI code page.
    CString(const char* psz);
    CString(const char* pch, int nLength);
    CString(const CStringA& str);
    CString(std::nullptr_t) noexcept : CString() {}
    CString& operator=(const char* psz);

    // Loads the string of this id from the current resources; FALSE (and empty) if missing.
    BOOL LoadString(UINT nID);

    // Formats with the string of this id as the format.
    template <typename... Args>
    void Format(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        if (!strFormat.LoadString(nFormatID)) {
            Empty();
            return;
        }
        Base::Format(strFormat.GetString(), args...);
    }
    template <typename... Args>
    void AppendFormat(UINT nFormatID, const Args&... args)
    {
        CString strFormat;
        if (strFormat.LoadString(nFormatID))
            Base::AppendFormat(strFormat.GetString(), args...);
    }
    using Base::AppendFormat;
    using Base::Format;
};

class CStringA : public CStringT<char, CStringA> {
public:
    using Base = CStringT<char, CStringA>;
    using Base::Base;
    using Base::operator=;

    CStringA() noexcept = default;
    CStringA(const CStringA&) noexcept = default;
    CStringA(CStringA&&) noexcept = default;
    CStringA& operator=(const CStringA&) = default;
    CStringA& operator=(CStringA&&) noexcept = default;

    // To bytes in the ANSI code page.
    CStringA(const char16_t* psz);
    CStringA(const char16_t* pch, int nLength);
    CStringA(const CString& str);
    CStringA(std::nullptr_t) noexcept : CStringA() {}
    CStringA& operator=(const char16_t* psz);

private:
    static int SafeLengthWide(const char16_t* psz) noexcept;
};

extern template class CStringT<char16_t, CString>;
extern template class CStringT<char, CStringA>;

using CStringW = CString;

// UTF-8 at the edges (file names, fontconfig, the terminal). Invalid input gives
// U+FFFD; characters outside the BMP are surrogate pairs in UTF-16.
std::string Utf16ToUtf8(LPCWSTR psz, int nLength = -1);
std::string Utf16ToUtf8(const CString& str);
CString Utf8ToUtf16(std::string_view utf8);

// Writes the text as UTF-8 (test messages, the terminal).
std::ostream& operator<<(std::ostream& os, const CString& str);
std::ostream& operator<<(std::ostream& os, const CStringA& str);

template <>
struct std::hash<CString> {
    size_t operator()(const CString& str) const noexcept { return std::hash<std::u16string_view>()(str.View()); }
};
template <>
struct std::hash<CStringA> {
    size_t operator()(const CStringA& str) const noexcept { return std::hash<std::string_view>()(str.View()); }
};
