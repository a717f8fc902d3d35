#pragma once
// Sound synthesis for the placeholder sounds, at 22050 Hz: voice lines as formant-filtered
// syllables (each digit of the line's number is one syllable, so every number sounds its own),
// effects as tone patterns, chirps, filtered noise and engine loops, and clip jingles.
#include <cstdint>
#include <vector>

namespace mkmedia {

struct Speaker {
  double pitch = 200;        // Hz
  double formantScale = 1.0;
  double speed = 1.0;
  double breath = 0.05;
};

std::vector<float> Voice(int number, const Speaker& speaker);

enum class Effect { Open, Close, Splat, Splosh, Cab, Van, Steps, Car };
// The engine loops (Cab, Van, Steps, Car) last exactly one second and join seamlessly.
std::vector<float> MakeEffect(Effect e);

// A short tune of `samples` samples for clip `number`, one note per `perFrame` samples.
std::vector<float> Jingle(int number, int samples, int perFrame);

// Scales to the given peak.
void Normalise(std::vector<float>& s, float peak);

}  // namespace mkmedia
