#pragma once
// The active scene and the persistent objects as an indented tree, one object
// a line, two blanks of indent per level: its name, whether it is active,
// then for a world object (one without a RectTransform) its world position
// as three numbers with two decimals, for a UI control whether it is
// interactable, and last the text of a UI text on it, in double quotes.
// Names and texts have their control characters escaped, so each object
// stays on one line.
//
//   scene LoginMenu
//     Canvas (active)
//       Title (active) "Welcome"
//       ButtonLogin (active) interactable
//       ButtonSend (active) not-interactable "Send"
//     Pump (active) at 1.50 0.00 -2.25
//   persistent
//     DatabaseManager (active) at 0.00 0.00 0.00
#include <string>

namespace gw {

class Engine;

std::string DumpTree(Engine& engine);

}  // namespace gw
