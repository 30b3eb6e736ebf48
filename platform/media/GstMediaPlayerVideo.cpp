// The video side of the GStreamer player: frames from the app sink, the video window and the
// frame grab.
#include "platform/media/GstMediaPlayer.h"

#include <gst/app/gstappsink.h>
#include <gst/gst.h>
#include <gst/video/video.h>

#include <cstring>

#include "platform/gdi/GdiTypes.h"
#include "platform/ui/WinUser.h"

namespace lumora::media {
namespace {

// Takes over the caller's reference to the sample and drops it on each path past the null check,
// so callers must not unref it. A frame that cannot be read is skipped and still answers
// GST_FLOW_OK, which keeps the stream going; just a null sample is an error.
GstFlowReturn StoreSample(GstSample* pSample, CVideoFrames* pFrames)
{
    if (!pSample)
        return GST_FLOW_ERROR;
    GstVideoInfo info;
    GstBuffer* pBuffer = gst_sample_get_buffer(pSample);
    GstCaps* pCaps = gst_sample_get_caps(pSample);
    GstMapInfo map;
    // Mapping comes last in the chain: when an earlier test fails nothing has been mapped, so the
    // unmap inside the block matches exactly one successful map.
    if (pBuffer && pCaps && gst_video_info_from_caps(&info, pCaps) && gst_buffer_map(pBuffer, &map, GST_MAP_READ)) {
        const int nStride = GST_VIDEO_INFO_PLANE_STRIDE(&info, 0);
        const int nWidth = GST_VIDEO_INFO_WIDTH(&info);
        const int nHeight = GST_VIDEO_INFO_HEIGHT(&info);
        // Widening to gsize before multiplying keeps the product out of int range. A 640x480 frame
        // with a stride of 2560 needs 1228800 bytes; a smaller buffer is passed over rather than
        // read beyond its end.
        if (nHeight > 0 && static_cast<gsize>(nStride) * nHeight <= map.size)
            pFrames->Store(map.data, nWidth, nHeight, nStride);
        gst_buffer_unmap(pBuffer, &map);
    }
    gst_sample_unref(pSample);
    return GST_FLOW_OK;
}

// The app sink's data is a shared pointer to the frames, so that they outlive its thread.
CVideoFrames* FramesOf(gpointer pUser) { return static_cast<std::shared_ptr<CVideoFrames>*>(pUser)->get(); }

GstFlowReturn OnNewSample(GstAppSink* pSink, gpointer pUser)
{
    return StoreSample(gst_app_sink_pull_sample(pSink), FramesOf(pUser));
}

// A pipeline that is paused before it plays delivers its first frame as a preroll, so without this
// a paused video would have no picture.
GstFlowReturn OnNewPreroll(GstAppSink* pSink, gpointer pUser)
{
    return StoreSample(gst_app_sink_pull_preroll(pSink), FramesOf(pUser));
}

// Deletes just the sink's own shared_ptr; the frames themselves live on while the player still
// holds its one.
void ReleaseFrames(gpointer pUser) { delete static_cast<std::shared_ptr<CVideoFrames>*>(pUser); }

} // namespace

GstElement* CGstMediaPlayer::MakeVideoSink()
{
    GstElement* pSink = gst_element_factory_make("appsink", nullptr);
    if (!pSink)
        return nullptr;
    GstCaps* pCaps = gst_caps_from_string("video/x-raw,format=BGRx");
    // At most two frames wait and the oldest is dropped, so a slow reader does not block the
    // stream. BGRx gives the four bytes per pixel that GetCurrentImage copies.
    g_object_set(pSink, "caps", pCaps, "sync", TRUE, "max-buffers", 2, "drop", TRUE, nullptr);
    gst_caps_unref(pCaps);
    GstAppSinkCallbacks callbacks{};
    callbacks.new_preroll = OnNewPreroll;
    callbacks.new_sample = OnNewSample;
    // The sink copies the callbacks struct, so the local one may go. It owns the new shared_ptr
    // until it calls ReleaseFrames.
    gst_app_sink_set_callbacks(GST_APP_SINK(pSink), &callbacks, new std::shared_ptr<CVideoFrames>(m_pFrames),
                               ReleaseFrames);
    return pSink;
}

// ---- Video -----------------------------------------------------------------------------------------

BOOL CGstMediaPlayer::HasVideo() const
{
    if (!m_pPipeline)
        return FALSE;
    gint nVideo = 0;
    g_object_get(m_pPipeline, "n-video", &nVideo, nullptr);
    return nVideo > 0 ? TRUE : FALSE;
}

BOOL CGstMediaPlayer::GetVideoSize(long* pnWidth, long* pnHeight) const
{
    int nWidth = 0;
    int nHeight = 0;
    if (!HasVideo() || !pnWidth || !pnHeight || !m_pFrames->GetSize(&nWidth, &nHeight))
        return FALSE;
    *pnWidth = nWidth;
    *pnHeight = nHeight;
    return TRUE;
}

void CGstMediaPlayer::DestroyVideoWindow()
{
    // The window may already be gone, for instance destroyed along with its owner, so the handle
    // is tested before use.
    if (m_hWndVideo && IsWindow(m_hWndVideo))
        DestroyWindow(m_hWndVideo);
    m_hWndVideo = nullptr;
    m_pFrames->SetWindow(nullptr);
}

// Builds the window anew because the placement is chosen at creation. Owner, rectangle and
// visibility come from the fields, so leaving full screen restores the last rectangle
// SetVideoWindow was given. Without a live owner no video window remains.
void CGstMediaPlayer::PlaceVideoWindow()
{
    DestroyVideoWindow();
    if (!m_hWndOwner || !IsWindow(m_hWndOwner))
        return;
    const VideoPlacement placement = m_bFullScreen ? VideoPlacement::FullScreen : VideoPlacement::InOwner;
    m_hWndVideo = CreateVideoWindow(m_hWndOwner, m_rcVideo, m_bVideoVisible, placement, m_pFrames.get());
}

BOOL CGstMediaPlayer::SetVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible)
{
    if (!m_pPipeline)
        return FALSE;
    m_hWndOwner = hWndOwner;
    m_rcVideo = rc;
    m_bVideoVisible = hWndOwner && bVisible;
    // A live window under the same owner is just moved and shown or hidden. A new owner, or full
    // screen, needs the rebuild below.
    if (m_hWndVideo && IsWindow(m_hWndVideo) && GetParent(m_hWndVideo) == hWndOwner && !m_bFullScreen) {
        SetWindowPos(m_hWndVideo, nullptr, rc.left, rc.top, rc.right - rc.left, rc.bottom - rc.top,
                     SWP_NOZORDER | SWP_NOACTIVATE);
        ShowWindow(m_hWndVideo, m_bVideoVisible ? SW_SHOWNA : SW_HIDE);
        return TRUE;
    }
    PlaceVideoWindow();
    return TRUE;
}

BOOL CGstMediaPlayer::SetVideoVisible(BOOL bVisible)
{
    if (!m_hWndVideo || !IsWindow(m_hWndVideo))
        return FALSE;
    m_bVideoVisible = bVisible != FALSE;
    ShowWindow(m_hWndVideo, m_bVideoVisible ? SW_SHOWNA : SW_HIDE);
    if (m_hWndOwner && IsWindow(m_hWndOwner)) {
        // Hiding the video uncovers part of the owner, which is repainted at once instead of when
        // its next paint message comes.
        InvalidateRect(m_hWndOwner, nullptr, TRUE);
        UpdateWindow(m_hWndOwner);
    }
    return TRUE;
}

BOOL CGstMediaPlayer::SetFullScreen(BOOL bFullScreen)
{
    if (!m_pPipeline || !m_hWndOwner || !IsWindow(m_hWndOwner))
        return FALSE;
    // Asking for the current mode succeeds without tearing the window down.
    if (m_bFullScreen == (bFullScreen != FALSE))
        return TRUE;
    m_bFullScreen = bFullScreen != FALSE;
    PlaceVideoWindow();
    return m_hWndVideo ? TRUE : FALSE;
}

BOOL CGstMediaPlayer::GetCurrentImage(std::vector<BYTE>* pPackedDib) const
{
    std::vector<DWORD> arrPixels;
    int nWidth = 0;
    int nHeight = 0;
    if (!pPackedDib || !HasVideo() || !m_pFrames->Copy(&arrPixels, &nWidth, &nHeight))
        return FALSE;
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(BITMAPINFOHEADER);
    header.biWidth = nWidth;
    header.biHeight = nHeight;  // bottom-up, as a packed DIB is
    header.biPlanes = 1;
    header.biBitCount = 32;
    header.biCompression = BI_RGB;
    const size_t nRowBytes = static_cast<size_t>(nWidth) * 4;
    header.biSizeImage = static_cast<DWORD>(nRowBytes * nHeight);
    // Header and pixels share one block: a 2x2 frame takes 40 + 16 = 56 bytes. Rows of 32-bit
    // pixels are already multiples of four bytes, so they need no padding.
    pPackedDib->resize(sizeof(header) + header.biSizeImage);
    std::memcpy(pPackedDib->data(), &header, sizeof(header));
    BYTE* pRows = pPackedDib->data() + sizeof(header);
    // Turns the top-down frame over: with three rows, row 0 lands at offset 2 * nRowBytes and row
    // 2 at 0.
    for (int y = 0; y < nHeight; ++y)
        std::memcpy(pRows + (nHeight - 1 - y) * nRowBytes, &arrPixels[static_cast<size_t>(y) * nWidth], nRowBytes);
    return TRUE;
}

} // namespace lumora::media
