#pragma once
// An object's reference to a picture in the document's embedded-file store: the entry index,
// whether the file is a GIF, and the GIF player once one is needed. Its owner embeds it and
// saves, loads and journals it through the file-reference forms.

#include <memory>

#include "platform/base/WinTypes.h"

class CArchive;
class CEasyFile;
class CGifPlayer;

class CPictureRef {
public:
    CPictureRef();
    ~CPictureRef();
    CPictureRef(const CPictureRef&) = delete;
    CPictureRef& operator=(const CPictureRef&) = delete;

    // Adds the file to the active document's store; the index is -1 when it cannot be added.
    void AttachFile(LPCWSTR pszPath, int nUsage, BOOL bCreate);
    void SetFile(LPCWSTR pszPath);
    // The working copy of the entry; null for an index out of range.
    LPCWSTR GetFilePath() const;
    void RefreshGifState();

    int GetIndex() const { return m_nIndex; }
    BOOL IsGif() const { return m_bIsGif; }
    CGifPlayer* GetGifPlayer() const { return m_pGifPlayer.get(); }

    void Save(CArchive& ar) const;
    void Load(CArchive& ar);
    void SaveToStream(CEasyFile* pFile) const;
    void LoadFromStream(CEasyFile* pFile);
    void WriteState(CEasyFile* pFile) const { SaveToStream(pFile); }
    void ReadState(CEasyFile* pFile) { LoadFromStream(pFile); }
    // The active document's current undo journal and its redo journal; nothing without one.
    void SaveUndoState() const;
    void RestoreUndoState();
    void SaveRedoState() const;
    void RestoreRedoState();

    // The older inline form: the extension as a string, an int32 length and the bytes, which
    // become a temporary file that is then set as the picture. Throws CArchiveException for a
    // length beyond the data left.
    void LoadLegacyEmbedded(CEasyFile* pFile);

private:
    int m_nIndex = -1;
    BOOL m_bIsGif = FALSE;
    std::unique_ptr<CGifPlayer> m_pGifPlayer;
};
