/*
 * Builds the save store's key strings and wraps its reads and writes. Keys start with a number for
 * their group, so raising that number makes the group start afresh from its defaults. Every write
 * passes its result through one check that logs a failure, so callers get no result back.
 */
#include "game/items/SaveKeys.h"

#include "engine/core/Log.h"
#include "engine/store/SaveStore.h"

namespace hs {
namespace SaveKeys {

std::string StagePlayCount() { return std::to_string(LOCALNUMBER_STAGE) + "StagePlayCount_LOCAL"; }
std::string LevelProgressIndex() { return std::to_string(LOCALNUMBER_STAGE) + "LevelProgressIndex_LOCAL"; }
std::string Coin() { return std::to_string(LOCALNUMBER_COIN) + "Coin_LOCAL"; }
std::string AfterPopUpGaugePerone() {
  return std::to_string(LOCALNUMBER_STAGE) + "AfterPopUp_GaugeGet_Perone_Local";
}
// The type's name is part of the key, so renaming an entry in its name table would lose the stored
// records just as a changed number would.
std::string ItemStem(ItemType type, int uniqueIndex) {
  return Log::Concat(LOCALNUMBER_STAGE, "_", ToString(type), "_", uniqueIndex);
}
std::string ItemOwned(ItemType type, int uniqueIndex) { return ItemStem(type, uniqueIndex) + "_IsOwned"; }
std::string ItemCleared(ItemType type, int uniqueIndex) { return ItemStem(type, uniqueIndex) + "_IsCleared"; }
std::string Setting(std::string_view settingName) {
  return Log::Concat(LOCALNUMBER_SETTING, "_", settingName);
}

}  // namespace SaveKeys

namespace SaveData {
namespace {
void Check(const Result<void>& written) {
  if (!written) Log::Error(written.error());
}
}  // namespace

int ReadInt(const std::string& key, int fallback) { return SaveStore::Get().GetInt(key, fallback); }
float ReadFloat(const std::string& key, float fallback) { return SaveStore::Get().GetFloat(key, fallback); }
bool ReadFlag(const std::string& key, bool fallback) {
  // The fallback is turned into 1 or 0 first, so a missing key and a stored one pass the same
  // test. A stored 2 reads as false even when the fallback is true.
  return SaveStore::Get().GetInt(key, fallback ? 1 : 0) == 1;
}
void WriteInt(const std::string& key, int value) { Check(SaveStore::Get().SetInt(key, value)); }
void WriteFloat(const std::string& key, float value) { Check(SaveStore::Get().SetFloat(key, value)); }
void WriteFlag(const std::string& key, bool value) { Check(SaveStore::Get().SetInt(key, value ? 1 : 0)); }
void WriteTogether(const std::function<void()>& writes) { Check(SaveStore::Get().Atomically(writes)); }

}  // namespace SaveData
}  // namespace hs
