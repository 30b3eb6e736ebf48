#pragma once
// A sound, video or Flash movie on a slide. In the editor it is a rectangle with a still
// picture (the speaker for sound, the current frame of a video, the stored snapshot or grey for
// Flash); in the slide show the runner starts it in the show window and plays, pauses, stops,
// rewinds and polls it. The file is linked by its path or embedded in the document's store.

#include <memory>

#include "framework/DrawableObj.h"
#include "graphics/ShockwaveFlash.h"

class CDXGraph;
class CDocData;
class CEasyFile;
struct DibSection;

// The display name ("媒体对象").
constexpr UINT IDS_MEDIA_OBJECT_NAME = 1860;
// The speaker drawn for a sound, 24 x 24.
constexpr UINT IDB_MEDIA_SOUND = 473;
constexpr int kMediaSoundIconSize = 24;
constexpr UINT kMediaObjCapabilities = 511;
// The code HitTestHandles answers for one of the eight sizing handles.
constexpr int kHitMediaHandle = 0xA00000;
constexpr int kMediaHandlePixels = 8;
// The selection tool's move code.
constexpr int kHitMediaMove = 0x500000;
// Colours of the grey stand-in and of the tracking squares.
constexpr COLORREF kMediaGrey = 0x808080;

enum MediaType { kMediaSound = 1, kMediaVideo = 2, kMediaFlash = 3 };
enum MediaPlayState { kMediaPlaying = 1, kMediaPaused = 2, kMediaStopped = 3 };
// Flag bit 0: the file is embedded in the document's store.
constexpr UINT kMediaFlagEmbedded = 0x1;
// Characters kept of the path and of the second text (the fields' sizes less the terminator).
constexpr int kMediaPathChars = 259;
constexpr int kMediaSecondPathChars = 519;
// Documents below this stored object version get their linked media embedded on opening.
constexpr DWORD kMediaEmbeddingVersion = 258;

class CMediaObj : public CDrawableObj {
    DECLARE_DYNCREATE(CMediaObj)
    DECLARE_OBJECT_TYPEID(35006)

public:
    CMediaObj();
    ~CMediaObj() override;
    CMediaObj(const CMediaObj&) = delete;
    CMediaObj& operator=(const CMediaObj&) = delete;

    // ---- the insert commands and the slide show
    void SetMedia(LPCWSTR pszPath, int nMediaType);
    // The playable path into strPath; FALSE (and the missing flag set) when there is none.
    BOOL ResolveMediaPath(CString& strPath);
    void PrepareSnapshot(BOOL bPrinting);
    void StartPlayback(HWND hWnd);
    int SetPlayState(int nState);
    void HidePlayer();
    void ShowPlayer();
    BOOL IsFinished();
    void Rewind();
    BOOL IsAtEnd();
    int GetLength();
    BOOL HitTestDevicePoint(POINT pt) const;

    int GetMediaType() const { return m_nMediaType; }
    UINT GetFlags() const { return m_nFlags; }
    void SetFlags(UINT nFlags) { m_nFlags = nFlags; }
    const CString& GetPath() const { return m_strPath; }
    const CString& GetSecondPath() const { return m_strSecondPath; }
    int GetFileIndex() const { return m_nFileIndex; }
    int GetPlayState() const { return m_nPlayState; }
    int GetRequestedState() const { return m_nRequestedState; }
    BOOL IsMissing() const { return m_bMissing; }
    BOOL IsHidden() const { return m_bHidden; }
    const DibSection* GetSnapshot() const { return m_pSnapshot; }
    CDXGraph* GetGraph() const { return m_pGraph.get(); }
    const CShockwaveFlash& GetFlash() const { return m_flash; }
    int GetPressedHandle() const { return m_nPressedHandle; }

    // ---- the drawable operations
    [[nodiscard]] BOOL Load(CArchive& ar) override;
    [[nodiscard]] BOOL Save(CArchive& ar) override;
    [[nodiscard]] BOOL LoadFromStream(CEasyFile* pFile) override;
    [[nodiscard]] BOOL SaveToStream(CEasyFile* pFile) override;
    void WriteState(CEasyFile* pFile) override;
    void ReadState(CEasyFile* pFile, void* pContext) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;
    int GetClassTypeId() const override { return kTypeId; }
    void GetDisplayName(CString& strName) const override;

    void OffsetBy(int dx, int dy) override;
    // wParam the hit code, lParam dx, lExtra dy.
    void TransformPoints(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void TrackMove(LPARAM lRecord) override;
    void EndMoveTrack(LPARAM lRecord) override;
    void BeginResizeTrack(LPARAM lRecord) override;
    void TrackResize(LPARAM lRecord) override;
    void EndResizeTrack(LPARAM lRecord) override;
    int HitTestHandles(const POINT* pPoint, UINT nFlags, LPARAM lUnused = 0) override;

    void DrawForOutput(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void Draw(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    // wParam the device context.
    void DrawTrackingOutline(WPARAM wParam, LPARAM lParam, LPARAM lExtra) override;
    void DrawSelectionHandles(CDC*, LPARAM, LPARAM) override {}
    void ResetTracking() override;

    // The resize step: the saved bounds moved by the pressed handle and the total offset.
    void ResizeFromSaved(int nHitCode, int dxTotal, int dyTotal);

private:
    // The stream form after the drawable record, on either channel.
    template <class Reader>
    void ReadBody(Reader& reader);
    template <class Writer>
    void WriteBody(Writer& writer) const;
    void WriteStateBody(CEasyFile* pFile) const;
    void ReadStateBody(CEasyFile* pFile);
    // An older document's linked media file is embedded once the whole document is read (its
    // store comes after the pages): the load notes it, the first use or save does it.
    void NoteOldLinkedFile();
    void CompletePendingEmbedding();
    // The data of the document the object belongs to: its page container's, which is also
    // right while a document is being read, else the active document's.
    CDocData* GetOwnerDocData() const;
    // Adds the file to the store; the index is -1 when it cannot be added.
    void AttachMediaFile(const CString& strPath);
    // The store's working copy of the embedded file; empty without one.
    CString GetEmbeddedContentPath() const;
    void DeleteSnapshot();
    // Before a player exists, finds out once whether the file is there.
    void CheckMissing();
    RECT GetDeviceBounds() const;
    HWND GetSnapshotWindow() const;
    // The bounds in the client coordinates of the still's window hTarget.
    RECT GetSnapshotRect(HWND hTarget) const;
    BOOL EnsureGraph(const CString& strPath);
    void DrawSound(CDC* pDC, const RECT& rc) const;

    int m_nMediaType = kMediaSound;
    UINT m_nFlags = kMediaFlagEmbedded;
    CString m_strPath;
    // The entry of the document's embedded-file store; valid while flag bit 0 is set.
    int m_nFileIndex = -1;
    CString m_strSecondPath;
    RECT m_rcSavedBounds = {0, 0, 0, 0};
    DibSection* m_pSnapshot = nullptr;  // owned: deleted with DibsDeleteDibs
    CShockwaveFlash m_flash;
    int m_nPlayState = 0;
    std::unique_ptr<CDXGraph> m_pGraph;
    HWND m_hWndPlay = nullptr;
    HWND m_hWndNotify = nullptr;
    BOOL m_bMissing = FALSE;
    BOOL m_bHidden = FALSE;
    int m_nRequestedState = 0;
    BOOL m_bEmbedPending = FALSE;
    // The sizing handle 0..8 a hit pressed; -1 none.
    int m_nPressedHandle = -1;
};

// Whether the path names a sound or movie file type of the insert commands' filters.
BOOL IsMediaFileType(LPCWSTR pszPath);
// The file-status test of the media paths: a path of 260 characters or more counts as missing.
BOOL MediaFileExists(const CString& strPath);
