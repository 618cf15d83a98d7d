#pragma once
// The small edits the account panel and its rows make to their objects,
// each a no-op when the object is gone (a template without that part).
#include <string>
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Object.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Text.h"

namespace gushwell::edit {

inline void Show(const gw::Ref<gw::GameObject>& object, bool shown) {
    if (auto* o = object.Get()) o->SetActive(shown);
}

inline void Write(const gw::Ref<gw::Text>& text, const std::string& value) {
    if (auto* t = text.Get()) t->SetText(value);
}

inline std::string TextOf(const gw::Ref<gw::InputField>& field) { return field ? field->text() : std::string(); }
inline std::string TextOf(const gw::Ref<gw::Text>& text) { return text ? text->text() : std::string(); }

// A history's status marks, [0] accepted, [1] pending, [2] rejected: all
// hidden, then the status's own; any other status shows none. An empty
// status leaves them as they are.
inline void ShowStatus(const std::vector<gw::Ref<gw::GameObject>>& marks, const std::string& status) {
    if (status.empty()) return;
    const char* const names[] = {"accepted", "pending", "rejected"};
    for (size_t i = 0; i < marks.size(); ++i) Show(marks[i], i < 3 && status == names[i]);
}

}  // namespace gushwell::edit
