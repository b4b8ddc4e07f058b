/*
 * Checks that the smallest document, one empty element, parses without error.
 */
#include <gtest/gtest.h>
#include "engine/xml/Xml.h"
TEST(Xml, Placeholder) { EXPECT_TRUE(zorvath::engine::XmlDocument::parseText("<a/>").ok()); }
