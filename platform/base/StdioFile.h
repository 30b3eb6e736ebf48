#pragma once
// CStdioFile: a CFile read and written as lines of text. Reading takes UTF-16 when the file
// starts with the mark FF FE, UTF-8 after EF BB BF, and the ANSI code page (936) otherwise;
// "\r\n" and "\n" both end a line. Writing uses the ANSI code page unless the file was read as
// UTF-16 or SetUnicode was called (which puts the mark at the start of an empty file); in text
// mode (typeText) "\n" is written as "\r\n".

#include <string>

#include "platform/base/File.h"

class CStdioFile : public CFile {
    DECLARE_DYNAMIC(CStdioFile)

public:
    CStdioFile() = default;
    CStdioFile(LPCWSTR pszFileName, UINT nOpenFlags);

    BOOL Open(LPCWSTR pszFileName, UINT nOpenFlags, CFileException* pError = nullptr) override;

    // The next line without its end; FALSE at the end of the file.
    virtual BOOL ReadString(CString& strLine);
    // Up to nMax - 1 units of the next line, its "\n" kept; null at the end of the file.
    virtual LPWSTR ReadString(LPWSTR pszBuffer, UINT nMax);
    virtual void WriteString(LPCWSTR pszText);

    void SetUnicode(BOOL bUnicode);

    ULONGLONG GetPosition() const override;
    ULONGLONG Seek(LONGLONG lOff, UINT nFrom) override;
    UINT Read(void* pBuffer, UINT nCount) override;
    void Write(const void* pBuffer, UINT nCount) override;
    void Close() override;
    void Abort() override;

private:
    enum class TextEncoding { Ansi, Utf8, Utf16 };

    // Gives the read-ahead back to the file, so that the position is the logical one.
    void DropReadAhead();
    // Next code unit of text, or -1 at the end of the file.
    int NextUnit();
    bool FillReadAhead();
    void DetectEncoding();

    std::string m_readAhead;
    size_t m_nReadPos = 0;
    bool m_bEncodingKnown = false;
    TextEncoding m_encoding = TextEncoding::Ansi;
    bool m_bTextMode = false;
    // Decoded units of the current multibyte character waiting to be handed out.
    std::u16string m_pending;
};
