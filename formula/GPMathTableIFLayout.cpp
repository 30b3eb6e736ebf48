// The working of the vertical form: the row texts of every operation kind and the grid of
// cells made from them. Numbers are exact digit strings, so long decimal work never wraps.

#include <algorithm>

#include "formula/GPMathTableIF.h"
#include "formula/MathTableDigits.h"
#include "platform/base/MessageBox.h"

namespace math_table_layout {

namespace digits = math_digits;

constexpr UINT IDS_DIVISION_BY_ZERO = 300;
// The quotient of a decimal division keeps at most this many digits of its dividend.
constexpr int kDecimalDivisionDigits = 19;

void ShowDivisionByZero()
{
    CString strText;
    (void)strText.LoadString(IDS_DIVISION_BY_ZERO);
    AfxMessageBox(strText, MB_OK | MB_ICONWARNING);
}

// The decimal point is not a splitter, so "12+3.5" gives the operands "12" and "3.5".
bool IsSplitter(char ch)
{
    return ch == ' ' || ch == '\t' || ch == '\n' || ch == '+' || ch == '-' || ch == '*' || ch == '/' || ch == ',';
}

std::vector<std::string> SplitOperands(const std::string& text)
{
    std::vector<std::string> operands;
    std::string current;
    for (char ch : text) {
        if (!IsSplitter(ch)) {
            current.push_back(ch);
            continue;
        }
        // Empty pieces are dropped, so neighbouring splitters never produce an empty operand.
        if (!current.empty())
            operands.push_back(current);
        current.clear();
    }
    if (!current.empty())
        operands.push_back(current);
    return operands;
}

int Count(const std::string& text, char ch)
{
    return static_cast<int>(std::count(text.begin(), text.end(), ch));
}

// The order of the tests matters, as each one relies on those above having failed. "12,18" has no
// operator and reaches the comma test, "60" falls through to the factors, and so does "1+2*3",
// which Factors then refuses because it has three operands.
int DecideKind(const std::string& text)
{
    const int nPlus = Count(text, '+');
    const int nTimes = Count(text, '*');
    if (nPlus > 0 && nTimes == 0)
        return kMathKindAddition;
    if (nTimes == 1 && nPlus == 0)
        return kMathKindMultiplication;
    if (Count(text, '-') == 1 && nPlus == 0)
        return kMathKindSubtraction;
    if (Count(text, '/') == 1 && nTimes == 0)
        return kMathKindDivision;
    if (Count(text, ',') > 0)
        return kMathKindPairFactors;
    return kMathKindFactors;
}

// Trailing zeros count: "12.50" has 2 decimals, while "12." and "12" have none.
int CountDecimals(const std::string& text)
{
    const size_t nPoint = text.find('.');
    return nPoint == std::string::npos ? 0 : static_cast<int>(text.size() - nPoint - 1);
}

bool HasPoint(const std::string& text)
{
    return text.find('.') != std::string::npos;
}

// The digits of a number as typed, without its point and leading zeros.
std::string DigitsOf(const std::string& text)
{
    return digits::Normalize(text);
}

std::string InsertDecimalPoint(std::string text, int n)
{
    if (n < 1)
        return text;
    // Zeros in front guarantee a digit before the point: "5" with n = 2 becomes "005" and then
    // "0.05".
    if (static_cast<int>(text.size()) <= n)
        text.insert(0, static_cast<size_t>(n + 1) - text.size(), '0');
    text.insert(text.size() - static_cast<size_t>(n), 1, '.');
    return text;
}

void AppendPlaceholders(std::string& text, long long n)
{
    // Callers pass plain width differences, so zero or a negative count must leave the text alone.
    if (n > 0)
        text.append(static_cast<size_t>(n), kMathPlaceholder);
}

long long Length(const std::string& text)
{
    return static_cast<long long>(text.size());
}

// The remainder row: the digits brought down so far, the pending ones as placeholders.
std::string MaskPendingDigits(const std::string& remainder, int i)
{
    // After the quotient digit of weight 10^i, the next dividend digit is already brought down,
    // which leaves i - 1 pending. In 948 / 4 the first remainder is 148 with i = 2, so the row
    // shows 14 and one placeholder. A remainder with no digits beyond the pending ones shows 0 in
    // front of them.
    const int nPending = i - 1;
    if (nPending <= 0)
        return remainder;
    std::string row = remainder.size() > static_cast<size_t>(nPending)
                          ? remainder.substr(0, remainder.size() - static_cast<size_t>(nPending))
                          : std::string("0");
    AppendPlaceholders(row, nPending);
    return row;
}

// Ascending prime factors, the largest last; 0 and 1 give themselves.
std::vector<unsigned long long> PrimeFactors(unsigned long long n)
{
    std::vector<unsigned long long> factors;
    for (unsigned long long i = 2; i * i <= n; ++i) {
        // The test n != i leaves the last prime in n, so the push after the loop adds it exactly
        // once: 12 gives 2, 2, 3 and 4 gives 2, 2.
        while (n % i == 0 && n != i) {
            factors.push_back(i);
            n /= i;
        }
    }
    factors.push_back(n);
    return factors;
}

// The common factors of a and b, then the two cofactors. A pair of equal primes stays.
std::vector<unsigned long long> CommonFactors(unsigned long long a, unsigned long long b)
{
    std::vector<unsigned long long> factors;
    // Works on a and b themselves, so what is left of them at the end are the cofactors. It stops
    // when both equal i, which is how a pair of equal primes survives: 6 and 6 give 2, 3, 3.
    auto divideOut = [&](unsigned long long i) {
        while (a % i == 0 && b % i == 0 && !(a == i && b == i)) {
            factors.push_back(i);
            a /= i;
            b /= i;
        }
    };
    // A pair containing 0 or 1 has nothing taken out and comes back as its own two cofactors.
    if (std::min(a, b) >= 2) {
        // Searching the divisors of the gcd bounds the loop by its root rather than by the
        // operands. For 12 and 18 it is 6: 2 is divided out, 3 remains as the final prime, and the
        // list is 2, 3, 2, 3.
        unsigned long long g = std::__gcd(a, b);
        for (unsigned long long i = 2; i * i <= g; ++i) {
            if (g % i != 0)
                continue;
            divideOut(i);
            // All powers of i leave g, so a later divisor found in g is prime.
            while (g % i == 0)
                g /= i;
        }
        if (g > 1)
            divideOut(g);
    }
    factors.push_back(a);
    factors.push_back(b);
    return factors;
}

// Text that cannot be converted counts as 0, which Factors, and PairFactors for its first operand,
// answer with the division by zero message.
unsigned long long ValueOf(const std::string& text)
{
    unsigned long long nValue = 0;
    return digits::ToUnsigned(digits::Normalize(text), &nValue) ? nValue : 0;
}

// The rows of one operation; rows holds the operand rows on entry.
struct Working {
    std::vector<std::string>& rows;
    // A copy, not a reference: the methods pad, extend or clear rows while the operands must keep
    // their typed text and width.
    const std::vector<std::string> operands;
    const bool bPoint;

    BOOL Addition();
    BOOL Multiplication();
    BOOL Subtraction();
    BOOL Factors(const std::string& text);
    BOOL PairFactors();
};

BOOL Working::Addition()
{
    if (!bPoint) {
        std::string sum = "0";
        for (const std::string& op : operands)
            sum = digits::Add(sum, DigitsOf(op));
        rows.push_back(sum);
        return TRUE;
    }
    // The operands are brought to the largest number of decimals, m. For 1.5+0.25, m is 2: the
    // first row gets one placeholder, 150 and 25 are added, and 175 becomes 1.75.
    int m = 0;
    for (const std::string& op : operands)
        m = std::max(m, CountDecimals(op));
    std::string sum = "0";
    for (size_t i = 0; i < operands.size(); ++i) {
        const int d = CountDecimals(operands[i]);
        AppendPlaceholders(rows[i], m - d);
        sum = digits::Add(sum, digits::Shift(DigitsOf(operands[i]), m - d));
    }
    rows.push_back(InsertDecimalPoint(sum, m));
    return TRUE;
}

BOOL Working::Multiplication()
{
    if (operands.size() != 2)
        return FALSE;
    const std::string a = DigitsOf(operands[0]);
    // Without a point the digits are those typed, so a leading zero gives a partial product 0.
    const std::string b = bPoint ? DigitsOf(operands[1]) : operands[1];
    // Partial products run from the last digit of b, each moved left by k placeholders: 12*34
    // gives 48, then 36 with one placeholder, then the product 408.
    int k = 0;
    for (auto it = b.rbegin(); it != b.rend(); ++it, ++k) {
        std::string partial = digits::Multiply(std::string(1, *it), a);
        AppendPlaceholders(partial, k);
        rows.push_back(partial);
    }
    const std::string product = digits::Multiply(a, DigitsOf(b));
    // The decimals of both factors add up and trailing zeros stay, so 1.5*0.4 gives 0.60.
    rows.push_back(bPoint ? InsertDecimalPoint(product, CountDecimals(operands[0]) + CountDecimals(operands[1])) : product);
    return TRUE;
}

BOOL Working::Subtraction()
{
    if (operands.size() != 2)
        return FALSE;
    const int d0 = CountDecimals(operands[0]);
    const int d1 = CountDecimals(operands[1]);
    // Both numbers are scaled to the same decimals so that they compare and subtract as whole
    // numbers: 5-1.25 becomes 500 - 125 = 375, shown as 3.75.
    const int m = std::max(d0, d1);
    const std::string first = digits::Shift(DigitsOf(operands[0]), m - d0);
    const std::string second = digits::Shift(DigitsOf(operands[1]), m - d1);
    // A negative result has no vertical form here, and Subtract gets the larger number first.
    if (digits::Compare(first, second) < 0)
        return FALSE;
    if (bPoint) {
        AppendPlaceholders(rows[0], m - d0);
        AppendPlaceholders(rows[1], m - d1);
    }
    const std::string difference = digits::Subtract(first, second);
    rows.push_back(bPoint ? InsertDecimalPoint(difference, m) : difference);
    return TRUE;
}

BOOL Working::Factors(const std::string& text)
{
    if (operands.size() != 1)
        return FALSE;
    // The typed width of the number sets the column of the factors. For 12 the rows are 2 and 12,
    // then 2, a placeholder and 6, then the last factor 3 alone.
    const long long nLength = Length(operands[0]);
    (void)text;
    unsigned long long r = ValueOf(operands[0]);
    const std::vector<unsigned long long> factors = PrimeFactors(r);
    rows.clear();
    for (size_t k = 0; k < factors.size(); ++k) {
        std::string row = std::to_string(factors[k]);
        // Every row but the last carries the number still to be divided next to its factor.
        if (k + 1 < factors.size()) {
            const std::string number = std::to_string(r);
            AppendPlaceholders(row, nLength - Length(number));
            row += number;
        }
        rows.push_back(row);
        // Only an operand of value 0 yields the factor 0; leaving here prevents the division by it
        // below.
        if (factors[k] == 0) {
            ShowDivisionByZero();
            return FALSE;
        }
        r /= factors[k];
    }
    return TRUE;
}

BOOL Working::PairFactors()
{
    if (operands.size() != 2)
        return FALSE;
    unsigned long long a = ValueOf(operands[0]);
    unsigned long long b = ValueOf(operands[1]);
    if (a == 0) {
        ShowDivisionByZero();
        return FALSE;
    }
    const long long la = Length(operands[0]);
    const long long lb = Length(operands[1]);
    // The width covers both typed numbers and the comma. For 12,18 it is 5, so the first row is 2,
    // one placeholder, then 12,18. The second is 3, two placeholders, 6 and the comma, one
    // placeholder, 9. The commas and the factors thus stay in their columns.
    const long long w = la + lb + 1;
    const std::vector<unsigned long long> list = CommonFactors(a, b);
    rows.clear();
    // The last two entries of the list are the cofactors, which form the closing row after the
    // loop.
    for (size_t k = 0; k + 2 < list.size(); ++k) {
        std::string row = std::to_string(list[k]);
        const std::string sa = std::to_string(a);
        const std::string sb = std::to_string(b);
        AppendPlaceholders(row, w - Length(sa) - lb);
        row += sa + ",";
        AppendPlaceholders(row, lb - Length(sb));
        rows.push_back(row + sb);
        a /= list[k];
        b /= list[k];
    }
    const std::string c2 = std::to_string(list.back());
    std::string last = std::to_string(list[list.size() - 2]) + ",";
    AppendPlaceholders(last, lb - Length(c2));
    rows.push_back(last + c2);
    return TRUE;
}

// Long division, integer or decimal.
struct Division {
    std::vector<std::string>& rows;
    // Chooses the form: set, the quotient has its own row above divisor and dividend; clear,
    // French puts divisor and quotient at the right.
    const bool bBracket;
    int nExtra;          // extra quotient decimals, clamped here
    // This and nSmallest are the limits for nExtra, which ComputeRows hands back to the form with
    // the clamped value.
    int nLargest = 0;
    int nSmallest = 0;
    int nBracketColumn = 0;
    int nBlockWidth = 0;

    BOOL Integer(const std::string& dividend, const std::string& divisor);
    BOOL Decimal(const std::string& dividend, const std::string& divisor);
    void DigitLoop(const std::string& a, const std::string& b, const std::string& q, int nShortened);
    void French(const std::string& quotient, const std::string& divisor);
};

// Expects the dividend row to be the last in rows. Each quotient digit adds two rows, its product
// with b and the new remainder. For 948 / 4 the quotient 237 gives 8 with two placeholders, 14
// with one, 12 with one, 28, 28 and 0.
void Division::DigitLoop(const std::string& a, const std::string& b, const std::string& q, int nShortened)
{
    std::string r = a;
    // The power of ten of the current quotient digit, which is also the number of placeholders
    // behind its product.
    int i = static_cast<int>(q.size()) - 1;
    for (size_t k = 0; k < q.size(); ++k, --i) {
        // A shortened quotient stops nShortened digits early.
        if (nShortened > 0 && k == q.size() - static_cast<size_t>(nShortened)) {
            // The digit that would come next is not brought down.
            if (k == 0)
                break;
            std::string& last = rows.back();
            // The last remainder row ends in i placeholders, so the digit just before them is the
            // one brought down for the step now skipped.
            const long long nPos = Length(last) - i - 1;
            if (nPos >= 0 && nPos < Length(last)) {
                last[static_cast<size_t>(nPos)] = kMathPlaceholder;
                // If that digit was the whole remainder, a 0 is put in front so that the row still
                // shows a value.
                if (nPos == 0)
                    last.insert(0, 1, '0');
            }
            break;
        }
        const std::string product = digits::Multiply(std::string(1, q[k]), b);
        std::string productRow = product;
        AppendPlaceholders(productRow, i);
        rows.push_back(productRow);
        r = digits::Subtract(r, digits::Shift(product, i));
        rows.push_back(MaskPendingDigits(r, i));
    }
}

// Appends a block of w columns to every row, so the working keeps its alignment from the right.
// For 948 / 4, w is 3: the first row becomes 948, 4 and two placeholders, the second gains 237,
// and the others gain three placeholders. The working rows must be complete before this runs.
void Division::French(const std::string& quotient, const std::string& divisor)
{
    // The point takes no column of its own once MergeDecimalPointColumns has run.
    const long long nQuotientColumns = Length(quotient) - Count(quotient, '.');
    const long long w = std::max(nQuotientColumns, Length(divisor));
    // DigitLoop may have added nothing, but the quotient still needs a second row.
    if (rows.size() < 2)
        rows.emplace_back();
    rows[0] += divisor;
    AppendPlaceholders(rows[0], w - Length(divisor));
    rows[1] += quotient;
    AppendPlaceholders(rows[1], w - nQuotientColumns);
    for (size_t k = 2; k < rows.size(); ++k)
        AppendPlaceholders(rows[k], w);
    nBlockWidth = static_cast<int>(w);
}

BOOL Division::Integer(const std::string& dividend, const std::string& divisor)
{
    const std::string a = DigitsOf(dividend);
    const std::string b = DigitsOf(divisor);
    // Has to come before Divide and before rows is cleared.
    if (digits::IsZero(b)) {
        ShowDivisionByZero();
        return FALSE;
    }
    const std::string q = digits::Divide(a, b);
    rows.clear();
    if (bBracket) {
        rows.push_back(q);
        rows.push_back(b + a);
    } else {
        rows.push_back(a);
    }
    DigitLoop(a, b, q, 0);
    nBracketColumn = static_cast<int>(a.size());
    if (!bBracket)
        French(q, b);
    return TRUE;
}

BOOL Division::Decimal(const std::string& dividend, const std::string& divisor)
{
    int da = CountDecimals(dividend);
    int db = CountDecimals(divisor);
    std::string a = DigitsOf(dividend);
    const std::string b = DigitsOf(divisor);
    bool bScaled = false;
    // A divisor with more decimals than the dividend is made whole by adding zeros to the
    // dividend.
    if (db > da) {
        a = digits::Shift(a, db - da);
        bScaled = true;
    }
    // Extra zeros may only fill the dividend up to the digit limit: 4 digits leave room for 15,
    // and 19 or more leave none.
    nLargest = std::max(0, kDecimalDivisionDigits - static_cast<int>(a.size()));
    if (nExtra > 0) {
        nExtra = std::min(nExtra, nLargest);
        a = digits::Shift(a, nExtra);
        // Each extra zero is one more decimal of the dividend: 7.5 / 2 with one extra is worked as
        // 750 / 2 = 375 and shown as 7.50 and 3.75.
        da += nExtra;
    }
    if (digits::IsZero(b)) {
        ShowDivisionByZero();
        return FALSE;
    }
    const std::string q = digits::Divide(a, b);
    const bool bInteger = db > 0 && da <= db;
    // The point moves right by the decimals of the divisor: 7.55 / 2.5 is shown as 75.5 / 25, with
    // the quotient 3.0.
    if (!bInteger && da > db && db > 0) {
        da -= db;
        db = 0;
    }
    std::string quotient = q;
    std::string shownDividend = a;
    if (bInteger) {
        nBracketColumn = static_cast<int>(a.size());
    } else {
        // A scaled dividend was already whole before the extra zeros, so only these are decimals.
        if (bScaled)
            da = nExtra;
        quotient = InsertDecimalPoint(q, da);
        shownDividend = InsertDecimalPoint(a, da);
        // One less than the text length, because the point will share a column with its neighbour.
        nBracketColumn = static_cast<int>(shownDividend.size()) - 1;
    }
    // With da at 3 the lower limit is -2; with da at 1 or less nothing can be cut.
    nSmallest = std::min(0, 1 - da);
    int nShortened = 0;
    if (nExtra < 0) {
        nExtra = std::max(nExtra, nSmallest);
        nShortened = -nExtra;
        // Cut digits become placeholders so that the quotient keeps its width: 7.50 / 2 with
        // nExtra at -1 shows 3.7 and one placeholder, and DigitLoop skips the same digit.
        for (int c = 0; c < nShortened && c < static_cast<int>(quotient.size()); ++c)
            quotient[quotient.size() - 1 - static_cast<size_t>(c)] = kMathPlaceholder;
    }
    rows.clear();
    if (bBracket) {
        rows.push_back(quotient);
        rows.push_back(b + shownDividend);
    } else {
        rows.push_back(shownDividend);
    }
    DigitLoop(a, b, q, nShortened);
    if (!bBracket)
        French(quotient, b);
    return TRUE;
}

} // namespace math_table_layout

BOOL CGPMathTableIF::ComputeRows(const MATHTABLEATTR& attr, std::vector<std::string>& rows)
{
    using namespace math_table_layout;
    // Only an accepted expression is worked out.
    CString strMessage;
    if (!ValidateMathTableExpression(attr, strMessage))
        return FALSE;
    const std::string text = RemoveExpressionBlanks(GetMathTableExpression(attr).GetString()).GetString();
    // The expression, kind and operand count are stored before the working is tried, so they
    // change even if it then fails.
    m_strExpression = text;
    m_nKind = DecideKind(text);
    rows = SplitOperands(text);
    m_nOperandCount = static_cast<int>(rows.size());
    const bool bPoint = HasPoint(text);
    // The first rows is bound as a reference and the second is copied as the operands.
    Working working{rows, rows, bPoint};
    BOOL bDone = FALSE;
    switch (m_nKind) {
    case kMathKindAddition:
        bDone = working.Addition();
        break;
    case kMathKindMultiplication:
        bDone = working.Multiplication();
        break;
    case kMathKindSubtraction:
        bDone = working.Subtraction();
        break;
    case kMathKindFactors:
        bDone = working.Factors(text);
        break;
    case kMathKindPairFactors:
        bDone = working.PairFactors();
        break;
    default: {
        if (working.operands.size() != 2)
            return FALSE;
        Division division{rows, m_nBracketDivision != 0, m_nExtraDecimals};
        bDone = bPoint ? division.Decimal(working.operands[0], working.operands[1])
                       : division.Integer(working.operands[0], working.operands[1]);
        // The clamped value replaces the requested one, so the form holds what the layout really
        // used.
        m_nExtraDecimals = division.nExtra;
        m_nMaxExtraDecimals = division.nLargest;
        m_nMinExtraDecimals = division.nSmallest;
        m_nBracketColumn = division.nBracketColumn;
        m_nFrenchBlockWidth = division.nBlockWidth;
        break;
    }
    }
    m_nRowCount = static_cast<int>(rows.size());
    return bDone;
}

void CGPMathTableIF::SetCellFlags(MATHGRID& cell) const
{
    // The choice rests on the character alone, so a cell typed over takes the flags of its new
    // character at the next restyling. Digits, points and placeholders share the operand flags.
    switch (cell.chChar) {
    case '+':
    case '-':
        cell.bShow = m_flags.showPlusMinusSymbol;
        cell.bFrame = m_flags.showPlusMinusFrame;
        break;
    case 'x':
        cell.bShow = m_flags.showTimesSymbol;
        cell.bFrame = m_flags.showTimesFrame;
        break;
    case '=':
        cell.bShow = m_flags.showEqualsSymbol;
        cell.bFrame = m_flags.showEqualsFrame;
        break;
    case ',':
        cell.bShow = m_byCommaShow;
        cell.bFrame = m_byCommaFrame;
        break;
    default:
        cell.bShow = m_flags.showOperandDigits;
        cell.bFrame = m_flags.showOperandFrame;
        break;
    }
}

// Changes sizes and flags only; characters and columns stay, which lets EditSheet keep typed
// cells.
void CGPMathTableIF::RestyleCells()
{
    for (MATHGRID& cell : m_arrCells) {
        cell.nHeight = m_nNewCellHeight;
        cell.nWidth = m_nNewCellWidth;
        SetCellFlags(cell);
    }
}

// Columns count from the right. In 1.25 the point is in column 2 and the 1 moves from 3 to 2, so
// both share a column and the 1 lines up with whole digits in rows without a point. A point in
// column 0 has nothing to its right and is left alone.
void CGPMathTableIF::MergeDecimalPointColumns()
{
    for (const MATHROW& row : m_arrRows) {
        int nPointColumn = -1;
        for (int nIndex : row.arrCells) {
            const MATHGRID& cell = m_arrCells[nIndex];
            if (cell.chChar == '.' && cell.nColumn >= 1 && (nPointColumn < 0 || cell.nColumn < nPointColumn))
                nPointColumn = cell.nColumn;
        }
        if (nPointColumn < 0)
            continue;
        for (int nIndex : row.arrCells)
            if (m_arrCells[nIndex].nColumn > nPointColumn)
                --m_arrCells[nIndex].nColumn;
    }
}

void CGPMathTableIF::AddRowCells(int nRow, const std::string& text)
{
    MATHROW row;
    row.nRow = nRow;
    int nColumn = 0;
    // The text is read backwards so that column 0 is its last character, which aligns all rows at
    // the right without padding on the left.
    for (auto it = text.rbegin(); it != text.rend(); ++it, ++nColumn) {
        MATHGRID cell;
        cell.nRow = nRow;
        cell.nColumn = nColumn;
        cell.nHeight = m_nNewCellHeight;
        cell.nWidth = m_nNewCellWidth;
        cell.chChar = static_cast<BYTE>(*it);
        cell.bShow = *it == ',' ? m_byCommaShow : m_flags.showOperandDigits;
        cell.bFrame = *it == ',' ? m_byCommaFrame : m_flags.showOperandFrame;
        m_arrCells.push_back(cell);
        // Rows refer to cells by index, which stays valid when the cell array grows.
        row.arrCells.push_back(static_cast<int>(m_arrCells.size()) - 1);
    }
    m_arrRows.push_back(row);
}

void CGPMathTableIF::AddOperatorCells()
{
    auto makeCell = [this](int nRow, int nColumn, char ch) {
        MATHGRID cell;
        cell.nRow = nRow;
        cell.nColumn = nColumn;
        cell.nHeight = m_nNewCellHeight;
        cell.nWidth = m_nNewCellWidth;
        cell.chChar = static_cast<BYTE>(ch);
        SetCellFlags(cell);
        AddCell(cell);
    };
    const int nOperandColumns = GetOperandColumnCount();
    // The result directly follows the operands here, so the sign belongs in the row before the
    // last. A multiplication has partial products in between and must use the operand count
    // instead.
    if (m_nKind == kMathKindAddition || m_nKind == kMathKindSubtraction)
        makeCell(m_nRowCount - 2, nOperandColumns, m_nKind == kMathKindAddition ? '+' : '-');
    else if (m_nKind == kMathKindMultiplication)
        makeCell(m_nOperandCount - 1, nOperandColumns, 'x');
    else
        return;
    const int nLast = m_nRowCount - 1;
    // The equals sign goes just left of the result, whose point takes no column.
    int nColumn = m_arrRows[nLast].GetCellCount() - (RowHasDecimalPoint(nLast) ? 1 : 0);
    // A short result does not pull the sign inward: for 100-98 the result needs column 1, but with
    // three operand columns the sign goes to column 2.
    nColumn = std::max(nColumn, nOperandColumns - 1);
    makeCell(nLast, nColumn, '=');
}

// Rebuilds everything from the attributes and drops the old cells first, so a failure leaves an
// empty form.
BOOL CGPMathTableIF::BuildLayout(const MATHTABLEATTR& attr)
{
    m_arrCells.clear();
    m_arrRows.clear();
    // The old index refers to cells that no longer exist.
    m_nSelectedCell = -1;
    std::vector<std::string> rows;
    if (!ComputeRows(attr, rows)) {
        m_nRowCount = 0;
        return FALSE;
    }
    for (size_t n = 0; n < rows.size(); ++n)
        AddRowCells(static_cast<int>(n), rows[n]);
    // Must run before the operator cells are added, since their columns are counted without the
    // points.
    MergeDecimalPointColumns();
    if (m_nRowCount >= 2)
        AddOperatorCells();
    UpdateBounds();
    return TRUE;
}
