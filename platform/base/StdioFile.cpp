/*
 * Adds line-wise, encoding-aware text access on top of the unbuffered calls of CFile. Reading
 * pulls blocks into m_readAhead, and NextUnit decodes them one UTF-16 unit at a time for both
 * ReadString forms. The file's real position therefore runs ahead of the logical one, so Read,
 * Write, WriteString and Seek first call DropReadAhead to bring the two together. The encoding is
 * settled once per Open, by the first ReadString or by SetUnicode, and later writes use it too.
 */
#include "platform/base/StdioFile.h"

#include "platform/base/CodePage.h"
#include "platform/base/Exception.h"

IMPLEMENT_DYNAMIC(CStdioFile, CFile)

namespace {

// Size in bytes of one block read from the file.
constexpr size_t kStdioReadAhead = 16384;

} // namespace

CStdioFile::CStdioFile(LPCWSTR pszFileName, UINT nOpenFlags)
{
    CFileException error;
    // A constructor cannot return a failure, so the details Open left in the error object are
    // thrown instead.
    if (!Open(pszFileName, nOpenFlags, &error))
        AfxThrowFileException(error.m_cause, error.m_lOsError, error.m_strFileName);
}

BOOL CStdioFile::Open(LPCWSTR pszFileName, UINT nOpenFlags, CFileException* pError)
{
    // Everything left from a previous file is reset, so that one object can be opened again and
    // detects the encoding afresh.
    m_readAhead.clear();
    m_nReadPos = 0;
    m_pending.clear();
    m_bEncodingKnown = false;
    m_encoding = TextEncoding::Ansi;
    m_bTextMode = (nOpenFlags & typeText) != 0;
    return CFile::Open(pszFileName, nOpenFlags, pError);
}

void CStdioFile::DropReadAhead()
{
    const size_t nUnread = m_readAhead.size() - m_nReadPos;
    m_readAhead.clear();
    m_nReadPos = 0;
    m_pending.clear();
    if (nUnread != 0)
        CFile::Seek(-static_cast<LONGLONG>(nUnread), current);
}

bool CStdioFile::FillReadAhead()
{
    // Nothing is read until the block is used up, so unread bytes are not overwritten. A true
    // result guarantees a byte at m_nReadPos.
    if (m_nReadPos < m_readAhead.size())
        return true;
    m_readAhead.resize(kStdioReadAhead);
    const UINT nRead = CFile::Read(m_readAhead.data(), static_cast<UINT>(kStdioReadAhead));
    m_readAhead.resize(nRead);
    m_nReadPos = 0;
    return nRead != 0;
}

void CStdioFile::DetectEncoding()
{
    m_bEncodingKnown = true;
    // A mark counts only at the very start of the file; reading that begins elsewhere keeps the
    // encoding as it is.
    if (CFile::GetPosition() != 0 || !FillReadAhead())
        return;
    const auto* p = reinterpret_cast<const unsigned char*>(m_readAhead.data());
    const size_t n = m_readAhead.size();
    if (n >= 2 && p[0] == 0xFF && p[1] == 0xFE) {
        m_encoding = TextEncoding::Utf16;
        // Steps over the mark so that it does not become part of the first line. Without a mark
        // the bytes stay in place and are read as text.
        m_nReadPos = 2;
    } else if (n >= 3 && p[0] == 0xEF && p[1] == 0xBB && p[2] == 0xBF) {
        m_encoding = TextEncoding::Utf8;
        m_nReadPos = 3;
    }
}

int CStdioFile::NextUnit()
{
    if (!m_pending.empty()) {
        const int ch = m_pending.front();
        m_pending.erase(0, 1);
        return ch;
    }
    if (!FillReadAhead())
        return -1;
    // Each byte is fetched through a refill check, because a character may begin in one block and
    // end in the next.
    auto byte = [this]() -> int {
        if (!FillReadAhead())
            return -1;
        return static_cast<unsigned char>(m_readAhead[m_nReadPos++]);
    };
    const int b0 = byte();
    if (m_encoding == TextEncoding::Utf16) {
        const int b1 = byte();
        // The low byte comes first: 41 00 gives 0x0041. A single byte left over at the end counts
        // as the end of the file.
        return b1 < 0 ? -1 : (b0 | (b1 << 8));
    }
    if (b0 < 0x80)
        return b0;
    // One multibyte character: its bytes, then the units they decode to.
    char bytes[4] = {static_cast<char>(b0)};
    int nBytes = 1;
    int nExpected = 2;
    if (m_encoding == TextEncoding::Utf8)
        nExpected = b0 >= 0xF0 ? 4 : (b0 >= 0xE0 ? 3 : 2);
    else if (!IsDBCSLeadByteEx(kAnsiCodePage, static_cast<BYTE>(b0)))
        nExpected = 1;
    while (nBytes < nExpected) {
        const int b = byte();
        // A character cut off by the end of the file is decoded from the bytes there are.
        if (b < 0)
            break;
        bytes[nBytes++] = static_cast<char>(b);
    }
    const UINT nCodePage = m_encoding == TextEncoding::Utf8 ? CP_UTF8 : kAnsiCodePage;
    WCHAR units[4] = {};
    const int nUnits = MultiByteToWideChar(nCodePage, 0, bytes, nBytes, units, 4);
    if (nUnits <= 0)
        return 0xFFFD;
    // A four-byte UTF-8 character becomes a surrogate pair: the first unit is returned now, the
    // second waits for the next call.
    m_pending.assign(units + 1, units + nUnits);
    return units[0];
}

BOOL CStdioFile::ReadString(CString& strLine)
{
    strLine.Empty();
    if (!m_bEncodingKnown)
        DetectEncoding();
    int ch = NextUnit();
    // FALSE only when not a single unit was left. "a\n\nb" gives "a", an empty line, "b" and then
    // FALSE, so an empty line is not mistaken for the end.
    if (ch < 0)
        return FALSE;
    std::u16string strText;
    while (ch >= 0 && ch != u'\n') {
        strText += static_cast<char16_t>(ch);
        ch = NextUnit();
    }
    if (!strText.empty() && strText.back() == u'\r')
        strText.pop_back();
    strLine = CString(strText.data(), static_cast<int>(strText.size()));
    return TRUE;
}

LPWSTR CStdioFile::ReadString(LPWSTR pszBuffer, UINT nMax)
{
    if (pszBuffer == nullptr || nMax == 0)
        return nullptr;
    if (!m_bEncodingKnown)
        DetectEncoding();
    UINT n = 0;
    // One place is kept for the terminator. With nMax 4 the line "abcdef\n" arrives as "abc",
    // "def" and "\n" over three calls.
    while (n + 1 < nMax) {
        const int ch = NextUnit();
        if (ch < 0)
            break;
        if (ch == u'\r' && m_bTextMode)
            continue;
        pszBuffer[n++] = static_cast<WCHAR>(ch);
        if (ch == u'\n')
            break;
    }
    pszBuffer[n] = u'\0';
    return n == 0 ? nullptr : pszBuffer;
}

void CStdioFile::SetUnicode(BOOL bUnicode)
{
    // Marks the encoding as settled, so that a later ReadString does not replace the choice made
    // here.
    m_bEncodingKnown = true;
    m_encoding = bUnicode ? TextEncoding::Utf16 : TextEncoding::Ansi;
    if (bUnicode && CFile::GetLength() == 0) {
        static const BYTE kMark[2] = {0xFF, 0xFE};
        CFile::Write(kMark, sizeof(kMark));
    }
}

void CStdioFile::WriteString(LPCWSTR pszText)
{
    if (pszText == nullptr)
        AfxThrowInvalidArgException();
    // The write must land where the reader logically stands, not behind the block read ahead.
    DropReadAhead();
    std::u16string strText;
    for (const WCHAR* p = pszText; *p != u'\0'; ++p) {
        if (*p == u'\n' && m_bTextMode)
            strText += u'\r';
        strText += *p;
    }
    if (m_encoding == TextEncoding::Utf16) {
        CFile::Write(strText.data(), static_cast<UINT>(strText.size() * sizeof(WCHAR)));
        return;
    }
    const UINT nCodePage = m_encoding == TextEncoding::Utf8 ? CP_UTF8 : kAnsiCodePage;
    // The first call only measures, the second fills the buffer. Empty text measures 0 and writes
    // nothing.
    const int nBytes = WideCharToMultiByte(nCodePage, 0, strText.data(), static_cast<int>(strText.size()), nullptr,
                                           0, nullptr, nullptr);
    if (nBytes <= 0)
        return;
    std::string strBytes(static_cast<size_t>(nBytes), '\0');
    WideCharToMultiByte(nCodePage, 0, strText.data(), static_cast<int>(strText.size()), strBytes.data(), nBytes,
                        nullptr, nullptr);
    CFile::Write(strBytes.data(), static_cast<UINT>(strBytes.size()));
}

ULONGLONG CStdioFile::GetPosition() const
{
    // The unread part of the block is subtracted: 16384 bytes fetched and 100 consumed give
    // position 100.
    return CFile::GetPosition() - (m_readAhead.size() - m_nReadPos);
}

ULONGLONG CStdioFile::Seek(LONGLONG lOff, UINT nFrom)
{
    // Has to come first, since an offset from the current position is meant from the logical one.
    DropReadAhead();
    return CFile::Seek(lOff, nFrom);
}

UINT CStdioFile::Read(void* pBuffer, UINT nCount)
{
    DropReadAhead();
    return CFile::Read(pBuffer, nCount);
}

void CStdioFile::Write(const void* pBuffer, UINT nCount)
{
    DropReadAhead();
    CFile::Write(pBuffer, nCount);
}

void CStdioFile::Close()
{
    // The block is simply discarded without seeking back, as the position no longer matters once
    // the file is closed.
    m_readAhead.clear();
    m_nReadPos = 0;
    m_pending.clear();
    CFile::Close();
}

void CStdioFile::Abort()
{
    m_readAhead.clear();
    m_nReadPos = 0;
    m_pending.clear();
    CFile::Abort();
}
