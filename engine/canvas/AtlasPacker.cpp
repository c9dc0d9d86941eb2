/*
 * Reserves padded cells in a fixed-size area and returns the corner inside the padding. The
 * skyline lives in State, which the constructor sets up through Clear; each successful Pack adds
 * to it, and only Clear gives space back.
 */
#include "engine/canvas/AtlasPacker.h"

#include <vector>

// Kept private to this file so another library embedding stb_rect_pack cannot clash with it.
#define STBRP_STATIC
#define STB_RECT_PACK_IMPLEMENTATION
#include <stb/stb_rect_pack.h>

namespace hs {

struct AtlasPacker::State {
  stbrp_context context;
  std::vector<stbrp_node> nodes;
};

AtlasPacker::AtlasPacker(int width, int height, int padding)
    : width_(width), height_(height), padding_(padding), state_(std::make_unique<State>()) {
  Clear();
}

AtlasPacker::~AtlasPacker() = default;

void AtlasPacker::Clear() {
  // One node per pixel of width lets stb_rect_pack work without rounding widths up. The context
  // keeps pointers into this vector, so it must not be resized without a new stbrp_init_target.
  state_->nodes.assign(static_cast<size_t>(width_), stbrp_node{});
  stbrp_init_target(&state_->context, width_, height_, state_->nodes.data(), width_);
}

std::optional<AtlasPacker::Slot> AtlasPacker::Pack(int width, int height) {
  stbrp_rect rect{};
  // Padding goes on both sides: a 40 by 52 request with padding 1 takes 42 by 54.
  rect.w = width + 2 * padding_;
  rect.h = height + 2 * padding_;
  stbrp_pack_rects(&state_->context, &rect, 1);
  if (!rect.was_packed) return std::nullopt;
  return Slot{rect.x + padding_, rect.y + padding_};
}

}  // namespace hs
