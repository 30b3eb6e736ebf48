/*
 * Points the app's resource instance and the AFX resource handle at one module on construction and
 * restores the saved handles on destruction.
 */
#include "legacydialogs/VarnetResourceScope.h"

#include "legacydialogs/VarnetApp.h"
#include "platform/base/Resource.h"

CVarnetResourceScope::CVarnetResourceScope(CVarnetApp& app) : m_app(app)
{
    // The fallback stays in the app after the scope ends, so later scopes use it too until
    // SetDLLUIRes replaces it.
    if (m_app.m_hUiResource == nullptr)
        m_app.m_hUiResource = m_app.m_hResourceInstance;
    if (m_app.m_hUiResource == nullptr)
        return;
    m_bSwitched = true;
    m_hSavedInstance = m_app.m_hResourceInstance;
    m_app.m_hResourceInstance = m_app.m_hUiResource;
    m_hSavedResource = AfxGetResourceHandle();
    AfxSetResourceHandle(m_app.m_hUiResource);
}

CVarnetResourceScope::~CVarnetResourceScope()
{
    if (!m_bSwitched)
        return;
    if (m_hSavedInstance != nullptr)
        m_app.m_hResourceInstance = m_hSavedInstance;
    if (m_hSavedResource != nullptr)
        AfxSetResourceHandle(m_hSavedResource);
}
