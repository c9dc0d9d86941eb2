#pragma once
// A small synthesiser that turns a patch (layers of oscillators and filtered noise, each with its
// envelope) into a SoundClip. The game's sounds are patches in the content; nothing is loaded.
//
//   SynthLayer body;                     // a sine falling from 620 to 470 Hz, struck
//   body.frequency = 620.f;
//   body.frequencyEnd = 470.f;
//   body.envelope.decay = 0.08f;
//   body.envelope.sustain = 0.f;
//   SynthPatch tock;
//   tock.duration = 0.12f;
//   tock.layers = {body};
//   SoundClip clip = Synthesize(tock, 48000);
//
// Output is deterministic (noise comes from the patch's own seed, never the game's random source,
// so making sounds cannot change a seeded run) and peak-normalised to `peak`, below full scale.
// A looping patch is rendered with a crossfaded seam so it repeats without a click; its layers
// that last to its end should hold a steady level (sustain 1), since the mixer fades loops in and
// out, while a layer given its own length (a note of a tune) starts and releases as in a one-shot.

#include <cstdint>
#include <vector>

#include "engine/audio/SoundClip.h"

namespace hs {

enum class SynthWave { Sine, Triangle, Noise };

// Attack and decay from the layer's start; release at the layer's end. Seconds; sustain is a level.
struct SynthEnvelope {
  float attack = 0.005f;
  float decay = 0.f;
  float sustain = 1.f;
  float release = 0.01f;
};

struct SynthLayer {
  SynthWave wave = SynthWave::Sine;
  float frequency = 440.f;   // Hz at the layer's start (ignored for noise)
  float frequencyEnd = 0.f;  // Hz at its end, gliding exponentially; 0 keeps `frequency`
  float fmRatio = 0.f;       // sine modulator at frequency x ratio; 0 is no FM
  float fmIndex = 0.f;       // modulation depth in radians
  float gain = 1.f;
  float start = 0.f;   // seconds into the sound
  float length = 0.f;  // seconds; 0 lasts to the sound's end
  SynthEnvelope envelope;
  float lowPass = 0.f;       // Hz, two-pole low-pass at the start; 0 is off
  float lowPassEnd = 0.f;    // Hz at the end (a sweep); 0 keeps `lowPass`
  float highPass = 0.f;      // Hz, one-pole high-pass; 0 is off
  float tremoloRate = 0.f;   // Hz of a slow level wobble
  float tremoloDepth = 0.f;  // 0..1
};

struct SynthPatch {
  float duration = 0.5f;  // seconds
  bool loop = false;
  float peak = 0.5f;  // the loudest sample's level after normalising
  uint32_t noiseSeed = 1;
  std::vector<SynthLayer> layers;
};

SoundClip Synthesize(const SynthPatch& patch, int sampleRate);

}  // namespace hs
