#pragma once
// Owner-drawn combo boxes that draw a sample of each choice: dash types, compound kinds, line
// widths and arrow-head kinds. Each is subclassed onto a dialog's combo control; item i shows
// value i of the combo's own value array, which grows together with the item list.

#include "graphics/LineAttr.h"
#include "graphics/QLArrow.h"
#include "platform/base/Array.h"
#include "platform/ui/ComboBox.h"

class CDC;

// The look every sample combo shares.
constexpr COLORREF kSampleSelectedFill = 0xD2BDB6;
constexpr COLORREF kSampleSelectedFrame = 0x6A240A;
constexpr int kSamplePenWidth = 3;  // pixels

// The part every sample combo shares: item background, selection and the value array's
// bounds. The derived combo draws the sample into the area it is given.
class CLineSampleComboBase : public CComboBox {
public:
    void DrawItem(LPDRAWITEMSTRUCT pDrawItem) override;
    void MeasureItem(LPMEASUREITEMSTRUCT) override {}
    // The host a library's page shows the combo for: while one is set, a line sample goes to
    // the outside drawer of the previews first (graphics/PreviewSampleSite.h).
    void SetHost(void* pHost) { m_pHost = pHost; }
    void* GetHost() const { return m_pHost; }

protected:
    // TRUE when the host's drawer drew the line sample.
    BOOL DrawLineSampleOutside(CDC* pDC, const CRect& rcSample, const LineAttr& line) const;
    // Fills the item and gives the sample area (the item inset by nInsetX, 2).
    CRect PaintItemBackground(CDC* pDC, const DRAWITEMSTRUCT& item, int nInsetX) const;
    // The selected item's index; the platform's invalid-argument exception without one.
    int GetValidSelection(INT_PTR nValueCount) const;
    virtual int GetSampleInsetX() const { return 2; }
    virtual void DrawSample(CDC* pDC, int nIndex, const CRect& rcSample) = 0;
    void RepaintSamples();
    // Selects the first item of the value; a value not in the list leaves the selection alone.
    template <class TValue>
    void SelectFirstItemOf(const CArray<TValue, TValue>& arrValues, TValue value)
    {
        for (INT_PTR i = 0; i < arrValues.GetSize(); ++i)
            if (arrValues[i] == value) {
                SetCurSel(static_cast<int>(i));
                return;
            }
    }

private:
    void* m_pHost = nullptr;
};

class CLineStyleComboEx : public CLineSampleComboBase {
public:
    CLineStyleComboEx();
    void AddValue(WORD nDashType);
    // The first item of that value; a value not in the list leaves the selection alone.
    void SelectValue(WORD nDashType);
    WORD GetSelectedValue() const;
    void SetSampleColour(COLORREF crColour);
    const LineAttr& GetSample() const { return m_sample; }

protected:
    void DrawSample(CDC* pDC, int nIndex, const CRect& rcSample) override;

    CArray<WORD, WORD> m_arrValues;
    LineAttr m_sample;
};

class CLineMultiComboEx : public CLineSampleComboBase {
public:
    CLineMultiComboEx();
    void AddValue(WORD nCompound);
    void SelectValue(WORD nCompound);
    WORD GetSelectedValue() const;
    void SetSampleColour(COLORREF crColour);

protected:
    void DrawSample(CDC* pDC, int nIndex, const CRect& rcSample) override;

    CArray<WORD, WORD> m_arrValues;
    LineAttr m_sample;
};

class CLineWidthComboEx : public CLineSampleComboBase {
public:
    CLineWidthComboEx();
    // Adds the value and an item with its text ("%.2f" of width / 100).
    void AddValue(DWORD nWidth);
    void SelectValue(DWORD nWidth);
    DWORD GetSelectedValue() const;
    void SetSampleColour(COLORREF crColour);
    // The sample's pen width in pixels for a width in 1/100 mm at the context's resolution.
    static int SamplePenWidth(CDC* pDC, DWORD nWidth);

protected:
    void DrawSample(CDC* pDC, int nIndex, const CRect& rcSample) override;

    CArray<DWORD, DWORD> m_arrValues;
    LineAttr m_sample;
};

class CLineArrowStyleComboxEx : public CLineSampleComboBase {
public:
    CLineArrowStyleComboxEx() = default;
    void AddValue(BYTE nKind);
    void SelectValue(BYTE nKind);
    BYTE GetSelectedValue() const;
    // The head's fill colour and its outline colour.
    void SetSampleColour(COLORREF crColour);
    // Adds an item for each value already held and selects the first.
    void PreSubclassWindow() override;

protected:
    int GetSampleInsetX() const override { return 4; }
    void DrawSample(CDC* pDC, int nIndex, const CRect& rcSample) override;

    CArray<BYTE, BYTE> m_arrValues;
    QLArrow m_sample;
};
