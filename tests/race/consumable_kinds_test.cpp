// The consumables table: each kind saves its stock and its hint under keys of its own, so a new row that
// forgets one, or borrows another's, fails here rather than overwriting a player's count.
#include <gtest/gtest.h>

#include <set>
#include <string>
#include <string_view>

#include "race/ConsumableKinds.h"

namespace {

TEST(ConsumableKinds, EveryKindSavesUnderKeysOfItsOwn) {
    std::set<std::string_view> keys;
    for (const ConsumableKind& kind : consumableKinds()) {
        SCOPED_TRACE(std::string(kind.name));
        for (const GameData::Key& key : {kind.stock, kind.emptyHintSeen}) {
            EXPECT_FALSE(key.name.empty());
            EXPECT_TRUE(keys.insert(key.name).second) << key.name << " is another kind's too";
        }
    }
}

}  // namespace
