// The registry file reader: the forms the registry editor writes, the program's own key only,
// and the line of the first fault with nothing taken from a faulty file.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "helpers/fontsetup/RegFile.h"
#include "platform/base/Registry.h"

namespace reg_file_test {

using fontsetup::ReadRegFile;
using fontsetup::RegChange;
using fontsetup::RegChangeKind;
using fontsetup::RegFileError;

constexpr char kHeader[] = "Windows Registry Editor Version 5.00\r\n\r\n";
constexpr char kOwn[] = "[HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\Bars]\r\n";

bool Read(const std::string& strText, std::vector<RegChange>& arrChanges, RegFileError& error)
{
    return ReadRegFile(reinterpret_cast<const unsigned char*>(strText.data()), strText.size(), arrChanges, error);
}

std::vector<unsigned char> Bytes(std::initializer_list<unsigned char> list) { return list; }

TEST(RegFile, TheValueFormsOfTheRegistryEditorBecomeTypedValuesInTheirKey)
{
    const std::string strText = std::string(kHeader) + kOwn +
                                "\"Count\"=dword:0000000a\r\n"
                                "@=\"默认 \\\"quoted\\\" \\\\ end\"\r\n"
                                "\"Bytes\"=hex:01,ff,\\\r\n"
                                "  7f\r\n"
                                "\"Path\"=hex(2):41,00,00,00\r\n"
                                "\"Gone\"=-\r\n"
                                "; a comment\r\n"
                                "[-HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\Old]\r\n";
    std::vector<RegChange> arr;
    RegFileError error;
    ASSERT_TRUE(Read(strText, arr, error)) << error.nLine << ": " << error.strMessage;
    ASSERT_EQ(arr.size(), 7u);
    EXPECT_EQ(arr[0].kind, RegChangeKind::CreateKey);
    EXPECT_EQ(arr[0].strKey, u"Software\\Tavrel\\Lumora\\Bars");
    EXPECT_EQ(arr[1].strName, u"Count");
    EXPECT_EQ(arr[1].dwType, REG_DWORD);
    EXPECT_EQ(arr[1].arrData, Bytes({0x0a, 0, 0, 0}));
    EXPECT_EQ(arr[2].strName, u"");
    EXPECT_EQ(arr[2].dwType, REG_SZ);
    const std::u16string strDefault(reinterpret_cast<const char16_t*>(arr[2].arrData.data()),
                                    arr[2].arrData.size() / 2);
    EXPECT_EQ(strDefault, std::u16string(u"默认 \"quoted\" \\ end") + u'\0');
    EXPECT_EQ(arr[3].dwType, REG_BINARY);
    EXPECT_EQ(arr[3].arrData, Bytes({0x01, 0xff, 0x7f})) << "a line ending in \\ goes on in the next";
    EXPECT_EQ(arr[3].nLine, 6);
    EXPECT_EQ(arr[4].dwType, REG_EXPAND_SZ);
    EXPECT_EQ(arr[5].kind, RegChangeKind::DeleteValue);
    EXPECT_EQ(arr[6].kind, RegChangeKind::DeleteKey);
    EXPECT_EQ(arr[6].strKey, u"Software\\Tavrel\\Lumora\\Old");
}

TEST(RegFile, AUtf16FileWithItsMarkReadsAsItsUtf8Form)
{
    const std::string strText = std::string(kHeader) + kOwn + "\"Name\"=\"光\"\r\n";
    std::vector<RegChange> arrUtf8;
    RegFileError error;
    ASSERT_TRUE(Read(strText, arrUtf8, error));
    std::u16string strWide = u"\xFEFF";
    strWide += u"Windows Registry Editor Version 5.00\r\n\r\n[HKCU\\Software\\Tavrel\\Lumora\\Bars]\r\n\"Name\"=\"光\"\r\n";
    std::string strBytes;
    for (char16_t ch : strWide) {
        strBytes.push_back(static_cast<char>(ch & 0xFF));
        strBytes.push_back(static_cast<char>(ch >> 8));
    }
    std::vector<RegChange> arrUtf16;
    ASSERT_TRUE(Read(strBytes, arrUtf16, error)) << error.strMessage;
    ASSERT_EQ(arrUtf16.size(), arrUtf8.size());
    EXPECT_EQ(arrUtf16[1].arrData, arrUtf8[1].arrData);
}

// Each faulty file gives the line at fault and no change at all.
TEST(RegFile, AFaultyFileIsRefusedWholeWithItsLine)
{
    struct Case {
        std::string strText;
        int nLine;
    };
    const std::string strOwn = std::string(kHeader) + kOwn;
    const Case kCases[] = {
        {"[HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora]\r\n", 1},  // no header
        {std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Other]\r\n", 3},
        {std::string(kHeader) + "[HKEY_LOCAL_MACHINE\\Software\\Tavrel\\Lumora]\r\n", 3},
        {std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Tavrel\\LumoraX]\r\n", 3},
        {std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\\\Twice]\r\n", 3},
        {std::string(kHeader) + "[HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\r\n", 3},
        {std::string(kHeader) + "\"Early\"=dword:00000001\r\n", 3},
        {strOwn + "\"A\"=dword:000000001\r\n", 4},
        {strOwn + "\"A\"=dword:xyz\r\n", 4},
        {strOwn + "\"A\"=hex:1,2\r\n", 4},
        {strOwn + "\"A\"=hex:01,,02\r\n", 4},
        {strOwn + "\"A\"=\"bad \\n escape\"\r\n", 4},
        {strOwn + "\"A\"=\"unclosed\r\n", 4},
        {strOwn + "\"A\"=unknown:1\r\n", 4},
        {strOwn + "\"A\" dword:00000001\r\n", 4},
        {strOwn + "\"A\"=dword:00000001\r\n[-HKEY_CURRENT_USER\\Software\\Other]\r\n", 5},
        {strOwn + "[-HKEY_CURRENT_USER\\Software\\Tavrel\\Lumora\\Old]\r\n\"A\"=dword:1\r\n", 5},
    };
    for (const Case& c : kCases) {
        std::vector<RegChange> arr;
        RegFileError error;
        EXPECT_FALSE(Read(c.strText, arr, error)) << c.strText;
        EXPECT_EQ(error.nLine, c.nLine) << c.strText;
        EXPECT_FALSE(error.strMessage.empty());
        EXPECT_TRUE(arr.empty()) << c.strText;
    }
    std::vector<RegChange> arr;
    RegFileError error;
    EXPECT_FALSE(Read(std::string("Windows Registry Editor Version 5.00\r\n\xC3\x28", 40), arr, error))
        << "bytes that are no UTF-8";
    EXPECT_FALSE(Read(std::string(fontsetup::kMaxRegFileBytes + 1, ' '), arr, error));
}

}  // namespace reg_file_test
