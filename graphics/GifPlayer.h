#pragma once
// Plays an animated GIF into a parallelogram: the frame delays are read once when the player
// is loaded, and each draw picks the frame that the time since the start falls into. The
// picture itself is read again at every draw, so the player holds no pixels.

#include <memory>
#include <vector>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"
#include "platform/gdi/GdiplusTypes.h"

class CDC;

constexpr DWORD kGifNotStarted = static_cast<DWORD>(-1);
constexpr int kGifCorners = 4;

class CGifPlayer {
public:
    CGifPlayer();
    virtual ~CGifPlayer();
    CGifPlayer(const CGifPlayer&) = delete;
    CGifPlayer& operator=(const CGifPlayer&) = delete;

    void Reset();
    void Free();
    BOOL IsStarted() const { return m_dwStartTime != kGifNotStarted; }
    // -1 starts at 0.
    void SetStartTime(DWORD dwTime);
    // The corners 0..3 of a turned rectangle, in order round it.
    void SetCorners(const POINT corners[kGifCorners]);
    // The file's delay of frame i in milliseconds; 0 for a still picture.
    DWORD GetFrameDelay(UINT nFrame) const;
    // Reads the frames and their delays and gives 1; 0 for no path or a picture that cannot be
    // read.
    BOOL Load(LPCWSTR pszPath, const POINT corners[kGifCorners]);
    // The frame shown at dwNow (milliseconds on the tick clock); which frame that is.
    int FrameAt(DWORD dwNow) const;
    // 0 when no picture is set or it cannot be drawn.
    BOOL DrawFrame(CDC* pDC, DWORD dwNow);

    UINT GetFrameCount() const { return m_nFrameCount; }
    DWORD GetTotal() const { return m_dwTotal; }

private:
    UINT m_nFrameCount = 0;
    // The frame delays as the file gives them, in 1/100 s.
    std::vector<DWORD> m_arrFileDelays;
    DWORD m_dwStartTime = kGifNotStarted;
    std::vector<DWORD> m_arrDelays;  // milliseconds
    DWORD m_dwTotal = 0;
    // Upper-left, upper-right and lower-left corners of the target, then the fourth.
    POINT m_destination[kGifCorners] = {};
    WCHAR m_szPath[MAX_PATH] = {};
    std::vector<GUID> m_arrDimensions;
};
