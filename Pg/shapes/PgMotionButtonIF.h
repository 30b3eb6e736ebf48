#pragma once
// A motion button (type 10720): a push-button face on a board that carries one motion of its
// own and starts or stops it when clicked. Without a target the motion runs its element along
// its path or range; with one it moves a point toward another.

#include "Pg/shapes/PgButtonFaceIF.h"
#include "Pg/shapes/PgMotion.h"
#include "Pg/PgElementSites.h"

struct ANIBTNPARAM;

// TRUE when the id is the element's or the element depends on it.
BOOL PgHandleDependsOn(const CPgBase* pHandle, LONG nId);
// A button or track owned by an element other than its board depends on that owner.
BOOL PgOwnerRuleDependsOn(const CPgInterface* pImpl, LONG nId);

class CPgMotionButtonIF : public CPgButtonFaceIF, public CPgMotion, public CPgMotionButtonSite {
    DECLARE_DYNCREATE(CPgMotionButtonIF)
    DECLARE_OBJECT_TYPEID(10720)

public:
    int IsButtonMotion() const override { return 1; }
    CPgBase* GetMovedElement() const override { return m_pElement; }
    CPgBase* GetMotionTarget() const override { return m_pTarget; }

    FaceKind GetFaceKind() const override { return kFaceMotionButton; }
    // Sunken while the motion runs.
    BOOL IsFacePressed() const override;
    void GetName(CString& strOut) const override;
    // The click: a running button stops, an idle one starts from where its element stands.
    void OnClick();

    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteButtonRecord(CEasyFile* pFile) const override;
    // A document record comes back idle, whatever was stored.
    void ReadButtonRecord(CEasyFile* pFile, BOOL bDocument) override;

private:
    void FillSheet(ANIBTNPARAM* pParam);
};
