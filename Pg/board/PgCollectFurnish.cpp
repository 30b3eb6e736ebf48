// What a new board brings with it (its two axes, their marks and the origin) and the text
// marks the board makes for its elements: automatic letter labels and the label texts.

#include "Pg/board/PgCollect.h"

#include <algorithm>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/board/PgDragRecord.h"
#include "Pg/PgElementSites.h"
#include "Pg/board/PgInterface.h"
#include "Pg/board/PgLineIFBase.h"
// FIXME: the board reaches the marks and labels; needs a label interface the board declares (place, relay text, furnish) that the marks implement.
#include "Pg/shapes/PgMarkIF.h"
#include "Pg/PgStream.h"
#include "framework/EasyFile.h"
#include "framework/UndoRedo.h"

namespace pg_collect_furnish {

constexpr WORD kClassLineCross = 10105;
constexpr SIZE kAxisMarkOffset = {50, -200};
constexpr SIZE kOriginMarkOffset = {10, -30};
constexpr int kUndoKindMarkAdded = 23;
constexpr int kUndoKindElementsAdded = 13;
constexpr int kUndoKindFirstElements = 9;

void CopyText(WCHAR* pszTarget, size_t nCapacity, const CString& strText, size_t nMaxLength)
{
    const size_t nLength = std::min({static_cast<size_t>(strText.GetLength()), nMaxLength, nCapacity - 1});
    std::copy(strText.GetString(), strText.GetString() + nLength, pszTarget);
    std::fill(pszTarget + nLength, pszTarget + nCapacity, WCHAR(0));
}

} // namespace pg_collect_furnish

// ---- A new board

void CPgCollect::FurnishNewBoard()
{
    using namespace pg_collect_furnish;
    (void)AppendAxisWithMark(0, u"x");
    (void)AppendAxisWithMark(1, u"y");
    if (m_arrObjects.size() >= 3) {
        PgCreateParams origin;
        origin.wImplClass = kClassLineCross;
        CPgBase* pOrigin = MakeElement(&origin, {m_arrObjects[0], m_arrObjects[2]});
        if (pOrigin != nullptr) {
            AppendElement(pOrigin);
            (void)AppendMark(pOrigin, u"O", kOriginMarkOffset);
        }
    }
    m_wLabelLetter = 'A';
    RecomputeAll();
}

// The axis, then its name beside its positive end.
CPgBase* CPgCollect::AppendAxisWithMark(WORD wSelector, const WCHAR* pszName)
{
    CPgBase* pAxis = MakeAxis(wSelector);
    if (pAxis == nullptr)
        return nullptr;
    AppendElement(pAxis);
    if (auto* pLine = dynamic_cast<CPgLineIFBase*>(pAxis->GetImpl()))
        (void)AppendMark(pLine->GetEndPoint(), pszName, pg_collect_furnish::kAxisMarkOffset);
    return pAxis;
}

CPgBase* CPgCollect::AppendMark(CPgBase* pTarget, const WCHAR* pszName, SIZE szOffset)
{
    if (pTarget == nullptr)
        return nullptr;
    PgCreateParams mark;
    mark.wImplClass = kPgClassTextMark;
    mark.label = GetDefaultMarkStyle();
    SetMarkName(CString(pszName), &mark.label);
    CPgBase* pMark = MakeElement(&mark, {pTarget});
    if (pMark == nullptr)
        return nullptr;
    PgDragRecord drag;
    drag.szStep = drag.szTotal = szOffset;
    pMark->GetImpl()->MoveStep(&drag);
    AppendElement(pMark);
    return pMark;
}

// ---- Marks

CPgBase* CPgCollect::CreateMarkFor(CPgBase* pHandle, BOOL bWithLabel)
{
    if (pHandle == nullptr || FindMarkOf(pHandle) != nullptr || IsPendingMarkOf(pHandle))
        return nullptr;
    PgCreateParams mark;
    mark.wImplClass = kPgClassTextMark;
    mark.label = GetCreationRecord().label;
    if (mark.label.font.lfFaceName[0] == 0)
        mark.label = GetDefaultMarkStyle();
    if (bWithLabel) {
        CString strLetter;
        CString strSuffix;
        GetNextLabel(strLetter, strSuffix);
        SetMarkName(strLetter, &mark.label);
        pg_collect_furnish::CopyText(mark.label.szSubscript, kMarkScriptLength, strSuffix, kMarkScriptLength - 1);
        AdvanceLabelLetter();
    }
    return MakeElement(&mark, {pHandle});
}

CPgBase* CPgCollect::CreateRichTextMarkFor(CPgBase* pHandle, const CString& strText)
{
    if (pHandle == nullptr || FindMarkOf(pHandle) != nullptr || IsPendingMarkOf(pHandle))
        return nullptr;
    PgCreateParams mark;
    mark.wImplClass = kPgClassTextMark;
    mark.label = GetDefaultMarkStyle();
    mark.label.dwFlags = kMarkHasTextObject | kMarkSizeToText;
    CPgBase* pMark = MakeElement(&mark, {pHandle});
    if (auto* pImpl = dynamic_cast<CPgMarkIF*>(pMark != nullptr ? pMark->GetImpl() : nullptr))
        pImpl->SetRichText(strText);
    return pMark;
}

CPgInterface* CPgCollect::EnsureMarkFor(CPgBase* pHandle)
{
    using namespace pg_collect_furnish;
    if (CPgInterface* pMark = FindMarkOf(pHandle))
        return pMark;
    CPgBase* pMark = CreateMarkFor(pHandle, TRUE);
    if (pMark == nullptr)
        return nullptr;
    if (CUndoRedo* pJournal = GetUndoRedo(GetDocument())) {
        pJournal->BeginRecord(kUndoKindMarkAdded);
        CEasyFile* pFile = pJournal->GetCurrentFile();
        pFile->WriteLong(m_nPageIndex);
        const ULONGLONG nOffsetAt = PgPosition(pFile);
        pFile->WriteLong(0);
        // The merge part of one board: its count, its id and its state.
        pFile->WriteLong(1);
        pFile->WriteLong(m_nObjectId);
        SaveUndoState(kUndoKindBoardsMerged);
        const LONG nPartB = static_cast<LONG>(PgPosition(pFile));
        pFile->WriteAt(static_cast<int>(nOffsetAt), &nPartB, sizeof(nPartB));
        pFile->WriteLong(m_nObjectId);
        SaveUndoState(kUndoKindElementsAdded);
        pFile->WriteLong(1);
        pMark->SaveUndoState(kUndoKindFirstElements);
        pJournal->CommitRecord();
    }
    AppendElement(pMark);
    return pMark->GetImpl();
}

void CPgCollect::SetMarkName(const CString& strName, MarkLabelRecord* pStyle)
{
    if (pStyle == nullptr)
        return;
    pg_collect_furnish::CopyText(pStyle->szText, kMarkTextLength, strName, kMarkNameMaxLength);
    std::fill(std::begin(pStyle->szSuperscript), std::end(pStyle->szSuperscript), WCHAR(0));
    std::fill(std::begin(pStyle->szSubscript), std::end(pStyle->szSubscript), WCHAR(0));
}

void CPgCollect::FormatMarkLabel(CString& strOut, const MarkLabelRecord& style)
{
    strOut = CString(style.szText);
    strOut += u"[";
    strOut += CString(style.szSubscript);
    strOut += u"][";
    strOut += CString(style.szSuperscript);
    strOut += u"]";
    if (strOut.GetLength() >= 4 && strOut.Right(4) == CString(u"[][]"))
        strOut = strOut.Left(strOut.GetLength() - 4);
}
