/*
 * Lets the creation tool start and adjust elements on a geometry board. Each call casts the tool's
 * generic drawable to CPgCollect; a null or another kind of object gives FALSE, null, 0 or no
 * action. Starting an element rewrites the board's own creation record from the tool's record,
 * sets the class and then asks the board to begin, while the class and block setters change that
 * same board state between starts.
 */
#include "view/CreateBoardSite.h"

#include <algorithm>
#include <type_traits>

#include "Pg/board/PgBase.h"
#include "Pg/board/PgCollect.h"
#include "Pg/board/PgCreateParams.h"
#include "Pg/PgElementSites.h"

namespace create_board_site {

// The text is cut to N - 1 units, which leaves room for the terminator: "ABCDE" into a four-unit
// target gives "ABC" and a zero. The M bound also ends the scan in a source that has no
// terminator.
template <size_t N, size_t M>
void CopyLabelText(WCHAR (&target)[N], const WCHAR (&source)[M])
{
    size_t nLength = 0;
    while (nLength < M && nLength + 1 < N && source[nLength] != 0)
        ++nLength;
    // Zeroing the whole target terminates the text and leaves no old units behind it.
    std::fill(std::begin(target), std::end(target), WCHAR(0));
    std::copy(source, source + nLength, target);
}

// The board's record from the tool's: the class, the first option, the count, the start and
// end of a snapped creation, the label font and texts.
void FillBoardRecord(PgCreateParams* pRecord, const ObjCreateParams& params)
{
    *pRecord = PgCreateParams{};
    pRecord->wImplClass = static_cast<WORD>(params.nClass);
    pRecord->nOption = params.anOptions[0];
    pRecord->pExtra = params.pExtra;
    // The parameters and the count the arming command set; -1 is a slot it left alone.
    auto take = [](LONG nSlot, auto* pField) {
        // A skipped slot keeps the default that the reset above gave the field; other values are
        // cast to the field's own type.
        if (nSlot != -1)
            *pField = static_cast<std::remove_reference_t<decltype(*pField)>>(nSlot);
    };
    take(params.anOptions[1], &pRecord->nSecond);
    take(params.anOptions[2], &pRecord->nThird);
    take(params.anOptions[3], &pRecord->nDenominator);
    pRecord->nClassWord = params.nCount;
    pRecord->ptClick = params.ptStart;
    pRecord->ptSecond = params.ptEnd;
    pRecord->label.font = params.lfLabel;
    pRecord->label.dwFlags = kMarkSizeToText;
    CopyLabelText(pRecord->label.szText, params.szFirstLabel);
    CopyLabelText(pRecord->label.szSubscript, params.szLabel2);
    CopyLabelText(pRecord->label.szSuperscript, params.szLabel3);
    // A picture reads its file from the tool's record, which outlives the creation.
    if (params.nClass == kPgClassPicture)
        pRecord->pExtra = const_cast<WCHAR*>(params.szItemPath);
}

} // namespace create_board_site

BOOL CPgCreateBoardSite::HasFrameFlag(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr && pCollect->HasFrameFlag() ? TRUE : FALSE;
}

BOOL CPgCreateBoardSite::BeginCreateElement(CDrawableObj* pBoard, ObjCreateParams* pParams)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    if (pCollect == nullptr || pParams == nullptr)
        return FALSE;
    PgCreateParams& record = pCollect->GetCreationRecord();
    // This resets the whole record, so a block set earlier through SetElementBlock gives way to
    // the tool's pExtra.
    create_board_site::FillBoardRecord(&record, *pParams);
    // The class is read back from the record, already narrowed to a WORD, and set before the board
    // begins.
    pCollect->SetCreationClass(record.wImplClass);
    return pCollect->BeginCreation(&record) != nullptr ? TRUE : FALSE;
}

CDocObject* CPgCreateBoardSite::GetMultiClickElement(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr ? pCollect->GetMultiClickElement() : nullptr;
}

void CPgCreateBoardSite::SetElementClass(CDrawableObj* pBoard, LONG nClass)
{
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pCollect->SetCreationClass(static_cast<WORD>(nClass));
}

void CPgCreateBoardSite::SetElementBlock(CDrawableObj* pBoard, void* pBlock)
{
    if (auto* pCollect = dynamic_cast<CPgCollect*>(pBoard))
        pCollect->GetCreationRecord().pExtra = pBlock;
}

int CPgCreateBoardSite::GetElementCount(CDrawableObj* pBoard)
{
    auto* pCollect = dynamic_cast<CPgCollect*>(pBoard);
    return pCollect != nullptr ? static_cast<int>(pCollect->GetObjects().size()) : 0;
}
