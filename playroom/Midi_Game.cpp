/*
 * Keeps the music room's state in Prefs and redraws its objects from there: count_pin and
 * time_start drive the battery bars, id_game picks the visible panel and index_ads counts panel
 * loads. Awake fills in missing keys, then draws the bars. A button press stores its choice and
 * goes through Load_button, which reads it back by way of SelectedPanel. SetPin changes only the
 * stored values, so Load_imgPin has to run afterwards for the bars to follow.
 */
#include "playroom/Midi_Game.h"

#include <array>
#include <chrono>
#include <climits>
#include <cstdint>
#include <cstdio>
#include <optional>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/WallClock.h"
#include "engine/services/Addresses.h"
#include "engine/services/Services.h"
#include "engine/services/UrlOpener.h"
#include "engine/storage/Prefs.h"
#include "playroom/Counters.h"
#include "playroom/Looks.h"
#include "shell/AdManager.h"

namespace kp {
namespace {

struct PinBand {
    int minLevel;  // the band holds this level and above, down to the next band's
    Color32 colour;
};
// Highest band first; the last one takes every level below.
constexpr std::array<PinBand, 3> kPinBands = {{
    {4, {0, 255, 33, 255}},
    {2, {255, 248, 0, 255}},
    {INT_MIN, {255, 0, 0, 255}},
}};

struct IntDefault {
    const char* key;
    int value;
};
constexpr std::array<IntDefault, 3> kSelectionDefaults = {{
    {"id_game", 1},
    {"index_ads", 1},
    {"index_song", 0},
}};

// Existing values stay, so what an earlier run stored survives the defaults.
void WriteIntIfAbsent(const char* key, int value) {
    if (!Prefs::HasKey(key)) Prefs::SetInt(key, value);
}

std::string NowText() { return WallClock::FormatIso8601Utc(Clock::UtcNow()); }

std::int64_t EpochSeconds(WallClock::TimePoint t) {
    return std::chrono::duration_cast<std::chrono::seconds>(t.time_since_epoch()).count();
}

// The stored drain time in seconds since 1970, or nothing when the text is not a time this
// device could have written: a year far outside the clock's range would not even convert.
std::optional<std::int64_t> ReadDrainTime(const std::string& text) {
    int year = 0;
    if (std::sscanf(text.c_str(), "%4d-", &year) != 1 || year < 1970 || year > 2200) return std::nullopt;
    const auto parsed = WallClock::ParseIso8601(text);
    if (!parsed) return std::nullopt;
    return EpochSeconds(*parsed);
}

}  // namespace

RunStatic<Ref<Midi_Game>> Midi_Game::Instance;

const ClassInfo& Midi_Game::StaticClass() {
    static const ClassInfo info("Midi_Game", {
                                                 KP_OP(Midi_Game, SetPin),
                                                 KP_OP(Midi_Game, Click_Button),
                                                 KP_OP(Midi_Game, Tap_minigame),
                                                 KP_OP(Midi_Game, click_moregame),
                                                 KP_OP(Midi_Game, View_Ads),
                                                 KP_OP(Midi_Game, Load_imgPin),
                                                 KP_OP(Midi_Game, Load_button),
                                             });
    return info;
}

Color32 Midi_Game::PinColour(int level) {
    // The first match from the top wins: level 3 fails the band at 4 and takes the one at 2,
    // yellow; level 1 falls through to red. The INT_MIN band matches every int.
    for (const PinBand& band : kPinBands)
        if (level >= band.minLevel) return band.colour;
    return kPinBands.back().colour;
}

void Midi_Game::Awake() {
    Instance = Ref<Midi_Game>(this);
    // Must come before the reads below: on a first run they then find count_pin at 5, which lights
    // the bars and does not raise the popup.
    WriteDefaults();
    Load_imgPin();
    if (Prefs::GetInt("count_pin") <= 1 && popup_hetpin) popup_hetpin->SetActive(true);
}

void Midi_Game::OnDestroy() {
    // A newer controller may already have taken Instance; the old one must not clear that
    // reference as it goes.
    if (Instance.get().get() == this) Instance = Ref<Midi_Game>();
}

void Midi_Game::WriteDefaults() {
    WriteIntIfAbsent("count_pin", kFullBattery);
    if (!Prefs::HasKey("time_start")) Prefs::SetString("time_start", NowText());
    for (const char* key : {"music1", "music2", "music3", "music4"}) WriteIntIfAbsent(key, 0);
    for (const IntDefault& d : kSelectionDefaults) WriteIntIfAbsent(d.key, d.value);
}

void Midi_Game::Load_imgPin() {
    const int level = Prefs::GetInt("count_pin");
    const Color32 colour = PinColour(level);
    for (std::size_t i = 0; i < img_pin.size(); ++i) {
        GameObject* bar = img_pin[i].get();
        if (!bar) continue;
        // The signed cast matters: a negative level compared with an unsigned index would turn
        // huge and show every bar. Level 3 shows bars 0 to 2.
        bar->SetActive(static_cast<long long>(i) < level);
        Looks::SetColor(bar, colour);
    }
}

void Midi_Game::SetPin() {
    const std::string stored = Prefs::GetString("time_start");
    const auto last = ReadDrainTime(stored);
    const auto now = Clock::UtcNow();
    if (!last) {
        // Counted as a drain time of now: the next bar goes 200 s from here.
        Debug::Log("Midi_Game: unreadable time_start \"" + stored + "\", counting from now");
        Prefs::SetString("time_start", WallClock::FormatIso8601Utc(now));
        return;
    }
    // A clock that was set back gives a negative value, which also counts as too early.
    const std::int64_t elapsed = EpochSeconds(now) - *last;
    if (elapsed < kDrainSeconds) return;
    // Counting restarts from now, not from the old time plus 200 s: after 650 s one bar goes and
    // the surplus is dropped.
    Prefs::SetString("time_start", WallClock::FormatIso8601Utc(now));
    Prefs::SetInt("count_pin", playroom::SaturatingAdd(Prefs::GetInt("count_pin"), -1));
}

void Midi_Game::Click_Button(int id) {
    Prefs::SetInt("id_game", id);
    Load_button();
}

int Midi_Game::SelectedPanel() {
    const int id = Prefs::GetInt("id_game");
    // With no buttons there is no range to check against, so the stored id passes through as it
    // is.
    if (img_button.empty() || (id >= 1 && id <= static_cast<int>(img_button.size()))) return id;
    Debug::Log("Midi_Game: id_game " + std::to_string(id) + " is past the " + std::to_string(img_button.size()) +
               " panels, selecting panel 1");
    Prefs::SetInt("id_game", 1);
    return 1;
}

void Midi_Game::Load_button() {
    const int id = SelectedPanel();
    // Writing i + 1 < size() rather than i < size() - 1 keeps an empty list from wrapping round to
    // a huge bound.
    for (std::size_t i = 0; i + 1 < btn_mussic.size(); ++i)
        if (btn_mussic[i]) btn_mussic[i]->SetActive(id == static_cast<int>(i) + 1);
    const int count = playroom::SaturatingAdd(Prefs::GetInt("index_ads"), 1);
    Prefs::SetInt("index_ads", count);
    // Equality, not >=, makes the request once as the count goes by: from the default of 1, the
    // fourteenth load reaches 15.
    if (count == kAdSelection) {
        if (AdManager* ads = AdManager::Instance()) ads->ShowAdUnit(kAdPlacement);
    }
    for (std::size_t i = 0; i < img_button.size(); ++i) {
        // The buttons set the loop length; a shorter panel list ends it here with a log instead of
        // being read past its end.
        if (i >= pn_game.size()) {
            Debug::Log("Midi_Game: selection " + std::to_string(i + 1) + " has no panel");
            break;
        }
        if (pn_game[i]) pn_game[i]->SetActive(id == static_cast<int>(i) + 1);
    }
}

void Midi_Game::Tap_minigame() {
    if (partical1) partical1->SetActive(false);
    if (partical2) partical2->SetActive(false);
    if (pn_minigame) pn_minigame->SetActive(true);
    Load_button();
}

void Midi_Game::click_moregame(std::string a) {
    const std::string address = StorePageAddress(a);
    if (!address.empty()) Services::Urls().Open(address);
}

void Midi_Game::View_Ads() {}

}  // namespace kp
