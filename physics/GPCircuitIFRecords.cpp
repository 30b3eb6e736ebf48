// The connection piece's records (the layout block, then the wire style from version 0x301 on)
// in the document, copy and undo streams, and its property sheet.

#include "physics/GPCircuitIF.h"

#include <vector>

#include "app/QLDoc.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"
#include "graphics/AttribSheetDlg.h"
#include "graphics/LineStylePage.h"
#include "graphics/PageRotateDlg.h"
#include "graphics/PropertyPageIds.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace gp_circuit_records {

// Bytes of a wire style in the record; ReadOwnData adds it to the 284 of the layout block.
constexpr UINT kLineRecordSize = 36;
constexpr UINT kIdsRotation = 1329;

// Writes field by field in the order ReadLayout expects: 4 bytes of head, 8 of counts, 256 for two
// rows of 16 points and 16 for the buses make 284.
void WriteLayout(CEasyFile* pFile, const SCircuitLayout& l)
{
    const BYTE head[4] = {l.byVariant, l.reserved[0], l.reserved[1], l.reserved[2]};
    pFile->Write(head, sizeof(head));
    pFile->WriteLong(l.nLeft);
    pFile->WriteLong(l.nRight);
    for (const POINT* pRow : {l.left, l.right}) {
        // The spare slots are written too, which keeps the block the same size for any counts.
        for (int i = 0; i < kCircuitTerminalSlots; ++i) {
            pFile->WriteLong(pRow[i].x);
            pFile->WriteLong(pRow[i].y);
        }
    }
    for (LONG n : {l.bus1.x, l.bus1.y, l.bus2.x, l.bus2.y})
        pFile->WriteLong(n);
}

// Fills the layout without judging it; ReadOwnData checks the counts before using them.
void ReadLayout(CEasyFile* pFile, SCircuitLayout* pLayout)
{
    SCircuitLayout& l = *pLayout;
    BYTE head[4] = {};
    (void)pFile->Read(head, sizeof(head));
    l.byVariant = head[0];
    std::copy(head + 1, head + 4, l.reserved);
    l.nLeft = pFile->ReadLong();
    l.nRight = pFile->ReadLong();
    for (POINT* pRow : {l.left, l.right}) {
        for (int i = 0; i < kCircuitTerminalSlots; ++i) {
            pRow[i].x = pFile->ReadLong();
            pRow[i].y = pFile->ReadLong();
        }
    }
    l.bus1.x = pFile->ReadLong();
    l.bus1.y = pFile->ReadLong();
    l.bus2.x = pFile->ReadLong();
    l.bus2.y = pFile->ReadLong();
}

} // namespace gp_circuit_records

void CGPCircuitIF::WriteOwnData(CEasyFile* pFile) const
{
    gp_circuit_records::WriteLayout(pFile, m_layout);
    pFile->WriteLineStyle(&m_wireStyle);
}

// The base class part must be read first, since the child count is compared with the record. A
// short or unfit record throws with the layout and style unchanged.
void CGPCircuitIF::ReadOwnData(CEasyFile* pFile, BOOL bWithWireStyle)
{
    using namespace gp_circuit_records;
    // 284 + 36 = 320 bytes with a wire style, 284 without.
    const UINT nSize = kLayoutBlockSize + (bWithWireStyle ? kLineRecordSize : 0);
    std::vector<BYTE> bytes(nSize);
    // Taking the whole record at once leaves the stream just past it, even when the counts are
    // then refused.
    if (pFile->Read(bytes.data(), nSize) != nSize)
        AfxThrowArchiveException(CArchiveException::endOfFile);
    CMemFile memory;
    memory.Write(bytes.data(), nSize);
    memory.SeekToBegin();
    CEasyFile own(&memory);
    SCircuitLayout layout;
    ReadLayout(&own, &layout);
    // Each row holds 16 entries of which 1 to 15 are used; the child points are the terminals.
    const bool bCountsFit = layout.nLeft >= 1 && layout.nLeft <= kCircuitMostTerminals && layout.nRight >= 1 &&
                            layout.nRight <= kCircuitMostTerminals;
    // A differing child count would leave terminals without a child point or children without a
    // terminal.
    if (!bCountsFit || GetChildCount() != layout.nLeft + layout.nRight)
        AfxThrowArchiveException(CArchiveException::badIndex);
    // Starts from the current style, which therefore stays when the record has none.
    LineAttr wireStyle = m_wireStyle;
    if (bWithWireStyle)
        (void)own.ReadLineStyle(&wireStyle);
    // The object changes only from here on, after the checks have passed.
    m_layout = layout;
    m_wireStyle = wireStyle;
    UpdateTerminalPoints();
    RecomputeBoundRect();
}

// Says no only for a known version from 1 to 0x300. No document, a failed lookup or version 0
// counts as the current form with a style.
BOOL CGPCircuitIF::StreamHasWireStyle() const
{
    const auto* pDoc = dynamic_cast<const CQLDoc*>(GetDocument());
    if (pDoc == nullptr)
        return TRUE;
    DWORD dwVersion = 0;
    DWORD dwVersion2 = 0;
    if (pDoc->GetStoredObjectVersion(kTypeId, &dwVersion, &dwVersion2) < 0)
        return TRUE;
    return dwVersion == 0 || dwVersion >= kCircuitVersionWithWireStyle ? TRUE : FALSE;
}

BOOL CGPCircuitIF::LoadFromStream(CEasyFile* pFile)
{
    // The base class record comes first in the stream, in the same order as SaveToStream writes
    // it.
    CGPIFBase::LoadFromStream(pFile);
    ReadOwnData(pFile, StreamHasWireStyle());
    return TRUE;
}

BOOL CGPCircuitIF::SaveToStream(CEasyFile* pFile)
{
    CGPIFBase::SaveToStream(pFile);
    WriteOwnData(pFile);
    return TRUE;
}

void CGPCircuitIF::SaveForCopy(CEasyFile* pFile)
{
    CGPIFBase::SaveForCopy(pFile);
    WriteOwnData(pFile);
}

void CGPCircuitIF::LoadForPaste(CEasyFile* pFile, DWORD dwFlags)
{
    CGPIFBase::LoadForPaste(pFile, dwFlags);
    // The style is always expected, because SaveForCopy always writes it whatever the document's
    // version.
    ReadOwnData(pFile, TRUE);
}

// Saving and restoring both ask this, so a record is read back exactly when it was written; a
// change on one side alone would shift the rest of the stream. Undo needs the data for changed and
// deleted objects, redo for changed and inserted ones.
BOOL CGPCircuitIF::JournalsOwnData(int nRecordKind, BOOL bRedo)
{
    return nRecordKind == kUndoKindChanged || nRecordKind == (bRedo ? kUndoKindInserted : kUndoKindDeleted);
}

void CGPCircuitIF::SaveUndoState(int nRecordKind)
{
    CGPIFBase::SaveUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    if (pFile != nullptr && JournalsOwnData(nRecordKind, FALSE))
        WriteOwnData(pFile);
}

void CGPCircuitIF::SaveRedoState(int nRecordKind)
{
    CGPIFBase::SaveRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && JournalsOwnData(nRecordKind, TRUE))
        WriteOwnData(pFile);
}

void CGPCircuitIF::RestoreUndoState(int nRecordKind)
{
    CGPIFBase::RestoreUndoState(nRecordKind);
    CEasyFile* pFile = GetUndoStateFile(GetDocument());
    // Must use the same FALSE as SaveUndoState; the redo pair uses TRUE.
    if (pFile != nullptr && JournalsOwnData(nRecordKind, FALSE))
        ReadOwnData(pFile, TRUE);
}

void CGPCircuitIF::RestoreRedoState(int nRecordKind)
{
    CGPIFBase::RestoreRedoState(nRecordKind);
    CEasyFile* pFile = GetRedoStateFile(GetDocument());
    if (pFile != nullptr && JournalsOwnData(nRecordKind, TRUE))
        ReadOwnData(pFile, TRUE);
}

int CGPCircuitIF::ShowProperties(int /*x*/, int /*y*/, UINT /*nFlags*/)
{
    CAttribSheetDlg sheet;
    CLineStylePage linePage;
    linePage.Attach(&m_wireStyle, nullptr, nullptr);
    sheet.AddPage(&linePage, kAttribPageLine, IDD_LINE_STYLE_PAGE, 0u, 0, 0u);
    // The rotation page edits this local copy, so the piece turns only after OK.
    int nAngle = GetRotation();
    CPageRotateDlg rotatePage;
    rotatePage.Attach(&nAngle);
    sheet.AddPage(&rotatePage, kAttribPageOther, IDD_PAGE_ROTATE, gp_circuit_records::kIdsRotation, 0, 0u);
    if (sheet.DoModal() != IDOK)
        return 0;
    // Reduces the entered angle to 0 to 35999: -4500 becomes 31500.
    int nReduced = nAngle % 36000;
    if (nReduced < 0)
        nReduced += 36000;
    // RotateBy takes a difference, not a target: going from 1000 to 3000 turns by 2000 about the
    // reference point. An unchanged angle skips the turn.
    const int nTurn = nReduced - GetRotation();
    if (nTurn != 0)
        RotateBy(nTurn, m_ptRef.x, m_ptRef.y);
    RecomputeBoundRect();
    return 1;
}
