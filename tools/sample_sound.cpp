// The two sounds: a soft footstep and a rising chirp.
#include "sample_art.h"
#include "sample_paint.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kTwoPi = 6.2831853f;

std::vector<float> Silence(float seconds)
{
    return std::vector<float>(static_cast<std::size_t>(seconds * static_cast<float>(kSoundRate)),
                              0.0f);
}

// Scales the samples so that the loudest one reaches peak.
void Normalise(std::vector<float>& samples, float peak)
{
    float loudest = 0.0f;
    for (float s : samples) {
        loudest = std::max(loudest, std::fabs(s));
    }
    if (loudest > 0.0f) {
        for (float& s : samples) {
            s *= peak / loudest;
        }
    }
}

}  // namespace

std::vector<float> MakeFootstep()
{
    // Noise through a two-pole low pass for the scuff, and a low thump under it;
    // both start at once and die away fast.
    std::vector<float> out = Silence(0.15f);
    SampleRandom rnd(4711);
    float lowA = 0.0f;
    float lowB = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSoundRate);
        const float attack = std::min(1.0f, t / 0.003f);
        lowA += 0.25f * (rnd.Unit() * 2.0f - 1.0f - lowA);
        lowB += 0.25f * (lowA - lowB);
        const float scuff = lowB * std::exp(-t / 0.025f);
        const float thump = std::sin(kTwoPi * 95.0f * t) * std::exp(-t / 0.03f) * 0.35f;
        // The last few milliseconds fade to nothing so that the sound ends without a click.
        const float tail = std::min(1.0f, (0.15f - t) / 0.01f);
        out[i] = (scuff + thump) * attack * tail;
    }
    Normalise(out, 0.7f);
    return out;
}

std::vector<float> MakeChirp()
{
    // A sine whose pitch rises from 900 Hz to 2400 Hz, with a soft second harmonic.
    std::vector<float> out = Silence(0.25f);
    const float duration = 0.25f;
    float phase = 0.0f;
    for (std::size_t i = 0; i < out.size(); ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(kSoundRate);
        const float freq = 900.0f * std::pow(2400.0f / 900.0f, t / duration);
        phase += kTwoPi * freq / static_cast<float>(kSoundRate);
        if (phase > kTwoPi) {
            phase -= kTwoPi;
        }
        const float attack = std::min(1.0f, t / 0.01f);
        const float release = std::min(1.0f, (duration - t) / 0.08f);
        out[i] = (std::sin(phase) + 0.2f * std::sin(2.0f * phase)) * attack * release;
    }
    Normalise(out, 0.6f);
    return out;
}
