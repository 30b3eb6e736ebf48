// The last animation frame of every character of a full synthetic stroke dictionary (6768
// characters of one to six strokes) drawn at 400 x 400, as the show draws a stroke element each
// tick. No library draws these records, so the rate is printed against its bound, one 15 ms show
// tick a character; before timing, every character's last frame (outlines off) must equal the
// character drawn in display mode 64 over all its strokes.

#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "Pg/shapes/ChineseStroke.h"
#include "Pg/shapes/tests/StrokeTestDictionary.h"
#include "bench/BenchCompare.h"
#include "platform/gdi/DC.h"
#include "platform/gdi/Gdi.h"

namespace strokeframebench {

constexpr int kSize = 400;
constexpr RECT kBox = {0, 0, kSize, kSize};
constexpr double kTickSeconds = 0.015;

class CSurface {
public:
    CSurface()
    {
        BITMAPINFO bmi{};
        bmi.bmiHeader = {sizeof(BITMAPINFOHEADER), kSize, -kSize, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
        m_hBitmap = CreateDIBSection(nullptr, &bmi, DIB_RGB_COLORS, reinterpret_cast<void**>(&m_pBits), nullptr, 0);
        m_dc.Attach(CreateCompatibleDC(nullptr));
        m_hOld = SelectObject(m_dc.m_hDC, m_hBitmap);
    }
    ~CSurface()
    {
        SelectObject(m_dc.m_hDC, m_hOld);
        DeleteObject(m_hBitmap);
    }
    CSurface(const CSurface&) = delete;
    CSurface& operator=(const CSurface&) = delete;

    void Clear() { std::memset(m_pBits, 0xFF, sizeof(DWORD) * kSize * kSize); }
    BOOL Equals(const CSurface& other) const
    {
        return std::memcmp(m_pBits, other.m_pBits, sizeof(DWORD) * kSize * kSize) == 0 ? TRUE : FALSE;
    }
    BOOL HasInk() const
    {
        for (int i = 0; i < kSize * kSize; ++i) {
            if ((m_pBits[i] & 0xFFFFFF) != 0xFFFFFF)
                return TRUE;
        }
        return FALSE;
    }
    CDC& DC() { return m_dc; }

private:
    DWORD* m_pBits = nullptr;
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOld = nullptr;
    CDC m_dc;
};

} // namespace strokeframebench

int main()
{
    using namespace strokeframebench;
    benchcompare::CBenchReport report("stroke frames");
    stroketest::CStrokeDataFolder folder("bench");
    folder.Write(stroketest::FullEntries());
    std::vector<std::unique_ptr<CChineseStroke>> characters;
    for (int i = 0; i < kStrokeCodeCount; ++i) {
        auto pStroke = std::make_unique<CChineseStroke>();
        if (pStroke->LoadCharStrokes(StrokeCodeAt(i)) == 0) {
            report.Fail("character " + std::to_string(i) + " did not load");
            return report.ExitStatus();
        }
        pStroke->SetFlags(0);
        characters.push_back(std::move(pStroke));
    }
    CSurface frame, still;
    for (auto& pStroke : characters) {
        frame.Clear();
        still.Clear();
        (void)pStroke->DrawFrame(&frame.DC(), kBox, static_cast<WORD>(pStroke->GetLastFrame()));
        pStroke->SetDisplayMode(kStrokeModeRange);
        pStroke->SetRange(0, static_cast<BYTE>(pStroke->GetStrokeCount() - 1));
        (void)pStroke->DrawStatic(&still.DC(), kBox);
        if (!frame.HasInk() || !frame.Equals(still)) {
            report.Fail("the last frame of " + std::to_string(pStroke->GetCharacter()) +
                        " is not the character in mode 64");
            return report.ExitStatus();
        }
    }
    size_t nNext = 0;
    benchcompare::Work work;
    work.strWork = "last frame of a character at 400 x 400";
    work.fBound = 1.0 / kTickSeconds;
    (void)report.Throughput(work, [&] {
        CChineseStroke& stroke = *characters[nNext++ % characters.size()];
        (void)stroke.DrawFrame(&frame.DC(), kBox, static_cast<WORD>(stroke.GetLastFrame()));
    }, 1.0, "chars/s");
    // The editor's preview reads each character from the dictionary before it draws.
    benchcompare::Work loaded;
    loaded.strWork = "character read from the dictionary, then its last frame";
    loaded.fBound = 1.0 / kTickSeconds;
    CChineseStroke reader;
    reader.SetFlags(0);
    (void)report.Throughput(loaded, [&] {
        (void)reader.LoadCharStrokes(StrokeCodeAt(static_cast<int>(nNext++ % kStrokeCodeCount)));
        (void)reader.DrawFrame(&frame.DC(), kBox, static_cast<WORD>(reader.GetLastFrame()));
    }, 1.0, "chars/s");
    return report.ExitStatus();
}
