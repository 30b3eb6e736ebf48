// The built-in sound list: names and indexes both ways, the path beside the program, and the
// generated files in the program's MEDIA folder.

#include "slides/ActionSounds.h"

#include <gtest/gtest.h>

#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/base/Path.h"
#include "platform/base/String.h"

TEST(ActionSounds, NamesAndIndexesGoBothWaysWithoutCase)
{
    WCHAR szName[MAX_PATH];
    EXPECT_EQ(CString(GetActionSoundName(szName, 0)), CString(u"none"));
    EXPECT_EQ(CString(GetActionSoundName(szName, 1)), CString(u"stop prev"));
    EXPECT_EQ(CString(GetActionSoundName(szName, 2)), CString(u"EXPLODE.WAV"));
    EXPECT_EQ(CString(GetActionSoundName(szName, 20)), CString(u"CAMERA.WAV"));
    // Index 20 is the last name, so 21 is the first one past the end.
    for (int n : {-1, 21, 9999})
        EXPECT_EQ(GetActionSoundName(szName, n), nullptr) << n;
    // The name written into the buffer is looked up straight away. This also proves the names
    // distinct, since two equal ones could not both lead back to their own index.
    for (int n = 0; n < kActionSoundCount; ++n) {
        ASSERT_NE(GetActionSoundName(szName, n), nullptr);
        EXPECT_EQ(GetActionSoundIndex(szName), n);
    }
    EXPECT_EQ(GetActionSoundIndex(u"explode.wav"), 2);
    EXPECT_EQ(GetActionSoundIndex(u"Stop Prev"), 1);
    // The extension is part of the name.
    EXPECT_EQ(GetActionSoundIndex(u"EXPLODE"), -1);
    EXPECT_EQ(GetActionSoundIndex(u""), -1);
    EXPECT_EQ(GetActionSoundIndex(nullptr), -1);
    // A buffer too small is left as it was.
    WCHAR szSmall[5] = u"keep";
    // "EXPLODE.WAV" needs 12 characters with its terminator and the buffer has 5.
    EXPECT_EQ(GetActionSoundName(szSmall, 2, std::size(szSmall)), nullptr);
    EXPECT_EQ(CString(szSmall), CString(u"keep"));
}

TEST(ActionSounds, BareNamesGoIntoTheMediaFolderBesideTheProgram)
{
    WCHAR szPath[MAX_PATH] = u"COIN.WAV";
    ASSERT_TRUE(MakeActionSoundPath(szPath));
    EXPECT_EQ(CString(szPath), lumora::ProgramFolder() + u"\\MEDIA\\COIN.WAV");
    // A name that already has a folder, in Windows or Unix form, comes back unchanged and still
    // counts as success.
    for (const char16_t* pszKept : {u"C:\\Sounds\\ring.wav", u"/tmp/ring.wav"}) {
        WCHAR szKept[MAX_PATH] = {};
        std::memcpy(szKept, pszKept, (std::char_traits<char16_t>::length(pszKept) + 1) * sizeof(WCHAR));
        EXPECT_TRUE(MakeActionSoundPath(szKept));
        EXPECT_EQ(CString(szKept), CString(pszKept));
    }
    // Twelve characters hold the bare name, but "\MEDIA\COIN.WAV" with its terminator needs 16
    // even before the program folder. The failed call must leave the name whole.
    WCHAR szShort[12] = u"COIN.WAV";
    EXPECT_FALSE(MakeActionSoundPath(szShort, std::size(szShort)));
    EXPECT_EQ(CString(szShort), CString(u"COIN.WAV"));
}

TEST(ActionSounds, EveryBuiltInFileIsAPlayableWave)
{
    // Starts past "none" and "stop prev", which are choices without a file.
    for (int n = kFirstActionSoundFile; n < kActionSoundCount; ++n) {
        WCHAR szPath[MAX_PATH];
        ASSERT_NE(GetActionSoundName(szPath, n), nullptr);
        ASSERT_TRUE(MakeActionSoundPath(szPath));
        SCOPED_TRACE(Utf16ToUtf8(szPath));
        std::ifstream file(lumora::NativePath(szPath), std::ios::binary);
        ASSERT_TRUE(file.good());
        // 44 bytes are the whole header: 12 for RIFF and WAVE, 24 for the format chunk and 8 for
        // the data chunk's name and length.
        char header[44] = {};
        file.read(header, sizeof(header));
        ASSERT_EQ(file.gcount(), 44);
        EXPECT_EQ(std::memcmp(header, "RIFF", 4), 0);
        EXPECT_EQ(std::memcmp(header + 8, "WAVEfmt ", 8), 0);
        EXPECT_EQ(header[20], 1);   // PCM
        EXPECT_EQ(std::memcmp(header + 36, "data", 4), 0);
        // The casts stop a signed char of 0x80 or more from spreading its sign over the higher
        // bytes. A length of 22050 is stored as 22 56 00 and read as 0x22 | 0x56 << 8.
        const auto nData = static_cast<unsigned char>(header[40]) | static_cast<unsigned char>(header[41]) << 8
                           | static_cast<unsigned char>(header[42]) << 16;
        EXPECT_GT(nData, 1000);
    }
}
