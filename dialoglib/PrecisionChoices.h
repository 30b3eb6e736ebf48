#pragma once
// The decimals a value is shown with, as the precision lists offer them: entry k is k decimals,
// that is precision 10^k.

constexpr int kPrecisionChoiceCount = 6;
constexpr const char16_t* kPrecisionChoiceTexts[kPrecisionChoiceCount] = {
    u"0 ", u"1 (0.1)", u"2 (0.01)", u"3 (0.001)", u"4 (0.0001)", u"5 (0.00001)"};
constexpr int kPrecisionChoices[kPrecisionChoiceCount] = {1, 10, 100, 1000, 10000, 100000};
