/*
 * Runs the eight trigonometric and inverse trigonometric pages from one table. Each row of
 * kLayouts gives a page its template, texts, fields, defaults and angle rule, and CAgTrigPage
 * reads that row instead of having code per function. ValueOf ties a field name to its place in
 * the parameter block, and the same mapping serves defaults, control binding, copying and unit
 * conversion. Edits change m_values, and WriteValuesInto copies the shown fields into the curve.
 * The two factory functions at the end pick the concrete class from the kind.
 */
#include "Pg/curves/AgTrigonometricPages.h"

#include <iterator>

#include "Pg/curves/AgPageTemplate.h"
#include "platform/ui/DataExchange.h"
#include "platform/ui/MessageMap.h"

// The fields a trigonometric page can show, by what they set.
enum class AgTrigField { Amplitude, Frequency, Phase, Shift, XStart, XEnd, YStart, YEnd };

// One edit field: its control number, the block member it sets and the value a new page starts
// with.
struct AgTrigFieldLayout {
    UINT nID;
    AgTrigField field;
    double dDefault;
};

// What toggling the angle unit converts.
enum class AgTrigAngles { None, PhaseAndX, X, Y };

// Everything that sets one page apart. Only the first nFields entries of fields are in use: six
// for sine and cosine, four for the tangent family, two for arc sine and arc cosine.
struct AgTrigPageLayout {
    UINT nTemplate;
    LPCWSTR pszCaption;
    LPCWSTR pszEquation;
    LONG nKind;
    AgTrigFieldLayout fields[6];
    int nFields;
    // The groups: coefficients (none when null), the first interval pair, the second (none
    // when null).
    LPCWSTR pszCoefficients;
    LPCWSTR pszFirstPair;
    LPCWSTR pszSecondPair;
    // Names the fields that hold angles. Sine and cosine take an angle as x, while the arc tangent
    // pages yield one as y.
    AgTrigAngles angles;
    // The interval ends are limited to -1 .. 1.
    BOOL bUnitInterval;
};

namespace ag_trig_pages {

using F = AgTrigField;

constexpr double kPi = 3.141592653589793;

// The row order must follow the kind constants, because LayoutOf and the page constructors use the
// kind as an index. Defaults of angle fields are in multiples of pi: the sine's 0 to 2 is one full
// period, 0 to 6.283185307179586 in radians. Fields that hold no angle, such as the tangent's y
// from -6 to 6, are plain numbers.
const AgTrigPageLayout kLayouts[] = {
    {331, u"正弦", u"方程    y = Asin(Fx + P) + D", kTrigSine,
     {{1060, F::Amplitude, 1}, {1062, F::Frequency, 1}, {1063, F::Phase, 0}, {1061, F::Shift, 0}, {1065, F::XStart, 0}, {1064, F::XEnd, 2}},
     6, u"方程参数", u"限定X范围", nullptr, AgTrigAngles::PhaseAndX, FALSE},
    {332, u"余弦", u"方程    y = Acos(Fx + P) + D", kTrigCosine,
     {{1028, F::Amplitude, 1}, {1030, F::Frequency, 1}, {1031, F::Phase, 0}, {1029, F::Shift, 0}, {1033, F::XStart, 0}, {1032, F::XEnd, 2}},
     6, u"方程参数", u"限定X范围", nullptr, AgTrigAngles::PhaseAndX, FALSE},
    {184, u"反正弦", u"方程    y = arcsin(x)", kTrigArcSine, {{1018, F::XStart, -1}, {1017, F::XEnd, 1}}, 2, nullptr,
     u"限定X范围", nullptr, AgTrigAngles::None, TRUE},
    {190, u"反余弦", u"方程    y = arccos(x)", kTrigArcCosine, {{1012, F::XStart, -1}, {1011, F::XEnd, 1}}, 2, nullptr,
     u"限定X范围", nullptr, AgTrigAngles::None, TRUE},
    {196, u"正切", u"方程    y = tg(x)", kTrigTangent,
     {{1069, F::XStart, -0.6}, {1068, F::XEnd, 0.6}, {1071, F::YStart, -6}, {1070, F::YEnd, 6}}, 4, nullptr,
     u"限定周期范围", u"限定Y的范围", AgTrigAngles::X, FALSE},
    {202, u"余切", u"方程    y = ctg(x)", kTrigCotangent,
     {{1035, F::XStart, 0}, {1034, F::XEnd, 1}, {1037, F::YStart, -6}, {1036, F::YEnd, 6}}, 4, nullptr,
     u"限定周期范围", u"限定Y的范围", AgTrigAngles::X, FALSE},
    {209, u"反正切", u"方程    y = arctg(x)", kTrigArcTangent,
     {{1020, F::XStart, -6}, {1019, F::XEnd, 6}, {1022, F::YStart, -0.6}, {1021, F::YEnd, 0.6}}, 4, nullptr,
     u"限定X范围", u"限定周期范围", AgTrigAngles::Y, FALSE},
    {214, u"反余切", u"方程    y = arcctg(x)", kTrigArcCotangent,
     {{1014, F::XStart, -6}, {1013, F::XEnd, 6}, {1016, F::YStart, 0}, {1015, F::YEnd, 1.1}}, 4, nullptr,
     u"限定X范围", u"限定周期范围", AgTrigAngles::Y, FALSE},
};

// Kinds 0 to 7 have a row; a negative kind or one past the end gives null.
const AgTrigPageLayout* LayoutOf(LONG nKind)
{
    return nKind >= 0 && nKind < static_cast<LONG>(std::size(kLayouts)) ? &kLayouts[nKind] : nullptr;
}

// The pointer leads into the block passed in, so it is valid only as long as that block lives.
double* ValueOf(AgTrigonometricParam& block, AgTrigField field)
{
    switch (field) {
    case F::Amplitude: return &block.dAmplitude;
    case F::Frequency: return &block.dAngularFrequency;
    case F::Phase: return &block.dPhase;
    case F::Shift: return &block.dVerticalShift;
    case F::XStart: return &block.xRange.dStart;
    case F::XEnd: return &block.xRange.dEnd;
    case F::YStart: return &block.yRange.dStart;
    case F::YEnd: return &block.yRange.dEnd;
    }
    return nullptr;
}

LPCWSTR LabelOf(AgTrigField field)
{
    // Indexed by the enumerator's value, so the order must match AgTrigField: XStart is 4 and
    // gives "xs =".
    static const LPCWSTR kLabels[] = {u"A =", u"F =", u"P =", u"D =", u"xs =", u"xe =", u"ys =", u"ye ="};
    return kLabels[static_cast<int>(field)];
}

// Frequency is left out on purpose of the arithmetic: dividing both x and P by pi divides Fx + P
// as a whole by pi, with F unchanged. Amplitude and vertical shift are not angles.
BOOL IsConverted(AgTrigAngles angles, AgTrigField field)
{
    switch (angles) {
    case AgTrigAngles::PhaseAndX: return field == F::Phase || field == F::XStart || field == F::XEnd;
    case AgTrigAngles::X: return field == F::XStart || field == F::XEnd;
    case AgTrigAngles::Y: return field == F::YStart || field == F::YEnd;
    case AgTrigAngles::None: break;
    }
    return FALSE;
}

// The rows of one group: the fields whose kinds pass the filter.
template <typename Filter>
int RowsOf(const AgTrigPageLayout& layout, Filter keep, AgFieldRow* pRows)
{
    int n = 0;
    for (int i = 0; i < layout.nFields; ++i) {
        if (keep(layout.fields[i].field))
            pRows[n++] = AgFieldRow{layout.fields[i].nID, LabelOf(layout.fields[i].field)};
    }
    return n;
}

// The top coordinate runs down through the groups, and the check box lands below the last one. For
// sine it goes from 22 to 104 after four coefficient rows, then to 154 after the interval. For
// tangent, two pairs take it from 22 to 72 to 122.
CDialogTemplate BuildTemplate(const AgTrigPageLayout& layout)
{
    CDialogTemplate t = MakeAgPageTemplate(layout.pszCaption, layout.pszEquation);
    int y = kAgFirstGroupTop;
    // Reused for each group. Six entries are enough because a filter can keep at most the layout's
    // six fields.
    AgFieldRow rows[6];
    if (layout.pszCoefficients != nullptr) {
        // Relies on the enumerators Amplitude, Frequency, Phase and Shift coming before the
        // interval ends.
        const int n = RowsOf(layout, [](F f) { return f <= F::Shift; }, rows);
        AddAgFieldGroup(&t, layout.pszCoefficients, rows, n, &y);
    }
    int n = RowsOf(layout, [](F f) { return f == F::XStart || f == F::XEnd; }, rows);
    AddAgFieldGroup(&t, layout.pszFirstPair, rows, n, &y);
    if (layout.pszSecondPair != nullptr) {
        n = RowsOf(layout, [](F f) { return f == F::YStart || f == F::YEnd; }, rows);
        AddAgFieldGroup(&t, layout.pszSecondPair, rows, n, &y);
    }
    t.AddCheckBox(u"角度以∏为单位", IDC_AG_ANGLE_IN_PI, 7, y, 92, 12);
    AddAgPreviewFrame(&t);
    return t;
}

const CDialogTemplate& TemplateOf(const AgTrigPageLayout& layout)
{
    // All templates are built together on the first call, in table order, and the vector is not
    // changed afterwards, so references to its elements stay valid.
    static const auto kTemplates = [] {
        std::vector<CDialogTemplate> arr;
        for (const AgTrigPageLayout& s : kLayouts)
            arr.push_back(BuildTemplate(s));
        return arr;
    }();
    // The position in the table is the index, so the argument must be an element of kLayouts
    // itself. A copy of a row would give a meaningless difference.
    return kTemplates[static_cast<size_t>(&layout - kLayouts)];
}

const bool g_bRegistered = [] {
    for (const AgTrigPageLayout& layout : kLayouts)
        LumoraRegisterDialogTemplate(layout.nTemplate, &TemplateOf(layout));
    return true;
}();

} // namespace ag_trig_pages

IMPLEMENT_DYNAMIC(CAgTrigPage, CAgCurvePage)

BEGIN_MESSAGE_MAP(CAgTrigPage, CAgCurvePage)
    ON_BN_CLICKED(IDC_AG_ANGLE_IN_PI, OnAngleInPi)
END_MESSAGE_MAP()

CAgTrigPage::CAgTrigPage(const AgTrigPageLayout& layout)
    : CAgCurvePage(&ag_trig_pages::TemplateOf(layout), layout.nTemplate), m_layout(layout)
{
    (void)ag_trig_pages::g_bRegistered;
    // Defaults go in first, then the fields are bound to the members that hold them.
    SetDefaults();
    AddShownFields();
}

CAgTrigPage::CAgTrigPage(const AgTrigPageLayout& layout, CPgCollect* pBoard) : CAgTrigPage(layout)
{
    InitCreation(pBoard);
}

CAgTrigPage::CAgTrigPage(const AgTrigPageLayout& layout, CPgAgTrigonometricIF* pCurve) : CAgTrigPage(layout)
{
    InitEditing(pCurve);
    if (pCurve == nullptr)
        return;
    // The fields stay bound to the same members, so this assignment alone makes the page show the
    // curve's numbers.
    m_values = pCurve->Block();
    m_saved = m_values;
    // The page shows the unit the curve draws with.
    m_bAngleInPi = m_values.xRange.nFlag != 0 ? TRUE : FALSE;
}

// Gives defaults only to the fields the page shows. The kind and the pi flag are set separately
// because no field stands for them, and the snapshot comes last so that it includes them.
void CAgTrigPage::SetDefaults()
{
    for (int i = 0; i < m_layout.nFields; ++i)
        *ag_trig_pages::ValueOf(m_values, m_layout.fields[i].field) = m_layout.fields[i].dDefault;
    m_values.nTrigKind = m_layout.nKind;
    m_values.xRange.nFlag = kAgAngleUnitPi;
    m_saved = m_values;
}

// Binds addresses inside m_values. Later code may assign to that block freely without binding
// again.
void CAgTrigPage::AddShownFields()
{
    for (int i = 0; i < m_layout.nFields; ++i)
        AddNumberField(m_layout.fields[i].nID, ag_trig_pages::ValueOf(m_values, m_layout.fields[i].field));
}

LONG CAgTrigPage::GetTrigKind() const
{
    return m_layout.nKind;
}

void CAgTrigPage::ExchangeFields(CDataExchange* pDX)
{
    for (const NumberField& field : NumberFields()) {
        // The range check has to come right after the exchange of the same field, so that a
        // failure points at that edit.
        DDX_Text(pDX, static_cast<int>(field.nID), *field.pValue);
        // Set for arc sine and arc cosine, which are defined only from -1 to 1.
        if (m_layout.bUnitInterval)
            DDV_MinMaxDouble(pDX, *field.pValue, -1.0, 1.0);
    }
    DDX_Check(pDX, IDC_AG_ANGLE_IN_PI, m_bAngleInPi);
}

void CAgTrigPage::CopyShownFieldsInto(AgTrigonometricParam* pBlock) const
{
    // ValueOf needs a block it may modify, and this method is const, so the values are read from a
    // local copy.
    AgTrigonometricParam values = m_values;
    for (int i = 0; i < m_layout.nFields; ++i) {
        const AgTrigField field = m_layout.fields[i].field;
        *ag_trig_pages::ValueOf(*pBlock, field) = *ag_trig_pages::ValueOf(values, field);
    }
    // Members without a field on this page keep what the target block had. The unit is taken from
    // the check box state, not from the flag word in m_values.
    pBlock->nTrigKind = m_layout.nKind;
    pBlock->xRange.nFlag = m_bAngleInPi ? kAgAngleUnitPi : 0;
}

void CAgTrigPage::WriteValuesInto(CPgInterface* pTarget)
{
    if (auto* pCurve = dynamic_cast<CPgAgTrigonometricIF*>(pTarget))
        CopyShownFieldsInto(&pCurve->Block());
}

void CAgTrigPage::OnAngleInPi()
{
    // Flips the stored state instead of reading the box, and then converts the values to match the
    // new state.
    m_bAngleInPi = m_bAngleInPi ? FALSE : TRUE;
    for (int i = 0; i < m_layout.nFields; ++i) {
        const AgTrigField field = m_layout.fields[i].field;
        if (!ag_trig_pages::IsConverted(m_layout.angles, field))
            continue;
        // Turning the unit off takes a sine page's end from 2 to 6.283185307179586, and turning it
        // on again divides back to 2.
        double* pValue = ag_trig_pages::ValueOf(m_values, field);
        *pValue = m_bAngleInPi ? *pValue / ag_trig_pages::kPi : *pValue * ag_trig_pages::kPi;
    }
    // Controls can be refreshed only once the window exists. Pages with no angle fields have
    // converted nothing, so their edits need no update.
    if (m_layout.angles != AgTrigAngles::None && m_hWnd != nullptr)
        UpdateData(FALSE);
    InvalidateCurvePreview();
}

// Defines the three constructors of a page class, each passing the table row of its kind. The arc
// cosine class is written out below because its default constructor has a body of its own.
#define AG_IMPLEMENT_TRIG_PAGE(ClassName, nKind)                                                                     \
    IMPLEMENT_DYNCREATE(ClassName, CAgTrigPage)                                                                      \
    ClassName::ClassName() : CAgTrigPage(ag_trig_pages::kLayouts[nKind]) {}                                            \
    ClassName::ClassName(CPgCollect* pBoard) : CAgTrigPage(ag_trig_pages::kLayouts[nKind], pBoard) {}                  \
    ClassName::ClassName(CPgAgTrigonometricIF* pCurve) : CAgTrigPage(ag_trig_pages::kLayouts[nKind], pCurve) {}

AG_IMPLEMENT_TRIG_PAGE(CAgSinDlg, kTrigSine)
AG_IMPLEMENT_TRIG_PAGE(CAgCosDlg, kTrigCosine)
AG_IMPLEMENT_TRIG_PAGE(CAgArcsinDlg, kTrigArcSine)
AG_IMPLEMENT_TRIG_PAGE(CAgTgDlg, kTrigTangent)
AG_IMPLEMENT_TRIG_PAGE(CAgCtgDlg, kTrigCotangent)
AG_IMPLEMENT_TRIG_PAGE(CAgArctgDlg, kTrigArcTangent)
AG_IMPLEMENT_TRIG_PAGE(CAgArcctgDlg, kTrigArcCotangent)

#undef AG_IMPLEMENT_TRIG_PAGE

IMPLEMENT_DYNCREATE(CAgArccosDlg, CAgTrigPage)

// Built by its run-time class, the arc cosine page starts with both ends 0 and the box clear.
CAgArccosDlg::CAgArccosDlg() : CAgTrigPage(ag_trig_pages::kLayouts[kTrigArcCosine])
{
    m_values.xRange.dStart = 0.0;
    m_values.xRange.dEnd = 0.0;
    // The flag word in m_values still holds the pi unit, but CopyShownFieldsInto goes by this
    // member, so a block written from the page gets 0.
    m_bAngleInPi = FALSE;
}
// Unlike the default constructor, this one keeps the table's interval of -1 to 1.
CAgArccosDlg::CAgArccosDlg(CPgCollect* pBoard) : CAgTrigPage(ag_trig_pages::kLayouts[kTrigArcCosine], pBoard) {}
CAgArccosDlg::CAgArccosDlg(CPgAgTrigonometricIF* pCurve) : CAgTrigPage(ag_trig_pages::kLayouts[kTrigArcCosine], pCurve) {}

// The caller owns the page. A kind outside the eight gives null, so the result must be tested
// before use.
std::unique_ptr<CAgTrigPage> CreateTrigCreationPage(LONG nTrigKind, CPgCollect* pBoard)
{
    switch (nTrigKind) {
    case kTrigSine: return std::make_unique<CAgSinDlg>(pBoard);
    case kTrigCosine: return std::make_unique<CAgCosDlg>(pBoard);
    case kTrigArcSine: return std::make_unique<CAgArcsinDlg>(pBoard);
    case kTrigArcCosine: return std::make_unique<CAgArccosDlg>(pBoard);
    case kTrigTangent: return std::make_unique<CAgTgDlg>(pBoard);
    case kTrigCotangent: return std::make_unique<CAgCtgDlg>(pBoard);
    case kTrigArcTangent: return std::make_unique<CAgArctgDlg>(pBoard);
    case kTrigArcCotangent: return std::make_unique<CAgArcctgDlg>(pBoard);
    default: return nullptr;
    }
}

std::unique_ptr<CAgTrigPage> CreateTrigEditingPage(CPgAgTrigonometricIF* pCurve)
{
    // A null curve is turned into kind -1, which no case matches, so it ends in the same null
    // result as an unknown kind.
    switch (pCurve != nullptr ? pCurve->Block().nTrigKind : -1) {
    case kTrigSine: return std::make_unique<CAgSinDlg>(pCurve);
    case kTrigCosine: return std::make_unique<CAgCosDlg>(pCurve);
    case kTrigArcSine: return std::make_unique<CAgArcsinDlg>(pCurve);
    case kTrigArcCosine: return std::make_unique<CAgArccosDlg>(pCurve);
    case kTrigTangent: return std::make_unique<CAgTgDlg>(pCurve);
    case kTrigCotangent: return std::make_unique<CAgCtgDlg>(pCurve);
    case kTrigArcTangent: return std::make_unique<CAgArctgDlg>(pCurve);
    case kTrigArcCotangent: return std::make_unique<CAgArcctgDlg>(pCurve);
    default: return nullptr;
    }
}

// Returns 0 for a kind without a row; kind 0 gives 331, the first row's template.
UINT GetTrigPageTemplateId(LONG nTrigKind)
{
    const AgTrigPageLayout* pLayout = ag_trig_pages::LayoutOf(nTrigKind);
    return pLayout != nullptr ? pLayout->nTemplate : 0;
}
