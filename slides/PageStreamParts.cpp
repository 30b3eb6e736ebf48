/*
 * Frames length-prefixed parts of a page stream and puts two save flags of the document data in
 * force for a scope. A writer reserves the length and fills it in on destruction; a reader takes
 * the part's end from ReadPartEnd, reads the fields and hands that end to EndPart. Positions are
 * absolute offsets in the underlying file, so parts can nest, the outer end serving as the inner
 * limit.
 */
#include "slides/PageStreamParts.h"

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "slides/PageRecords.h"

namespace page_stream {

ULONGLONG Position(CEasyFile* pFile)
{
    return pFile->GetFile()->GetPosition();
}

ULONGLONG BytesLeft(CEasyFile* pFile)
{
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLength = pStream->GetLength(), nPosition = pStream->GetPosition();
    // Compared before subtracting: the unsigned difference would wrap to a huge count at a
    // position past the end.
    return nLength > nPosition ? nLength - nPosition : 0;
}

void SeekTo(CEasyFile* pFile, ULONGLONG nPosition)
{
    pFile->GetFile()->Seek(static_cast<LONGLONG>(nPosition), CFile::begin);
}

CPartWriter::CPartWriter(CEasyFile* pFile) : m_pFile(pFile), m_nLengthAt(Position(pFile))
{
    pFile->WriteLong(0);
}

CPartWriter::~CPartWriter()
{
    // The prefix itself is not counted: begun at 100 and ended at 124, a part with a four-byte
    // prefix has length 20. The file must stand at the part's end here, so an inner writer has to
    // be destroyed before the outer one.
    const LONG nLength = static_cast<LONG>(Position(m_pFile) - m_nLengthAt - sizeof(LONG));
    m_pFile->WriteAt(static_cast<int>(m_nLengthAt), &nLength, sizeof(nLength));
}

ULONGLONG ReadPartEnd(CEasyFile* pFile, ULONGLONG nLimit)
{
    const LONG nLength = ReadPageLong(pFile);
    const ULONGLONG nStart = Position(pFile);
    // The sign is tested first, since a negative length would turn into a huge unsigned one.
    if (nLength < 0 || static_cast<ULONGLONG>(nLength) > BytesLeft(pFile) || nStart + nLength > nLimit)
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    return nStart + static_cast<ULONGLONG>(nLength);
}

void EndPart(CEasyFile* pFile, ULONGLONG nEnd)
{
    if (Position(pFile) > nEnd)
        ThrowPageRecordDamaged(pFile, CArchiveException::endOfFile);
    // Bytes the reader left unread are skipped, so the next part starts at the right place.
    SeekTo(pFile, nEnd);
}

RECT ReadRect(CEasyFile* pFile)
{
    RECT rc;
    rc.left = ReadPageLong(pFile);
    rc.top = ReadPageLong(pFile);
    rc.right = ReadPageLong(pFile);
    rc.bottom = ReadPageLong(pFile);
    return rc;
}

void WriteRect(CEasyFile* pFile, const RECT& rc)
{
    pFile->WriteLong(rc.left);
    pFile->WriteLong(rc.top);
    pFile->WriteLong(rc.right);
    pFile->WriteLong(rc.bottom);
}

CStreamModeScope::CStreamModeScope(CDocData* pDocData, int nIndexMode, int nInlineMode) : m_pDocData(pDocData)
{
    // Without document data both ends of the scope do nothing.
    if (m_pDocData == nullptr)
        return;
    m_nIndex = m_pDocData->GetSaveFlag(kSaveFlagIndex);
    m_nInline = m_pDocData->GetSaveFlag(kSaveFlagInline);
    m_pDocData->SetSaveFlag(kSaveFlagIndex, nIndexMode);
    m_pDocData->SetSaveFlag(kSaveFlagInline, nInlineMode);
}

CStreamModeScope::~CStreamModeScope()
{
    if (m_pDocData == nullptr)
        return;
    m_pDocData->SetSaveFlag(kSaveFlagIndex, m_nIndex);
    m_pDocData->SetSaveFlag(kSaveFlagInline, m_nInline);
}

} // namespace page_stream
