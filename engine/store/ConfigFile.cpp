/*
 * Finds the player's configuration file and turns its text into entries and messages. `read` gets
 * the whole text through `readRegularFile` and hands it to `parse`, which walks it line by line
 * and puts each line it cannot use into `problems` instead of stopping. Messages about single
 * lines all go through `lineProblem`, also those the game adds later with `problemAt`.
 */
#include "engine/store/ConfigFile.h"

#include <algorithm>
#include <cctype>

#include "engine/store/DataPaths.h"
#include "engine/store/RegularFile.h"

namespace zorvath::engine {

namespace fs = std::filesystem;

namespace {

// Carriage returns count as blanks, so a file with CRLF line ends reads like one with LF. The
// result is a view into the caller's text.
std::string_view trimmed(std::string_view s) {
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

// Comparing ranges directly keeps the answer independent of the locale and refuses every non-ASCII
// byte.
bool isKey(std::string_view key) {
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// Appended: "\"" + a string makes GCC 12 warn falsely (-Wrestrict). Cut short, so that a runaway line stays
// readable in the message.
std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += text.substr(0, CONFIG_QUOTE_LENGTH);
    // A text of exactly 60 bytes is quoted whole; one of 61 gives its first 60 and "...".
    out += text.size() <= CONFIG_QUOTE_LENGTH ? "\"" : "...\"";
    return out;
}

std::string lineProblem(const fs::path& path, int line, const std::string& why) {
    return path.string() + ", line " + std::to_string(line) + ": " + why + "; the line is ignored";
}

}  // namespace

fs::path ConfigFile::defaultPath(const std::function<const char*(const char*)>& getenv) {
    // A relative XDG_CONFIG_HOME is invalid and must be ignored.
    if (const char* xdg = getenv("XDG_CONFIG_HOME"); xdg && fs::path(xdg).is_absolute()) {
        return fs::path(xdg) / "zorvath" / "zorvath.conf";
    }
    const auto home = DataPaths::homeFolder(getenv);
    // Without a home folder the path is empty, which `read` takes as no file at all.
    return home ? *home / ".config" / "zorvath" / "zorvath.conf" : fs::path();
}

ConfigFile ConfigFile::read(const fs::path& path) {
    ConfigFile none{path, {}, {}};
    if (path.empty()) return none;
    const FileText file = readRegularFile(path, MAX_CONFIG_FILE_BYTES, "the configuration file");
    // Must come before the `ok` test: a missing file carries an error text too, and would
    // otherwise be reported to the player.
    if (file.missing) return none;
    if (!file.ok()) {
        std::string problem = file.error + "; the defaults are used";
        // The reader's messages start in lower case, but here one opens a sentence. The cast to
        // unsigned char is needed because `toupper` is undefined for negative values.
        problem[0] = static_cast<char>(std::toupper(static_cast<unsigned char>(problem[0])));
        none.problems.push_back(problem);
        return none;
    }
    return parse(file.text, path);
}

ConfigFile ConfigFile::parse(std::string_view text, fs::path path) {
    ConfigFile out{std::move(path), {}, {}};
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        const std::string_view raw = text.substr(0, end);
        // A last line without a newline is still read: `end` is npos, `raw` takes all that is
        // left, and the empty view ends the loop.
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before any line is skipped, so the number matches what an editor shows.
        ++lineNo;
        const std::string_view line = trimmed(raw);
        // "#" starts a comment only at the front of a line: "a = b # c" has the value "b # c".
        if (line.empty() || line.front() == '#') continue;
        // Tested after the comment check, so a comment may be longer than the limit. The length
        // includes the blanks around the line.
        if (raw.size() > MAX_CONFIG_LINE_LENGTH) {
            out.problems.push_back(lineProblem(out.path, lineNo,
                                               quoted(line) + " is longer than " +
                                                   std::to_string(MAX_CONFIG_LINE_LENGTH) + " characters"));
            continue;
        }
        // The first "=" divides the line, so "a = b=c" gives the key "a" and the value "b=c".
        const auto equals = line.find('=');
        if (equals == std::string_view::npos) {
            out.problems.push_back(lineProblem(out.path, lineNo, quoted(line) + " is not \"key = value\""));
            continue;
        }
        const std::string_view key = trimmed(line.substr(0, equals));
        if (!isKey(key)) {
            out.problems.push_back(lineProblem(out.path, lineNo,
                                               quoted(key) + " is not a key (letters, digits, \"_\", \".\" and \"-\")"));
            continue;
        }
        // Copied into strings, because the views die with the text that `read` holds. An empty
        // value is accepted, and a repeated key adds another entry.
        out.entries.push_back({std::string(key), std::string(trimmed(line.substr(equals + 1))), lineNo});
    }
    return out;
}

std::string ConfigFile::problemAt(const ConfigEntry& entry, const std::string& why) const {
    return lineProblem(path, entry.line, why);
}

}  // namespace zorvath::engine
