#pragma once
// The animation-button sheet's pages whose quantities are plain numbers or the host's
// variables and vectors: a vector by length and angle (kind 10), a variable point (kind 11),
// a vector move (kind 12), a scale and move (kind 13), and a rotation or scaling (kinds 14
// and 15). Each quantity sits in one of the record's two variable slots: a value, and the
// host's handle when a variable stands for it.

#include "legacydialogs/AniBtnValuePages.h"
#include "legacydialogs/PropertyVariablePage.h"

constexpr UINT kAniBtnVectorTemplate = 227;
constexpr UINT kAniBtnPointTemplate = 228;
constexpr UINT kAniBtnScaleMoveTemplate = 229;
constexpr UINT kAniBtnRotateTemplate = 230;
constexpr UINT kAniBtnVectorMoveTemplate = 231;

// How one slot is edited on a page; 0 for a control the page does not have.
struct AniBtnSlotControls {
    int nSlot;          // 0 or 1
    UINT nEdit;         // the value
    UINT nValueRadio;   // the value counts
    UINT nVariableRadio;
    UINT nCombo;        // the variables (or vectors) of list nList
    int nList;
    NumberRule rule;
    double dNegativeGives;  // what a negative number becomes under NumberRule::NotNegative
};

class CAniBtnVariablePage : public CPropertyVariablePage {
public:
    CAniBtnVariablePage(UINT nIDTemplate, const AniBtnSlotControls* pSlots, int nSlots, BOOL bTogglesEdit);

protected:
    CAniBtnSheet* GetAniBtnSheet() const;
    const VARIABLESLOT& Slot(int nSlot) const;
    // Every combo box gets the names of its list, the first selected.
    void FillCombos();
    void ShowValue(const AniBtnSlotControls& slot);
    void Enable(UINT nID, BOOL bEnable);
    void Check(UINT nID, BOOL bChecked);
    // Radio and enabled state of a slot by whether a variable stands for it.
    void ShowChoice(const AniBtnSlotControls& slot, BOOL bVariable);
    // The first slot's choice and value; without variables its combo box and variable radio
    // are disabled, and its value radio checked when bCheckValue.
    void ShowFirstSlot(BOOL bCheckValue);

    void OnEditLeft(UINT nID);
    void OnComboLeft(UINT nID);
    void OnRadioClicked(UINT nID);
    DECLARE_MESSAGE_MAP()

    const AniBtnSlotControls* m_pSlots;
    int m_nSlots;

private:
    // The handle of the entry chosen in a slot's combo box; null when none is.
    void* ChosenHandle(const AniBtnSlotControls& slot);
    void SetHandle(int nSlot, void* pHandle);

    BOOL m_bTogglesEdit;  // choosing value or variable enables the edit or the combo box
};

class CAniBtnVectorPage : public CAniBtnVariablePage {
public:
    CAniBtnVectorPage();
    BOOL OnInitDialog() override;
};

class CAniBtnPointPage : public CAniBtnVariablePage {
public:
    CAniBtnPointPage();
    BOOL OnInitDialog() override;

protected:
    void OnSystemClicked(UINT nID);
    DECLARE_MESSAGE_MAP()

private:
    void NameSlots(int nSystem);
};

class CAniBtnVectorMovePage : public CAniBtnVariablePage {
public:
    CAniBtnVectorMovePage();
    BOOL OnInitDialog() override;
};

class CAniBtnScaleMovePage : public CAniBtnVariablePage {
public:
    CAniBtnScaleMovePage();
    BOOL OnInitDialog() override;
};

class CAniBtnRotatePage : public CAniBtnVariablePage {
public:
    CAniBtnRotatePage();
    BOOL OnInitDialog() override;
};
