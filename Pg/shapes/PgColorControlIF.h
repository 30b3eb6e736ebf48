#pragma once
// The colour control: an invisible element that paints one element of the board (its line,
// its fill, a polygon's edges, a fill's painter records) with the colour its variable's value takes on
// a colour ramp. It draws nothing and is never hit. Type id 10745.

#include "Pg/board/PgInterface.h"
#include "Pg/board/PgParentLink.h"
#include "dialoglib/ParamColor.h"

class CPgColorControlIF : public CPgInterface {
    DECLARE_DYNCREATE(CPgColorControlIF)
    DECLARE_OBJECT_TYPEID(10745)

public:
    // Records: the element part of the form, the source id, the target id, the 32 settings bytes.
    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

    // Two parents, the variable either first or second; pExtra points to the settings.
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    // The target takes the colour of the variable's value.
    void Recompute() override;
    BOOL ResolveParents() override;
    void GetDisplayName(CString& strOut) const override;
    // The colour-by-parameter dialog over the settings; 1 on OK. Nothing is recomputed.
    int ShowProperties(int x, int y, UINT nFlags) override;
    int HitTest(POINT /*pt*/, LPARAM /*lFirst*/, LPARAM /*lSecond*/) override { return 0; }
    void DrawShape(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) override {}
    void DrawDragOutline(CDC* /*pDC*/) override {}
    void DrawHandles(CDC* /*pDC*/) override {}
    void DrawPathOutline(CDC* /*pDC*/) override {}
    void DrawBody(CDC* /*pDC*/, CUnitMapper* /*pMapper*/, int /*nFlags*/) override {}

    CPgBase* GetSource() const { return m_source.pHandle; }
    CPgBase* GetTarget() const { return m_target.pHandle; }
    LONG GetTargetId() const { return m_target.nId; }
    PARAMCOLOR& Settings() { return m_settings; }

private:
    void WriteControlRecord(CEasyFile* pFile) const;
    void ReadControlRecord(CEasyFile* pFile);

    PgParentLink m_source;
    PgParentLink m_target;
    PARAMCOLOR m_settings = {0, 0, 0.0, 1.0, 2, 0};
};

// The two dialog-library functions the control calls, bound by name on first use; tests put
// their own in place (null rebinds from the library).
PgColorFromValueFn GetPgColorFromValue();
PgParameterColorDlgFn GetPgParameterColorDlg();
void SetPgColorControlFunctions(PgColorFromValueFn pfnColor, PgParameterColorDlgFn pfnDialog);
