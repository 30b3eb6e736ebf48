#pragma once
// What the board asks of element kinds that later families build (label marks, reference
// points of connectors, link lines and tubes, apparatus). Each is a small interface that those
// implementation classes add beside CPgInterface; the board finds it with a dynamic cast, and
// an element without it simply has no such part.

#include "platform/base/Rect.h"
#include "platform/base/String.h"
#include "platform/base/WinTypes.h"

class CPgBase;

// The class ids the board tells these kinds by.
constexpr int kPgClassTextMark = 10030;
constexpr int kPgClassStrokeScript = 10060;
constexpr int kPgClassCoordAxis = 10217;
constexpr int kPgClassMotionButton = 10720;
constexpr int kPgClassButtonSeries = 10730;
constexpr int kPgClassShowHideButton = 10735;
constexpr int kPgClassTrack = 10740;
constexpr int kPgClassLinkLine = 11010;
constexpr int kPgClassPicture = 11020;
constexpr int kPgClassTubeFirst = 17100;
constexpr int kPgClassTubeSecond = 17105;
constexpr int kPgClassTubeThird = 17120;
// Apparatus: class ids above the first bound and below the second.
constexpr int kPgApparatusAbove = 16990;
constexpr int kPgApparatusBelow = 24990;

inline BOOL IsPgConnectorClass(int nClass)
{
    return nClass == kPgClassLinkLine || nClass == kPgClassTubeFirst || nClass == kPgClassTubeSecond ||
           nClass == kPgClassTubeThird;
}

inline BOOL IsPgApparatusClass(int nClass)
{
    return nClass > kPgApparatusAbove && nClass < kPgApparatusBelow;
}

// A text mark: the element it labels and its text.
class CPgMarkSite {
public:
    virtual ~CPgMarkSite() = default;
    virtual CPgBase* GetMarkTarget() const = 0;
    virtual void GetMarkText(CString& strOut) const = 0;
};

// A reference point at the end of a link line or tube.
class CPgRefPointSite {
public:
    virtual ~CPgRefPointSite() = default;
    virtual BOOL IsRefAttached() const = 0;
    virtual void DetachRef() = 0;
};

// A link line or tube: its two end points, which it re-attaches after undo, redo and load.
class CPgConnectorSite {
public:
    virtual ~CPgConnectorSite() = default;
    // Index 0 or 1; null when that end has no point.
    virtual CPgBase* GetConnectorEnd(int nIndex) const = 0;
    virtual void ReattachEnds() = 0;
};

// An apparatus that can hang on a point of another element.
class CPgApparatusSite {
public:
    virtual ~CPgApparatusSite() = default;
    virtual BOOL IsApparatusAttached() const = 0;
    // The object id of the point it hangs on.
    virtual LONG GetAttachedPointId() const = 0;
    virtual void ClearAttachment() = 0;
    virtual void Reattach() = 0;
};

// A circle as the points built on it see it: its centre and radius in page units.
class CPgCircleSite {
public:
    virtual ~CPgCircleSite() = default;
    virtual POINT GetCircleCentre() const = 0;
    virtual int GetCircleRadius() const = 0;
};

// An ellipse as the points and lines built on it see it: its frame before the turn, in page
// units, the angle the ellipse routines take (the element's rotation negated, y up, 0..35999)
// and its centre point.
class CPgEllipseSite {
public:
    virtual ~CPgEllipseSite() = default;
    virtual RECT GetEllipseShapeRect() const = 0;
    virtual int GetEllipseDrawingAngle() const = 0;
    virtual CPgBase* GetEllipseCentrePoint() const = 0;
};

// A motion button (10720): the element its motion moves and the target it moves toward.
class CPgMotionButtonSite {
public:
    virtual ~CPgMotionButtonSite() = default;
    virtual CPgBase* GetMovedElement() const = 0;
    virtual CPgBase* GetMotionTarget() const = 0;
};

// A colour control (10745): the element whose colour it sets.
class CPgColorControlSite {
public:
    virtual ~CPgColorControlSite() = default;
    virtual CPgBase* GetColoredElement() const = 0;
};

// A picture (11020): the path of its picture file.
class CPgPictureSite {
public:
    virtual ~CPgPictureSite() = default;
    virtual CString GetPictureFilePath() const = 0;
};

constexpr int kPgClassColorControl = 10745;
