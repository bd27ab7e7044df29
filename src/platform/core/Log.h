#pragma once
// The engine's own log: always on, to stderr through spdlog. The game's Debug facade is a
// different, normally silent, channel.

#include <spdlog/spdlog.h>

#include <mutex>
#include <string>
#include <utility>
#include <vector>

namespace tv {

class Log {
public:
    enum class Level { Info, Warning, Error };

    template <class... A>
    static void Info(spdlog::format_string_t<A...> format, A&&... args) {
        Logger().info(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Warning(spdlog::format_string_t<A...> format, A&&... args) {
        Logger().warn(format, std::forward<A>(args)...);
    }
    template <class... A>
    static void Error(spdlog::format_string_t<A...> format, A&&... args) {
        Logger().error(format, std::forward<A>(args)...);
    }

    static spdlog::logger& Logger();
    // Quiet mode drops Info lines (benchmarks, noisy tests); warnings and errors always show.
    static void SetQuiet(bool quiet);
};

// Collects every engine log line written while it lives; tests use it to check what was
// reported. Lines still go to stderr as well.
class LogCapture {
public:
    struct Line {
        Log::Level level;
        std::string text;
    };

    LogCapture();
    ~LogCapture();
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    std::vector<Line> Lines() const;
    // True when some line contains the text (at the given level or above).
    bool Contains(const std::string& text, Log::Level atLeast = Log::Level::Info) const;
    void Clear();

private:
    class Sink;
    std::shared_ptr<Sink> sink_;
};

}  // namespace tv
