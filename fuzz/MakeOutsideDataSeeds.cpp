// Writes the seed corpora of the bullet library, profile store, pasted bitmap and plain-text
// paste fuzz targets: a few sound inputs of each.
// Usage: MakeOutsideDataSeeds <bullet library> <profile store> <pasted bitmap> <pasted text>.

#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "fuzz/ReaderFuzzSupport.h"
#include "platform/base/RegistryStore.h"
#include "platform/gdi/GdiTypes.h"

namespace {

// Reports failure as false, so the callers can chain seeds with && and stop at the first one that
// cannot be written.
bool WriteSeed(const std::string& strPath, const std::vector<unsigned char>& arrBytes)
{
    return WriteFuzzFile(strPath, arrBytes.data(), arrBytes.size());
}

// The form byte, then the text.
std::vector<unsigned char> Prefixed(unsigned char byForm, const std::string& str)
{
    std::vector<unsigned char> arrBytes(1, byForm);
    // Bytes are copied as they stand with no terminator added, so the text ends where the seed
    // ends.
    arrBytes.insert(arrBytes.end(), str.begin(), str.end());
    return arrBytes;
}

// The three seeds carry form bytes 0, 1 and 2, one for each. The last one names only levels 1 and
// 9 of its bullet, the gap between them being left out on purpose of the text; 5472 is eight times
// 684.
bool WriteBulletSeeds(const std::string& strFolder)
{
    return WriteSeed(strFolder + "/symbols", Prefixed(0, "[Main]\r\nBulletCount=2\r\n[Bullet1]\r\nNumStyle=1\r\nSymbol=108\r\n"
                                                     "SymbolFaceName=Wingdings\r\n[Bullet2]\r\nSymbol=216\r\n")) &&
           WriteSeed(strFolder + "/numbers", Prefixed(1, "[Main]\r\nBulletCount=1\r\n[Bullet1]\r\nNumStyle=2\r\nNumType=3\r\n"
                                                     "FormatText=%1.\r\nFontHeight=-171\r\nFontFaceName=Times New Roman\r\n")) &&
           WriteSeed(strFolder + "/levels", Prefixed(2, "[Main]\r\nBulletCount=1\r\n[Bullet1-1]\r\nTextIndent=684\r\n"
                                                    "[Bullet1-9]\r\nFirstIndent=5472\r\n"));
}

bool WriteStoreSeeds(const std::string& strFolder)
{
    using namespace lumora::registry;
    CKey root;
    // The key is filled before it is moved into the tree, because pSoftware is null after the
    // move.
    auto pSoftware = std::make_unique<CKey>();
    pSoftware->strName = u"Software";
    // The number is stored low byte first: 4, 8, 0, 0 is 0x0804. The string value below is UTF-16
    // in the same order and carries its two-byte terminator.
    pSoftware->values.push_back({u"UILang", 4, {4, 8, 0, 0}});
    pSoftware->values.push_back({u"Name", 1, {'L', 0, 'u', 0, 0, 0}});
    // The map is keyed by the folded name, while strName keeps the spelling with its capital.
    root.subkeys[FoldName(u"Software")] = std::move(pSoftware);
    return WriteSeed(strFolder + "/empty-tree", SerializeTree(CKey())) &&
           WriteSeed(strFolder + "/one-key", SerializeTree(root));
}

std::vector<unsigned char> DibSeed(BYTE byForm, LONG nWidth, LONG nHeight, WORD wBits)
{
    BITMAPINFOHEADER header{};
    header.biSize = sizeof(header);
    header.biWidth = nWidth;
    header.biHeight = nHeight;
    header.biPlanes = 1;
    header.biBitCount = wBits;
    // Rows are padded to whole 32-bit words: 9 pixels of 1 bit give (9 + 31) / 32 = 1 word, or 4
    // bytes, and 5 pixels of 8 bits give 8 bytes.
    const size_t nStride = ((size_t(nWidth) * wBits + 31) / 32) * 4;
    // Depths up to 8 bits need a full table of four-byte colours, since biClrUsed stays 0: 8 bits
    // take 1024 bytes.
    const size_t nColours = wBits <= 8 ? (size_t(1) << wBits) * 4 : 0;
    // A negative height means rows stored top down, so only its size counts here. For 5 by -2 at 8
    // bits the total is 1 + 40 + 1024 + 16 = 1081 bytes. The filler stays in the colours and
    // pixels; the form byte and header overwrite the front.
    std::vector<unsigned char> arrBytes(1 + sizeof(header) + nColours + nStride * size_t(nHeight < 0 ? -nHeight : nHeight), 0x5A);
    arrBytes[0] = byForm;
    std::memcpy(arrBytes.data() + 1, &header, sizeof(header));
    return arrBytes;
}

bool WriteBitmapSeeds(const std::string& strFolder)
{
    return WriteSeed(strFolder + "/dib-32", DibSeed(0, 4, 3, 32)) && WriteSeed(strFolder + "/dib-8", DibSeed(0, 5, -2, 8)) &&
           WriteSeed(strFolder + "/dib-1", DibSeed(0, 9, 2, 1)) && WriteSeed(strFolder + "/bitmap-24", DibSeed(1, 3, 3, 24));
}

bool WriteTextSeeds(const std::string& strFolder)
{
    const std::u16string strUnicode = u"第一课\r\nLine two\tTab\u2029end";
    // The buffer starts as zeros, so the first byte is already form 0 and the text is copied in
    // behind it, two bytes a unit.
    std::vector<unsigned char> arrUnicode(1 + strUnicode.size() * 2, 0);
    std::memcpy(arrUnicode.data() + 1, strUnicode.data(), strUnicode.size() * 2);
    const std::vector<unsigned char> arrAnsi = Prefixed(1, "\xB5\xDA\xD2\xBB plain\r\n");
    return WriteSeed(strFolder + "/unicode", arrUnicode) && WriteSeed(strFolder + "/ansi", arrAnsi);
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 5) {
        std::fprintf(stderr, "usage: MakeOutsideDataSeeds <bullet library> <profile store> <pasted bitmap> <pasted text>\n");
        return 2;
    }
    // The folders are taken in the order of the usage text, and the first failure leaves the later
    // ones unwritten.
    const bool bOk = WriteBulletSeeds(argv[1]) && WriteStoreSeeds(argv[2]) && WriteBitmapSeeds(argv[3]) &&
                     WriteTextSeeds(argv[4]);
    if (!bOk)
        std::fprintf(stderr, "MakeOutsideDataSeeds: cannot write the seeds\n");
    return bOk ? 0 : 1;
}
