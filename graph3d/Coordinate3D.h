#pragma once
// The 3-D coordinate system of a 3-D graph: a frame on the page, an origin inside it, three
// axes in a fixed oblique view (x to the lower left at 45 degrees, y to the right and 13.6
// degrees down, z straight up) with arrow heads, ticks and numeric labels, and the function
// surfaces it places at its origin and draws before the axes. It owns its surfaces. It is not
// a document object: the graph object that owns it stores it inside its own record.

#include <memory>
#include <vector>

#include "graph3d/Coord3DAttr.h"
#include "platform/base/Rect.h"

class CArchive;
class CString;
class CDC;
class CEasyFile;
class CGraphic3D;
class CGraphic3DOwner;
class CUnitMapper;

// Hit test answers and parts.
constexpr int kCoord3DHit = 0x10000;
constexpr int kCoord3DHitNone = -1;
constexpr int kCoord3DHitOrigin = -2;

// A creation drag whose larger side stays below this gives a frame of this size.
constexpr int kCoord3DMinFrame = 200;

// Frame coordinates and origin offsets are kept within this, far beyond any page, so that sums of
// a few of them stay in range whatever a damaged record holds.
constexpr LONG kCoordMaxCoordinate = 1 << 24;

// Where surfaces read from a file stand until the owner sets the frame.
constexpr RECT kCoordLoadClip = {200, 200, 600, 600};

class CCoordinate3D {
public:
    explicit CCoordinate3D(CGraphic3DOwner* pOwner);
    CCoordinate3D(const CCoordinate3D&) = delete;
    CCoordinate3D& operator=(const CCoordinate3D&) = delete;

    // ---- The operations of the coordinate system, in this order. The destructor deletes the
    // surfaces.
    virtual ~CCoordinate3D();
    virtual void UpdateLayout() {}
    // kCoord3DHit when the point is on the origin mark, an axis or a surface; 0 otherwise.
    virtual int HitTest(POINT* pPoint);
    virtual void DrawForMask(CDC* pDC, CUnitMapper* pMapper, int nUnused);
    virtual void Draw(CDC* pDC, CUnitMapper* pMapper);
    virtual void DrawTrackingFrame(CDC* pDC);
    virtual void DrawAxes(CDC* pDC);
    virtual int EditProperties();
    virtual int BeginCreate(int nUnused, int x, int y);
    virtual int EndCreate(int nUnused);
    virtual int TrackCreate(int nUnused, int x, int y);
    virtual int EditPropertiesDefault() { return EditProperties(); }

    // ---- Surfaces
    int GetCount() const { return static_cast<int>(m_arrSurfaces.size()); }
    // Null outside 0 .. count - 1.
    CGraphic3D* GetAt(int nIndex) const;
    int GetCurrent() const { return m_nCurrent; }
    void SetCurrent(int nIndex) { m_nCurrent = nIndex; }
    CGraphic3DOwner* GetOwner() const { return m_pOwner; }
    // Takes the surface, makes it current and places it in the frame; answers its index.
    int Add(CGraphic3D* pSurface);
    // 1 when the current surface was deleted, 0 without one.
    int DeleteCurrent();

    // ---- Frame and origin
    void GetCenter(POINT* pPoint) const;
    void SetOriginOffset(int dx, int dy);
    POINT GetOriginOffset() const { return m_ptOriginOffset; }
    void SetFrameRect(const RECT& rc);
    RECT GetFrameRect() const { return m_rcFrame; }
    // The ends of the x, y and z axes in document units.
    void ComputeAxisLines(POINT ends[3]) const;

    // ---- Attributes
    void GetAttributes(Coord3DAttr* pAttr) const;
    void SetAttributes(const Coord3DAttr& attr);
    BYTE GetOption(int nIndex) const { return m_options[nIndex]; }
    void SetOption(int nIndex, BYTE byValue) { m_options[nIndex] = byValue; }
    // The line styles and end arrows the graph's property sheet edits in place.
    LineAttr* GetAxisLine(int nAxis) { return &m_axisLine[nAxis]; }
    LineAttr* GetTickLine(int nAxis) { return &m_tickLine[nAxis]; }
    QLArrow* GetAxisArrow(int nAxis) { return &m_arrow[nAxis]; }
    static COLORREF GetLabelTextColor();
    static void SetLabelTextColor(COLORREF cr);

    // ---- Persistence; each answers 1. A damaged record throws CArchiveException.
    int Write(CEasyFile* pFile);
    int Read(CEasyFile* pFile);
    int Store(CArchive& ar);
    int Load(CArchive& ar);

    // ---- Editing
    void DrawSelection(CDC* pDC, CUnitMapper* pMapper);
    // The drag step of the origin mark after a hit test found it.
    void TrackHandle(POINT pt);
    int GetHitPart() const { return m_nHitPart; }
    int GetHitHandle() const { return m_nHitHandle; }

private:
    void PlaceSurfaces();
    // The body of Read and Load over either stream's reader.
    template <class Reader>
    void ReadRecord(Reader& reader);
    void DeleteSurfaces();
    POINT ToDevice(POINT pt) const;
    int ToDeviceLength(int nHundredthsMm) const;
    void DrawAxisLines(CDC* pDC, POINT ptCentre, const POINT ends[3]);
    // The minor and major ticks of one axis and its labels; the limit is in device pixels.
    void DrawAxisTicks(CDC* pDC, int nAxis, POINT ptCentre, int nSpacing, int t, int nLimit);
    void DrawTickLabels(CDC* pDC, int nAxis, POINT ptCentre, int nSpacing, int t, int nLimit);
    void DrawTickLabel(CDC* pDC, int nAxis, POINT ptTick, const CString& strText, int t, int nFontHeight);
    // The device limit along each axis that ticks do not pass.
    int TickLimit(int nAxis, POINT ptCentre, const POINT& ptEnd) const;
    RECT DeviceFrame() const;

    POINT m_ptAnchor = {0, 0};
    POINT m_ptAnchorCopy = {0, 0};
    CGraphic3DOwner* m_pOwner;   // not owned
    LineAttr m_axisLine[3];
    LineAttr m_tickLine[3];
    QLArrow m_arrow[3];
    BYTE m_options[kCoordOptionCount] = {};
    LONG m_tickSpacing[3] = {1000, 1000, 1000};
    LONG m_nTickLength = 200;
    LONG m_minorCount[3] = {4, 4, 4};
    double m_labelStep[3] = {2.0, 2.0, 2.0};
    Coord3DAxisName m_names[4];
    LONG m_nLabelSize = 12;
    LONG m_percent[3] = {71, 100, 100};
    LONG m_nOverallPercent = 100;
    POINT m_ptOriginOffset = {0, 0};
    // Normalised.
    RECT m_rcFrame = {0, 0, 0, 0};
    int m_nHitHandle = -1;
    std::vector<std::unique_ptr<CGraphic3D>> m_arrSurfaces;
    int m_nCurrent = -1;
    int m_nHitPart = kCoord3DHitNone;
};
