/*
 * Checks the parser and the rules of the bake manifest in two ways. The game's own manifest is
 * loaded once and shared by the tests that look for known names, song lengths and problems found
 * by the baker's check. The other tests parse small JSON texts written in place, reading back the
 * fields or expecting a runtime_error. Word lists and resized copies take two steps: Parse records
 * the request, and a later call on the manifest adds the entries.
 */
#include "content/baker/Manifest.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>

#include "content/baker/Baker.h"
#include "content/baker/MelodyScore.h"

namespace kp::bake {
namespace {

// Each name here is looked up as a clip of its own and again with title_ in front. The length test
// also expects to find all 22 of them, so a song added or removed here changes the count there.
const char* const kSongs[] = {"baa_baa_black_sheep",
                              "crooked_man",
                              "five_little_ducks",
                              "grand_old_duke",
                              "hickory_dickory_dock",
                              "if_you_are_happy",
                              "im_a_little_teapot",
                              "incy_wincy_spider",
                              "jack_and_jill",
                              "london_bridget",
                              "old_macdonald",
                              "porridge_hot",
                              "ride_a_cock_horse_to_course",
                              "ring_a_ring_of_roses",
                              "round_and_round_the_garden",
                              "row_row_your_boat",
                              "this_old_man",
                              "three_blind_mice",
                              "tom_the_pipers_son",
                              "wheels_on_the_bus",
                              "where_has_my_dog_gone",
                              "yankee_doodle"};

// Parsed on first use and then shared, so the tests must not depend on changing it. If loading
// throws, the static stays uninitialised and the next test to call this tries again.
const Manifest& Real() {
    static const Manifest manifest = Manifest::Load(KP_MANIFEST);
    return manifest;
}

// Works on any entry type with a name member. Repeated names fall together in the set, so its size
// is not a count of entries.
template <typename T>
std::set<std::string> Names(const std::vector<T>& entries) {
    std::set<std::string> names;
    for (const T& e : entries) names.insert(e.name);
    return names;
}

TEST(Manifest, TheGamesManifestParsesAndUsesOnlyKnownShapesAndEffects) {
    const Manifest& m = Real();
    EXPECT_GT(m.pictures.size(), 100u);
    EXPECT_GT(m.sounds.size(), 100u);
    // Comparing with an empty list, and not just asking whether it is empty, makes a failure print
    // the problems that were found.
    EXPECT_EQ(Baker::Check(m), std::vector<std::string>{});
}

// The sound groups and clips the play room and the menu ask for by name.
TEST(Manifest, HoldsEverySoundTheGamesAskFor) {
    // The loops below extend the 17 fixed names to 131, with numbers that must match the
    // manifest's spelling: no leading zeros, and piano_key_ and note_ counting from 0 while say_
    // counts from 1.
    std::vector<std::string> wanted = {"call", "messenger", "menu1", "harp", "rock", "drum", "guitar", "pop", "bo",
                                       "cho",  "cu",        "de",    "ech",  "ga",   "meo",  "soc",    "vit"};
    for (const char* s : kSongs) wanted.push_back(s), wanted.push_back(std::string("title_") + s);
    for (int i = 1; i <= 9; ++i) wanted.push_back(std::to_string(i)), wanted.push_back("music" + std::to_string(i));
    for (int i = 1; i <= 12; ++i) wanted.push_back("say_" + std::to_string(i));
    for (int i = 0; i <= 12; ++i) wanted.push_back("piano_key_" + std::to_string(i));
    for (int i = 0; i <= 14; ++i) wanted.push_back("note_" + std::to_string(i));
    // Gives twelve names, song1_0 to song4_2: the first number starts at 1, the second at 0.
    for (int b = 1; b <= 4; ++b)
        for (int s = 0; s < 3; ++s) wanted.push_back("song" + std::to_string(b) + "_" + std::to_string(s));
    std::set<std::string> have = Names(Real().sounds);
    // EXPECT and not ASSERT, so that one run lists all the missing names.
    for (const std::string& name : wanted) EXPECT_TRUE(have.count(name)) << name;

    // Every quiz instrument has its sound, its spoken name and its picture.
    std::set<std::string> pictures = Names(Real().pictures);
    int instruments = 0;
    for (const std::string& name : have) {
        // rfind with position 0 can match only at the start of the name, so this is a test for the
        // prefix.
        if (name.rfind("instr_", 0) != 0) continue;
        ++instruments;
        // Drops the six characters of instr_. A sound called instr_harp therefore needs a sound
        // say_harp and a picture instr_harp.
        std::string bare = name.substr(6);
        EXPECT_TRUE(have.count("say_" + bare)) << bare;
        EXPECT_TRUE(pictures.count(name)) << name;
    }
    // The instruments are discovered from the names, so without this count the loop would pass
    // even if it found none.
    EXPECT_EQ(instruments, 27);
}

TEST(Manifest, NurserySongsLastTenToTwentyFiveSeconds) {
    std::set<std::string> songs(std::begin(kSongs), std::end(kSongs));
    int checked = 0;
    for (const SoundDef& s : Real().sounds) {
        if (!songs.count(s.name)) continue;
        ++checked;
        // The melody is read straight after this, and front() needs at least one voice, so a song
        // made in another way has to stop the test here.
        ASSERT_EQ(s.kind, SoundDef::Kind::Melody) << s.name;
        // The length is taken from the first voice alone, times the repeats. A tune of 16 beats
        // played twice at tempo 120 gives 32 * 60 / 120 = 16 seconds.
        double beats = MelodyScore::Parse(s.melody.voices.front().notes).Beats() * s.melody.repeat;
        double seconds = beats * 60.0 / s.melody.tempo;
        EXPECT_GE(seconds, 10.0) << s.name;
        EXPECT_LE(seconds, 25.0) << s.name;
    }
    // Guards against songs that are missing or renamed, which the loop above would simply pass
    // over.
    EXPECT_EQ(checked, 22);
}

TEST(Manifest, RejectsEntriesThatWouldBakeWrongOrEscapeTheFolder) {
    // Apart from the last row, which is cut-off JSON, these are well-formed texts that break a
    // rule of the manifest, so it is the manifest's own checks that have to throw.
    const char* bad[] = {
        R"({"pictures":[{"name":"a","size":9,"emoji":"x"},{"name":"a","size":9,"emoji":"y"}]})",  // duplicate
        R"({"pictures":[{"name":"../a","size":9,"emoji":"x"}]})",                                 // a path
        R"({"sounds":[{"name":"a/b","effect":"pop"}]})",
        R"({"pictures":[{"name":"a","size":9,"emoji":"x","colour":"#fff"}]})",  // typo'd key
        R"({"pictures":[{"name":"a","size":0,"emoji":"x"}]})",
        R"({"pictures":[{"name":"a","size":[9],"emoji":"x"}]})",
        R"({"pictures":[{"name":"a","size":9}]})",                                       // no source
        R"({"pictures":[{"name":"a","size":9,"shape":{"kind":"star","fill":"red"}}]})",  // colour text
        R"({"sounds":[{"name":"a","effect":"pop","speech":"hi"}]})",                     // two sources
        R"({"sounds":[{"name":"a","melody":{"program":0,"notes":"C4:1 X9:1"}}]})",
        R"({"sounds":[{"name":"a","note":{"program":200,"key":60}}]})",
        R"({"sounds":[{"name":"a","speech":""}]})",
        R"({"pictures":[)",
    };
    for (const char* text : bad) EXPECT_THROW(Manifest::Parse(text), std::runtime_error) << text;
}

TEST(Manifest, AWordListBakesAPictureAndASpokenWordForEveryWord) {
    // Parse only records the list and its settings. The words come in through AddWords as text, so
    // no w.json has to exist for this test.
    Manifest m =
        Manifest::Parse(R"({"word_lists":[{"file":"w.json","max_letters":5,"picture_prefix":"p_","sound_prefix":"s_",)"
                        R"("picture":{"size":200,"emoji_scale":0.8},"speech":{"speed":120}}]})");
    ASSERT_EQ(m.wordLists.size(), 1u);
    m.AddWords(m.wordLists[0],
               R"({"words":[{"word":"CAT","picture":"🐱"},{"word":"TV","picture":"📺","say":"tee vee"}]})");
    ASSERT_EQ(m.pictures.size(), 2u);
    // The word is put into lower case before the prefix goes on: CAT becomes p_cat for the picture
    // and s_cat for the sound.
    EXPECT_EQ(m.pictures[0].name, "p_cat");
    EXPECT_EQ(m.pictures[0].emoji, "🐱");
    EXPECT_EQ(m.pictures[0].width, 200);
    EXPECT_FLOAT_EQ(m.pictures[0].emojiScale, 0.8f);
    ASSERT_EQ(m.sounds.size(), 2u);
    EXPECT_EQ(m.sounds[0].name, "s_cat");
    // Without a say entry the spoken text is the word itself in lower case; TV below gives its own
    // text, which is used instead.
    EXPECT_EQ(m.sounds[0].speech.text, "cat");
    EXPECT_EQ(m.sounds[0].speech.speed, 120);
    EXPECT_EQ(m.sounds[1].speech.text, "tee vee");

    const char* bad[] = {
        R"({"words":[{"word":"LEMONS","picture":"🍋"}]})",  // longer than the letter places
        R"({"words":[{"word":"Cat","picture":"🐱"}]})",     // not capitals
        R"({"words":[{"word":"../A","picture":"🐱"}]})",
        R"({"words":[{"word":"","picture":"🐱"}]})",
        R"({"words":[{"word":"CAT"}]})",  // no picture
        R"({"words":[{"word":"CAT","picture":"🐱","colour":1}]})",
        R"({"words":[{"word":"CAT","picture":"🐱"},{"word":"CAT","picture":"🐈"}]})",
        R"({"items":[]})",
        R"({"words":[)",
    };
    for (const char* text : bad) {
        // A fresh manifest for each row, so that words added before an earlier row failed cannot
        // be the reason for the throw. It is parsed outside EXPECT_THROW, so only AddWords can
        // satisfy the check.
        Manifest again = Manifest::Parse(R"({"word_lists":[{"file":"w.json","max_letters":5}]})");
        EXPECT_THROW(again.AddWords(again.wordLists[0], text), std::runtime_error) << text;
    }
    // The picture settings are shared by the whole list and the names come from the words, so a
    // name among them is refused.
    EXPECT_THROW(Manifest::Parse(R"({"word_lists":[{"file":"w.json","picture":{"name":"x"}}]})"), std::runtime_error);
}

TEST(Manifest, ReadsShapesLayersAndDefaults) {
    // The first picture gives its shapes as a list and its size as a pair, while other tests use a
    // single shape object and a single number; the parser takes both forms.
    Manifest m = Manifest::Parse(R"({"pictures":[
        {"name":"key","size":[120,100],"emoji":"x","shape":[{"kind":"circle","fill":"#FF000080"},
         {"kind":"star","box":[0.5,0,0.5,0.5],"outline":"#00FF00"}]}],
        "sounds":[{"name":"s","speech":"one"},{"name":"m","melody":{"program":10,"tempo":90,"notes":"C4:1",
         "accompaniment":[{"notes":"C3:1"}]}}]})");
    const PictureDef& p = m.pictures.at(0);
    EXPECT_EQ(p.width, 120);
    EXPECT_EQ(p.height, 100);
    ASSERT_EQ(p.shapes.size(), 2u);
    // The colour has eight digits, and the last two are the alpha: 80 in hexadecimal.
    EXPECT_EQ(p.shapes[0].fill.a, 0x80);
    EXPECT_FLOAT_EQ(p.shapes[1].box[0], 0.5f);
    EXPECT_TRUE(p.shapes[1].outline.has_value());
    // The shape names an outline colour but no width, and the default must be above zero or the
    // outline would not show.
    EXPECT_GT(p.shapes[1].outlineWidth, 0.0f);
    EXPECT_FLOAT_EQ(p.emojiScale, 0.75f);  // an emoji on a shape leaves a rim
    EXPECT_EQ(m.sounds.at(0).speech.voice, "en+f4");
    ASSERT_EQ(m.sounds.at(1).melody.voices.size(), 2u);
    EXPECT_EQ(m.sounds.at(1).melody.voices[1].program, 10);  // the accompaniment inherits the program
}

// A resized copy is the same recipe at another size: its pixel measures follow the scale, its
// fractions stay. A copy of a picture nobody names, a clash of names or a bad scale is refused.
TEST(Manifest, ResizedCopiesFollowTheScaleAndRefuseWhatCannotBake) {
    Manifest m = Manifest::Parse(R"({"version": 1, "resized": [{"from": ["leg"], "prefix": "small_", "scale": 0.5}],
        "pictures": [{"name": "leg", "size": [42, 101], "emoji": "🦄", "layers": [{"emoji": "✨", "outline": "#FFFFFF", "outline_width": 4}],
                      "shape": {"kind": "rounded_rect", "box": [0.1, 0, 0.8, 1], "outline": "#000000", "outline_width": 3, "radius": 18, "margin": 2}}]})");
    // The copies are added after the entries already there, so the original stays at index 0 and
    // the copy is found at index 1.
    m.MakeResizedCopies();
    ASSERT_EQ(m.pictures.size(), 2u);
    const PictureDef& copy = m.pictures[1];
    EXPECT_EQ(copy.name, "small_leg");
    EXPECT_EQ(copy.width, 21);
    EXPECT_EQ(copy.height, 51);  // 50.5 rounds up
    // Widths, radius and margin are in pixels and are halved here, 3 to 1.5, 18 to 9 and 2 to 1,
    // without rounding. The box is a fraction of the picture and keeps its 0.8.
    EXPECT_FLOAT_EQ(copy.shapes.at(0).outlineWidth, 1.5f);
    EXPECT_FLOAT_EQ(copy.shapes.at(0).radius, 9.f);
    EXPECT_FLOAT_EQ(copy.shapes.at(0).margin, 1.f);
    EXPECT_FLOAT_EQ(copy.shapes.at(0).box[2], 0.8f);
    EXPECT_FLOAT_EQ(copy.layers.at(0).outlineWidth, 2.f);
    EXPECT_EQ(copy.emoji, "🦄");

    // These texts parse without error and fail only when the copies are made, because the fault
    // lies in how entries relate to one another: an unknown source, or a copy whose name is
    // already taken.
    const char* const refused[] = {
        R"({"resized": [{"from": ["nothing"], "prefix": "small_", "scale": 0.5}]})",
        R"({"resized": [{"from": ["leg"], "prefix": "small_", "scale": 0.5}],
            "pictures": [{"name": "leg", "size": 8, "emoji": "🦄"}, {"name": "small_leg", "size": 4, "emoji": "🦄"}]})",
    };
    for (const char* text : refused) {
        Manifest bad = Manifest::Parse(text);
        EXPECT_THROW(bad.MakeResizedCopies(), std::runtime_error) << text;
    }
    // A scale of zero, an empty source list or a missing prefix can be seen in the entry alone, so
    // Parse itself refuses them.
    for (const char* text : {R"({"resized": [{"from": ["leg"], "prefix": "s_", "scale": 0}]})",
                             R"({"resized": [{"from": [], "prefix": "s_", "scale": 0.5}]})",
                             R"({"resized": [{"from": ["leg"], "scale": 0.5}]})"})
        EXPECT_THROW(Manifest::Parse(text), std::runtime_error) << text;
}

}  // namespace
}  // namespace kp::bake
