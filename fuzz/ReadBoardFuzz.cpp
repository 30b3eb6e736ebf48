// Feeds arbitrary bytes to the geometry board's readers: its stream, copy and state records,
// the old function graph, the undo record of a board change, the streams of files whose
// variables, labels or ellipses are of an older form, a board read from its stream with an
// undo or a redo record of its elements restored on it, the copy record of an older library
// item with its pictures' files inline, and one analytic label's record; the first byte picks
// the reader. Damage
// must end in a failed load or the archive exception with no element left behind, never in a
// crash or a hang; a board that loads saves again, and that record loads again.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <iterator>
#include <vector>

#include <initializer_list>

#include "Pg/curves/PgAgMarkIF.h"
#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "app/QLDoc.h"
#include "framework/DocData.h"
#include "framework/ImportFormatVersion.h"
#include "framework/ObjCreate.h"
#include "framework/ModuleObjectMap.h"
#include "framework/TempMemEasyFile.h"
#include "fuzz/BoardFuzzForms.h"
#include "fuzz/BoardFuzzSupport.h"
#include "fuzz/DrawFuzzSupport.h"
#include "fuzz/FuzzSetup.h"
#include "fuzz/TextFuzzSupport.h"
#include "platform/base/Exception.h"
#include "platform/base/MemFile.h"

namespace read_board_fuzz {

// While it lives, the fuzz document reads as a file that stored each class at its version.
class CStoredClassVersions {
public:
    struct Entry {
        WORD wClass;
        DWORD dwVersion;
    };
    explicit CStoredClassVersions(std::initializer_list<Entry> entries)
    {
        CTempMemEasyFile table;
        table.WriteLong(static_cast<LONG>(entries.size()));
        for (const Entry& entry : entries) {
            table.WriteWord(entry.wClass);
            for (int i = 0; i < 2; ++i)
                table.WriteLong(static_cast<LONG>(entry.dwVersion));
        }
        table.GetMemFile()->SeekToBegin();
        BoardFuzzDocument().GetDocData()->ReadClassVersions(&table);
    }
    ~CStoredClassVersions() { BoardFuzzDocument().GetDocData()->ClearFileClassVersions(); }
    CStoredClassVersions(const CStoredClassVersions&) = delete;
    CStoredClassVersions& operator=(const CStoredClassVersions&) = delete;
};

// While it lives, the fuzz document reads as a file written before the labels' current record.
class COldLabelFile {
public:
    COldLabelFile()
    {
        CDocData* pData = BoardFuzzDocument().GetDocData();
        m_header = pData->GetHeader();
        DOCFILEHEADER older = m_header;
        older.dwWriterVersion = kBoardFuzzOldLabelFileVersion;
        pData->SetHeader(&older);
    }
    ~COldLabelFile() { BoardFuzzDocument().GetDocData()->SetHeader(&m_header); }
    COldLabelFile(const COldLabelFile&) = delete;
    COldLabelFile& operator=(const COldLabelFile&) = delete;

private:
    DOCFILEHEADER m_header{};
};

// The board class at the version this program writes, so that a table read for another class
// still reads the board's own record in its current form.
CStoredClassVersions::Entry CurrentBoardVersion()
{
    DWORD dwVersion = 0;
    (void)LookupTypeVersion(kBoardFuzzBoardClass, &dwVersion);
    return {kBoardFuzzBoardClass, dwVersion};
}

// The loaded-undo and loaded-redo forms: the kind, the stream's length, the stream, then the
// undo or redo record.
BOOL ReadBoardThenUndo(CPgCollect& board, BOOL bRedo, const BYTE* pData, UINT nSize)
{
    if (nSize < 1 + sizeof(LONG))
        return FALSE;
    const int nKind = bRedo ? kBoardFuzzRedoKinds[pData[0] % std::size(kBoardFuzzRedoKinds)]
                            : kBoardFuzzUndoKinds[pData[0] % std::size(kBoardFuzzUndoKinds)];
    LONG nLength = 0;
    std::memcpy(&nLength, pData + 1, sizeof(nLength));
    const UINT nLeft = nSize - 1 - sizeof(LONG);
    const UINT nStream = nLength < 0 ? 0 : std::min(static_cast<UINT>(nLength), nLeft);
    const BYTE* pStream = pData + 1 + sizeof(LONG);
    if (nStream > 0) {
        CTempMemEasyFile file;
        FillStreamFile(file, pStream, nStream);
        if (!board.LoadFromStream(&file))
            return FALSE;
    }
    if (bRedo)
        RestoreBoardRedo(board, nKind, pStream + nStream, nLeft - nStream);
    else
        RestoreBoardUndo(board, nKind, pStream + nStream, nLeft - nStream);
    return TRUE;
}

// One analytic label read from its stream record; a label that loads joins the board, one that
// fails is deleted before the failure goes on.
BOOL ReadAnalyticLabel(CPgCollect& board, CEasyFile* pFile)
{
    CPgBase* pLabel = CreatePgObject(CPgAgMarkIF::kTypeId, 0, &BoardFuzzDocument(), &board);
    if (pLabel == nullptr)
        __builtin_trap();
    BOOL bRead = FALSE;
    try {
        bRead = pLabel->GetImpl()->LoadFromStream(pFile);
    } catch (CException*) {
        DestroyDrawableObject(pLabel);
        throw;
    }
    if (!bRead) {
        DestroyDrawableObject(pLabel);
        return FALSE;
    }
    board.AppendElement(pLabel);
    return TRUE;
}

BOOL ReadBoard(CPgCollect& board, BYTE byForm, const BYTE* pData, UINT nSize)
{
    CTempMemEasyFile file;
    FillStreamFile(file, pData, nSize);
    try {
        switch (byForm) {
        case kBoardFuzzStream:
            return board.LoadFromStream(&file);
        case kBoardFuzzCopy:
            return board.LoadForPaste(&file);
        case kBoardFuzzState:
            board.ReadState(&file, nullptr);
            return TRUE;
        case kBoardFuzzUndo:
            RestoreBoardChange(board, pData, nSize);
            return TRUE;
        case kBoardFuzzLoadedUndo:
        case kBoardFuzzLoadedRedo:
            return ReadBoardThenUndo(board, byForm == kBoardFuzzLoadedRedo, pData, nSize);
        case kBoardFuzzOldVariables: {
            const CStoredClassVersions versions({CurrentBoardVersion(), {kBoardFuzzVariableClass, kBoardFuzzOldVariableVersion}});
            return board.LoadFromStream(&file);
        }
        case kBoardFuzzOldEllipses: {
            const CStoredClassVersions versions({CurrentBoardVersion(), {kBoardFuzzEllipseClass, kBoardFuzzOldEllipseVersion}});
            return board.LoadFromStream(&file);
        }
        case kBoardFuzzAnalyticLabel:
            return ReadAnalyticLabel(board, &file);
        case kBoardFuzzOldCircuits: {
            const CStoredClassVersions versions({CurrentBoardVersion(), {kBoardFuzzCircuitClass, kBoardFuzzOldCircuitVersion}});
            return board.LoadFromStream(&file);
        }
        case kBoardFuzzOldRulers: {
            const CStoredClassVersions versions({CurrentBoardVersion(), {kBoardFuzzRulerClass, kBoardFuzzOldRulerVersion}});
            return board.LoadFromStream(&file);
        }
        case kBoardFuzzOldWands: {
            const CStoredClassVersions versions({CurrentBoardVersion(), {kBoardFuzzWandClass, kBoardFuzzOldWandVersion}});
            return board.LoadFromStream(&file);
        }
        case kBoardFuzzOldLabels: {
            const COldLabelFile older;
            return board.LoadFromStream(&file);
        }
        case kBoardFuzzInlinePictures: {
            const CImportFormatVersionScope older(kBoardFuzzInlinePictureVersion);
            return board.LoadForPaste(&file);
        }
        default:
            return board.LoadLegacyGraph(&file);
        }
    } catch (CException* e) {
        e->Delete();
    }
    // A failed read leaves no element behind; an undo record restores what it held until then.
    if (byForm != kBoardFuzzUndo && byForm != kBoardFuzzLoadedUndo && byForm != kBoardFuzzLoadedRedo &&
        (board.GetElementCount() != 0 || !board.GetObjects().empty() || !board.GetDrawOrder().empty()))
        __builtin_trap();
    return FALSE;
}

// A board that loads is drawn and its elements are hit-tested where they stand.
void DrawBoard(CPgCollect& board)
{
    DrawAndHitTest(&board);
    RECT rc{};
    board.GetBounds(&rc);
    const POINT points[] = {{rc.left + 10, rc.top + 10},
                            {static_cast<LONG>((rc.left + 0LL + rc.right) / 2), static_cast<LONG>((rc.top + 0LL + rc.bottom) / 2)}};
    for (const POINT& pt : points)
        (void)board.HitTestElements(pt, 0);
}

}  // namespace read_board_fuzz

extern "C" int LLVMFuzzerInitialize(int* /*pArgc*/, char*** /*pArgv*/)
{
    PrepareFuzzEnvironment();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* pData, size_t nSize)
{
    const CFuzzInputScope inputScope;
    const CFuzzProcessorLimit limit;
    using namespace read_board_fuzz;
    if (nSize < 1)
        return 0;
    CPgCollect* pBoard = NewFuzzBoard();
    if (pBoard == nullptr)
        __builtin_trap();
    BoardFuzzJournal();
    const BYTE byForm = static_cast<BYTE>(pData[0] % kBoardFuzzFormCount);
    if (ReadBoard(*pBoard, byForm, pData + 1, static_cast<UINT>(nSize - 1))) {
        CTempMemEasyFile saved;
        if (!pBoard->SaveToStream(&saved))
            __builtin_trap();
        const std::vector<BYTE> bytes = BytesOf(*saved.GetMemFile());
        CPgCollect* pAgain = NewFuzzBoard();
        if (!ReadBoard(*pAgain, kBoardFuzzStream, bytes.data(), static_cast<UINT>(bytes.size())))
            __builtin_trap();
        DestroyDrawableObject(pAgain);
        DrawBoard(*pBoard);
    }
    DestroyDrawableObject(pBoard);
    return 0;
}
