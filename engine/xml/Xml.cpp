/*
 * Parses XML with pugixml and hands out light views of its elements. Files and in-memory text
 * share one path: a size check, the parse, then a walk that counts elements and depth; a failure
 * at any step leaves an empty tree and a message. Views hold a raw node pointer and the address of
 * their XmlDocument, whose kept source text turns byte offsets into lines, so take root() once the
 * document is in its final place.
 */
#include "engine/xml/Xml.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/store/RegularFile.h"

namespace zorvath::engine {

namespace {
// Rebuilds a pugixml handle from the untyped pointer a view stores; the handle's constructor wants
// a mutable pointer, hence the const_cast.
pugi::xml_node nodeOf(const void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}

// The first element that passes a limit, walked without recursion so that depth itself cannot hurt.
std::string checkShape(const pugi::xml_document& doc, const XmlLimits& limits, pugi::xml_node& culprit) {
    // `depth` counts the ancestor elements of `node`: the root has 0, so with maxDepth 64 an
    // element at depth 63 passes and one at 64 is refused.
    std::size_t elements = 0, depth = 0;
    pugi::xml_node node = doc.first_child();
    while (node) {
        if (node.type() == pugi::node_element) {
            if (++elements > limits.maxElements) {
                culprit = node;
                return "more than " + std::to_string(limits.maxElements) + " elements";
            }
            if (depth + 1 > limits.maxDepth) {
                culprit = node;
                return "elements nested deeper than " + std::to_string(limits.maxDepth) + " levels";
            }
        }
        if (node.first_child()) {
            node = node.first_child();
            ++depth;
            continue;
        }
        // Climbs to the nearest ancestor that has a next sibling. Running out of siblings at depth
        // 0 means the whole tree has been walked.
        while (node && !node.next_sibling()) {
            node = node.parent();
            if (depth == 0) return {};
            --depth;
        }
        if (node) node = node.next_sibling();
    }
    return {};
}
}  // namespace

std::string XmlElement::name() const { return valid() ? nodeOf(node_).name() : std::string(); }

// An attribute present but empty gives an empty string, an absent one nullopt; of duplicates the
// first wins.
std::optional<std::string> XmlElement::attribute(std::string_view name) const {
    if (!valid()) return std::nullopt;
    for (pugi::xml_attribute a = nodeOf(node_).first_attribute(); a; a = a.next_attribute()) {
        if (name == a.name()) return std::string(a.value());
    }
    return std::nullopt;
}

std::vector<XmlElement> XmlElement::children() const {
    std::vector<XmlElement> out;
    if (!valid()) return out;
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling()) {
        if (c.type() == pugi::node_element) out.push_back(XmlElement(c.internal_object(), doc_));
    }
    return out;
}

std::string XmlElement::text() const {
    std::string out;
    if (!valid()) return out;
    for (pugi::xml_node c = nodeOf(node_).first_child(); c; c = c.next_sibling()) {
        // Text inside child elements is not gathered: x, then a child holding y, then z reads as
        // "xz".
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

int XmlElement::line() const {
    if (!valid() || doc_ == nullptr) return 0;
    return doc_->lineOf(nodeOf(node_).offset_debug());
}

XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::parseFile(const std::string& path, const XmlLimits& limits) {
    const FileText file = readRegularFile(path, limits.maxBytes, "the file");
    if (!file.ok()) {
        XmlDocument d;
        d.error_ = file.error;
        return d;
    }
    return parseText(file.text, limits);
}

XmlDocument XmlDocument::parseText(std::string_view text, const XmlLimits& limits) {
    XmlDocument d;
    if (text.size() > limits.maxBytes) {
        d.error_ = "a document larger than " + describeBytes(limits.maxBytes);
        return d;
    }
    // Stored before parsing because the error message below already needs it to find the line.
    d.source_.assign(text);
    pugi::xml_parse_result r = d.doc_->load_buffer(d.source_.data(), d.source_.size(),
                                                   pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        d.error_ = "not a valid XML document (line " + std::to_string(d.lineOf(r.offset)) +
                   "): " + r.description();
        // pugixml keeps what it had parsed before the error; clearing it makes root() invalid
        // after a failure.
        d.doc_->reset();
        return d;
    }
    pugi::xml_node culprit;
    if (const std::string passed = checkShape(*d.doc_, limits, culprit); !passed.empty()) {
        // The culprit points into the tree, so its line has to be read before the reset.
        d.error_ = "a document of " + passed + " (line " + std::to_string(d.lineOf(culprit.offset_debug())) + ")";
        d.doc_->reset();
    }
    return d;
}

XmlElement XmlDocument::root() const {
    pugi::xml_node r = doc_->document_element();
    return r ? XmlElement(r.internal_object(), this) : XmlElement();
}

int XmlDocument::lineOf(std::ptrdiff_t offset) const {
    if (offset < 0) return 0;
    auto end = source_.begin() + std::min<std::ptrdiff_t>(offset, std::ssize(source_));
    return 1 + static_cast<int>(std::count(source_.begin(), end, '\n'));
}

}  // namespace zorvath::engine
