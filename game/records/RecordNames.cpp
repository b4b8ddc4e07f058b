/*
 * Names the store's boxes and counters by prefix, so level 3 has "level3" and "temp_level3".
 */
#include "game/records/RecordNames.h"

namespace zorvath {

std::string LevelRecordName(int level) { return "level" + std::to_string(level); }
std::string CounterKey(const PieceKind& kind) { return "material:" + std::string(kind.myName); }
std::string TempRecordName(int level) { return "temp_level" + std::to_string(level); }

}  // namespace zorvath
