#pragma once
// The readers and writers of the editing view's clipboard blocks. An objects block holds the
// document tables, an int32 count and the objects in selection order; a text block holds the
// document tables and one text fragment. Blocks come from any process, so the readers trust
// no length or count in them: a block that does not read back whole gives FALSE, and nothing
// read from it stays alive.

#include <vector>

#include "platform/base/WinTypes.h"

class CDocObject;
class CDocumentSite;
class CDrawableObj;

// A block of this size class is the unit a clipboard block grows by.
constexpr UINT kClipboardBlockGrowBytes = 256 * 1024;

// Writes the document tables, the count and each object into a new global block, exactly as
// long as its data; null when the objects could not be written.
[[nodiscard]] HGLOBAL WriteClipboardObjectBlock(CDocumentSite* pDoc, const std::vector<CDrawableObj*>& arrObjects);

// Writes one of a text's range blocks: the fragment with the document tables before it
// (message 769), the ANSI text (1152) or the Unicode text (1153); null when the text wrote none.
[[nodiscard]] HGLOBAL WriteClipboardTextBlock(CDocumentSite* pDoc, CDrawableObj* pText, UINT nMessage, int nStart,
                                              int nLength);

// Reads every object of the block into the document, as children of pParent (not yet added
// to it). On FALSE the objects read so far have been destroyed and *pObjects is empty; the
// archive error's cause goes to *pnCause when given.
[[nodiscard]] BOOL ReadClipboardObjectBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, CDocObject* pParent,
                                            std::vector<CDrawableObj*>* pObjects, int* pnCause = nullptr);

// Pastes the text block into pText (message 770 with the block's tables) after checking that
// the block reads back whole into a scratch text of the same document. FALSE, with pText and
// the journal untouched, when it does not; the archive error's cause goes to *pnCause.
[[nodiscard]] BOOL PasteClipboardTextBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, CDocObject* pText,
                                           int* pnCause = nullptr);
// Only the check, with the scratch text; the fuzz runs call this.
[[nodiscard]] BOOL CheckClipboardTextBlock(const BYTE* pData, size_t nSize, CDocumentSite* pDoc, int* pnCause = nullptr);

// Tells the user that a block could not be pasted, with the archive error's text.
void ReportClipboardBlockError(int nCause);

class CQLView;

// Places a pasted picture: a geometry board on the view's current page holding one picture
// element of the file, centred on the page and added to the page container. The file is the
// caller's and is deleted after the call; the board stores it by reference in the document's
// embedded-file store.
class CPicturePasteSite {
public:
    virtual ~CPicturePasteSite() = default;
    // The board, already on the page; null when none could be made.
    virtual CDrawableObj* PlacePicture(CQLView* pView, LPCWSTR pszPath);
};
CPicturePasteSite* GetPicturePasteSite();
// Null restores the default.
void SetPicturePasteSite(CPicturePasteSite* pSite);
