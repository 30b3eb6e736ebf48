/*
 * Moves raw bytes, 32-bit values and words between callers and a borrowed CFile. Read first runs
 * the progress step, which messages the main window only once the position passes a threshold
 * worked out in advance. The typed readers turn a short read into an exception, while Read itself
 * just returns the count.
 */
#include "framework/EasyFile.h"

#include <algorithm>
#include <cstring>

#include "framework/MainWindowSink.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"

CEasyFile::CEasyFile() = default;

CEasyFile::CEasyFile(CFile* pFile) : m_pFile(pFile)
{
}

CEasyFile::~CEasyFile() = default;

void CEasyFile::Attach(CFile* pFile)
{
    m_pFile = pFile;
    // A file attached during a run brings its own length, so the threshold is worked out again;
    // the last percentage carries over.
    if (m_bProgress) {
        m_nProgressLength = m_pFile != nullptr ? m_pFile->GetLength() : 0;
        SetLastPercent(m_nLastPercent);
    }
}

void CEasyFile::Detach()
{
    m_pFile = nullptr;
}

CFile& CEasyFile::File() const
{
    if (m_pFile == nullptr)
        AfxThrowNotSupportedException();
    return *m_pFile;
}

BYTE* CEasyFile::Scratch()
{
    // The block is shared by this object's methods and starts uninitialised, so its contents must
    // not be relied on between calls.
    if (!m_pScratch)
        m_pScratch.reset(new BYTE[kScratchSize]);
    return m_pScratch.get();
}

ULONGLONG CEasyFile::BytesLeft() const
{
    CFile& file = File();
    const ULONGLONG nLength = file.GetLength();
    const ULONGLONG nPosition = file.GetPosition();
    // A position beyond the end gives 0; the unsigned subtraction would wrap round.
    return nPosition < nLength ? nLength - nPosition : 0;
}

void CEasyFile::RequireBytesLeft(ULONGLONG nBytes) const
{
    if (nBytes > BytesLeft())
        AfxThrowArchiveException(CArchiveException::endOfFile, File().GetFilePath());
}

// ---- raw reads and writes

UINT CEasyFile::Read(void* pBuffer, UINT nCount)
{
    // The step sees the position before this read, so the bytes read here count towards progress
    // only at the next Read.
    if (m_bProgress)
        StepProgress();
    return File().Read(pBuffer, nCount);
}

UINT CEasyFile::ReadWithoutProgress(void* pBuffer, UINT nCount)
{
    return File().Read(pBuffer, nCount);
}

void CEasyFile::Write(const void* pBuffer, UINT nCount)
{
    File().Write(pBuffer, nCount);
}

UINT CEasyFile::ReadInt32(LONG* pValue)
{
    return Read(pValue, sizeof(LONG));
}

LONG CEasyFile::ReadLong()
{
    LONG nValue = 0;
    if (Read(&nValue, sizeof(nValue)) != sizeof(nValue))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return nValue;
}

WORD CEasyFile::ReadWord()
{
    WORD wValue = 0;
    if (Read(&wValue, sizeof(wValue)) != sizeof(wValue))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    return wValue;
}

void CEasyFile::WriteAt(int nOffset, const void* pData, UINT nSize)
{
    CFile& file = File();
    file.Flush();
    const ULONGLONG nSaved = file.GetPosition();
    file.Seek(nOffset, CFile::begin);
    file.Write(pData, nSize);
    file.Seek(static_cast<LONGLONG>(nSaved), CFile::begin);
    file.Flush();
}

// ---- progress

void CEasyFile::BeginProgress()
{
    m_bProgress = TRUE;
    m_nProgressLength = File().GetLength();
    // The length must be set first, because the threshold is derived from it.
    SetLastPercent(0);
    SendMainWindowMessage(kMsgProgressBegin, static_cast<DWORD>(m_nProgressLength), 0);
}

void CEasyFile::EndProgress()
{
    m_nLastPercent = 0;
    m_bProgress = FALSE;
    SendMainWindowMessage(kMsgProgressEnd, 0, 0);
}

void CEasyFile::SetLastPercent(UINT nPercent)
{
    // With length 250 and 0 percent the threshold is (250 + 99) / 100 = 3: position 3 gives 300 /
    // 250 = 1 percent, position 2 still gives 0.
    m_nLastPercent = nPercent;
    // position * 100 / length > nPercent exactly from the position (nPercent + 1) * length / 100,
    // rounded up.
    m_nNextPercentAt = ((ULONGLONG(nPercent) + 1) * m_nProgressLength + 99) / 100;
}

void CEasyFile::StepProgress()
{
    // An empty file has no percentage, and the division below needs a length other than zero.
    if (m_nProgressLength == 0)
        return;
    const ULONGLONG nPosition = File().GetPosition();
    if (nPosition < m_nNextPercentAt)
        return;
    SendMainWindowMessage(kMsgProgressSetPos, static_cast<DWORD>(nPosition), 0);
    // One read may cross several percentages but sends one message. With length 1000, arriving at
    // 437 stores 43 and sets the next threshold to 440.
    SetLastPercent(static_cast<UINT>(nPosition * 100 / m_nProgressLength));
}

// ---- counted block

LONG CEasyFile::AppendCountedBlock(CEasyFile* pSource)
{
    LONG nCount = 0;
    if (pSource->ReadInt32(&nCount) != sizeof(LONG))
        AfxThrowArchiveException(CArchiveException::endOfFile, pSource->File().GetFilePath());
    if (nCount < 0)
        AfxThrowArchiveException(CArchiveException::badIndex, pSource->File().GetFilePath());
    // The whole count is checked before the copy starts, so a block cut short is refused with
    // nothing written here.
    pSource->RequireBytesLeft(static_cast<ULONGLONG>(nCount));

    CFile& file = File();
    const ULONGLONG nSaved = file.GetPosition();
    UINT nLeft = static_cast<UINT>(nCount);
    while (nLeft > 0) {
        // A count of 70000 is copied as 32768, 32768 and 4464 bytes.
        const UINT nChunk = std::min(nLeft, kScratchSize);
        BYTE* pScratch = Scratch();
        const UINT nRead = pSource->Read(pScratch, nChunk);
        if (nRead != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile, pSource->File().GetFilePath());
        file.Write(pScratch, nRead);
        nLeft -= nRead;
    }
    // This file now stands at the start of the copy, ready to read it; the source stands just
    // after its block.
    file.Seek(static_cast<LONGLONG>(nSaved), CFile::begin);
    return nCount;
}
