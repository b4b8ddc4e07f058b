/*
 * Walks a scene subtree depth first and gathers the picture files its images name, with a set to
 * spot repeats and a vector to keep the order.
 */
#include "engine/scene/PicturesIn.h"

#include <set>

#include "engine/scene/Group.h"
#include "engine/scene/Shapes.h"

namespace zorvath::engine {

namespace {

void collect(const DisplayObject& object, std::set<std::string>& seen, std::vector<std::string>& out) {
    if (const auto* image = dynamic_cast<const Image*>(&object)) {
        // `second` is true only when the file is new to the set: a, b, a comes out as a, b.
        if (!image->file.empty() && seen.insert(image->file).second) out.push_back(image->file);
    } else if (const auto* group = dynamic_cast<const Group*>(&object)) {
        for (const DisplayPtr& child : group->children()) collect(*child, seen, out);
    }
}

}  // namespace

std::vector<std::string> picturesIn(const DisplayObject& object) {
    std::set<std::string> seen;
    std::vector<std::string> out;
    collect(object, seen, out);
    return out;
}

}  // namespace zorvath::engine
