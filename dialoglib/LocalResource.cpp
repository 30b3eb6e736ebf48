/*
 * Switches the resource handle to the UI module for one scope, saving the old handles first so
 * that the destructor can restore them.
 */
#include "dialoglib/LocalResource.h"

#include "dialoglib/KrvDlgApp.h"
#include "platform/base/Resource.h"

CLocalResource::CLocalResource()
{
    const HINSTANCE hInstance = KrvDlgApp().m_hInstance;
    HINSTANCE& hUiResource = KrvDlgUiResource();
    if (hUiResource == nullptr) {
        // Without a UI module the library's own instance stands in; if that is null too, nothing
        // is switched or restored.
        hUiResource = hInstance;
        if (hInstance == nullptr)
            return;
    }
    m_hOldInstance = hInstance;
    m_hOldResource = AfxGetResourceHandle();
    AfxSetResourceHandle(hUiResource);
}

CLocalResource::~CLocalResource()
{
    if (m_hOldInstance != nullptr)
        KrvDlgApp().m_hInstance = m_hOldInstance;
    if (m_hOldResource != nullptr)
        AfxSetResourceHandle(m_hOldResource);
}
