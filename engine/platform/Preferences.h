#pragma once
// The key-value preferences store: typed values in a file of the user's data
// folder, replaced atomically (temporary file, flush, rename) and readable
// only by its owner. A damaged file (not JSON, no object, nested absurdly
// deep) is kept aside under a name that overwrites nothing and reads as
// empty. A file that cannot be read (permission, a link, not a regular file)
// is left untouched: the store runs on defaults and never writes over it. A
// failed write is tried again at the next save. Only a data folder the store
// creates itself is made owner-only; an existing one keeps its mode. No link
// planted in the folder is ever followed.
//
// Reads are lenient across types, so that a value seeded as text from the
// command line reads as a number where the game asks for one.
#include <map>
#include <set>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

namespace gw {

class Preferences {
public:
    // Loads `path` (missing: empty). Returns false when the file was damaged
    // or could not be read; the log line says which, and what was done.
    bool Open(const std::string& path);
    // False when the file could not be read or kept aside: it is not written over.
    bool writable() const { return writable_; }
    const std::string& path() const { return path_; }

    int GetInt(const std::string& key, int fallback = 0) const;
    float GetFloat(const std::string& key, float fallback = 0.0f) const;
    std::string GetString(const std::string& key, const std::string& fallback = "") const;
    bool HasKey(const std::string& key) const;
    void SetInt(const std::string& key, int value);
    void SetFloat(const std::string& key, float value);
    // Refuses (false, with a log line) a value that is not valid UTF-8: the
    // file is JSON text and could not hold it.
    bool SetString(const std::string& key, const std::string& value);
    void DeleteKey(const std::string& key);
    void DeleteAll();

    // Writes the file now (the engine saves at the end of each frame when
    // anything changed). A failed write leaves the changes pending, so the
    // next frame tries again.
    bool Save();
    void SaveIfDirty() {
        if (dirty_) Save();
    }

    // Keys whose values must never be printed; `publicValues` may still be shown.
    void RegisterSecret(const std::string& key, std::vector<std::string> publicValues = {});
    bool IsSecret(const std::string& key) const { return secrets_.count(key) != 0; }
    // The value as text for display: secrets as "(set)", absent keys as "(absent)".
    std::string Describe(const std::string& key) const;

private:
    const nlohmann::json* Lookup(const std::string& key) const;
    void Put(const std::string& key, nlohmann::json value);

    std::string path_;
    nlohmann::json values_ = nlohmann::json::object();
    bool dirty_ = false;
    bool writable_ = true;
    bool writeFailing_ = false;  // logged once until a write succeeds again
    std::map<std::string, std::set<std::string>> secrets_;
};

// The current engine's preferences.
class PlayerPrefs {
public:
    static int GetInt(const std::string& key, int fallback = 0);
    static float GetFloat(const std::string& key, float fallback = 0.0f);
    static std::string GetString(const std::string& key, const std::string& fallback = "");
    static bool HasKey(const std::string& key);
    static void SetInt(const std::string& key, int value);
    static void SetFloat(const std::string& key, float value);
    static void SetString(const std::string& key, const std::string& value);
    static void DeleteKey(const std::string& key);
    static void DeleteAll();
    static void Save();
};

}  // namespace gw
