/*
 * Turns a media object's stored path into a still picture for the editor and a live player for the
 * slide show. Both uses begin in ResolveMediaPath, which picks the document's embedded copy, the
 * linked path or a file beside the document, and sets m_bMissing when it finds none. Video and
 * sound then run through one CDXGraph that still and playback share, and Flash through m_flash.
 * StartPlayback has to come before SetPlayState, which does nothing without a player, and most
 * player calls give up early once m_bMissing is set.
 */
#include "graphics/MediaObj.h"

#include <algorithm>
#include <cwctype>

#include "animation/ShowWindowSite.h"
#include "dibs/DibSection.h"
#include "framework/DocData.h"
#include "framework/DocPageContainer.h"
#include "framework/DocumentSite.h"
#include "framework/UniqueFileArray.h"
#include "framework/DrawableObjView.h"
#include "framework/TypeRegistration.h"
#include "graphics/DXGraph.h"
#include "graphics/FileReference.h"
#include "mathkit/DibsLink.h"
#include "platform/base/FileSystem.h"
#include "platform/base/Path.h"
#include "platform/ui/Document.h"
#include "platform/ui/Wnd.h"
#include "platform/ui/WinUser.h"
#include "view/PageView.h"

IMPLEMENT_DYNCREATE(CMediaObj, CDrawableObj)
BIND_OBJECT_TYPE(CMediaObj);

namespace media_obj {

// The window text and style of a Flash control.
constexpr const WCHAR* kFlashWindowText = u"asdf";
constexpr DWORD kFlashStyle = 0x40000008;

// The sound and movie types of the insert commands' file filters.
constexpr const WCHAR* kMediaExtensions[] = {u"mp3", u"mid", u"wma", u"wav", u"aif", u"aifc",
                                             u"avi", u"wmv", u"asf", u"mpg", u"mpeg", u"swf"};

// The full-screen show window while a show runs in it; null otherwise.
CWnd* RunningShowWindow()
{
    CShowWindowSite& site = GetShowWindowSite();
    return site.IsShowWindowVisible() ? site.GetFullFrameWnd() : nullptr;
}

CString FolderOf(const CString& strPath)
{
    // ReverseFind gives -1 for a separator that does not occur, so the larger result is the last
    // separator of either kind, or -1 for none. The folder keeps that separator: C:\a/b.avi gives
    // 4, hence C:\a/ here and b.avi from FileNameOf.
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return nSlash >= 0 ? strPath.Left(nSlash + 1) : CString();
}

CString FileNameOf(const CString& strPath)
{
    const int nSlash = std::max(strPath.ReverseFind(u'\\'), strPath.ReverseFind(u'/'));
    return nSlash >= 0 ? strPath.Mid(nSlash + 1) : strPath;
}

} // namespace media_obj

BOOL IsMediaFileType(LPCWSTR pszPath)
{
    if (pszPath == nullptr)
        return FALSE;
    // The folder is cut off first so that a dot in it is not taken for the extension's: v1.2\clip
    // has no type, while A.MP3 is lowered to mp3 and matches.
    const CString strName = media_obj::FileNameOf(CString(pszPath));
    const int nDot = strName.ReverseFind(u'.');
    if (nDot < 0)
        return FALSE;
    CString strExtension = strName.Mid(nDot + 1);
    strExtension.MakeLower();
    for (LPCWSTR pszKnown : media_obj::kMediaExtensions)
        if (strExtension == pszKnown)
            return TRUE;
    return FALSE;
}

BOOL MediaFileExists(const CString& strPath)
{
    if (strPath.IsEmpty() || strPath.GetLength() >= MAX_PATH)
        return FALSE;
    // A folder of that name does not count as a media file.
    const DWORD dwAttributes = GetFileAttributesW(strPath);
    return dwAttributes != INVALID_FILE_ATTRIBUTES && (dwAttributes & FILE_ATTRIBUTE_DIRECTORY) == 0 ? TRUE : FALSE;
}

CDocData* CMediaObj::GetOwnerDocData() const
{
    // Walks up the parents and takes the first page container that has document data. A container
    // without data does not end the walk.
    for (CDocObject* pParent = GetParent(); pParent != nullptr; pParent = pParent->GetParent())
        if (auto* pContainer = dynamic_cast<CDocPageContainer*>(pParent))
            if (CDocData* pDocData = pContainer->GetDocData())
                return pDocData;
    return GetActiveDocData();
}

void CMediaObj::AttachMediaFile(const CString& strPath)
{
    // Cleared first, so an empty path or an absent document leaves -1 and not the index of the
    // previous file.
    m_nFileIndex = -1;
    CDocData* pDocData = GetOwnerDocData();
    if (pDocData != nullptr && !strPath.IsEmpty())
        pDocData->GetUniqueFiles()->AddFile(&m_nFileIndex, strPath, /*nUsage=*/1, /*bCreate=*/TRUE);
}

CString CMediaObj::GetEmbeddedContentPath() const
{
    const CDocData* pDocData = GetOwnerDocData();
    const SUniqueFileInfo* pEntry = pDocData != nullptr ? pDocData->GetUniqueFiles()->GetEntry(&m_nFileIndex) : nullptr;
    // An empty result fails MediaFileExists, so ResolveMediaPath reports an absent store entry as
    // a missing file.
    return pEntry != nullptr ? CString(pEntry->szCopyPath) : CString();
}

CMediaObj::CMediaObj()
{
    m_nCapabilities = kMediaObjCapabilities;
}

CMediaObj::~CMediaObj()
{
    // The graph is stopped while it still exists, then released. The snapshot is a raw owned
    // pointer and needs its own deletion.
    if (m_pGraph != nullptr)
        m_pGraph->Stop();
    m_pGraph.reset();
    DeleteSnapshot();
    m_flash.DestroyWindow();
}

void CMediaObj::DeleteSnapshot()
{
    if (m_pSnapshot != nullptr)
        DibsDeleteDibs(m_pSnapshot);
    // Reset so that a second call does not delete the same picture again and PrepareSnapshot sees
    // that it must take a new one.
    m_pSnapshot = nullptr;
}

void CMediaObj::GetDisplayName(CString& strName) const
{
    CString strMedia;
    strMedia.LoadString(IDS_MEDIA_OBJECT_NAME);
    strName.Format(u"%s %d", strMedia.GetString(), GetObjectId());
}

// A null path is stored as an empty one, and a long path is cut to 259 characters. The embedded
// flag is read here and is on by default, so a caller that wants a link must clear it with
// SetFlags first.
void CMediaObj::SetMedia(LPCWSTR pszPath, int nMediaType)
{
    m_nMediaType = nMediaType;
    m_strPath = CString(pszPath != nullptr ? pszPath : u"").Left(kMediaPathChars);
    if ((m_nFlags & kMediaFlagEmbedded) != 0)
        AttachMediaFile(m_strPath);
    PrepareSnapshot(/*bPrinting=*/FALSE);
    m_bHidden = FALSE;
}

BOOL CMediaObj::ResolveMediaPath(CString& strPath)
{
    // Embedding put off while an old document loaded is carried out at first use, before the
    // choice between embedded and linked is made.
    CompletePendingEmbedding();
    strPath.Empty();
    if ((m_nFlags & kMediaFlagEmbedded) != 0) {
        const CString strContent = GetEmbeddedContentPath();
        if (MediaFileExists(strContent)) {
            strPath = strContent;
            return TRUE;
        }
        // An embedded object does not fall back to m_strPath when its copy is gone.
        m_bMissing = TRUE;
        return FALSE;
    }
    if (MediaFileExists(m_strPath)) {
        strPath = m_strPath;
        return TRUE;
    }
    const CDocument* pDocument = dynamic_cast<const CDocument*>(GetDocument());
    const CString strDocPath = pDocument != nullptr ? CString(pDocument->GetPathName()) : CString();
    // Without a document path there is no folder to search, so the stored path is returned with
    // TRUE although the file was not found, and m_bMissing stays as it was. TRUE therefore does
    // not prove that the file exists.
    if (strDocPath.IsEmpty()) {
        strPath = m_strPath;
        return TRUE;
    }
    // A linked file that travelled with its document is found beside it.
    const CString strBeside = media_obj::FolderOf(strDocPath) + media_obj::FileNameOf(m_strPath);
    // With the document C:\talks\a.doc and the link D:\clips\b.avi, the file tried here is
    // C:\talks\b.avi.
    if (MediaFileExists(strBeside)) {
        strPath = strBeside;
        return TRUE;
    }
    m_bMissing = TRUE;
    return FALSE;
}

RECT CMediaObj::GetDeviceBounds() const
{
    RECT rc = m_rcBounds;
    GetObjectViewLink()->PageToDeviceRects(&rc, 1, m_nPageIndex);
    return rc;
}

// The thumbnail being drawn, else the show window while the show runs, else the view.
HWND CMediaObj::GetSnapshotWindow() const
{
    if (CWnd* pThumbnail = GetThumbnailDrawWnd())
        return pThumbnail->GetSafeHwnd();
    if (CWnd* pShow = media_obj::RunningShowWindow())
        return pShow->GetSafeHwnd();
    return GetObjectViewLink()->GetViewWindow();
}

// The bounds in the view's client pixels, carried through the screen into the client area of
// the window that takes the still (a thumbnail or the show window lies elsewhere on screen).
RECT CMediaObj::GetSnapshotRect(HWND hTarget) const
{
    RECT rc = GetDeviceBounds();
    const HWND hView = GetObjectViewLink()->GetViewWindow();
    // A RECT is laid out as two POINTs, top left and bottom right, hence the count of 2.
    if (hView != nullptr && hTarget != nullptr && hView != hTarget)
        ::MapWindowPoints(hView, hTarget, reinterpret_cast<POINT*>(&rc), 2);
    return rc;
}

// Builds the graph on the first call and reuses it afterwards, whatever path is passed. The
// pointer is set before Create and RenderFile can fail, so it is non-null after each call;
// StartPlayback relies on this when it uses m_pGraph unchecked.
BOOL CMediaObj::EnsureGraph(const CString& strPath)
{
    if (m_pGraph != nullptr)
        return TRUE;
    m_pGraph = std::make_unique<CDXGraph>();
    if (!m_pGraph->Create())
        return FALSE;
    return m_pGraph->RenderFile(strPath);
}

// Called from drawing as well as from SetMedia and the end of a resize, so it returns early while
// the present still is good enough. Sound gets no still.
void CMediaObj::PrepareSnapshot(BOOL bPrinting)
{
    CString strPath;
    if (!ResolveMediaPath(strPath))
        return;
    if (m_nMediaType == kMediaVideo)
        EnsureGraph(strPath);
    const HWND hWnd = GetSnapshotWindow();
    const RECT rc = GetSnapshotRect(hWnd);
    if (m_pSnapshot != nullptr) {
        // While the show runs the player shows the frames; the still picture stays as it is.
        const BITMAPINFOHEADER& header = m_pSnapshot->info->bmiHeader;
        // A DIB stored top-down has a negative height, so its size is taken without the sign.
        const LONG nHeight = header.biHeight < 0 ? -header.biHeight : header.biHeight;
        // A still that is too small in either direction is dropped and taken again: 320 x 240 is
        // replaced for a 400 x 300 rectangle but kept for 300 x 200. Printing and a running show
        // keep whatever is there.
        const BOOL bSmaller = header.biWidth < rc.right - rc.left || nHeight < rc.bottom - rc.top;
        if (!bPrinting && media_obj::RunningShowWindow() == nullptr && bSmaller)
            DeleteSnapshot();
        if (m_pSnapshot != nullptr)
            return;
    }
    if (m_nMediaType == kMediaVideo && m_pGraph != nullptr) {
        // The graph gets its window and rectangle before the frame is grabbed, but stays
        // invisible.
        if (hWnd != nullptr)
            m_pGraph->SetDisplayWindow(hWnd, rc, /*bVisible=*/FALSE);
        m_pSnapshot = m_pGraph->GrabFrame();
    } else if (m_nMediaType == kMediaFlash) {
        // A Flash movie is never run, so there is no frame to keep: the grey stand-in shows.
        CShockwaveFlash flash;
        flash.Create(media_obj::kFlashWindowText, media_obj::kFlashStyle, rc, hWnd, 0);
        flash.LoadMovie(0, strPath);
        flash.DestroyWindow();
    }
}

void CMediaObj::StartPlayback(HWND hWnd)
{
    m_bHidden = FALSE;
    m_hWndPlay = hWnd;
    const RECT rc = GetDeviceBounds();
    CString strPath;
    if (!ResolveMediaPath(strPath))
        return;
    if (m_nMediaType == kMediaFlash) {
        // The control is created once; later starts move it, show it again and load the movie
        // anew.
        if (!m_flash.IsCreated())
            m_flash.Create(media_obj::kFlashWindowText, media_obj::kFlashStyle, rc, hWnd, 0);
        m_flash.MoveWindow(rc);
        m_flash.ShowWindow(TRUE);
        m_flash.LoadMovie(0, strPath);
    } else {
        EnsureGraph(strPath);
        // The notify window is passed on only when it differs from the last one given to the
        // graph.
        if (m_hWndPlay != m_hWndNotify) {
            m_hWndNotify = m_hWndPlay;
            m_pGraph->SetNotifyWindow(m_hWndNotify);
        }
        m_pGraph->SetDisplayWindow(hWnd, rc, hWnd != nullptr ? TRUE : FALSE);
    }
    // 0 is none of the MediaPlayState values: the player is set up, and SetPlayState has yet to be
    // called.
    m_nPlayState = 0;
}

// Returns 0 on each path, so the outcome has to be read from GetPlayState. A missing file forces
// the stopped state; without a player neither the state nor the request changes.
int CMediaObj::SetPlayState(int nState)
{
    CheckMissing();
    if (m_bMissing) {
        m_nPlayState = kMediaStopped;
        return 0;
    }
    const BOOL bFlash = m_nMediaType == kMediaFlash;
    if (bFlash ? !m_flash.IsCreated() : m_pGraph == nullptr)
        return 0;
    switch (nState) {
    case kMediaPlaying:
        // Both arms of the conditional must have the same type, so the graph call's result is cast
        // to void to match the Flash call.
        bFlash ? m_flash.Play() : static_cast<void>(m_pGraph->Run());
        m_nPlayState = kMediaPlaying;
        break;
    case kMediaPaused:
        bFlash ? m_flash.StopPlay() : static_cast<void>(m_pGraph->Pause());
        m_nPlayState = kMediaPaused;
        break;
    case kMediaStopped:
        bFlash ? m_flash.Stop() : static_cast<void>(m_pGraph->Stop());
        m_nPlayState = kMediaStopped;
        break;
    default:
        break;
    }
    // Records the request even for a value the switch does not know, which leaves m_nPlayState
    // alone.
    m_nRequestedState = nState;
    return 0;
}

void CMediaObj::HidePlayer()
{
    m_bHidden = TRUE;
    if (m_bMissing)
        return;
    // Sound has a graph too, and any graph is hidden here, while ShowPlayer makes only a video's
    // graph visible.
    if (m_nMediaType == kMediaFlash)
        m_flash.ShowWindow(FALSE);
    else if (m_pGraph != nullptr)
        m_pGraph->SetVisible(FALSE);
}

void CMediaObj::ShowPlayer()
{
    m_bHidden = FALSE;
    if (m_bMissing)
        return;
    if (m_nMediaType == kMediaFlash)
        m_flash.ShowWindow(TRUE);
    else if (m_nMediaType == kMediaVideo && m_pGraph != nullptr)
        m_pGraph->SetVisible(TRUE);
}

void CMediaObj::CheckMissing()
{
    // An existing player or an earlier miss settles the question, which spares the file system
    // when the show polls.
    if (m_bMissing || m_pGraph != nullptr || m_flash.IsCreated())
        return;
    CString strPath;
    // Called only for its effect on m_bMissing; the path is discarded.
    ResolveMediaPath(strPath);
}

BOOL CMediaObj::IsFinished()
{
    CheckMissing();
    // A missing file counts as finished, so that whoever waits for the end is not held up by it.
    if (m_bMissing)
        return TRUE;
    // Flash is unfinished only while it is both short of its last frame and playing. At frame 10
    // of 50 a playing movie gives FALSE and a paused one TRUE.
    if (m_nMediaType == kMediaFlash)
        return m_flash.CurrentFrame() < m_flash.GetTotalFrames() && m_flash.IsPlaying() ? FALSE : TRUE;
    return m_pGraph != nullptr ? m_pGraph->IsComplete() : FALSE;
}

void CMediaObj::Rewind()
{
    if (m_bMissing)
        return;
    if (m_nMediaType == kMediaFlash) {
        if (m_flash.IsCreated())
            m_flash.SetFrameNum(0);
    } else if (m_pGraph != nullptr) {
        m_pGraph->SetCurrentPosition(0.0);
    }
}

// Looks at the position alone, unlike IsFinished, which also asks whether Flash is playing. No
// graph, or a duration or position that cannot be read, gives FALSE.
BOOL CMediaObj::IsAtEnd()
{
    if (m_nMediaType == kMediaFlash)
        return m_flash.CurrentFrame() >= m_flash.GetTotalFrames() ? TRUE : FALSE;
    if (m_pGraph == nullptr)
        return FALSE;
    double dDuration = 0;
    double dPosition = 0;
    if (!m_pGraph->GetDuration(&dDuration) || !m_pGraph->GetCurrentPosition(&dPosition))
        return FALSE;
    return dDuration <= dPosition ? TRUE : FALSE;
}

// The unit depends on the type: a frame count for Flash, otherwise the graph's duration with its
// fraction cut off, so 12.9 gives 12.
int CMediaObj::GetLength()
{
    if (m_nMediaType == kMediaFlash)
        return static_cast<int>(m_flash.GetTotalFrames());
    double dDuration = 0;
    if (m_pGraph == nullptr || !m_pGraph->GetDuration(&dDuration))
        return 0;
    return static_cast<int>(dDuration);
}

BOOL CMediaObj::HitTestDevicePoint(POINT pt) const
{
    const RECT rc = GetDeviceBounds();
    // PtInRect leaves out the right and bottom edges, so a point exactly on them misses.
    return PtInRect(&rc, pt);
}
