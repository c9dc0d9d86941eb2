#pragma once
// Store keys and values as one line of text for support output (`save show`): any bytes are shown
// without loss and without breaking the line, and nothing here can throw on bad UTF-8.
//
//   QuotedText("a\tb")      // "\"a\\tb\"": JSON escapes for quotes, backslashes and controls
//   QuotedText("\xff")      // "\"\\xff\"": a byte that is not part of valid UTF-8 as \xNN
//   KeyText("6Coin_LOCAL")  // "6Coin_LOCAL": a plain key as it is, any other one quoted

#include <string>
#include <string_view>

namespace hs {

std::string QuotedText(std::string_view bytes);

// Plain: non-empty valid UTF-8 with no control character and no leading quote.
std::string KeyText(std::string_view key);

}  // namespace hs
