#include "content/model/SwordSetBakeStore.h"

#include <array>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <nlohmann/json.hpp>

namespace hs::content {
namespace {

using nlohmann::json;

constexpr const char* kFormatName = "hearthsmith-sword-set-bake";
constexpr char kBase64[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Each character's value in kBase64, -1 for characters outside it.
constexpr std::array<int8_t, 256> kBase64Values = [] {
  std::array<int8_t, 256> values{};
  values.fill(-1);
  for (int i = 0; i < 64; ++i) values[static_cast<unsigned char>(kBase64[i])] = static_cast<int8_t>(i);
  return values;
}();

void Mix(uint64_t& hash, const void* data, size_t size) {
  const auto* bytes = static_cast<const unsigned char*>(data);
  for (size_t i = 0; i < size; ++i) {
    hash ^= bytes[i];
    hash *= 0x100000001b3ULL;
  }
}

void MixMesh(uint64_t& hash, const Mesh* mesh) {
  if (!mesh) return;
  Mix(hash, mesh->vertices().data(), mesh->vertices().size() * sizeof(Vector3));
  for (int s = 0; s < mesh->subMeshCount(); ++s) {
    const std::vector<uint32_t>& indices = mesh->GetTriangles(s);
    const uint64_t count = indices.size();
    Mix(hash, &count, sizeof(count));
    Mix(hash, indices.data(), indices.size() * sizeof(uint32_t));
  }
}

std::string EncodePoints(const std::vector<Vector3>& points) {
  std::string bytes(points.size() * 12, '\0');
  for (size_t i = 0; i < points.size(); ++i)
    for (int c = 0; c < 3; ++c) {
      uint32_t bits = 0;
      std::memcpy(&bits, &points[i][c], 4);
      for (int b = 0; b < 4; ++b)
        bytes[i * 12 + static_cast<size_t>(c) * 4 + static_cast<size_t>(b)] =
            static_cast<char>((bits >> (8 * b)) & 0xff);
    }
  std::string out;
  out.reserve((bytes.size() + 2) / 3 * 4);
  for (size_t i = 0; i < bytes.size(); i += 3) {
    uint32_t n = static_cast<uint32_t>(static_cast<unsigned char>(bytes[i])) << 16;
    if (i + 1 < bytes.size()) n |= static_cast<uint32_t>(static_cast<unsigned char>(bytes[i + 1])) << 8;
    if (i + 2 < bytes.size()) n |= static_cast<unsigned char>(bytes[i + 2]);
    out += kBase64[(n >> 18) & 63];
    out += kBase64[(n >> 12) & 63];
    out += i + 1 < bytes.size() ? kBase64[(n >> 6) & 63] : '=';
    out += i + 2 < bytes.size() ? kBase64[n & 63] : '=';
  }
  return out;
}

std::optional<std::vector<Vector3>> DecodePoints(const std::string& text) {
  if (text.size() % 4 != 0) return std::nullopt;
  std::string bytes;
  bytes.reserve(text.size() / 4 * 3);
  for (size_t i = 0; i < text.size(); i += 4) {
    uint32_t n = 0;
    int padding = 0;
    for (size_t k = 0; k < 4; ++k) {
      const char c = text[i + k];
      if (c == '=' && i + 4 == text.size() && k >= 2) {
        ++padding;
        n <<= 6;
        continue;
      }
      const int8_t value = kBase64Values[static_cast<unsigned char>(c)];
      if (value < 0 || padding > 0) return std::nullopt;
      n = (n << 6) | static_cast<uint32_t>(value);
    }
    bytes += static_cast<char>((n >> 16) & 0xff);
    if (padding < 2) bytes += static_cast<char>((n >> 8) & 0xff);
    if (padding < 1) bytes += static_cast<char>(n & 0xff);
  }
  if (bytes.size() % 12 != 0) return std::nullopt;
  std::vector<Vector3> points(bytes.size() / 12);
  for (size_t i = 0; i < points.size(); ++i)
    for (int c = 0; c < 3; ++c) {
      uint32_t bits = 0;
      for (int b = 0; b < 4; ++b)
        bits |= static_cast<uint32_t>(static_cast<unsigned char>(
                    bytes[i * 12 + static_cast<size_t>(c) * 4 + static_cast<size_t>(b)]))
                << (8 * b);
      std::memcpy(&points[i][c], &bits, 4);
    }
  return points;
}

json Vec(const Vector3& v) { return json::array({v.x, v.y, v.z}); }

std::optional<Vector3> ReadVec(const json& j) {
  if (!j.is_array() || j.size() != 3) return std::nullopt;
  for (const json& c : j)
    if (!c.is_number()) return std::nullopt;
  return Vector3(j[0].get<float>(), j[1].get<float>(), j[2].get<float>());
}

}  // namespace

std::string ModelDigest(const SwordModel& model) {
  uint64_t hash = 0xcbf29ce484222325ULL;
  MixMesh(hash, model.blade.get());
  MixMesh(hash, model.mold.get());
  MixMesh(hash, model.cuttingPart.get());
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(hash));
  return text;
}

std::string ToBakeJson(const std::vector<BakedSwordSet>& swordSets) {
  json list = json::array();
  for (const BakedSwordSet& s : swordSets)
    list.push_back({{"uniqueIndex", s.uniqueIndex},
                    {"modelDigest", s.modelDigest},
                    {"handlePoint",
                     {{"position", Vec(s.data.blade.handlePointLocalPosition)},
                      {"euler", Vec(s.data.blade.handlePointLocalEuler)}}},
                    {"randomPosOnBlade", EncodePoints(s.data.blade.randomPosOnBlade)},
                    {"answerLine",
                     {{"localPosition", Vec(s.data.answerLineLocalPosition)},
                      {"points", EncodePoints(s.data.answerLine)}}}});
  const json file = {{"format", kFormatName}, {"version", kBakeFormatVersion}, {"swordSets", list}};
  return file.dump(1) + "\n";
}

Result<std::vector<BakedSwordSet>> ParseBakeJson(std::string_view text, const std::string& fileName) {
  const json file = json::parse(text, nullptr, false);
  const auto fail = [&](const std::string& where) -> Result<std::vector<BakedSwordSet>> {
    return Error{fileName + ": " + where + " (run `hearthsmith bake` to rebuild it)"};
  };
  if (file.is_discarded() || !file.is_object()) return fail("not a JSON object");
  if (file.value("format", "") != kFormatName)
    return fail("field \"format\" is not " + std::string(kFormatName));
  if (!file.contains("version") || !file["version"].is_number_integer() ||
      file["version"] != kBakeFormatVersion)
    return fail("field \"version\" is not " + std::to_string(kBakeFormatVersion));
  if (!file.contains("swordSets") || !file["swordSets"].is_array())
    return fail("field \"swordSets\" is not a list");
  std::vector<BakedSwordSet> out;
  for (size_t i = 0; i < file["swordSets"].size(); ++i) {
    const json& e = file["swordSets"][i];
    const std::string at = "swordSets[" + std::to_string(i) + "]: field ";
    BakedSwordSet s;
    if (!e.is_object() || !e.contains("uniqueIndex") || !e["uniqueIndex"].is_number_integer())
      return fail(at + "\"uniqueIndex\" is missing");
    s.uniqueIndex = e["uniqueIndex"].get<int>();
    if (!e.contains("modelDigest") || !e["modelDigest"].is_string())
      return fail(at + "\"modelDigest\" is missing");
    s.modelDigest = e["modelDigest"].get<std::string>();
    const json handle = e.value("handlePoint", json::object());
    auto position = ReadVec(handle.value("position", json()));
    auto euler = ReadVec(handle.value("euler", json()));
    if (!position || !euler) return fail(at + "\"handlePoint\" needs position and euler triples");
    s.data.blade.handlePointLocalPosition = *position;
    s.data.blade.handlePointLocalEuler = *euler;
    auto samples = DecodePoints(e.value("randomPosOnBlade", std::string("?")));
    if (!samples) return fail(at + "\"randomPosOnBlade\" is not base64 float triples");
    s.data.blade.randomPosOnBlade = std::move(*samples);
    const json line = e.value("answerLine", json::object());
    auto linePosition = ReadVec(line.value("localPosition", json()));
    auto linePoints = DecodePoints(line.value("points", std::string("?")));
    if (!linePosition || !linePoints)
      return fail(at + "\"answerLine\" needs localPosition and base64 points");
    s.data.answerLineLocalPosition = *linePosition;
    s.data.answerLine = std::move(*linePoints);
    out.push_back(std::move(s));
  }
  return out;
}

Result<std::vector<BakedSwordSet>> LoadBakedSwordSets(const std::filesystem::path& file) {
  std::error_code ec;
  // A directory opens as a stream of unbounded size; only a regular file is read.
  if (!std::filesystem::is_regular_file(file, ec))
    return Error{file.string() + ": cannot be read (run `hearthsmith bake` to make it)"};
  std::ifstream in(file, std::ios::binary | std::ios::ate);
  const std::streamoff size = in ? static_cast<std::streamoff>(in.tellg()) : -1;
  std::string text(size > 0 ? static_cast<size_t>(size) : 0, '\0');
  if (size < 0 || !in.seekg(0) || !in.read(text.data(), size))
    return Error{file.string() + ": cannot be read (run `hearthsmith bake` to make it)"};
  return ParseBakeJson(text, file.string());
}

Result<void> SaveBakedSwordSets(const std::filesystem::path& file,
                                const std::vector<BakedSwordSet>& swordSets) {
  std::error_code ec;
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << ToBakeJson(swordSets);
    if (!out.flush()) return Error{partial.string() + ": cannot be written"};
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) return Error{file.string() + ": cannot be replaced: " + ec.message()};
  return {};
}

std::optional<std::string> FirstDifference(const std::vector<BakedSwordSet>& stored,
                                           const std::vector<BakedSwordSet>& fresh) {
  for (const BakedSwordSet& s : stored) {
    const std::string name = "sword set " + std::to_string(s.uniqueIndex);
    const BakedSwordSet* f = nullptr;
    for (const BakedSwordSet& candidate : fresh)
      if (candidate.uniqueIndex == s.uniqueIndex) f = &candidate;
    if (!f) return name + ": stored but no longer in the catalogue";
    const auto field = [&](const char* what) { return name + ": field " + what + " differs"; };
    if (s.modelDigest != f->modelDigest) return field("modelDigest");
    if (s.data.blade.handlePointLocalPosition != f->data.blade.handlePointLocalPosition ||
        s.data.blade.handlePointLocalEuler != f->data.blade.handlePointLocalEuler)
      return field("handlePoint");
    if (s.data.blade.randomPosOnBlade != f->data.blade.randomPosOnBlade) return field("randomPosOnBlade");
    if (s.data.answerLineLocalPosition != f->data.answerLineLocalPosition ||
        s.data.answerLine != f->data.answerLine)
      return field("answerLine");
  }
  for (const BakedSwordSet& f : fresh) {
    bool found = false;
    for (const BakedSwordSet& s : stored) found = found || s.uniqueIndex == f.uniqueIndex;
    if (!found) return "sword set " + std::to_string(f.uniqueIndex) + ": not in the stored bake";
  }
  return std::nullopt;
}

}  // namespace hs::content
