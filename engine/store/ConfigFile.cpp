/*
 * Finds the player's settings file and turns its text into a list of key and value entries. read()
 * loads the whole file and hands it to parse(), which goes through it line by line. An unreadable
 * file or a malformed line becomes a sentence in `problems`, and the caller still gets a
 * ConfigFile it can use. lineProblem() words the messages for both parse() and problemAt(), so a
 * later complaint about a value reads the same.
 */
#include "engine/store/ConfigFile.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include "engine/store/DataPaths.h"

namespace zorvath::engine {

namespace fs = std::filesystem;

namespace {

std::string_view trimmed(std::string_view s) {
    // "\r" counts as blank because read() opens the file in binary: a line ending in "\r\n" would
    // otherwise keep the "\r" in its value.
    const auto first = s.find_first_not_of(" \t\r");
    if (first == std::string_view::npos) return {};
    const auto last = s.find_last_not_of(" \t\r");
    return s.substr(first, last - first + 1);
}

bool isKey(std::string_view key) {
    // all_of is true for an empty range, so the empty key of a line such as "= 5" needs its own
    // test.
    return !key.empty() && std::all_of(key.begin(), key.end(), [](char c) {
        return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' || c == '.' ||
               c == '-';
    });
}

// Appended: "\"" + a string makes GCC 12 warn falsely (-Wrestrict).
std::string quoted(std::string_view text) {
    std::string out = "\"";
    out += text;
    out += '"';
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
    // An empty path means that no home is known; read() takes it as a missing file.
    return home ? *home / ".config" / "zorvath" / "zorvath.conf" : fs::path();
}

ConfigFile ConfigFile::read(const fs::path& path) {
    ConfigFile none{path, {}, {}};
    if (path.empty()) return none;
    std::error_code ec;
    const bool exists = fs::exists(path, ec);
    // Only a definite "not there" is silent. When exists() itself fails, ec stays set and the test
    // below reports it.
    if (!ec && !exists) return none;
    std::ifstream in(path, std::ios::binary);
    // On Linux a folder can be opened as a stream without an error, so it is tested for
    // separately.
    if (ec || !in || fs::is_directory(path, ec)) {
        none.problems.push_back("Cannot read the configuration file " + path.string() + "; the defaults are used");
        return none;
    }
    std::ostringstream text;
    text << in.rdbuf();
    return parse(text.str(), path);
}

ConfigFile ConfigFile::parse(std::string_view text, fs::path path) {
    ConfigFile out{std::move(path), {}, {}};
    int lineNo = 0;
    while (!text.empty()) {
        const auto end = text.find('\n');
        // On a last line without "\n", `end` is npos and substr takes all that is left.
        const std::string_view raw = text.substr(0, end);
        text = end == std::string_view::npos ? std::string_view{} : text.substr(end + 1);
        // Counted before blank lines and remarks are skipped, so the number matches the one an
        // editor shows.
        ++lineNo;
        const std::string_view line = trimmed(raw);
        if (line.empty() || line.front() == '#') continue;
        // The first "=" splits the line: "a = b=c" gives the key "a" and the value "b=c".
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
        // An empty value is kept, and a repeated key adds another entry.
        out.entries.push_back({std::string(key), std::string(trimmed(line.substr(equals + 1))), lineNo});
    }
    return out;
}

std::string ConfigFile::problemAt(const ConfigEntry& entry, const std::string& why) const {
    return lineProblem(path, entry.line, why);
}

}  // namespace zorvath::engine
