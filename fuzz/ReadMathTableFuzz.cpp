// Feeds arbitrary bytes to the readers of the vertical form: its archive form, its stream form
// and its journal form; the first byte picks the reader. Damage ends in a refused load or an
// archive exception, never a crash or a hang, and the object is consistent afterwards: its rows
// are rebuilt from its cells, no index points past the cells, and it draws, hit-tests and saves.

#include <cstddef>
#include <limits>
#include <cstdint>
#include <vector>

#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "app/QLDoc.h"
#include "formula/GPMathTableIF.h"
#include "framework/TempMemEasyFile.h"
#include "framework/UnitMapper.h"
#include "fuzz/MathTableFuzzForms.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Archive.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Dib32.h"

namespace read_math_table_fuzz {

// Forms of more cells are checked but not drawn, to keep the runs short.
constexpr size_t kMostDrawnCells = 64;

void ReadForm(CGPMathTableIF& form, BYTE byForm, const BYTE* pData, UINT nSize)
{
    std::vector<BYTE> bytes(pData, pData + nSize);
    try {
        if (byForm == kMathTableFuzzArchive) {
            CMemFile file(bytes.data(), nSize);
            CArchive ar(&file, CArchive::load);
            (void)form.Load(ar);
            ar.Abort();
            return;
        }
        CTempMemEasyFile file;
        FillStreamFile(file, bytes.data(), nSize);
        if (byForm == kMathTableFuzzUndo)
            form.ReadUndoState(&file, kMathTableFuzzUndoKind);
        (void)form.LoadFromStream(&file);
    } catch (CException* e) {
        e->Delete();
    }
}

void CheckConsistent(const CGPMathTableIF& form)
{
    const size_t nCells = form.GetCells().size();
    if (form.GetRows().size() != static_cast<size_t>(form.GetRowCount()))
        __builtin_trap();
    for (const MATHROW& row : form.GetRows())
        for (int nIndex : row.arrCells)
            if (nIndex < 0 || static_cast<size_t>(nIndex) >= nCells)
                __builtin_trap();
    const int nSelected = form.GetSelectedCell();
    if (nSelected < -1 || (nSelected >= 0 && static_cast<size_t>(nSelected) >= nCells))
        __builtin_trap();
}

void Draw(CGPMathTableIF& form)
{
    if (form.GetCells().size() > kMostDrawnCells)
        return;
    CUnitMapper mapper;
    DWORD* pBits = nullptr;
    HBITMAP hBitmap = lumora::gdi::CreateDib32(64, 64, &pBits);
    CDC dc;
    dc.Attach(::CreateCompatibleDC(nullptr));
    HGDIOBJ hOld = ::SelectObject(dc.GetSafeHdc(), hBitmap);
    form.Draw(&dc, &mapper, 0);
    form.DrawForOutput(&dc, &mapper, 0);
    ::SelectObject(dc.GetSafeHdc(), hOld);
    ::DeleteDC(dc.Detach());
    ::DeleteObject(hBitmap);
}

} // namespace read_math_table_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareTextFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CFuzzProcessorLimit limit;
    using namespace read_math_table_fuzz;
    if (nSize < 1)
        return 0;
    static CQLDoc doc;
    CGPMathTableIF form;
    form.SetDocument(&doc);
    ReadForm(form, static_cast<BYTE>(pData[0] % kMathTableFuzzFormCount), pData + 1, static_cast<UINT>(nSize - 1));
    CheckConsistent(form);
    int nIndex = -1;
    const RECT& rc = form.GetBoundsRect();
    // Just inside the top left corner, which a stored giant may put at the largest coordinate.
    constexpr auto kLargest = std::numeric_limits<decltype(rc.left)>::max();
    const POINT ptInside{rc.left < kLargest ? rc.left + 1 : rc.left, rc.top < kLargest ? rc.top + 1 : rc.top};
    (void)form.HitTestCells(ptInside, &nIndex);
    Draw(form);
    DrawAndHitTest(&form);
    CMemFile out;
    CArchive ar(&out, CArchive::store);
    if (!form.Save(ar))
        __builtin_trap();
    ar.Close();
    return 0;
}
