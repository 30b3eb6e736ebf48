#pragma once
// The implementation behind a geometry element's handle: the element's switches that the
// board and the journal set. The element's geometry and its dependency links join it with
// the geometry core.

#include "platform/base/WinTypes.h"

class CPgInterface {
public:
    CPgInterface() = default;
    virtual ~CPgInterface() = default;
    CPgInterface(const CPgInterface&) = delete;
    CPgInterface& operator=(const CPgInterface&) = delete;

    void SetHidden(BOOL bHidden) { m_bHidden = bHidden ? TRUE : FALSE; }
    void SetHighlighted(BOOL bHighlighted) { m_bHighlighted = bHighlighted ? TRUE : FALSE; }
    void SetHitDisabled(BOOL bDisabled) { m_bHitDisabled = bDisabled ? TRUE : FALSE; }
    BOOL IsHidden() const { return m_bHidden; }
    BOOL IsHighlighted() const { return m_bHighlighted; }
    BOOL IsHitDisabled() const { return m_bHitDisabled; }

private:
    BOOL m_bHidden = FALSE;
    BOOL m_bHighlighted = FALSE;
    BOOL m_bHitDisabled = FALSE;
};
