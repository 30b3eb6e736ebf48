/*
 * Holds the formula style rows in one static table, filled with built-in values on first use and
 * handed out by pointer, so there is no second copy to keep in step. Loading overwrites the rows
 * from the profile, saving writes them back as raw bytes, and restoring refills and saves them.
 * Math styling reads them through an adapter that converts a row at each request, so after one
 * installation later changes to the table are picked up.
 */
#include "formula/EquationStyle.h"

#include <algorithm>
#include <cstring>
#include <memory>
#include <string_view>

#include "app/UiLanguage.h"
#include "platform/ui/WinApp.h"
#include "text/MathStyle.h"

namespace equation_style {

constexpr LPCWSTR kSection = u"DefaultInitParam";
constexpr LPCWSTR kEntry = u"DefEquStyle";
constexpr int kFirstOwnKind = 5;
constexpr int kLastOwnKind = 14;

struct BuiltIn {
    int nKind;
    int bItalic;
    const char16_t* pszFace;
};
// Row 0's face is dropped under an East Asian user interface.
constexpr BuiltIn kBuiltIn[kEquationStyleCount] = {
    {3, 1, u"Times New Roman"}, {5, 0, u""}, {6, 0, u""}, {7, 0, u""}, {8, 1, u""}, {9, 0, u""},
    {10, 1, u"Times New Roman"}, {11, 0, u""}, {12, 0, u"TVL Math"}, {13, 0, u""}, {14, 0, u""},
};

EquationStyleRecord* Table()
{
    static EquationStyleRecord s_table[kEquationStyleCount] = {};
    // Runs once, on the first call. The fill gets s_table directly, because going through Table()
    // here would re-enter this initialisation.
    static const bool s_bFilled = [] {
        FillBuiltInEquationStyle(s_table, GetUICodePage());
        return true;
    }();
    (void)s_bFilled;
    return s_table;
}

// What math styling reads: the records in its own form.
class CEquationStyleTable : public CMathStyleTable {
public:
    // The result points at the one member record, so the next call overwrites it.
    const MATHSTYLERECORD* GetRecord(int nRecord) override
    {
        const EquationStyleRecord* pRecord = GetEquationStyleRow(nRecord);
        m_record.bEnabled = pRecord->bAuto;
        std::copy(std::begin(pRecord->szFace), std::end(pRecord->szFace), m_record.szFace);
        // Loaded rows are raw profile bytes, so the face may fill its array without a terminator.
        m_record.szFace[std::size(m_record.szFace) - 1] = 0;
        m_record.bBold = pRecord->bBold;
        m_record.nItalic = pRecord->bItalic;
        return &m_record;
    }

private:
    MATHSTYLERECORD m_record;
};

} // namespace equation_style

int EquationStyleRowOfKind(int nKind)
{
    // Kind 8 gives row 4, matching the order of kBuiltIn; the two must change together.
    return nKind >= equation_style::kFirstOwnKind && nKind <= equation_style::kLastOwnKind ? nKind - 4 : 0;
}

EquationStyleRecord* GetEquationStyleRow(int nRow)
{
    return &equation_style::Table()[nRow >= 0 && nRow < kEquationStyleCount ? nRow : 0];
}

BOOL IsEquationStyleAuto(int nKind)
{
    return GetEquationStyleRow(EquationStyleRowOfKind(nKind))->bAuto;
}

EquationStyleRecord* GetEquationStyleTable()
{
    return equation_style::Table();
}

void FillBuiltInEquationStyle(EquationStyleRecord* pTable, UINT nCodePage)
{
    for (int i = 0; i < kEquationStyleCount; ++i) {
        const equation_style::BuiltIn& builtIn = equation_style::kBuiltIn[i];
        EquationStyleRecord& record = pTable[i];
        // Zeroes the whole face, which terminates the name copied below and leaves it empty when
        // that copy is skipped.
        record = EquationStyleRecord{};
        record.nKind = builtIn.nKind;
        record.bAuto = 1;
        record.bItalic = builtIn.bItalic;
        if (i == 0 && IsEastAsianCodePage(nCodePage))
            continue;
        const std::u16string_view face(builtIn.pszFace);
        std::copy(face.begin(), face.end(), record.szFace);
    }
}

BOOL LoadDefaultEquationStyle()
{
    CWinApp* pApp = AfxGetApp();
    LPBYTE pData = nullptr;
    UINT nBytes = 0;
    if (pApp == nullptr || !pApp->GetProfileBinary(equation_style::kSection, equation_style::kEntry, &pData, &nBytes))
        return FALSE;
    // Takes the buffer before the size check, so both returns below free it.
    const std::unique_ptr<BYTE[]> owned(pData);
    if (nBytes != kEquationStyleBytes)
        return FALSE;
    std::memcpy(GetEquationStyleTable(), pData, kEquationStyleBytes);
    return TRUE;
}

BOOL SaveDefaultEquationStyle()
{
    CWinApp* pApp = AfxGetApp();
    if (pApp == nullptr)
        return FALSE;
    return pApp->WriteProfileBinary(equation_style::kSection, equation_style::kEntry,
                                    reinterpret_cast<LPBYTE>(GetEquationStyleTable()), kEquationStyleBytes);
}

BOOL RestoreDefaultEquationStyle()
{
    FillBuiltInEquationStyle(GetEquationStyleTable(), GetUICodePage());
    (void)SaveDefaultEquationStyle();
    return TRUE;
}

void InstallEquationStyleTable()
{
    // Static, so the address passed on stays valid after the return.
    static equation_style::CEquationStyleTable s_table;
    SetMathStyleTable(&s_table);
}
