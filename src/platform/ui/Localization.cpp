/*
 * Turns CSV text into a lookup from key to one text per language and answers queries for the
 * selected language. Loading runs LoadFile, LoadCsv, then ParseCsv, and the members are replaced
 * only once the whole text has been accepted. Find does the lookup for both Get and Exists, using
 * the column_ that SetLanguage picked from languages_, so column_ and language_ have to change
 * together.
 */
#include "platform/ui/Localization.h"

#include "platform/core/InstallPaths.h"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace tv {

// Walks the text once, with `quoted` deciding whether commas and line breaks are data or
// separators. For example, the line "a ""b"", c",d gives two fields: a "b", c and then d.
std::optional<std::vector<std::vector<std::string>>> Localization::ParseCsv(std::string_view csv) {
    if (csv.substr(0, 3) == "\xEF\xBB\xBF") csv.remove_prefix(3);

    std::vector<std::vector<std::string>> rows;
    std::vector<std::string> row;
    std::string field;
    bool quoted = false;
    // Tells a row that ends in an empty cell from one with nothing in it: after "a," the field is
    // empty, yet the flag makes endRow add the second cell.
    bool rowHasContent = false;

    const auto endField = [&] {
        row.push_back(std::move(field));
        field.clear();
        rowHasContent = true;
    };
    const auto endRow = [&] {
        if (rowHasContent || !field.empty()) endField();
        // Blank lines carry nothing; dropping them keeps a trailing newline harmless.
        if (!(row.size() == 1 && row[0].empty()) && !row.empty()) rows.push_back(std::move(row));
        row.clear();
        rowHasContent = false;
    };

    for (size_t i = 0; i < csv.size(); ++i) {
        const char c = csv[i];
        if (quoted) {
            if (c == '"') {
                // A doubled quote inside quotes stands for one literal quote, so the second is
                // skipped; a single one closes the quoted part.
                if (i + 1 < csv.size() && csv[i + 1] == '"') {
                    field += '"';
                    ++i;
                } else {
                    quoted = false;
                }
            } else {
                field += c;
            }
        } else if (c == '"') {
            quoted = true;
            rowHasContent = true;
        } else if (c == ',') {
            endField();
        } else if (c == '\n' || c == '\r') {
            // "\r\n" is taken as one line break, and a lone "\r" ends a row too.
            if (c == '\r' && i + 1 < csv.size() && csv[i + 1] == '\n') ++i;
            endRow();
        } else {
            field += c;
        }
    }
    if (quoted) return std::nullopt;
    // The last row may lack a line break, so it is closed here.
    endRow();
    return rows;
}

bool Localization::LoadCsv(std::string_view csv) {
    auto rows = ParseCsv(csv);
    if (!rows || rows->empty() || (*rows)[0].size() < 2) return false;

    std::vector<std::string> languages((*rows)[0].begin() + 1, (*rows)[0].end());
    std::unordered_map<std::string, std::vector<std::string>> entries;
    std::vector<std::string> keyOrder;
    for (size_t r = 1; r < rows->size(); ++r) {
        std::vector<std::string>& fields = (*rows)[r];
        if (fields.empty() || fields[0].empty()) continue;
        // Each entry gets exactly one slot per language: short rows are padded with empty texts,
        // which Find reports as missing, and surplus cells are dropped.
        std::vector<std::string> texts(languages.size());
        for (size_t c = 1; c < fields.size() && c <= languages.size(); ++c) {
            texts[c - 1] = std::move(fields[c]);
        }
        // A key written twice keeps its last row, as a later edit would expect.
        if (!entries.contains(fields[0])) keyOrder.push_back(fields[0]);
        entries[fields[0]] = std::move(texts);
    }

    // Nothing above touches the members, so a rejected text leaves the old table working.
    languages_ = std::move(languages);
    entries_ = std::move(entries);
    keyOrder_ = std::move(keyOrder);
    // The same language may sit in another column of the new table, so its index is looked up
    // again by name.
    if (!SetLanguage(language_)) {
        column_ = 0;
        language_ = languages_[0];
    }
    return true;
}

bool Localization::LoadFile(const std::filesystem::path& path) {
    std::ifstream file(path, std::ios::binary);
    if (!file) return false;
    std::ostringstream text;
    text << file.rdbuf();
    return LoadCsv(text.str());
}

bool Localization::SetLanguage(const std::string& name) {
    const auto it = std::find(languages_.begin(), languages_.end(), name);
    if (it == languages_.end()) return false;
    column_ = static_cast<size_t>(it - languages_.begin());
    language_ = name;
    return true;
}

// The pointer refers into entries_, so it must not be kept across a reload.
const std::string* Localization::Find(const std::string& key) const {
    const auto it = entries_.find(key);
    if (it == entries_.end() || column_ >= it->second.size()) return nullptr;
    const std::string& text = it->second[column_];
    return text.empty() ? nullptr : &text;
}

std::string Localization::Get(const std::string& key) const {
    const std::string* text = Find(key);
    return text ? *text : key;
}

bool Localization::Exists(const std::string& key) const {
    return Find(key) != nullptr;
}

std::vector<std::string> Localization::Keys() const {
    return keyOrder_;
}

std::filesystem::path Localization::DefaultPath() {
    return InstallPaths::SourceAssets() / "Localization" / "Localization.csv";
}

// Loaded once, on the first call. The load result is ignored: if it fails the table stays empty
// and Get returns the keys themselves.
Localization& Localization::Main() {
    static Localization table = [] {
        Localization loaded;
        loaded.LoadFile(DefaultPath());
        return loaded;
    }();
    return table;
}

}  // namespace tv
