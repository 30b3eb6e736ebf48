#pragma once
// A motion button (type 10720): a push-button face on a board that carries one motion of its
// own and starts or stops it when clicked. Without a target the motion runs its element along
// its path or range; with one it moves a point toward another.

#include "Pg/PgFaceText.h"
#include "Pg/PgMotion.h"
#include "Pg/PgElementSites.h"

struct ANIBTNPARAM;

// The caption the buttons and tracks give the animation-button sheet.
constexpr char kPgButtonSheetCaption[] = "asdf";

// TRUE when the id is the element's or the element depends on it.
BOOL PgHandleDependsOn(const CPgBase* pHandle, LONG nId);
// A button or track owned by an element other than its board depends on that owner.
BOOL PgOwnerRuleDependsOn(const CPgInterface* pImpl, LONG nId);

class CPgMotionButtonIF : public CPgFaceIF, public CPgMotion, public CPgMotionButtonSite {
    DECLARE_DYNCREATE(CPgMotionButtonIF)
    DECLARE_OBJECT_TYPEID(10720)

public:
    int IsButtonMotion() const override { return 1; }
    CPgBase* GetMovedElement() const override { return m_pElement; }
    CPgBase* GetMotionTarget() const override { return m_pTarget; }

    void GetFaceText(CString& strOut) const override { GetName(strOut); }
    FaceKind GetFaceKind() const override { return kFaceMotionButton; }
    // Sunken while the motion runs.
    BOOL IsFacePressed() const override;
    void GetName(CString& strOut) const;
    // The click: a running button stops, an idle one starts from where its element stands.
    void OnClick();

    int GetFamilyId() const override { return kTypeId; }
    BOOL IsPlaneFigure() const override { return FALSE; }
    BOOL CanHighlight() const override { return FALSE; }
    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void GetCaption(CString& strOut) const override { GetName(strOut); }
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    void Recompute() override { RecomputeBoundRect(); }
    BOOL ResolveParents() override;
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

    BOOL LoadFromStream(CEasyFile* pFile) override;
    BOOL SaveToStream(CEasyFile* pFile) override;
    void SaveForCopy(CEasyFile* pFile) override;
    void LoadForPaste(CEasyFile* pFile, DWORD dwFlags) override;
    void SaveUndoState(int nRecordKind) override;
    void SaveRedoState(int nRecordKind) override;
    void RestoreUndoState(int nRecordKind) override;
    void RestoreRedoState(int nRecordKind) override;

private:
    void WriteMotionRecord(CEasyFile* pFile) const;
    void ReadMotionRecord(CEasyFile* pFile);
    void FillSheet(ANIBTNPARAM* pParam) const;
};
