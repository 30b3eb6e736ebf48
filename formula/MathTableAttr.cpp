/*
 * Fills and reads the attribute record and decides whether its expression is acceptable.
 * ValidateMathTableExpression first tests the raw characters, then strips blanks and runs Check's
 * three steps in a fixed order. Structure splits the text into operands and settles the operation
 * kind, Operands limits each operand, and Result computes the outcome on digit strings. The later
 * steps read the operands, bPoint and nKind that Structure leaves behind, so they cannot run
 * without it or after its refusal.
 */
#include "formula/MathTableAttr.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "formula/MathTableDigits.h"

namespace math_table_attr {

constexpr DWORD kStylePenFlags = 2;
// A COLORREF keeps red in its lowest byte.
constexpr COLORREF kGuideRed = 0x0000FF;

// Texts of the check.
constexpr UINT IDS_EMPTY_EXPRESSION = 1599;
constexpr UINT IDS_ERROR_FROM_HERE = 1600;
constexpr UINT IDS_EXTRA_OPERATOR = 1601;
constexpr UINT IDS_TRAILING_OPERATOR = 1602;
constexpr UINT IDS_CHAINED_TIMES = 1603;
constexpr UINT IDS_CHAINED_MINUS = 1604;
constexpr UINT IDS_CHAINED_DIVIDE = 1605;
constexpr UINT IDS_MIXED_OPERATIONS = 1606;
constexpr UINT IDS_OPERAND_TOO_LARGE = 1607;
constexpr UINT IDS_RESULT_TOO_LARGE = 1608;
constexpr UINT IDS_RESULT_NEGATIVE = 1609;
constexpr UINT IDS_ILLEGAL_CHARACTER = 1610;
constexpr UINT IDS_TOO_MANY_PAIRS = 1631;
constexpr UINT IDS_DECIMAL_FACTORS = 1632;
constexpr UINT IDS_TWO_POINTS = 1633;
constexpr UINT IDS_DECIMAL_PRODUCT_DIGITS = 1634;
constexpr UINT IDS_MALFORMED_OPERAND = 1635;
constexpr UINT IDS_DECIMAL_DIGITS = 1636;

// These two limits count significant digits, not places: the first applies to a factor with a
// point, the second to each operand of the other decimal operations.
constexpr int kDecimalProductDigits = 9;
constexpr int kDecimalDigits = 18;
constexpr BYTE kFirstLeadByte = 0x81;

// Check's steps signal a refusal only by a non-empty text, so every ID they return needs a string
// in the resources.
CString Text(UINT nId)
{
    CString str;
    (void)str.LoadString(nId);
    return str;
}

bool IsOperator(char ch)
{
    return ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == ',';
}

// Blanks and backspaces pass here because they are removed before the structure is checked. Bytes
// of double-byte characters match none of the ranges and are refused.
bool IsAllowed(char ch)
{
    return (ch >= '0' && ch <= '9') || IsOperator(ch) || ch == ' ' || ch == '.' || ch == '\b';
}

// The character at i, both bytes of a double-byte character.
CString CharacterAt(const CStringA& text, int i)
{
    // A lead byte at the very end of the text has no partner and is taken alone.
    const bool bLead = static_cast<BYTE>(text[i]) >= kFirstLeadByte && i + 1 < text.GetLength();
    return CString(text.GetString() + i, bLead ? 2 : 1);
}

struct OperatorCounts {
    int nPlus = 0;
    int nMinus = 0;
    int nTimes = 0;
    int nDivide = 0;
    int nComma = 0;
    int Total() const { return nPlus + nMinus + nTimes + nDivide + nComma; }
    // Each comparison adds 0 or 1, so a character that is no operator changes nothing.
    void Count(char ch)
    {
        nPlus += ch == '+';
        nMinus += ch == '-';
        nTimes += ch == '*';
        nDivide += ch == '/';
        nComma += ch == ',';
    }
};

// Step by step, the first refusal wins; an empty text means accepted.
struct Check {
    std::string text;
    OperatorCounts counts;
    bool bPoint = false;
    int nKind = kMathKindAddition;
    std::vector<std::string> operands;

    CString Structure();
    CString Operands();
    CString Result() const;
};

// Needs a non-empty text, as it reads the last character. It cuts the text at each operator; on
// success no operand is empty, which Operands relies on when it looks at their first and last
// characters.
CString Check::Structure()
{
    size_t nStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (!IsOperator(text[i]))
            continue;
        // An operator where an operand should start means a leading or doubled operator: "12++3"
        // is refused at index 3, and the message quotes "+3".
        if (i == nStart)
            return Text(IDS_EXTRA_OPERATOR) + Text(IDS_ERROR_FROM_HERE) + CString(text.c_str() + i);
        operands.push_back(text.substr(nStart, i - nStart));
        counts.Count(text[i]);
        nStart = i + 1;
    }
    operands.push_back(text.substr(nStart));
    // This refuses "12+", whose last operand is empty, as well as "12.".
    const char chLast = text.back();
    if (chLast < '0' || chLast > '9')
        return Text(IDS_TRAILING_OPERATOR) + CString(text.c_str() + text.size() - 1, 1);
    if (counts.nTimes >= 2)
        return Text(IDS_CHAINED_TIMES);
    if (counts.nMinus >= 2)
        return Text(IDS_CHAINED_MINUS);
    if (counts.nDivide >= 2)
        return Text(IDS_CHAINED_DIVIDE);
    if (counts.nComma >= 2)
        return Text(IDS_TOO_MANY_PAIRS);
    bPoint = text.find('.') != std::string::npos;
    const int nTotal = counts.Total();
    // A decimal point is refused in a number without an operator and in an expression with a
    // comma.
    if (bPoint && (counts.nComma > 0 || nTotal == 0))
        return Text(IDS_DECIMAL_FACTORS);
    const OperatorCounts& c = counts;
    // The operators are all of one kind when one count equals the total: "1+2-3" has a total of 2
    // but counts of 1 and 1, so it is mixed.
    if (nTotal != 0 && nTotal != c.nPlus && nTotal != c.nMinus && nTotal != c.nTimes && nTotal != c.nDivide &&
        nTotal != c.nComma)
        return Text(IDS_MIXED_OPERATIONS);
    // A lone number has a total of 0, which equals nPlus, so it is handled as an addition with one
    // operand.
    if (nTotal == c.nPlus)
        nKind = kMathKindAddition;
    else if (nTotal == c.nMinus)
        nKind = kMathKindSubtraction;
    else if (nTotal == c.nTimes)
        nKind = kMathKindMultiplication;
    else if (nTotal == c.nDivide)
        nKind = kMathKindDivision;
    else
        nKind = kMathKindPairFactors;
    return CString();
}

CString Check::Operands()
{
    const std::string strLargest = std::to_string(kMathLargestValue);
    for (const std::string& op : operands) {
        const size_t nPoints = std::count(op.begin(), op.end(), '.');
        if (nPoints > 1)
            return Text(IDS_TWO_POINTS);
        if (op.front() == '.' || op.back() == '.')
            return Text(IDS_MALFORMED_OPERAND) + CString(op.c_str());
        if (bPoint) {
            // Leading zeros do not count, even after the point, but trailing ones do: "0.050" has
            // 2 digits.
            const int nDigits = CountSignificantDigits(op.c_str());
            if (nKind == kMathKindMultiplication && nPoints == 1 && nDigits > kDecimalProductDigits)
                return Text(IDS_DECIMAL_PRODUCT_DIGITS);
            if (nKind != kMathKindMultiplication && nDigits > kDecimalDigits)
                return Text(IDS_DECIMAL_DIGITS);
            // In a decimal product a factor without a point still goes on to the size test; other
            // operands are bounded by their digit count alone.
            if (nKind != kMathKindMultiplication || nPoints == 1)
                continue;
        }
        if (math_digits::Compare(math_digits::Normalize(op), strLargest) > 0)
            return Text(IDS_OPERAND_TOO_LARGE);
    }
    return CString();
}

// The digits of a decimal operand scaled to nDecimals places.
std::string Scaled(const std::string& op, int nDecimals)
{
    const size_t nPoint = op.find('.');
    const int nOwn = nPoint == std::string::npos ? 0 : static_cast<int>(op.size() - nPoint - 1);
    return math_digits::Shift(math_digits::Normalize(op), nDecimals - nOwn);
}

CString Check::Result() const
{
    // Ruling out a negative difference first also meets the precondition of math_digits::Subtract
    // below.
    if (nKind == kMathKindSubtraction && operands.size() == 2) {
        const int nDecimals = 32;  // more places than any accepted operand has
        if (math_digits::Compare(Scaled(operands[0], nDecimals), Scaled(operands[1], nDecimals)) < 0)
            return Text(IDS_RESULT_NEGATIVE);
    }
    // The integer arithmetic below would misread decimals, because Normalize drops the point and
    // turns "1.5" into "15".
    if (bPoint)
        return CString();
    // Division and pair factors leave the result at 0 and so pass the size test. Sums are built as
    // strings and cannot overflow before they are compared: 4294967167+1 is refused.
    std::string result = "0";
    if (nKind == kMathKindAddition)
        for (const std::string& op : operands)
            result = math_digits::Add(result, math_digits::Normalize(op));
    else if (nKind == kMathKindMultiplication && operands.size() == 2)
        result = math_digits::Multiply(math_digits::Normalize(operands[0]), math_digits::Normalize(operands[1]));
    else if (nKind == kMathKindSubtraction && operands.size() == 2)
        result = math_digits::Subtract(math_digits::Normalize(operands[0]), math_digits::Normalize(operands[1]));
    if (math_digits::Compare(result, std::to_string(kMathLargestValue)) > 0)
        return Text(IDS_RESULT_TOO_LARGE);
    return CString();
}

} // namespace math_table_attr

MATHTABLEATTR::MATHTABLEATTR()
{
    SetMathTableLineDefaults(cellFrameStyle, ruleStyle, guideStyle);
}

void SetMathTableLineDefaults(LineAttr& cellFrame, LineAttr& rule, LineAttr& guide)
{
    for (LineAttr* pStyle : {&cellFrame, &rule, &guide}) {
        pStyle->nWidth = kDefaultLineWidth;
        pStyle->crColor = 0;
        pStyle->dwPenFlags = math_table_attr::kStylePenFlags;
    }
    guide.crColor = math_table_attr::kGuideRed;
}

// A null text leaves the expression empty. The field is cleared before the text is read, so
// pszText must not point into attr.expression.
void SetMathTableExpression(MATHTABLEATTR& attr, const char* pszText)
{
    std::memset(attr.expression, 0, sizeof(attr.expression));
    if (pszText == nullptr)
        return;
    const size_t nLength = strnlen(pszText, kMathExpressionBytes - 1);
    std::memcpy(attr.expression, pszText, nLength);
}

CStringA GetMathTableExpression(const MATHTABLEATTR& attr)
{
    // The length is bounded by the field, so a raw record without a terminator is not read past
    // its end.
    return CStringA(attr.expression, static_cast<int>(strnlen(attr.expression, kMathExpressionBytes)));
}

CStringA RemoveExpressionBlanks(const char* pszText)
{
    std::string text;
    for (const char* p = pszText; p != nullptr && *p != 0; ++p)
        if (*p != ' ' && *p != '\b')
            text.push_back(*p);
    return CStringA(text.c_str());
}

// pszText must not be null, unlike in RemoveExpressionBlanks, which turns null into an empty
// string.
int CountSignificantDigits(const char* pszText)
{
    std::string digits;
    for (const char* p = pszText; *p != 0; ++p)
        if (*p != ' ' && *p != '.')
            digits.push_back(*p);
    const size_t nFirst = digits.find_first_not_of('0');
    return nFirst == std::string::npos ? 0 : static_cast<int>(digits.size() - nFirst);
}

int ValidateMathTableExpression(const MATHTABLEATTR& attr, CString& message)
{
    using namespace math_table_attr;
    const CStringA strRaw = GetMathTableExpression(attr);
    // The raw text is tested so that the message can quote the first illegal character whole.
    for (int i = 0; i < strRaw.GetLength(); ++i) {
        if (!IsAllowed(strRaw[i])) {
            message = Text(IDS_ILLEGAL_CHARACTER) + CharacterAt(strRaw, i);
            return 0;
        }
    }
    // The layout works on the text without blanks, so the check reads the same text.
    Check check;
    check.text = RemoveExpressionBlanks(strRaw.GetString()).GetString();
    if (check.text.empty()) {
        message = Text(IDS_EMPTY_EXPRESSION);
        return 0;
    }
    CString strRefusal = check.Structure();
    if (strRefusal.IsEmpty())
        strRefusal = check.Operands();
    if (strRefusal.IsEmpty())
        strRefusal = check.Result();
    if (strRefusal.IsEmpty())
        return 1;
    message = strRefusal;
    return 0;
}

int MathTableFontSize(int nCellHeight, int nCellWidth)
{
    constexpr int kDecipointsPerInch = 720;
    constexpr int kHundredthsMmPerInch = 2540;
    // Sizes read from a file may be of any magnitude: the product is taken in 64 bits.
    const long long nSide = std::min(nCellHeight, nCellWidth);
    // The order of the divisions matters, since each one truncates. A side of 600 gives 432000 /
    // 2540 = 170, then 510 / 2 = 255; a side of 7 gives 1, where a single division at the end
    // would give 2.
    return static_cast<int>((nSide * kDecipointsPerInch) / kHundredthsMmPerInch * 3 / 2);
}
