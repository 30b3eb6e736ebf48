#pragma once
// The compiler behind CompileFormula. It walks the formula from its end toward
// its start, splitting each expression at its rightmost operator of the lowest
// level, so that every level is left-associative, and collects the entries in
// reverse postfix order; the first error met stops it.

#include <cstddef>
#include <string_view>
#include <vector>

#include "mathkit/FormulaImage.h"

class CFormulaCompiler {
public:
    CFormulaCompiler(const char* pszText, char* message, int* pErrorOffset);
    CFormulaCompiler(const CFormulaCompiler&) = delete;
    CFormulaCompiler& operator=(const CFormulaCompiler&) = delete;

    // Each step returns false after reporting its error; Code() then holds it.
    [[nodiscard]] bool ReadNames(const char* pszNames);
    [[nodiscard]] bool CheckCharacters();
    [[nodiscard]] bool CompileText();

    int Code() const { return m_nCode; }
    // The entries in reverse postfix order.
    const std::vector<FORMULA_ENTRY>& Entries() const { return m_arrEntries; }

    // Report an error with its code, fixed text and offset (-1: none), the
    // second followed by the characters nQuoted..nQuotedEnd of the formula.
    // Both return false.
    bool Fail(int nCode, const char* pszFixed, int nOffset = -1);
    bool FailQuoted(int nCode, const char* pszFixed, int nOffset, std::size_t nQuoted,
                    std::size_t nQuotedEnd);

private:
    bool CompileExpression(std::size_t nBegin, std::size_t nEnd, bool bGroupStart, int nFirstLevel);
    bool CompileOperand(std::size_t nBegin, std::size_t nEnd);
    bool CompileGroup(std::size_t nBegin, std::size_t nClose, std::size_t nEnd);
    bool CompileArguments(std::size_t nOpen, std::size_t nClose, std::size_t* pnLastEnd);
    bool CompileLeaf(std::size_t nBegin, std::size_t nEnd);

    // The rightmost operator of level nFirstLevel or above (1: + -, 2: * / %,
    // 3: ^) at the top of the range; false when there is none.
    bool FindSplit(std::size_t nBegin, std::size_t nEnd, bool bGroupStart, int nFirstLevel,
                   std::size_t* pnPos, int* pnLevel) const;
    bool IsBinaryPlusMinus(std::size_t nBegin, std::size_t nPos, bool bGroupStart) const;
    std::size_t CountTopLevelCommas(std::size_t nBegin, std::size_t nEnd) const;
    std::size_t SkipBlanks(std::size_t nPos, std::size_t nEnd) const;
    std::size_t TrimBlanks(std::size_t nBegin, std::size_t nEnd) const;
    int FindVariable(std::string_view name) const;
    bool IsNumberTwo(std::size_t nFirst, std::size_t nEnd) const;

    std::size_t Emit(FormulaOp op);
    void EmitNumber(double dValue);
    void EmitVariable(int nIndex);

    const char* m_pText;
    std::size_t m_nLength = 0;
    char* m_pMessage;
    int* m_pErrorOffset;
    int m_nCode = 0;
    std::vector<std::string_view> m_arrNames;
    // For each parenthesis, the position of its partner.
    std::vector<std::size_t> m_arrPartner;
    std::vector<FORMULA_ENTRY> m_arrEntries;
};
