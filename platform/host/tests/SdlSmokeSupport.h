// What the smoke tests on a real display share: whether they are asked to run, the SDL host they
// run on, the clicks they push through SDL's events and the screenshot they compare with the
// window's own pixels. Not a fixture: each test builds its windows itself.
#pragma once

#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <cstdlib>
#include <string>

#include "platform/gdi/ImageFile.h"
#include "platform/host/HeadlessHost.h"
#include "platform/host/SdlHost.h"
#include "platform/ui/WindowRender.h"

namespace sdlsmoke {

inline constexpr const char* kSkipReason = "needs a display and LUMORA_SDL_SMOKE=1 (scripts/sdl-smoke)";

// The smoke tests run only on a display and when scripts/sdl-smoke asks for them.
inline bool IsWanted()
{
    const char* pszSmoke = std::getenv("LUMORA_SDL_SMOKE");
    return std::getenv("DISPLAY") && pszSmoke && std::string(pszSmoke) == "1";
}

// Installs the SDL host the way the program does, from the environment. Call it inside
// ASSERT_NO_FATAL_FAILURE, so a host that is missing ends the test.
inline void InstallHost(CSdlHost*& pHost)
{
    setenv("LUMORA_HOST", "sdl", 1);
    ASSERT_TRUE(LumoraInstallHostFromEnvironment());
    pHost = LumoraGetSdlHost();
    ASSERT_NE(pHost, nullptr);
}

// A left button press or release (nType) at (x, y) in the window's own coordinates, as SDL
// delivers one from the mouse; window 0 is none, as SDL reports a release whose window went.
inline void PushButton(Uint32 nWindowId, Uint32 nType, int x, int y)
{
    SDL_Event b{};
    b.type = nType;
    b.button.windowID = nWindowId;
    b.button.button = SDL_BUTTON_LEFT;
    b.button.state = nType == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
    b.button.clicks = 1;
    b.button.x = x;
    b.button.y = y;
    SDL_PushEvent(&b);
}

// A left click at (x, y) in the window's own coordinates, as SDL delivers one from the mouse.
inline void PushClick(Uint32 nWindowId, int x, int y)
{
    SDL_Event e{};
    e.type = SDL_MOUSEMOTION;
    e.motion.windowID = nWindowId;
    e.motion.x = x;
    e.motion.y = y;
    SDL_PushEvent(&e);
    PushButton(nWindowId, SDL_MOUSEBUTTONDOWN, x, y);
    PushButton(nWindowId, SDL_MOUSEBUTTONUP, x, y);
}

// Presents the window, saves what SDL shows under LUMORA_TEST_ROOT (or /tmp) and reads it back.
// Call it inside ASSERT_NO_FATAL_FAILURE.
inline void TakeScreenshot(CSdlHost* pHost, HWND hTopLevel, const char* pszFileName, CImageData& shot)
{
    pHost->Present();
    const char* pszRoot = std::getenv("LUMORA_TEST_ROOT");
    const std::string strPath = std::string(pszRoot ? pszRoot : "/tmp") + "/" + pszFileName;
    ASSERT_TRUE(pHost->SaveScreenshotPng(hTopLevel, strPath.c_str()));
    ASSERT_EQ(LoadImageFromFile(strPath, shot), ImageError::None);
}

// The screenshot's pixel at pt is the one the window's back buffer holds there.
inline void ExpectShows(const CImageData& shot, HWND hTopLevel, const CPoint& pt)
{
    const COLORREF cr = LumoraGetWindowPixel(hTopLevel, pt.x, pt.y);
    const DWORD px = shot.GetPixel(pt.x, pt.y) & 0xFFFFFF;
    EXPECT_EQ(px, static_cast<DWORD>((GetRValue(cr) << 16) | (GetGValue(cr) << 8) | GetBValue(cr)));
}

} // namespace sdlsmoke
