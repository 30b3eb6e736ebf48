#pragma once
// A GDI object made for one drawing step, selected into a DC while the guard lives and
// deselected and deleted at its end, so that early returns leave the DC as it was.

#include "platform/gdi/Gdi.h"

namespace morvath {

class CSelectedObject {
public:
    CSelectedObject(HDC hDC, HGDIOBJ hObject, bool bOwned = true)
        : m_hDC(hDC), m_hObject(hObject), m_bOwned(bOwned),
          m_hPrevious(hObject != nullptr ? SelectObject(hDC, hObject) : nullptr)
    {
    }
    ~CSelectedObject()
    {
        if (m_hObject == nullptr)
            return;
        SelectObject(m_hDC, m_hPrevious);
        if (m_bOwned)
            DeleteObject(m_hObject);
    }
    CSelectedObject(const CSelectedObject&) = delete;
    CSelectedObject& operator=(const CSelectedObject&) = delete;

private:
    HDC m_hDC = nullptr;
    HGDIOBJ m_hObject = nullptr;
    bool m_bOwned = true;
    HGDIOBJ m_hPrevious = nullptr;
};

}  // namespace morvath
