#pragma once
// The frame every analytic curve page shares: the board whose coordinate system it previews,
// the edited element when it edits one, the number fields and their live reading while the
// user types, and the preview frame (control 1398) in which the whole board is drawn with the
// element as the fields describe it. A creation page previews through a temporary element
// that stands in the board's lists only while one paint runs; an editing page writes into the
// edited element itself. It is not a page of its own: each curve form derives one.

#include <memory>
#include <vector>

#include "mathkit/DPoint.h"
#include "platform/ui/PropertySheet.h"

class CDC;
class CPgBase;
class CPgCollect;
class CPgInterface;

constexpr UINT IDC_AG_PREVIEW_FRAME = 1398;
// The preview frame's size in dialog units.
constexpr int kAgPreviewFrameDlu = 157;

// Draws the board centred on its axis origin into (x, y, cx, cy) of the DC, as the editing
// view makes an object's image; the view binds it. Without it the frame stays white. A page
// with no board (shown for a host engine) draws its curve itself, over axes of kAgPreviewHalfUnits
// units each way from the frame's centre.
constexpr int kAgPreviewHalfUnits = 6;
using AgBoardImageRenderer = void (*)(CPgCollect* pBoard, CDC* pDC, int x, int y, int cx, int cy);
void SetAgBoardImageRenderer(AgBoardImageRenderer pfnRenderer);
AgBoardImageRenderer GetAgBoardImageRenderer();

// A figure a page describes itself in axis units, for a preview with no board: a segment from
// pt1 to pt2, an ellipse about the centre pt1 with the half axes pt2, or the point pt1.
struct AgPreviewShape {
    enum Kind { kNone, kSegment, kEllipse, kPoint };
    Kind nKind = kNone;
    DPOINT pt1 = {0.0, 0.0};
    DPOINT pt2 = {0.0, 0.0};
};

class CAgCurvePage : public CPropertyPage {
    DECLARE_DYNAMIC(CAgCurvePage)
public:
    CAgCurvePage(const CDialogTemplate* pTemplate, UINT nTemplateId);
    ~CAgCurvePage() override;

    BOOL IsEditing() const { return m_bEditing; }
    CPgCollect* GetBoard() const { return m_pBoard; }
    CPgInterface* GetEditedElement() const { return m_pElement; }

    // The preview frame in the page's client coordinates; empty before the page has a window.
    CRect GetPreviewRect() const;
    // Invalidates the preview frame without erasing.
    void InvalidateCurvePreview();
    // The preview as a paint draws it, on any DC in the page's client coordinates.
    void DrawPreview(CDC* pDC);

    // Every number field of the page, re-read from its text: the longest numeric prefix, 0 when
    // there is none. Not validated: the preview shows what the fields say.
    virtual void OnChangeParam();

    // The text as a field's edit change reads it.
    static double ParseFieldText(const CString& strText);

protected:
    // A number field: its control and the value it edits.
    struct NumberField {
        UINT nID = 0;
        double* pValue = nullptr;
    };

    void InitCreation(CPgCollect* pBoard);
    void InitEditing(CPgInterface* pElement);
    // Fields in the order the edit change reads them and the exchange moves them.
    void AddNumberField(UINT nID, double* pValue);
    const std::vector<NumberField>& NumberFields() const { return m_arrFields; }
    // Exchanges every number field with its value as a double (15 significant digits).
    void ExchangeNumberFields(CDataExchange* pDX);
    // The page's exchange; the fields' edit changes it causes are not typing.
    void DoDataExchange(CDataExchange* pDX) override;
    // What a page exchanges: by default its number fields.
    virtual void ExchangeFields(CDataExchange* pDX) { ExchangeNumberFields(pDX); }
    // The number field of that control; null when it is none.
    const NumberField* FindNumberField(UINT nID) const;

    // TRUE while the preview draws the board; FALSE leaves the frame white.
    virtual BOOL CanDrawPreview() const { return TRUE; }
    // The class of the temporary element a creation preview makes; 0 makes none.
    virtual int GetPreviewTypeId() const { return 0; }
    // A temporary element for one creation preview, owned by the caller and in no list: by
    // default a handle with an implementation of GetPreviewTypeId, owned by the board.
    virtual std::unique_ptr<CPgBase> CreatePreviewElement();
    // The figure of a page that is no curve of a coordinate system (a line, a circle, an
    // ellipse, a point), for a preview with no board; kNone for the curves that compute a path
    // of their own, and for values that give no figure.
    virtual AgPreviewShape GetPreviewShape() const { return {}; }
    // Writes the page's values into the preview's target (the edited element or the
    // temporary one).
    virtual void WriteValuesInto(CPgInterface* pTarget) = 0;
    // The target's path after the board's mapping is recomputed.
    virtual void ComputeTarget(CPgInterface* pTarget);

    void OnPaint();
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    // Set while the fields are written by the page itself: their edit changes are not typing.
    BOOL m_bExchanging = FALSE;
    BOOL m_bEditing = FALSE;
    CPgInterface* m_pElement = nullptr;   // link: the board owns it
    CPgCollect* m_pBoard = nullptr;       // link

    DECLARE_MESSAGE_MAP()

private:
    void RenderTarget(CDC* pDC, const CRect& rcFrame);
    void RenderWithoutBoard(CDC* pDC, const CRect& rcFrame);

    std::vector<NumberField> m_arrFields;
};

// Holds the page's flag that its own writing into the fields is under way.
class CAgExchangeScope {
public:
    explicit CAgExchangeScope(BOOL& bFlag) : m_bFlag(bFlag), m_bWas(bFlag) { m_bFlag = TRUE; }
    ~CAgExchangeScope() { m_bFlag = m_bWas; }
    CAgExchangeScope(const CAgExchangeScope&) = delete;
    CAgExchangeScope& operator=(const CAgExchangeScope&) = delete;

private:
    BOOL& m_bFlag;
    BOOL m_bWas;
};
