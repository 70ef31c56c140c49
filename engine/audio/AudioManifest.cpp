/*
 * Turns JSON text into checked lists of sounds and music, then answers lookups by name and finds
 * their files on disk. Load reads the file into memory and hands it to Parse, which checks the
 * overall shape first and then has a Reader fill one entry at a time. The first fault ends the
 * parse, so a caller gets a complete manifest or an error. File names are stored as written and
 * looked up on disk only in Resolve, so a listed file that does not exist is no parse fault.
 */
#include "engine/audio/AudioManifest.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/data/JsonFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace engine {

namespace {

using Json = nlohmann::json;

// Each reader names the file and the JSON path of what it rejects.
struct Reader {
    // Borrowed, so the string must outlive the reader; in Parse it is the by-value parameter,
    // which lives for the whole call.
    const std::string& source;

    Error Fault(const std::string& path, const std::string& what) const {
        return Error{fmt::format("{}: {}: {}", source, path, what)};
    }

    // An empty optional means success here and in the other checks. "file" is the one required
    // key: without it the entry is rejected.
    std::optional<Error> ReadFile(const Json& entry, const std::string& path, std::filesystem::path& file) const {
        auto it = entry.find("file");
        if (it == entry.end()) return Fault(path, "missing \"file\"");
        // The type test must come first, since get<std::string>() throws on a value that is not a
        // string.
        if (!it->is_string() || it->get<std::string>().empty())
            return Fault(path + ".file", "expected a non-empty file name");
        file = it->get<std::string>();
        return std::nullopt;
    }

    // A missing key counts as success and leaves `value` untouched, so the default comes from the
    // entry struct. Both bounds are allowed: with 0 to 1, a volume of 1 passes and 1.5 is a fault.
    std::optional<Error> ReadFloat(const Json& entry, const std::string& path, const char* key, float min,
                                   float max, float& value) const {
        auto it = entry.find(key);
        if (it == entry.end()) return std::nullopt;
        if (!it->is_number()) return Fault(path + "." + key, "expected a number");
        // Range-checked as a double, so a number too large for a float is refused before the cast.
        double number = it->get<double>();
        if (number < min || number > max)
            return Fault(path + "." + key, fmt::format("{} is outside {} to {}", number, min, max));
        value = static_cast<float>(number);
        return std::nullopt;
    }

    std::optional<Error> ReadBool(const Json& entry, const std::string& path, const char* key, bool& value) const {
        auto it = entry.find(key);
        if (it == entry.end()) return std::nullopt;
        if (!it->is_boolean()) return Fault(path + "." + key, "expected true or false");
        value = it->get<bool>();
        return std::nullopt;
    }

    // A misspelt key ("volum") would otherwise leave its value silently at the default.
    std::optional<Error> CheckKeys(const Json& entry, const std::string& path,
                                   std::initializer_list<std::string_view> known) const {
        // `entry` must already be known to be an object, because key() throws on array elements;
        // every caller checks that first.
        for (auto it = entry.begin(); it != entry.end(); ++it)
            if (std::find(known.begin(), known.end(), it.key()) == known.end())
                return Fault(path + "." + it.key(), "unknown key (expected one of " + Join(known) + ")");
        return std::nullopt;
    }

    static std::string Join(std::initializer_list<std::string_view> names) {
        std::string text;
        for (std::string_view n : names) text += (text.empty() ? "" : ", ") + std::string(n);
        return text;
    }

    // `sound` must arrive freshly constructed, as optional keys that are absent keep whatever it
    // holds.
    std::optional<Error> ReadSound(const std::string& name, const Json& entry, SoundEntry& sound) const {
        std::string path = "sounds." + name;
        if (!entry.is_object()) return Fault(path, "expected an object");
        if (auto e = CheckKeys(entry, path, {"file", "volume", "loop", "spatial", "minDistance", "maxDistance"}))
            return e;
        sound.name = name;
        if (auto e = ReadFile(entry, path, sound.file)) return e;
        if (auto e = ReadFloat(entry, path, "volume", 0, 1, sound.volume)) return e;
        if (auto e = ReadBool(entry, path, "loop", sound.loop)) return e;
        if (auto e = ReadBool(entry, path, "spatial", sound.spatial)) return e;
        if (auto e = ReadFloat(entry, path, "minDistance", 0, 1e6f, sound.minDistanceWorld)) return e;
        if (auto e = ReadFloat(entry, path, "maxDistance", 0, 1e6f, sound.maxDistanceWorld)) return e;
        // Compared after both reads, so defaults take part: an entry with only "minDistance": 30
        // fails against the default maximum of 24. Equal distances pass.
        if (sound.maxDistanceWorld < sound.minDistanceWorld)
            return Fault(path + ".maxDistance", "is below minDistance");
        return std::nullopt;
    }

    std::optional<Error> ReadMusic(const std::string& name, const Json& entry, MusicEntry& music) const {
        std::string path = "music." + name;
        if (!entry.is_object()) return Fault(path, "expected an object");
        if (auto e = CheckKeys(entry, path, {"file", "volume"})) return e;
        music.name = name;
        if (auto e = ReadFile(entry, path, music.file)) return e;
        if (auto e = ReadFloat(entry, path, "volume", 0, 1, music.volume)) return e;
        return std::nullopt;
    }
};

}  // namespace

Result<AudioManifest> AudioManifest::Load(const std::filesystem::path& manifestFile,
                                          std::vector<std::filesystem::path> assetDirectories) {
    std::ifstream in(manifestFile, std::ios::binary);
    if (!in) return Error{fmt::format("{}: cannot open the audio manifest", manifestFile.generic_string())};
    std::stringstream text;
    text << in.rdbuf();
    return Parse(text.str(), manifestFile.generic_string(), std::move(assetDirectories));
}

// An empty object is valid and gives a manifest with no entries, since either section may be left
// out.
Result<AudioManifest> AudioManifest::Parse(std::string_view jsonText, std::string sourceName,
                                           std::vector<std::filesystem::path> assetDirectories) {
    Reader reader{sourceName};
    Json root;
    if (Status parsed = data::ParseJsonText(jsonText, sourceName, root); !parsed) return Error{parsed.ErrorMessage()};
    if (!root.is_object()) return reader.Fault("$", "expected an object with \"sounds\" and \"music\"");
    if (auto e = reader.CheckKeys(root, "$", {"sounds", "music"})) return *e;

    AudioManifest manifest;
    // Copied, not moved: the reader still refers to `sourceName` for faults found in the entries
    // below.
    manifest._sourceName = sourceName;
    manifest._assetDirectories = std::move(assetDirectories);
    // Both sections are type-checked before any entry is read, so the loops below walk only
    // objects.
    for (const char* section : {"sounds", "music"}) {
        auto it = root.find(section);
        if (it != root.end() && !it->is_object()) return reader.Fault(section, "expected an object of names");
    }
    // nlohmann keeps object keys sorted, so the entries come out in name order whatever the file's order.
    if (auto it = root.find("sounds"); it != root.end()) {
        for (auto& [name, entry] : it->items()) {
            // Made anew on each pass, so no value carries over from the previous entry into one
            // that omits the key.
            SoundEntry sound;
            if (auto e = reader.ReadSound(name, entry, sound)) return *e;
            manifest._sounds.push_back(std::move(sound));
        }
    }
    if (auto it = root.find("music"); it != root.end()) {
        for (auto& [name, entry] : it->items()) {
            MusicEntry music;
            if (auto e = reader.ReadMusic(name, entry, music)) return *e;
            manifest._music.push_back(std::move(music));
        }
    }
    return manifest;
}

// Exact, case-sensitive match, null when absent. The pointer leads into this manifest's own list
// and must not outlive it.
const SoundEntry* AudioManifest::FindSound(std::string_view name) const {
    for (const SoundEntry& sound : _sounds)
        if (sound.name == name) return &sound;
    return nullptr;
}

const MusicEntry* AudioManifest::FindMusic(std::string_view name) const {
    for (const MusicEntry& music : _music)
        if (music.name == name) return &music;
    return nullptr;
}

std::filesystem::path AudioManifest::Resolve(const std::filesystem::path& file) const {
    // The empty test also guards the front() call at the end.
    if (file.is_absolute() || _assetDirectories.empty()) return file;
    // With an error code, exists() reports a failed query as false instead of throwing, and the
    // search moves on to the next directory.
    std::error_code ignored;
    // With directories "gen" and "assets", "audio/Dash.wav" is tried as "gen/audio/Dash.wav", then
    // "assets/audio/Dash.wav"; if neither exists the "gen" path is returned.
    for (const std::filesystem::path& directory : _assetDirectories) {
        std::filesystem::path candidate = directory / file;
        if (std::filesystem::exists(candidate, ignored)) return candidate;
    }
    return _assetDirectories.front() / file;
}

}  // namespace engine
