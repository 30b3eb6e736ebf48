// The electron shell diagram's block in every stream form, and its property sheet.

#include "chemistry/apparatus/CPNuclearOutElectronIF.h"

#include <algorithm>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <memory>

#include "chemistry/apparatus/CPFramedIF.h"
#include "chemistry/apparatus/CPNuclearOutEleDlg.h"
#include "framework/EasyFile.h"
#include "framework/UnitMapper.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "platform/base/Exception.h"
#include "platform/base/File.h"
#include "platform/ui/PropertySheet.h"
#include "textdialogs/YFontPageEx.h"

namespace cp_nuclear_records {

constexpr int kImageOther = 2;
constexpr UINT kTemplateFont = 304;
constexpr UINT kIdsCircle = 34061;
constexpr UINT kIdsShells = 34062;
constexpr UINT kIdsSymbolFont = 34063;
constexpr UINT kIdsIndexFont = 34064;
constexpr UINT kIdsCountFont = 34065;
constexpr UINT kIdsCustomPage = 34066;

// The font pages show a height in document units; the diagram keeps its fonts' heights in
// screen pixels at 100 %, with the sign the record came with.
LONG FontPageHeight(LONG nStoredPixels)
{
    CUnitMapper screen;
    (void)screen.SetZoom(kDefaultZoom);
    const long long nUnits = screen.DeviceToLogicalLength(nStoredPixels, kAxisY);
    return static_cast<LONG>(std::min<long long>(std::llabs(nUnits), INT_MAX));
}

// The height a font page gives back, as the diagram stores it: the stored height itself when the
// page kept the height it showed (pixels to units and back would round it), else the page's
// height in screen pixels, at least one, with the stored sign (negative for none).
LONG StoredFontHeight(LONG nPageHeight, LONG nStoredPixels)
{
    if (nPageHeight == FontPageHeight(nStoredPixels))
        return nStoredPixels;
    CUnitMapper screen;
    (void)screen.SetZoom(kDefaultZoom);
    const LONG nPixels = std::max(1, screen.LogicalToDeviceLength(nPageHeight, kAxisY));
    return nStoredPixels > 0 ? nPixels : -nPixels;
}

// A counted 8-bit string: a count below 0 or beyond the bytes left fails the read before
// anything is allocated; longer texts keep their first 7 bytes.
std::array<char, 8> ReadText(CEasyFile* pFile)
{
    const LONG nCount = pFile->ReadLong();
    CFile* pStream = pFile->GetFile();
    const ULONGLONG nLeft = pStream->GetLength() - pStream->GetPosition();
    if (nCount < 0 || static_cast<ULONGLONG>(nCount) > nLeft)
        AfxThrowArchiveException(CArchiveException::badIndex);
    std::array<char, 8> text = {};
    const UINT nKept = static_cast<UINT>(std::min<LONG>(nCount, CCPNuclearOutElectronIF::kTextBytes));
    if (pFile->Read(text.data(), nKept) != nKept)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    char scratch[256];
    for (UINT nSkipped = nKept; nSkipped < static_cast<UINT>(nCount);) {
        const UINT nChunk = std::min<UINT>(sizeof(scratch), static_cast<UINT>(nCount) - nSkipped);
        if (pFile->Read(scratch, nChunk) != nChunk)
            AfxThrowArchiveException(CArchiveException::endOfFile);
        nSkipped += nChunk;
    }
    return text;
}

void ReadExactly(CEasyFile* pFile, void* pOut, UINT nSize)
{
    if (pFile->Read(pOut, nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
}

} // namespace cp_nuclear_records

void CCPNuclearOutElectronIF::WriteBlock(CEasyFile* pFile) const
{
    for (int n : m_shellElectrons)
        pFile->WriteLong(n);
    pFile->Write(m_arrReserved.data(), static_cast<UINT>(m_arrReserved.size()));
    for (const std::array<char, 8>& text : m_elementTexts) {
        const LONG nLength = static_cast<LONG>(strnlen(text.data(), kTextBytes));
        pFile->WriteLong(nLength);
        pFile->Write(text.data(), static_cast<UINT>(nLength));
    }
    for (LONG n : {m_nShellCount, m_nCustomShells, m_nNucleusRadius, m_nShellSpan, m_nStartAngle, m_nEndAngle,
                   m_ptCentre.x, m_ptCentre.y})
        pFile->WriteLong(n);
    pFile->WriteLineStyle(&m_circleStyle);
    pFile->WriteLineStyle(&m_shellStyle);
    pFile->WriteFillStyle(&m_fillStyle);
    pFile->WriteLogFont(&m_symbolFont);
    pFile->WriteLong(static_cast<LONG>(m_crSymbol));
    pFile->WriteLogFont(&m_indexFont);
    pFile->WriteLong(static_cast<LONG>(m_crIndex));
    pFile->WriteLogFont(&m_countFont);
    pFile->WriteLong(static_cast<LONG>(m_crCount));
}

// Everything is read into copies first, so a short or damaged block leaves the diagram as it
// was. The shell count is held within 0..7 and the angles within one turn.
void CCPNuclearOutElectronIF::ReadBlock(CEasyFile* pFile)
{
    using namespace cp_nuclear_records;
    std::array<LONG, kStoredShells> shells = {};
    ReadExactly(pFile, shells.data(), sizeof(shells));
    std::array<BYTE, 16> reserved = {};
    ReadExactly(pFile, reserved.data(), static_cast<UINT>(reserved.size()));
    std::array<std::array<char, 8>, kTextCount> texts = {};
    for (std::array<char, 8>& text : texts)
        text = ReadText(pFile);
    LONG words[8] = {};
    ReadExactly(pFile, words, sizeof(words));
    LineAttr circle;
    LineAttr shellLine;
    SFillStyle fill;
    if (pFile->ReadLineStyle(&circle) != sizeof(LineAttr) || pFile->ReadLineStyle(&shellLine) != sizeof(LineAttr) ||
        pFile->ReadFillStyle(&fill) != sizeof(SFillStyle))
        AfxThrowArchiveException(CArchiveException::endOfFile);
    LOGFONTW fonts[3] = {};
    LONG colours[3] = {};
    for (int i = 0; i < 3; ++i) {
        pFile->ReadLogFont(&fonts[i]);
        ReadExactly(pFile, &colours[i], sizeof(colours[i]));
    }
    for (size_t i = 0; i < shells.size(); ++i)
        m_shellElectrons[i] = shells[i];
    m_arrReserved = reserved;
    m_elementTexts = texts;
    m_nShellCount = std::clamp<LONG>(words[0], 0, kMostShells);
    m_nCustomShells = words[1];
    m_nNucleusRadius = PgClampCoordinate(words[2]);
    m_nShellSpan = PgClampCoordinate(words[3]);
    const auto Reduced = [](LONG n) { return n % 36000 < 0 ? n % 36000 + 36000 : n % 36000; };
    m_nStartAngle = Reduced(words[4]);
    m_nEndAngle = Reduced(words[5]);
    m_ptCentre = POINT{PgClampCoordinate(words[6]), PgClampCoordinate(words[7])};
    m_circleStyle = circle;
    m_shellStyle = shellLine;
    m_fillStyle = fill;
    m_symbolFont = fonts[0];
    m_indexFont = fonts[1];
    m_countFont = fonts[2];
    SetTextColours(static_cast<COLORREF>(colours[0]), static_cast<COLORREF>(colours[1]), static_cast<COLORREF>(colours[2]));
    RecomputeBoundRect();
}

BOOL CCPNuclearOutElectronIF::LoadFromStream(CEasyFile* pFile)
{
    CPgInterface::LoadFromStream(pFile);
    ReadBlock(pFile);
    return TRUE;
}

BOOL CCPNuclearOutElectronIF::SaveToStream(CEasyFile* pFile)
{
    CPgInterface::SaveToStream(pFile);
    WriteBlock(pFile);
    return TRUE;
}

void CCPNuclearOutElectronIF::SaveForCopy(CEasyFile* pFile)
{
    CPgInterface::SaveForCopy(pFile);
    WriteBlock(pFile);
}

void CCPNuclearOutElectronIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CPgInterface::LoadForPaste(pFile, dwFlags);
    ReadBlock(pFile);
}

BOOL CCPNuclearOutElectronIF::JournalsBlock(int nRecordKind, BOOL bRedo) const
{
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

void CCPNuclearOutElectronIF::SaveUndoState(int nRecordKind)
{
    CPgInterface::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && JournalsBlock(nRecordKind, FALSE))
        WriteBlock(pFile);
}

void CCPNuclearOutElectronIF::SaveRedoState(int nRecordKind)
{
    CPgInterface::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && JournalsBlock(nRecordKind, TRUE))
        WriteBlock(pFile);
}

void CCPNuclearOutElectronIF::RestoreUndoState(int nRecordKind)
{
    CPgInterface::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && JournalsBlock(nRecordKind, FALSE))
        ReadBlock(pFile);
}

void CCPNuclearOutElectronIF::RestoreRedoState(int nRecordKind)
{
    CPgInterface::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && JournalsBlock(nRecordKind, TRUE))
        ReadBlock(pFile);
}

// The two line pages, the three font pages and the element page. The font pages edit copies
// of the records, their heights (which the drawing never reads) shown in document units; the
// colours are edited in place. The element page's record reaches the diagram only with OK.
int CCPNuclearOutElectronIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    using namespace cp_nuclear_records;
    CAttribSheetDlg sheet;
    CCPFramedIF::CPSheetPages pages;
    CCPFramedIF::AddLinePage(sheet, pages, &m_circleStyle, kIdsCircle);
    CCPFramedIF::AddLinePage(sheet, pages, &m_shellStyle, kIdsShells);
    LOGFONTW* stored[3] = {&m_symbolFont, &m_indexFont, &m_countFont};
    LOGFONTW fonts[3] = {m_symbolFont, m_indexFont, m_countFont};
    COLORREF* colours[3] = {&m_crSymbol, &m_crIndex, &m_crCount};
    static constexpr UINT kCaptions[3] = {kIdsSymbolFont, kIdsIndexFont, kIdsCountFont};
    std::unique_ptr<CYFontPageEx> fontPages[3];
    for (int i = 0; i < 3; ++i) {
        fonts[i].lfHeight = FontPageHeight(fonts[i].lfHeight);
        fontPages[i] = std::make_unique<CYFontPageEx>(0, 1);
        fontPages[i]->SetFontData(&fonts[i], colours[i]);
        sheet.AddPage(fontPages[i].get(), kImageOther, kTemplateFont, kCaptions[i], 0, 0);
    }
    CCPNuclearOutEleDlg elementPage;
    FillPageData(&elementPage.PageData());
    sheet.AddPage(&elementPage, kImageOther, IDD_NUCLEAR_OUT_ELE_PAGE, kIdsCustomPage, 0, 0);
    if (sheet.DoModal() != IDOK)
        return 0;
    for (int i = 0; i < 3; ++i) {
        fonts[i].lfHeight = StoredFontHeight(fonts[i].lfHeight, stored[i]->lfHeight);
        *stored[i] = fonts[i];
    }
    ApplyPageData(elementPage.PageData());
    RecomputeBoundRect();
    return 1;
}
