#pragma once
// The information and error log: one line per entry on standard output, capturable by tests.
#include <fmt/format.h>

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

enum class LogLevel { Info, Warning, Error };

class Log {
public:
    static void Write(LogLevel level, std::string_view message);
    static void Info(std::string_view message) { Write(LogLevel::Info, message); }
    static void Warning(std::string_view message) { Write(LogLevel::Warning, message); }
    static void Error(std::string_view message) { Write(LogLevel::Error, message); }

    template <typename... Args>
    static void Info(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Info, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Warning(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Warning, fmt::format(format, std::forward<Args>(args)...));
    }
    template <typename... Args>
    static void Error(fmt::format_string<Args...> format, Args&&... args) {
        Write(LogLevel::Error, fmt::format(format, std::forward<Args>(args)...));
    }

    /// Silences standard output (benchmarks); entries still reach captures.
    static inline bool quiet = false;
};

/// While alive, records every entry (and still prints it unless `mute`). Nested captures all record.
class LogCapture {
public:
    struct Entry {
        LogLevel level;
        std::string message;
    };
    explicit LogCapture(bool mute = true);
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    const std::vector<Entry>& Entries() const { return _entries; }
    /// Entries whose text contains `needle`.
    int Count(std::string_view needle) const;
    int Count(LogLevel level) const;
    bool Contains(std::string_view needle) const { return Count(needle) > 0; }
    std::string Text() const;

private:
    friend class Log;
    std::vector<Entry> _entries;
    bool _mute;
};

}  // namespace engine
