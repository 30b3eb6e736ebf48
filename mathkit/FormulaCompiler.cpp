/*
 * Turns the text of a formula into a list of entries in which an operator stands before its
 * operands, the right operand first. CheckCharacters has to succeed before CompileText, because
 * the walk jumps over groups with the table of partners filled there; names must be read earlier
 * too if the formula uses variables. CompileExpression splits a range at an operator and hands
 * what cannot be split to CompileOperand, which chooses between a group and a leaf; groups and
 * call arguments lead back to CompileExpression. Ranges exclude their end.
 */
#include "mathkit/FormulaCompiler.h"

#include <cstring>

#include "mathkit/Formula.h"
#include "mathkit/FormulaErrors.h"
#include "mathkit/FormulaFunctions.h"
#include "mathkit/FormulaScanner.h"

namespace FormulaCompilerDetail {

// Deeper nesting than this is refused before the recursive walk starts, so
// that no formula can exhaust the program's stack.
constexpr int kMaxParenthesisDepth = 512;

bool IsAsciiLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAsciiDigit(char c) { return c >= '0' && c <= '9'; }
bool IsIdentifierStart(char c) { return IsAsciiLetter(c) || c == '_'; }

bool IsAllowedCharacter(char c)
{
    return IsAsciiLetter(c) || IsAsciiDigit(c) || IsFormulaBlank(c) || std::strchr("_%*+,-/^().", c) != nullptr;
}

// Characters after which a + or - is the sign of what follows.
bool IsOperatorOrComma(char c) { return c != '\0' && std::strchr("%*+,-/^", c) != nullptr; }

bool IsExponentLetter(char c) { return c == 'e' || c == 'E' || c == 'd' || c == 'D'; }

}  // namespace FormulaCompilerDetail

// The text is not copied, so it must outlive the compiler. A null text counts as an empty one, and
// message and pErrorOffset may be null.
CFormulaCompiler::CFormulaCompiler(const char* pszText, char* message, int* pErrorOffset)
    : m_pText(pszText != nullptr ? pszText : ""), m_pMessage(message), m_pErrorOffset(pErrorOffset)
{
    m_nLength = std::strlen(m_pText);
}

bool CFormulaCompiler::Fail(int nCode, const char* pszFixed, int nOffset)
{
    SetFormulaMessage(m_pMessage, pszFixed);
    if (m_pErrorOffset != nullptr) *m_pErrorOffset = nOffset;
    m_nCode = nCode;
    return false;
}

bool CFormulaCompiler::FailQuoted(int nCode, const char* pszFixed, int nOffset, std::size_t nQuoted,
                                  std::size_t nQuotedEnd)
{
    SetFormulaMessage(m_pMessage, pszFixed, m_pText + nQuoted, nQuotedEnd - nQuoted);
    if (m_pErrorOffset != nullptr) *m_pErrorOffset = nOffset;
    m_nCode = nCode;
    return false;
}

// Names are kept as views into pszNames, so that string must live until CompileText is done. The
// position in the list becomes the variable's index: "x y" gives x 0 and y 1. Names beyond
// kFormulaMaxVariables are neither read nor checked.
bool CFormulaCompiler::ReadNames(const char* pszNames)
{
    if (pszNames == nullptr) return true;
    const char* p = pszNames;
    while (m_arrNames.size() < static_cast<std::size_t>(kFormulaMaxVariables)) {
        while (*p == ' ') ++p;
        if (*p == '\0') break;
        if (!FormulaCompilerDetail::IsIdentifierStart(*p)) {
            SetFormulaMessage(m_pMessage, FormulaText::kIdentifierFirstChar, p, 1);
            m_nCode = kFormulaSyntaxError;
            return false;
        }
        const char* pStart = p;
        while (*p != '\0' && *p != ' ') ++p;
        m_arrNames.emplace_back(pStart, static_cast<std::size_t>(p - pStart));
    }
    return true;
}

bool CFormulaCompiler::CheckCharacters()
{
    int nDepth = 0;
    int nMaxDepth = 0;
    for (std::size_t i = 0; i < m_nLength; ++i) {
        const char c = m_pText[i];
        if (!FormulaCompilerDetail::IsAllowedCharacter(c))
            return FailQuoted(kFormulaSyntaxError, FormulaText::kCharacterNotAllowed, static_cast<int>(i), i, i + 1);
        // A depth below zero is seen at the character after the ')' that caused it, or by the test
        // after the loop if none follows. Without this test ")(" would end at depth 0, and the
        // pairing below would take back() of an empty stack.
        if (nDepth < 0) return Fail(kFormulaUnpairedParenthesis, FormulaText::kUnpairedParenthesis);
        if (c == '(' && ++nDepth > nMaxDepth) nMaxDepth = nDepth;
        if (c == ')') --nDepth;
        if (c == ',' && nDepth == 0) return Fail(kFormulaSyntaxError, FormulaText::kWrongComma, static_cast<int>(i));
    }
    if (nDepth != 0) return Fail(kFormulaUnpairedParenthesis, FormulaText::kUnpairedParenthesis);
    if (nMaxDepth > FormulaCompilerDetail::kMaxParenthesisDepth)
        return Fail(kFormulaSyntaxError, FormulaText::kTooDeep);

    // The parentheses are balanced now: pair them once for the walk.
    m_arrPartner.assign(m_nLength, 0);
    // Positions of the groups still open, the innermost last. For "(a*(b))" the ')' at 5 pairs
    // with 3, and the one at 6 with 0.
    std::vector<std::size_t> arrOpen;
    for (std::size_t i = 0; i < m_nLength; ++i) {
        if (m_pText[i] == '(') arrOpen.push_back(i);
        if (m_pText[i] != ')') continue;
        m_arrPartner[i] = arrOpen.back();
        m_arrPartner[arrOpen.back()] = i;
        arrOpen.pop_back();
    }
    return true;
}

bool CFormulaCompiler::CompileText()
{
    return CompileExpression(0, m_nLength, /*bGroupStart=*/true, 1);
}

std::size_t CFormulaCompiler::SkipBlanks(std::size_t nPos, std::size_t nEnd) const
{
    while (nPos < nEnd && IsFormulaBlank(m_pText[nPos])) ++nPos;
    return nPos;
}

std::size_t CFormulaCompiler::TrimBlanks(std::size_t nBegin, std::size_t nEnd) const
{
    while (nEnd > nBegin && IsFormulaBlank(m_pText[nEnd - 1])) --nEnd;
    return nEnd;
}

// Tells an operator from a sign by what stands before it, blanks skipped: in "a--b" the first
// minus follows a and is binary, the second follows an operator and belongs to b. At the start of
// the range it is a sign as well.
bool CFormulaCompiler::IsBinaryPlusMinus(std::size_t nBegin, std::size_t nPos, bool bGroupStart) const
{
    if (bGroupStart && nPos == nBegin) return false;
    // The sign of an exponent: "1e-3", "2.d+1".
    if (nPos >= 2 && FormulaCompilerDetail::IsExponentLetter(m_pText[nPos - 1]) &&
        (FormulaCompilerDetail::IsAsciiDigit(m_pText[nPos - 2]) || m_pText[nPos - 2] == '.'))
        return false;
    std::size_t j = nPos;
    while (j > nBegin && IsFormulaBlank(m_pText[j - 1])) --j;
    return j > nBegin && !FormulaCompilerDetail::IsOperatorOrComma(m_pText[j - 1]);
}

// Scans from the right. A binary + or - ends the search at once, since level 1 binds loosest; the
// rightmost operators of levels 2 and 3 are remembered until the scan shows that nothing looser
// stands to their left. In "a+b^c*d" the * is noted, then the ^, and the + is returned.
bool CFormulaCompiler::FindSplit(std::size_t nBegin, std::size_t nEnd, bool bGroupStart, int nFirstLevel,
                                 std::size_t* pnPos, int* pnLevel) const
{
    bool bMul = false;
    bool bPow = false;
    std::size_t nMul = 0;
    std::size_t nPow = 0;
    for (std::size_t i = nEnd; i-- > nBegin;) {
        const char c = m_pText[i];
        if (c == ')') {
            i = m_arrPartner[i];
            continue;
        }
        // The first character of a group has no left operand, so a sign there stays with the
        // operand.
        if (bGroupStart && i == nBegin) break;
        if ((c == '+' || c == '-') && nFirstLevel <= 1 && IsBinaryPlusMinus(nBegin, i, bGroupStart)) {
            *pnPos = i;
            *pnLevel = 1;
            return true;
        }
        if ((c == '*' || c == '/' || c == '%') && nFirstLevel <= 2 && !bMul) {
            bMul = true;
            nMul = i;
            // The caller has ruled out level 1 in this range, so nothing further left can change
            // the choice.
            if (nFirstLevel == 2) break;
        }
        if (c == '^' && !bPow) {
            bPow = true;
            nPow = i;
            if (nFirstLevel == 3) break;
        }
    }
    if (bMul) {
        *pnPos = nMul;
        *pnLevel = 2;
        return true;
    }
    if (bPow) {
        *pnPos = nPow;
        *pnLevel = 3;
        return true;
    }
    return false;
}

namespace FormulaCompilerDetail {

FormulaOp BinaryOperation(char c)
{
    switch (c) {
    case '+': return kOpAdd;
    case '-': return kOpSub;
    case '*': return kOpMul;
    case '/': return kOpDiv;
    case '%': return kOpMod;
    default: return kOpPow;
    }
}

}  // namespace FormulaCompilerDetail

// Emitting the operator, then the right operand, then the left gives the reverse postfix order:
// "a-b*c" becomes - * c b a. A sign belongs to its operand and so binds tighter than ^: "-x^2"
// squares the negated x.
bool CFormulaCompiler::CompileExpression(std::size_t nBegin, std::size_t nEnd, bool bGroupStart, int nFirstLevel)
{
    // The left operand keeps the range's start and loops here; the right one
    // holds no operator of the split's level, so it starts one level higher.
    for (;;) {
        std::size_t nPos = 0;
        int nLevel = 0;
        if (!FindSplit(nBegin, nEnd, bGroupStart, nFirstLevel, &nPos, &nLevel)) return CompileOperand(nBegin, nEnd);
        const std::size_t nOperation = Emit(FormulaCompilerDetail::BinaryOperation(m_pText[nPos]));
        const std::size_t nRightFirst = m_arrEntries.size();
        if (!CompileExpression(nPos + 1, nEnd, /*bGroupStart=*/false, nLevel + 1)) return false;
        // x^2 squares instead of calling pow.
        if (m_arrEntries[nOperation].u.nOperation == kOpPow && IsNumberTwo(nRightFirst, m_arrEntries.size()))
            m_arrEntries[nOperation].u.nOperation = kOpSquare;
        // The left operand may hold more operators of the same level: "8-3-2" splits at the second
        // minus, then at the first, which makes it (8-3)-2. Looping instead of recursing keeps the
        // stack flat however long such a chain is.
        nEnd = nPos;
        nFirstLevel = nLevel;
    }
}

bool CFormulaCompiler::CompileOperand(std::size_t nBegin, std::size_t nEnd)
{
    const std::size_t nStart = SkipBlanks(nBegin, nEnd);
    for (std::size_t i = nEnd; i-- > nStart;) {
        if (m_pText[i] == ')') return CompileGroup(nStart, i, nEnd);
    }
    return CompileLeaf(nStart, nEnd);
}

// A parenthesised operand whose last ')' is at nClose: plain parentheses or a
// call, with one optional sign before it.
bool CFormulaCompiler::CompileGroup(std::size_t nStart, std::size_t nClose, std::size_t nEnd)
{
    if (SkipBlanks(nClose + 1, nEnd) != nEnd)
        return FailQuoted(kFormulaSyntaxError, FormulaText::kOperatorAfterParenthesis, static_cast<int>(nClose + 1),
                          nClose + 1, nEnd);
    const std::size_t nOpen = m_arrPartner[nClose];
    if (nOpen < nStart || m_pText[nOpen] != '(')
        return Fail(kFormulaUnpairedParenthesis, FormulaText::kUnmatchedParenthesis);

    // What stands between the optional sign and the '(' is the function's name, without the blanks
    // around it. In "- sin (x)" that is "sin"; in "-(x)" it is empty, which means plain
    // parentheses.
    std::size_t nName = nStart;
    const bool bNegate = m_pText[nName] == '-';
    if (m_pText[nName] == '-' || m_pText[nName] == '+') nName = SkipBlanks(nName + 1, nOpen);
    const std::size_t nNameEnd = TrimBlanks(nName, nOpen);
    const std::size_t nCommas = CountTopLevelCommas(nOpen + 1, nClose);

    if (nName == nNameEnd) {
        if (nCommas != 0)
            return Fail(kFormulaSyntaxError, FormulaText::kCommaInParentheses, static_cast<int>(nOpen + 1));
        if (bNegate) Emit(kOpNeg);
        return CompileExpression(nOpen + 1, nClose, /*bGroupStart=*/true, 1);
    }
    const FormulaFunction* pFunction = FindFormulaFunction(m_pText + nName, nNameEnd - nName);
    if (pFunction == nullptr)
        return FailQuoted(kFormulaUnknownFunction, FormulaText::kUnknownFunction, static_cast<int>(nName), nName,
                          nNameEnd);
    if (nCommas != static_cast<std::size_t>(pFunction->nCommas))
        return FailQuoted(kFormulaWrongArgumentCount, FormulaText::kWrongArgumentCount, static_cast<int>(nName), nName,
                          nNameEnd);
    if (bNegate) Emit(kOpNeg);
    const std::size_t nOperation = Emit(pFunction->nOperation);
    // The last argument is compiled first, so its entries start right after the operation, and
    // CompileArguments reports where they end. With kOpPow and the arguments x and 2, the range
    // holds just the 2.
    const std::size_t nLastFirst = m_arrEntries.size();
    std::size_t nLastEnd = nLastFirst;
    if (!CompileArguments(nOpen, nClose, &nLastEnd)) return false;
    if (pFunction->nOperation == kOpPow && IsNumberTwo(nLastFirst, nLastEnd))
        m_arrEntries[nOperation].u.nOperation = kOpSquare;
    return true;
}

// True when the operand came out as the single number 2: "x^(2)" qualifies, "x^(1+1)" with its
// three entries does not. The callers change just the operation; the entry of the 2 stays in the
// list.
bool CFormulaCompiler::IsNumberTwo(std::size_t nFirst, std::size_t nEnd) const
{
    return nEnd == nFirst + 1 && m_arrEntries[nFirst].nKind == kFormulaEntryNumber &&
           m_arrEntries[nFirst].u.dNumber == 2.0;
}

// The arguments of a call, the last one first. A comma that is the first
// character inside the parentheses separates nothing.
bool CFormulaCompiler::CompileArguments(std::size_t nOpen, std::size_t nClose, std::size_t* pnLastEnd)
{
    std::size_t nEnd = nClose;
    bool bLast = true;
    for (std::size_t i = nClose; i-- > nOpen + 1;) {
        if (m_pText[i] == ')') {
            i = m_arrPartner[i];
            continue;
        }
        if (m_pText[i] != ',' || i == nOpen + 1) continue;
        // nEnd is the comma to the right of this argument, or nClose for the last one: "f(a,b,c)"
        // compiles c, then b, and leaves a for the call after the loop.
        if (!CompileExpression(i + 1, nEnd, /*bGroupStart=*/false, 1)) return false;
        if (bLast) *pnLastEnd = m_arrEntries.size();
        bLast = false;
        nEnd = i;
    }
    if (!CompileExpression(nOpen + 1, nEnd, /*bGroupStart=*/true, 1)) return false;
    if (bLast) *pnLastEnd = m_arrEntries.size();
    return true;
}

// A '(' sends i to its partner, so commas of nested calls stay out: in "f(g(a,b),c)" the count for
// f is 1.
std::size_t CFormulaCompiler::CountTopLevelCommas(std::size_t nBegin, std::size_t nEnd) const
{
    std::size_t nCommas = 0;
    for (std::size_t i = nBegin; i < nEnd; ++i) {
        if (m_pText[i] == '(') i = m_arrPartner[i];
        else if (m_pText[i] == ',') ++nCommas;
    }
    return nCommas;
}

// An operand without parentheses: a number, or a variable or constant with
// one optional sign.
bool CFormulaCompiler::CompileLeaf(std::size_t nStart, std::size_t nEnd)
{
    double dValue = 0.0;
    const std::size_t nTrimmed = TrimBlanks(nStart, nEnd);
    // Numbers are tried first. What is not one is looked up whole as a name, so "a b" is one name
    // with a blank inside, not two.
    switch (ScanFormulaNumber(m_pText + nStart, nEnd - nStart, &dValue)) {
    case FormulaNumberScan::Number:
        EmitNumber(dValue);
        return true;
    case FormulaNumberScan::TooBig:
        return FailQuoted(kFormulaSyntaxError, FormulaText::kNumberTooBig, static_cast<int>(nStart), nStart, nTrimmed);
    case FormulaNumberScan::NotANumber:
        break;
    }
    std::size_t nName = nStart;
    const bool bNegate = nName < nEnd && m_pText[nName] == '-';
    if (nName < nEnd && (m_pText[nName] == '-' || m_pText[nName] == '+')) ++nName;
    nName = SkipBlanks(nName, nEnd);
    if (nName == nEnd) return Fail(kFormulaSyntaxError, FormulaText::kSomethingEmpty, static_cast<int>(nName));

    const std::string_view name(m_pText + nName, nTrimmed - nName);
    if (bNegate) Emit(kOpNeg);
    // Variables come before constants, so a variable hides a constant of the same name.
    const int nVariable = FindVariable(name);
    if (nVariable >= 0) {
        EmitVariable(nVariable);
        return true;
    }
    dValue = FindFormulaConstant(name.data(), name.size());
    // A zero from FindFormulaConstant is taken as not found, so a constant of value 0 could not be
    // used here.
    if (dValue == 0.0)
        return FailQuoted(kFormulaUnknownConstant, FormulaText::kUnknownConstant, static_cast<int>(nName), nName,
                          nTrimmed);
    EmitNumber(dValue);
    return true;
}

// Compares the whole name, case included; of two equal names the first one wins.
int CFormulaCompiler::FindVariable(std::string_view name) const
{
    for (std::size_t i = 0; i < m_arrNames.size(); ++i) {
        if (m_arrNames[i] == name) return static_cast<int>(i);
    }
    return -1;
}

std::size_t CFormulaCompiler::Emit(FormulaOp op)
{
    FORMULA_ENTRY entry{};
    entry.nKind = kFormulaEntryOperation;
    entry.u.nOperation = op;
    m_arrEntries.push_back(entry);
    return m_arrEntries.size() - 1;
}

void CFormulaCompiler::EmitNumber(double dValue)
{
    FORMULA_ENTRY entry{};
    entry.nKind = kFormulaEntryNumber;
    entry.u.dNumber = dValue;
    m_arrEntries.push_back(entry);
}

void CFormulaCompiler::EmitVariable(int nIndex)
{
    FORMULA_ENTRY entry{};
    entry.nKind = kFormulaEntryVariable;
    entry.u.nIndex = nIndex;
    m_arrEntries.push_back(entry);
}
