#pragma once
// What of the show's composition may differ from its kept still layer: the bounds of every
// drawing since the composition last equalled the layer, so that the next frame puts back only
// those pixels. A drawing that cannot say where it drew changes the whole composition, and so
// does anything before the first copy of the layer.

#include <algorithm>

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

// Who says where a drawing into the composition lands: nobody (all of it may change), or the
// caller, who adds the area itself.
enum class CompositionArea { Unknown, Reported };

class CCompositionChanges {
public:
    // Empty rectangles change nothing.
    void Add(const RECT& rc)
    {
        if (m_bAll || IsEmptyArea(rc))
            return;
        if (IsEmptyArea(m_rc)) {
            m_rc = rc;
            return;
        }
        m_rc = RECT{std::min(m_rc.left, rc.left), std::min(m_rc.top, rc.top), std::max(m_rc.right, rc.right),
                    std::max(m_rc.bottom, rc.bottom)};
    }
    void AddAll() { m_bAll = TRUE; }
    // The composition equals the still layer again.
    void Clear()
    {
        m_bAll = FALSE;
        m_rc = RECT{0, 0, 0, 0};
    }
    BOOL IsAll() const { return m_bAll; }
    // The changed pixels of a composition of nWidth x nHeight; empty when none changed.
    RECT Within(int nWidth, int nHeight) const
    {
        if (m_bAll)
            return RECT{0, 0, std::max(nWidth, 0), std::max(nHeight, 0)};
        const RECT rc{std::max(m_rc.left, LONG{0}), std::max(m_rc.top, LONG{0}), std::min(m_rc.right, LONG(nWidth)),
                      std::min(m_rc.bottom, LONG(nHeight))};
        return IsEmptyArea(rc) ? RECT{0, 0, 0, 0} : rc;
    }

private:
    static BOOL IsEmptyArea(const RECT& rc) { return rc.right <= rc.left || rc.bottom <= rc.top ? TRUE : FALSE; }

    BOOL m_bAll = TRUE;
    RECT m_rc{0, 0, 0, 0};
};
