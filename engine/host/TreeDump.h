#pragma once
// The active scene and the persistent objects as an indented tree, one object
// a line: its name, whether it is active, and the text of a UI text on it.
//
//   scene LoginMenu
//     Canvas (active)
//       Title (active) "Welcome"
//   persistent
//     DatabaseManager (active)
#include <string>

namespace gw {

class Engine;

std::string DumpTree(Engine& engine);

}  // namespace gw
