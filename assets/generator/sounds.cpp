// The four effects: ray zap, blaster pew, four-barrel volley, explosion.
#include <algorithm>
#include <cmath>
#include <numbers>

#include "art.h"
#include "noise.h"

namespace assetgen {
namespace {

constexpr double kTwoPi = 2 * std::numbers::pi;
constexpr double kPeak = 0.85;  // headroom below full scale

// A sweeping oscillator: the phase follows the frequency sample by sample.
class Sweep {
 public:
  explicit Sweep(int rate) : rate_(rate) {}
  double Step(double hz) {
    phase_ = std::fmod(phase_ + kTwoPi * hz / rate_, kTwoPi);
    return phase_;
  }

 private:
  int rate_;
  double phase_ = 0;
};

// A one-pole low-pass filter; `amount` near 0 keeps only the lowest rumble.
class LowPass {
 public:
  double Step(double in, double amount) { return state_ += amount * (in - state_); }

 private:
  double state_ = 0;
};

// A square-like (falloff 1) or triangle-like (falloff 2) wave built only from
// odd harmonics below the Nyquist limit, so fast sweeps do not alias.
double OddHarmonics(double phase, double hz, int rate, double falloff) {
  double v = 0;
  for (int k = 1; k * hz < 0.45 * rate && k <= 15; k += 2) {
    const double nearLimit = std::min(1.0, (0.45 * rate - k * hz) / (0.05 * rate));  // no clicks as one enters
    v += nearLimit * std::sin(k * phase) / std::pow(k, falloff);
  }
  return v;
}

// Scales to the peak, then eases in and out so neither end clicks.
std::vector<double> Finish(std::vector<double> s, int rate) {
  double peak = 0;
  for (double v : s) peak = std::max(peak, std::abs(v));
  if (peak > 0)
    for (double& v : s) v *= kPeak / peak;
  const std::size_t in = static_cast<std::size_t>(rate * 0.004), out = static_cast<std::size_t>(rate * 0.04);
  for (std::size_t i = 0; i < in && i < s.size(); ++i) s[i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / in);
  for (std::size_t i = 0; i < out && i < s.size(); ++i)
    s[s.size() - 1 - i] *= 0.5 - 0.5 * std::cos(std::numbers::pi * i / out);
  return s;
}

// A long falling zap that settles into a buzzing beam and dies away.
std::vector<double> RayZap(int rate, int count) {
  std::vector<double> s(count);
  Sweep main(rate), buzz(rate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = 170 + 2900 * std::exp(-t / 0.11) + 25 * std::sin(kTwoPi * 7 * t);
    const double tone = 0.8 * OddHarmonics(main.Step(hz), hz, rate, 1.0);
    const double hum = std::sin(buzz.Step(hz * 1.503));
    const double tremolo = 0.72 + 0.28 * std::sin(kTwoPi * 36 * t);
    s[i] = (0.75 * tone + 0.25 * hum) * tremolo * std::exp(-t / 0.42);
  }
  return s;
}

// A short bright "pew": a fast downward chirp.
std::vector<double> BlasterPew(int rate, int count) {
  std::vector<double> s(count);
  Sweep a(rate), b(rate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double hz = 260 + 1700 * std::exp(-t / 0.055);
    const double tri = OddHarmonics(a.Step(hz), hz, rate, 2.0);
    s[i] = (0.8 * tri + 0.3 * std::sin(b.Step(hz * 2.02))) * std::exp(-t / 0.11);
  }
  return s;
}

// Four heavy shots in quick succession, one per barrel, with a rolling tail.
std::vector<double> FourBarrelVolley(int rate, int count) {
  std::vector<double> s(count);
  Dice dice(23);
  LowPass body;
  const double starts[] = {0.0, 0.075, 0.15, 0.225};
  const double pitches[] = {1.0, 0.84, 1.12, 0.92};
  Sweep barrels[] = {Sweep(rate), Sweep(rate), Sweep(rate), Sweep(rate)};
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double grit = body.Step(dice.Between(-1, 1), 0.25);
    double v = 0;
    for (int k = 0; k < 4; ++k) {
      const double u = t - starts[k];
      if (u < 0) continue;
      const double hz = (110 + 700 * std::exp(-u / 0.045)) * pitches[k];
      const double square = 0.8 * OddHarmonics(barrels[k].Step(hz), hz, rate, 1.0);
      v += (0.55 * square + 1.1 * grit) * std::exp(-u / 0.09) + 0.16 * square * std::exp(-u / 0.5);
    }
    s[i] = v;
  }
  return s;
}

// A burst of falling noise over a deep rumble, with scattered crackles.
std::vector<double> Explosion(int rate, int count) {
  std::vector<double> s(count);
  Dice dice(5);
  LowPass roar, deep;
  Sweep rumble(rate);
  for (int i = 0; i < count; ++i) {
    const double t = static_cast<double>(i) / rate;
    const double noise = dice.Between(-1, 1);
    const double crackle = dice.Next() < 0.004 * std::exp(-t / 0.4) ? dice.Between(-3, 3) : 0;
    const double bright = roar.Step(noise + crackle, 0.55 * std::exp(-t / 0.25) + 0.05);
    const double low = deep.Step(noise, 0.04);
    const double boom = std::sin(rumble.Step(65 * std::exp(-t / 0.6) + 28));
    s[i] = (0.9 * bright + 3.0 * low + 0.5 * boom) * std::exp(-t / 0.3) * std::min(1.0, t / 0.006 + 0.1);
  }
  return s;
}

}  // namespace

std::vector<double> Sound(int index, int sampleRate, int sampleCount) {
  switch (index) {
    case 0: return Finish(RayZap(sampleRate, sampleCount), sampleRate);
    case 1: return Finish(BlasterPew(sampleRate, sampleCount), sampleRate);
    case 2: return Finish(FourBarrelVolley(sampleRate, sampleCount), sampleRate);
    default: return Finish(Explosion(sampleRate, sampleCount), sampleRate);
  }
}

}  // namespace assetgen
