#include "content/CarCatalogue.h"

#include <array>

#include "content/generated/CarModels.h"

namespace content {

namespace {

constexpr std::array<CarEntry, generated::kCarModelCount> kCars{{
    {"MONARCH", "A sedan that does everything well"},
    {"SPARROW", "A light hatchback, quick off the line"},
    {"STILETTO", "A low coupe with a wing to keep it down"},
    {"HAULER", "A pickup that shrugs off the rough"},
    {"COURIER", "A tall van that holds its lane"},
    {"RANGER", "An SUV with a bull bar up front"},
    {"ARROW", "An open-wheel racer, all nose and wings"},
    {"BRUISER", "A fastback with a scoop on the hood"},
    {"DUSTER", "A buggy in a roll cage, spare on the back"},
    {"PHANTOM", "A wedge with air intakes and a ducktail"},
}};

}  // namespace

const CarEntry& carEntry(int bodyId) {
    const int count = static_cast<int>(kCars.size());
    return kCars[static_cast<std::size_t>(((bodyId % count) + count) % count)];
}

}  // namespace content
