#pragma once
// The animation-button sheet's number pages: a measured value's precision (kinds 5 and 7), a
// parameter's value, change, period, range and keyboard step (kinds 5 and 6), a constant with
// its precision, change and range (kind 9), and a track's sample count (kind 8).

#include "legacydialogs/AniBtnPage.h"

constexpr UINT kAniBtnParameterTemplate = 218;
constexpr UINT kAniBtnValueTemplate = 219;
constexpr UINT kAniBtnTrackTemplate = 220;
constexpr UINT kAniBtnConstTemplate = 226;

// How a typed number is taken.
enum class NumberRule { Any, NotNegative };

// One edit of a number page and the record's double it shows and edits.
struct AniBtnNumberField {
    UINT nEdit;
    double ANIBTNSHEETPARAM::*pField;
    NumberRule rule;
};

// A page of numbers shown "%.1f" that are taken when their edit loses the focus.
class CAniBtnNumberPage : public CAniBtnPage {
public:
    CAniBtnNumberPage(UINT nIDTemplate, const AniBtnNumberField* pFields, int nFields)
        : CAniBtnPage(nIDTemplate), m_pFields(pFields), m_nFields(nFields)
    {
    }

protected:
    void ShowNumbers();
    // The edit's text as the field's rule takes it, stored and shown again; false for an edit
    // that is no field of the page.
    bool TakeNumber(UINT nEdit);
    void SetSpinRange(UINT nSpin, int nLower, int nUpper);
    // The precision entries with their values, the entry nItem selected.
    void FillPrecision(UINT nID, int nItem);
    void TakePrecision(UINT nID);

private:
    const AniBtnNumberField* m_pFields;
    int m_nFields;
};

class CAniBtnValuePage : public CAniBtnNumberPage {
public:
    CAniBtnValuePage() : CAniBtnNumberPage(kAniBtnValueTemplate, nullptr, 0) {}
    BOOL OnInitDialog() override;

protected:
    void OnPrecisionLeft();
    DECLARE_MESSAGE_MAP()
};

class CAniBtnParameterPage : public CAniBtnNumberPage {
public:
    CAniBtnParameterPage();
    BOOL OnInitDialog() override;

protected:
    void OnNumberLeft(UINT nID);
    void OnContinuityClicked(UINT nID);
    DECLARE_MESSAGE_MAP()
};

class CAniBtnConstPage : public CAniBtnNumberPage {
public:
    CAniBtnConstPage();
    BOOL OnInitDialog() override;

protected:
    void OnNumberLeft(UINT nID);
    void OnPrecisionLeft();
    DECLARE_MESSAGE_MAP()
};

class CAniBtnTrackPage : public CAniBtnPage {
public:
    CAniBtnTrackPage() : CAniBtnPage(kAniBtnTrackTemplate) {}
    BOOL OnInitDialog() override;

protected:
    void OnDrawingClicked(UINT nID);
    void OnSamplesLeft();
    DECLARE_MESSAGE_MAP()
};

// The precision entry of the value page for a precision: log10 of it when that is 1 to 5,
// else the first; and the constant page's, which knows only the six values themselves.
int ValuePrecisionItem(int nPrecision);
int ConstPrecisionItem(int nPrecision);
