/*
 * Builds each table on first use, so registrations during static initialisation find it ready.
 */
#include "app/Registry.h"

namespace hs {

std::map<std::string, CommandFn>& Commands() {
  static std::map<std::string, CommandFn> commands;
  return commands;
}

std::map<std::string, DemoFn>& Demos() {
  static std::map<std::string, DemoFn> demos;
  return demos;
}

}  // namespace hs
