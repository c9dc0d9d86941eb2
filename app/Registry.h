#pragma once
// Named entry points that app files register for themselves: sub-commands (`save`, `dev`) and
// demo scenes (`--demo render`).
//
//   static const CommandRegistration saveCommand("save", &RunSaveCommand);

#include <map>
#include <string>

#include "app/Options.h"

namespace hs {

using CommandFn = int (*)(const Options& options);  // options.command[0] is the command's name
using DemoFn = int (*)(const Options& options);

std::map<std::string, CommandFn>& Commands();
std::map<std::string, DemoFn>& Demos();

struct CommandRegistration {
  CommandRegistration(const char* name, CommandFn fn) { Commands()[name] = fn; }
};
struct DemoRegistration {
  DemoRegistration(const char* name, DemoFn fn) { Demos()[name] = fn; }
};

}  // namespace hs
