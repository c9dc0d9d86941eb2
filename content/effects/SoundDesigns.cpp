#include "content/effects/SoundDesigns.h"

#include "engine/audio/AudioSystem.h"

namespace hs::content {
namespace {

SynthPatch Patch(float duration, float peak, bool loop = false, uint32_t noiseSeed = 1) {
  SynthPatch p;
  p.duration = duration;
  p.peak = peak;
  p.loop = loop;
  p.noiseSeed = noiseSeed;
  return p;
}

SynthLayer Tone(float hz, float gain = 1.f, SynthWave wave = SynthWave::Sine) {
  SynthLayer l;
  l.wave = wave;
  l.frequency = hz;
  l.gain = gain;
  return l;
}

SynthLayer FmTone(float hz, float ratio, float index, float gain = 1.f, SynthWave wave = SynthWave::Sine) {
  SynthLayer l = Tone(hz, gain, wave);
  l.fmRatio = ratio;
  l.fmIndex = index;
  return l;
}

SynthLayer Hiss(float gain, float lowPass, float highPass = 0.f) {
  SynthLayer l;
  l.wave = SynthWave::Noise;
  l.gain = gain;
  l.lowPass = lowPass;
  l.highPass = highPass;
  return l;
}

// Struck and left to ring: a fast rise, then a decay to silence.
SynthEnvelope Struck(float decay, float attack = 0.002f) {
  SynthEnvelope e;
  e.attack = attack;
  e.decay = decay;
  e.sustain = 0.f;
  e.release = 0.02f;
  return e;
}

SynthLayer Wobbling(SynthLayer l, float rate, float depth) {
  l.tremoloRate = rate;
  l.tremoloDepth = depth;
  return l;
}

// A short wooden tock: a falling sine with a soft overtone, rounded off by a low-pass.
SynthPatch ButtonTock() {
  SynthPatch p = Patch(0.12f, 0.35f);
  SynthLayer body = Tone(620.f);
  body.frequencyEnd = 470.f;
  body.envelope = Struck(0.08f);
  body.lowPass = 2500.f;
  SynthLayer click = Tone(1240.f, 0.2f, SynthWave::Triangle);
  click.envelope = Struck(0.03f, 0.001f);
  click.lowPass = 3000.f;
  p.layers = {body, click};
  return p;
}

// Two bell notes a fourth apart (B5, E6): a gentle FM bell each, ringing out.
SynthPatch CoinChime() {
  SynthPatch p = Patch(0.55f, 0.4f);
  SynthLayer first = FmTone(988.f, 2.f, 0.9f);
  first.length = 0.4f;
  first.envelope = Struck(0.35f, 0.003f);
  first.lowPass = 5000.f;
  SynthLayer second = first;
  second.frequency = 1319.f;
  second.start = 0.08f;
  second.length = 0.f;
  p.layers = {first, second};
  return p;
}

// The laser's steady hum: a low FM tone with a breath of filtered noise and a slow wobble.
SynthPatch LaserHum() {
  SynthPatch p = Patch(1.f, 0.3f, true, 3);
  SynthLayer hum = Wobbling(FmTone(220.f, 2.f, 0.6f), 7.f, 0.15f);
  hum.lowPass = 1800.f;
  p.layers = {hum, Tone(440.f, 0.25f), Hiss(0.12f, 2200.f, 600.f)};
  return p;
}

// Hot metal sizzling: bright noise, kept soft, fluttering.
SynthPatch MetalSizzle() {
  SynthPatch p = Patch(1.2f, 0.22f, true, 5);
  p.layers = {Wobbling(Hiss(1.f, 5500.f, 1500.f), 11.f, 0.35f),
              Wobbling(Hiss(0.4f, 1200.f, 300.f), 3.f, 0.5f)};
  return p;
}

// Molten metal pouring: a low, dark rush with a slow glug under it.
SynthPatch MetalPour() {
  SynthPatch p = Patch(1.5f, 0.3f, true, 7);
  SynthLayer glug = Wobbling(FmTone(92.f, 0.5f, 1.2f, 0.35f), 2.f, 0.6f);
  glug.lowPass = 400.f;
  p.layers = {Wobbling(Hiss(1.f, 520.f), 4.f, 0.4f), glug};
  return p;
}

// The grinding wheel: a buzzing FM drone and a band of grit noise.
SynthPatch GrinderDrone() {
  SynthPatch p = Patch(1.f, 0.28f, true, 9);
  SynthLayer drone = FmTone(150.f, 1.5f, 1.8f, 0.7f, SynthWave::Triangle);
  drone.lowPass = 1600.f;
  p.layers = {drone, Wobbling(Hiss(0.45f, 3200.f, 900.f), 25.f, 0.3f)};
  return p;
}

// A blade through the air: a noise whoosh whose filter opens as it passes.
SynthPatch SwordSwing() {
  SynthPatch p = Patch(0.36f, 0.4f, false, 11);
  SynthLayer whoosh = Hiss(1.f, 350.f, 120.f);
  whoosh.lowPassEnd = 1800.f;
  whoosh.envelope = Struck(0.25f, 0.09f);
  p.layers = {whoosh};
  return p;
}

// A clean cut: a short bright scrape, a ringing steel partial and a soft low thump.
SynthPatch SwordCut() {
  SynthPatch p = Patch(0.4f, 0.42f, false, 13);
  SynthLayer scrape = Hiss(0.6f, 7000.f, 2500.f);
  scrape.length = 0.08f;
  scrape.envelope = Struck(0.06f);
  SynthLayer ring = FmTone(1760.f, 1.41f, 0.8f, 0.35f);
  ring.envelope = Struck(0.3f);
  ring.lowPass = 6000.f;
  SynthLayer thump = Tone(130.f, 0.8f);
  thump.frequencyEnd = 60.f;
  thump.length = 0.15f;
  thump.envelope = Struck(0.12f);
  p.layers = {scrape, ring, thump};
  return p;
}

// A locked latch: two quick dull knocks, the second lower, like a bolt that will not give.
SynthPatch LockedKnock() {
  SynthPatch p = Patch(0.26f, 0.38f);
  SynthLayer first = Tone(330.f, 1.f, SynthWave::Triangle);
  first.frequencyEnd = 260.f;
  first.length = 0.1f;
  first.envelope = Struck(0.08f);
  first.lowPass = 1400.f;
  SynthLayer second = first;
  second.start = 0.11f;
  second.frequency = 250.f;
  second.frequencyEnd = 190.f;
  p.layers = {first, second};
  return p;
}

}  // namespace

SynthPatch SoundDesign(SoundName name) {
  switch (name) {
    case SoundName::Button: return ButtonTock();
    case SoundName::Coin: return CoinChime();
    case SoundName::Laser: return LaserHum();
    case SoundName::Sizzle: return MetalSizzle();
    case SoundName::Pour: return MetalPour();
    case SoundName::Grinder: return GrinderDrone();
    case SoundName::Swing: return SwordSwing();
    case SoundName::Cut: return SwordCut();
    case SoundName::Locked: return LockedKnock();
  }
  return ButtonTock();
}

SharedClip GameSoundClip(SoundName name) {
  static std::array<SharedClip, SoundManager::kSoundCount> made;
  SharedClip& clip = made[static_cast<size_t>(name)];
  if (!clip)
    clip = std::make_shared<const SoundClip>(Synthesize(SoundDesign(name), AudioSystem::kSampleRate));
  return clip;
}

std::array<SharedClip, SoundManager::kSoundCount> GameSoundClips() {
  std::array<SharedClip, SoundManager::kSoundCount> clips;
  for (SoundName name : EnumValues<SoundName>()) clips[static_cast<size_t>(name)] = GameSoundClip(name);
  return clips;
}

}  // namespace hs::content
