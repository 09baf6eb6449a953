// Writes the sample game's short sound clips as 16-bit mono WAV files, made from noise and
// tones, plus clips.json naming each clip with its length in seconds:
//     desa_wavgen content/audio
// The output is the same on every run (a fixed noise seed), so the files can be committed.
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <functional>
#include <numbers>
#include <string>
#include <vector>

namespace {

constexpr int kRate = 44100;
constexpr double kTwoPi = 2.0 * std::numbers::pi;

// A small fixed-seed noise source: white noise in -1..1.
struct Noise {
    std::uint32_t state = 0x2545F491u;
    double Next() {
        state ^= state << 13;
        state ^= state >> 17;
        state ^= state << 5;
        return static_cast<double>(state) / 2147483647.5 - 1.0;
    }
};

// One-pole low-pass filter.
struct LowPass {
    double a = 0.1, y = 0.0;
    double operator()(double x) { return y += a * (x - y); }
};

double Envelope(double t, double attack, double decay) {
    if (t < attack) return t / attack;
    return std::exp(-(t - attack) / decay);
}

std::vector<float> Make(double seconds, const std::function<double(double, int)>& sample) {
    std::vector<float> out(static_cast<std::size_t>(seconds * kRate));
    for (std::size_t i = 0; i < out.size(); ++i)
        out[i] = static_cast<float>(sample(static_cast<double>(i) / kRate, static_cast<int>(i)));
    return out;
}

// A step on packed earth: a short burst of low noise with a quick decay.
std::vector<float> Footstep() {
    Noise noise;
    LowPass lp{0.08};
    return Make(0.18, [&](double t, int) { return 0.9 * lp(noise.Next()) * 3.0 * Envelope(t, 0.004, 0.035); });
}

// A wooden door: a creak (a wavering rough tone) and the knock of it closing.
std::vector<float> Door() {
    Noise noise;
    LowPass knock{0.05};
    return Make(0.7, [&](double t, int) {
        double creak = 0.0;
        if (t < 0.5) {
            double f = 180.0 + 60.0 * std::sin(kTwoPi * 3.0 * t) + 80.0 * t;
            double rough = std::sin(kTwoPi * f * t) * (0.7 + 0.3 * noise.Next());
            creak = 0.35 * rough * std::sin(std::numbers::pi * t / 0.5);
        }
        double k = t >= 0.52 ? 2.5 * knock(noise.Next()) * Envelope(t - 0.52, 0.002, 0.04) : 0.0;
        return creak + k;
    });
}

// A gunshot: a sharp crack of bright noise over a low thump, with a short tail.
std::vector<float> Shot() {
    Noise noise;
    LowPass body{0.03};
    return Make(0.45, [&](double t, int) {
        double n = noise.Next();
        double crack = 0.7 * n * Envelope(t, 0.0005, 0.012);
        double thump = 2.2 * body(n) * Envelope(t, 0.002, 0.09);
        return crack + thump;
    });
}

// An interface click: a short high tick.
std::vector<float> Click() {
    return Make(0.05, [](double t, int) { return 0.6 * std::sin(kTwoPi * 2200.0 * t) * Envelope(t, 0.001, 0.008); });
}

// Village ambience that loops: a soft wind bed and a few bird chirps.
std::vector<float> Ambience() {
    Noise noise;
    LowPass wind{0.02};
    const double seconds = 4.0;
    return Make(seconds, [&](double t, int) {
        double bed = 0.5 * wind(noise.Next()) * (0.8 + 0.2 * std::sin(kTwoPi * t / seconds));
        double birds = 0.0;
        for (double at : {0.6, 0.75, 2.1, 3.2}) {
            double u = t - at;
            if (u >= 0.0 && u < 0.09) {
                double f = 3200.0 + 1400.0 * (u / 0.09);
                birds += 0.18 * std::sin(kTwoPi * f * u) * std::sin(std::numbers::pi * u / 0.09);
            }
        }
        // Fade the first and last 20 ms so the loop joins without a click.
        double edge = std::min({1.0, t / 0.02, (seconds - t) / 0.02});
        return (bed + birds) * edge;
    });
}

// A loop of `seconds` of filtered noise (the bed) with chirps and a steady hum laid over it; the
// first and last 20 ms fade so the loop joins without a click.
struct AmbienceRecipe {
    double seconds = 4.0;
    double bedFilter = 0.02, bedGain = 0.5, bedWaver = 0.2, waverHz = 0.25;
    std::vector<double> chirps;  // start times
    double chirpFrom = 3200.0, chirpTo = 4600.0, chirpGain = 0.18, chirpSeconds = 0.09;
    double humHz = 0.0, humGain = 0.0;
    std::uint32_t seed = 0x2545F491u;
};

std::vector<float> Ambience(const AmbienceRecipe& r) {
    Noise noise{r.seed};
    LowPass bedFilter{r.bedFilter};
    return Make(r.seconds, [&](double t, int) {
        double bed = r.bedGain * bedFilter(noise.Next()) * (1.0 - r.bedWaver + r.bedWaver * std::sin(kTwoPi * r.waverHz * t));
        double chirps = 0.0;
        for (double at : r.chirps) {
            double u = t - at;
            if (u >= 0.0 && u < r.chirpSeconds) {
                double f = r.chirpFrom + (r.chirpTo - r.chirpFrom) * (u / r.chirpSeconds);
                chirps += r.chirpGain * std::sin(kTwoPi * f * u) * std::sin(std::numbers::pi * u / r.chirpSeconds);
            }
        }
        double hum = r.humGain * std::sin(kTwoPi * r.humHz * t);
        double edge = std::min({1.0, t / 0.02, (r.seconds - t) / 0.02});
        return (bed + chirps + hum) * edge;
    });
}

// A voice-like line for the dialogue: syllables of a wavering voiced tone (a fundamental with a
// few harmonics under two formant bumps), each with its own pitch, and short gaps between words.
std::vector<float> Speech(double seconds, double baseHz, const std::vector<double>& syllables) {
    const double syllable = seconds / static_cast<double>(syllables.size());
    double phase = 0.0;
    return Make(seconds, [&](double t, int) {
        const std::size_t k = std::min(syllables.size() - 1, static_cast<std::size_t>(t / syllable));
        const double u = t - static_cast<double>(k) * syllable;
        const double f0 = baseHz * syllables[k] * (1.0 + 0.02 * std::sin(kTwoPi * 5.5 * t));
        phase += kTwoPi * f0 / kRate;
        double v = 0.0;
        for (int h = 1; h <= 8; ++h) {
            const double f = f0 * h;
            const double formant = std::exp(-std::pow((f - 700.0) / 300.0, 2)) + 0.6 * std::exp(-std::pow((f - 1200.0) / 400.0, 2));
            v += (0.25 + formant) / h * std::sin(phase * h);
        }
        const double shape = std::sin(std::numbers::pi * std::min(1.0, u / (syllable * 0.85)));
        return 0.35 * v * (u < syllable * 0.85 ? shape : 0.0);
    });
}

void Put16(std::ofstream& f, std::uint16_t v) { f.put(static_cast<char>(v & 0xff)).put(static_cast<char>(v >> 8)); }
void Put32(std::ofstream& f, std::uint32_t v) {
    Put16(f, static_cast<std::uint16_t>(v & 0xffff));
    Put16(f, static_cast<std::uint16_t>(v >> 16));
}

bool WriteWav(const std::string& path, const std::vector<float>& samples) {
    std::ofstream f(path, std::ios::binary);
    if (!f) return false;
    auto bytes = static_cast<std::uint32_t>(samples.size() * 2);
    f.write("RIFF", 4);
    Put32(f, 36 + bytes);
    f.write("WAVEfmt ", 8);
    Put32(f, 16);
    Put16(f, 1);  // PCM
    Put16(f, 1);  // mono
    Put32(f, kRate);
    Put32(f, kRate * 2);
    Put16(f, 2);
    Put16(f, 16);
    f.write("data", 4);
    Put32(f, bytes);
    for (float s : samples) {
        double c = std::max(-1.0, std::min(1.0, static_cast<double>(s)));
        Put16(f, static_cast<std::uint16_t>(static_cast<std::int16_t>(std::lround(c * 32767.0))));
    }
    return static_cast<bool>(f);
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: desa_wavgen OUTDIR\n");
        return 2;
    }
    std::string dir = argv[1];
    struct Clip {
        const char* name;
        std::vector<float> samples;
    };
    AmbienceRecipe rumah;  // indoors: a low room tone, a soft hum, a bird outside now and then
    rumah.bedFilter = 0.01, rumah.bedGain = 0.35, rumah.humHz = 110.0, rumah.humGain = 0.02, rumah.chirps = {1.7};
    rumah.chirpGain = 0.06, rumah.seed = 0x1234567u;
    AmbienceRecipe hutan;  // the forest's edge: leaves in the wind, many birds, insects
    hutan.bedFilter = 0.05, hutan.bedGain = 0.45, hutan.waverHz = 0.5, hutan.chirps = {0.3, 0.42, 1.1, 1.8, 1.95, 2.6, 3.4};
    hutan.chirpFrom = 2600.0, hutan.chirpTo = 5200.0, hutan.humHz = 4100.0, hutan.humGain = 0.015, hutan.seed = 0xBADC0DEu;
    AmbienceRecipe sungai;  // the river: a broad rushing bed that swells slowly
    sungai.bedFilter = 0.2, sungai.bedGain = 0.4, sungai.bedWaver = 0.35, sungai.waverHz = 0.5, sungai.chirps = {2.4};
    sungai.seed = 0xC0FFEEu;
    AmbienceRecipe pasar;  // the market: a murmur of voices rising and falling
    pasar.bedFilter = 0.04, pasar.bedGain = 0.6, pasar.bedWaver = 0.5, pasar.waverHz = 1.5, pasar.humHz = 180.0;
    pasar.humGain = 0.03, pasar.seed = 0xFACADEu;
    AmbienceRecipe balai;  // the village hall: a quiet room and a distant gong-like tone
    balai.bedFilter = 0.008, balai.bedGain = 0.3, balai.humHz = 196.0, balai.humGain = 0.04, balai.seed = 0xABCDEFu;
    std::vector<Clip> clips = {{"footstep", Footstep()},
                               {"door", Door()},
                               {"click", Click()},
                               {"shot", Shot()},
                               {"ambience", Ambience()},
                               {"ambience_rumah", Ambience(rumah)},
                               {"ambience_hutan", Ambience(hutan)},
                               {"ambience_sungai", Ambience(sungai)},
                               {"ambience_pasar", Ambience(pasar)},
                               {"ambience_balai", Ambience(balai)},
                               // Ibu's lines: "Nak, kamu sudah bangun? ..." and "Ya sudah. ... hati-hati di jalan, ya."
                               {"ibu_sapa", Speech(2.4, 230.0, {1.0, 1.1, 0.95, 1.0, 1.2, 1.05, 0.9, 1.0})},
                               {"ibu_pamit", Speech(2.0, 225.0, {1.05, 0.95, 1.0, 1.1, 1.0, 0.9, 1.15})},
                               // Each villager's greeting, the first line of their conversation.
                               // Bu Sari: "Pagi, Nak! Mau ke mana pagi-pagi begini?"
                               {"sari_sapa", Speech(2.2, 245.0, {1.1, 1.0, 1.25, 1.0, 0.95, 1.05, 1.0, 0.95, 1.1, 1.2})},
                               // Pak Karto: "Hutan ini tenang, tapi jangan masuk terlalu jauh."
                               {"karto_sapa", Speech(2.6, 125.0, {1.0, 0.95, 1.05, 1.0, 0.9, 1.0, 1.1, 0.95, 1.0, 0.9, 0.85})},
                               // Bu Tini: "Airnya sedang tinggi. Mau menyeberang, Nak?"
                               {"tini_sapa", Speech(2.4, 215.0, {1.0, 1.05, 0.95, 1.0, 1.1, 1.0, 0.95, 1.05, 1.0, 1.2})},
                               // Bu Minah: "Mangga, jeruk, semua segar! Mau beli apa, Nak?"
                               {"minah_sapa", Speech(2.5, 255.0, {1.1, 1.0, 1.05, 1.0, 1.0, 1.1, 1.2, 1.0, 0.95, 1.05, 1.1, 1.2})}};
    std::ofstream list(dir + "/clips.json");
    if (!list) {
        std::fprintf(stderr, "desa_wavgen: cannot write %s/clips.json\n", dir.c_str());
        return 1;
    }
    list << "{\n  \"clips\": [\n";
    for (std::size_t i = 0; i < clips.size(); ++i) {
        const Clip& c = clips[i];
        std::string file = std::string(c.name) + ".wav";
        if (!WriteWav(dir + "/" + file, c.samples)) {
            std::fprintf(stderr, "desa_wavgen: cannot write %s/%s\n", dir.c_str(), file.c_str());
            return 1;
        }
        char length[32];
        std::snprintf(length, sizeof length, "%.4g", static_cast<double>(c.samples.size()) / kRate);
        list << "    {\"name\": \"" << c.name << "\", \"file\": \"" << file << "\", \"length\": " << length << "}"
             << (i + 1 < clips.size() ? ",\n" : "\n");
        std::printf("%s: %zu samples\n", file.c_str(), c.samples.size());
    }
    list << "  ]\n}\n";
    return 0;
}
