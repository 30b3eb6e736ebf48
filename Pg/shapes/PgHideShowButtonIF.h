#pragma once
// A show/hide button (type 10735): a push-button face that shows, hides or toggles a set of
// elements of its board when clicked, or when a button series reaches it.

#include "Pg/shapes/PgElementIdList.h"
#include "Pg/shapes/PgButtonFaceIF.h"

// Flag bits: in show/hide mode 1 shows and 0 hides; in toggle mode 1 while the targets are
// shown. The toggle mode, and the selection of a target as it is shown.
constexpr LONG kPgHideShowShown = 0x1;
constexpr LONG kPgHideShowToggle = 0x10;
constexpr LONG kPgHideShowSelects = 0x100;

class CPgHideShowButtonIF : public CPgButtonFaceIF {
    DECLARE_DYNCREATE(CPgHideShowButtonIF)
    DECLARE_OBJECT_TYPEID(10735)

public:
    LONG GetButtonFlags() const { return m_nFlags; }
    void SetButtonFlags(LONG nFlags) { m_nFlags = nFlags; }
    const PgElementIdList& Targets() const { return m_targets; }
    // The click: the targets are shown or hidden as the mode says.
    void RunAction();

    FaceKind GetFaceKind() const override { return kFaceShowHideButton; }
    // In toggle mode the name follows the targets, so naming may set the shown bit.
    void GetName(CString& strOut) const override;

    void GetDisplayName(CString& strOut) const override;
    void GetFamilyName(CString& strOut) const override;
    void InitFromParams(const PgCreateParams* pParams) override;
    BOOL DependsOn(LONG nId) const override;
    BOOL ResolveParents() override;
    int ShowAnimationSheet(void* pRecord, BOOL bFillOnly) override;
    int ApplySheetSettings(void* pRecord) override;

protected:
    void WriteButtonRecord(CEasyFile* pFile) const override;
    // A document record keeps the first of repeated target ids.
    void ReadButtonRecord(CEasyFile* pFile, BOOL bDocument) override;

private:

    PgElementIdList m_targets;
    mutable LONG m_nFlags = kPgHideShowToggle | kPgHideShowShown;
};
