/*
 * Splits the body of a multipart request into its fields, keyed by name, so tests can check what
 * was uploaded. Parsing stops at the closing delimiter or at the first incomplete part, keeping
 * the parts read so far; without a boundary the result is empty.
 */
#pragma once

#include <map>
#include <string>

#include "tests/support/FakeHttpServer.h"

namespace zorvath::testing {

// One multipart field as the fake service received it.
struct ReceivedPart {
    std::string value;
    std::string fileName;
    std::string contentType;
};

inline std::map<std::string, ReceivedPart> parseMultipart(const FakeRequest& request) {
    std::map<std::string, ReceivedPart> parts;
    const std::string type = request.header("content-type");
    const size_t b = type.find("boundary=");
    if (b == std::string::npos) return parts;
    const std::string boundary = "--" + type.substr(b + 9);
    const std::string& body = request.body;
    size_t at = body.find(boundary);
    while (at != std::string::npos) {
        const size_t start = at + boundary.size();
        // A delimiter followed by `--` closes the whole body.
        if (body.compare(start, 2, "--") == 0) break;
        const size_t headEnd = body.find("\r\n\r\n", start);
        const size_t next = body.find("\r\n" + boundary, headEnd);
        if (headEnd == std::string::npos || next == std::string::npos) break;
        const std::string head = body.substr(start, headEnd - start);
        const auto quoted = [&head](const std::string& key) {
            // Finds the first match, and `filename="` also contains `name="`, so a part must give
            // its name before its file name.
            const size_t k = head.find(key + "=\"");
            if (k == std::string::npos) return std::string();
            const size_t from = k + key.size() + 2;
            return head.substr(from, head.find('"', from) - from);
        };
        ReceivedPart part;
        part.value = body.substr(headEnd + 4, next - headEnd - 4);
        part.fileName = quoted("filename");
        if (const size_t ct = head.find("Content-Type: "); ct != std::string::npos) {
            part.contentType = head.substr(ct + 14, head.find("\r\n", ct) - ct - 14);
        }
        // When a name repeats, the last part wins.
        parts[quoted("name")] = part;
        // Skips the line break so that `at` stands on the next delimiter, as the loop expects.
        at = next + 2;
    }
    return parts;
}

}  // namespace zorvath::testing
