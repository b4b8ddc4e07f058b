#pragma once

#include <cstddef>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace pugi {
class xml_document;
class xml_node;
}  // namespace pugi

namespace zorvath::engine {

class XmlDocument;

// What a document may hold before it is refused unread: bounds that keep a hostile file from filling the
// memory or the time of whoever reads it.
struct XmlLimits {
    std::size_t maxBytes = 4 * 1024 * 1024;
    std::size_t maxElements = 100000;
    std::size_t maxDepth = 64;
};

// A read-only view of one element of a parsed document. Valid while its XmlDocument lives.
class XmlElement {
public:
    XmlElement() = default;

    bool valid() const { return node_ != nullptr; }
    std::string name() const;
    std::optional<std::string> attribute(std::string_view name) const;
    // Child elements in document order; text, comments and other nodes are left out.
    std::vector<XmlElement> children() const;
    // The concatenated text of this element's own text children.
    std::string text() const;
    // 1-based line of the element's start in the source, 0 when unknown.
    int line() const;

private:
    friend class XmlDocument;
    XmlElement(const void* node, const XmlDocument* doc) : node_(node), doc_(doc) {}
    const void* node_ = nullptr;  // pugi::xml_node_struct
    const XmlDocument* doc_ = nullptr;
};

class XmlDocument {
public:
    XmlDocument();
    ~XmlDocument();
    XmlDocument(XmlDocument&&) noexcept;
    XmlDocument& operator=(XmlDocument&&) noexcept;

    // On failure the document is empty and `error()` says what is wrong, with the line. Only a regular file is
    // read.
    static XmlDocument parseFile(const std::string& path, const XmlLimits& limits = {});
    static XmlDocument parseText(std::string_view text, const XmlLimits& limits = {});

    bool ok() const { return error_.empty(); }
    const std::string& error() const { return error_; }
    XmlElement root() const;

private:
    friend class XmlElement;
    int lineOf(std::ptrdiff_t offset) const;
    std::unique_ptr<pugi::xml_document> doc_;
    std::string source_;  // kept so that element offsets can be turned into line numbers
    std::string error_;
};

}  // namespace zorvath::engine
