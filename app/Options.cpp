/*
 * Turns the command line into an Options value in two passes. The first walks the words from left
 * to right, checks each value on its own and collects the command's words; the second, after the
 * loop, refuses combinations that contradict each other, so the order in which options are given
 * does not matter there. The first problem found is returned as a message, and no message means
 * success. After an error the Options may be partly filled and should not be used.
 */
#include "app/Options.h"

#include "app/ContentLocation.h"

#include <charconv>
#include <cstdlib>
#include <sstream>

namespace hs {

// Tries XDG_DATA_HOME, then HOME, then the current directory. A variable that is set but empty
// counts as unset; otherwise an empty XDG_DATA_HOME would give the relative path "hearthsmith",
// which changes with the directory the game is started from.
std::filesystem::path DefaultDataDir() {
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg)
    return std::filesystem::path(xdg) / "hearthsmith";
  if (const char* home = std::getenv("HOME"); home && *home)
    return std::filesystem::path(home) / ".local" / "share" / "hearthsmith";
  return std::filesystem::current_path() / "hearthsmith-data";
}

// The text is kept by hand beside ParseOptions and the defaults in Options, so a new option or a
// changed default has to be entered here as well.
std::string UsageText() {
  return "usage: hearthsmith [options] [command]\n"
         "\n"
         "options:\n"
         "  --help               this text\n"
         "  --headless           no window and no GL; runs the game loop only\n"
         "  --frames N           stop after N frames\n"
         "  --fixed-dt S         advance S seconds per frame (deterministic with --seed)\n"
         "  --seed N             seed of the random source (default 1)\n"
         "  --data-dir DIR       where the save file lives (default $XDG_DATA_HOME/hearthsmith)\n"
         "  --content-dir DIR    the game's content (default <exe dir>/../share/hearthsmith/content)\n"
         "  --window WxH         window size in pixels (default: 9:16 portrait, 90 % of the display's\n"
         "                       height; 540x960 offscreen and headless)\n"
         "  --no-vsync           a window renders as fast as it can, for measuring\n"
         "  --msaa N             multisampling of the window, 0 for none (default 4, none on software GL)\n"
         "  --frame-times FILE   one CSV line per frame: frame,scene,step,wall_ms,cpu_ms,live_bodies,draws\n"
         "  --log-level LEVEL    debug, warning or error (default warning)\n"
         "  --demo NAME          run an engine demo scene instead of the game\n"
         "  --screenshot FILE    write a PNG of the last frame (with --frames)\n"
         "  --input-script FILE  pointer input by frame for a headless run (see app/InputScript.h)\n"
         "  --autoplay           the player bot plays the game, headless or in the window\n"
         "  --gestures FILE      with --autoplay: the steps FILE names are played by its fixed gestures\n"
         "                       (lines: STEP SECONDS press|move|release X Y, X Y from 0 0 top left\n"
         "                       to 1 1 bottom right; see app/bot/GestureScript.h)\n"
         "  --levels N           with --autoplay: stop after N completed levels, one line each;\n"
         "                       with --tour: tour only the first N of its levels\n"
         "  --record FILE        write a replay of this play (docs/replays.md)\n"
         "  --replay FILE        play a replay back, headless or in a window; the save file is not used\n"
         "  --layout-check WxH   lay out every screen, pop-up page, item list and HUD panel headless at\n"
         "                       that window size; print each button or text outside the window, cut\n"
         "                       or under another; exit 1 when there is any\n"
         "  --text-scale S       with --layout-check: text at S times its size (e.g. 1.5)\n"
         "  --tour DIR           the bot plays slot 0, slot 2, a special and a bonus level offscreen and\n"
         "                       DIR gets a PNG at the middle and end of every step and pop-up page,\n"
         "                       and index.html; the save file is not used\n"
         "  --capture            start in capture mode, for recording a trailer: closer camera framings\n"
         "                       of every step and no HUD drawn (its buttons still work); F9 in the\n"
         "                       window switches it on and off; --window 1000x1000 for a square frame\n"
         "\n"
         "commands:\n"
         "  save show | save set KEY VALUE --type int|float|string | save reset\n"
         "  dev coins N | dev own-all true|false\n"
         "  bake [--check|--pictures]  bake every sword set and item picture into content/baked\n"
         "                       (--check: compare the sword sets only; --pictures: pictures only)\n";
}

namespace {

// Reads the text as one number and requires the stream to be at its end afterwards. "12x" stops at
// the x and "1.5" read as an int stops at the point, so both are refused; a value too large for
// the type fails the read itself.
template <class T>
bool ParseNumber(const std::string& text, T& out) {
  std::istringstream in(text);
  in >> out;
  return !in.fail() && in.eof();
}

// Digits only: a stream reads "-1" into an unsigned number as its wrap-around.
bool ParseUnsigned(const std::string& text, uint64_t& out) {
  // from_chars reports a number past the 64-bit range as an error instead of wrapping, so
  // 18446744073709551616 is refused while the value one below it is accepted.
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), out);
  return !text.empty() && ec == std::errc() && end == text.data() + text.size();
}

// Splits at the first x: "540x960" gives 540 and 960, while "540x960x2" fails because "960x2" is
// not a number. The width may already be written when the height turns out to be bad.
bool ParseSize(const std::string& text, int& width, int& height) {
  const size_t x = text.find('x');
  return x != std::string::npos && ParseNumber(text.substr(0, x), width) &&
         ParseNumber(text.substr(x + 1), height) && width > 0 && height > 0;
}

}  // namespace

std::optional<std::string> ParseOptions(int argc, char** argv, Options& out) {
  std::vector<std::string> args(argv + 1, argv + argc);
  // The defaults go in before the loop so that --data-dir and --content-dir can replace them. The
  // content directory stays empty if the executable's path could not be read and no option names
  // one.
  out.dataDir = DefaultDataDir();
  out.contentDir = DefaultContentDir();
  for (size_t i = 0; i < args.size(); ++i) {
    const std::string& a = args[i];
    // Takes the word after the option and moves i past it, so the loop does not read the value as
    // an option of its own. The next word is taken whatever it looks like: in "--frames
    // --headless" the value is "--headless", which then fails as a number.
    auto value = [&](std::string& v) -> bool {
      if (i + 1 >= args.size()) return false;
      v = args[++i];
      return true;
    };
    std::string v;
    if (a == "--help" || a == "-h") {
      // Parsing goes on after this, so a bad option elsewhere on the line still returns its error.
      out.help = true;
    } else if (a == "--headless") {
      out.headless = true;
    } else if (a == "--frames") {
      int n = 0;
      // 0 is accepted and differs from leaving the option out: a headless run then plays no frames
      // instead of its default 600.
      if (!value(v) || !ParseNumber(v, n) || n < 0) return "--frames needs a number of frames";
      out.frames = n;
    } else if (a == "--fixed-dt") {
      float s = 0.f;
      if (!value(v) || !ParseNumber(v, s) || s <= 0.f) return "--fixed-dt needs a positive number of seconds";
      out.fixedDt = s;
    } else if (a == "--seed") {
      if (!value(v) || !ParseUnsigned(v, out.seed))
        return "--seed needs a whole number from 0 to 18446744073709551615";
    } else if (a == "--data-dir") {
      if (!value(v) || v.empty()) return "--data-dir needs a directory";
      out.dataDir = v;
    } else if (a == "--content-dir") {
      if (!value(v) || v.empty()) return "--content-dir needs a directory";
      out.contentDir = v;
    } else if (a == "--window") {
      if (!value(v) || !ParseSize(v, out.windowWidth, out.windowHeight))
        return "--window needs WIDTHxHEIGHT, e.g. 540x960";
      // Needed because the width and height have defaults: an explicit 540x960 could not be told
      // from no option at all.
      out.windowSizeGiven = true;
    } else if (a == "--no-vsync") {
      out.vsync = false;
    } else if (a == "--layout-check") {
      std::pair<int, int> size;
      if (!value(v) || !ParseSize(v, size.first, size.second))
        return "--layout-check needs WIDTHxHEIGHT, e.g. 1366x768";
      // Set only once both numbers have been read, since the checks below take a present value to
      // mean that a layout check was asked for.
      out.layoutCheck = size;
    } else if (a == "--text-scale") {
      if (!value(v) || !ParseNumber(v, out.textScale) || out.textScale < 0.5f || out.textScale > 3.f)
        return "--text-scale needs a factor from 0.5 to 3, e.g. 1.5";
    } else if (a == "--msaa") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 0 || n > 16)
        return "--msaa needs a number of samples, 0 to 16";
      // A stored 0 turns multisampling off, while an unset value leaves the choice to the
      // renderer.
      out.msaa = n;
    } else if (a == "--frame-times") {
      if (!value(v) || v.empty()) return "--frame-times needs a file name";
      out.frameTimes = v;
    } else if (a == "--log-level") {
      if (!value(v) || !Log::ParseLevel(v, out.logLevel)) return "--log-level needs debug, warning or error";
    } else if (a == "--demo") {
      if (!value(v)) return "--demo needs a name";
      out.demo = v;
    } else if (a == "--input-script") {
      if (!value(v) || v.empty()) return "--input-script needs a file name";
      out.inputScript = v;
    } else if (a == "--autoplay") {
      out.autoplay = true;
    } else if (a == "--gestures") {
      if (!value(v) || v.empty()) return "--gestures needs a file name";
      out.gestures = v;
    } else if (a == "--levels") {
      int n = 0;
      if (!value(v) || !ParseNumber(v, n) || n < 1) return "--levels needs a number of levels, 1 or more";
      out.levels = n;
    } else if (a == "--record" || a == "--replay") {
      // The reference a stays bound to the option's own word although value() has moved i on, so
      // it still names the option in the message and picks the right field below.
      if (!value(v) || v.empty()) return a + " needs a file name";
      (a == "--record" ? out.record : out.replay) = v;
    } else if (a == "--tour") {
      if (!value(v) || v.empty()) return "--tour needs a folder";
      out.tour = v;
    } else if (a == "--capture") {
      out.capture = true;
    } else if (a == "--screenshot") {
      if (!value(v)) return "--screenshot needs a file name";
      out.screenshot = v;
    } else if (a.rfind("--", 0) == 0 && out.command.empty()) {
      // Unknown options are errors only until the first command word. In "save set KEY VALUE
      // --type int" the command has begun, so --type is passed on to it; the options known above
      // are still taken as the game's own, even after a command.
      return "unknown option " + a;
    } else {
      out.command.push_back(a);  // command words, and options that belong to the command
    }
  }
  // From here on the options are checked against each other, which has to wait until all of them
  // are read: "--levels 2 --autoplay" is as valid as the other way round.
  if (out.levels && !out.autoplay && out.tour.empty()) return "--levels needs --autoplay or --tour";
  if (!out.gestures.empty() && !out.autoplay) return "--gestures needs --autoplay";
  // The scale is compared with its default, so an explicit "--text-scale 1" passes without a
  // layout check.
  if (out.textScale != 1.f && !out.layoutCheck) return "--text-scale needs --layout-check";
  // --frames counts as soon as it is given, even as 0, because the optional is tested and not its
  // number.
  if (out.layoutCheck && (out.autoplay || !out.tour.empty() || !out.inputScript.empty() ||
                          !out.replay.empty() || !out.record.empty() || !out.screenshot.empty() ||
                          out.frames || !out.demo.empty() || !out.command.empty()))
    return "--layout-check plays by itself; it takes no other way of playing, no command and no demo";
  // --headless is refused here but not for the layout check, because the tour has to draw its
  // pictures. A tour together with a layout check was already turned away above.
  if (!out.tour.empty() && (out.headless || out.autoplay || !out.inputScript.empty() || !out.replay.empty() ||
                            !out.record.empty() || !out.screenshot.empty() || out.frames ||
                            !out.demo.empty() || !out.command.empty()))
    return "--tour plays and draws by itself; it takes no other way of playing, no command and no demo";
  // Only one source may drive the pointer. Recording is no such source, so --record goes with
  // either the bot or an input script.
  if (out.autoplay && !out.inputScript.empty()) return "--autoplay and --input-script both drive the pointer";
  if (out.autoplay && !out.replay.empty()) return "--autoplay and --replay both drive the pointer";
  // A bot run ends when its levels are done, not on a known last frame to photograph.
  if (out.autoplay && !out.screenshot.empty()) return "--screenshot is not taken in --autoplay runs";
  // Nothing is drawn without a window.
  if (out.headless && !out.screenshot.empty())
    return "--screenshot needs a window; it is not taken --headless (use SDL_VIDEODRIVER=offscreen instead)";
  if ((!out.replay.empty() || !out.record.empty()) && (!out.command.empty() || !out.demo.empty()))
    return "--record and --replay play the game; they take no command or demo";
  if (!out.replay.empty() && !out.record.empty()) return "--record and --replay cannot be used together";
  // With the --autoplay checks above, this leaves the bot, the script and the replay excluding one
  // another in every pairing.
  if (!out.replay.empty() && !out.inputScript.empty())
    return "--replay brings its own input; it cannot be used with --input-script";
  return std::nullopt;
}

}  // namespace hs
