/*
 * Turns a formula in two variables into tokens, checks its syntax and computes its value at a
 * point. CScanner cuts a copy of the text into tokens, stops at the first fault and rewrites
 * leading signs so that later steps can tell them from binary ones. Compile settles the order of
 * operations once and writes a postfix program, which RunProgram repeats for new variable values;
 * Run works straight from the tokens when there is no program. Both share ApplyFunction and
 * ApplyBinary. CSurfaceFormulaRunner keeps one text's tokens, program and stacks, and
 * EvaluateSurfaceFormula keeps a few runners per thread.
 */
#include "graph3d/SurfaceFormula.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <string>
#include <vector>

#include "platform/base/Array.h"
#include "platform/base/String.h"

namespace surface_formula {

// The end marker that closes the token list and opens the operator stack.
constexpr char16_t kEnd = u'#';
// Signs that act on one operand get codes of their own, next after the function letters A to N, so
// that ClassOf can rank them apart from the binary + and -.
constexpr char16_t kUnaryPlus = u'O';
constexpr char16_t kUnaryMinus = u'P';
constexpr double kE = 2.718281828459045;

enum class TokenKind { Number, Pi, Variable, Operator };

// A token points into the scanner's working copy by offset, so a number's text can be read only
// while that scanner lives. Its value is held here and needs no text.
struct Token {
    TokenKind kind = TokenKind::Operator;
    // The operator, function letter or variable character.
    char16_t ch = 0;
    // Where a number's text stands in the working copy.
    int nStart = 0;
    int nLength = 0;
    // A number's value, read when it is scanned.
    double dValue = 0;
};

struct Function {
    const char16_t* pszName;
    char16_t chCode;
};

// The codes are used again by ClassOf (A to N) and ApplyFunction, and the last letter of each name
// by CheckOpen. A new entry has to be fitted into all three, with a code other than O and P. Names
// are matched whole and in lower case only, so the order of the entries does not matter.
const Function kFunctions[] = {
    {u"sin", u'A'},  {u"cos", u'B'},  {u"tan", u'C'},  {u"sinh", u'D'},  {u"cosh", u'E'},
    {u"tanh", u'F'}, {u"asin", u'G'}, {u"acos", u'H'}, {u"atan", u'I'},  {u"exp", u'J'},
    {u"ln", u'K'},   {u"log10", u'L'}, {u"sqrt", u'M'}, {u"abs", u'N'},
};

bool IsOperatorChar(char16_t ch)
{
    return std::u16string_view(u"+-*/^()").find(ch) != std::u16string_view::npos;
}

bool IsIn(char16_t ch, std::u16string_view set)
{
    return ch != 0 && set.find(ch) != std::u16string_view::npos;
}

// The decimal value of a number as typed; "." alone reads as 0, as the C library reads it.
double NumberValue(const std::u16string& s, const Token& token)
{
    // Up to 63 characters fit the local buffer; a longer number gets a string of its own length.
    // No terminator is written, because from_chars is given the end of the text.
    char szDigits[64];
    std::string strLong;
    char* pDigits = szDigits;
    if (token.nLength >= static_cast<int>(sizeof(szDigits))) {
        strLong.resize(static_cast<size_t>(token.nLength));
        pDigits = strLong.data();
    }
    // ScanOperand lets only digits and points through to here, so narrowing each character loses
    // nothing.
    for (int i = 0; i < token.nLength; ++i)
        pDigits[i] = static_cast<char>(s[static_cast<size_t>(token.nStart + i)]);
    double dValue = 0;
    const std::from_chars_result result = std::from_chars(pDigits, pDigits + token.nLength, dValue);
    // from_chars leaves dValue unchanged when the number is out of range, so the digits decide:
    // 400 nines give HUGE_VAL, while "0." followed by 400 zeros and a 1 gives 0.
    if (result.ec != std::errc::result_out_of_range)
        return result.ec == std::errc() ? dValue : 0.0;
    // Out of range: too large when a digit before the point is not 0, else too small.
    for (int i = 0; i < token.nLength && pDigits[i] != '.'; ++i)
        if (pDigits[i] != '0')
            return HUGE_VAL;
    return 0.0;
}

// The working copy and the fault of one pass.
class CScanner {
public:
    // The cast through unsigned char keeps a variable character above 127 from being
    // sign-extended, after which it would no longer match the text. With the spaces gone the
    // checks can look at i - 1 and i + 1 directly; it also means that "1 2" reads as 12. A tab is
    // kept and fails as an illegal character.
    CScanner(const CString& strFormula, char chFirst, char chSecond, CString* pMessage)
        : m_chFirst(static_cast<char16_t>(static_cast<unsigned char>(chFirst))),
          m_chSecond(static_cast<char16_t>(static_cast<unsigned char>(chSecond))), m_pMessage(pMessage)
    {
        const int nLength = strFormula.GetLength();
        m_s.reserve(static_cast<size_t>(nLength));
        for (int i = 0; i < nLength; ++i)
            if (strFormula[i] != u' ')
                m_s.push_back(strFormula[i]);
    }

    // Good for one call per scanner: the bracket counts are not reset, and signs already rewritten
    // as O or P would be read as operands the second time.
    bool Scan(std::vector<Token>& tokens);
    const std::u16string& Text() const { return m_s; }

private:
    bool ScanOperand(std::vector<Token>& tokens, size_t& i);
    bool ScanOperator(std::vector<Token>& tokens, size_t i);
    bool CheckSign(size_t i, char16_t chUnary);
    bool CheckBinary(size_t i);
    bool CheckOpen(size_t i);
    bool CheckClose(size_t i);
    char16_t At(size_t i) const { return i < m_s.size() ? m_s[i] : char16_t(0); }
    // The message id, the error line and the place.
    bool Fail(UINT nId, std::u16string_view place);
    bool FailAlone(UINT nId);

    std::u16string m_s;
    char16_t m_chFirst;
    char16_t m_chSecond;
    CString* m_pMessage;
    int m_nOpen = 0;
    int m_nClose = 0;
};

bool CScanner::Fail(UINT nId, std::u16string_view place)
{
    if (m_pMessage != nullptr) {
        CString strText, strAt;
        strText.LoadString(nId);
        strAt.LoadString(IDS_FORMULA_ERROR_AT);
        *m_pMessage = strText + strAt;
        m_pMessage->Append(place.data(), static_cast<int>(place.size()));
    }
    return false;
}

bool CScanner::FailAlone(UINT nId)
{
    if (m_pMessage != nullptr)
        m_pMessage->LoadString(nId);
    return false;
}

// ScanOperand moves i past everything it read, while ScanOperator handles one character and leaves
// the step forward to this loop.
bool CScanner::Scan(std::vector<Token>& tokens)
{
    if (m_s.empty())
        return FailAlone(IDS_FORMULA_EMPTY);
    size_t i = 0;
    while (i < m_s.size()) {
        if (!IsOperatorChar(m_s[i])) {
            if (!ScanOperand(tokens, i))
                return false;
            continue;
        }
        if (!ScanOperator(tokens, i))
            return false;
        ++i;
    }
    // A closing bracket too many has already failed in CheckClose, so a difference here means that
    // an opening bracket was never closed. There is no single place to show for it, hence
    // FailAlone.
    if (m_nOpen != m_nClose)
        return FailAlone(IDS_FORMULA_UNBALANCED);
    return true;
}

// An operand is the longest run without an operator character, and it is compared as a whole. "2x"
// and "sinx" are thus neither number, variable nor function and fail as illegal characters; a
// product has to be written with *. The run is never empty, because Scan calls here only when the
// character at i is no operator.
bool CScanner::ScanOperand(std::vector<Token>& tokens, size_t& i)
{
    const size_t nStart = i;
    while (i < m_s.size() && !IsOperatorChar(m_s[i]))
        ++i;
    const std::u16string_view text(m_s.data() + nStart, i - nStart);
    Token token;
    token.nStart = static_cast<int>(nStart);
    token.nLength = static_cast<int>(text.size());
    if (text == u"PI" || text == u"pI" || text == u"Pi" || text == u"pi") {
        token.kind = TokenKind::Pi;
        tokens.push_back(token);
        return true;
    }
    for (const Function& function : kFunctions) {
        if (text != function.pszName)
            continue;
        // i now stands just behind the name. The bracket is only looked at here and becomes a
        // token of its own, so "sin(x)" gives A, (, x, ).
        if (At(i) != u'(')
            return Fail(IDS_FORMULA_BAD_FUNCTION, text);
        token.kind = TokenKind::Operator;
        token.ch = function.chCode;
        tokens.push_back(token);
        return true;
    }
    if (text.size() == 1 && (text[0] == m_chFirst || text[0] == m_chSecond)) {
        token.kind = TokenKind::Variable;
        token.ch = text[0];
        tokens.push_back(token);
        return true;
    }
    // What is left must be digits with at most one point. There is no exponent form: "1e5" fails
    // on its e.
    bool bPoint = false;
    for (char16_t ch : text) {
        if (ch == u'.') {
            if (bPoint)
                return Fail(IDS_FORMULA_TWO_POINTS, text);
            bPoint = true;
        } else if (ch < u'0' || ch > u'9') {
            return Fail(IDS_FORMULA_ILLEGAL_CHAR, text);
        }
    }
    token.kind = TokenKind::Number;
    token.dValue = NumberValue(m_s, token);
    tokens.push_back(token);
    return true;
}

// The check has to come before the token is built, because CheckSign may rewrite m_s[i]: in "-x"
// the token then carries P instead of -.
bool CScanner::ScanOperator(std::vector<Token>& tokens, size_t i)
{
    bool bOk = true;
    switch (m_s[i]) {
    case u'+': bOk = CheckSign(i, kUnaryPlus); break;
    case u'-': bOk = CheckSign(i, kUnaryMinus); break;
    case u'(': bOk = CheckOpen(i); break;
    case u')': bOk = CheckClose(i); break;
    default: bOk = CheckBinary(i); break;
    }
    if (!bOk)
        return false;
    Token token;
    token.ch = m_s[i];
    token.nStart = static_cast<int>(i);
    token.nLength = 1;
    tokens.push_back(token);
    return true;
}

// What may not follow an operator, and what may not stand before a binary one.
constexpr std::u16string_view kBadAfterOperator = u"+-*/^)OP";
// The two sets differ only in the bracket: "(" may follow an operator but not stand before a
// binary one, and ")" the other way round.
constexpr std::u16string_view kBadBeforeBinary = u"+-*/^(OP";

// A sign is unary at the start of the text or right after "(", and binary elsewhere. Next to
// another operator it is refused, so "2*-x" has to be written "2*(-x)". chSign keeps the typed
// character for the messages, as m_s[i] may be overwritten.
bool CScanner::CheckSign(size_t i, char16_t chUnary)
{
    const char16_t chSign = m_s[i];
    const size_t n = m_s.size();
    if (i == 0)
        m_s[0] = chUnary;
    if (i == n - 1)
        return Fail(IDS_FORMULA_BAD_OPERATOR, std::u16string_view(&chSign, 1));
    // What follows a leading sign is not tested here. A second operator looks to its left and
    // finds the O or P: "-*x" fails in CheckBinary and "--x" in the next call of CheckSign.
    if (i == 0)
        return true;
    if (m_s[i - 1] == u'(')
        m_s[i] = chUnary;
    else if (IsIn(m_s[i - 1], u"+-*/^OP"))
        return Fail(IDS_FORMULA_ADJACENT_OPERATORS, std::u16string_view(&chSign, 1));
    if (IsIn(m_s[i + 1], kBadAfterOperator))
        return Fail(IDS_FORMULA_ADJACENT_OPERATORS, std::u16string_view(&m_s[i + 1], 1));
    return true;
}

// Only *, / and ^ come here. Each needs an operand or a bracket on both sides, and a sign to its
// right is refused too.
bool CScanner::CheckBinary(size_t i)
{
    const size_t n = m_s.size();
    const std::u16string_view op(&m_s[i], 1);
    if (i == 0 || i == n - 1)
        return Fail(IDS_FORMULA_BAD_OPERATOR, op);
    if (IsIn(m_s[i - 1], kBadBeforeBinary))
        return Fail(IDS_FORMULA_ADJACENT_OPERATORS, op);
    if (IsIn(m_s[i + 1], kBadAfterOperator))
        return Fail(IDS_FORMULA_ADJACENT_OPERATORS, std::u16string_view(&m_s[i + 1], 1));
    return true;
}

bool CScanner::CheckOpen(size_t i)
{
    ++m_nOpen;
    const size_t n = m_s.size();
    if (i == n - 1)
        return Fail(IDS_FORMULA_BAD_OPERATOR, u"(");
    if (i > 0) {
        const char16_t chPrev = m_s[i - 1];
        if (chPrev == u')')
            return Fail(IDS_FORMULA_ADJACENT_OPERATORS, u"(");
        // After an operator, a bracket or the last letter of a function name; "0" only as the
        // end of "log10".
        const bool bLog10 = chPrev == u'0' && i >= 5 && m_s[i - 2] == u'1' && m_s[i - 3] == u'g';
        // The letters n, s, h, p and t end the function names other than log10. A run that merely
        // ends in one of them, such as "2h", has already failed in ScanOperand. A bracket right
        // after a digit, as in "2(x)", fails here, so there is no implied product.
        if (!IsIn(chPrev, u"+-OP*/^(") && !IsIn(chPrev, u"nshpt") && !bLog10)
            return Fail(IDS_FORMULA_BAD_OPERATOR, u"(");
    }
    // A sign may follow, since CheckSign makes it unary there. Refusing ")" rules out an empty
    // pair of brackets.
    if (IsIn(m_s[i + 1], u"*/^)"))
        return Fail(IDS_FORMULA_ADJACENT_OPERATORS, std::u16string_view(&m_s[i + 1], 1));
    return true;
}

bool CScanner::CheckClose(size_t i)
{
    ++m_nClose;
    const size_t n = m_s.size();
    // Comparing the counts at each bracket makes ")x(" fail on its first character, although its
    // totals would match at the end.
    if (m_nClose > m_nOpen)
        return Fail(IDS_FORMULA_EXTRA_CLOSE, u")");
    if (i > 0 && IsIn(m_s[i - 1], u"+-*/^(OP"))
        return Fail(IDS_FORMULA_ADJACENT_OPERATORS, u")");
    // Only a binary operator or another closing bracket may come next, so "(x)2" is refused like
    // "2(x)".
    if (i < n - 1) {
        const char16_t chNext = m_s[i + 1];
        if (chNext == u'(')
            return Fail(IDS_FORMULA_ADJACENT_OPERATORS, u"(");
        if (!IsIn(chNext, u"+-*/^)"))
            return Fail(IDS_FORMULA_BAD_OPERATOR, std::u16string_view(&m_s[i + 1], 1));
    }
    return true;
}

// Operators and functions come out as the scanner's codes, not as typed: "sin(-x)" gives A, (, P,
// x, ).
CString TokenText(const CScanner& scanner, const Token& token)
{
    switch (token.kind) {
    case TokenKind::Pi: return CString(u"pi");
    case TokenKind::Number: {
        CString str;
        str.Append(scanner.Text().data() + token.nStart, token.nLength);
        return str;
    }
    default: return CString(token.ch);
    }
}

// ---- Evaluation

enum class Relation { Push, Pop, Reduce, Error };

// The classes of the relation table: end, function, unary sign, + -, * /, ^, (, ).
int ClassOf(char16_t ch)
{
    // Only the characters of operator tokens and of the operator stack are classed, so a variable
    // named A is not mistaken for the function with that code.
    switch (ch) {
    case kEnd: return 0;
    case kUnaryPlus:
    case kUnaryMinus: return 2;
    case u'+':
    case u'-': return 3;
    case u'*':
    case u'/': return 4;
    case u'^': return 5;
    case u'(': return 6;
    case u')': return 7;
    default: return ch >= u'A' && ch <= u'N' ? 1 : -1;
    }
}

// Compares the operator on the stack with the next one. Push lets the next one wait on top, Reduce
// applies the stacked one first and then compares the same token again, and Pop drops a matched
// pair. Equal ranks reduce, so work runs from the left: 8-3-2 is 3 and 2^3^2 is 64. A unary sign
// also reduces before ^, so -x^2 at x = 3 is 9, while 0-x^2 is -9.
Relation RelationOf(char16_t chTop, char16_t chIncoming)
{
    using enum Relation;
    // Rows: the stack top; columns: + -, * /, ^, (, ), #, F, U.
    static const Relation kTable[8][8] = {
        /* #   */ {Push, Push, Push, Push, Error, Pop, Push, Push},
        /* F   */ {Reduce, Reduce, Reduce, Push, Reduce, Reduce, Reduce, Reduce},
        /* U   */ {Reduce, Reduce, Reduce, Push, Reduce, Reduce, Push, Reduce},
        /* + - */ {Reduce, Push, Push, Push, Reduce, Reduce, Push, Push},
        /* * / */ {Reduce, Reduce, Push, Push, Reduce, Reduce, Push, Push},
        /* ^   */ {Reduce, Reduce, Reduce, Push, Reduce, Reduce, Push, Push},
        /* (   */ {Push, Push, Push, Push, Pop, Error, Push, Push},
        /* )   */ {Reduce, Reduce, Reduce, Error, Reduce, Reduce, Reduce, Reduce},
    };
    // The table's column order for the classes end, F, U, + -, * /, ^, (, ).
    static const int kColumnOfClass[8] = {5, 6, 7, 0, 1, 2, 3, 4};
    const int nRow = ClassOf(chTop);
    const int nClass = ClassOf(chIncoming);
    if (nRow < 0 || nClass < 0)
        return Error;
    // With + on the stack and * coming, class 3 selects row 3 and class 4 maps to column 1, which
    // holds Push: the product is computed before the sum.
    return kTable[nRow][kColumnOfClass[nClass]];
}

void SetMessage(CString* pMessage, UINT nFirst, UINT nSecond, const char16_t* pszTail = nullptr)
{
    if (pMessage == nullptr)
        return;
    CString strFirst, strSecond;
    strFirst.LoadString(nFirst);
    strSecond.LoadString(nSecond);
    *pMessage = strFirst + strSecond;
    if (pszTail != nullptr)
        *pMessage += pszTail;
}

// A function or sign applied to its argument; false with the message on a domain fault.
bool ApplyFunction(char16_t chCode, double& v, CString* pMessage)
{
    switch (chCode) {
    case u'A': v = std::sin(v); return true;
    case u'B': v = std::cos(v); return true;
    case u'C': v = std::tan(v); return true;
    case u'D': v = std::sinh(v); return true;
    case u'E': v = std::cosh(v); return true;
    case u'F': v = std::tanh(v); return true;
    case u'G':
        // The negated range also refuses NaN, for which both comparisons are false. The plain v <
        // 0 tests of the logarithms and the root let NaN pass through.
        if (!(v >= -1.0 && v <= 1.0))
            return SetMessage(pMessage, IDS_FORMULA_DOMAIN, IDS_FORMULA_DOMAIN_ASIN), false;
        v = std::asin(v);
        return true;
    case u'H':
        if (!(v >= -1.0 && v <= 1.0))
            return SetMessage(pMessage, IDS_FORMULA_DOMAIN, IDS_FORMULA_DOMAIN_ACOS), false;
        v = std::acos(v);
        return true;
    case u'I': v = std::atan(v); return true;
    case u'J': {
        const double r = std::exp(v);
        // The limit lies between arguments 690 and 691: exp(690) is about 4.6e299 and passes,
        // exp(691) is about 1.2e300 and fails.
        if (r > kSurfaceOverflowLimit || r < -kSurfaceOverflowLimit)
            return SetMessage(pMessage, IDS_FORMULA_OVERFLOW, IDS_FORMULA_OVERFLOW_AT, u" exp"), false;
        v = r;
        return true;
    }
    case u'K':
    case u'L':
        // Zero, negative arguments and positive ones below 1e-20 are refused alike; ln and log10
        // differ only in the message. The smallest argument accepted gives an ln of about -46.
        if (v < 0 || std::fabs(v) < kSurfaceLogLimit) {
            SetMessage(pMessage, IDS_FORMULA_DOMAIN, chCode == u'K' ? IDS_FORMULA_DOMAIN_LN : IDS_FORMULA_DOMAIN_LOG);
            return false;
        }
        v = chCode == u'K' ? std::log(v) / std::log(kE) : std::log10(v);
        return true;
    case u'M':
        if (v < 0)
            return SetMessage(pMessage, IDS_FORMULA_DOMAIN, IDS_FORMULA_DOMAIN_SQRT), false;
        v = std::sqrt(v);
        return true;
    case u'N': v = std::fabs(v); return true;
    case kUnaryPlus: return true;
    case kUnaryMinus: v = -v; return true;
    default: return false;
    }
}

// Infinity counts as outside. NaN does not, as both comparisons are false, so (-8)^0.5 passes as a
// value.
bool IsOutside(double r)
{
    return r > kSurfaceOverflowLimit || r < -kSurfaceOverflowLimit;
}

// a is the left operand and b the right one. Sums and differences return at once; products,
// quotients and powers go on to the overflow test.
bool ApplyBinary(char16_t chOp, double a, double b, double& r, CString* pMessage)
{
    switch (chOp) {
    case u'+': r = a + b; return true;
    case u'-': r = a - b; return true;
    case u'*': r = a * b; break;
    case u'/':
        if (std::fabs(b) < kSurfaceDivisorLimit)
            return SetMessage(pMessage, IDS_FORMULA_DOMAIN, IDS_FORMULA_DIVIDE_BY_ZERO), false;
        r = a / b;
        break;
    default: r = std::pow(a, b); break;
    }
    if (!IsOutside(r))
        return true;
    const char16_t* pszAt = chOp == u'*' ? u" *" : chOp == u'/' ? u" /" : u" ^";
    SetMessage(pMessage, IDS_FORMULA_OVERFLOW, IDS_FORMULA_OVERFLOW_AT, pszAt);
    return false;
}

// Lives on between calls so that the vectors can reuse their memory.
struct Evaluation {
    std::vector<Token> tokens;
    std::vector<char16_t> operators;
    std::vector<double> values;
};

// One reduction of the operator t; false on a fault.
bool Reduce(char16_t t, std::vector<double>& values, CString* pMessage)
{
    if (ClassOf(t) == 1 || ClassOf(t) == 2) {
        if (values.empty())
            return false;
        return ApplyFunction(t, values.back(), pMessage);
    }
    if (values.size() < 2) {
        if (pMessage != nullptr)
            pMessage->LoadString(IDS_FORMULA_DOMAIN);
        return false;
    }
    // The right operand was pushed last and lies on top. For 8-3, b is 3, and the 8 stays in place
    // until the 5 overwrites it.
    const double b = values.back();
    values.pop_back();
    double r = 0;
    if (!ApplyBinary(t, values.back(), b, r, pMessage))
        return false;
    values.back() = r;
    return true;
}

// Appends the end marker to e.tokens, so the caller has to refill the tokens before each call, as
// Evaluate does. The two stacks are reset here.
bool Run(Evaluation& e, char16_t chFirst, char16_t chSecond, double dFirst,
         double dSecond, double* pResult, CString* pMessage)
{
    Token end;
    end.ch = kEnd;
    e.tokens.push_back(end);
    e.operators.assign(1, kEnd);
    e.values.clear();
    size_t nAt = 0;
    // The position never moves past the end marker. Once that has popped its twin from the bottom
    // of the operator stack, the next turn meets it again with the stack empty and finishes.
    const size_t nLast = e.tokens.size() - 1;
    for (;;) {
        const Token& token = e.tokens[nAt];
        if (token.kind == TokenKind::Operator && token.ch == kEnd && e.operators.empty()) {
            if (e.values.empty()) {
                if (pMessage != nullptr)
                    pMessage->LoadString(IDS_FORMULA_DOMAIN);
                return false;
            }
            *pResult = e.values.back();
            return true;
        }
        if (token.kind != TokenKind::Operator) {
            double v = kSurfacePi;
            if (token.kind == TokenKind::Variable)
                v = token.ch == chFirst ? dFirst : dSecond;
            else if (token.kind == TokenKind::Number)
                v = token.dValue;
            e.values.push_back(v);
            nAt = std::min(nAt + 1, nLast);
            continue;
        }
        if (e.operators.empty())
            return false;
        const char16_t t = e.operators.back();
        switch (RelationOf(t, token.ch)) {
        case Relation::Push:
            e.operators.push_back(token.ch);
            nAt = std::min(nAt + 1, nLast);
            break;
        case Relation::Pop:
            e.operators.pop_back();
            nAt = std::min(nAt + 1, nLast);
            break;
        case Relation::Reduce:
            e.operators.pop_back();
            if (!Reduce(t, e.values, pMessage))
                return false;
            break;
        case Relation::Error: return false;
        }
    }
}


// A checked text's reductions do not depend on the values of its variables: they are recorded
// once as a postfix program, which then runs at every point of a grid. A text whose reductions
// fail is left to Run, for its message.
struct Step {
    enum class Kind : unsigned char { Value, First, Second, Unary, Binary };
    Kind kind = Kind::Value;
    char16_t ch = 0;
    double dValue = 0;
};

// Walks the tokens by the same rules as Run but counts values instead of computing them; a change
// to one loop has to be made in the other, or the two would give different results. For x+2*3 it
// writes x, 2, 3, *, +, which at x = 1 gives 7. The tokens are taken by value, so the caller's
// list gets no end marker.
bool Compile(std::vector<Token> tokens, char16_t chFirst, std::vector<Step>& program)
{
    Token end;
    end.ch = kEnd;
    tokens.push_back(end);
    std::vector<char16_t> operators(1, kEnd);
    size_t nDepth = 0, nAt = 0;
    const size_t nLast = tokens.size() - 1;
    for (;;) {
        const Token& token = tokens[nAt];
        if (token.kind == TokenKind::Operator && token.ch == kEnd && operators.empty())
            return nDepth > 0;
        if (token.kind != TokenKind::Operator) {
            Step step;
            // Pi becomes a plain value, so the program needs no step kind for it.
            step.dValue = token.kind == TokenKind::Number ? token.dValue : kSurfacePi;
            if (token.kind == TokenKind::Variable)
                step.kind = token.ch == chFirst ? Step::Kind::First : Step::Kind::Second;
            program.push_back(step);
            ++nDepth;
            nAt = std::min(nAt + 1, nLast);
            continue;
        }
        if (operators.empty())
            return false;
        const char16_t t = operators.back();
        switch (RelationOf(t, token.ch)) {
        case Relation::Push:
            operators.push_back(token.ch);
            nAt = std::min(nAt + 1, nLast);
            break;
        case Relation::Pop:
            operators.pop_back();
            nAt = std::min(nAt + 1, nLast);
            break;
        case Relation::Reduce: {
            operators.pop_back();
            const bool bUnary = ClassOf(t) == 1 || ClassOf(t) == 2;
            // nDepth is the size the value stack will have at this step. Because each operator is
            // checked against it here, RunProgram can take values.back() without testing for an
            // empty stack.
            if (nDepth < (bUnary ? 1u : 2u))
                return false;
            program.push_back(Step{bUnary ? Step::Kind::Unary : Step::Kind::Binary, t, 0});
            nDepth -= bUnary ? 0 : 1;
            break;
        }
        case Relation::Error: return false;
        }
    }
}

// The program must come from a Compile that answered true. The caller lends the value stack, whose
// memory then serves from point to point.
bool RunProgram(const std::vector<Step>& program, double dFirst, double dSecond, std::vector<double>& values,
                double* pResult, CString* pMessage)
{
    values.clear();
    for (const Step& step : program) {
        switch (step.kind) {
        case Step::Kind::Value: values.push_back(step.dValue); break;
        case Step::Kind::First: values.push_back(dFirst); break;
        case Step::Kind::Second: values.push_back(dSecond); break;
        case Step::Kind::Unary:
            if (!ApplyFunction(step.ch, values.back(), pMessage))
                return false;
            break;
        case Step::Kind::Binary: {
            const double b = values.back();
            values.pop_back();
            double r = 0;
            if (!ApplyBinary(step.ch, values.back(), b, r, pMessage))
                return false;
            values.back() = r;
            break;
        }
        }
    }
    *pResult = values.back();
    return true;
}

} // namespace surface_formula

BOOL CheckSurfaceFormula(CString strFormula, char chFirstVar, char chSecondVar, CStringArray* pTokens,
                         CString* pMessage)
{
    using namespace surface_formula;
    CScanner scanner(strFormula, chFirstVar, chSecondVar, pMessage);
    std::vector<Token> tokens;
    const bool bOk = scanner.Scan(tokens);
    if (pTokens != nullptr)
        for (const Token& token : tokens)
            pTokens->Add(TokenText(scanner, token));
    return bOk ? TRUE : FALSE;
}

// strText keeps the text as given, both to be compared in Runs and to be scanned again for a
// message. The const Evaluate writes to e, so one runner must not be used by two threads at once.
struct CSurfaceFormulaRunner::Impl {
    CString strText;
    char chFirstVar = 0, chSecondVar = 0;
    char16_t chFirst = 0, chSecond = 0;
    bool bScanned = false, bCompiled = false;
    std::vector<surface_formula::Token> tokens;
    std::vector<surface_formula::Step> program;
    // The working stacks of one evaluation at a time.
    mutable surface_formula::Evaluation e;
};

CSurfaceFormulaRunner::CSurfaceFormulaRunner(const CString& strFormula, char chFirstVar, char chSecondVar)
    : m_pImpl(std::make_unique<Impl>())
{
    using namespace surface_formula;
    Impl& d = *m_pImpl;
    d.strText = strFormula;
    d.chFirstVar = chFirstVar, d.chSecondVar = chSecondVar;
    d.chFirst = static_cast<char16_t>(static_cast<unsigned char>(chFirstVar));
    d.chSecond = static_cast<char16_t>(static_cast<unsigned char>(chSecondVar));
    CString strIgnored;
    CScanner scanner(strFormula, chFirstVar, chSecondVar, &strIgnored);
    d.bScanned = scanner.Scan(d.tokens);
    // A failed Compile can leave part of a program behind; bCompiled keeps Evaluate from running
    // it.
    d.bCompiled = d.bScanned && Compile(d.tokens, d.chFirst, d.program);
}

CSurfaceFormulaRunner::~CSurfaceFormulaRunner() = default;

BOOL CSurfaceFormulaRunner::Runs(const CString& strFormula, char chFirstVar, char chSecondVar) const
{
    const Impl& d = *m_pImpl;
    // The texts are compared exactly, so "x+1" and "x + 1" count as two texts although they give
    // the same values.
    return d.chFirstVar == chFirstVar && d.chSecondVar == chSecondVar && d.strText == strFormula;
}

BOOL CSurfaceFormulaRunner::Evaluate(double dFirstValue, double dSecondValue, double* pResult, CString* pMessage) const
{
    using namespace surface_formula;
    const Impl& d = *m_pImpl;
    if (!d.bScanned) {
        // A text that fails is scanned again, for its message as the caller holds it.
        std::vector<Token> tokens;
        CScanner scanner(d.strText, d.chFirstVar, d.chSecondVar, pMessage);
        (void)scanner.Scan(tokens);
        return FALSE;
    }
    // The value goes into a local first, so a fault on the way leaves the caller's result as it
    // was.
    double dResult = 0;
    if (d.bCompiled) {
        if (!RunProgram(d.program, dFirstValue, dSecondValue, d.e.values, &dResult, pMessage))
            return FALSE;
    } else {
        d.e.tokens.assign(d.tokens.begin(), d.tokens.end());
        if (!Run(d.e, d.chFirst, d.chSecond, dFirstValue, dSecondValue, &dResult, pMessage))
            return FALSE;
    }
    if (pResult != nullptr)
        *pResult = dResult;
    return TRUE;
}

BOOL EvaluateSurfaceFormula(CString strFormula, char chFirstVar, char chSecondVar, double dFirstValue,
                            double dSecondValue, double* pResult, CString* pMessage)
{
    // The last texts evaluated are kept checked, so that a caller that evaluates the same few
    // texts over and over does not check them again each time.
    constexpr size_t kKeptTexts = 4;
    // Each thread has its own runners, which keeps their working stacks from being shared. Four
    // are enough for the three formulas of a parametric surface.
    thread_local std::vector<std::unique_ptr<CSurfaceFormulaRunner>> arrKept;
    thread_local size_t nNextSlot = 0;
    for (const auto& pKept : arrKept)
        if (pKept->Runs(strFormula, chFirstVar, chSecondVar))
            return pKept->Evaluate(dFirstValue, dSecondValue, pResult, pMessage);
    auto pRunner = std::make_unique<CSurfaceFormulaRunner>(strFormula, chFirstVar, chSecondVar);
    // The reference stays valid after the moves below, since only the pointer changes hands and
    // the runner itself stays where it is.
    const CSurfaceFormulaRunner& runner = *pRunner;
    if (arrKept.size() < kKeptTexts) {
        arrKept.push_back(std::move(pRunner));
    } else {
        // With four kept, the slots are refilled in turn: the fifth text replaces the first, the
        // sixth the second. Finding a kept text does not change this order.
        arrKept[nNextSlot] = std::move(pRunner);
        nNextSlot = (nNextSlot + 1) % kKeptTexts;
    }
    return runner.Evaluate(dFirstValue, dSecondValue, pResult, pMessage);
}
