#pragma once
// A geometry board on the first slide of a test document, drawn and hit-tested at one device
// pixel per document unit, for the chemistry apparatus tests: apparatus are created as the
// creation tool makes them, and their records are read back as bytes.

#include <cstring>
#include <functional>
#include <vector>

#include <gtest/gtest.h>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgView.h"
#include "Pg/tests/PgTestSurface.h"
#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/tests/ChemTestSupport.h"
#include "framework/UnitMapper.h"

class CAttribSheetDlg;

namespace chemtest {

class ApparatusTest : public ChemTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // The apparatus of the class and creation option, made by a press at ptPress and a release
    // at ptRelease, and put on the board.
    CCPFramedIF* Create(WORD wClass, POINT ptPress, POINT ptRelease, LONG nOption = kPgNoOption);
    CPgInterface* CreateElement(WORD wClass, POINT ptPress, POINT ptRelease, LONG nOption = kPgNoOption);
    // Any apparatus, the framed ones and those that keep a frame of their own.
    CGPIFBase* CreateApparatus(WORD wClass, POINT ptPress, POINT ptRelease, LONG nOption = kPgNoOption);
    template <class T>
    T* CreateAs(POINT ptPress, POINT ptRelease, LONG nOption = kPgNoOption)
    {
        return dynamic_cast<T*>(CreateElement(T::kTypeId, ptPress, ptRelease, nOption));
    }
    // The value of the type stored raw at the offset of a block.
    template <class T>
    static T At(const std::vector<BYTE>& block, size_t nOffset)
    {
        T value{};
        std::memcpy(&value, block.data() + nOffset, sizeof(T));
        return value;
    }
    static std::vector<BYTE> StreamBytes(const std::function<void(CEasyFile*)>& write);
    static std::vector<BYTE> ElementBytes(CPgInterface* pImpl);
    // A fresh element of the class loaded from the bytes; null (and the error deleted) when the
    // load threw.
    CPgInterface* LoadElement(WORD wClass, const std::vector<BYTE>& bytes);
    // The apparatus's sheet, with the step queued to act on it; the sheet's answer.
    static int RunSheet(CPgInterface* pApparatus, std::function<void()> fnStep);
    static CAttribSheetDlg* Sheet();
    static void EndSheet(UINT nID);
    // Types the text into the field of the page the tree item shows.
    static void TypeIntoPage(LPCWSTR pszItem, int nPage, UINT nField, LPCWSTR pszText);
    static void ExpectFrame(const CCPFramedIF* pApparatus, std::initializer_list<POINT> corners);
    // A move track by the offset, as the board plays a drag of the selection.
    static void DragBy(CPgInterface* pImpl, SIZE szTotal);
    // The stored element with its kind byte (nKindAt bytes before the end) set to a kind its class
    // does not know: it loads, draws nothing, misses at ptBody, answers its handle at ptHandle,
    // is written back as read, and a short record fails to load.
    void ExpectAnUnknownKindDrawsNothing(WORD wClass, std::vector<BYTE> bytes, size_t nKindAt, BYTE byKind, POINT ptBody,
                                         POINT ptHandle);

    CPgCollect* m_pBoard = nullptr;
    CUnitMapper m_mapper;
    std::unique_ptr<CPgDrawMapperScope> m_pMapperScope;
    std::vector<CPgBase*> m_arrLoose;   // owned: elements loaded outside the board
};

// Every pixel of the surface, row by row, for comparing two drawings whole.
inline std::vector<DWORD> SurfacePixels(const pgtest::CPgTestSurface& surface)
{
    std::vector<DWORD> pixels;
    for (int y = 0; y < pgtest::CPgTestSurface::kHeight; ++y)
        for (int x = 0; x < pgtest::CPgTestSurface::kWidth; ++x)
            pixels.push_back(surface.At(x, y));
    return pixels;
}

// The element drawn on a fresh surface at nDpi (one pixel per document unit where 0) with the
// DC's window origin at ptWindowOrg: every pixel, for comparing a changed element with one
// made changed at another zoom and scroll.
inline std::vector<DWORD> PixelsDrawnAt(CPgInterface* pElement, int nDpi, POINT ptWindowOrg)
{
    CUnitMapper mapper;
    mapper.SetResolution(nDpi != 0 ? nDpi : kDocUnitsPerInch, nDpi != 0 ? nDpi : kDocUnitsPerInch);
    CPgDrawMapperScope scope(&mapper);
    pgtest::CPgTestSurface surface;
    (void)surface.DC().SetWindowOrg(ptWindowOrg.x, ptWindowOrg.y);
    pElement->DrawShape(&surface.DC(), nullptr, 0);
    return SurfacePixels(surface);
}

// The element's hit at ptBody moves to ptTurned when it turns half round about ptCentre, and
// back when it turns back after a drawing between (which may keep what the hit is made from).
inline void ExpectTheHitFollowsAHalfTurn(CPgInterface* pElement, POINT ptBody, POINT ptTurned, POINT ptCentre)
{
    ASSERT_EQ(pElement->HitTest(ptBody, 0, 0), kPgHitInside);
    ASSERT_EQ(pElement->HitTest(ptTurned, 0, 0), kPgHitMiss);
    pElement->RotateBy(18000, ptCentre.x, ptCentre.y);
    EXPECT_EQ(pElement->HitTest(ptBody, 0, 0), kPgHitMiss);
    EXPECT_EQ(pElement->HitTest(ptTurned, 0, 0), kPgHitInside);
    pgtest::CPgTestSurface surface;
    pElement->DrawShape(&surface.DC(), nullptr, 0);
    pElement->RotateBy(-18000, ptCentre.x, ptCentre.y);
    EXPECT_EQ(pElement->HitTest(ptBody, 0, 0), kPgHitInside) << "after a drawing, turned back";
    EXPECT_EQ(pElement->HitTest(ptTurned, 0, 0), kPgHitMiss);
}

} // namespace chemtest
