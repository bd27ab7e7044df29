/*
 * Owns the engine's single spdlog logger and lets captures listen by adding a sink of their own to
 * it. A message must pass the logger's level before it reaches stderr or a capture, so quiet mode
 * hides Info lines from captures too.
 */
#include "platform/core/Log.h"

#include <spdlog/sinks/base_sink.h>
#include <spdlog/sinks/stdout_color_sinks.h>

#include <algorithm>

namespace tv {

spdlog::logger& Log::Logger() {
    static const std::shared_ptr<spdlog::logger> logger = [] {
        auto sink = std::make_shared<spdlog::sinks::stderr_color_sink_mt>();
        auto made = std::make_shared<spdlog::logger>("engine", sink);
        made->set_pattern("[%l] %v");
        made->set_level(spdlog::level::info);
        return made;
    }();
    return *logger;
}

void Log::SetQuiet(bool quiet) {
    Logger().set_level(quiet ? spdlog::level::warn : spdlog::level::info);
}

class LogCapture::Sink : public spdlog::sinks::base_sink<std::mutex> {
public:
    std::vector<Line> lines;

    std::vector<Line> Snapshot() {
        // The base sink holds this same mutex while it calls sink_it_, so the copy is never taken
        // halfway through a write. For that reason sink_it_ must not lock it again.
        std::lock_guard<std::mutex> lock(mutex_);
        return lines;
    }
    void Reset() {
        std::lock_guard<std::mutex> lock(mutex_);
        lines.clear();
    }

protected:
    void sink_it_(const spdlog::details::log_msg& msg) override {
        Log::Level level = Log::Level::Info;
        if (msg.level == spdlog::level::warn) level = Log::Level::Warning;
        if (msg.level >= spdlog::level::err) level = Log::Level::Error;
        // The payload is the message without the "[%l]" prefix, and it is copied because the view
        // does not outlive the call.
        lines.push_back({level, std::string(msg.payload.data(), msg.payload.size())});
    }
    void flush_() override {}
};

LogCapture::LogCapture() : sink_(std::make_shared<Sink>()) {
    Log::Logger().sinks().push_back(sink_);
}

LogCapture::~LogCapture() {
    auto& sinks = Log::Logger().sinks();
    // Matches by pointer, so overlapping captures can end in any order.
    sinks.erase(std::remove(sinks.begin(), sinks.end(), sink_), sinks.end());
}

std::vector<LogCapture::Line> LogCapture::Lines() const {
    return sink_->Snapshot();
}

bool LogCapture::Contains(const std::string& text, Log::Level atLeast) const {
    for (const auto& line : sink_->Snapshot()) {
        if (line.level >= atLeast && line.text.find(text) != std::string::npos) return true;
    }
    return false;
}

void LogCapture::Clear() {
    sink_->Reset();
}

}  // namespace tv
