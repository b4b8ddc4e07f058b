/*
 * Reads a whole regular file into memory under a size limit. The file is opened first and then
 * examined through its descriptor, so the type and size belong to the very file that is read. Each
 * failure returns early with `error` set and `text` empty.
 */
#include "engine/store/RegularFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstring>

namespace zorvath::engine {

namespace {

// Closes the descriptor on every early return; copying is forbidden because two owners would close
// it twice.
class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) ::close(fd_);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return fd_; }

private:
    int fd_;
};

}  // namespace

std::string describeBytes(std::size_t bytes) {
    constexpr std::size_t kB = 1024, MB = 1024 * kB;
    // Larger units are used only when they divide evenly: 262144 gives "256 kB", but 1536 stays
    // "1536 bytes".
    if (bytes >= MB && bytes % MB == 0) return std::to_string(bytes / MB) + " MB";
    if (bytes >= kB && bytes % kB == 0) return std::to_string(bytes / kB) + " kB";
    return std::to_string(bytes) + " bytes";
}

FileText readRegularFile(const std::filesystem::path& path, std::size_t limitBytes, const std::string& what) {
    FileText out;
    const std::string named = what + " " + path.string();
    // Not blocking, so that opening a FIFO with no writer returns at once; the type check then refuses it.
    const Descriptor fd(::open(path.c_str(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY));
    if (fd.get() < 0) {
        // Only ENOENT counts as missing; a file that may not be opened is an error but not
        // missing.
        out.missing = errno == ENOENT;
        out.error = "cannot read " + named + ": " + std::strerror(errno);
        return out;
    }
    struct stat info {};
    if (::fstat(fd.get(), &info) != 0) {
        out.error = "cannot read " + named + ": " + std::strerror(errno);
        return out;
    }
    if (!S_ISREG(info.st_mode)) {
        out.error = named + " is not a regular file";
        return out;
    }
    const std::string tooLarge = named + " is larger than " + describeBytes(limitBytes);
    // Refuses a file already too large before its buffer is allocated.
    if (static_cast<unsigned long long>(info.st_size) > limitBytes) {
        out.error = tooLarge;
        return out;
    }
    // One byte more than the limit is asked for, to tell a file that grew past it.
    std::string text(static_cast<std::size_t>(info.st_size) + 1, '\0');
    std::size_t filled = 0;
    for (;;) {
        // A full buffer means the file grew after `fstat`. With a limit of 100 and a size of 10,
        // the buffer starts at 11 bytes and grows to 101; once those are filled, the loop stops
        // and the file is refused.
        if (filled == text.size()) {
            if (text.size() > limitBytes) break;
            text.resize(std::min(limitBytes + 1, text.size() * 2 + 4096));
        }
        const ssize_t got = ::read(fd.get(), text.data() + filled, text.size() - filled);
        // A signal interrupted the read before any byte arrived, so it is tried again.
        if (got < 0 && errno == EINTR) continue;
        if (got < 0) {
            out.error = "cannot read " + named + ": " + std::strerror(errno);
            return out;
        }
        // The end of the file. For a file that did not grow, the spare byte leaves room for the
        // read that finds it.
        if (got == 0) break;
        filled += static_cast<std::size_t>(got);
    }
    if (filled > limitBytes) {
        out.error = tooLarge;
        return out;
    }
    text.resize(filled);
    out.text = std::move(text);
    return out;
}

}  // namespace zorvath::engine
