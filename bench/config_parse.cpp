// Reading a 1 MB configuration text with TextLoader next to reading the same data as JSON with
// nlohmann-json; prints how many times slower (or faster) the configuration reader is.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "framework/DicEntry.h"
#include "framework/TextLoader.h"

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

void BM_TextLoader(benchmark::State& aState) {
    for (auto _ : aState) {
        const DicDict tree = DicEntry::NewDict();
        TextLoader::LoadText(Text(), tree);
        benchmark::DoNotOptimize(tree->Count());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations() * Text().size()));
}
BENCHMARK(BM_TextLoader)->Unit(benchmark::kMillisecond);

void BM_NlohmannJson(benchmark::State& aState) {
    for (auto _ : aState) {
        const nlohmann::json tree = nlohmann::json::parse(JsonText());
        benchmark::DoNotOptimize(tree.size());
    }
    aState.SetBytesProcessed(static_cast<int64_t>(aState.iterations() * JsonText().size()));
}
BENCHMARK(BM_NlohmannJson)->Unit(benchmark::kMillisecond);

// Keeps each benchmark's time per iteration for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& someRuns) override {
        for (const Run& run : someRuns) {
            if (run.run_type == Run::RT_Iteration && run.iterations > 0) {
                times[run.benchmark_name()] = run.GetAdjustedRealTime();
            }
        }
        ConsoleReporter::ReportRuns(someRuns);
    }
    std::map<std::string, double> times;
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
    const auto text = reporter.times.find("BM_TextLoader");
    const auto json = reporter.times.find("BM_NlohmannJson");
    if (text != reporter.times.end() && json != reporter.times.end() && json->second > 0.0) {
        std::printf("TextLoader / nlohmann-json time ratio: %.2f\n", text->second / json->second);
    }
    return 0;
}
