#pragma once
// The wooden block: an outlined and filled rectangle in a four-corner frame that turns with its
// rotation, with seven curved grain lines when its 3-D flag is set. A block whose sides run
// leftward or upward from its first corner is drawn mirrored. Type id 17095.

#include <array>

#include "physics/GPRotatedFrameIF.h"

class CCPWoodIF : public CGPPolishedFrameIF {
    DECLARE_DYNCREATE(CCPWoodIF)
    DECLARE_OBJECT_TYPEID(17095)

public:
    static constexpr BYTE kGrainFlag = kPolishFlag;

    const LineAttr& GetOutline() const { return m_outline; }
    const LineAttr& GetHighlightLine() const { return m_polishStyle; }
    const SFillStyle& GetBackground() const { return m_background; }
    void SetFlags(BYTE byFlags) { m_byFlags = byFlags; }

    void DrawShape(CDC* pDC, CUnitMapper* pMapper, int nFlags) override;
    void DrawDragOutline(CDC* pDC) override;
    int ShowProperties(int x, int y, UINT nFlags) override;

protected:
    SIZE GetDefaultSize() const override { return SIZE{1000, 1000}; }
    void DrawHitPath(CDC* pDC) override;
    // The three bytes after the flags are kept as read.
    void WriteLeadingBlock(CEasyFile* pFile) const override;
    void ReadLeadingBlock(CEasyFile* pFile) override;

private:
    // Written as 0 for new blocks and as read for loaded ones.
    std::array<BYTE, 3> m_arrReserved = {0, 0, 0};
};
