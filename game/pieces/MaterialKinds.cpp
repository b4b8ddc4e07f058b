/*
 * A linear search; the returned pointer refers to the static table and stays valid.
 */
#include "game/pieces/MaterialKinds.h"

namespace zorvath {

const MaterialKind* FindMaterialKind(int tool) {
    for (const MaterialKind& kind : kMaterialKinds) {
        if (kind.tool == tool) return &kind;
    }
    return nullptr;
}

}  // namespace zorvath
