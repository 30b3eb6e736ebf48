#pragma once
// The real display host: each visible top-level window is shown in an SDL window at its screen
// place; once the windows have painted, the part of each back buffer that changed is copied to
// the SDL window's surface (nothing when nothing changed). SDL's mouse, wheel, keys, text and
// input-method editing become the layer's input; the cursor shape follows SetCursor; clipboard
// text is kept in step with the system's; message boxes are SDL message boxes. Used when a
// display is present and the environment asks for it (LUMORA_HOST=sdl); tests use the headless
// host. Pop-up menus and common dialogs open as windows of the layer unless a script
// answers them, as the headless host does.

#include <memory>

#include "platform/base/MessageBox.h"
#include "platform/ui/UiHost.h"
#include "platform/ui/Menu.h"

class CSdlHostImpl;

class CSdlHost : public IUiHost, public IMessageBoxService, public IPopupMenuDisplay {
public:
    CSdlHost();
    ~CSdlHost() override;
    CSdlHost(const CSdlHost&) = delete;
    CSdlHost& operator=(const CSdlHost&) = delete;

    // Opens the video subsystem; FALSE (with SDL's reason on standard error) when it cannot.
    [[nodiscard]] BOOL Open();
    void Close();

    BOOL WaitForInput() override;
    void PollInput() override;
    void PresentChanged() override;
    UINT ChoosePopupMenuItem(HMENU hMenu, UINT nFlags, int x, int y, HWND hWndOwner) override;
    // Pop-up menus open as windows while the display is up, unless a script answers them.
    BOOL ShowsPopupMenus() const override;
    BOOL HasScriptedMenuAnswer() const override;
    CommonDialogAnswer AnswerCommonDialog(const CommonDialogRequest& request) override;
    // Common dialogs open as windows while the display is up, unless a script answers them.
    BOOL ShowsCommonDialog(const CommonDialogRequest& request) override;
    // Desktop full screen for the frame; the pointer follows the ShowCursor counter.
    void FullScreenChanged(HWND hTopLevel, BOOL bFullScreen) override;
    void CursorShown(BOOL bShown) override;
    void OpacityChanged(HWND hTopLevel, BYTE bAlpha) override;
    int ShowMessageBox(const MessageBoxRequest& request) override;

    // Shows every visible top-level window as it stands and handles the events waiting.
    void Present();
    // The SDL window id showing hTopLevel, 0 when none.
    unsigned int GetSdlWindowId(HWND hTopLevel) const;
    // The pixels SDL shows for hTopLevel, read back from its renderer, as a PNG file.
    [[nodiscard]] BOOL SaveScreenshotPng(HWND hTopLevel, const char* pszUtf8Path) const;
    // Asks WaitForInput to report that no input will come (the loops end).
    void RequestQuit() { m_bQuit = true; }

private:
    std::unique_ptr<CSdlHostImpl> m_pImpl;
    bool m_bQuit = false;
};

// Installs the SDL host when LUMORA_HOST=sdl and DISPLAY (or WAYLAND_DISPLAY) is set and SDL
// opens; otherwise leaves the headless host. TRUE when the SDL host was installed.
BOOL LumoraInstallHostFromEnvironment();
// The SDL host installed by LumoraInstallHostFromEnvironment, or null.
CSdlHost* LumoraGetSdlHost();
// Puts the headless host back and closes the SDL host.
void LumoraUninstallSdlHost();
