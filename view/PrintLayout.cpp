// The print settings record from a page set-up record.

#include "view/PrintLayout.h"

#include <iterator>
#include <algorithm>

#include "framework/UnitMapper.h"

namespace print_layout {

// Tenths of a millimetre.
constexpr int kUnitTenthMm = 2;
// Applied after conversion to tenths of a millimetre: 210 mm is 2100 tenths and is stored as
// 210000.
constexpr int kScale = 100;

} // namespace print_layout

// setup comes by value, so the caller's record stays as it is. pLayout must not be null; without
// pMapper a default mapper does the conversion.
void ConvertLayoutForPrinting(PRINTLAYOUT* pLayout, PAGESETUPINFO setup, const CUnitMapper* pMapper)
{
    // A copy: the caller's mapper keeps the unit its rulers and status show.
    CUnitMapper mapper;
    if (pMapper != nullptr)
        mapper.Copy(*pMapper);
    // Set after the copy, so the unit is right whatever unit pMapper had.
    mapper.SetUnit(print_layout::kUnitTenthMm);
    auto convert = [&](int nValue) { return mapper.LogicalToUnit(nValue) * print_layout::kScale; };

    PRINTLAYOUT& layout = *pLayout;
    layout.ptOrigin = POINT{setup.rcOuter.left, setup.rcOuter.top};
    // The corner is converted in place as a point and scaled afterwards, like the single lengths.
    mapper.LogicalToUnitPoints(&layout.ptOrigin, 1);
    layout.ptOrigin.x *= print_layout::kScale;
    layout.ptOrigin.y *= print_layout::kScale;
    layout.nWidth = convert(setup.nWidth);
    layout.nHeight = convert(setup.nHeight);
    layout.nPrintableWidth = convert(setup.nPrintableWidth);
    layout.nPrintableHeight = convert(setup.nPrintableHeight);
    // Copied fields such as this one and the limits stay in document units, so they cannot be
    // compared directly with the converted sizes.
    layout.rcContent = setup.rcContent;
    layout.nLimit = setup.nLimit;
    layout.nLimit2 = setup.nLimit2;
    layout.nLeftOffset = convert(setup.nLeftOffset);
    layout.nLeftOffset2 = setup.nLeftOffset2;
    layout.nTopOffset = convert(setup.nTopOffset);
    layout.nTopOffset2 = setup.nTopOffset2;
    std::copy(std::begin(setup.anZero), std::end(setup.anZero), std::begin(layout.anZero));
    layout.nFirstDistance = convert(setup.nFirstDistance);
    layout.nSecondDistance = setup.nSecondDistance;
    layout.nReserved1 = setup.nReserved1;
    layout.nReserved2 = setup.nReserved2;
    layout.nColumnCount = setup.nColumnCount;

    std::copy(std::begin(setup.anColumnWidths), std::end(setup.anColumnWidths), std::begin(layout.anColumnWidths));
    std::copy(std::begin(setup.anColumnGaps), std::end(setup.anColumnGaps), std::begin(layout.anColumnGaps));
    // Works on the copies in layout, and on the full runs whatever the column count.
    mapper.LogicalToUnitArray(layout.anColumnWidths, kPageSetupMaxColumns);
    mapper.LogicalToUnitArray(layout.anColumnGaps, kPageSetupMaxColumns);
    // A count outside the runs scales no more than the runs hold.
    const int nCount = std::clamp(setup.nColumnCount, 0, kPageSetupMaxColumns);
    // With two columns, entries 0 and 1 are scaled and the rest stay in plain tenths of a
    // millimetre.
    for (int i = 0; i < nCount; ++i) {
        layout.anColumnWidths[i] *= print_layout::kScale;
        layout.anColumnGaps[i] *= print_layout::kScale;
    }
}
