#pragma once
// What the garage and the new-car popup say about each car body: its name and
// one line about it, in the order of the body models.
#include <string_view>

namespace content {

struct CarEntry {
    std::string_view name;
    std::string_view description;
};

// Ids past the list fold into it, as the body models do.
const CarEntry& carEntry(int bodyId);

}  // namespace content
