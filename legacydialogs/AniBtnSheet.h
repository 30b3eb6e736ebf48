#pragma once
// The animation-button sheet: the settings of one active object of the host's page in one
// ANIBTNSHEETPARAM record, with the pages its kind selects. Pages never keep a record: each
// change fetches the working copy, edits its own fields and stores it back. Picking another
// object on the object page has the host refill the record, and the sheet rebuilds itself.

#include <memory>

#include "legacydialogs/AniBtnActionPages.h"
#include "legacydialogs/AniBtnObjPage.h"
#include "legacydialogs/AniBtnVariablePages.h"
#include "legacydialogs/FuncVariablePage.h"

// What the host hands over for filling the sheet's lists; the object switch replaces it.
struct AniBtnEnumerators {
    PFNENUMOBJECTS pfnParents = nullptr;
    PFNENUMOBJECTS pfnChildren = nullptr;
    PFNENUMVARIABLES pfnVariables = nullptr;
    void* pContext2 = nullptr;
    void* pContext1 = nullptr;
};

constexpr int kFunctionOnlyKind = 16;
constexpr int kFunctionKind = 17;

class CAniBtnSheet : public CPropertySheet {
public:
    // The caller's record is remembered; its kind chooses the pages.
    CAniBtnSheet(const WCHAR* pszCaption, CWnd* pHostWindow, int nStartPage, ANIBTNSHEETPARAM* pCallerRecord);
    ~CAniBtnSheet() override;

    void GetParam(ANIBTNSHEETPARAM* pOut);
    // A null select callback keeps the current one.
    void SetParam(const ANIBTNSHEETPARAM* pIn, PFNSELECTOBJECT pfnSelect);
    // Fetches the working copy, lets fnEdit change it and stores it back, as every page does.
    template <typename Edit>
    void EditParam(Edit fnEdit)
    {
        GetParam(m_pScratch.get());
        fnEdit(*m_pScratch);
        SetParam(m_pScratch.get(), nullptr);
    }
    const ANIBTNSHEETPARAM& GetWorkingCopy() const { return *m_pWorking; }
    CWnd* GetHostWindow() const { return m_pHostWindow; }
    PFNSELECTOBJECT GetSelectCallback() const { return m_pfnSelect; }
    void EnableOkButton(int nEnable);

    // Before the sheet runs: the caller's record as the working copy, the object page and the
    // pages of its kind, and the lists the host's enumerators fill.
    void Prepare(PFNSELECTOBJECT pfnSelect, const AniBtnEnumerators& enumerators);
    // Fills the object lists and the kind's variable page through the host's enumerators.
    void Enumerate(const AniBtnEnumerators& enumerators);
    // 1 when the working copy's label font, label text colour, object colour or label text
    // differs from the caller's reference values.
    int IsLabelChanged() const;
    // Whether the working copy's function variable evaluates (kinds 16 and 17; true for others).
    bool EvaluatesFunction();
    // The host refills the caller's record for pObject and the sheet shows that object.
    void SwitchObject(void* pObject);

    CAniBtnObjPage& GetObjectPage() { return m_objectPage; }
    CFuncVariablePage& GetFunctionPage() { return m_functionPage; }
    // The variable page of the working copy's kind, or null.
    CPropertyVariablePage* GetVariablePage();
    // The string id of a kind's title; 0 for a kind without one.
    static UINT TitleOf(int nKind);

    BOOL OnInitDialog() override;

private:
    // The pages of the working copy's kind after the object page, in order.
    void AddKindPages();
    void SetKindTitle();
    bool HasFunctionBlock() const;

    CAniBtnObjPage m_objectPage;
    CAniBtnShowPage m_showPage;
    CAniBtnAnimatePage m_animatePage;
    CAniBtnMovePage m_movePage;
    CAniBtnSeriesPage m_seriesPage;
    CAniBtnValuePage m_valuePage;
    CAniBtnParameterPage m_parameterPage;
    CAniBtnTrackPage m_trackPage;
    CAniBtnConstPage m_constPage;
    CAniBtnVectorPage m_vectorPage;
    CAniBtnPointPage m_pointPage;
    CAniBtnScaleMovePage m_scaleMovePage;
    CAniBtnRotatePage m_rotatePage;
    CAniBtnRotatePage m_scalePage;  // the second rotate page, taking the scale ratio
    CAniBtnVectorMovePage m_vectorMovePage;
    CFuncVariablePage m_functionPage;

    CWnd* m_pHostWindow = nullptr;
    PFNSELECTOBJECT m_pfnSelect = nullptr;
    std::unique_ptr<ANIBTNSHEETPARAM> m_pWorking;
    std::unique_ptr<ANIBTNSHEETPARAM> m_pScratch;  // the record EditParam hands a page
    ANIBTNSHEETPARAM* m_pCallerRecord = nullptr;   // a link: the caller owns it
};
