#pragma once
// The point list page of the polyline exports, bounded by the room of the caller's array: more
// points than it holds are refused with a message and the sheet stays open.

#include <vector>

#include "graphics/DPointListDlg.h"

enum class PolylineFit { Fits, NoPoint, TooMany };

// The points of the text and whether they fit an array of nCapacity points.
PolylineFit FitPolylineText(const CString& strText, int nCapacity, std::vector<DPOINT>* pPoints);

class CPolylinePointPage : public CDPointListDlg {
public:
    // Room for at most nCapacity points (never more than the page keeps).
    explicit CPolylinePointPage(int nCapacity);

    BOOL OnApply() override;
    // The points entered, when they fit; 0 without any.
    int CopyResult(DPOINT* pPoints);

private:
    int m_nCapacity;
};
