/*
 * Writes a play as lines of text and reads it back into a Replay. The order is a magic line, the
 * seed, content and store lines, one numbered line per frame, and an end line with the frame
 * count. ReadReplay wraps each line in a LineReader, which splits it into words and builds the
 * error messages, and passes store and frame lines to their own readers. Reader and writer share
 * the event words and the text encoding, so a change to the format has to be made on both sides.
 */
#include "app/ReplayFile.h"

#include <charconv>
#include <cmath>
#include <sstream>

#include "engine/store/StoreText.h"

namespace hs {
namespace {

constexpr const char* kMagic = "hearthsmith-replay";

struct EventWord {
  InputEvent::Kind kind;
  const char* word;
};
// The reader looks up kinds by word and the writer words by kind. A kind left out would be written
// as bare operands, which do not read back, and renaming a word makes existing recordings
// unreadable.
constexpr EventWord kEventWords[] = {
    {InputEvent::Kind::PointerMove, "move"},     {InputEvent::Kind::PointerDown, "down"},
    {InputEvent::Kind::PointerUp, "up"},         {InputEvent::Kind::TouchDown, "touch-down"},
    {InputEvent::Kind::TouchMove, "touch-move"}, {InputEvent::Kind::TouchUp, "touch-up"},
    {InputEvent::Kind::KeyDown, "key-down"},     {InputEvent::Kind::KeyUp, "key-up"},
};

// Key events are stored as a code alone; the other kinds have a position, with an id before it for
// touches.
bool IsKey(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::KeyDown || kind == InputEvent::Kind::KeyUp;
}
bool IsTouch(InputEvent::Kind kind) {
  return kind == InputEvent::Kind::TouchDown || kind == InputEvent::Kind::TouchMove ||
         kind == InputEvent::Kind::TouchUp;
}

// Shortest text that reads back to the same float.
std::string FloatText(float value) {
  char buffer[32];
  // The shortest form of a float is far below 32 characters, so ec is not examined. to_chars
  // writes no NUL, so the string is built from the two ends.
  const auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return std::string(buffer, end);
}

template <class T>
bool ParseNumber(const std::string& text, T& out) {
  // from_chars ignores the locale and takes no leading blank or plus sign. Comparing end refuses
  // leftovers, so "12" passes and "12px" fails. It also accepts inf and nan, which the isfinite
  // test turns away.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  if (ec != std::errc() || end != text.data() + text.size()) return false;
  if constexpr (std::is_floating_point_v<T>) return std::isfinite(out);
  return true;
}

// Text as one whitespace-free token: spaces, controls, bytes past ASCII, '%' and '"' as %XX;
// the empty text as "".
std::string EncodeText(const std::string& text) {
  if (text.empty()) return "\"\"";
  static constexpr char kHex[] = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    // A blank would split the token in LineReader, and a bare % or quote would be misread by
    // DecodeText. The blank, 0x20, has the halves 2 and 0, so "a b" becomes a%20b. Because c is
    // unsigned, bytes past ASCII satisfy c >= 0x7f and both indexes stay within 0 to 15.
    if (c <= 0x20 || c >= 0x7f || c == '%' || c == '"') {
      out += '%';
      out += kHex[c >> 4];
      out += kHex[c & 15];
    } else {
      out += static_cast<char>(c);
    }
  }
  return out;
}

// Undoes EncodeText. A quote in any token but the empty-text one, or a % without two hex digits
// after it, gives nullopt.
std::optional<std::string> DecodeText(const std::string& token) {
  if (token == "\"\"") return std::string();
  std::string out;
  for (size_t i = 0; i < token.size(); ++i) {
    if (token[i] == '"') return std::nullopt;
    if (token[i] != '%') {
      out += token[i];
      continue;
    }
    unsigned value = 0;
    // The digits stand at i + 1 and i + 2, so i + 3 may equal the size: in a%20 the % is at 1 and
    // the size is 4.
    if (i + 3 > token.size()) return std::nullopt;
    const auto [end, ec] = std::from_chars(token.data() + i + 1, token.data() + i + 3, value, 16);
    // Comparing end demands both digits: for %2G the parse stops after the 2.
    if (ec != std::errc() || end != token.data() + i + 3) return std::nullopt;
    out += static_cast<char>(value);
    // With the loop's own increment this passes the % and its two digits.
    i += 2;
  }
  return out;
}

// Holds references to the path and the line, so it must not outlive either; ReadReplay makes a new
// one for each line.
class LineReader {
 public:
  LineReader(const std::filesystem::path& file, int number, const std::string& line)
      : file_(file), number_(number), line_(line) {
    std::istringstream words(line);
    for (std::string w; words >> w;) words_.push_back(w);
  }
  const std::vector<std::string>& words() const { return words_; }
  Error Fail(const std::string& what) const {
    return Error{file_.string() + ":" + std::to_string(number_) + ": " + what + " (" +
                 QuotedText(line_.substr(0, 80)) + ")"};
  }

 private:
  const std::filesystem::path& file_;
  int number_;
  const std::string& line_;
  std::vector<std::string> words_;
};

Result<ReplayStoreEntry> ReadStoreLine(const LineReader& line) {
  const auto& w = line.words();
  // The count can be exact because encoded keys and values contain no blanks and an empty text is
  // still written as a token.
  if (w.size() != 4) return line.Fail("expected store int|float|string KEY VALUE");
  std::optional<std::string> key = DecodeText(w[2]);
  if (!key) return line.Fail("the store key does not read");
  // The 0 only gives the entry a value to start with; each branch that succeeds replaces it.
  ReplayStoreEntry entry{*key, 0};
  if (w[1] == "int") {
    int value = 0;
    if (!ParseNumber(w[3], value)) return line.Fail("the store value is not a whole number");
    entry.value = value;
  } else if (w[1] == "float") {
    float value = 0.f;
    if (!ParseNumber(w[3], value)) return line.Fail("the store value is not a number");
    entry.value = value;
  } else if (w[1] == "string") {
    std::optional<std::string> value = DecodeText(w[3]);
    if (!value) return line.Fail("the store value does not read");
    entry.value = *value;
  } else {
    return line.Fail("unknown store type \"" + w[1].substr(0, 20) + "\" (int, float or string)");
  }
  return entry;
}

Result<ReplayFrame> ReadFrameLine(const LineReader& line) {
  const auto& w = line.words();
  ReplayFrame frame;
  if (w.size() < 2 || !ParseNumber(w[1], frame.dt) || frame.dt < 0.f)
    return line.Fail("expected FRAME SECONDS and the frame's events");
  // Each word tells how many operands follow it. In "7 0.016 down 10 20 key-down 32", i starts at
  // 2 on down, reaches 5 on key-down and ends at 7, the number of words.
  for (size_t i = 2; i < w.size();) {
    const std::string& word = w[i++];
    // i is already past the event's word, so this asks whether n operands remain. It has to be
    // tested before w[i] is read.
    const auto need = [&](size_t n) { return i + n <= w.size(); };
    if (word == "screen") {
      std::pair<int, int> size;
      if (!need(2) || !ParseNumber(w[i], size.first) || !ParseNumber(w[i + 1], size.second) ||
          size.first <= 0 || size.second <= 0)
        return line.Fail("screen needs WIDTH HEIGHT in pixels");
      frame.screen = size;
      i += 2;
      continue;
    }
    const EventWord* known = nullptr;
    for (const EventWord& e : kEventWords)
      if (word == e.word) known = &e;
    if (!known) return line.Fail("unknown event \"" + word.substr(0, 20) + "\"");
    InputEvent event{known->kind};
    if (IsKey(known->kind)) {
      int32_t code = 0;
      if (!need(1) || !ParseNumber(w[i], code)) return line.Fail(word + " needs a key code");
      event.key = static_cast<KeyCode>(code);
      i += 1;
    } else {
      // The increment consumes the id, which leaves i on X for touches and pointer events alike.
      if (IsTouch(known->kind) && (!need(1) || !ParseNumber(w[i++], event.touchId)))
        return line.Fail(word + " needs a touch id");
      if (!need(2) || !ParseNumber(w[i], event.position.x) || !ParseNumber(w[i + 1], event.position.y))
        return line.Fail(word + " needs X Y in pixels");
      i += 2;
    }
    frame.events.push_back(event);
  }
  return frame;
}

}  // namespace

Result<Replay> ReadReplay(const std::filesystem::path& file) {
  std::ifstream in(file);
  if (!in || std::filesystem::is_directory(file)) return Error{file.string() + ": cannot read the replay"};
  Replay replay;
  // These flags track how far the file has come: the magic line is first, the seed precedes the
  // frames and nothing but blanks and comments follows the end. Other header lines may come in any
  // order, and a repeated seed or content line replaces the earlier one.
  bool sawMagic = false, sawSeed = false, ended = false;
  int number = 0;
  for (std::string text; std::getline(in, text);) {
    ++number;
    const LineReader line(file, number, text);
    const auto& w = line.words();
    if (w.empty() || w[0][0] == '#') continue;
    if (!sawMagic) {
      int version = 0;
      if (w[0] != kMagic || w.size() != 2 || !ParseNumber(w[1], version) || version < 1)
        return line.Fail("not a hearthsmith replay: it must begin with \"" + std::string(kMagic) + " " +
                         std::to_string(kReplayVersion) + "\"");
      // Lower versions are read on by the same code; a higher one is refused before any of its
      // other lines is interpreted.
      if (version > kReplayVersion)
        return line.Fail("a replay of format version " + std::to_string(version) +
                         ", newer than this game reads (" + std::to_string(kReplayVersion) +
                         "); play it with a newer hearthsmith");
      sawMagic = true;
      continue;
    }
    if (ended) return line.Fail("nothing may follow the end line");
    const bool frameLine = w[0][0] >= '0' && w[0][0] <= '9';
    if (frameLine) {
      uint64_t frameNumber = 0;
      // Frames have to run 1, 2, 3 without a gap: with two read, only 3 is accepted, so a lost,
      // repeated or swapped line is caught.
      if (!ParseNumber(w[0], frameNumber) || frameNumber != replay.frames.size() + 1)
        return line.Fail("expected frame " + std::to_string(replay.frames.size() + 1));
      if (!sawSeed) return line.Fail("the frames begin before the seed line");
      Result<ReplayFrame> frame = ReadFrameLine(line);
      if (!frame) return Error{frame.error()};
      replay.frames.push_back(std::move(*frame));
    } else if (!replay.frames.empty() && w[0] != "end") {
      return line.Fail("only frame lines and the end line may follow the first frame");
    } else if (w[0] == "seed") {
      if (w.size() != 2 || !ParseNumber(w[1], replay.seed)) return line.Fail("seed needs a whole number");
      sawSeed = true;
    } else if (w[0] == "content") {
      if (w.size() != 2) return line.Fail("content needs the content digest");
      replay.contentDigest = w[1];
    } else if (w[0] == "store") {
      Result<ReplayStoreEntry> entry = ReadStoreLine(line);
      if (!entry) return Error{entry.error()};
      replay.store.push_back(std::move(*entry));
    } else if (w[0] == "end") {
      uint64_t count = 0;
      if (w.size() != 2 || !ParseNumber(w[1], count) || count != replay.frames.size())
        return line.Fail("the end line must count the " + std::to_string(replay.frames.size()) +
                         " frames before it");
      ended = true;
    } else {
      return line.Fail("unknown line");
    }
  }
  // Reached when the file held only blanks and comments, since any other first line has already
  // passed or failed above.
  if (!sawMagic) return Error{file.string() + ":1: not a hearthsmith replay: the file is empty"};
  // A recording that broke off has frames but no end line. number + 1 points at the place where
  // that line was due.
  if (!ended)
    return Error{file.string() + ":" + std::to_string(number + 1) +
                 ": the replay is cut short: it ends without its end line"};
  return replay;
}

Result<std::unique_ptr<ReplayWriter>> ReplayWriter::Create(const std::filesystem::path& file, uint64_t seed,
                                                           const std::string& contentDigest,
                                                           const std::vector<ReplayStoreEntry>& store) {
  std::unique_ptr<ReplayWriter> writer(new ReplayWriter(file));
  if (!writer->out_) return Error{file.string() + ": cannot write the replay"};
  std::ostream& out = writer->out_;
  out << kMagic << " " << kReplayVersion << "\n";
  // Encoding the name keeps a line break in it from ending the comment line early.
  out << "# hearthsmith --replay " << EncodeText(file.filename().string())
      << " plays this back (docs/replays.md)\n";
  out << "seed " << seed << "\n";
  // An empty digest would leave the word content alone on its line, which ReadReplay refuses.
  if (!contentDigest.empty()) out << "content " << contentDigest << "\n";
  for (const ReplayStoreEntry& entry : store) {
    out << "store ";
    if (const int* i = std::get_if<int>(&entry.value))
      out << "int " << EncodeText(entry.key) << " " << *i;
    else if (const float* f = std::get_if<float>(&entry.value))
      out << "float " << EncodeText(entry.key) << " " << FloatText(*f);
    else
      out << "string " << EncodeText(entry.key) << " " << EncodeText(std::get<std::string>(entry.value));
    out << "\n";
  }
  // Flushing brings out a write error, such as a full disk, before the play starts.
  out.flush();
  if (!out) return Error{file.string() + ": cannot write the replay"};
  return writer;
}

void ReplayWriter::WriteFrame(const ReplayFrame& frame) {
  // The number is raised before it is written, so the last one is also the count that Finish puts
  // in the end line. Operands go out in the order ReadFrameLine takes them. Errors are not tested
  // here: the stream stays failed and Finish reports it.
  out_ << ++frames_ << " " << FloatText(frame.dt);
  if (frame.screen) out_ << " screen " << frame.screen->first << " " << frame.screen->second;
  for (const InputEvent& e : frame.events) {
    for (const EventWord& word : kEventWords)
      if (word.kind == e.kind) out_ << " " << word.word;
    if (IsKey(e.kind)) {
      out_ << " " << static_cast<int32_t>(e.key);
      continue;
    }
    if (IsTouch(e.kind)) out_ << " " << e.touchId;
    out_ << " " << FloatText(e.position.x) << " " << FloatText(e.position.y);
  }
  out_ << "\n";
  out_.flush();  // a play that crashes still leaves every frame it finished
}

Result<void> ReplayWriter::Finish() {
  out_ << "end " << frames_ << "\n";
  out_.close();
  // Tested after close, which writes out what is still buffered and can itself fail.
  if (!out_) return Error{file_.string() + ": writing the replay failed"};
  return {};
}

}  // namespace hs
