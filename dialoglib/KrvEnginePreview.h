#pragma once
// While it lives, the line, arrow and fill pages draw their preview samples through the
// engine's drawing entries (when any is bound), handing each the engine context of the export
// that shows them; a sample whose entry is not bound is drawn by the page itself.

#include "dialoglib/KrvEngine.h"

class CEnginePreviewScope {
public:
    explicit CEnginePreviewScope(DWORD dwEngineContext);
    ~CEnginePreviewScope();
    CEnginePreviewScope(const CEnginePreviewScope&) = delete;
    CEnginePreviewScope& operator=(const CEnginePreviewScope&) = delete;

    DWORD GetEngineContext() const { return m_dwEngineContext; }
    const KrvEngineInterface& GetEngine() const { return m_engine; }

private:
    DWORD m_dwEngineContext;
    KrvEngineInterface m_engine;
    bool m_bSet = false;
};
