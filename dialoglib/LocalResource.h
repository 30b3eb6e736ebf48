#pragma once
// The resource switch of one dialog export: while it lives, the UI resource module is the
// resource handle, so that templates, strings and bitmaps come from it alone. What it replaced
// is put back however the scope ends; scopes nest.

#include "platform/base/WinTypes.h"

class CLocalResource {
public:
    CLocalResource();
    virtual ~CLocalResource();
    CLocalResource(const CLocalResource&) = delete;
    CLocalResource& operator=(const CLocalResource&) = delete;

private:
    HINSTANCE m_hOldResource = nullptr; // the resource handle before the switch; null: none
    HINSTANCE m_hOldInstance = nullptr; // the library's instance handle then; null: none
};
