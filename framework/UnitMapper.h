#pragma once
// Document units (1/1024 inch) to device pixels at a zoom and a resolution, and to the display
// units of dialogs and rulers. A plain value of six int32 fields: copied by value, owns nothing.
// Also the conversions to tenths of a point, the font-size name table and the three global
// converters (0 the screen, 1 and 2 the default printer).

#include "platform/base/Rect.h"

class CDC;

// Display units.
constexpr int kUnitDocument = 0;
constexpr int kUnitHundredthMm = 1;
constexpr int kUnitTenthMm = 2;
constexpr int kUnitHundredthInch = 3;
constexpr int kUnitMm = 4;
constexpr int kUnitTenthInch = 5;
constexpr int kUnitDecipoint = 6;
constexpr int kUnitPoint = 7;

// Which values the array conversions touch.
constexpr int kMapModeAll = 1;
constexpr int kMapModeX = 2;
constexpr int kMapModeY = 18;

// Lengths by axis.
constexpr int kAxisX = 1;
constexpr int kAxisY = 2;

constexpr int kDocUnitsPerInch = 1024;
constexpr int kZoomMask = 0x1FFF;     // the zoom in per mille; the higher bits belong to the view
constexpr int kDefaultZoom = 1000;
constexpr int kMinZoom = 100;
constexpr int kMaxZoom = 8000;

class CUnitMapper {
public:
    CUnitMapper();

    void Copy(const CUnitMapper& other) { *this = other; }
    int SetZoom(int nZoom);
    int SetUnit(int nUnit);
    int SetMode(int nMode);
    BOOL SetDevice(CDC* pDC, int nZoom);
    // Sets the resolution directly, as a device context would give it.
    void SetResolution(int nDpiX, int nDpiY) { m_nDpiX = nDpiX; m_nDpiY = nDpiY; }

    int GetScale() const { return m_nScale; }
    int GetMode() const { return m_nMode; }
    int GetUnit() const { return m_nUnit; }
    int GetZoom() const { return m_nZoom; }
    int GetDpiX() const { return m_nDpiX; }
    int GetDpiY() const { return m_nDpiY; }

    // Display units.
    int LogicalToUnit(int nValue) const;
    int UnitToLogical(int nValue) const;
    BOOL LogicalToUnitArray(int* pValues, int nCount) const;
    BOOL UnitToLogicalArray(int* pValues, int nCount) const;
    BOOL LogicalToUnitPoints(POINT* pPoints, int nCount) const;
    BOOL UnitToLogicalPoints(POINT* pPoints, int nCount) const;

    // Device pixels.
    void LogicalToDevice(POINT* pPoints, int nCount) const;
    void DeviceToLogical(POINT* pPoints, int nCount) const;
    void LogicalToDevicePoints(POINT* pPoints, int nCount) const;
    void DeviceToLogicalPoints(POINT* pPoints, int nCount) const;
    void LogicalToDeviceWidths(int* pWidths, int nCount) const;
    void LogicalToDeviceRects(RECT* pRects, int nCount) const;
    void DeviceToLogicalRects(RECT* pRects, int nCount) const;
    int LogicalToDeviceLength(int nValue, int nAxis) const;
    int DeviceToLogicalLength(int nValue, int nAxis) const;
    int LogicalToDeviceByMode(int nValue) const;
    int DeviceToLogicalByMode(int nValue) const;
    void FitZoomToScreen(const SIZE* pSize);

private:
    int ToDeviceX(int v) const { return ToDevice(v, m_nDpiX); }
    int ToDeviceY(int v) const { return ToDevice(v, m_nDpiY); }
    int ToDevice(int v, int nDpi) const;
    int FromDevice(int v, int nDpi) const;
    POINT PointToDevice(POINT pt) const;
    POINT PointFromDevice(POINT pt) const;

    // Zoom in 1/256: 256 at 100 %.
    int m_nScale = 256;
    int m_nMode = kMapModeAll;
    int m_nUnit = kUnitTenthMm;
    // The zoom word as set, view flags included.
    int m_nZoom = kDefaultZoom;
    int m_nDpiX = 96;
    int m_nDpiY = 96;
};
static_assert(sizeof(CUnitMapper) == 24);

int DecipointsToUnits(int nDecipoints);
int UnitsToDecipoints(int nUnits);
BOOL IsValidZoom(int nZoom);

// Font sizes by name: sizes in document units; -1 or null when the table has none.
int GetFontSizeByName(LPCWSTR pszName);
LPCWSTR GetFontSizeName(int nSize);
int GetFontSizeNames(const LPCWSTR** ppNames);
int GetFontSizeValues(const int** ppValues);
// Fills the two font-size maps for the language given to the language libraries; the Chinese
// size names are in use only under 2052. Called once during start-up.
void InitFontSizeMaps(LANGID wLanguage);

CUnitMapper* GetUnitConverter(int nIndex);
void SetUnitConverter(const CUnitMapper& mapper, int nIndex);
// Gives the three global converters the screen's resolution, and converters 1 and 2 that of
// the default printer when there is one; all three end in tenths of a millimetre.
void InitUnitConverters(CDC* pPrinterDC);
