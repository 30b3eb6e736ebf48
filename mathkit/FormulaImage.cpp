// CompileFormula: the compiled image, its size probe and its stack check.
#include "mathkit/Formula.h"

#include <cstdint>
#include <cstring>
#include <vector>

#include "mathkit/FormulaCompiler.h"
#include "mathkit/FormulaErrors.h"
#include "mathkit/FormulaImage.h"

namespace FormulaImageDetail {

// Larger values are held at INT32_MAX instead of wrapping to a negative size. The copy asks no
// alignment of the image.
void WriteFirstWord(void* pImage, std::int64_t nValue)
{
    const std::int32_t nWord = nValue > INT32_MAX ? INT32_MAX : static_cast<std::int32_t>(nValue);
    std::memcpy(pImage, &nWord, sizeof nWord);
}

// Numbers and variables add a pending value, two-operand operations take one;
// the image must keep at least one pending value and end with exactly one.
bool PassesStackCheck(const std::vector<FORMULA_ENTRY>& arrReversed)
{
    // The list is in reverse order of evaluation, so it is walked from its end. For x 2 + the
    // depth goes 1, 2, 1 and passes; an operation with one operand leaves it unchanged.
    int nDepth = 0;
    for (std::size_t k = arrReversed.size(); k-- > 0;) {
        const FORMULA_ENTRY& entry = arrReversed[k];
        if (entry.nKind != kFormulaEntryOperation) ++nDepth;
        else if (IsBinaryFormulaOp(entry.u.nOperation)) --nDepth;
        if (nDepth < 1 || nDepth > kFormulaMaxStackDepth) return false;
    }
    return nDepth == 1;
}

// Stamps of this run's compilations; 0 is no stamp.
std::uint32_t g_nLastStamp = 0;

void StampLastEntry(BYTE* pLast)
{
    std::int32_t nKind = 0;
    std::memcpy(&nKind, pLast, sizeof nKind);
    if (nKind != kFormulaEntryOperation) return;
    // When the counter wraps to 0 it steps on to 1, since 0 means no stamp.
    if (++g_nLastStamp == 0) ++g_nLastStamp;
    std::memcpy(pLast + kFormulaStampOffset, &g_nLastStamp, sizeof g_nLastStamp);
}

}  // namespace FormulaImageDetail

int CompileFormula(void* pImage, unsigned int nImageBytes, const char* text, char* message, int* pErrorOffset,
                   const char* names)
{
    if (message != nullptr) message[0] = '\0';
    if (pErrorOffset != nullptr) *pErrorOffset = -1;
    // An image too small to hold even its size word is only compiled.
    const bool bHasSizeWord = pImage != nullptr && nImageBytes >= sizeof(std::int32_t);
    // One entry's size is set aside for the header. Without an image, or with one shorter than the
    // header, no entry fits.
    const std::size_t nCapacity = pImage != nullptr && nImageBytes >= kFormulaHeaderBytes
                                      ? nImageBytes / kFormulaEntryBytes - 1
                                      : 0;
    // This value remains only when the names or characters are refused; once the text has been
    // compiled, with or without success, the needed size replaces it.
    if (bHasSizeWord) FormulaImageDetail::WriteFirstWord(pImage, (nImageBytes / 16) * 2);

    CFormulaCompiler compiler(text, message, pErrorOffset);
    if (!compiler.ReadNames(names) || !compiler.CheckCharacters()) return compiler.Code();
    const bool bCompiled = compiler.CompileText();
    const std::vector<FORMULA_ENTRY>& arrEntries = compiler.Entries();
    const std::int64_t nNeeded =
        kFormulaHeaderBytes + static_cast<std::int64_t>(kFormulaEntryBytes) * static_cast<std::int64_t>(arrEntries.size());
    // Written before the capacity test, so a caller can pass a buffer of just this word, get
    // kFormulaImageTooSmall and read the size to allocate.
    if (bHasSizeWord) FormulaImageDetail::WriteFirstWord(pImage, nNeeded);
    if (!bCompiled) return compiler.Code();
    // With a capacity of 0, a formula of one or more entries stops here, before anything is copied
    // through a null image.
    if (arrEntries.size() > nCapacity || nNeeded > INT32_MAX) {
        SetFormulaMessage(message, FormulaText::kImageTooSmall);
        return kFormulaImageTooSmall;
    }

    BYTE* pOut = static_cast<BYTE*>(pImage) + kFormulaHeaderBytes;
    // Copying from the end puts the entries in evaluation order and leaves pOut just past the last
    // one, where the stamping below expects it.
    for (std::size_t k = arrEntries.size(); k-- > 0; pOut += kFormulaEntryBytes)
        std::memcpy(pOut, &arrEntries[k], kFormulaEntryBytes);
    // The entries are already in the image at this point, so the return code, not the image's
    // contents, tells whether it may be used.
    if (!FormulaImageDetail::PassesStackCheck(arrEntries)) {
        SetFormulaMessage(message, FormulaText::kTooDeep);
        return kFormulaSyntaxError;
    }
    // A formula of a single number or variable gets no stamp.
    if (arrEntries.size() > 1) FormulaImageDetail::StampLastEntry(pOut - kFormulaEntryBytes);
    if (message != nullptr) message[0] = '\0';
    return kFormulaOk;
}
