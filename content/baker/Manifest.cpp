/*
 * Turns manifest JSON into the plain records of the header, refusing bad entries with a
 * std::runtime_error that says where they stand. Parse handles the text of one file and merely
 * records its includes, word lists and resize requests. LoadFrom reads that file, expands its word
 * lists through AddWords, then calls itself for each include and merges the result with Append,
 * which shifts group indices. Load starts this recursion and makes the resized copies last, when
 * pictures from the whole tree are known. Names must stay unique among pictures and among sounds
 * at each of these stages.
 */
#include "content/baker/Manifest.h"

#include "content/baker/MelodyScore.h"

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>
#include <stdexcept>

#include <nlohmann/json.hpp>

namespace kp::bake {
namespace {

using nlohmann::json;

// Being [[noreturn]], it may end a function such as Get on its error path without a return value
// there.
[[noreturn]] void Fail(const std::string& where, const std::string& what) {
    throw std::runtime_error("manifest: " + where + ": " + what);
}

// Unknown keys are typos in a hand-written file: refuse them rather than bake a wrong picture.
void CheckKeys(const json& object, const std::set<std::string>& allowed, const std::string& where) {
    // This test comes first because the parsers that call this go on to look up keys, which needs
    // an object.
    if (!object.is_object()) Fail(where, "expected an object");
    for (const auto& item : object.items()) {
        if (!allowed.count(item.key())) Fail(where, "unknown key \"" + item.key() + "\"");
    }
}

// A missing key gives the fallback, but a key that is present with the wrong type is an error, and
// so is an explicit null. The JSON library converts between number types, so a fraction read as
// int is cut: 90.7 gives 90.
template <typename T>
T Get(const json& object, const char* key, T fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    try {
        return it->get<T>();
    } catch (const json::exception&) {
        Fail(where, std::string("bad value for \"") + key + "\"");
    }
}

// Works like Get, but ParseColour knows nothing of the entry it reads for, so its message is
// caught and thrown again with `where` in front.
Colour GetColour(const json& object, const char* key, Colour fallback, const std::string& where) {
    auto it = object.find(key);
    if (it == object.end()) return fallback;
    if (!it->is_string()) Fail(where, std::string("\"") + key + "\" must be a colour text");
    try {
        return ParseColour(it->get<std::string>());
    } catch (const std::runtime_error& e) {
        Fail(where, e.what());
    }
}

// Checks the form alone: a list of exactly four numbers. Ranges are up to the caller, as
// ParseLayer does for its box and crop.
std::array<float, 4> ParseBox(const json& b, const std::string& where) {
    if (!b.is_array() || b.size() != 4) Fail(where, "\"box\" must be [x, y, w, h] fractions");
    std::array<float, 4> box{};
    for (std::size_t i = 0; i < 4; ++i) {
        if (!b[i].is_number()) Fail(where, "\"box\" must hold numbers");
        box[i] = b[i].get<float>();
    }
    return box;
}

ShapeDef ParseShape(const json& j, const std::string& where) {
    CheckKeys(j,
              {"kind", "box", "fill", "outline", "outline_width", "radius", "margin", "shadow", "accent", "level",
               "label", "label_colour", "label_scale", "label_y"},
              where);
    ShapeDef s;
    s.kind = Get<std::string>(j, "kind", "", where);
    if (s.kind.empty()) Fail(where, "shape needs a \"kind\"");
    s.fill = GetColour(j, "fill", s.fill, where);
    // The optional is set when the key is there and stays empty otherwise. It has to be settled
    // before the next line, whose default width depends on it: 4 pixels with an outline, 0
    // without.
    if (j.contains("outline")) s.outline = GetColour(j, "outline", Colour{}, where);
    s.outlineWidth = Get<float>(j, "outline_width", s.outline ? 4.0f : 0.0f, where);
    s.radius = Get<float>(j, "radius", s.radius, where);
    s.margin = Get<float>(j, "margin", s.margin, where);
    s.shadow = Get<bool>(j, "shadow", s.shadow, where);
    s.accent = GetColour(j, "accent", s.accent, where);
    s.level = Get<float>(j, "level", s.level, where);
    s.label = Get<std::string>(j, "label", "", where);
    s.labelColour = GetColour(j, "label_colour", s.labelColour, where);
    s.labelScale = Get<float>(j, "label_scale", s.labelScale, where);
    s.labelY = Get<float>(j, "label_y", s.labelY, where);
    if (j.contains("box")) s.box = ParseBox(j["box"], where);
    return s;
}

LayerDef ParseLayer(const json& j, const std::string& where) {
    CheckKeys(j, {"emoji", "box", "crop", "hue", "saturation", "flip", "silhouette", "outline", "outline_width"},
              where);
    LayerDef l;
    l.emoji = Get<std::string>(j, "emoji", "", where);
    if (l.emoji.empty()) Fail(where, "a layer needs an \"emoji\"");
    if (j.contains("box")) l.box = ParseBox(j["box"], where);
    // Tested after any "box" has replaced the default, which is the full picture and passes. The
    // position is left free, so a layer may start outside the picture.
    if (l.box[2] <= 0.0f || l.box[3] <= 0.0f) Fail(where, "a layer's box needs a width and a height");
    if (j.contains("crop")) l.crop = ParseBox(j["crop"], where);
    const auto& c = l.crop;
    // The small allowance accepts fractions that were rounded when written: 0.66667 + 0.33334 =
    // 1.00001 still passes, while 0.7 + 0.4 = 1.1 is refused.
    if (!(c[0] >= 0.0f && c[1] >= 0.0f && c[2] > 0.0f && c[3] > 0.0f && c[0] + c[2] <= 1.0f + 1e-4f &&
          c[1] + c[3] <= 1.0f + 1e-4f))
        Fail(where, "a layer's crop must lie inside its whole picture: [x, y, w, h] fractions");
    l.hue = Get<float>(j, "hue", l.hue, where);
    l.saturation = Get<float>(j, "saturation", l.saturation, where);
    l.flip = Get<bool>(j, "flip", l.flip, where);
    if (j.contains("silhouette")) l.silhouette = GetColour(j, "silhouette", Colour{}, where);
    if (j.contains("outline")) l.outline = GetColour(j, "outline", Colour{}, where);
    // As with shapes, the default width depends on whether an outline colour was read just above.
    l.outlineWidth = Get<float>(j, "outline_width", l.outline ? 4.0f : 0.0f, where);
    if (l.outlineWidth < 0.0f || l.outlineWidth > 32.0f) Fail(where, "\"outline_width\" out of 0..32");
    return l;
}

PictureDef ParsePicture(const json& j) {
    // The name is fetched before anything is checked so that the messages can carry it. Looking up
    // a key in a non-object would throw, hence the guard: such an entry becomes "picture ?" and is
    // then refused by CheckKeys.
    std::string where = "picture " + (j.is_object() ? j.value("name", std::string("?")) : std::string("?"));
    CheckKeys(
        j, {"name", "size", "shape", "emoji", "emoji_scale", "emoji_y", "hue", "saturation", "flip", "layers", "file"},
        where);
    PictureDef p;
    p.name = Get<std::string>(j, "name", "", where);
    // A missing size becomes a JSON null, which fails both forms below and ends in the same
    // message as a malformed one. Both forms want whole numbers: 240 makes a 240 by 240 picture,
    // and 240.0 is refused.
    const json& size = j.value("size", json());
    if (size.is_number_integer()) {
        p.width = p.height = size.get<int>();
    } else if (size.is_array() && size.size() == 2 && size[0].is_number_integer() && size[1].is_number_integer()) {
        p.width = size[0].get<int>();
        p.height = size[1].get<int>();
    } else {
        Fail(where, "\"size\" must be N or [W, H]");
    }
    if (p.width <= 0 || p.height <= 0 || p.width > 4096 || p.height > 4096) Fail(where, "size out of 1..4096");
    if (j.contains("shape")) {
        const json& shape = j["shape"];
        // A single shape may stand without a list. In a list the order is kept, since it is the
        // drawing order. An empty list adds nothing, so the picture then still needs an emoji or
        // layers.
        if (shape.is_array()) {
            for (const json& one : shape) p.shapes.push_back(ParseShape(one, where));
        } else {
            p.shapes.push_back(ParseShape(shape, where));
        }
    }
    p.emoji = Get<std::string>(j, "emoji", "", where);
    if (j.contains("layers")) {
        if (!j["layers"].is_array()) Fail(where, "\"layers\" must be a list");
        for (const json& one : j["layers"]) p.layers.push_back(ParseLayer(one, where));
    }
    if (p.shapes.empty() && p.emoji.empty() && p.layers.empty())
        Fail(where, "needs an \"emoji\", a \"shape\" or \"layers\"");
    // The default depends on the shapes, so they must have been read by now: an emoji alone fills
    // its picture, and one on a shape takes 0.75 of it.
    p.emojiScale = Get<float>(j, "emoji_scale", p.shapes.empty() ? 1.0f : 0.75f, where);
    p.emojiOffsetY = Get<float>(j, "emoji_y", 0.0f, where);
    p.hue = Get<float>(j, "hue", 0.0f, where);
    p.saturation = Get<float>(j, "saturation", 1.0f, where);
    p.flip = Get<bool>(j, "flip", false, where);
    p.file = Get<std::string>(j, "file", "", where);
    if (!p.file.empty()) {
        // Only a plain relative name inside the output folder: a manifest never writes elsewhere.
        const std::filesystem::path f(p.file);
        // The extension must match exactly, so "icons/app.png" passes while "icons/app.PNG" fails.
        // A file called just ".png" fails too, as the path library sees no extension in it.
        bool plain = f.is_relative() && f.extension() == ".png";
        // Looks at whole path components, so "../app.png" is refused but a name with two dots
        // inside it, like "a..b.png", is not.
        for (const auto& part : f) plain = plain && part != ".." && part != ".";
        if (!plain) Fail(where, "\"file\" must be a relative .png path inside the output folder");
    }
    return p;
}

// Reads one voice over the given defaults. It doesn't check for unknown keys, because ParseMelody
// calls it both for the melody object and for accompaniment entries, which allow different keys.
VoiceDef ParseVoice(const json& j, const VoiceDef& defaults, const std::string& where) {
    VoiceDef v = defaults;
    v.program = Get<int>(j, "program", v.program, where);
    v.bank = Get<int>(j, "bank", v.bank, where);
    v.velocity = Get<int>(j, "velocity", v.velocity, where);
    // The fallback is empty rather than v.notes, so an accompaniment that forgets its notes is an
    // error and doesn't silently double the tune.
    v.notes = Get<std::string>(j, "notes", "", where);
    if (v.notes.empty()) Fail(where, "a voice needs \"notes\"");
    try {
        // The result is dropped: the call is made for its errors, so that a bad note text is
        // reported here with the name of its sound.
        MelodyScore::Parse(v.notes);
    } catch (const std::runtime_error& e) {
        Fail(where, e.what());
    }
    if (v.program < 0 || v.program > 127 || v.velocity < 1 || v.velocity > 127)
        Fail(where, "program or velocity out of range");
    return v;
}

MelodyDef ParseMelody(const json& j, const std::string& where) {
    CheckKeys(j, {"program", "bank", "tempo", "notes", "velocity", "repeat", "accompaniment"}, where);
    MelodyDef m;
    m.tempo = Get<float>(j, "tempo", m.tempo, where);
    m.repeat = Get<int>(j, "repeat", m.repeat, where);
    if (m.tempo < 20.0f || m.tempo > 400.0f || m.repeat < 1 || m.repeat > 8)
        Fail(where, "tempo or repeat out of range");
    // The melody object doubles as its own first voice: its program, bank, velocity and notes are
    // the tune. It must be pushed before the loop, which takes its defaults from voices.front().
    m.voices.push_back(ParseVoice(j, VoiceDef{}, where));
    for (const json& a : j.value("accompaniment", json::array())) {
        CheckKeys(a, {"program", "bank", "notes", "velocity"}, where + " accompaniment");
        // A copy, so the quieter velocity doesn't change the tune itself. An accompaniment
        // inherits program and bank but not loudness: under a tune with program 40 and velocity
        // 110, an entry with notes alone plays program 40 at velocity 70.
        VoiceDef defaults = m.voices.front();
        defaults.velocity = 70;
        m.voices.push_back(ParseVoice(a, defaults, where + " accompaniment"));
    }
    return m;
}

NoteDef ParseNote(const json& j, const std::string& where) {
    CheckKeys(j, {"program", "bank", "key", "duration", "velocity"}, where);
    NoteDef n;
    n.program = Get<int>(j, "program", n.program, where);
    n.bank = Get<int>(j, "bank", n.bank, where);
    n.key = Get<int>(j, "key", n.key, where);
    n.duration = Get<float>(j, "duration", n.duration, where);
    n.velocity = Get<int>(j, "velocity", n.velocity, where);
    // Program, key and velocity are limited to MIDI's 7-bit range. Velocity starts at 1 because in
    // MIDI a note-on with velocity 0 means note off.
    if (n.program < 0 || n.program > 127 || n.key < 0 || n.key > 127 || n.velocity < 1 || n.velocity > 127 ||
        n.duration <= 0.0f || n.duration > 30.0f)
        Fail(where, "program, key, velocity or duration out of range");
    return n;
}

SpeechDef ParseSpeech(const json& j, const std::string& where) {
    SpeechDef s;
    // A plain string is short for an object with just "text", leaving voice, pitch, range and
    // speed at their defaults. Any other non-object is refused by CheckKeys.
    if (j.is_string()) {
        s.text = j.get<std::string>();
    } else {
        CheckKeys(j, {"text", "voice", "pitch", "range", "speed"}, where);
        s.text = Get<std::string>(j, "text", "", where);
        s.voice = Get<std::string>(j, "voice", s.voice, where);
        s.pitch = Get<int>(j, "pitch", s.pitch, where);
        s.range = Get<int>(j, "range", s.range, where);
        s.speed = Get<int>(j, "speed", s.speed, where);
    }
    if (s.text.empty()) Fail(where, "speech needs a text");
    return s;
}

SoundDef ParseSound(const json& j) {
    std::string where = "sound " + (j.is_object() ? j.value("name", std::string("?")) : std::string("?"));
    CheckKeys(j, {"name", "note", "melody", "speech", "effect", "gain", "say"}, where);
    SoundDef s;
    s.name = Get<std::string>(j, "name", "", where);
    s.gain = Get<float>(j, "gain", s.gain, where);
    s.say = Get<std::string>(j, "say", "", where);
    // Counts which keys are present, whatever their values. Exactly one must be there, so the last
    // branch below can take "effect" for granted. A new kind of sound has to be added to the
    // allowed keys, this sum and the branches together.
    int sources =
        int(j.contains("note")) + int(j.contains("melody")) + int(j.contains("speech")) + int(j.contains("effect"));
    if (sources != 1) Fail(where, "needs exactly one of \"note\", \"melody\", \"speech\", \"effect\"");
    if (j.contains("note")) {
        s.kind = SoundDef::Kind::Note;
        s.note = ParseNote(j["note"], where);
    } else if (j.contains("melody")) {
        s.kind = SoundDef::Kind::Melody;
        s.melody = ParseMelody(j["melody"], where);
    } else if (j.contains("speech")) {
        s.kind = SoundDef::Kind::Speech;
        s.speech = ParseSpeech(j["speech"], where);
    } else {
        s.kind = SoundDef::Kind::Effect;
        s.effect = Get<std::string>(j, "effect", "", where);
    }
    // Has to wait until the kind is settled by the branches above.
    if (!s.say.empty() && s.kind != SoundDef::Kind::Effect) Fail(where, "only an effect can be followed by \"say\"");
    return s;
}

// Names become file names and atlas keys: keep them to a safe alphabet, never a path.
void CheckName(const std::string& name, const std::string& kind, std::set<std::string>& seen) {
    if (name.empty() || name.size() > 64) Fail(kind, "a name must have 1 to 64 characters");
    for (char c : name) {
        bool ok = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
        if (!ok) Fail(kind + " " + name, "names may hold only letters, digits, '_' and '-'");
    }
    // The insert both tests and records the name, so the caller must pass the same set for all
    // names that have to differ. Pictures and sounds use separate sets, and a picture may share
    // its name with a sound.
    if (!seen.insert(name).second) Fail(kind + " " + name, "duplicate name");
}

// A manifest file's picture group: its folder's name, or the folder above for a game's scene/.
std::string GroupName(const std::string& path) {
    // Made absolute first so that a bare "manifest.json" still gets the name of the current
    // folder. Of ".../playroom/scene/manifest.json" the result is "playroom"; a file directly in
    // the root folder has no folder name and gets "pictures".
    std::filesystem::path folder = std::filesystem::absolute(path).parent_path();
    if (folder.filename() == "scene" && folder.has_parent_path()) folder = folder.parent_path();
    const std::string name = folder.filename().string();
    return name.empty() ? "pictures" : name;
}

WordListDef ParseWordList(const json& j) {
    const std::string where = "word list " + (j.is_object() ? j.value("file", std::string("?")) : std::string("?"));
    CheckKeys(j, {"file", "list", "picture", "speech", "picture_prefix", "sound_prefix", "max_letters"}, where);
    WordListDef l;
    l.file = Get<std::string>(j, "file", "", where);
    if (l.file.empty()) Fail(where, "needs a \"file\"");
    l.list = Get<std::string>(j, "list", l.list, where);
    if (j.contains("picture")) {
        // AddWords fills in the name and emoji for every word, so a value given here would be lost
        // without notice. The other keys of the template are not checked until AddWords passes it
        // to ParsePicture.
        if (!j["picture"].is_object() || j["picture"].contains("name") || j["picture"].contains("emoji"))
            Fail(where, "\"picture\" is a picture entry without \"name\" and \"emoji\"");
        l.pictureTemplate = j["picture"].dump();
    }
    if (j.contains("speech")) {
        if (!j["speech"].is_object() || j["speech"].contains("text"))
            Fail(where, "\"speech\" is a speech entry without \"text\"");
        l.speechTemplate = j["speech"].dump();
    }
    l.picturePrefix = Get<std::string>(j, "picture_prefix", l.picturePrefix, where);
    l.soundPrefix = Get<std::string>(j, "sound_prefix", l.soundPrefix, where);
    l.maxLetters = Get<int>(j, "max_letters", 0, where);
    if (l.maxLetters < 0) Fail(where, "\"max_letters\" must be 0 or more");
    return l;
}

}  // namespace

// Builds an ordinary picture entry and speech entry as JSON for each word and sends them through
// ParsePicture and ParseSound, so words obey the same rules as handwritten entries. If a word is
// refused, those before it have already been added; LoadFrom drops the whole manifest in that
// case.
void Manifest::AddWords(const WordListDef& list, const std::string& text) {
    const std::string where = "word list " + list.file;
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        Fail(where, std::string("not valid JSON: ") + e.what());
    }
    if (!root.is_object() || !root.contains(list.list) || !root[list.list].is_array())
        Fail(where, "needs a list \"" + list.list + "\"");
    // Seeded with the names already present, so a word also clashes with the file's own pictures
    // and sounds and with earlier word lists.
    std::set<std::string> pictureNames, soundNames;
    for (const PictureDef& p : pictures) pictureNames.insert(p.name);
    for (const SoundDef& s : sounds) soundNames.insert(s.name);
    for (const json& entry : root[list.list]) {
        const std::string at = where + ": word " + (entry.is_object() ? entry.value("word", std::string("?")) : "?");
        CheckKeys(entry, {"word", "picture", "say"}, at);
        const std::string word = Get<std::string>(entry, "word", "", at);
        // The empty test is needed because all_of is true for an empty range. Lower-case letters
        // are refused, not converted.
        if (word.empty() || !std::all_of(word.begin(), word.end(), [](char c) { return c >= 'A' && c <= 'Z'; }))
            Fail(at, "a word is one or more capital letters A to Z");
        // With a limit of 5, APPLE passes and BANANA is refused. A limit of 0 switches the test
        // off.
        if (list.maxLetters > 0 && word.size() > std::size_t(list.maxLetters))
            Fail(at, "longer than the game's " + std::to_string(list.maxLetters) + " letter places");
        std::string lower = word;
        // Plain arithmetic is enough because the check above leaves nothing but A to Z.
        std::transform(lower.begin(), lower.end(), lower.begin(), [](char c) { return char(c - 'A' + 'a'); });

        // Parsed afresh for each word, so nothing set for one word carries over to the next.
        json picture = json::parse(list.pictureTemplate);
        picture["name"] = list.picturePrefix + lower;
        picture["emoji"] = Get<std::string>(entry, "picture", "", at);
        if (picture["emoji"].get<std::string>().empty()) Fail(at, "needs a \"picture\" (an emoji)");
        pictures.push_back(ParsePicture(picture));
        CheckName(pictures.back().name, "picture", pictureNames);

        json speech = json::parse(list.speechTemplate);
        // Without "say" the lower-case word is spoken: APPLE gives "apple". An empty "say" is
        // refused by ParseSpeech.
        speech["text"] = Get<std::string>(entry, "say", lower, at);
        sounds.push_back(ParseSound(json{{"name", list.soundPrefix + lower}, {"speech", speech}}));
        CheckName(sounds.back().name, "sound", soundNames);
    }
}

Colour ParseColour(const std::string& text) {
    // The length is tested first, so text[0] is not looked at for an empty text.
    if ((text.size() != 7 && text.size() != 9) || text[0] != '#')
        throw std::runtime_error("bad colour \"" + text + "\" (want #RRGGBB or #RRGGBBAA)");
    // Reads the two hex digits at `at` as one byte. For "#FF8000" hex(3) sees '8' and '0': 8 * 16
    // + 0 = 128. Any other character yields 99, which the test for more than 15 catches.
    auto hex = [&](std::size_t at) {
        unsigned value = 0;
        for (std::size_t i = at; i < at + 2; ++i) {
            char c = text[i];
            unsigned d = (c >= '0' && c <= '9')   ? unsigned(c - '0')
                         : (c >= 'a' && c <= 'f') ? unsigned(c - 'a' + 10)
                         : (c >= 'A' && c <= 'F') ? unsigned(c - 'A' + 10)
                                                  : 99u;
            if (d > 15) throw std::runtime_error("bad colour \"" + text + "\"");
            value = value * 16 + d;
        }
        return std::uint8_t(value);
    };
    // The offsets skip the '#'. Without an alpha pair the colour is opaque, so "#FF8000" gives
    // 255, 128, 0, 255.
    return Colour{hex(1), hex(3), hex(5), text.size() == 9 ? hex(7) : std::uint8_t(255)};
}

namespace {

ResizeDef ParseResize(const json& j) {
    const std::string where = "resized copies";
    CheckKeys(j, {"from", "prefix", "scale"}, where);
    ResizeDef r;
    r.prefix = Get<std::string>(j, "prefix", "", where);
    r.scale = Get<float>(j, "scale", 1.0f, where);
    if (r.prefix.empty()) Fail(where, "need a \"prefix\"");
    if (!(r.scale > 0.0f && r.scale <= 4.0f)) Fail(where, "\"scale\" out of 0..4");
    // A missing "from" turns into null and fails the list test below. Whether the names exist is
    // not known yet; MakeResizedCopies finds out.
    const json& from = j.value("from", json());
    if (!from.is_array() || from.empty()) Fail(where, "\"from\" lists picture names");
    for (const json& name : from) {
        if (!name.is_string()) Fail(where, "\"from\" lists picture names");
        r.from.push_back(name.get<std::string>());
    }
    return r;
}

// The recipe of `p` at `scale` of its size, pixel measures included.
PictureDef Resized(const PictureDef& p, const std::string& name, float scale) {
    PictureDef out = p;
    out.name = name;
    // Rounded to the nearest pixel and kept at 1 or more: 240 at 0.33 is 79.2 and gives 79, and a
    // tiny scale can't make an empty picture.
    out.width = std::max(1, int(std::lround(float(p.width) * scale)));
    out.height = std::max(1, int(std::lround(float(p.height) * scale)));
    for (ShapeDef& s : out.shapes) {
        s.outlineWidth *= scale;
        // A negative radius is a marker for the kind's own default, not a length, so it must pass
        // through unscaled. Boxes, label sizes and the like are fractions and follow the new size
        // by themselves.
        if (s.radius >= 0.0f) s.radius *= scale;
        s.margin *= scale;
    }
    for (LayerDef& l : out.layers) l.outlineWidth *= scale;
    return out;
}

}  // namespace

void Manifest::MakeResizedCopies() {
    std::set<std::string> names;
    for (const PictureDef& p : pictures) names.insert(p.name);
    // Copies are gathered apart and added at the end. So a copy can't be the source of another
    // copy, whatever the order of requests, and `pictures` is unchanged if one of them fails.
    std::vector<PictureDef> copies;
    for (const ResizeDef& r : resized)
        for (const std::string& from : r.from) {
            const auto found =
                std::find_if(pictures.begin(), pictures.end(), [&](const PictureDef& p) { return p.name == from; });
            if (found == pictures.end()) Fail("resized copies", "no picture named " + from);
            copies.push_back(Resized(*found, r.prefix + from, r.scale));
            // Resized took over the group of the source picture; the copy belongs to the group of
            // the file that asked for it.
            copies.back().group = r.group;
            CheckName(copies.back().name, "picture", names);
        }
    for (PictureDef& p : copies) pictures.push_back(std::move(p));
    // The requests are used up, so a second call adds nothing.
    resized.clear();
}

Manifest Manifest::Parse(const std::string& text) {
    json root;
    try {
        root = json::parse(text);
    } catch (const json::parse_error& e) {
        throw std::runtime_error(std::string("manifest: not valid JSON: ") + e.what());
    }
    // "note" is free text for people (where a fragment moves, what it is for).
    CheckKeys(root, {"version", "note", "resident", "pictures", "sounds", "include", "word_lists", "resized"},
              "top level");
    Manifest m;
    // One unnamed group stands for this file, and its pictures refer to it by their default index
    // 0. The name comes from the path, which LoadFrom knows and Parse doesn't.
    m.groups.push_back(PictureGroup{"", Get<bool>(root, "resident", false, "top level")});
    for (const json& j : root.value("include", json::array())) {
        if (!j.is_string()) Fail("top level", "\"include\" lists file names");
        m.includes.push_back(j.get<std::string>());
    }
    for (const json& j : root.value("word_lists", json::array())) m.wordLists.push_back(ParseWordList(j));
    for (const json& j : root.value("resized", json::array())) m.resized.push_back(ParseResize(j));
    // These sets see a single file. Clashes with word lists are caught in AddWords, and those
    // between files in Append.
    std::set<std::string> pictureNames, soundNames;
    for (const json& j : root.value("pictures", json::array())) {
        m.pictures.push_back(ParsePicture(j));
        CheckName(m.pictures.back().name, "picture", pictureNames);
    }
    for (const json& j : root.value("sounds", json::array())) {
        m.sounds.push_back(ParseSound(j));
        CheckName(m.sounds.back().name, "sound", soundNames);
    }
    return m;
}

Manifest Manifest::Load(const std::string& path, std::string* sources) {
    // The copies wait for the whole tree, so a file may ask for a picture that any other file in
    // it defines.
    Manifest m = LoadFrom(path, sources, 0);
    try {
        m.MakeResizedCopies();
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    return m;
}

Manifest Manifest::LoadFrom(const std::string& path, std::string* sources, int depth) {
    // The first file has depth 0, so a chain of nine files is accepted and the tenth refused. This
    // also ends the recursion when a file includes itself, directly or through others.
    if (depth > 8) throw std::runtime_error("manifest: includes nest too deep at " + path);
    std::ifstream in(path, std::ios::binary);
    if (!in) throw std::runtime_error("manifest: cannot read " + path);
    std::ostringstream text;
    text << in.rdbuf();
    // Appended before parsing, with the path in front, so moving or renaming a file changes the
    // collected text too. Word lists and includes follow in the order they are read.
    if (sources) *sources += path + "\n" + text.str() + "\n";
    Manifest m;
    try {
        m = Parse(text.str());
    } catch (const std::runtime_error& e) {
        throw std::runtime_error(path + ": " + e.what());
    }
    const std::filesystem::path folder = std::filesystem::path(path).parent_path();
    // Word lists come before includes, while the manifest holds this file alone: their pictures
    // get index 0, which is this file's group. AddWords doesn't change wordLists, so looping over
    // it is fine.
    for (const WordListDef& list : m.wordLists) {
        const std::filesystem::path file = folder / list.file;
        std::ifstream words(file, std::ios::binary);
        if (!words) throw std::runtime_error(path + ": cannot read the word list " + file.string());
        std::ostringstream listText;
        listText << words.rdbuf();
        if (sources) *sources += file.string() + "\n" + listText.str() + "\n";
        try {
            m.AddWords(list, listText.str());
        } catch (const std::runtime_error& e) {
            throw std::runtime_error(path + ": " + e.what());
        }
    }
    m.wordLists.clear();
    // Decided after the word lists, which may have added the first pictures. A file with neither
    // pictures nor resize requests drops its group, and the first included group then takes index
    // 0. Resize requests count because their copies will join this group.
    if (m.pictures.empty() && m.resized.empty())
        m.groups.clear();
    else
        m.groups.front().name = GroupName(path);
    for (const std::string& name : m.includes) {
        const std::filesystem::path file =
            std::filesystem::path(name).is_absolute() ? std::filesystem::path(name) : folder / name;
        // The included manifest arrives complete, with its own includes merged. The call is not
        // wrapped in a try, as errors from LoadFrom and Append already name the file they concern.
        m.Append(LoadFrom(file.string(), sources, depth + 1), file.string());
    }
    m.includes.clear();
    return m;
}

void Manifest::Append(Manifest&& more, const std::string& from) {
    std::set<std::string> groupNames;
    for (const PictureGroup& g : groups) groupNames.insert(g.name);
    // Must be taken before the loop adds groups, as it is the offset for all incoming indices.
    // With 3 groups here, an incoming picture of group 1 ends up in group 4.
    const std::size_t firstGroup = groups.size();
    for (PictureGroup& g : more.groups) {
        // Two folders of one name ("scene" skipped) keep apart: the later one is numbered.
        const std::string base = g.name;
        for (int n = 2; !groupNames.insert(g.name).second; ++n) g.name = base + "_" + std::to_string(n);
        groups.push_back(std::move(g));
    }
    std::set<std::string> pictureNames, soundNames;
    for (const PictureDef& p : pictures) pictureNames.insert(p.name);
    for (const SoundDef& s : sounds) soundNames.insert(s.name);
    for (PictureDef& p : more.pictures) {
        // Each side has already been checked for duplicates within itself, so a clash here is
        // between files. The set stores its own copy of the name, so moving the picture afterwards
        // does no harm.
        if (!pictureNames.insert(p.name).second)
            Fail(from + ": picture " + p.name, "already named by another manifest");
        p.group += firstGroup;
        pictures.push_back(std::move(p));
    }
    for (SoundDef& s : more.sounds) {
        if (!soundNames.insert(s.name).second) Fail(from + ": sound " + s.name, "already named by another manifest");
        sounds.push_back(std::move(s));
    }
    for (ResizeDef& r : more.resized) {
        // Pending requests carry a group index as well, and MakeResizedCopies will hand it to the
        // copies, so it has to shift along with the pictures.
        r.group += firstGroup;
        resized.push_back(std::move(r));
    }
}

}  // namespace kp::bake
