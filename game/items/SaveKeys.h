#pragma once
// Every key the game keeps in the save store, in one place. The strings are the players' stored
// progress: changing one makes old saves read as new ones.
//
//   SaveData::WriteInt(SaveKeys::Coin(), 30);            // "6Coin_LOCAL"
//   SaveKeys::ItemOwned(ItemType::SwordSet, 12);         // "6_SwordSet_12_IsOwned"
//   SaveKeys::Setting("Sound");                          // "1_Sound"

#include <functional>
#include <string>
#include <string_view>

#include "game/items/ItemEnums.h"

namespace hs {

inline constexpr int LOCALNUMBER_STAGE = 6;    // stage counters and item records
inline constexpr int LOCALNUMBER_COIN = 6;     // the coin balance
inline constexpr int LOCALNUMBER_SETTING = 1;  // settings switches

namespace SaveKeys {

std::string StagePlayCount();                             // int, default 0
std::string LevelProgressIndex();                         // int, default 0, kept reduced by the cycle length
std::string Coin();                                       // int, default 0
std::string AfterPopUpGaugePerone();                      // float, default 0
std::string ItemStem(ItemType type, int uniqueIndex);     // "6_<type>_<index>"
std::string ItemOwned(ItemType type, int uniqueIndex);    // int flag, default 0
std::string ItemCleared(ItemType type, int uniqueIndex);  // int flag, default 0
std::string Setting(std::string_view settingName);        // int flag, default 1 (on)

}  // namespace SaveKeys

// Reads and writes of the game's values. Flags are stored as 1 and 0 and read as true only when
// the stored value is exactly 1. A failed write is logged, never thrown: the game goes on.
namespace SaveData {

int ReadInt(const std::string& key, int fallback);
float ReadFloat(const std::string& key, float fallback);
bool ReadFlag(const std::string& key, bool fallback);
void WriteInt(const std::string& key, int value);
void WriteFloat(const std::string& key, float value);
void WriteFlag(const std::string& key, bool value);
// The writes `writes` makes are committed as one: a crash or a failed write keeps all or none.
void WriteTogether(const std::function<void()>& writes);

}  // namespace SaveData

}  // namespace hs
