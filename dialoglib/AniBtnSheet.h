#pragma once
// The sheet of a geometry element's property command: the label page, then the pages of the
// element's kind (show/hide, motion, move, series, constant, measure, track, vector, point,
// transformation or function variable), under the kind's caption. It edits a working copy of
// the caller's record, which goes back only through GetRecord.

#include <memory>

#include "dialoglib/AniBtnPages.h"

class CDlgDefConstVar;
class CDlgDefVector;
class CDlgSelAngleVar;
class CDlgSelVarVector;
class CDlgSelVector;
class CDlgVarPoint;
class CDlgVarPtOnLineRatio;
class CFuncVariablePage;

constexpr int kAniBtnNewFunction = 16;
constexpr int kAniBtnFunction = 17;

class CAniBtnSheet : public CPropertySheet {
public:
    // The pages of the record's kind, the label page first when the record asks for it; the
    // kind's page takes its start values from the record. pSelf is the element being edited.
    CAniBtnSheet(const ANIBTNPARAM& record, void* pBoard, void* pSelf, int nStartPage, CWnd* pParent);
    ~CAniBtnSheet() override;

    // Null answers 0; otherwise the 9184 bytes become the working copy (the function page's
    // record too), 1.
    int SetRecord(const ANIBTNPARAM* pRecord);
    // Null answers 0; otherwise the working copy, with the function page's record, is copied
    // out, 1.
    int GetRecord(ANIBTNPARAM* pRecord);
    // The kind page's values written into the record, as OK leaves them.
    void TakeKindPage(ANIBTNPARAM& record) const;
    // Kinds 16 and 17: the formula evaluated once more; 1 for every other kind.
    int EvaluateFunction();
    void EnableOk(BOOL bEnable);

    // The caption text id of a kind; 0 for a kind without caption.
    static UINT CaptionOf(int nKind);

    BOOL OnInitDialog() override;

private:
    void AddKindPages(void* pBoard, void* pSelf);
    bool HasFunction() const;

    std::unique_ptr<ANIBTNPARAM> m_pWorking;
    CAniBtnObjPage m_objPage;
    CAniBtnShowPage m_showPage;
    CAniBtnAnimatePage m_animatePage;
    CAniBtnMovePage m_movePage;
    CAniBtnSeriesPage m_seriesPage;
    CAniBtnValuePage m_valuePage;
    CAniBtnTrackPage m_trackPage;
    // The variable pages take their start values when made, so only the kind's page is made.
    std::unique_ptr<CDlgDefConstVar> m_pConstPage;
    std::unique_ptr<CDlgDefVector> m_pVectorPage;
    std::unique_ptr<CDlgVarPoint> m_pPointPage;
    std::unique_ptr<CDlgSelVector> m_pMovePage;
    std::unique_ptr<CDlgSelVarVector> m_pScaleMovePage;
    std::unique_ptr<CDlgSelAngleVar> m_pAnglePage;
    std::unique_ptr<CDlgVarPtOnLineRatio> m_pRatioPage;
    std::unique_ptr<CFuncVariablePage> m_pFunctionPage;
};
