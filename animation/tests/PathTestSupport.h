#pragma once
// The active view at one pixel per logical unit, so that path tests see exact numbers.

#include "framework/UnitMapper.h"
#include "platform/base/WinTypes.h"

class CViewOnePixelPerUnit {
public:
    CViewOnePixelPerUnit() : m_saved(*GetUnitConverter(0))
    {
        CUnitMapper mapper;
        mapper.SetResolution(kDocUnitsPerInch, kDocUnitsPerInch);
        mapper.SetZoom(kDefaultZoom);
        SetUnitConverter(mapper, 0);
    }
    ~CViewOnePixelPerUnit() { SetUnitConverter(m_saved, 0); }
    CViewOnePixelPerUnit(const CViewOnePixelPerUnit&) = delete;
    CViewOnePixelPerUnit& operator=(const CViewOnePixelPerUnit&) = delete;

private:
    CUnitMapper m_saved;
};

inline bool operator==(const POINT& a, const POINT& b)
{
    return a.x == b.x && a.y == b.y;
}
