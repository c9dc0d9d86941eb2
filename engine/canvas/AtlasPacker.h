#pragma once
// Places rectangles in a fixed-size texture, on stb_rect_pack's skyline packer. Packing may be
// called again later to add more rectangles; a rectangle that no longer fits reports failure.
//
//   AtlasPacker packer(1024, 1024);
//   std::optional<AtlasPacker::Slot> slot = packer.Pack(40, 52);   // with a one-pixel gutter

#include <memory>
#include <optional>

namespace hs {

class AtlasPacker {
 public:
  struct Slot {
    int x, y;  // lower-left pixel of the usable area
  };
  AtlasPacker(int width, int height, int padding = 1);
  ~AtlasPacker();
  AtlasPacker(const AtlasPacker&) = delete;
  AtlasPacker& operator=(const AtlasPacker&) = delete;

  std::optional<Slot> Pack(int width, int height);
  void Clear();

 private:
  struct State;
  int width_;
  int height_;
  int padding_;
  std::unique_ptr<State> state_;
};

}  // namespace hs
