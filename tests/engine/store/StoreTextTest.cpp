/*
 * Compares raw bytes and store keys with the one-line text that shows them. QuotedText runs over a
 * table of ordinary, control and malformed UTF-8 input; KeyText is checked key by key, staying
 * bare for plain keys and matching the quoted form otherwise.
 */
#include "engine/store/StoreText.h"

#include <gtest/gtest.h>

#include <string>

namespace hs {
namespace {

TEST(StoreTextTest, QuotedTextEscapesWhatWouldBeLostOrBreakTheLine) {
  struct Case {
    std::string bytes;
    const char* shown;
  };
  // The nul/bell entry passes its length, 13, because a bare literal would end at the NUL. Its
  // literal is split after \x07 since the hex escape would otherwise swallow the "de" of "del".
  const Case cases[] = {
      {"plain words", R"("plain words")"},
      {"say \"hi\"\\", R"("say \"hi\"\\")"},
      {"tab\tline\nret\r", R"("tab\tline\nret\r")"},
      {std::string("nul\0bell\x07"
                   "del\x7f",
                   13),
       R"("nul\u0000bell\u0007del\u007f")"},
      {"검 café ✓ 🔥", R"("검 café ✓ 🔥")"},
      {"\xff\xfe", R"("\xff\xfe")"},
      {"caf\xc3", R"("caf\xc3")"},                    // sequence cut short at the end
      {"\xc3(", R"("\xc3(")"},                        // lead byte without its continuation
      {"\xc0\xaf", R"("\xc0\xaf")"},                  // overlong '/'
      {"\xed\xa0\x80", R"("\xed\xa0\x80")"},          // a UTF-16 surrogate
      {"\xf4\x90\x80\x80", R"("\xf4\x90\x80\x80")"},  // past U+10FFFF
  };
  for (const Case& c : cases) EXPECT_EQ(QuotedText(c.bytes), c.shown) << c.shown;
}

TEST(StoreTextTest, KeyTextQuotesOnlyKeysThatAreNotPlain) {
  EXPECT_EQ(KeyText("6Coin_LOCAL"), "6Coin_LOCAL");
  // A space or a non-ASCII letter still counts as plain.
  EXPECT_EQ(KeyText("1_검 sound"), "1_검 sound");
  EXPECT_EQ(KeyText(""), R"("")");
  EXPECT_EQ(KeyText("\"quoted\""), R"("\"quoted\"")");
  EXPECT_EQ(KeyText(std::string("a\0b", 3)), R"("a\u0000b")");
  EXPECT_EQ(KeyText("a\tb"), R"("a\tb")");
  EXPECT_EQ(KeyText("k\xff"), R"("k\xff")");
}

}  // namespace
}  // namespace hs
