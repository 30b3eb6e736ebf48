#pragma once
// The eight trigonometric pages: one form of y = A sin(Fx + P) + D and its kin each, with the
// coefficients the form shows, its x and y intervals and the check box that counts angles in
// multiples of pi. A page edits a working copy of the curve's block; a creation page copies
// it into the sheet's record, an editing page into the curve.

#include <memory>

#include "Pg/curves/AgCurvePage.h"
#include "Pg/curves/PgAgTrigonometricIF.h"

constexpr UINT IDC_AG_ANGLE_IN_PI = 1056;
// The flag word of the x range while angles count in multiples of pi.
constexpr LONG kAgAngleUnitPi = 2;

// What a trigonometric page shows: its template, texts, form and fields.
struct AgTrigPageLayout;

class CAgTrigPage : public CAgCurvePage {
    DECLARE_DYNAMIC(CAgTrigPage)
public:
    LONG GetTrigKind() const;
    const AgTrigonometricParam& GetValues() const { return m_values; }
    BOOL IsAngleInPi() const { return m_bAngleInPi; }
    // The form, the fields the page shows and the angle unit, written into a block; the other
    // fields keep what the block holds.
    void CopyShownFieldsInto(AgTrigonometricParam* pBlock) const;
    // The block the curve had when the page was built for editing.
    const AgTrigonometricParam& GetSavedValues() const { return m_saved; }

    // The check box: the angles the form shows are converted to the new unit.
    void OnAngleInPi();

protected:
    CAgTrigPage(const AgTrigPageLayout& layout, CPgCollect* pBoard);
    CAgTrigPage(const AgTrigPageLayout& layout, CPgAgTrigonometricIF* pCurve);
    // Dynamic creation: the creation defaults, no board.
    explicit CAgTrigPage(const AgTrigPageLayout& layout);

    void ExchangeFields(CDataExchange* pDX) override;
    int GetPreviewTypeId() const override { return CPgAgTrigonometricIF::kTypeId; }
    void WriteValuesInto(CPgInterface* pTarget) override;

    const AgTrigPageLayout& m_layout;
    AgTrigonometricParam m_values;
    int m_bAngleInPi = TRUE;
    AgTrigonometricParam m_saved;

    DECLARE_MESSAGE_MAP()

private:
    void AddShownFields();
    void SetDefaults();
};

#define AG_DECLARE_TRIG_PAGE(ClassName)                 \
    class ClassName : public CAgTrigPage {              \
        DECLARE_DYNCREATE(ClassName)                    \
    public:                                             \
        ClassName();                                    \
        explicit ClassName(CPgCollect* pBoard);         \
        explicit ClassName(CPgAgTrigonometricIF* pCurve); \
    };

AG_DECLARE_TRIG_PAGE(CAgSinDlg)
AG_DECLARE_TRIG_PAGE(CAgCosDlg)
AG_DECLARE_TRIG_PAGE(CAgArcsinDlg)
AG_DECLARE_TRIG_PAGE(CAgArccosDlg)
AG_DECLARE_TRIG_PAGE(CAgTgDlg)
AG_DECLARE_TRIG_PAGE(CAgCtgDlg)
AG_DECLARE_TRIG_PAGE(CAgArctgDlg)
AG_DECLARE_TRIG_PAGE(CAgArcctgDlg)

#undef AG_DECLARE_TRIG_PAGE

// The page of a form (0 sine .. 7 arc cotangent); null for any other.
std::unique_ptr<CAgTrigPage> CreateTrigCreationPage(LONG nTrigKind, CPgCollect* pBoard);
std::unique_ptr<CAgTrigPage> CreateTrigEditingPage(CPgAgTrigonometricIF* pCurve);
// The template id of a form's page; 0 for any other.
UINT GetTrigPageTemplateId(LONG nTrigKind);
