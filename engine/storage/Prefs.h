// Stored settings for game code: a static facade over the installed SettingsStore.
#pragma once
#include <string>
#include <string_view>

namespace kp {

class SettingsStore;

class Prefs {
public:
    // The store stays owned by the caller; nullptr uninstalls and starts a fresh in-memory store,
    // which is also what game code gets while nothing is installed.
    static void Install(SettingsStore* store);
    static SettingsStore& Current();

    static int GetInt(std::string_view key, int def = 0);
    static void SetInt(std::string_view key, int value);
    static std::string GetString(std::string_view key, std::string_view def = "");
    static void SetString(std::string_view key, std::string_view value);
    static bool HasKey(std::string_view key);
    static void DeleteKey(std::string_view key);
    static void DeleteAll();
    static void Save();
};

}  // namespace kp
