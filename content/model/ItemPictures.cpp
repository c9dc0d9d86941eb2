#include "content/model/ItemPictures.h"

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>

#include "content/model/BladeDesigns.h"
#include "engine/canvas/ShapeRaster.h"
#include "engine/canvas/Sprite.h"
#include "game/items/CatalogueEntry.h"
#include "game/items/ItemData.h"
#include "game/items/ResourceManager.h"

namespace hs::content {
namespace {

constexpr int kPictureSize = 256;
constexpr int kCoinPictureSize = 56;  // the gauge shows the coin six times larger
constexpr int kSubRows = 4;           // scanlines per pixel row, for smooth edges

using Polygon = std::vector<Vector2>;

// Fraction of each pixel inside the polygon (pixel units, y up), by scanlines with exact spans.
class Coverage {
 public:
  explicit Coverage(int size) : size_(size), cells_(static_cast<size_t>(size * size), 0.f) {}

  void Add(const Polygon& polygon) {
    std::vector<float> xs;
    for (int row = 0; row < size_ * kSubRows; ++row) {
      const float y = (static_cast<float>(row) + 0.5f) / kSubRows;
      xs.clear();
      for (size_t i = 0; i < polygon.size(); ++i) {
        const Vector2 a = polygon[i], b = polygon[(i + 1) % polygon.size()];
        if ((a.y <= y) == (b.y <= y)) continue;
        xs.push_back(a.x + (y - a.y) / (b.y - a.y) * (b.x - a.x));
      }
      std::sort(xs.begin(), xs.end());
      for (size_t i = 0; i + 1 < xs.size(); i += 2) Span(row / kSubRows, xs[i], xs[i + 1]);
    }
  }

  // Grows the shape by `radius` pixels (a square neighbourhood), for outlines.
  Coverage Grown(int radius) const {
    Coverage out(size_);
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        float best = 0.f;
        for (int dy = -radius; dy <= radius; ++dy)
          for (int dx = -radius; dx <= radius; ++dx) best = std::max(best, At(x + dx, y + dy));
        out.cells_[Index(x, y)] = best;
      }
    return out;
  }

  void PaintOn(PixelImage& image, const Color& color) const {
    for (int y = 0; y < size_; ++y)
      for (int x = 0; x < size_; ++x) {
        const float a = color.a * cells_[Index(x, y)];
        if (a <= 0.f) continue;
        const Color under = image.Get(x, y);
        const float outA = a + under.a * (1.f - a);
        auto mix = [&](float o, float u) { return (o * a + u * under.a * (1.f - a)) / outA; };
        image.Set(x, y, Color(mix(color.r, under.r), mix(color.g, under.g), mix(color.b, under.b), outA));
      }
  }

 private:
  size_t Index(int x, int y) const { return static_cast<size_t>(y * size_ + x); }
  float At(int x, int y) const {
    return x < 0 || y < 0 || x >= size_ || y >= size_ ? 0.f : cells_[Index(x, y)];
  }
  void Span(int y, float x0, float x1) {
    x0 = std::clamp(x0, 0.f, static_cast<float>(size_));
    x1 = std::clamp(x1, 0.f, static_cast<float>(size_));
    for (int x = static_cast<int>(x0); x < size_ && static_cast<float>(x) < x1; ++x) {
      const float covered = std::min(x1, static_cast<float>(x + 1)) - std::max(x0, static_cast<float>(x));
      float& cell = cells_[Index(x, y)];
      cell = std::min(1.f, cell + covered / kSubRows);
    }
  }

  int size_;
  std::vector<float> cells_;
};

Color Shade(const Color& c, float f) { return Color(c.r * f, c.g * f, c.b * f, c.a); }

void Paint(PixelImage& image, const std::vector<Polygon>& shapes, const Color& color, int rim = 0,
           Color rimColor = Color()) {
  Coverage coverage(image.width);
  for (const Polygon& shape : shapes) coverage.Add(shape);
  if (rim > 0) coverage.Grown(rim).PaintOn(image, rimColor);
  coverage.PaintOn(image, color);
}

// A frame along the picture's diagonal: x runs from the grip's end toward the blade's tip.
struct Diagonal {
  Vector2 origin;
  float scale;  // pixels per unit
  Vector2 Map(Vector2 p) const {
    const Vector2 along = glm::normalize(Vector2(1.f, 1.f)), across(-along.y, along.x);
    return origin + (along * p.x + across * p.y) * scale;
  }
  Polygon Map(const Polygon& polygon) const {
    Polygon out;
    for (const Vector2& p : polygon) out.push_back(Map(p));
    return out;
  }
  Polygon Box(float x0, float x1, float halfWidth) const {
    return Map(Polygon{{x0, -halfWidth}, {x1, -halfWidth}, {x1, halfWidth}, {x0, halfWidth}});
  }
  Polygon Disc(Vector2 centre, float radius) const {
    Polygon out;
    for (int i = 0; i < 24; ++i) {
      const float a = static_cast<float>(i) * 2.f * std::numbers::pi_v<float> / 24.f;
      out.push_back(Map(centre + Vector2(std::cos(a), std::sin(a)) * radius));
    }
    return out;
  }
};

// Guard, grip and pommel in hilt units: the guard at 0, the pommel at -1.
void PaintHilt(PixelImage& image, const Diagonal& hilt, const Color& grip, const Color& metal) {
  Paint(image, {hilt.Box(-0.93f, -0.02f, 0.12f)}, grip, 3, Shade(grip, 0.5f));
  Paint(image, {hilt.Box(-0.12f, 0.05f, 0.55f), hilt.Disc({-1.02f, 0.f}, 0.16f)}, metal, 3,
        Shade(metal, 0.45f));
}

PixelImage SwordPicture(const BladeDesign& design, const CatalogueEntry& entry) {
  PixelImage image(kPictureSize, kPictureSize);
  float tip = kBladeBaseX, width = 0.f;
  for (const Vector2& p : design.outline) {
    tip = std::max(tip, p.x);
    width = std::max(width, std::abs(p.y));
  }
  const float length = tip - kBladeBaseX, hiltLength = length * 0.32f;
  const float diagonal = static_cast<float>(kPictureSize) * std::numbers::sqrt2_v<float>;
  const float scale =
      std::min(diagonal * 0.86f / (length + hiltLength), static_cast<float>(kPictureSize) * 0.3f / width);
  const float margin = (diagonal - (length + hiltLength) * scale) * 0.5f;
  // The blade's base edge sits where the guard is; design x runs from there.
  const Diagonal blade{Vector2(0.f) + glm::normalize(Vector2(1.f, 1.f)) * (margin + hiltLength * scale) -
                           glm::normalize(Vector2(1.f, 1.f)) * (kBladeBaseX * scale),
                       scale};
  Paint(image, {blade.Map(design.outline)}, entry.color, 3, Shade(entry.color, 0.45f));
  Polygon upperCap;
  for (const Vector2& p : design.cap) upperCap.push_back({p.x, std::max(p.y, 0.f)});
  Paint(image, {blade.Map(upperCap)}, Color(1.f, 1.f, 1.f, 0.32f));
  const Diagonal hilt{blade.Map(Vector2(kBladeBaseX, 0.f)), hiltLength * scale};
  PaintHilt(image, hilt, Color::Hex(0x7a4a2a), entry.accentColor);
  return image;
}

PixelImage HandlePicture(const CatalogueEntry& entry) {
  PixelImage image(kPictureSize, kPictureSize);
  const float s = static_cast<float>(kPictureSize);
  PaintHilt(image, Diagonal{Vector2(s * 0.72f), s * 0.62f}, entry.color, entry.accentColor);
  return image;
}

PixelImage OrePicture(const CatalogueEntry& entry) {
  PixelImage image(kPictureSize, kPictureSize);
  const float s = static_cast<float>(kPictureSize);
  const Vector2 c(s * 0.5f, s * 0.46f);
  auto at = [&](float x, float y) { return c + Vector2(x, y) * s; };
  // A cut gem: a flat crown over a pointed pavilion, lit from the upper left.
  const Polygon gem = {at(-0.42f, 0.12f), at(-0.24f, 0.32f), at(0.24f, 0.32f), at(0.42f, 0.12f),
                       at(0.f, -0.36f)};
  Paint(image, {gem}, entry.color, 5, Shade(entry.color, 0.4f));
  Paint(image, {{at(-0.42f, 0.12f), at(0.f, 0.12f), at(0.f, -0.36f)}}, Color(1.f, 1.f, 1.f, 0.3f));
  Paint(image, {{at(-0.18f, 0.12f), at(-0.12f, 0.3f), at(0.12f, 0.3f), at(0.18f, 0.12f)}},
        Color(1.f, 1.f, 1.f, 0.45f));
  Paint(image, {{at(-0.42f, 0.1f), at(0.42f, 0.1f), at(0.42f, 0.125f), at(-0.42f, 0.125f)}},
        Shade(entry.color, 0.7f));
  return image;
}

std::shared_ptr<const Sprite> ToSprite(const PixelImage& image, const std::string& name) {
  return Sprite::FromTexture(Texture::Create(image.width, image.height, image.rgba, name), name);
}

std::shared_ptr<const Sprite> PictureOf(const ItemData& item) {
  const std::string name = item.ParamDefaultStr() + "_picture";
  if (item.itemType == ItemType::Coin) return ToSprite(ShapeRaster::Coin(kCoinPictureSize), name);
  const CatalogueEntry* entry = item.GetComponent<CatalogueEntry>();
  if (!entry) return nullptr;
  switch (item.itemType) {
    case ItemType::SwordSet:
      if (std::optional<BladeDesign> design = FindBladeDesign(item.uniqueIndex))
        return ToSprite(SwordPicture(*design, *entry), name);
      return nullptr;
    case ItemType::BladeHandle: return ToSprite(HandlePicture(*entry), name);
    case ItemType::Ore: return ToSprite(OrePicture(*entry), name);
    case ItemType::Coin: break;
  }
  return nullptr;
}

}  // namespace

Result<void> BuildItemPictures(GameBuild& build) {
  ResourceManager* resources = build.scene.FindObjectOfType<ResourceManager>();
  if (!resources) return Error{"item pictures: the catalogue's ResourceManager is missing"};
  ItemDataList items = resources->AllItemDatas();
  if (ItemData* coin = resources->itemData_coin.Get()) items.push_back(coin);
  for (ItemData* item : items)
    if (!item->repSpr) item->repSpr = PictureOf(*item);
  return {};
}

}  // namespace hs::content
