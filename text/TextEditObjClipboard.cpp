// The clipboard messages of editable texts (copy, paste, the plain-text exports) and the
// import of another document's table indexes.

#include "text/TextEditObj.h"

#include <algorithm>
#include <vector>

#include "framework/DocData.h"
#include "framework/EasyFile.h"
#include "framework/ObjectNesting.h"
#include "platform/base/MemFile.h"
#include "platform/base/Archive.h"
#include "platform/base/CodePage.h"
#include "text/ArchiveBlocks.h"
#include "text/ObjectEmbedding.h"
#include "text/TextDocSite.h"
#include "text/TextState.h"
#include "text/TextStorage.h"

// ---- the clipboard messages

LONG CTextEditObj::OnCopy(WPARAM wParam, LPARAM lParam)
{
    auto* pArchive = reinterpret_cast<CArchive*>(wParam);
    const auto* pRange = reinterpret_cast<const LONG*>(lParam);
    // Without an archive or a range the message answers 0 and writes nothing. The range is two
    // LONGs, passed on to WriteFragment just as the sender gave them.
    if (pArchive == nullptr || pRange == nullptr)
        return 0;
    WriteFragment(*pArchive, pRange[0], pRange[1]);
    return 1;
}

// Picks the place to paste, then takes one of two ways: a fragment with a source document goes
// through PasteForeignFragment, others are read straight from the archive. The answer is 0 only
// for a null archive; a damaged fragment leaves by exception.
LONG CTextEditObj::OnPaste(WPARAM wParam, LPARAM lParam)
{
    auto* pArchive = reinterpret_cast<CArchive*>(wParam);
    auto* pSource = reinterpret_cast<CDocTables*>(lParam);
    if (pArchive == nullptr)
        return 0;
    // Nothing goes after a final mark (a slot has none).
    const int nLimit = std::max(GetCaretLimit(), 0);
    // With no editing state this default stands: the fragment goes in at the limit and replaces
    // nothing.
    int nStart = nLimit;
    int nReplaced = 0;
    // Without a selection the caret decides. Its index may be negative, so the magnitude is taken
    // and held to the limit: with a limit of 12, a caret of -5 pastes at 5 and one of 20 pastes at
    // 12.
    if (m_pState != nullptr && !m_pState->GetSelection(&nStart, &nReplaced)) {
        nStart = std::min(std::abs(m_pState->GetCaretIndex()), nLimit);
        nReplaced = 0;
    }
    text_storage::ClampRange(GetLength(), &nStart, &nReplaced);
    LONG nInserted = 0;
    // This branch must come before the two header values are read, because CopyForeignFragment
    // gets the archive at its start and supplies the count itself.
    if (pSource != nullptr)
        return PasteForeignFragment(nStart, nReplaced, *pArchive, pSource);
    // The stored start is read only to move the archive past it; the paste goes to nStart.
    LONG nStoredStart = 0;
    *pArchive >> nInserted >> nStoredStart;
    // A count the data cannot hold is refused before the text or the journal change.
    if (nInserted < 0 || static_cast<ULONGLONG>(nInserted) > GetArchiveBytesLeft(*pArchive))
        text_storage::ThrowDamage();
    // PasteFragment runs first, as an argument, and returns the row to lay out from. If it throws,
    // FinishPaste is not entered and the caret stays unmoved by it.
    FinishPaste(nStart, PasteFragment(nStart, nReplaced, nInserted, *pArchive, nullptr), nInserted);
    return 1;
}

// Another document's fragment is first copied, its paragraph records taking this document's
// table indexes; the insertion reads the copy.
LONG CTextEditObj::PasteForeignFragment(int nStart, int nReplaced, CArchive& ar, CDocTables* pSource)
{
    CMemFile copy;
    LONG nInserted = 0;
    {
        // The storing archive lives in its own block and is closed there, so that its buffer is
        // flushed into the memory file before the length is checked and the copy is read back.
        CArchive arCopy(&copy, CArchive::store);
        arCopy.m_pDocument = ar.m_pDocument;
        nInserted = CopyForeignFragment(ar, arCopy, pSource);
        arCopy.Close();
    }
    if (nInserted < 0 || static_cast<ULONGLONG>(nInserted) > copy.GetLength())
        text_storage::ThrowDamage();
    // Writing left the file position at the end; without the rewind the loading archive would find
    // no data.
    copy.SeekToBegin();
    CArchive arRead(&copy, CArchive::load);
    arRead.m_pDocument = ar.m_pDocument;
    FinishPaste(nStart, PasteFragment(nStart, nReplaced, nInserted, arRead, pSource), nInserted);
    return 1;
}

// Puts the caret behind the new text and lays out again from the first affected row: 3 characters
// pasted at 4 leave the caret at 7. A text without editing state only gets the layout.
void CTextEditObj::FinishPaste(int nStart, int nRow, int nInserted)
{
    if (m_pState != nullptr) {
        m_pState->SetCaretIndex(nStart + nInserted);
        m_pState->MarkRowCacheStale();
    }
    RelayoutFromRow(nRow, 0);
}

// The undo record is written once the fragment has been read whole: a damaged fragment leaves
// the text as it was and the journal without an entry for it.
int CTextEditObj::PasteFragment(int nStart, int nReplaced, int nInserted, CArchive& ar, CDocTables* pSource)
{
    // The replaced characters are saved with full formatting before the insertion removes them;
    // the undo record at the end is built from this copy.
    CMemFile removed;
    if (nReplaced > 0) {
        CEasyFile file(&removed);
        WriteFragmentToFile(&file, nStart, nReplaced, kFragFull);
    }
    // A snapshot of the whole text state, taken before any change, is what the catch block
    // restores when reading the fragment fails midway.
    CMemFile state;
    CEasyFile stateFile(&state);
    WriteState(&stateFile);
    int nRow = 0;
    // The fragment's objects count their levels from this text's.
    const CObjectNestingBase nesting(EmbeddingLevelOf(this));
    try {
        CTextLoadModeScope mode(GetDocument(), kTextLoadModeNormal);
        nRow = pSource != nullptr ? InsertFragmentFromDocument(nStart, nReplaced, nInserted, ar, pSource)
                                  : InsertFragment(nStart, nReplaced, nInserted, ar);
    } catch (...) {
        // The snapshot was just written, so its file stands at the end and has to be rewound
        // before ReadState. Layout and row cache are then renewed, since both may reflect the
        // half-inserted fragment.
        state.SeekToBegin();
        {
            CTextLoadModeScope mode(GetDocument(), kTextLoadModeDocument);
            ReadState(&stateFile, nullptr);
        }
        if (m_pState != nullptr)
            m_pState->MarkRowCacheStale();
        Relayout(0);
        // Passing the exception on skips the undo record below and the caret move in the caller.
        throw;
    }
    RecordTextReplacedWith(nStart, nReplaced, nInserted, &removed);
    return nRow;
}

// Writes the range in the system's ANSI code page, followed by a zero byte. An empty range still
// writes that terminator, so a reader finds a valid empty string.
LONG CTextEditObj::OnExportAnsi(WPARAM wParam, LPARAM lParam)
{
    auto* pArchive = reinterpret_cast<CArchive*>(wParam);
    const auto* pRange = reinterpret_cast<const LONG*>(lParam);
    if (pArchive == nullptr || pRange == nullptr)
        return 0;
    int nStart = pRange[0];
    int nCount = pRange[1];
    text_storage::ClampRange(GetLength(), &nStart, &nCount);
    if (nCount > 0) {
        // The first call only measures. The byte count can exceed the character count, as in a
        // double-byte code page where 3 characters may take 6 bytes, so nCount cannot size the
        // buffer.
        const int nBytes = ::WideCharToMultiByte(GetACP(), 0, m_text.GetData() + nStart, nCount, nullptr, 0, nullptr, nullptr);
        std::vector<char> bytes(static_cast<size_t>(std::max(nBytes, 0)));
        if (nBytes > 0)
            ::WideCharToMultiByte(GetACP(), 0, m_text.GetData() + nStart, nCount, bytes.data(), nBytes, nullptr, nullptr);
        if (!bytes.empty())
            pArchive->Write(bytes.data(), static_cast<UINT>(bytes.size()));
    }
    *pArchive << static_cast<BYTE>(0);
    return 1;
}

// Writes the UTF-16 units as they are stored, with a zero WORD behind them: 5 characters give 10
// bytes and 2 for the terminator.
LONG CTextEditObj::OnExportUnicode(WPARAM wParam, LPARAM lParam)
{
    auto* pArchive = reinterpret_cast<CArchive*>(wParam);
    const auto* pRange = reinterpret_cast<const LONG*>(lParam);
    if (pArchive == nullptr || pRange == nullptr)
        return 0;
    int nStart = pRange[0];
    int nCount = pRange[1];
    text_storage::ClampRange(GetLength(), &nStart, &nCount);
    if (nCount > 0)
        pArchive->Write(m_text.GetData() + nStart, static_cast<UINT>(nCount) * sizeof(WCHAR));
    *pArchive << static_cast<WORD>(0);
    return 1;
}

// ---- importing tables

void CTextEditObj::ImportDocTables(void* pSourceTables)
{
    auto* pSource = static_cast<CDocTables*>(pSourceTables);
    CDocData* pData = GetDocData();
    if (pSource == nullptr || pData == nullptr)
        return;
    // An empty text still has position 0 remapped, so that the font and colour it holds there also
    // refer to this document's tables.
    const int nLength = std::max(GetLength(), 1);
    text_storage::RemapFontRuns(&m_listFont, 0, nLength, pData, pSource);
    text_storage::RemapFontRuns(m_pLatinFonts.get(), 0, nLength, pData, pSource);
    text_storage::RemapFontRuns(m_pAsianFonts.get(), 0, nLength, pData, pSource);
    text_storage::RemapColorRuns(m_listColor, 0, nLength, pData, pSource);
}
