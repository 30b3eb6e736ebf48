// EvaluateFormulaBlock: the formula evaluated at many points in one call, with
// the result and code of each point exactly those of EvaluateFormula. The
// usual point runs in a block of the image's decoded program; a point that
// the block marks is evaluated on its own, so that its code, message and
// result come from the point form itself.
#include "mathkit/Formula.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

#include "mathkit/FormulaBlock.h"

namespace FormulaBlockEvaluatorDetail {

// The block layout of the image evaluated last.
CFormulaBlockProgram g_blockProgram;

struct BlockCall {
    const void* pImage;
    const double* const* pVariableArrays;
    int nVariables;
    double* pResults;
    int* pCodes;
    char* message;
    int nFirstCode = kFormulaOk;
};

// Evaluates point i on its own, as the point form would in a loop over the
// points, into *pResult and *pCode.
void EvaluatePoint(BlockCall& call, int i, double* pResult, int* pCode)
{
    double arrValues[kFormulaMaxVariables];
    const double* pSlots = FormulaEvaluatorDetail::ArraySlots();
    for (int k = 0; k < call.nVariables; ++k) {
        const double* pArray = call.pVariableArrays[k];
        arrValues[k] = pArray != nullptr ? pArray[i] : pSlots[k];
    }
    char szMessage[kFormulaMessageSize];
    *pCode = EvaluateFormula(call.pImage, pResult, szMessage, call.nVariables, arrValues);
    if (*pCode == kFormulaOk || call.nFirstCode != kFormulaOk) return;
    call.nFirstCode = *pCode;
    if (call.message != nullptr) std::memcpy(call.message, szMessage, sizeof szMessage);
}

void EvaluateEachPoint(BlockCall& call, int nPoints)
{
    for (int i = 0; i < nPoints; ++i) {
        double dResult = 0.0;
        int nCode = kFormulaOk;
        EvaluatePoint(call, i, &dResult, &nCode);
        if (call.pResults != nullptr) call.pResults[i] = dResult;
        if (call.pCodes != nullptr) call.pCodes[i] = nCode;
    }
}

// Each block is read whole before its results are written, so that the
// results may take the place of a variable's array.
void EvaluateInBlocks(BlockCall& call, const CFormulaProgram& program, int nPoints)
{
    double arrResults[kFormulaBlockSize];
    int arrCodes[kFormulaBlockSize];
    std::uint64_t arrRecheck[kFormulaBlockSize];
    // The slots end as the point form leaves them: with the last point's values.
    double arrLastValues[kFormulaMaxVariables];
    const double* pSlots = FormulaEvaluatorDetail::ArraySlots();
    for (int k = 0; k < call.nVariables; ++k) {
        const double* pArray = call.pVariableArrays[k];
        arrLastValues[k] = pArray != nullptr ? pArray[nPoints - 1] : pSlots[k];
    }
    g_blockProgram.Prepare(program, pSlots, call.pVariableArrays, call.nVariables);
    for (int nFirst = 0; nFirst < nPoints; nFirst += kFormulaBlockSize) {
        const int nCount = std::min(kFormulaBlockSize, nPoints - nFirst);
        g_blockProgram.Run(nFirst, nCount, arrResults, arrRecheck);
        std::fill(arrCodes, arrCodes + nCount, kFormulaOk);
        std::uint64_t nAny = 0;
        for (int i = 0; i < nCount; ++i) nAny |= arrRecheck[i];
        for (int i = 0; nAny != 0 && i < nCount; ++i) {
            if (arrRecheck[i] != 0) [[unlikely]]
                EvaluatePoint(call, nFirst + i, &arrResults[i], &arrCodes[i]);
        }
        if (call.pResults != nullptr) std::copy(arrResults, arrResults + nCount, call.pResults + nFirst);
        if (call.pCodes != nullptr) std::copy(arrCodes, arrCodes + nCount, call.pCodes + nFirst);
    }
    std::copy(arrLastValues, arrLastValues + call.nVariables, FormulaEvaluatorDetail::ArraySlots());
}

}  // namespace FormulaBlockEvaluatorDetail

int EvaluateFormulaBlock(const void* pImage, const double* const* pVariableArrays, int nVariables, int nPoints,
                         double* pResults, int* pCodes, char* message)
{
    using namespace FormulaBlockEvaluatorDetail;
    if (message != nullptr) message[0] = '\0';
    if (nPoints <= 0) return kFormulaOk;
    if (pVariableArrays == nullptr) nVariables = 0;
    BlockCall call{pImage, pVariableArrays, std::clamp(nVariables, 0, kFormulaMaxVariables), pResults, pCodes,
                   message};
    std::int32_t nSize = 0;
    if (pImage != nullptr) std::memcpy(&nSize, pImage, sizeof nSize);
    const CFormulaProgram* pProgram = nullptr;
    if (nSize >= kFormulaHeaderBytes + kFormulaEntryBytes)
        pProgram = FormulaEvaluatorDetail::FindArrayProgram(pImage, nSize);
    if (pProgram != nullptr) EvaluateInBlocks(call, *pProgram, nPoints);
    else EvaluateEachPoint(call, nPoints);
    return call.nFirstCode;
}
