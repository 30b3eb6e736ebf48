#pragma once
// A label group command held by a toolbar, shown as the group's picture: 64 x 20 pixels, the
// picture at its index in the label groups' strip, sunk while checked and raised under the
// mouse. The arrows command draws its text instead.

#include "platform/ui/MFCToolBarMenuButton.h"

class CImageList;

constexpr UINT kChemLabelGroupFirst = 35232;
constexpr UINT kChemLabelGroupLast = 35247;

class CChemTextFunMenuItem : public CMFCToolBarMenuButton {
    DECLARE_SERIAL(CChemTextFunMenuItem)
public:
    CChemTextFunMenuItem() = default;
    CChemTextFunMenuItem(UINT nCommand, LPCWSTR pszText, int nPicture, BOOL bChecked);
    CChemTextFunMenuItem(const CChemTextFunMenuItem& src) : CMFCToolBarMenuButton() { CopyFrom(src); }

    void CopyFrom(const CMFCToolBarButton& src) override;
    void Serialize(CArchive& ar) override;
    CSize OnCalculateSize(CDC* pDC, const CSize& sizeDefault, BOOL bHorz) override;
    void OnDraw(CDC* pDC, const CRect& rect, BOOL bHorz, BOOL bHighlight, BOOL bPressed) override;
    BOOL IsDropDown() const override { return FALSE; }
    int GetPicture() const { return m_nPicture; }

    // The label groups' pictures, made once from their strip; null when it is missing.
    static CImageList* GetLabelImages();

private:
    int m_nPicture = 0;
};
