#pragma once
// The tour's index.html: the pictures in the order they were taken, under a heading per level,
// each with its file name.

#include <filesystem>
#include <string>
#include <vector>

#include "engine/core/Result.h"

namespace hs::tour {

struct TourLevelPictures {
  std::string title;               // "Slot 4, SpecialStage"
  std::vector<std::string> files;  // file names inside the tour's folder
};

std::string TourIndexHtml(const std::vector<TourLevelPictures>& levels);
Result<void> WriteTourIndex(const std::filesystem::path& file, const std::vector<TourLevelPictures>& levels);

}  // namespace hs::tour
