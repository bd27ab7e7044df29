#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "framework/GameState.h"
#include "platform/core/Math.h"

namespace tabbyvale {
// String checks and conversions. Texts are UTF-8; lengths and cuts count characters, and case
// changes touch ASCII letters only.
class StringExtensions {
public:
    static std::string FirstCharToUpper(const std::string& str);
    static std::string FirstCharToLower(const std::string& str);
    // Only ASCII letters and digits stay.
    static std::string CleanString(const std::string& str);
    static bool IsValidEmailAddress(const std::string& str);
    // 6 to 16 characters.
    static bool IsCorrectLength(const std::string& str);
    static bool ContainsForbiddenCharacters(const std::string& str);
    static std::string Truncate(const std::string& str, int maxLength);
    // Longer texts become their first maxLength - |postScript| characters and the postscript.
    // A postscript longer than maxLength does not fit: the text is cut to maxLength instead.
    static std::string Truncate(const std::string& str, int maxLength,
                                const std::string& postScript);
    // RRGGBB, fully opaque; opaque black when the first six characters are not hex digits.
    static tv::Color ToColor(const std::string& hex);
    // An absolute http or https address.
    static bool IsURL(const std::string& str);
    // Leet writing undone, rule by rule in the table's order.
    static std::string Unl33t(const std::string& str);

    static const std::vector<std::pair<std::string, std::string>>& LeetRules();

private:
    static void BuildLeetRules();

    // What the static fields below refer to: this class's part of the game state.
    struct State {
        std::vector<std::pair<std::string, std::string>> leetRules;
        bool leetRulesAvailable = false;
    };
    static inline GameState::Part<State> pState;

    static inline constinit std::vector<std::pair<std::string, std::string>>& leetRules =
        pState.value.leetRules;
    static inline constinit bool& leetRulesAvailable = pState.value.leetRulesAvailable;
};
}  // namespace tabbyvale
