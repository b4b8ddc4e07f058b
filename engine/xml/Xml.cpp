/*
 * Wraps pugixml behind two small types. A document owns the parsed tree and a copy of its source
 * text; an element is only a node pointer plus the address of its document. Line numbers are
 * worked out on demand by counting the newlines in that copy before a node's offset.
 */
#include "engine/xml/Xml.h"

#include <algorithm>
#include <fstream>
#include <sstream>

#include <pugixml.hpp>

namespace zorvath::engine {

namespace {
pugi::xml_node nodeOf(const void* p) {
    return pugi::xml_node(static_cast<pugi::xml_node_struct*>(const_cast<void*>(p)));
}
}  // namespace

std::string XmlElement::name() const { return valid() ? nodeOf(node_).name() : std::string(); }

// A missing attribute gives nullopt, an empty one an empty string.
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
        // With `a<b>x</b>c` the result is "ac": the x belongs to the child element.
        if (c.type() == pugi::node_pcdata || c.type() == pugi::node_cdata) out += c.value();
    }
    return out;
}

int XmlElement::line() const {
    if (!valid() || doc_ == nullptr) return 0;
    return doc_->lineOf(nodeOf(node_).offset_debug());
}

// These are defined here because unique_ptr needs the complete pugixml type, which the header only
// declares.
XmlDocument::XmlDocument() : doc_(std::make_unique<pugi::xml_document>()) {}
XmlDocument::~XmlDocument() = default;
XmlDocument::XmlDocument(XmlDocument&&) noexcept = default;
XmlDocument& XmlDocument::operator=(XmlDocument&&) noexcept = default;

XmlDocument XmlDocument::parseFile(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        XmlDocument d;
        d.error_ = "cannot open " + path;
        return d;
    }
    std::ostringstream ss;
    ss << in.rdbuf();
    return parseText(ss.str());
}

XmlDocument XmlDocument::parseText(std::string_view text) {
    XmlDocument d;
    d.source_.assign(text);
    // load_buffer parses its own copy, so source_ stays unchanged for lineOf().
    pugi::xml_parse_result r = d.doc_->load_buffer(d.source_.data(), d.source_.size(),
                                                   pugi::parse_default, pugi::encoding_auto);
    if (!r) {
        d.error_ = "not a valid XML document (line " + std::to_string(d.lineOf(r.offset)) +
                   "): " + r.description();
        // A failed parse can leave a partial tree; clearing it makes root() invalid.
        d.doc_->reset();
    }
    return d;
}

// The element stores this document's address, so take it after the document has been moved to its
// final place.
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
