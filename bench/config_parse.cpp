// The configuration reader against nlohmann-json on the same data: a 1 MB configuration text,
// and the tree it holds written as JSON. The two are timed in turns within every iteration
// (which goes first alternates), on the thread's CPU clock, over repeated runs; the last line
// gives the median of how many times faster the reader is. The goal is 1.5.
//
// Then memory: the heap a read tree keeps per byte of its text, for that text and for a list
// just under the reader's size limit, and the peak resident memory of `tabbyvale --check-config`
// on that list (the real binary, a child process).
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdint>
#include <cstdio>
#include <ctime>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "framework/DicEntry.h"
#include "framework/TextLoader.h"

using namespace tabbyvale;

extern char** environ;

namespace {

// Cat-record-like lines, a set, lists and nested dictionaries, until the text passes 1 MB.
std::string ConfigText() {
    std::string text = "// generated for the benchmark\n";
    for (int i = 0; text.size() < (1u << 20); ++i) {
        const std::string n = std::to_string(i);
        text += "Cat" + n + " [#Plays:" + std::to_string(i % 10) +
                ".0, #Happy:0.8, #Hungry:0.7, #Healthy:0.9, "
                "#Energy:0.8, #XP:0." +
                std::to_string(i % 9 + 1) + ", #Level:1.0]\n";
        text += "Cat" + n + "Specific [#Hat:Hat" + std::to_string(i % 8 + 1) +
                "Button, #Collar:none, #Tshirt:none, #Shoe:none, #Name:Cat number " + n + "]\n";
        text +=
            "Counts" + n + " [" + std::to_string(i) + ", " + std::to_string(i * 7) + ", 3, 4, 5]\n";
        text += "Flag" + n + " " + (i % 2 ? "true" : "false") + "\n";
        if (i % 50 == 0) {
            text +=
                "Set" + n +
                "_Begin\nSpeed 5\nName Grey cat\nBox [#size:50, #weight:20.5, #tags:[a,b]]\nSet" +
                n + "_End\n";
        }
    }
    return text;
}

// One list of five-digit numbers, as long as the reader takes.
std::string ListText() {
    std::string text = "L [";
    for (unsigned i = 0; text.size() + 16 < TextLoader::kMaxTextBytes; ++i) {
        text += std::to_string(10000 + (i * 7919u) % 90000);
        text += ", ";
    }
    text += "1]\n";
    return text;
}

nlohmann::ordered_json ToJson(const DicEntry& anEntry) {
    switch (anEntry.type) {
        case DicEntry::EntryType::BOOL:
            return anEntry._b;
        case DicEntry::EntryType::INT:
            return anEntry._i;
        case DicEntry::EntryType::FLOAT:
            return anEntry._f;
        case DicEntry::EntryType::STRING:
            return anEntry._s;
        case DicEntry::EntryType::DICT: {
            nlohmann::ordered_json object = nlohmann::ordered_json::object();
            for (const auto& [key, value] : *anEntry._d) object[key] = ToJson(*value);
            return object;
        }
        case DicEntry::EntryType::LIST: {
            nlohmann::ordered_json array = nlohmann::ordered_json::array();
            for (const DicEntryPtr& value : *anEntry._l) array.push_back(ToJson(*value));
            return array;
        }
    }
    return nullptr;
}

const std::string& Text() {
    static const std::string text = ConfigText();
    return text;
}

const std::string& JsonText() {
    static const std::string json = [] {
        const DicDict tree = DicEntry::NewDict();
        TextLoader::LoadText(Text(), tree);
        return ToJson(DicEntry(tree)).dump();
    }();
    return json;
}

double ThreadCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

// CPU seconds to read the text into a tree and let it go again.
double ReaderSeconds() {
    const double start = ThreadCpuSeconds();
    {
        const DicDict tree = DicEntry::NewDict();
        TextLoader::LoadText(Text(), tree);
        benchmark::DoNotOptimize(tree->Count());
    }
    return ThreadCpuSeconds() - start;
}

double JsonSeconds() {
    const double start = ThreadCpuSeconds();
    {
        const nlohmann::json tree = nlohmann::json::parse(JsonText());
        benchmark::DoNotOptimize(tree.size());
    }
    return ThreadCpuSeconds() - start;
}

void BM_ReaderAgainstJson(benchmark::State& aState) {
    double reader = 0.0;
    double json = 0.0;
    bool readerFirst = true;
    for (auto _ : aState) {
        if (readerFirst) {
            reader += ReaderSeconds();
            json += JsonSeconds();
        } else {
            json += JsonSeconds();
            reader += ReaderSeconds();
        }
        readerFirst = !readerFirst;
    }
    const double iterations = static_cast<double>(aState.iterations());
    aState.counters["reader_ms"] = reader * 1e3 / iterations;
    aState.counters["json_ms"] = json * 1e3 / iterations;
    aState.counters["json/reader"] = reader > 0.0 ? json / reader : 0.0;
}
BENCHMARK(BM_ReaderAgainstJson)
    ->Unit(benchmark::kMillisecond)
    ->MeasureProcessCPUTime()
    ->Repetitions(10)
    ->DisplayAggregatesOnly(true);

std::size_t HeapInUse() {
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

// The heap the read tree holds, per byte of its text.
void ReaderMemory(benchmark::State& aState, const std::string& aText) {
    double perByte = 0.0;
    for (auto _ : aState) {
        const std::size_t before = HeapInUse();
        const DicDict tree = DicEntry::NewDict();
        TextLoader::LoadText(aText, tree);
        const std::size_t after = HeapInUse();
        perByte = static_cast<double>(after - before) / static_cast<double>(aText.size());
        benchmark::DoNotOptimize(tree->Count());
    }
    aState.counters["text_MB"] = static_cast<double>(aText.size()) / 1e6;
    aState.counters["heap/text"] = perByte;
}

void BM_ReaderMemoryTables(benchmark::State& aState) {
    ReaderMemory(aState, Text());
}
BENCHMARK(BM_ReaderMemoryTables)->Unit(benchmark::kMillisecond)->Iterations(3);

void BM_ReaderMemoryList(benchmark::State& aState) {
    static const std::string list = ListText();
    ReaderMemory(aState, list);
}
BENCHMARK(BM_ReaderMemoryList)->Unit(benchmark::kMillisecond)->Iterations(3);

// `tabbyvale --check-config` on the list, its output thrown away: the child's peak resident
// memory in kB, or -1 when it did not run or failed.
long CheckConfigPeakKb(const std::filesystem::path& aFile) {
    std::vector<std::string> args = {TV_BUILD_DIR "/tabbyvale", "--check-config", aFile.string()};
    std::vector<char*> argv;
    for (std::string& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    pid_t child = 0;
    const int spawned = posix_spawn(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) return -1;
    int status = 0;
    rusage usage{};
    if (wait4(child, &status, 0, &usage) != child) return -1;
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0) return -1;
    return usage.ru_maxrss;
}

void BM_CheckConfigList(benchmark::State& aState) {
    const std::filesystem::path file =
        std::filesystem::temp_directory_path() / ("tv-bench-list-" + std::to_string(getpid()));
    const std::string list = ListText();
    std::ofstream(file, std::ios::binary) << list;
    long peak = 0;
    for (auto _ : aState) {
        peak = CheckConfigPeakKb(file);
        if (peak < 0) {
            aState.SkipWithError("tabbyvale --check-config did not run to its end");
            break;
        }
    }
    std::filesystem::remove(file);
    aState.counters["text_MB"] = static_cast<double>(list.size()) / 1e6;
    aState.counters["peak_MB"] = static_cast<double>(peak) * 1024.0 / 1e6;
    aState.counters["peak/text"] =
        static_cast<double>(peak) * 1024.0 / static_cast<double>(list.size());
}
BENCHMARK(BM_CheckConfigList)->Unit(benchmark::kMillisecond)->Iterations(2)->UseRealTime();

// Keeps the median over the repetitions of the ratio for the last line.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& someRuns) override {
        for (const Run& run : someRuns) {
            if (run.run_type != Run::RT_Aggregate ||
                run.run_name.function_name != "BM_ReaderAgainstJson")
                continue;
            const auto ratio = run.counters.find("json/reader");
            if (ratio == run.counters.end()) continue;
            if (run.aggregate_name == "median") median = ratio->second.value;
            if (run.aggregate_name == "stddev") stddev = ratio->second.value;
            repetitions = run.repetitions;
        }
        ConsoleReporter::ReportRuns(someRuns);
    }
    double median = 0.0;
    double stddev = 0.0;
    std::int64_t repetitions = 0;
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    RatioReporter reporter;
    std::printf("configuration text: %zu bytes, the same data as JSON: %zu bytes\n", Text().size(),
                JsonText().size());
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    if (reporter.repetitions > 0) {
        std::printf(
            "nlohmann-json CPU time / TextLoader CPU time: %.2f (median of %lld runs, standard "
            "deviation %.2f); the goal is at least 1.5: %s\n",
            reporter.median, static_cast<long long>(reporter.repetitions), reporter.stddev,
            reporter.median >= 1.5 ? "met" : "not met");
    }
    return 0;
}
