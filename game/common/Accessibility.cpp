/*
 * Holds the three accessibility choices in file-local variables outside any scene, so a value once
 * set survives scene changes until the next setter call.
 */
#include "game/common/Accessibility.h"

namespace hs::Accessibility {
namespace {
bool gOreMarks = true;
bool gReducedMotion = false;
bool gPointerPulse = true;
}  // namespace

bool oreMarks() { return gOreMarks; }
void SetOreMarks(bool on) { gOreMarks = on; }
bool reducedMotion() { return gReducedMotion; }
void SetReducedMotion(bool on) { gReducedMotion = on; }
bool pointerPulse() { return gPointerPulse; }
void SetPointerPulse(bool on) { gPointerPulse = on; }

}  // namespace hs::Accessibility
