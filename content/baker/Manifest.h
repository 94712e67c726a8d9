// baker: the asset manifest, parsed into plain records (the JSON reader stays in Manifest.cpp).
#pragma once
#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kp::bake {

struct Colour {
    std::uint8_t r = 0, g = 0, b = 0, a = 255;
};

// A drawn shape filling the picture's box (less its margin).
struct ShapeDef {
    std::string kind;                      // a ShapePainter kind: "rounded_rect", "circle", "star", ...
    std::array<float, 4> box{0, 0, 1, 1};  // x, y, w, h as fractions of the picture
    Colour fill{255, 255, 255, 255};
    std::optional<Colour> outline;
    float outlineWidth = 0.0f;          // pixels
    float radius = -1.0f;               // corner radius in pixels; < 0: the kind's own default
    float margin = 0.0f;                // pixels left clear around the shape (room for the shadow)
    bool shadow = false;                // a soft drop shadow under the shape
    Colour accent{255, 255, 255, 255};  // second colour some kinds use (screen, stripes, bars)
    float level = 1.0f;                 // battery bar: filled fraction 0..1
    std::string label;                  // text drawn over the shape with the label font
    Colour labelColour{255, 255, 255, 255};
    float labelScale = 0.6f;  // label height as a fraction of the shape's height
    float labelY = 0.5f;      // label centre as a fraction of the shape's height
};

// An emoji fitted (aspect kept, centred) into a box of the picture, drawn over the shapes.
struct LayerDef {
    std::string emoji;
    std::array<float, 4> box{0, 0, 1, 1};  // x, y, w, h as fractions of the picture
    // This picture is the part x, y, w, h (fractions) of a whole picture 1/w by 1/h times its
    // size that holds the layer: a fruit's half or third.
    std::array<float, 4> crop{0, 0, 1, 1};
    float hue = 0.0f;
    float saturation = 1.0f;
    bool flip = false;
    std::optional<Colour> silhouette;  // paints the emoji's shape in one colour (its coverage kept)
    std::optional<Colour> outline;     // a ring of this colour around the shape
    float outlineWidth = 0.0f;         // pixels
};

struct PictureDef {
    std::string name;
    std::size_t group = 0;  // index into Manifest::groups
    int width = 0;
    int height = 0;
    std::vector<ShapeDef> shapes;  // drawn in order, under the emoji
    std::string emoji;             // UTF-8 text rendered with the colour emoji font
    float emojiScale = 1.0f;       // emoji box as a fraction of the picture (0.75 on a shape)
    float emojiOffsetY = 0.0f;     // emoji shift as a fraction of the height (negative: up)
    float hue = 0.0f;              // hue rotation of the emoji in degrees
    float saturation = 1.0f;       // 0 greys the emoji out (a locked or "off" look)
    bool flip = false;             // mirror the emoji left to right
    std::vector<LayerDef> layers;  // drawn in order, over the shapes and the emoji
    // Also written as a PNG file of its own at this path under the output folder (the
    // installed icons); empty: only on the atlas.
    std::string file;
};

// One note on a General MIDI program.
struct NoteDef {
    int program = 0;
    int key = 60;
    float duration = 1.0f;  // seconds the key is held; the release rings on
    int velocity = 100;
    int bank = 0;  // 128 selects the percussion kit
};

// A tune: tokens "C4:1", "F#4:0.5", "Bb3:1.5", "R:1" (rest), "C4+E4+G4:2" (chord); beats.
struct VoiceDef {
    int program = 0;
    int bank = 0;
    int velocity = 100;
    std::string notes;
};

struct MelodyDef {
    float tempo = 120.0f;  // beats a minute
    int repeat = 1;
    std::vector<VoiceDef> voices;  // the first is the tune; others accompany it
};

struct SpeechDef {
    std::string text;
    std::string voice = "en+f4";
    int pitch = 90;
    int range = 80;
    int speed = 150;  // words a minute
};

struct SoundDef {
    std::string name;
    enum class Kind { Note, Melody, Speech, Effect } kind = Kind::Effect;
    NoteDef note;
    MelodyDef melody;
    SpeechDef speech;
    std::string effect;  // an EffectSynth name: "ring", "pop", ...
    float gain = 1.0f;   // level against its kind's loudness target, as a factor (0.5: -6 dB)
    std::string say;     // words spoken after the sound (an animal's name after its call)
};

// A list of words a game shows and says, kept in a content file of its own (path relative to the
// manifest): {"<list>": [{"word": "APPLE", "picture": "🍎", "say": "apple"}, ...]}. Each word
// becomes the picture <picturePrefix><word in lower case> (the template with the word's emoji)
// and the speech sound <soundPrefix><word in lower case> ("say", else the word in lower case).
struct WordListDef {
    std::string file;
    std::string list = "words";
    std::string pictureTemplate = R"({"size": 240})";  // a picture entry without name and emoji, as JSON
    std::string speechTemplate = "{}";                 // a speech entry without text, as JSON
    std::string picturePrefix = "word_";
    std::string soundPrefix = "say_";
    int maxLetters = 0;  // words longer than this are refused; 0: no limit
};

// The pictures of one manifest file. Each group is baked onto atlas pages of its own, so that the
// game decodes a scene's pages when it first draws from them, not every page at start.
struct PictureGroup {
    std::string name;       // the file's folder, "scene" skipped: "playroom" for playroom/scene/manifest.json
    bool resident = false;  // "resident": true: drawn by every scene, decoded at start and kept
};

// Copies of pictures named elsewhere, drawn at another size from the same recipe: a game that
// draws the same look smaller bakes it again at the size it draws it, instead of scaling it.
// Each copy is named <prefix><name>; sizes, outline widths, radii and margins follow `scale`.
struct ResizeDef {
    std::vector<std::string> from;
    std::string prefix;
    float scale = 1.0f;
    std::size_t group = 0;  // the asking file's: the copies are baked with its pictures
};

// A manifest may "include" further manifest files (paths relative to its own folder): each game
// folder keeps the pictures and sounds it draws and plays in a fragment of its own.
struct Manifest {
    std::vector<PictureGroup> groups;  // one per file that holds pictures, in the order they are read
    std::vector<PictureDef> pictures;
    std::vector<SoundDef> sounds;
    std::vector<std::string> includes;   // as Parse found them; Load reads them in
    std::vector<WordListDef> wordLists;  // as Parse found them; Load reads them in
    std::vector<ResizeDef> resized;      // as Parse found them; Load makes the copies once all is read

    // Adds the pictures and sounds of the words in `text` (the content of list.file); throws
    // std::runtime_error naming the word that is not capital letters A to Z, too long, or a
    // duplicate.
    void AddWords(const WordListDef& list, const std::string& text);

    // Parses manifest JSON text; throws std::runtime_error naming the bad entry.
    static Manifest Parse(const std::string& text);
    // Reads and parses a manifest file and the files it includes, in order; a name given by two
    // of them is an error. `sources`, when given, receives every text read (the bake's cache key).
    // Throws std::runtime_error.
    static Manifest Load(const std::string& path, std::string* sources = nullptr);

    // Adds the copies `resized` asks for; throws std::runtime_error naming a picture it lacks.
    void MakeResizedCopies();

private:
    static Manifest LoadFrom(const std::string& path, std::string* sources, int depth);
    void Append(Manifest&& more, const std::string& from);
};

// Parses "#RRGGBB" or "#RRGGBBAA"; throws std::runtime_error.
Colour ParseColour(const std::string& text);

}  // namespace kp::bake
