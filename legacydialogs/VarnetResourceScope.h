#pragma once
// The resource switch around one dialog export: for the length of the scope the library's
// pages and the caller's resource handle both name the UI resource module, so that templates,
// strings and bitmaps come from it; both are put back however the scope ends.

#include "platform/base/WinTypes.h"

class CVarnetApp;

class CVarnetResourceScope {
public:
    explicit CVarnetResourceScope(CVarnetApp& app);
    ~CVarnetResourceScope();
    CVarnetResourceScope(const CVarnetResourceScope&) = delete;
    CVarnetResourceScope& operator=(const CVarnetResourceScope&) = delete;

    // False when no module was set and the library had none to fall back on: nothing switched.
    bool IsSwitched() const { return m_bSwitched; }

private:
    CVarnetApp& m_app;
    bool m_bSwitched = false;
    HINSTANCE m_hSavedInstance = nullptr;
    HINSTANCE m_hSavedResource = nullptr;
};
