// Writes the built-in transition sounds (EXPLODE.WAV .. CAMERA.WAV) into the folder given on
// the command line. Each is a short mono 16-bit PCM file at 22050 Hz, synthesised from tones,
// sweeps and seeded noise, so the same build always gives the same files.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;

// A fixed generator: the files must not change from build to build.
class Noise {
public:
    explicit Noise(uint32_t seed) : m_state(seed) {}
    double Next()
    {
        // Unsigned arithmetic wraps modulo 2^32 by definition, so a given seed yields the same
        // sequence on every platform. Next and Low both advance this one state, so adding,
        // dropping or reordering a call in a sound changes all the noise that follows it.
        m_state = m_state * 1664525u + 1013904223u;
        // Drops the low 8 bits, which are the least random ones in this kind of generator, and
        // maps the remaining 24 to -1 up to but not including 1. A shifted value of 0x800000 gives
        // 0.5 * 2 - 1 = 0.
        return (m_state >> 8) / double(1u << 24) * 2.0 - 1.0;
    }
    // Noise through a one-pole low-pass; smaller a is darker.
    double Low(double a)
    {
        // Moves the held value by the fraction a towards a fresh sample. The value carries over
        // between calls, so samples have to be asked for in time order; a of 1 would pass the
        // noise through unfiltered.
        m_low += a * (Next() - m_low);
        return m_low;
    }

private:
    uint32_t m_state;
    double m_low = 0;
};

double Tone(double t, double f) { return std::sin(2 * kPi * f * t); }
double Decay(double t, double rate) { return std::exp(-t * rate); }
// 0 before start, then rises over attack seconds.
double Gate(double t, double start, double attack)
{
    if (t < start)
        return 0;
    // An attack of 0 is a plain step and must skip the division. With start 0 and attack 0.5, t =
    // 0.25 gives 0.5.
    return attack <= 0 ? 1 : std::min(1.0, (t - start) / attack);
}

// A bell: inharmonic partials that die away.
double Bell(double t, double f)
{
    // The weights 1, 0.5 and 0.3 add up to 1.8, so the quotient stays within -1..1 for t of 0 or
    // more. A negative t would make Decay grow, which is why callers with a delayed bell clamp the
    // time to 0.
    return (Tone(t, f) * Decay(t, 3) + 0.5 * Tone(t, f * 2.76) * Decay(t, 5) + 0.3 * Tone(t, f * 5.4) * Decay(t, 8)) / 1.8;
}

struct Sound {
    const char* pszFile;
    double dSeconds;
    std::function<double(double, Noise&)> sample;   // seconds -> -1..1
};

// A frequency sweep needs its phase summed, not f(t) * t.
class Sweep {
public:
    Sweep(double f0, double f1, double seconds) : m_f0(f0), m_f1(f1), m_seconds(seconds) {}
    double At(double t)
    {
        // Past the sweep's duration the frequency stays at f1. The laser sweep, 2400 to 300 Hz
        // over 0.5 s, is at 1350 Hz after 0.25 s.
        const double f = m_f0 + (m_f1 - m_f0) * std::min(1.0, t / m_seconds);
        // Advances by one sample period whatever t is, since t chooses just the frequency. At must
        // therefore be called once per output sample, in order.
        m_phase += 2 * kPi * f / kRate;
        return std::sin(m_phase);
    }

private:
    double m_f0, m_f1, m_seconds, m_phase = 0;
};

std::vector<Sound> Sounds()
{
    // The sweeps are shared because std::function copies its callable, and building the vector
    // from the list copies each entry; all copies then move the same phase. A list is good for one
    // rendering: a second one would start from the phase where the first stopped.
    auto sweepLaser = std::make_shared<Sweep>(2400, 300, 0.5);
    auto sweepBomb = std::make_shared<Sweep>(1800, 500, 0.9);
    auto sweepSuction = std::make_shared<Sweep>(200, 900, 0.8);
    return {
        {"EXPLODE.WAV", 1.4, [](double t, Noise& n) { return n.Low(0.08) * 4 * Decay(t, 3.5); }},
        {"SUCTION.WAV", 0.9, [sweepSuction](double t, Noise& n) {
             return (0.6 * n.Low(0.3) + 0.15 * sweepSuction->At(t)) * Gate(t, 0, 0.5) * Decay(t, 1.5);
         }},
        {"HAMMER.WAV", 0.9, [](double t, Noise& n) {
             // The time restarts every 0.3 s, which makes three blows in 0.9 s; t = 0.65 is 0.05 s
             // into the third.
             const double u = std::fmod(t, 0.3);
             return (n.Low(0.5) * 0.6 + Tone(u, 180) * 0.5) * Decay(u, 30);
         }},
        {"TYPE.WAV", 1.0, [](double t, Noise& n) {
             // Eight strikes, 0.125 s apart, with a bell laid over the end from 0.85 s.
             const double u = std::fmod(t, 0.125);
             return n.Next() * Decay(u, 120) * 0.8 + (t > 0.85 ? Bell(t - 0.85, 2000) * 0.3 : 0);
         }},
        {"CLICK.WAV", 0.12, [](double t, Noise& n) { return (n.Next() * 0.5 + Tone(t, 1800) * 0.5) * Decay(t, 80); }},
        {"VOLTAGE.WAV", 1.0, [](double t, Noise& n) {
             const double hum = Tone(t, 100) + 0.6 * Tone(t, 200) + 0.4 * Tone(t, 300);
             // The crackle is let through while a 7 Hz tone is above 0.6, so it comes in seven
             // bursts a second over the hum.
             return (hum * 0.3 + n.Next() * 0.2 * (Tone(t, 7) > 0.6 ? 1 : 0)) * Gate(t, 0, 0.05);
         }},
        {"CHIMES.WAV", 1.6, [](double t, Noise&) {
             // The notes enter 0.18 s apart, at 0, 0.18, 0.36 and 0.54 s, and ring on over one
             // another.
             const double notes[] = {1318.5, 1568.0, 1760.0, 2093.0};
             double s = 0;
             for (int i = 0; i < 4; ++i)
                 s += Gate(t, i * 0.18, 0) * Bell(std::max(0.0, t - i * 0.18), notes[i]);
             return s * 0.4;
         }},
        {"WIND.WAV", 1.8, [](double t, Noise& n) {
             // The filter coefficient sways between 0.01 and 0.07, and the half sine over the full
             // 1.8 s brings the sound up from silence and back.
             return n.Low(0.04 + 0.03 * Tone(t, 0.7)) * 3 * std::sin(kPi * t / 1.8);
         }},
        {"DRUMROLL.WAV", 1.5, [](double t, Noise& n) {
             // Thirty strokes of 0.05 s; the last factor raises the volume from 0.5 at the start
             // to 1.0 at 1.5 s.
             const double u = std::fmod(t, 0.05);
             return (n.Low(0.4) * 0.7 + Tone(u, 120) * 0.4) * Decay(u, 60) * (0.5 + t / 3);
         }},
        {"APPLAUSE.WAV", 1.8, [](double t, Noise& n) {
             // The first draw picks the loudness and the second is the sound itself. About 3
             // samples in 100 exceed 0.97 and get full weight.
             const double claps = std::fabs(n.Next()) > 0.97 ? 1.0 : 0.35;
             return n.Next() * claps * 0.6 * std::sin(kPi * t / 1.8);
         }},
        {"LASER.WAV", 0.5, [sweepLaser](double t, Noise&) { return sweepLaser->At(t) * 0.6 * Decay(t, 3); }},
        {"WHOOSH.WAV", 0.7, [](double t, Noise& n) { return n.Low(0.05 + 0.3 * t) * 3 * std::sin(kPi * t / 0.7); }},
        {"ARROW.WAV", 0.6, [](double t, Noise& n) {
             const double flight = t < 0.4 ? n.Low(0.3) * std::sin(kPi * t / 0.4) : 0;
             // The impact runs on its own clock from 0.4 s, so its decay begins at full strength
             // where the flight noise has faded to nothing.
             const double thunk = t >= 0.4 ? Tone(t - 0.4, 150) * Decay(t - 0.4, 25) : 0;
             return flight * 0.6 + thunk * 0.8;
         }},
        {"CASHREG.WAV", 1.2, [](double t, Noise& n) {
             const double u = std::fmod(t, 0.08);
             const double clatter = t < 0.4 ? n.Next() * Decay(u, 90) * 0.6 : 0;
             return clatter + Gate(t, 0.4, 0) * Bell(std::max(0.0, t - 0.4), 2637) * 0.5;
         }},
        {"PUSH.WAV", 0.5, [](double t, Noise& n) { return (Tone(t, 90) * 0.7 + n.Low(0.2) * 0.5) * Decay(t, 8); }},
        {"BREEZE.WAV", 2.0, [](double t, Noise& n) { return n.Low(0.02) * 2.5 * std::sin(kPi * t / 2.0); }},
        {"COIN.WAV", 0.8, [](double t, Noise&) {
             return (Bell(t, 1975.5) * 0.5 + Gate(t, 0.08, 0) * Bell(std::max(0.0, t - 0.08), 2637) * 0.5);
         }},
        {"BOMB.WAV", 1.8, [sweepBomb](double t, Noise& n) {
             const double whistle = t < 0.9 ? sweepBomb->At(t) * 0.35 : 0;
             // The whistle's sweep lasts the same 0.9 s, so it reaches its lowest pitch just as
             // the blast takes over.
             const double blast = t >= 0.9 ? n.Low(0.08) * 4 * Decay(t - 0.9, 3) : 0;
             return whistle + blast;
         }},
        {"CAMERA.WAV", 0.35, [](double t, Noise& n) {
             const double first = n.Next() * Decay(t, 150);
             const double second = t > 0.15 ? n.Low(0.5) * Decay(t - 0.15, 60) : 0;
             return first * 0.7 + second * 0.7;
         }},
    };
}

void Put(std::vector<uint8_t>& out, uint32_t v, int nBytes)
{
    // Lowest byte first, as WAV files require: 22050 is 0x5622 and goes out as 22 56 00 00 in four
    // bytes.
    for (int i = 0; i < nBytes; ++i)
        out.push_back(static_cast<uint8_t>(v >> (8 * i)));
}

std::vector<uint8_t> Wave(const Sound& sound, uint32_t seed)
{
    const uint32_t nSamples = static_cast<uint32_t>(sound.dSeconds * kRate);
    std::vector<uint8_t> out;
    out.insert(out.end(), {'R', 'I', 'F', 'F'});
    // The RIFF size leaves out its own first 8 bytes: 36 bytes of remaining header plus the
    // samples. A 0.5 s sound has 11025 samples, so 22050 data bytes, a size of 22086 and a file of
    // 22094 bytes.
    Put(out, 36 + nSamples * 2, 4);
    out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
    // Length of the format fields that follow: 2 + 2 + 4 + 4 + 2 + 2 bytes.
    Put(out, 16, 4);
    Put(out, 1, 2);            // PCM
    Put(out, 1, 2);            // mono
    Put(out, kRate, 4);
    Put(out, kRate * 2, 4);    // bytes per second
    Put(out, 2, 2);            // block align
    Put(out, 16, 2);           // bits per sample
    out.insert(out.end(), {'d', 'a', 't', 'a'});
    Put(out, nSamples * 2, 4);
    // A generator per file keeps its noise independent of how many samples the other files drew.
    Noise noise(seed);
    for (uint32_t i = 0; i < nSamples; ++i) {
        const double t = double(i) / kRate;
        // A short fade at both ends keeps the files free of clicks.
        const double edge = std::min({1.0, t / 0.005, (sound.dSeconds - t) / 0.01});
        // The clamp is needed because some sounds are scaled up and can pass 1; without it the
        // conversion below could leave the 16-bit range.
        const double v = std::max(-1.0, std::min(1.0, sound.sample(t, noise) * edge));
        // Full scale is 30000, under the 16-bit limit of 32767. Widening a negative value sets the
        // upper bits, so the mask keeps the low 16: -30000 becomes 0x8AD0.
        Put(out, static_cast<uint32_t>(static_cast<int16_t>(std::lround(v * 30000))) & 0xFFFF, 2);
    }
    return out;
}

} // namespace

int main(int argc, char** argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_action_sounds <folder>\n");
        return 2;
    }
    // Seeds follow the position in the list. Inserting a sound in the middle shifts the seeds
    // after it and changes the noise in those files, so a new one is best added at the end.
    uint32_t seed = 20261;
    for (const Sound& sound : Sounds()) {
        const std::string strPath = std::string(argv[1]) + "/" + sound.pszFile;
        const std::vector<uint8_t> bytes = Wave(sound, seed++);
        // Binary mode, because text mode on Windows would expand every byte 0x0A. The folder has
        // to exist already; fopen does not create it.
        std::FILE* pFile = std::fopen(strPath.c_str(), "wb");
        // The first failure ends the run with code 1, and files written before it stay.
        if (pFile == nullptr || std::fwrite(bytes.data(), 1, bytes.size(), pFile) != bytes.size()) {
            std::fprintf(stderr, "make_action_sounds: cannot write %s\n", strPath.c_str());
            if (pFile != nullptr)
                std::fclose(pFile);
            return 1;
        }
        std::fclose(pFile);
    }
    return 0;
}
