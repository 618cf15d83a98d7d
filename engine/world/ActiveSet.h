#pragma once
// The live (active and enabled) components of one kind, in the order they
// became live, so that per-frame steps and look-ups need not scan every
// component of the world. A component adds itself in OnEnable and removes
// itself in OnDisable; entries remember their engine, so that a second engine
// (a test inside a test) sees only its own.
#include <algorithm>
#include <vector>

#include "engine/root/Engine.h"

namespace gw {

template <class T>
class ActiveSet {
public:
    static void Add(T* item) {
        auto& entries = Entries();
        for (const auto& e : entries)
            if (e.item == item) return;
        entries.push_back({item, Engine::CurrentOrNull()});
    }

    static void Remove(T* item) {
        auto& entries = Entries();
        for (auto& e : entries)
            if (e.item == item) e.item = nullptr;  // compacted once no walk is running
        if (Depth() == 0) Compact();
    }

    // Calls `f` on each member of the current engine. Members added during the
    // walk wait for the next one; members removed during it are skipped.
    template <class F>
    static void ForEach(F&& f) {
        const Engine* engine = Engine::CurrentOrNull();
        auto& entries = Entries();
        ++Depth();
        const size_t n = entries.size();
        for (size_t i = 0; i < n; ++i) {
            T* item = entries[i].item;
            if (item && entries[i].engine == engine) f(item);
        }
        if (--Depth() == 0) Compact();
    }

    // The first member of the current engine for which `pred` holds, or nullptr.
    template <class P>
    static T* FindFirst(P&& pred) {
        const Engine* engine = Engine::CurrentOrNull();
        for (const auto& e : Entries())
            if (e.item && e.engine == engine && pred(e.item)) return e.item;
        return nullptr;
    }

private:
    struct Entry {
        T* item;
        const Engine* engine;
    };
    static std::vector<Entry>& Entries() {
        static std::vector<Entry> entries;
        return entries;
    }
    static int& Depth() {
        static int depth = 0;
        return depth;
    }
    static void Compact() {
        auto& entries = Entries();
        entries.erase(std::remove_if(entries.begin(), entries.end(), [](const Entry& e) { return !e.item; }),
                      entries.end());
    }
};

}  // namespace gw
