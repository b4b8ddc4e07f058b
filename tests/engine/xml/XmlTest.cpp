/*
 * Checks XML parsing from text and from a file, on input that parses and input that does not. One
 * good document is walked from its root through the children, checking names, attributes, text,
 * order and line numbers. Failing text must give a message and an invalid root; for a file that is
 * not there, the message must name it.
 */
#include "engine/xml/Xml.h"

#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include "tests/support/TempDir.h"

namespace zorvath::engine {
namespace {

using ::testing::HasSubstr;

TEST(Xml, ElementsInOrderWithAttributesTextAndLines) {
    const XmlDocument doc = XmlDocument::parseText(
        "<?xml version=\"1.0\"?>\n"
        "<svg width=\"1650\">\n"
        "  <!-- a comment -->\n"
        "  <g id=\"ground\"><path d=\"M 0 0\"/></g>\n"
        "  <text>one <![CDATA[<two>]]> three</text>\n"
        "  <g id=\"empty\" d=\"\"/>\n"
        "</svg>\n");
    ASSERT_TRUE(doc.ok()) << doc.error();
    const XmlElement root = doc.root();
    EXPECT_EQ(root.name(), "svg");
    EXPECT_EQ(root.attribute("width"), "1650");
    EXPECT_EQ(root.attribute("height"), std::nullopt);
    // Lines count from 1 and the XML declaration takes the first, so svg is on 2.
    EXPECT_EQ(root.line(), 2);

    const std::vector<XmlElement> kids = root.children();
    ASSERT_EQ(kids.size(), 3u);  // the comment and the blanks are not elements
    EXPECT_EQ(kids[0].attribute("id"), "ground");
    EXPECT_EQ(kids[0].children().at(0).name(), "path");
    EXPECT_EQ(kids[0].line(), 4);
    // The CDATA section joins the text around it, its angle brackets kept as characters, not read
    // as a tag.
    EXPECT_EQ(kids[1].text(), "one <two> three");
    EXPECT_EQ(kids[2].attribute("d"), "");  // present but empty is not absent

    const XmlElement none;
    EXPECT_FALSE(none.valid());
    EXPECT_EQ(none.name(), "");
    EXPECT_TRUE(none.children().empty());
}

TEST(Xml, FailuresSayWhatAndWhere) {
    struct Case {
        const char* text;
        const char* says;
    } cases[] = {
        {"<svg>\n<g>\n</svg>", "line 3"},
        {"  <!-- only a comment -->  ", "not a valid XML document (line 1)"},
        {"<a></b>", "not a valid XML document"},
    };
    for (const Case& c : cases) {
        const XmlDocument doc = XmlDocument::parseText(c.text);
        EXPECT_FALSE(doc.ok()) << c.text;
        // Only a part of the message is compared, so the rest of its wording may change.
        EXPECT_THAT(doc.error(), HasSubstr(c.says)) << c.text;
        EXPECT_FALSE(doc.root().valid());
    }
    zorvath::testing::TempDir dir;
    const XmlDocument missing = XmlDocument::parseFile((dir / "Scene09.svg").string());
    EXPECT_THAT(missing.error(), HasSubstr("Scene09.svg"));
}

}  // namespace
}  // namespace zorvath::engine
