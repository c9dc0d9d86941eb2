#include "content/effects/SoundDesigns.h"

#include <algorithm>
#include <cmath>
#include <iterator>
#include <mutex>
#include <vector>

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

// Lifting a piece of ore off the board: a small rising stone tick.
SynthPatch OrePickUp() {
  SynthPatch p = Patch(0.1f, 0.28f, false, 17);
  SynthLayer tick = Tone(520.f, 1.f, SynthWave::Triangle);
  tick.frequencyEnd = 660.f;
  tick.envelope = Struck(0.07f);
  tick.lowPass = 1800.f;
  SynthLayer grit = Hiss(0.3f, 3000.f, 800.f);
  grit.length = 0.03f;
  grit.envelope = Struck(0.02f, 0.001f);
  p.layers = {tick, grit};
  return p;
}

// Ore landing on wood: a dull knock and a short stony rattle.
SynthPatch OreDrop() {
  SynthPatch p = Patch(0.26f, 0.34f, false, 19);
  SynthLayer knock = Tone(190.f);
  knock.frequencyEnd = 110.f;
  knock.envelope = Struck(0.09f);
  SynthLayer rattle = Hiss(0.5f, 1400.f, 300.f);
  rattle.envelope = Struck(0.05f, 0.001f);
  SynthLayer second = rattle;
  second.start = 0.07f;
  second.gain = 0.3f;
  p.layers = {knock, rattle, second};
  return p;
}

// A piece sorted to its own side: two soft bell plucks rising a fifth (E5, B5).
SynthPatch SortRight() {
  SynthPatch p = Patch(0.4f, 0.3f);
  SynthLayer low = FmTone(659.f, 2.f, 0.6f);
  low.length = 0.25f;
  low.envelope = Struck(0.2f);
  low.lowPass = 4000.f;
  SynthLayer high = low;
  high.frequency = 988.f;
  high.start = 0.07f;
  high.length = 0.f;
  high.envelope = Struck(0.28f);
  p.layers = {low, high};
  return p;
}

// A piece left on the other side: a soft wooden bonk stepping down a tone, not a buzzer.
SynthPatch SortWrong() {
  SynthPatch p = Patch(0.3f, 0.28f);
  SynthLayer first = Tone(294.f, 1.f, SynthWave::Triangle);
  first.length = 0.12f;
  first.envelope = Struck(0.1f);
  first.lowPass = 1100.f;
  SynthLayer second = first;
  second.frequency = 262.f;
  second.frequencyEnd = 240.f;
  second.start = 0.1f;
  second.length = 0.f;
  second.envelope = Struck(0.16f);
  p.layers = {first, second};
  return p;
}

// The bowl tipping over: a low metal groan sliding up under a scrape that opens as it turns.
SynthPatch BowlTip() {
  SynthPatch p = Patch(0.5f, 0.3f, false, 21);
  SynthLayer groan = FmTone(170.f, 1.41f, 0.8f, 0.7f);
  groan.frequencyEnd = 230.f;
  groan.envelope = Struck(0.4f, 0.06f);
  groan.lowPass = 1500.f;
  SynthLayer scrape = Hiss(0.6f, 400.f, 150.f);
  scrape.lowPassEnd = 1600.f;
  scrape.envelope = Struck(0.35f, 0.1f);
  p.layers = {groan, scrape};
  return p;
}

// Molten metal meeting the cold mold: a bright steam hiss, fluttering, kept well back.
SynthPatch MoldHiss() {
  SynthPatch p = Patch(1.3f, 0.16f, true, 23);
  p.layers = {Wobbling(Hiss(1.f, 4500.f, 1800.f), 6.f, 0.3f),
              Wobbling(Hiss(0.35f, 2500.f, 900.f), 13.f, 0.5f)};
  return p;
}

// The handle seating on the tang: an inharmonic metal clank with a click at its front.
SynthPatch HandleClank() {
  SynthPatch p = Patch(0.45f, 0.4f, false, 25);
  SynthLayer body = FmTone(420.f, 2.76f, 1.4f);
  body.envelope = Struck(0.28f);
  body.lowPass = 5000.f;
  SynthLayer partial = Tone(1130.f, 0.4f);
  partial.envelope = Struck(0.12f);
  SynthLayer click = Hiss(0.5f, 6000.f, 1500.f);
  click.length = 0.02f;
  click.envelope = Struck(0.015f, 0.001f);
  p.layers = {body, partial, click};
  return p;
}

// Small fixed steps for the placing of bubbles and sparkles, so each design is the same every run.
class Scatter {
 public:
  explicit Scatter(uint32_t seed) : state_(seed) {}
  float Next() {
    state_ = state_ * 1664525u + 1013904223u;
    return static_cast<float>(state_ >> 8) / 16777216.f;
  }

 private:
  uint32_t state_;
};

// The coating pot bubbling: round little blips rising in pitch, over a soft low simmer.
SynthPatch CoatBubbles() {
  SynthPatch p = Patch(1.6f, 0.24f, true, 27);
  p.layers.push_back(Wobbling(Hiss(0.25f, 320.f), 3.f, 0.4f));
  Scatter scatter(27);
  for (int i = 0; i < 14; ++i) {
    SynthLayer blip = Tone(300.f + 500.f * scatter.Next(), 0.5f + 0.5f * scatter.Next());
    blip.frequencyEnd = blip.frequency * 2.2f;
    blip.start = 1.6f * static_cast<float>(i) / 14.f + 0.05f * scatter.Next();
    blip.length = 0.05f;
    blip.envelope = Struck(0.04f, 0.004f);
    blip.lowPass = 2500.f;
    p.layers.push_back(blip);
  }
  return p;
}

// The aura waking on the blade: a major chord of soft bells (C6, E6, G6) swelling and ringing.
SynthPatch AuraShimmer() {
  SynthPatch p = Patch(1.5f, 0.28f);
  const float notes[] = {1047.f, 1319.f, 1568.f};
  for (int i = 0; i < 3; ++i) {
    SynthLayer bell = Wobbling(FmTone(notes[i], 2.f, 0.5f, 0.8f), 6.f, 0.25f);
    bell.start = 0.06f * static_cast<float>(i);
    bell.envelope = Struck(1.1f, 0.25f);
    bell.lowPass = 6000.f;
    p.layers.push_back(bell);
  }
  return p;
}

// A blade striking the straw dummy without cutting it through: a soft thwack.
SynthPatch DummyHit() {
  SynthPatch p = Patch(0.18f, 0.34f, false, 29);
  SynthLayer straw = Hiss(0.8f, 1300.f, 200.f);
  straw.envelope = Struck(0.06f, 0.001f);
  SynthLayer thump = Tone(160.f);
  thump.frequencyEnd = 90.f;
  thump.envelope = Struck(0.1f);
  p.layers = {straw, thump};
  return p;
}

// The dummy cut through: a dry wooden crack and its halves knocking as they fall.
SynthPatch DummyBreak() {
  SynthPatch p = Patch(0.6f, 0.28f, false, 31);
  // After the blade's own cut sound has struck, so the two transients do not stack.
  SynthLayer crack = Hiss(0.8f, 5000.f, 1200.f);
  crack.start = 0.05f;
  crack.length = 0.06f;
  crack.envelope = Struck(0.05f, 0.001f);
  p.layers = {crack};
  const float knocks[][2] = {{0.15f, 240.f}, {0.27f, 205.f}, {0.39f, 175.f}};
  for (const auto& [at, hz] : knocks) {
    SynthLayer knock = Tone(hz, 0.7f, SynthWave::Triangle);
    knock.start = at;
    knock.length = 0.12f;
    knock.envelope = Struck(0.09f);
    knock.lowPass = 1200.f;
    p.layers.push_back(knock);
  }
  return p;
}

// A hit on the piñata: a papery thump with a little candy jingle inside.
SynthPatch PinataHit() {
  SynthPatch p = Patch(0.28f, 0.36f, false, 33);
  SynthLayer paper = Hiss(0.7f, 2200.f, 400.f);
  paper.envelope = Struck(0.06f, 0.001f);
  SynthLayer thump = Tone(220.f);
  thump.frequencyEnd = 150.f;
  thump.envelope = Struck(0.1f);
  SynthLayer jingle = FmTone(1568.f, 3.f, 0.7f, 0.25f);
  jingle.start = 0.03f;
  jingle.envelope = Struck(0.18f);
  p.layers = {paper, thump, jingle};
  return p;
}

// The piñata bursting: a papery rush and a cascade of bright notes falling out of it.
SynthPatch PinataBreak() {
  SynthPatch p = Patch(1.f, 0.4f, false, 35);
  SynthLayer burst = Hiss(0.9f, 3500.f, 300.f);
  burst.lowPassEnd = 900.f;
  burst.length = 0.35f;
  burst.envelope = Struck(0.3f, 0.005f);
  p.layers = {burst};
  const float cascade[] = {2093.f, 1760.f, 1568.f, 1319.f, 1175.f, 1047.f};  // C7 down the pentatonic
  for (size_t i = 0; i < std::size(cascade); ++i) {
    SynthLayer note = FmTone(cascade[i], 2.f, 0.6f, 0.45f);
    note.start = 0.05f + 0.08f * static_cast<float>(i);
    note.envelope = Struck(0.3f);
    note.lowPass = 7000.f;
    p.layers.push_back(note);
  }
  return p;
}

// Coins counting up: six quick ticks of a small bell, each a semitone higher.
SynthPatch CoinCount() {
  SynthPatch p = Patch(0.6f, 0.24f);
  for (int i = 0; i < 6; ++i) {
    SynthLayer tick = FmTone(1319.f * std::pow(2.f, static_cast<float>(i) / 12.f), 2.f, 0.7f);
    tick.start = 0.065f * static_cast<float>(i);
    tick.length = 0.16f;
    tick.envelope = Struck(0.12f);
    tick.lowPass = 6000.f;
    p.layers.push_back(tick);
  }
  return p;
}

// A gift box opening: the lid's soft pop and a rising sparkle (C6, E6, G6, C7).
SynthPatch GiftOpen() {
  SynthPatch p = Patch(0.9f, 0.36f, false, 37);
  SynthLayer lid = Hiss(0.6f, 500.f, 120.f);
  lid.lowPassEnd = 3000.f;
  lid.length = 0.18f;
  lid.envelope = Struck(0.15f, 0.02f);
  SynthLayer pop = Tone(260.f, 0.6f);
  pop.frequencyEnd = 420.f;
  pop.length = 0.08f;
  pop.envelope = Struck(0.07f);
  p.layers = {lid, pop};
  const float sparkle[] = {1047.f, 1319.f, 1568.f, 2093.f};
  for (size_t i = 0; i < std::size(sparkle); ++i) {
    SynthLayer note = FmTone(sparkle[i], 2.f, 0.5f, 0.5f);
    note.start = 0.12f + 0.07f * static_cast<float>(i);
    note.envelope = Struck(0.35f);
    note.lowPass = 7000.f;
    p.layers.push_back(note);
  }
  return p;
}

// A warm horn-like note: a triangle with a gentle FM edge, rounded by a low-pass.
SynthLayer HornNote(float hz, float start, float length, float gain) {
  SynthLayer note = FmTone(hz, 1.f, 0.9f, gain, SynthWave::Triangle);
  note.start = start;
  note.length = length;
  note.envelope.attack = 0.02f;
  note.envelope.decay = 0.15f;
  note.envelope.sustain = 0.7f;
  note.envelope.release = std::min(0.25f, length * 0.5f);
  note.lowPass = 2800.f;
  return note;
}

// The level cleared: a short rising call (G4, C5, E5) landing on a held C major chord.
SynthPatch LevelClearFanfare() {
  SynthPatch p = Patch(2.1f, 0.32f);
  p.layers = {HornNote(392.f, 0.f, 0.16f, 0.8f), HornNote(523.f, 0.14f, 0.16f, 0.8f),
              HornNote(659.f, 0.28f, 0.16f, 0.8f)};
  for (const float hz : {523.f, 659.f, 784.f, 1047.f}) p.layers.push_back(HornNote(hz, 0.44f, 1.5f, 0.55f));
  SynthLayer bass = Tone(131.f, 0.6f);
  bass.start = 0.44f;
  bass.length = 1.5f;
  bass.envelope = Struck(1.3f, 0.02f);
  p.layers.push_back(bass);
  return p;
}

// The mission failed: three soft notes stepping down (G4, E4, C4), the last one sagging.
SynthPatch MissionFailedCall() {
  SynthPatch p = Patch(1.5f, 0.34f);
  SynthLayer g = HornNote(392.f, 0.f, 0.3f, 0.7f);
  SynthLayer e = HornNote(330.f, 0.3f, 0.3f, 0.7f);
  SynthLayer c = HornNote(262.f, 0.6f, 0.85f, 0.7f);
  c.frequencyEnd = 247.f;
  for (SynthLayer* note : {&g, &e, &c}) note->lowPass = 1600.f;
  p.layers = {g, e, c};
  return p;
}

// One bar of a tune: its chord's root for the bass and the notes its plucks walk through.
struct Bar {
  float bass;
  float notes[4];
};

// A quiet loop of plucked bells over a soft bass, one bar per chord, `beat` seconds a beat. Every
// note is short and released, so the loop's end runs into its start without a click.
SynthPatch Tune(const std::vector<Bar>& bars, float beat, const int (&pattern)[8], float peak, bool shaker,
                uint32_t seed) {
  const float barSeconds = 4.f * beat;
  SynthPatch p = Patch(barSeconds * static_cast<float>(bars.size()), peak, true, seed);
  for (size_t b = 0; b < bars.size(); ++b) {
    const float barStart = barSeconds * static_cast<float>(b);
    for (int half = 0; half < 2; ++half) {
      SynthLayer bass = Tone(bars[b].bass, 0.9f);
      bass.start = barStart + 2.f * beat * static_cast<float>(half);
      bass.length = 2.f * beat;
      bass.envelope = Struck(1.6f * beat, 0.01f);
      bass.envelope.release = 0.08f;
      bass.lowPass = 600.f;
      p.layers.push_back(bass);
    }
    for (int step = 0; step < 8; ++step) {
      SynthLayer pluck =
          FmTone(bars[b].notes[pattern[step]], 2.f, 0.35f, step % 2 == 0 ? 0.55f : 0.4f, SynthWave::Triangle);
      pluck.start = barStart + 0.5f * beat * static_cast<float>(step);
      pluck.length = 0.9f * beat;
      pluck.envelope = Struck(0.7f * beat, 0.004f);
      pluck.envelope.release = 0.05f;
      pluck.lowPass = 2200.f;
      p.layers.push_back(pluck);
      if (shaker && step % 2 == 1) {
        SynthLayer shake = Hiss(0.12f, 9000.f, 5000.f);
        shake.start = pluck.start;
        shake.length = 0.06f;
        shake.envelope = Struck(0.04f, 0.01f);
        p.layers.push_back(shake);
      }
    }
  }
  return p;
}

// Choosing a level: slow and calm, C, Am, F, G.
SynthPatch StageSelectTune() {
  const std::vector<Bar> bars = {{65.4f, {262.f, 392.f, 330.f, 523.f}},
                                 {55.f, {220.f, 330.f, 262.f, 440.f}},
                                 {87.3f, {175.f, 262.f, 220.f, 349.f}},
                                 {98.f, {196.f, 294.f, 247.f, 392.f}}};
  const int pattern[8] = {0, 1, 2, 3, 2, 1, 2, 1};
  return Tune(bars, 0.72f, pattern, 0.16f, false, 41);
}

// At the forge: a touch livelier, Am, F, C, G, with a soft shaker on the off-beats.
SynthPatch PlayTune() {
  const std::vector<Bar> bars = {{55.f, {220.f, 330.f, 262.f, 440.f}},
                                 {87.3f, {175.f, 262.f, 220.f, 349.f}},
                                 {65.4f, {262.f, 392.f, 330.f, 523.f}},
                                 {98.f, {196.f, 294.f, 247.f, 392.f}}};
  const int pattern[8] = {0, 2, 1, 3, 0, 2, 1, 2};
  return Tune(bars, 0.6f, pattern, 0.16f, true, 43);
}

// The cut blank flung out of the mold: a metal tink as it comes free and a whoosh as it flies.
SynthPatch CastAway() {
  SynthPatch p = Patch(0.45f, 0.32f, false, 45);
  SynthLayer tink = FmTone(1400.f, 2.76f, 0.9f, 0.5f);
  tink.envelope = Struck(0.12f);
  tink.lowPass = 6000.f;
  SynthLayer whoosh = Hiss(1.f, 300.f, 100.f);
  whoosh.lowPassEnd = 1400.f;
  whoosh.start = 0.03f;
  whoosh.envelope = Struck(0.3f, 0.08f);
  p.layers = {tink, whoosh};
  return p;
}

// The hot blade cooling: a breath of steam that dies away over a second and a half.
SynthPatch CoolingHiss() {
  SynthPatch p = Patch(1.6f, 0.2f, false, 47);
  SynthLayer steam = Wobbling(Hiss(1.f, 4500.f, 1500.f), 5.f, 0.25f);
  steam.envelope = Struck(1.45f, 0.04f);
  SynthLayer body = Hiss(0.4f, 900.f, 200.f);
  body.envelope = Struck(1.f, 0.04f);
  p.layers = {steam, body};
  return p;
}

// The sword whole at last: a soft swell opening into a rising chord of bells (C5, E5, G5, C6).
SynthPatch SwordComplete() {
  SynthPatch p = Patch(1.4f, 0.34f, false, 49);
  SynthLayer swell = Hiss(0.35f, 600.f, 150.f);
  swell.lowPassEnd = 3500.f;
  swell.length = 0.5f;
  swell.envelope = Struck(0.1f, 0.38f);
  p.layers = {swell};
  const float chord[] = {523.f, 659.f, 784.f, 1047.f};
  for (size_t i = 0; i < std::size(chord); ++i) {
    SynthLayer bell = FmTone(chord[i], 2.f, 0.6f, 0.6f);
    bell.start = 0.35f + 0.07f * static_cast<float>(i);
    bell.envelope = Struck(0.8f);
    bell.lowPass = 6000.f;
    p.layers.push_back(bell);
  }
  return p;
}

// A gauge filling: light ticks of a small bell, ten a second, for as long as it rises.
SynthPatch GaugeTicks() {
  SynthPatch p = Patch(1.f, 0.2f, true);
  for (int i = 0; i < 10; ++i) {
    SynthLayer tick = FmTone(i % 2 == 0 ? 1760.f : 1568.f, 2.f, 0.5f);
    tick.start = 0.1f * static_cast<float>(i);
    tick.length = 0.06f;
    tick.envelope = Struck(0.05f);
    tick.lowPass = 5000.f;
    p.layers.push_back(tick);
  }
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
    case SoundName::OrePickUp: return OrePickUp();
    case SoundName::OreDrop: return OreDrop();
    case SoundName::SortRight: return SortRight();
    case SoundName::SortWrong: return SortWrong();
    case SoundName::BowlTip: return BowlTip();
    case SoundName::MoldHiss: return MoldHiss();
    case SoundName::HandleClank: return HandleClank();
    case SoundName::CoatBubbles: return CoatBubbles();
    case SoundName::Aura: return AuraShimmer();
    case SoundName::DummyHit: return DummyHit();
    case SoundName::DummyBreak: return DummyBreak();
    case SoundName::PinataHit: return PinataHit();
    case SoundName::PinataBreak: return PinataBreak();
    case SoundName::CoinCount: return CoinCount();
    case SoundName::GiftOpen: return GiftOpen();
    case SoundName::LevelClear: return LevelClearFanfare();
    case SoundName::MissionFailed: return MissionFailedCall();
    case SoundName::MusicStageSelect: return StageSelectTune();
    case SoundName::MusicPlay: return PlayTune();
    case SoundName::CastAway: return CastAway();
    case SoundName::Cooling: return CoolingHiss();
    case SoundName::SwordComplete: return SwordComplete();
    case SoundName::GaugeFill: return GaugeTicks();
  }
  return ButtonTock();
}

SharedClip GameSoundClip(SoundName name) {
  // Made once a process, on the audio worker or the main thread, whichever asks first.
  static std::array<std::once_flag, SoundManager::kSoundCount> once;
  static std::array<SharedClip, SoundManager::kSoundCount> made;
  const auto i = static_cast<size_t>(name);
  std::call_once(once[i], [&] {
    made[i] = std::make_shared<const SoundClip>(Synthesize(SoundDesign(name), AudioSystem::kSampleRate));
  });
  return made[i];
}

std::array<SharedClip, SoundManager::kSoundCount> GameSoundClips() {
  std::array<SharedClip, SoundManager::kSoundCount> clips;
  for (SoundName name : EnumValues<SoundName>()) clips[static_cast<size_t>(name)] = GameSoundClip(name);
  return clips;
}

}  // namespace hs::content
