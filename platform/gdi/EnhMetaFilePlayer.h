#pragma once
// Plays the records of an enhanced metafile into a DC. The metafile's own coordinate mapping,
// world transform and object table are kept here and folded into the target DC's mapping, so
// that every record draws through the ordinary drawing calls. Only the drawing layer includes
// this header.

#include <vector>

#include "platform/gdi/EnhMetaFileData.h"

class CEmfPlayer {
public:
    // rcDevice is the target rectangle in the DC's device pixels.
    CEmfPlayer(HDC hDC, const ENHMETAHEADER& header, const RECT& rcDevice);
    ~CEmfPlayer();
    CEmfPlayer(const CEmfPlayer&) = delete;
    CEmfPlayer& operator=(const CEmfPlayer&) = delete;

    // False when a record was malformed; the records before it have been played.
    bool Play(const BYTE* pData, std::size_t nSize);

private:
    // The metafile's page mapping and world transform (scale and offset part).
    struct PageState {
        int nMapMode = MM_TEXT;
        POINT ptWindowOrg{0, 0};
        SIZE szWindowExt{1, 1};
        POINT ptViewportOrg{0, 0};
        SIZE szViewportExt{1, 1};
        double dWorld[6] = {1, 0, 0, 1, 0, 0};  // eM11 eM12 eM21 eM22 eDx eDy
    };

    bool PlayRecord(const CEmfRecord& rec);
    bool PlayStateRecord(const CEmfRecord& rec);
    bool PlayObjectRecord(const CEmfRecord& rec);
    bool PlayShapeRecord(const CEmfRecord& rec);
    bool PlayPolyRecord(const CEmfRecord& rec);
    bool PlayPathRecord(const CEmfRecord& rec);
    bool PlayClipRecord(const CEmfRecord& rec);
    bool PlayTextRecord(const CEmfRecord& rec);
    bool PlayStretchDIBits(const CEmfRecord& rec);
    bool PlayBitBlt(const CEmfRecord& rec);
    bool PlayExtSelectClipRgn(const CEmfRecord& rec);
    bool SetWorldTransform(const CEmfRecord& rec, bool bModify);

    // Fills the DC's mapping from the page state; called after every change of it.
    void ApplyMapping();
    // Metafile logical units to reference device pixels along each axis.
    void PageScale(double* pdScaleX, double* pdScaleY) const;
    bool StoreObject(DWORD nIndex, HGDIOBJ hObject);
    HGDIOBJ ObjectAt(DWORD nIndex) const;
    void DeleteObjectAt(DWORD nIndex);
    // Reference device pixels to target device pixels.
    LONG DeviceX(LONG x) const;
    LONG DeviceY(LONG y) const;

    HDC m_hDC;
    ENHMETAHEADER m_header;
    int m_nSavedDC = 0;
    HRGN m_hInitialClip = nullptr;  // the DC's clip before playing; null when it had none
    double m_dFrameScaleX = 1, m_dFrameScaleY = 1, m_dFrameOffsetX = 0, m_dFrameOffsetY = 0;
    PageState m_page;
    std::vector<PageState> m_arrSavedPages;
    std::vector<HGDIOBJ> m_arrObjects;  // owned: the metafile's object table, deleted at the end
};
