/*
 * Turns baked sword sets into the bytes of the bake file and back, and compares two bakes.
 * ToBakeBytes writes the records into a payload and puts a header with its size and checksum in
 * front; ParseBakeBytes checks that header before reading the records through Reader. Writer and
 * parser must agree field for field, so a change to one needs the same change in the other and a
 * new kBakeFormatVersion. The load and save functions add only the file handling around these two.
 */
#include "content/model/SwordSetBakeStore.h"

#include <bit>
#include <cstdio>
#include <cstring>
#include <fstream>

#include "engine/core/MappedFile.h"

namespace hs::content {
namespace {

// The file's numbers are the machine's own bytes; a big-endian port would swap them here.
static_assert(std::endian::native == std::endian::little);

// Eight characters with no terminating zero, so it must be used with its size and not as a C
// string.
constexpr char kMagic[8] = {'H', 'S', 'S', 'W', 'B', 'A', 'K', 'E'};
// 8 + 4 + 4 + 8 + 8 = 32 bytes, the offset at which the payload starts. It must follow the fields
// ToBakeBytes puts in the header.
constexpr size_t kHeaderSize = sizeof(kMagic) + 4 + 4 + 8 + 8;
// uniqueIndex, digest, three triples, two counts.
constexpr size_t kRecordHeadSize = 4 + 8 + 3 * 12 + 4 + 4;
constexpr size_t kPointSize = 12;

}  // namespace

// Four lanes of eight bytes each step, so the check costs far less than reading the file.
uint64_t BakeChecksum(std::string_view bytes) {
  // The constants, rotations and order of steps are part of the file format: altering one makes
  // existing files fail their checksum.
  constexpr uint64_t kPrime1 = 0x9e3779b185ebca87ULL, kPrime2 = 0xc2b2ae3d27d4eb4fULL;
  uint64_t lanes[4] = {kPrime1, kPrime2, ~kPrime1, ~kPrime2};
  size_t i = 0;
  // For 70 bytes this takes two blocks of 32 and leaves i at 64; the last 6 bytes are mixed in
  // singly below.
  for (; i + 32 <= bytes.size(); i += 32)
    for (size_t lane = 0; lane < 4; ++lane) {
      uint64_t word = 0;
      // Copied instead of read through a cast pointer, as the bytes need not be aligned for a
      // uint64_t.
      std::memcpy(&word, bytes.data() + i + lane * 8, 8);
      lanes[lane] = std::rotl(lanes[lane] + word * kPrime2, 31) * kPrime1;
    }
  // Different rotations make the lanes count differently, and adding the size separates inputs by
  // length. Under 32 bytes the lanes still hold their starting values and the byte loop does the
  // work.
  uint64_t hash = std::rotl(lanes[0], 1) + std::rotl(lanes[1], 7) + std::rotl(lanes[2], 12) +
                  std::rotl(lanes[3], 18) + bytes.size();
  // Without the unsigned cast, a byte above 127 could be sign-extended and flip the upper bits of
  // the hash too.
  for (; i < bytes.size(); ++i) hash = std::rotl(hash ^ static_cast<unsigned char>(bytes[i]), 11) * kPrime1;
  hash ^= hash >> 33;
  hash *= kPrime2;
  return hash ^ (hash >> 29);
}

namespace {

// Appends the value's bytes as they lie in memory, so T needs a fixed width and no padding.
// Callers cast int and size_t values first for that reason.
template <class T>
void Put(std::string& out, const T& value) {
  out.append(reinterpret_cast<const char*>(&value), sizeof(value));
}

void PutVec(std::string& out, const Vector3& v) {
  for (int c = 0; c < 3; ++c) Put(out, v[c]);
}

// Writes no count; the record's head has to carry it.
void PutPoints(std::string& out, const std::vector<Vector3>& points) {
  for (const Vector3& p : points) PutVec(out, p);
}

// Reads forward through the bytes; every read checks that the bytes are there.
class Reader {
 public:
  // Holds only a view, so the bytes must outlive the reader.
  explicit Reader(std::string_view bytes) : bytes_(bytes) {}

  // Cannot wrap below zero, because at_ advances only after a check against this value.
  size_t left() const { return bytes_.size() - at_; }

  template <class T>
  bool Get(T& value) {
    // A refused read leaves both the value and the position unchanged.
    if (left() < sizeof(T)) return false;
    std::memcpy(&value, bytes_.data() + at_, sizeof(T));
    at_ += sizeof(T);
    return true;
  }

  bool GetVec(Vector3& v) { return Get(v.x) && Get(v.y) && Get(v.z); }

  // The count is checked against what is left before anything is allocated for it.
  bool GetPoints(uint32_t count, std::vector<Vector3>& points) {
    // Dividing avoids an overflow that multiplying a large count could cause. With 30 bytes left,
    // 30 / 12 gives 2, so a count of 3 is refused.
    if (left() / kPointSize < count) return false;
    points.resize(count);
    // An empty vector may return a null data(), which memcpy must not be given even for zero
    // bytes.
    if (count > 0) std::memcpy(points.data(), bytes_.data() + at_, count * kPointSize);
    at_ += count * kPointSize;
    return true;
  }

 private:
  std::string_view bytes_;
  size_t at_ = 0;
};

// GetPoints copies a whole array at once while PutPoints writes 12 bytes a point, so padding in
// Vector3 would shift the points read.
static_assert(sizeof(Vector3) == kPointSize, "points are copied as packed float triples");

}  // namespace

std::string DigestText(uint64_t digest) {
  // Sixteen hex digits and the terminating zero. A digest of 255 gives "00000000000000ff".
  char text[17];
  std::snprintf(text, sizeof(text), "%016llx", static_cast<unsigned long long>(digest));
  return text;
}

std::string ToBakeBytes(const std::vector<BakedSwordSet>& swordSets) {
  // Built first because the header states its size and checksum.
  std::string payload;
  for (const BakedSwordSet& s : swordSets) {
    Put(payload, static_cast<int32_t>(s.uniqueIndex));
    Put(payload, s.modelDigest);
    PutVec(payload, s.data.blade.handlePointLocalPosition);
    PutVec(payload, s.data.blade.handlePointLocalEuler);
    PutVec(payload, s.data.answerLineLocalPosition);
    // Both counts precede both lists, which keeps the record's head at 56 bytes. A set with 10
    // surface points and 4 line points takes 56 + 14 * 12 = 224 bytes.
    Put(payload, static_cast<uint32_t>(s.data.blade.randomPosOnBlade.size()));
    Put(payload, static_cast<uint32_t>(s.data.answerLine.size()));
    PutPoints(payload, s.data.blade.randomPosOnBlade);
    PutPoints(payload, s.data.answerLine);
  }
  std::string out(kMagic, sizeof(kMagic));
  Put(out, kBakeFormatVersion);
  Put(out, static_cast<uint32_t>(swordSets.size()));
  Put(out, static_cast<uint64_t>(payload.size()));
  Put(out, BakeChecksum(payload));
  return out + payload;
}

Result<std::vector<BakedSwordSet>> ParseBakeBytes(std::string_view bytes, const std::string& fileName) {
  const auto fail = [&](const std::string& what) -> Result<std::vector<BakedSwordSet>> {
    return Error{fileName + ": " + what + " (run `hearthsmith bake` to rebuild it)"};
  };
  Reader header(bytes);
  char magic[sizeof(kMagic)] = {};
  uint32_t version = 0, count = 0;
  uint64_t payloadSize = 0, checksum = 0;
  // T is deduced as char[8] here, so one Get reads the whole magic.
  if (!header.Get(magic) || std::memcmp(magic, kMagic, sizeof(kMagic)) != 0)
    return fail("not a sword-set bake");
  if (!header.Get(version) || !header.Get(count) || !header.Get(payloadSize) || !header.Get(checksum))
    return fail("its header is cut short");
  if (version != kBakeFormatVersion)
    return fail("format version " + std::to_string(version) + ", this game reads " +
                std::to_string(kBakeFormatVersion));
  // substr throws if the offset lies past the end, but the reads above have shown that all 32
  // header bytes are there. A file of just the header gives an empty payload.
  const std::string_view payload = bytes.substr(kHeaderSize);
  // Compared before the checksum, so a shortened file is reported by its sizes and not as damaged.
  if (payload.size() != payloadSize)
    return fail("holds " + std::to_string(payload.size()) + " bytes of sword sets, its header says " +
                std::to_string(payloadSize));
  if (BakeChecksum(payload) != checksum) return fail("damaged: its checksum does not match");

  Reader in(payload);
  std::vector<BakedSwordSet> out;
  // Every record takes at least its head, so a count the bytes cannot hold allocates nothing.
  if (in.left() / kRecordHeadSize < count)
    return fail("too short for its " + std::to_string(count) + " sword sets");
  out.reserve(count);
  for (uint32_t i = 0; i < count; ++i) {
    BakedSwordSet s;
    int32_t uniqueIndex = 0;
    uint32_t samples = 0, linePoints = 0;
    // The && chain fixes the reading order, which must be that of ToBakeBytes. It also ensures
    // both counts are read before GetPoints uses them.
    const bool read =
        in.Get(uniqueIndex) && in.Get(s.modelDigest) && in.GetVec(s.data.blade.handlePointLocalPosition) &&
        in.GetVec(s.data.blade.handlePointLocalEuler) && in.GetVec(s.data.answerLineLocalPosition) &&
        in.Get(samples) && in.Get(linePoints) && in.GetPoints(samples, s.data.blade.randomPosOnBlade) &&
        in.GetPoints(linePoints, s.data.answerLine);
    if (!read) return fail("sword set record " + std::to_string(i) + " is cut short");
    s.uniqueIndex = uniqueIndex;
    out.push_back(std::move(s));
  }
  if (in.left() != 0) return fail(std::to_string(in.left()) + " bytes follow the last sword set");
  return out;
}

Result<std::vector<BakedSwordSet>> LoadBakedSwordSets(const std::filesystem::path& file) {
  Result<MappedFile> mapped = MappedFile::Open(file);
  if (!mapped) return Error{mapped.error() + ": cannot be read (run `hearthsmith bake` to make it)"};
  // The parser copies values out of the mapped bytes, so the result stays valid after the mapping
  // goes.
  return ParseBakeBytes(mapped->bytes(), file.string());
}

Result<void> SaveBakedSwordSets(const std::filesystem::path& file,
                                const std::vector<BakedSwordSet>& swordSets) {
  std::error_code ec;
  // A failure here is not reported by itself; it shows when the file below cannot be written.
  std::filesystem::create_directories(file.parent_path(), ec);
  // Written beside the target and renamed over it, so a failed write never leaves half a file.
  const std::filesystem::path partial = file.string() + ".partial";
  {
    // The enclosing block closes the stream before the rename, which Windows can refuse for an
    // open file.
    std::ofstream out(partial, std::ios::binary | std::ios::trunc);
    out << ToBakeBytes(swordSets);
    // Flushing first brings out write errors still held back by the buffer. A stream that never
    // opened fails here as well.
    if (!out.flush()) return Error{partial.string() + ": cannot be written"};
  }
  std::filesystem::rename(partial, file, ec);
  if (ec) return Error{file.string() + ": cannot be replaced: " + ec.message()};
  return {};
}

// Works in two passes: the first compares stored sets with their fresh partners, the second looks
// for fresh sets that were never stored.
std::optional<std::string> FirstDifference(const std::vector<BakedSwordSet>& stored,
                                           const std::vector<BakedSwordSet>& fresh) {
  for (const BakedSwordSet& s : stored) {
    const std::string name = "sword set " + std::to_string(s.uniqueIndex);
    const BakedSwordSet* f = nullptr;
    for (const BakedSwordSet& candidate : fresh)
      if (candidate.uniqueIndex == s.uniqueIndex) f = &candidate;
    if (!f) return name + ": stored but no longer in the catalogue";
    const auto field = [&](const char* what) { return name + ": field " + what + " differs"; };
    // Checked first, so changed model inputs are named as the difference before the geometry that
    // follows from them.
    if (s.modelDigest != f->modelDigest) return field("modelDigest");
    // Values are compared exactly, with no tolerance, so even a tiny change in a bake counts as a
    // difference.
    if (s.data.blade.handlePointLocalPosition != f->data.blade.handlePointLocalPosition ||
        s.data.blade.handlePointLocalEuler != f->data.blade.handlePointLocalEuler)
      return field("handlePoint");
    if (s.data.blade.randomPosOnBlade != f->data.blade.randomPosOnBlade) return field("randomPosOnBlade");
    if (s.data.answerLineLocalPosition != f->data.answerLineLocalPosition ||
        s.data.answerLine != f->data.answerLine)
      return field("answerLine");
  }
  // With 1 and 2 stored and 1, 2 and 3 fresh, the first pass finds nothing and this one reports
  // sword set 3.
  for (const BakedSwordSet& f : fresh) {
    bool found = false;
    for (const BakedSwordSet& s : stored) found = found || s.uniqueIndex == f.uniqueIndex;
    if (!found) return "sword set " + std::to_string(f.uniqueIndex) + ": not in the stored bake";
  }
  return std::nullopt;
}

}  // namespace hs::content
