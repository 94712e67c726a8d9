/*
 * Forwards the settings calls to whichever store is current: the installed one, or an in-memory
 * fallback built on first use. Values written to the fallback are not carried over when a store is
 * installed.
 */
#include "engine/storage/Prefs.h"

#include <memory>

#include "engine/storage/SettingsStore.h"

namespace kp {
namespace {

SettingsStore* g_installed = nullptr;

std::unique_ptr<SettingsStore>& Fallback() {
    static std::unique_ptr<SettingsStore> store = SettingsStore::InMemory();
    return store;
}

}  // namespace

void Prefs::Install(SettingsStore* store) {
    g_installed = store;
    // Replacing the fallback destroys the old one, so a reference that Current() returned to it
    // must not be kept across this call.
    if (!store) Fallback() = SettingsStore::InMemory();
}

SettingsStore& Prefs::Current() { return g_installed ? *g_installed : *Fallback(); }

int Prefs::GetInt(std::string_view key, int def) { return Current().GetInt(key, def); }
void Prefs::SetInt(std::string_view key, int value) { Current().SetInt(key, value); }
std::string Prefs::GetString(std::string_view key, std::string_view def) { return Current().GetString(key, def); }
void Prefs::SetString(std::string_view key, std::string_view value) { Current().SetString(key, value); }
bool Prefs::HasKey(std::string_view key) { return Current().HasKey(key); }
void Prefs::DeleteKey(std::string_view key) { Current().DeleteKey(key); }
void Prefs::DeleteAll() { Current().DeleteAll(); }
void Prefs::Save() { Current().Save(); }

}  // namespace kp
