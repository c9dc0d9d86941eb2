// Writes the game's icon at the sizes a desktop asks for: DIR/<size>x<size>/apps/hearthsmith.png.
//   hearthsmith-icons DIR

#include <cstdio>
#include <filesystem>
#include <string>

#include "app/desktop/SwordIcon.h"
#include "engine/render/Screenshot.h"

// The exit code tells the cases apart: 2 for a wrong argument count, 1 for the first size that
// cannot be written, 0 when all are on disk. Sizes written before a failure stay there.
int main(int argc, char** argv) {
  if (argc != 2) {
    std::fprintf(stderr, "usage: hearthsmith-icons DIR\n");
    return 2;
  }
  for (int size : {16, 24, 32, 48, 64, 128, 256}) {
    const std::string name = std::to_string(size) + "x" + std::to_string(size);
    const std::filesystem::path folder = std::filesystem::path(argv[1]) / name / "apps";
    std::error_code ec;
    std::filesystem::create_directories(folder, ec);
    const std::filesystem::path file = folder / "hearthsmith.png";
    // The folder's error is tested first, so no icon is drawn when there is nowhere to put it. A
    // folder that already exists sets no error.
    if (ec || !hs::SavePng(file.string(), size, size, hs::desktop::DrawSwordIcon(size))) {
      std::fprintf(stderr, "hearthsmith-icons: cannot write %s\n", file.c_str());
      return 1;
    }
  }
  return 0;
}
