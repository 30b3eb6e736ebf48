#pragma once
// The child window a player draws its video in, and the frames it draws: the player's video
// thread stores each new frame and posts the window a message; the window (on the UI thread)
// repaints from the latest frame, stretched to its client area.

#include <atomic>
#include <mutex>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

namespace lumora::media {

class CVideoFrames {
public:
    // Any thread: keeps a copy of a frame of 32-bit pixels (B, G, R, unused bytes), rows
    // from the top, nStride bytes apart; tells the window once until it has drawn.
    void Store(const BYTE* pPixels, int nWidth, int nHeight, int nStride);
    // Any thread: the latest frame, FALSE before the first one.
    BOOL Copy(std::vector<DWORD>* pPixels, int* pnWidth, int* pnHeight) const;
    BOOL GetSize(int* pnWidth, int* pnHeight) const;
    void SetWindow(HWND hWnd) { m_hWnd = hWnd; }
    HWND GetWindow() const { return m_hWnd; }
    // The window drew; the next frame tells it again.
    void MarkDrawn() { m_bTold = false; }

private:
    mutable std::mutex m_mutex;
    std::vector<DWORD> m_arrPixels;
    int m_nWidth = 0;
    int m_nHeight = 0;
    std::atomic<HWND> m_hWnd{nullptr};
    std::atomic<bool> m_bTold{false};
};

enum class VideoPlacement { InOwner, FullScreen };
// A window that draws the frames (they must outlive it): a child of hWndOwner at rc, or a
// topmost pop-up owned by it that covers the screen.
HWND CreateVideoWindow(HWND hWndOwner, const RECT& rc, BOOL bVisible, VideoPlacement placement, CVideoFrames* pFrames);

} // namespace lumora::media
