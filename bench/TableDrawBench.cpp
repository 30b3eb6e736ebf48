// Draws a 20 x 20 table of measured values (a number in every cell, as a table of data on a
// slide holds them) into a 1280 x 720 32-bit page (Draw with the page's unit mapper), against
// cairo painting the same table as a program would that draws its own: every cell's four edges
// as one-pixel lines at the cells' pixels and its number at the cell's text origin, in the
// cell's face and size. Both must draw every edge of the table on the same pixels and put ink
// into every cell. The table's Draw must stay within one 15 ms show tick, and so must a character
// typed into a middle cell with the table's relayout and redraw.

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "app/QLDoc.h"
#include "bench/BenchCompare.h"
#include "bench/BenchPage.h"
#include "bench/BenchTable.h"
#include "framework/DrawableObj.h"
#include "framework/DrawingContext.h"
#include "framework/ObjCreate.h"
#include "framework/TypeRegistration.h"
#include "framework/UnitMapper.h"
#include "platform/base/String.h"
#include "slides/RichTextObj.h"
#include "table/TableCell.h"
#include "table/TableCollect.h"
#include "text/FontFaceList.h"
#include "text/FontInfo.h"
#include "text/TextEditObj.h"

namespace tabledrawbench {

constexpr int kSide = 20;
constexpr int kTableWidth = 10000;
constexpr int kWidth = 1280;
constexpr int kHeight = 720;
constexpr double kTickMs = 15;
constexpr int kKeys = 100;
// The table's cells hold the program's default text: this face at this pixel size on the page.
constexpr const char* kCellFace = "AR PL UMing CN";
// A pixel counts as a line's when all its channels are this dark.
constexpr int kLineDark = 100;

std::string CellValue(int nIndex)
{
    return std::to_string((nIndex * 37) % 100);
}

// A cell's place on the page, in pixels, and where its text may go.
struct CellPixels {
    RECT rc;
    RECT rcText;
    std::string strText;
};

class CTableScene {
public:
    CTableScene() : m_scene(kTableWidth, kSide, kSide), m_pTable(m_scene.Table())
    {
        for (int i = 0; i < m_pTable->GetCellCount(); ++i) {
            const CString strText = Utf8ToUtf16(CellValue(i));
            for (int j = 0; j < strText.GetLength(); ++j)
                m_pTable->GetCell(i)->OnChar(strText[j]);
        }
        m_pTable->PlaceInRect(RECT{100, 100, 100 + kTableWidth, 100});
        m_pTable->RemeasureAllCells();
        m_pTable->RecalcLayout();
        FitMapper();
    }
    CTableScene(const CTableScene&) = delete;
    CTableScene& operator=(const CTableScene&) = delete;

    void DrawTable(benchpage::CBenchPage& page)
    {
        page.Clear();
        m_pTable->Draw(page.DC(), &m_mapper, 0);
    }
    // Milliseconds a key typed into the middle cell takes, the table laid out and drawn after it.
    double TimeKeys(benchpage::CBenchPage& page)
    {
        m_pTable->SendObjectMessage(kObjMsgActivate, 0, 1);
        m_pTable->MakeCurrentCell(kSide * kSide / 2 + kSide / 2);
        const auto tStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kKeys; ++i) {
            m_pTable->OnChar(i % 8 == 7 ? u' ' : u'a' + i % 26);
            DrawTable(page);
        }
        return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count() / kKeys;
    }
    std::vector<CellPixels> Cells()
    {
        std::vector<CellPixels> arr;
        for (int i = 0; i < m_pTable->GetCellCount(); ++i) {
            const CTableCell* pCell = m_pTable->GetCell(i);
            const TABLECELLATTR& attr = pCell->GetAttr();
            RECT rc = pCell->GetRect();
            RECT rcText = {rc.left + attr.nLeftInset, rc.top + attr.nTopInset, rc.right - attr.nRightInset,
                           rc.bottom - attr.nBottomInset};
            m_mapper.LogicalToDeviceRects(&rc, 1);
            m_mapper.LogicalToDeviceRects(&rcText, 1);
            arr.push_back(CellPixels{rc, rcText, CellValue(i)});
        }
        return arr;
    }
    // The pixel height of the cells' text, as the first cell's first row shows it.
    double TextPixels()
    {
        POINT pt = {0, m_pTable->GetCell(0)->GetText()->GetFontAt(0)->GetHeight()};
        POINT ptZero = {0, 0};
        m_mapper.LogicalToDevicePoints(&pt, 1);
        m_mapper.LogicalToDevicePoints(&ptZero, 1);
        return std::abs(pt.y - ptZero.y);
    }

private:
    void FitMapper()
    {
        m_mapper.Copy(*GetUnitConverter(0));
        m_mapper.SetZoom(kDefaultZoom);
        POINT ptPage = {kDefaultPageWidth, kDefaultPageHeight};
        m_mapper.LogicalToDevicePoints(&ptPage, 1);
        m_mapper.SetZoom(std::min(kWidth * kDefaultZoom / ptPage.x, kHeight * kDefaultZoom / ptPage.y));
    }

    benchtable::CBenchTableDocument m_scene;
    CTableCollect* m_pTable = nullptr;   // link
    CUnitMapper m_mapper;
};

// The same table as a program drawing it with cairo would: lines on the cells' edges and each
// number at its cell's text origin.
void DrawWithCairo(benchpage::CBenchPage& page, const std::vector<CellPixels>& arrCells, double fTextPixels)
{
    page.Clear();
    cairo_surface_t* pSurface = page.Surface();
    cairo_t* cr = cairo_create(pSurface);
    cairo_set_antialias(cr, CAIRO_ANTIALIAS_NONE);
    cairo_set_source_rgb(cr, 0, 0, 0);
    for (const CellPixels& cell : arrCells) {
        const RECT& rc = cell.rc;
        cairo_rectangle(cr, rc.left, rc.top, rc.right - rc.left + 1, 1);
        cairo_rectangle(cr, rc.left, rc.bottom, rc.right - rc.left + 1, 1);
        cairo_rectangle(cr, rc.left, rc.top, 1, rc.bottom - rc.top + 1);
        cairo_rectangle(cr, rc.right, rc.top, 1, rc.bottom - rc.top + 1);
    }
    cairo_fill(cr);
    cairo_select_font_face(cr, kCellFace, CAIRO_FONT_SLANT_NORMAL, CAIRO_FONT_WEIGHT_NORMAL);
    cairo_set_font_size(cr, fTextPixels);
    cairo_font_extents_t font;
    cairo_font_extents(cr, &font);
    for (const CellPixels& cell : arrCells) {
        cairo_move_to(cr, cell.rcText.left, cell.rcText.top + font.ascent);
        cairo_show_text(cr, cell.strText.c_str());
    }
    cairo_destroy(cr);
    cairo_surface_flush(pSurface);
    cairo_surface_destroy(pSurface);
}

bool IsDark(DWORD px)
{
    return ((px >> 16) & 0xFF) <= kLineDark && ((px >> 8) & 0xFF) <= kLineDark && (px & 0xFF) <= kLineDark;
}

bool IsPainted(DWORD px)
{
    return (px & 0xFFFFFF) != 0xFFFFFF;
}

// Whether the page is dark at (x, y) or at the pixel beside it across the line: where two cells
// meet, the rounding of their places may put the shared edge a pixel to either side.
bool HasLineAt(const benchpage::CBenchPage& page, int x, int y, bool bVertical)
{
    for (int d = -1; d <= 1; ++d) {
        const int px = bVertical ? x + d : x;
        const int py = bVertical ? y : y + d;
        if (px >= 0 && px < kWidth && py >= 0 && py < kHeight && IsDark(page.Bits()[py * kWidth + px]))
            return true;
    }
    return false;
}

// Every edge of every cell the page shows whole is drawn on both pages (the corners, where
// the lines meet, aside), and every such cell holds ink inside its edges on both.
bool SameTable(const benchpage::CBenchPage& ours, const benchpage::CBenchPage& theirs,
               const std::vector<CellPixels>& arrCells)
{
    for (const CellPixels& cell : arrCells) {
        const RECT& rc = cell.rc;
        if (rc.bottom >= kHeight - 1 || rc.right >= kWidth - 1)
            continue;
        for (int x = rc.left + 2; x < rc.right - 1; ++x)
            for (int y : {rc.top, rc.bottom})
                if (!HasLineAt(ours, x, y, false) || !HasLineAt(theirs, x, y, false))
                    return false;
        for (int y = rc.top + 2; y < rc.bottom - 1; ++y)
            for (int x : {rc.left, rc.right})
                if (!HasLineAt(ours, x, y, true) || !HasLineAt(theirs, x, y, true))
                    return false;
        int nOurs = 0;
        int nTheirs = 0;
        for (int y = rc.top + 2; y < rc.bottom - 1; ++y)
            for (int x = rc.left + 2; x < rc.right - 1; ++x) {
                nOurs += IsPainted(ours.Bits()[y * kWidth + x]) ? 1 : 0;
                nTheirs += IsPainted(theirs.Bits()[y * kWidth + x]) ? 1 : 0;
            }
        if (nOurs == 0 || nTheirs == 0)
            return false;
    }
    return true;
}

} // namespace tabledrawbench

int main()
{
    using namespace tabledrawbench;
    benchcompare::CBenchReport report("table draw");
    try {
        LoadInstalledFontFaces(936, 0);
        if (!AreObjectTypesRegistered())
            RegisterObjectTypes();
        CTableScene scene;
        benchpage::CBenchPage ours(kWidth, kHeight);
        benchpage::CBenchPage theirs(kWidth, kHeight);
        const std::vector<CellPixels> arrCells = scene.Cells();
        const double fTextPixels = scene.TextPixels();

        constexpr int kDraws = 50;
        const auto tStart = std::chrono::steady_clock::now();
        for (int i = 0; i < kDraws; ++i)
            scene.DrawTable(ours);
        const double fDrawMs =
            std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - tStart).count() / kDraws;
        std::printf("20 x 20 table drawn into 1280 x 720: %.2f ms (one show tick: %.0f ms)\n", fDrawMs, kTickMs);

        benchcompare::Work work;
        work.strWork = "20 x 20 table: Draw into 1280 x 720";
        work.strReference = "cairo: the grid's lines and the wrapped texts";
        report.Compare(work, [&] { scene.DrawTable(ours); }, [&] { DrawWithCairo(theirs, arrCells, fTextPixels); },
                       [&] { return SameTable(ours, theirs, arrCells); });
        benchcompare::Work draw;
        draw.strWork = "20 x 20 table: one Draw into 1280 x 720";
        report.Record(draw, fDrawMs, "ms per draw");

        const double fKeyMs = scene.TimeKeys(ours);
        benchcompare::Work key;
        key.strWork = "one key into a 20 x 20 table, relaid out and drawn";
        report.Record(key, fKeyMs, "ms per key");
        if (fDrawMs > kTickMs)
            report.Fail("the table's Draw took longer than a show tick");
        if (fKeyMs > kTickMs)
            report.Fail("a key with relayout and redraw took longer than a show tick");
    } catch (const std::exception& e) {
        report.Fail(e.what());
    } catch (...) {
        report.Fail("the table run threw");
    }
    return report.ExitStatus();
}
