/*
 * Checks that the static Prefs calls act on whichever store is installed, and on a memory store
 * when there is none. The tests own the stores and hand Prefs a raw pointer, so a store has to
 * outlive its use through Prefs.
 */
#include "engine/storage/Prefs.h"

#include <gtest/gtest.h>

#include "engine/storage/SettingsStore.h"

namespace kp {
namespace {

class PrefsTest : public ::testing::Test {
protected:
    // Installs null so that no later test reaches a store that is already gone.
    ~PrefsTest() override { Prefs::Install(nullptr); }
};

TEST_F(PrefsTest, GameCodeReachesTheInstalledStore) {
    auto store = SettingsStore::InMemory();
    store->SetInt("Tutorial", 1);
    Prefs::Install(store.get());
    EXPECT_EQ(Prefs::GetInt("Tutorial"), 1);
    Prefs::SetString("Key_StyleUnicorn", "0/1");
    Prefs::SetInt("count_rate", 4);
    Prefs::DeleteKey("Tutorial");
    Prefs::Save();
    EXPECT_EQ(store->GetString("Key_StyleUnicorn"), "0/1");
    EXPECT_EQ(store->GetInt("count_rate"), 4);
    EXPECT_FALSE(store->HasKey("Tutorial"));
    EXPECT_TRUE(Prefs::HasKey("count_rate"));
    EXPECT_EQ(&Prefs::Current(), store.get());
    Prefs::DeleteAll();
    EXPECT_TRUE(store->All().empty());
}

TEST_F(PrefsTest, WithNothingInstalledAFreshMemoryStoreServes) {
    Prefs::Install(nullptr);
    EXPECT_EQ(Prefs::GetInt("Music", 1), 1);
    Prefs::SetInt("Music", 0);
    EXPECT_EQ(Prefs::GetInt("Music", 1), 0);

    auto store = SettingsStore::InMemory();
    Prefs::Install(store.get());
    // What was set while nothing was installed stays behind and is not carried into the new store.
    EXPECT_FALSE(Prefs::HasKey("Music"));
    // Uninstalling starts the next run fresh instead of bringing back the old values.
    Prefs::Install(nullptr);
    EXPECT_FALSE(Prefs::HasKey("Music"));
    EXPECT_EQ(Prefs::GetString("anything", "def"), "def");
}

}  // namespace
}  // namespace kp
