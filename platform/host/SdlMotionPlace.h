#pragma once
// Which window the coordinates of a pointer motion from SDL count in.

#include <climits>
#include <cstdint>

// When the window under a still pointer changes (a dropped list closes under it), SDL tells
// the window now under the pointer the coordinates the pointer had in the window before: those
// still count in the window before, or the pointer would seem to jump to that place of the new
// window (onto a toolbar button, say) for one motion.
class CSdlMotionPlace {
public:
    // The SDL window whose coordinates x, y of a motion reported for nWindowId are.
    uint32_t WindowOf(uint32_t nWindowId, int x, int y)
    {
        if (m_nWindowId != 0 && nWindowId != m_nWindowId && x == m_x && y == m_y)
            return m_nWindowId;
        m_nWindowId = nWindowId;
        m_x = x;
        m_y = y;
        return nWindowId;
    }
    // A window that went counts for no later motion.
    void Forget(uint32_t nWindowId)
    {
        if (nWindowId == m_nWindowId)
            m_nWindowId = 0;
    }

private:
    uint32_t m_nWindowId = 0;  // 0 while no motion came, or its window went
    int m_x = INT_MIN;
    int m_y = INT_MIN;
};
