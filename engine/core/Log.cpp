/*
 * Sends each log entry to the live captures first and then, unless muted, to the console. Captures
 * register themselves on construction and leave on destruction, so Write reaches them through one
 * shared list.
 */
#include "engine/core/Log.h"

#include <algorithm>
#include <cstdio>

namespace engine {

namespace {
// A function-local static exists from its first use, so logging during static initialisation finds
// a constructed list.
std::vector<LogCapture*>& Captures() {
    static std::vector<LogCapture*> captures;
    return captures;
}
}  // namespace

void Log::Write(LogLevel level, std::string_view message) {
    bool muted = quiet;
    // One muting capture silences the console, but the loop still runs on so that the others
    // record too.
    for (LogCapture* capture : Captures()) {
        capture->_entries.push_back({level, std::string(message)});
        muted = muted || capture->_mute;
    }
    if (muted) return;
    const char* prefix = level == LogLevel::Error ? "error: " : (level == LogLevel::Warning ? "warning: " : "");
    std::FILE* out = level == LogLevel::Info ? stdout : stderr;
    // A string_view need not end in a null, hence the explicit length.
    std::fprintf(out, "%s%.*s\n", prefix, static_cast<int>(message.size()), message.data());
    std::fflush(out);
}

LogCapture::LogCapture(bool mute) : _mute(mute) { Captures().push_back(this); }
LogCapture::~LogCapture() { std::erase(Captures(), this); }

int LogCapture::Count(std::string_view needle) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) {
        return e.message.find(needle) != std::string::npos;
    }));
}

int LogCapture::Count(LogLevel level) const {
    return static_cast<int>(
        std::count_if(_entries.begin(), _entries.end(), [&](const Entry& e) { return e.level == level; }));
}

std::string LogCapture::Text() const {
    std::string text;
    for (auto& e : _entries) text += e.message + "\n";
    return text;
}

}  // namespace engine
