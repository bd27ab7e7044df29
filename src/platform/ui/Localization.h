#pragma once

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

namespace tv {

// The interface's text table: one CSV file, a key column followed by one column per language
// (the header row names them). Fields may be quoted to hold commas, line breaks and doubled
// quotes. An empty cell counts as a missing entry.
class Localization {
public:
    // Replaces the table with the CSV text. On a malformed text (no header, an unterminated
    // quote) the table is left as it was and false is returned. The current language is kept
    // when the new table has it, else it becomes the first language column.
    bool LoadCsv(std::string_view csv);
    bool LoadFile(const std::filesystem::path& path);

    const std::vector<std::string>& Languages() const { return languages_; }
    const std::string& Language() const { return language_; }
    // Chooses a column by its header name; an unknown name keeps the current one.
    bool SetLanguage(const std::string& name);

    // The text for the current language, or the key itself when there is none.
    std::string Get(const std::string& key) const;
    bool Exists(const std::string& key) const;
    std::vector<std::string> Keys() const;

    // The game's table, read from the assets on first use.
    static Localization& Main();
    static std::filesystem::path DefaultPath();

    // Splits CSV text into rows of fields; nothing when a quote is left open.
    static std::optional<std::vector<std::vector<std::string>>> ParseCsv(std::string_view csv);

private:
    const std::string* Find(const std::string& key) const;

    std::vector<std::string> languages_;
    std::unordered_map<std::string, std::vector<std::string>> entries_;
    std::vector<std::string> keyOrder_;
    std::string language_;
    size_t column_ = 0;
};

}  // namespace tv
