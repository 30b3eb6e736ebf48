#pragma once
// What every ruler shares for the program's run: the metrics of the number font, the marker
// pictures with their masks, the cursors, the screen-wide guide line and the type of new tabs.
// Built on first use and rebuilt on a system colour change; user-interface thread only.

#include "platform/base/Rect.h"
#include "platform/base/WinTypes.h"

class CDC;

// Picture and mask ids of the markers.
constexpr UINT kRulerPicIndent = 256;
constexpr UINT kRulerPicFirstIndent = 260;
constexpr UINT kRulerPicBox = 253;
constexpr UINT kRulerPicTab = 266;
constexpr UINT kRulerMaskFirstIndentId = 262;
constexpr UINT kRulerMaskIndentId = 263;
constexpr UINT kRulerMaskBoxId = 264;
constexpr UINT kRulerMaskTabLeft = 259;
constexpr UINT kRulerMaskTabRight = 258;
constexpr UINT kRulerMaskTabCentre = 250;
constexpr UINT kRulerMaskTabDecimal = 430;

struct RulerPicture {
    HBITMAP hBitmap = nullptr;   // owned by the shared set
    int cx = 0;
    int cy = 0;
};

struct RulerMetrics {
    int nAscent = 0;      // A
    int nAveWidth = 0;    // W
    int HorzHeight() const { return nAscent + 16; }
    int VertWidth() const { return 2 * nAveWidth + 14; }
    int HorzTickBase() const { return nAscent + 13; }
    int VertTickBase() const { return 2 * nAveWidth + 13; }
};

class CRulerShared {
public:
    static CRulerShared& Get();
    ~CRulerShared();
    CRulerShared(const CRulerShared&) = delete;
    CRulerShared& operator=(const CRulerShared&) = delete;

    // Measures the number font again and redraws the pictures in the current colours.
    void Rebuild();
    const RulerMetrics& GetMetrics() const { return m_metrics; }
    HFONT GetNumberFont() const;
    // A marker picture or mask by id; an empty record for an unknown id.
    RulerPicture GetPicture(UINT nID) const;

    // The type of new tabs (0-3).
    int m_nNewTabType = 0;

    // The guide line: drawn twice at the same place, it leaves the screen as it was.
    void ShowGuideLine(CPoint ptFrom, CPoint ptTo);
    void HideGuideLine();
    BOOL IsGuideLineShown() const { return m_bGuideShown; }
    CPoint GetGuideFrom() const { return m_ptGuideFrom; }
    CPoint GetGuideTo() const { return m_ptGuideTo; }

private:
    CRulerShared();
    void MeasureFont();
    void MakePictures();
    void DeletePictures();
    void DrawGuide() const;

    RulerMetrics m_metrics;
    static constexpr int kPictureCount = 11;
    UINT m_arrIds[kPictureCount] = {};
    RulerPicture m_arrPictures[kPictureCount];
    BOOL m_bGuideShown = FALSE;
    CPoint m_ptGuideFrom;
    CPoint m_ptGuideTo;
};
