/*
 * Runs ScanFormulaNumber over a table of texts and checks how each is classified and, for accepted
 * ones, the exact double it stores. The single test passes each row's text with its length from
 * strlen. Rows expected to be TooBig or NotANumber carry a 0 that is not compared.
 */
#include <gtest/gtest.h>

#include <cstring>

#include "mathkit/FormulaScanner.h"

namespace FormulaScannerTestDetail {

struct ScanCase {
    const char* pszText;
    FormulaNumberScan scan;
    double dValue;
};

const ScanCase kScanCases[] = {
    {"12", FormulaNumberScan::Number, 12},
    {"-3", FormulaNumberScan::Number, -3},
    {"+3", FormulaNumberScan::Number, 3},
    {"- 3", FormulaNumberScan::Number, -3},
    {"+  2.5  ", FormulaNumberScan::Number, 2.5},
    {".5", FormulaNumberScan::Number, 0.5},
    {"5.", FormulaNumberScan::Number, 5},
    {"1d3", FormulaNumberScan::Number, 1000},
    {"1D-3", FormulaNumberScan::Number, 0.001},
    {"1E+2", FormulaNumberScan::Number, 100},
    {"0.1", FormulaNumberScan::Number, 0.1},
    {"1e-999", FormulaNumberScan::Number, 0},
    {"0.0000e999", FormulaNumberScan::Number, 0},
    {"1.7976931348623157e308", FormulaNumberScan::Number, 1.7976931348623157e308},
    {"1e999", FormulaNumberScan::TooBig, 0},
    {"-1.8e308", FormulaNumberScan::TooBig, 0},
    {"0.001e312", FormulaNumberScan::TooBig, 0},
    {"--3", FormulaNumberScan::NotANumber, 0},
    {"1e", FormulaNumberScan::NotANumber, 0},
    {"1e+", FormulaNumberScan::NotANumber, 0},
    {".", FormulaNumberScan::NotANumber, 0},
    {"", FormulaNumberScan::NotANumber, 0},
    {"0x10", FormulaNumberScan::NotANumber, 0},
    {"inf", FormulaNumberScan::NotANumber, 0},
    {"nan", FormulaNumberScan::NotANumber, 0},
    {"1 2", FormulaNumberScan::NotANumber, 0},
    {"1..2", FormulaNumberScan::NotANumber, 0},
};

}  // namespace FormulaScannerTestDetail

TEST(FormulaScanner, TakesOnlyTheDecimalForms)
{
    for (const auto& c : FormulaScannerTestDetail::kScanCases) {
        SCOPED_TRACE(c.pszText);
        // No row expects this value, so a scan that reports Number without storing a result fails
        // below.
        double dValue = -12345;
        EXPECT_EQ(ScanFormulaNumber(c.pszText, std::strlen(c.pszText), &dValue), c.scan);
        if (c.scan == FormulaNumberScan::Number) {
            EXPECT_EQ(dValue, c.dValue);
        }
    }
}
