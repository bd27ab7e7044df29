/*
 * Turns replay text into a list of timed events, and single events back into lines of that text.
 * Load reads a whole file and hands it to Parse, which cuts it into lines and gives each one its
 * own LineReader. The reader keeps a cursor in the line and throws a ReplayError naming file and
 * line at the first thing it cannot accept, so a caller never gets half a script. FormatLine goes
 * the other way, and its quoting has to stay in step with what the reader understands.
 */
#include "platform/input/ReplayScript.h"

#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <fstream>
#include <optional>
#include <sstream>
#include <system_error>

#include "platform/core/CharConv.h"
#include "platform/input/ReplayError.h"

namespace tv {

namespace {

// The carriage return counts as a blank because Parse cuts at '\n' only: a file with Windows line
// ends leaves a '\r' at the end of each line. The newline itself never gets this far.
bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\r';
}

// A message may quote the file's bytes; control bytes (NUL above all) are shown escaped so the
// message stays one clean line of text.
std::string ReplayPrintable(std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    std::string shown;
    for (const char c : text) {
        // As a signed char, bytes from 0x80 up would be negative and pass the test for control
        // bytes. Unsigned, they are copied unchanged, so UTF-8 text stays readable.
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x20 || byte == 0x7f) {
            shown += "\\x";
            // High digit first: the byte 0x1b gives 1 and then b, shown as \x1b.
            shown += kHex[byte >> 4];
            shown += kHex[byte & 0xf];
        } else {
            shown += c;
        }
    }
    return shown;
}

// The errors in this file all leave through here, so the file name and quoted input are escaped in
// one place.
[[noreturn]] void ThrowReplayError(const std::string& message) {
    throw ReplayError(ReplayPrintable(message));
}

// Reads one line token by token and reports problems with the file and line attached.
class LineReader {
public:
    // The line and file name are kept as views, so both must outlive the reader. Parse makes a new
    // reader for each line.
    LineReader(std::string_view line, std::string_view file, int number)
        : line_(line), file_(file), number_(number) {}

    [[noreturn]] void Fail(const std::string& expected) const {
        const std::string_view rest = Rest();
        std::string got = rest.empty() ? "the end of the line" : "'" + std::string(Word()) + "'";
        ThrowReplayError(std::string(file_) + ":" + std::to_string(number_) + ": expected " +
                         expected + ", got " + got);
    }

    // For problems that the next word would not explain, such as a missing closing quote.
    [[noreturn]] void FailWith(const std::string& message) const {
        ThrowReplayError(std::string(file_) + ":" + std::to_string(number_) + ": " + message);
    }

    void SkipSpace() {
        while (pos_ < line_.size() && IsSpace(line_[pos_])) ++pos_;
    }

    // What is left of the line, without surrounding blanks.
    std::string_view Rest() const {
        std::size_t pos = pos_;
        while (pos < line_.size() && IsSpace(line_[pos])) ++pos;
        std::string_view rest = line_.substr(pos);
        while (!rest.empty() && IsSpace(rest.back())) rest.remove_suffix(1);
        return rest;
    }

    // The next whitespace-separated word, without consuming it.
    std::string_view Word() const {
        std::size_t pos = pos_;
        while (pos < line_.size() && IsSpace(line_[pos])) ++pos;
        std::size_t end = pos;
        while (end < line_.size() && !IsSpace(line_[end])) ++end;
        return line_.substr(pos, end - pos);
    }

    // Word skips leading blanks without moving the cursor, so SkipSpace must bring the cursor to
    // the word before its length is added. At the end of the line the result is empty.
    std::string_view TakeWord() {
        const std::string_view word = Word();
        SkipSpace();
        pos_ += word.size();
        return word;
    }

    // Takes the word only once it has proved good, so that Fail can still quote it.
    float TakeNumber(const std::string& expected) {
        const std::string_view word = Word();
        float value = 0.0f;
        const auto [end, error] = FloatFromChars(word.data(), word.data() + word.size(), value);
        // The number must fill the whole word: in "12px" the conversion stops at the p and the
        // word is refused. The finite check is there because "inf" and "nan" are valid spellings
        // for a float conversion.
        if (word.empty() || error != std::errc() || end != word.data() + word.size() ||
            !std::isfinite(value)) {
            Fail(expected);
        }
        TakeWord();
        return value;
    }

    // A missing button means 0, the primary one. The word is compared as a whole, so "10" or "01"
    // is refused, and the one digit left can be turned into its value by subtraction.
    int TakeButton() {
        if (Rest().empty()) return 0;
        const std::string_view word = Word();
        if (word != "0" && word != "1" && word != "2") Fail("a pointer button 0, 1 or 2");
        TakeWord();
        return word[0] - '0';
    }

    // Reads from the opening quote to the first unescaped closing one and resolves the escapes
    // that AppendQuoted writes. Blanks inside the quotes are kept, which is why this goes byte by
    // byte and not by words.
    std::string TakeQuoted() {
        SkipSpace();
        if (pos_ >= line_.size() || line_[pos_] != '"') Fail("a quoted text such as \"hello\\n\"");
        std::string text;
        ++pos_;
        while (true) {
            // The line is a view without a terminator, so the end is checked before every read,
            // here and after a backslash.
            if (pos_ >= line_.size())
                FailWith("expected a closing '\"' before the end of the line");
            const char c = line_[pos_++];
            if (c == '"') break;
            if (c != '\\') {
                text += c;
                continue;
            }
            if (pos_ >= line_.size()) FailWith("expected an escape after '\\'");
            const char e = line_[pos_++];
            switch (e) {
                case 'n':
                    text += '\n';
                    break;
                case 'r':
                    text += '\r';
                    break;
                case 't':
                    text += '\t';
                    break;
                case '\\':
                    text += '\\';
                    break;
                case '"':
                    text += '"';
                    break;
                case 'x': {
                    unsigned value = 0;
                    const char* first = line_.data() + pos_;
                    // Looks at two characters at most, and never past the end of the line. Both
                    // must be digits: "\x41" gives 0x41, the letter A, while in "\x4" before the
                    // closing quote the conversion stops after one digit and the line is refused.
                    const char* last = line_.data() + std::min(pos_ + 2, line_.size());
                    const auto [end, error] = std::from_chars(first, last, value, 16);
                    if (error != std::errc() || end != first + 2) {
                        FailWith("expected two hexadecimal digits after '\\x'");
                    }
                    pos_ += 2;
                    text += static_cast<char>(value);
                    break;
                }
                default:
                    FailWith(std::string("unknown escape '\\") + e +
                             "' (known: \\n \\r \\t \\\\ \\\" \\xHH)");
            }
        }
        return text;
    }

    // Trailing blanks and a '\r' pass. A '#' after a command does not, since comments are only
    // known at the start of a line.
    void ExpectEnd(std::string_view after) {
        if (!Rest().empty()) Fail("nothing more after " + std::string(after));
    }

private:
    std::string_view line_;
    std::string_view file_;
    int number_;
    std::size_t pos_ = 0;
};

// The reverse of TakeQuoted. Escaping the newline is essential, because Parse cuts lines before it
// looks at quotes and a raw one would split the text in two.
void AppendQuoted(std::string& out, std::string_view text) {
    static constexpr char kHex[] = "0123456789abcdef";
    out += '"';
    for (const char c : text) {
        switch (c) {
            case '\n':
                out += "\\n";
                break;
            case '\r':
                out += "\\r";
                break;
            case '\t':
                out += "\\t";
                break;
            case '\\':
                out += "\\\\";
                break;
            case '"':
                out += "\\\"";
                break;
            default:
                // Control bytes without a short form are written as two hex digits, the form
                // TakeQuoted reads. Bytes from 0x80 up go out unchanged.
                if (static_cast<unsigned char>(c) < 0x20 || c == 0x7f) {
                    out += "\\x";
                    out += kHex[(static_cast<unsigned char>(c) >> 4) & 0xf];
                    out += kHex[static_cast<unsigned char>(c) & 0xf];
                } else {
                    out += c;
                }
        }
    }
    out += '"';
}

// The length comes from result.ptr, not from a terminator in the buffer.
void AppendNumber(std::string& out, float value) {
    char buffer[32];
    const auto result = FloatToChars(buffer, buffer + sizeof buffer, value);
    out.append(buffer, result.ptr);
}

constexpr const char* kWhen = "a frame number such as 12 or a time such as 1.5s";
constexpr const char* kCommands = "one of move, press, release, click, keydown, keyup, text";

}  // namespace

// Each line is read in a fixed order: the time, the command, its arguments, then the check that
// nothing is left. The file name serves only for messages.
ReplayScript ReplayScript::Parse(std::string_view text, std::string_view fileName) {
    ReplayScript script;
    // Lies below every valid frame, so the first frame number, even 0, passes the order check.
    long lastFrame = -1;
    int lastFrameLine = 0;
    int number = 0;
    while (!text.empty()) {
        // Without a further newline end is npos; substr then takes all that is left, so a last
        // line without a line end is still read.
        const std::size_t end = text.find('\n');
        const std::string_view line = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        ++number;

        LineReader reader(line, fileName, number);
        const std::string_view rest = reader.Rest();
        if (rest.empty() || rest.front() == '#') continue;

        ScriptedEvent scripted;
        scripted.line = number;
        const std::string_view when = reader.Word();
        // The suffix alone decides between the two forms: "1.5s" is a time of 1.5 seconds, "12" is
        // a frame. A lone "s" leaves no digits and is refused below.
        if (!when.empty() && (when.back() == 's' || when.back() == 'S')) {
            const std::string_view digits = when.substr(0, when.size() - 1);
            double seconds = 0.0;
            const auto [ptr, error] =
                FloatFromChars(digits.data(), digits.data() + digits.size(), seconds);
            if (digits.empty() || error != std::errc() || ptr != digits.data() + digits.size() ||
                !std::isfinite(seconds) || seconds < 0.0) {
                reader.Fail(kWhen);
            }
            scripted.timing = ScriptedEvent::Timing::Seconds;
            scripted.seconds = seconds;
        } else {
            long frame = 0;
            const auto [ptr, error] =
                std::from_chars(when.data(), when.data() + when.size(), frame);
            // A frame must be a whole number filling the word: "12.5" stops at the point and is
            // refused, and a number too large for long is reported through the error code.
            if (when.empty() || error != std::errc() || ptr != when.data() + when.size() ||
                frame < 0) {
                reader.Fail(kWhen);
            }
            // Only frame lines are compared with each other; lines in seconds neither take part
            // nor change the last frame. After frame 12 another 12 is fine and 11 is refused.
            if (frame < lastFrame) {
                reader.FailWith("expected a frame number of at least " + std::to_string(lastFrame) +
                                " (the frame of line " + std::to_string(lastFrameLine) + "), got " +
                                std::to_string(frame));
            }
            lastFrame = frame;
            lastFrameLine = number;
            scripted.timing = ScriptedEvent::Timing::Frame;
            scripted.frame = frame;
        }
        reader.TakeWord();

        const std::string command(reader.Word());
        if (command.empty()) reader.Fail(kCommands);
        reader.TakeWord();
        if (command == "move" || command == "click") {
            const float x = reader.TakeNumber("an x coordinate after '" + command + "'");
            const float y = reader.TakeNumber("a y coordinate after '" + command + "'");
            if (command == "move") {
                reader.ExpectEnd("'move x y'");
                scripted.event = InputEvent::Move(x, y);
                script.events_.push_back(scripted);
                continue;
            }
            // One click line becomes three events, pushed from the same object as it is changed.
            // The move comes first so that the press happens at the new place. For "20 click 100
            // 200" the move and press are due at frame 20, and the release waits for a later frame
            // whatever its own frame field still says.
            const int button = reader.TakeButton();
            reader.ExpectEnd("'click x y button'");
            scripted.event = InputEvent::Move(x, y);
            script.events_.push_back(scripted);
            scripted.event = InputEvent::Press(button);
            script.events_.push_back(scripted);
            scripted.timing = ScriptedEvent::Timing::FrameAfterPrevious;
            scripted.event = InputEvent::Release(button);
            script.events_.push_back(scripted);
        } else if (command == "press" || command == "release") {
            const int button = reader.TakeButton();
            reader.ExpectEnd("'" + command + " button'");
            scripted.event =
                command == "press" ? InputEvent::Press(button) : InputEvent::Release(button);
            script.events_.push_back(scripted);
        } else if (command == "keydown" || command == "keyup") {
            // Takes the rest of the line and not one word, because names such as "left shift"
            // contain blanks. Anything after the name becomes part of it and fails the lookup, so
            // no ExpectEnd is needed.
            const std::string_view name = reader.Rest();
            if (name.empty()) reader.Fail("a key name after '" + command + "'");
            const auto key = KeyFromName(name);
            if (!key)
                reader.FailWith("expected a key name such as a, return or left shift, got '" +
                                std::string(name) + "'");
            scripted.event =
                command == "keydown" ? InputEvent::KeyDown(*key) : InputEvent::KeyUp(*key);
            script.events_.push_back(scripted);
        } else if (command == "text") {
            std::string typed = reader.TakeQuoted();
            reader.ExpectEnd("the quoted text");
            scripted.event = InputEvent::Typed(std::move(typed));
            script.events_.push_back(scripted);
        } else {
            reader.FailWith(std::string("expected ") + kCommands + ", got '" + command + "'");
        }
    }
    return script;
}

ReplayScript ReplayScript::Load(const std::filesystem::path& path) {
    std::error_code error;
    // On some systems a folder can be opened as a stream and fails only when read, so it is caught
    // first for a clear message. The overload with an error code does not throw; if the query
    // itself fails, the open below reports the problem.
    if (std::filesystem::is_directory(path, error)) {
        ThrowReplayError(path.string() + ": cannot read the replay file: it is a folder");
    }
    // Cleared so that a value left by an earlier call is not blamed for this open. If the open
    // sets no cause, the message goes without one.
    errno = 0;
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        // Saved at once, since building the message may make calls that change errno.
        const int cause = errno;
        ThrowReplayError(
            path.string() + ": cannot open the replay file" +
            (cause != 0 ? ": " + std::generic_category().message(cause) : std::string()));
    }
    std::ostringstream text;
    try {
        text << file.rdbuf();
    } catch (const std::ios_base::failure&) {
        ThrowReplayError(path.string() + ": cannot read the replay file");
    }
    // The file's own state is tested and not that of text: with an empty file the insertion sets
    // the fail bit on text, yet that is simply a script without events.
    if (file.bad()) ThrowReplayError(path.string() + ": cannot read the replay file");
    return Parse(text.str(), path.string());
}

// Always writes the frame form, never seconds, and adds no line end. Frame 20 with KeyDown of
// LeftShift gives "20 keydown left shift". The button is written even when it is 0.
std::string ReplayScript::FormatLine(long frame, const InputEvent& event) {
    std::string line = std::to_string(frame) + " ";
    switch (event.type) {
        case InputEvent::Type::PointerMove:
            line += "move ";
            AppendNumber(line, event.position.x);
            line += ' ';
            AppendNumber(line, event.position.y);
            break;
        case InputEvent::Type::PointerPress:
            line += "press " + std::to_string(event.button);
            break;
        case InputEvent::Type::PointerRelease:
            line += "release " + std::to_string(event.button);
            break;
        case InputEvent::Type::KeyDown:
            line += "keydown " + std::string(KeyName(event.key));
            break;
        case InputEvent::Type::KeyUp:
            line += "keyup " + std::string(KeyName(event.key));
            break;
        case InputEvent::Type::Text:
            line += "text ";
            AppendQuoted(line, event.text);
            break;
    }
    return line;
}

}  // namespace tv
