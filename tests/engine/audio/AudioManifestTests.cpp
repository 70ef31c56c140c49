/*
 * Feeds JSON text and files to the audio manifest's reader and checks what comes back: either a
 * result holding an error message, or a manifest to look sounds and music up in. The bad inputs go
 * through one table, whose rows share the same three checks on the message. The good ones check
 * given values, defaults and where a file name resolves to. The last test, built when a folder of
 * generated assets is defined, reads the game's own manifest and looks for its files on disk.
 */
#include "engine/audio/AudioManifest.h"

#include <gtest/gtest.h>

#include <algorithm>

using engine::AudioManifest;

namespace {

// One broken manifest and the parts its error message must contain.
struct BadManifest {
    const char* json;
    const char* expectedPath;  // the JSON path the message must name
    const char* expectedFault;
};

TEST(AudioManifest, RejectsBadEntriesNamingTheFileThePathAndTheFault) {
    // Columns count from 1. In the second row the number 1e400 starts at column 49, and it is too
    // large for a double, so it fails while the text is being read. In the distance row 10 and 5
    // are each valid alone; the fault lies in the pair and is reported on maxDistance.
    const BadManifest cases[] = {
        {"{ not json", "", "malformed JSON: parse error at line 1, column 4"},
        {R"({"sounds": {"Dash": {"file": "a.wav", "volume": 1e400}}})", "", "a number too large at line 1, column 49"},
        {"[1, 2]", "$", "expected an object"},
        {R"({"sounds": []})", "sounds", "expected an object of names"},
        {R"({"sounds": {"Dash": "Dash.wav"}})", "sounds.Dash", "expected an object"},
        {R"({"sounds": {"Dash": {"volume": 1}}})", "sounds.Dash", "missing \"file\""},
        {R"({"sounds": {"Dash": {"file": ""}}})", "sounds.Dash.file", "non-empty"},
        {R"({"sounds": {"Dash": {"file": "a.wav", "volume": 1.5}}})", "sounds.Dash.volume", "outside 0 to 1"},
        {R"({"sounds": {"Dash": {"file": "a.wav", "volume": "loud"}}})", "sounds.Dash.volume", "expected a number"},
        {R"({"sounds": {"Dash": {"file": "a.wav", "loop": "yes"}}})", "sounds.Dash.loop", "true or false"},
        {R"({"sounds": {"Dash": {"file": "a.wav", "minDistance": 10, "maxDistance": 5}}})", "sounds.Dash.maxDistance",
         "below minDistance"},
        {R"({"music": {"BusyBugs": {}}})", "music.BusyBugs", "missing \"file\""},
        {R"({"music": {"BusyBugs": {"file": "b.wav", "volume": -0.1}}})", "music.BusyBugs.volume", "outside"},
        // A misspelt key once left its value at the default without a word.
        {R"({"sounds": {"Dash": {"file": "a.wav", "volum": 0.2}}})", "sounds.Dash.volum", "unknown key"},
        {R"({"music": {"BusyBugs": {"file": "b.wav", "loop": true}}})", "music.BusyBugs.loop", "unknown key"},
        {R"({"sound": {}})", "$.sound", "unknown key"},
    };
    for (const BadManifest& bad : cases) {
        SCOPED_TRACE(bad.json);
        auto manifest = AudioManifest::Parse(bad.json, "data/broken-audio.json", {});
        // Stops the test here, as the message below exists only for a failed result.
        ASSERT_FALSE(manifest.Ok());
        const std::string& message = manifest.ErrorMessage();
        EXPECT_NE(message.find("data/broken-audio.json"), std::string::npos) << message;
        // The colon pins the end of the path: a message about "sounds.Dash.file:" does not contain
        // "sounds.Dash:", so naming a deeper entry than the faulty one fails.
        EXPECT_NE(message.find(std::string(bad.expectedPath) + ":"), std::string::npos) << message;
        EXPECT_NE(message.find(bad.expectedFault), std::string::npos) << message;
    }
}

TEST(AudioManifest, AMissingManifestFileIsAnErrorNamingIt) {
    auto manifest = AudioManifest::Load("data/no-such-audio.json", {});
    ASSERT_FALSE(manifest.Ok());
    EXPECT_NE(manifest.ErrorMessage().find("data/no-such-audio.json"), std::string::npos);
}

TEST(AudioManifest, ReadsSettingsAndLeavesDefaultsWhereNoneAreGiven) {
    auto manifest = AudioManifest::Parse(R"({
      "sounds": {"Loop": {"file": "l.wav", "loop": true, "spatial": true, "minDistance": 1, "maxDistance": 9},
                 "Plain": {"file": "p.wav"}},
      "music": {"Song": {"file": "s.wav", "volume": 0.25}}})", "inline", {"first", "second"});
    // The lookups below reach into the manifest, so a failed parse has to end the test with its
    // message first.
    ASSERT_TRUE(manifest.Ok()) << manifest.ErrorMessage();
    const engine::SoundEntry* loop = manifest->FindSound("Loop");
    ASSERT_NE(loop, nullptr);
    EXPECT_TRUE(loop->loop);
    EXPECT_TRUE(loop->spatial);
    EXPECT_FLOAT_EQ(loop->minDistanceWorld, 1);
    EXPECT_FLOAT_EQ(loop->maxDistanceWorld, 9);
    const engine::SoundEntry* plain = manifest->FindSound("Plain");
    ASSERT_NE(plain, nullptr);
    EXPECT_FALSE(plain->loop);
    EXPECT_FALSE(plain->spatial);
    // Plain gives nothing but its file, so full volume, no loop and no spatial sound are the
    // defaults.
    EXPECT_FLOAT_EQ(plain->volume, 1);
    ASSERT_NE(manifest->FindMusic("Song"), nullptr);
    EXPECT_FLOAT_EQ(manifest->FindMusic("Song")->volume, 0.25f);
    EXPECT_EQ(manifest->FindSound("Song"), nullptr) << "sounds and music are separate name spaces";
    // Nothing exists in either folder, so the expected place is the first.
    EXPECT_EQ(manifest->Resolve("p.wav"), std::filesystem::path("first") / "p.wav");
}

#ifdef SPIDER_GENERATED_ASSETS_DIR
// The game addresses its sounds and tracks by these names; each must be listed and its file generated.
TEST(AudioManifest, TheGameManifestNamesEverySoundAndTrackAndTheirFilesExist) {
    // The path is relative, so the test must run from the folder that holds data. File names are
    // looked for in the generated folder and in assets.
    auto manifest = AudioManifest::Load("data/audio.json", {SPIDER_GENERATED_ASSETS_DIR, "assets"});
    ASSERT_TRUE(manifest.Ok()) << manifest.ErrorMessage();
    for (const char* name : {"SpiderlLayingSilkloop", "Dash", "Coin", "Combo", "Trap", "Hurt", "Transition",
                             "RopeHit", "Footstep"}) {
        // Resolve gives a path even when no such file exists, as the test above shows, so finding
        // the entry is not enough and the file is checked on disk as well.
        const engine::SoundEntry* sound = manifest->FindSound(name);
        ASSERT_NE(sound, nullptr) << name;
        EXPECT_TRUE(std::filesystem::exists(manifest->Resolve(sound->file))) << manifest->Resolve(sound->file);
        // Only the silk sound loops: a looping one-shot would never end.
        EXPECT_EQ(sound->loop, std::string(name) == "SpiderlLayingSilkloop") << name;
    }
    for (const char* name : {"ArachnidMarch", "BusyBugs", "CreepyCrawlies", "TooManyLegs"}) {
        // Looping is not checked for music, because the reader refuses a "loop" key there.
        const engine::MusicEntry* music = manifest->FindMusic(name);
        ASSERT_NE(music, nullptr) << name;
        EXPECT_TRUE(std::filesystem::exists(manifest->Resolve(music->file))) << manifest->Resolve(music->file);
    }
}
#endif

}  // namespace
