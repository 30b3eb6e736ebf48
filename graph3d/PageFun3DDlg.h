#pragma once
// The four surface function pages: z = f(x, y), y = f(x, z), x = f(y, z) and the parametric
// surface x, y, z of (u, v). In the equation-surface sheet they are unbound and build a preview
// surface of their own; in the graph's property sheet the page of the current surface's kind is
// bound to it and rebuilds it directly. Each checks its formulas when a field is left, shows the
// checker's message or "OK", and draws a preview of the coordinate system.

#include <memory>

#include "graph3d/Fun3DDef.h"
#include "graphics/Fun3DSheetDlg.h"
#include "platform/ui/PropertySheet.h"

class CCoordinate3D;
class CGraphic3D;

constexpr UINT IDD_PAGE_FUN_UV2XYZ = 1544;
constexpr UINT IDD_PAGE_FUN_XY2Z = 1545;
constexpr UINT IDD_PAGE_FUN_XZ2Y = 1546;
constexpr UINT IDD_PAGE_FUN_YZ2X = 1547;
// The formula fields come first, then the four range fields.
constexpr UINT IDC_FUN3D_FIRST_FIELD = 44050;
constexpr UINT IDC_FUN3D_PREVIEW_BUTTON = 44100;
constexpr UINT IDC_FUN3D_FUNCTIONS = 44301;
constexpr UINT IDC_FUN3D_MESSAGE = 44055;
constexpr UINT IDC_FUN3D_MESSAGE_PARAMETRIC = 44057;

// What sets one page of the family apart.
struct Fun3DPageKind {
    UINT nTemplateId;
    LPCWSTR pszCaption;
    int nKind;
    int nFormulas;                 // 1, or 3 on the parametric page
    LPCWSTR pszFormulaLabels[3];
    char chFirstVar;
    char chSecondVar;
    LPCWSTR pszRangeLabels[4];
    // Where the four range values go in the definition.
    double Fun3DDef::*pRanges[4];
    const LPCWSTR* pFunctions;
    int nFunctions;
};

class CPageFun3DDlg : public CPropertyPage, public IFun3DFunctionPage, public IFun3DFunctionSource<Fun3DDef> {
public:
    explicit CPageFun3DDlg(const Fun3DPageKind& kind);
    ~CPageFun3DDlg() override;
    CPageFun3DDlg(const CPageFun3DDlg&) = delete;
    CPageFun3DDlg& operator=(const CPageFun3DDlg&) = delete;

    // Remembers the coordinate system; with a surface, binds it and takes its formulas and ranges.
    void BindSurface(CCoordinate3D* pCoordinate, CGraphic3D* pSurface);
    // Fills the working definition from the entries and builds the surface on the frame and
    // centre given in device pixels of the active view; FALSE with the message shown.
    BOOL ApplyDefinition(int nLeft, int nTop, int nRight, int nBottom, int nCentreX, int nCentreY);
    // Cancel of the property sheet: the bound surface from the definition it had when bound.
    void RestoreSurface();
    // The formula-valid flags and the ready flag are all set.
    BOOL AreEntriesValid() const;

    // ---- What the equation-surface sheet asks
    CPropertyPage* GetPropertyPage() override { return this; }
    void SetCoordinateSystem(CCoordinate3D* pCoordinates) override { m_pCoordinate = pCoordinates; }
    int GetReadyFlagCount() const override { return m_kind.nFormulas + 1; }
    BOOL IsReadyFlagSet(int nFlag) const override;
    // The preview built on the page's own frame.
    BOOL CheckFunction() override;
    const Fun3DDef& GetFunction() const override { return m_workDef; }

    BOOL OnInitDialog() override;

    const CString& GetFormulaText(int nFormula) const { return m_strFormula[nFormula]; }
    double GetRangeValue(int nRange) const { return m_dRange[nRange]; }
    CGraphic3D* GetPreviewSurface() const { return m_pPreview.get(); }
    CGraphic3D* GetBoundSurface() const { return m_pBound; }
    BOOL IsReady() const { return m_bReady; }

protected:
    UINT MessageControl() const;
    UINT RangeControl(int nRange) const { return IDC_FUN3D_FIRST_FIELD + m_kind.nFormulas + nRange; }
    void ShowMessage(const CString& strMessage);
    void OnFieldLeft(UINT nID);
    void OnFormulaLeft(int nFormula);
    void OnRangeLeft(int nRange);
    void OnPreview();
    void OnPaint();
    // Page frame and centre of the preview rectangle.
    BOOL PreviewFrame(RECT* pFrame, POINT* pCentre);
    // The working definition's formula of the page's n-th field.
    CString& DefinitionFormula(Fun3DDef& def, int nFormula) const;
    // The working definition from the entries; the sheet copies it out, so it follows every
    // field left and not only the last preview.
    void FillWorkingDefinition();
    BOOL BuildSurface(const RECT& rcFrame, POINT ptCentre, CString* pMessage);

    const Fun3DPageKind& m_kind;
    Fun3DDef m_savedDef;
    Fun3DDef m_workDef;
    CString m_strFormula[3];
    CString m_strRange[4];
    CString m_strMessage[3];
    double m_dRange[4] = {-3.0, 3.0, -3.0, 3.0};
    BOOL m_bValid[3] = {TRUE, TRUE, TRUE};
    BOOL m_bReady = TRUE;
    std::unique_ptr<CGraphic3D> m_pPreview;
    CGraphic3D* m_pBound = nullptr;   // not owned
    CCoordinate3D* m_pCoordinate = nullptr;   // not owned

    DECLARE_MESSAGE_MAP()
};

class CPageFunXY2ZDlg : public CPageFun3DDlg {
public:
    CPageFunXY2ZDlg();
};
class CPageFunXZ2YDlg : public CPageFun3DDlg {
public:
    CPageFunXZ2YDlg();
};
class CPageFunYZ2XDlg : public CPageFun3DDlg {
public:
    CPageFunYZ2XDlg();
};
class CPageFunUV2XYZDlg : public CPageFun3DDlg {
public:
    CPageFunUV2XYZDlg();
};

// The page for a surface kind (1 to 4); null for another.
std::unique_ptr<CPageFun3DDlg> CreateFun3DPageForKind(int nKind);
