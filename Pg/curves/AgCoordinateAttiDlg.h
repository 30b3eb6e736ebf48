#pragma once
// The coordinate page of the coordinate system's sheet ("坐标系设置"): axes, ticks, grids, unit
// lengths, tick values, origin offsets, rotation and tick height, with a preview of the board.
// It edits the coordinate system itself while the sheet is open (at each preview paint, when
// the page is left and on OK) and puts a copy taken at its construction back on Cancel. A value
// the user did not change keeps the coordinate system's own stored value.

#include <memory>

#include "platform/ui/PropertySheet.h"

class CPgcCoord;
class CPgCollect;

constexpr UINT IDD_AG_COORDINATE_PAGE = 316;
constexpr UINT IDC_COORD_X_INTERVAL = 1461;
constexpr UINT IDC_COORD_Y_INTERVAL = 1561;
constexpr UINT IDC_COORD_X_MINOR_COUNT = 1462;
constexpr UINT IDC_COORD_Y_MINOR_COUNT = 1562;
constexpr UINT IDC_COORD_X_OFFSET = 1463;
constexpr UINT IDC_COORD_Y_OFFSET = 1563;
constexpr UINT IDC_COORD_X_INCREMENT = 1026;
constexpr UINT IDC_COORD_Y_INCREMENT = 1027;
constexpr UINT IDC_COORD_X_AXIS = 1456;
constexpr UINT IDC_COORD_X_MAJOR_TICKS = 1457;
constexpr UINT IDC_COORD_X_MINOR_TICKS = 1458;
constexpr UINT IDC_COORD_X_MAJOR_GRID = 1459;
constexpr UINT IDC_COORD_X_MINOR_GRID = 1460;
constexpr UINT IDC_COORD_Y_AXIS = 1464;
constexpr UINT IDC_COORD_Y_MAJOR_TICKS = 1465;
constexpr UINT IDC_COORD_Y_MINOR_TICKS = 1466;
constexpr UINT IDC_COORD_Y_MAJOR_GRID = 1467;
constexpr UINT IDC_COORD_Y_MINOR_GRID = 1468;
constexpr UINT IDC_COORD_ROTATION = 1414;
constexpr UINT IDC_COORD_TICK_HEIGHT = 1262;

// The page's values, in its order: flags 0 or 1, lengths and offsets in millimetres, the
// rotation in degrees.
struct AgCoordPageValues {
    int bXAxisShown = 0;
    int bYAxisShown = 0;
    double dYIncrement = 1.0;
    double dXIncrement = 1.0;
    UINT nXMinorCount = 0;
    UINT nYMinorCount = 0;
    int bXMinorGrid = 0;
    int bXMinorTicks = 0;
    int bYMajorTicks = 0;
    int bYMinorTicks = 0;
    int bYMajorGrid = 0;
    int bYMinorGrid = 0;
    int bXMajorGrid = 0;
    int bXMajorTicks = 0;
    float fXInterval = 0.0f;
    float fYInterval = 0.0f;
    float fTickHeight = 0.0f;
    float fXOffset = 0.0f;
    float fYOffset = 0.0f;
    float fRotation = 0.0f;
};

class CAgCoordinateAttiDlg : public CPropertyPage {
public:
    explicit CAgCoordinateAttiDlg(CPgcCoord* pCoord);
    ~CAgCoordinateAttiDlg() override;

    BOOL OnInitDialog() override;
    // Reads the page back and writes it into the coordinate system; a value it refuses keeps
    // the sheet open on its prompt.
    void OnOK() override;
    // Puts the copy taken at construction back into the coordinate system.
    void OnCancel() override;

    // The page's values into the coordinate system, each changed one converted to its stored
    // unit; then its mapping is updated.
    void WriteValuesIntoCoord();
    // The page's values as the stored ones give them (the rotation in whole degrees shown).
    static AgCoordPageValues ValuesOfCoord(const CPgcCoord& coord);

    const AgCoordPageValues& Values() const { return m_values; }

protected:
    void DoDataExchange(CDataExchange* pDX) override;
    void OnPaint();
    void OnShowWindow(BOOL bShow, UINT nStatus);
    BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

    void OnCheckClicked(UINT nID);
    void OnLengthChanged(UINT nID, BOOL bPositive);
    void OnIncrementChanged(UINT nID);
    void OnMinorCountChanged();
    void OnLengthLeft(UINT nID);
    // The edit's text as "%.1lf" and the unit.
    void ShowLength(UINT nID, double dValue);
    float* LengthOf(UINT nID);
    int* FlagOf(UINT nID);
    void InvalidateCurvePreview();
    void DrawPreview(CDC* pDC);

    AgCoordPageValues m_values;
    // What the page showed once it was set up: a value still equal to it is left as stored.
    AgCoordPageValues m_shown;
    BOOL m_bShownTaken = FALSE;
    CPgcCoord* m_pCoord = nullptr;   // link: the board owns it
    std::unique_ptr<CPgcCoord> m_pWorkingCopy;
    // Set while the page writes its own edits: their changes are not typing.
    BOOL m_bWriting = FALSE;
    BOOL m_bRefused = FALSE;
    // Set once OK or Cancel ran: later notices of the closing sheet change nothing.
    BOOL m_bClosed = FALSE;

    DECLARE_MESSAGE_MAP()
};
