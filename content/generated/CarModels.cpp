#include "content/generated/CarModels.h"

#include <cmath>
#include <numbers>
#include <string>

#include <glm/gtc/matrix_transform.hpp>

#include "content/generated/MeshBuilder.h"

namespace content::generated {

namespace {

const glm::vec4 kPaint{1.0f, 1.0f, 1.0f, 1.0f};  // the material's colour shows as it is
// The colours from here on go only into the details builder. Shell parts use white alone, so the
// paint tints the shell and leaves glass and trim as they are.
const glm::vec4 kGlass{0.08f, 0.11f, 0.16f, 1.0f};
const glm::vec4 kHeadlight{1.0f, 0.96f, 0.8f, 1.0f};
const glm::vec4 kTaillight{0.85f, 0.06f, 0.05f, 1.0f};
const glm::vec4 kTrim{0.09f, 0.09f, 0.1f, 1.0f};
const glm::vec4 kChrome{0.75f, 0.77f, 0.8f, 1.0f};

using Sections = std::vector<LoftSection>;

// Lights and bumpers common to the road cars: at the nose z and tail z, at a height.
void lightsAndBumpers(MeshBuilder& d, float nose, float tail, float halfWidth, float lightY) {
    // Boxes take a centre and a full size. With a half width of 0.82 a headlight is centred at x
    // 0.60 and covers 0.44 to 0.76, inside the body's edge. In z it reaches from 0.02 behind the
    // nose to 0.04 ahead of it, so its face is not buried in the bodywork.
    for (float side : {-1.0f, 1.0f}) {
        d.box({side * (halfWidth - 0.22f), lightY, nose + 0.01f}, {0.32f, 0.12f, 0.06f}, kHeadlight);
        d.box({side * (halfWidth - 0.2f), lightY, tail - 0.01f}, {0.3f, 0.12f, 0.06f}, kTaillight);
    }
    // The bumper height is fixed whatever lightY is, while the width follows the body: 1.54 for a
    // half width of 0.82. Bumpers stick out 0.07, further than the lights.
    d.box({0.0f, 0.32f, nose + 0.02f}, {halfWidth * 2.0f - 0.1f, 0.16f, 0.1f}, kTrim);
    d.box({0.0f, 0.32f, tail - 0.02f}, {halfWidth * 2.0f - 0.1f, 0.16f, 0.1f}, kTrim);
}

// A glass house with a painted roof plate on top.
void cabin(MeshBuilder& shell, MeshBuilder& details, const Sections& glass, float roofInset = 0.04f) {
    details.loft(glass, kGlass);
    Sections roof;
    // Each plate section reaches from 0.02 below the glass top to 0.05 above it, so the two
    // overlap without a gap. With four glass sections the plate is lofted from index 1 to index 2;
    // fewer than four would leave it no proper length.
    for (const LoftSection& s : glass)
        roof.push_back({s.z, s.halfWidth - roofInset, s.top - 0.02f, s.top + 0.05f, 0.3f});
    // The roof plate spans only the flat middle of the glass house.
    shell.loft({roof[1], roof[roof.size() - 2]}, kPaint);
}

void sedan(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.1f, 0.84f, 0.25f, 0.85f, 0.25f},
            {-1.6f, 0.88f, 0.22f, 0.9f, 0.2f},
            {1.2f, 0.88f, 0.22f, 0.82f, 0.2f},
            {2.1f, 0.82f, 0.25f, 0.66f, 0.3f}},
           kPaint);
    cabin(s, d,
          {{-1.3f, 0.74f, 0.8f, 1.05f, 0.3f},
           {-0.9f, 0.7f, 0.8f, 1.38f, 0.3f},
           {0.2f, 0.7f, 0.8f, 1.38f, 0.3f},
           {0.95f, 0.78f, 0.76f, 0.95f, 0.3f}});
    lightsAndBumpers(d, 2.1f, -2.1f, 0.82f, 0.58f);
}

void hatchback(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-1.85f, 0.84f, 0.25f, 0.95f, 0.25f}, {1.1f, 0.86f, 0.22f, 0.86f, 0.2f}, {1.9f, 0.82f, 0.25f, 0.68f, 0.3f}},
           kPaint);
    cabin(s, d,
          {{-1.8f, 0.76f, 0.9f, 1.45f, 0.25f},
           {-1.5f, 0.74f, 0.9f, 1.5f, 0.3f},
           {0.1f, 0.72f, 0.86f, 1.5f, 0.3f},
           {0.9f, 0.8f, 0.8f, 0.92f, 0.3f}});
    lightsAndBumpers(d, 1.9f, -1.85f, 0.82f, 0.62f);
}

void coupe(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.1f, 0.9f, 0.22f, 0.78f, 0.3f},
            {-1.2f, 0.94f, 0.2f, 0.8f, 0.35f},
            {1.0f, 0.92f, 0.2f, 0.7f, 0.35f},
            {2.15f, 0.8f, 0.22f, 0.48f, 0.4f}},
           kPaint);
    cabin(s, d,
          {{-1.2f, 0.72f, 0.72f, 0.9f, 0.35f},
           {-0.7f, 0.68f, 0.72f, 1.15f, 0.35f},
           {0.1f, 0.66f, 0.7f, 1.15f, 0.35f},
           {0.8f, 0.76f, 0.66f, 0.8f, 0.35f}});
    // Rear wing on two struts.
    for (float side : {-0.5f, 0.5f}) d.box({side, 0.92f, -1.85f}, {0.08f, 0.3f, 0.12f}, kTrim);
    d.box({0.0f, 1.1f, -1.9f}, {1.8f, 0.06f, 0.4f}, kTrim);
    lightsAndBumpers(d, 2.15f, -2.1f, 0.84f, 0.42f);
}

void pickup(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.2f, 0.9f, 0.3f, 0.95f, 0.15f}, {1.3f, 0.92f, 0.3f, 1.0f, 0.15f}, {2.2f, 0.9f, 0.3f, 0.9f, 0.25f}},
           kPaint);
    cabin(s, d,
          {{-0.4f, 0.86f, 0.95f, 1.72f, 0.15f},
           {-0.3f, 0.86f, 0.95f, 1.75f, 0.2f},
           {0.8f, 0.84f, 0.95f, 1.72f, 0.2f},
           {1.2f, 0.88f, 0.92f, 1.02f, 0.2f}});
    // The load bed: an open box behind the cab.
    d.box({0.0f, 0.97f, -1.3f}, {1.6f, 0.06f, 1.6f}, kTrim);
    for (float side : {-1.0f, 1.0f}) s.box({side * 0.86f, 1.15f, -1.3f}, {0.08f, 0.35f, 1.75f}, kPaint);
    s.box({0.0f, 1.15f, -2.16f}, {1.8f, 0.35f, 0.08f}, kPaint);
    d.box({0.0f, 0.62f, 2.22f}, {1.4f, 0.3f, 0.06f}, kChrome);  // grille
    lightsAndBumpers(d, 2.2f, -2.2f, 0.9f, 0.8f);
}

void van(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.2f, 0.9f, 0.3f, 2.0f, 0.12f},
            {1.2f, 0.92f, 0.3f, 2.0f, 0.15f},
            {1.7f, 0.9f, 0.3f, 1.35f, 0.2f},
            {2.2f, 0.86f, 0.3f, 0.95f, 0.25f}},
           kPaint);
    // Windscreen and side windows set on the shell.
    d.loft({{1.05f, 0.93f, 1.3f, 1.85f, 0.15f}, {1.62f, 0.93f, 1.3f, 1.4f, 0.2f}}, kGlass);
    for (float side : {-1.0f, 1.0f}) d.box({side * 0.92f, 1.6f, -0.4f}, {0.04f, 0.45f, 2.4f}, kGlass);
    d.box({0.0f, 1.55f, -2.21f}, {1.4f, 0.45f, 0.04f}, kGlass);  // rear window
    lightsAndBumpers(d, 2.2f, -2.2f, 0.86f, 0.72f);
}

void suv(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.15f, 0.92f, 0.35f, 1.08f, 0.2f}, {1.4f, 0.94f, 0.35f, 1.08f, 0.2f}, {2.15f, 0.9f, 0.35f, 0.92f, 0.25f}},
           kPaint);
    cabin(s, d,
          {{-2.05f, 0.84f, 1.05f, 1.72f, 0.15f},
           {-1.9f, 0.84f, 1.05f, 1.78f, 0.2f},
           {0.6f, 0.84f, 1.05f, 1.78f, 0.2f},
           {1.35f, 0.88f, 1.02f, 1.12f, 0.2f}});
    // Roof rails.
    for (float side : {-0.6f, 0.6f}) d.box({side, 1.9f, -0.6f}, {0.06f, 0.06f, 2.2f}, kTrim);
    d.box({0.0f, 0.5f, 2.2f}, {1.5f, 0.3f, 0.14f}, kTrim);  // bull bar
    lightsAndBumpers(d, 2.15f, -2.15f, 0.9f, 0.85f);
}

void formula(MeshBuilder& s, MeshBuilder& d) {
    // A narrow nose, side pods and an open cockpit.
    s.loft({{-2.0f, 0.4f, 0.18f, 0.8f, 0.3f},
            {-0.8f, 0.45f, 0.15f, 0.85f, 0.3f},
            {0.8f, 0.32f, 0.18f, 0.6f, 0.35f},
            {2.2f, 0.18f, 0.2f, 0.38f, 0.4f}},
           kPaint);
    for (float side : {-1.0f, 1.0f}) s.box({side * 0.62f, 0.4f, -0.3f}, {0.36f, 0.42f, 1.4f}, kPaint);
    d.box({0.0f, 0.86f, -0.25f}, {0.42f, 0.1f, 0.7f}, kTrim);     // cockpit rim
    d.coneY({0.0f, 0.8f, -0.2f}, 0.17f, 0.14f, 0.22f, 8, kTrim);  // helmet
    d.box({0.0f, 0.24f, 2.2f}, {1.9f, 0.05f, 0.4f}, kTrim);       // front wing
    d.box({0.0f, 1.15f, -1.95f}, {1.6f, 0.08f, 0.45f}, kTrim);    // rear wing
    for (float side : {-0.7f, 0.7f}) d.box({side, 0.95f, -1.95f}, {0.05f, 0.42f, 0.5f}, kTrim);
    d.box({0.0f, 0.9f, -1.9f}, {0.1f, 0.4f, 0.1f}, kTrim);
}

void muscle(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.25f, 0.9f, 0.25f, 0.82f, 0.15f},
            {-1.5f, 0.95f, 0.22f, 0.88f, 0.15f},
            {1.4f, 0.95f, 0.22f, 0.86f, 0.15f},
            {2.25f, 0.92f, 0.25f, 0.78f, 0.15f}},
           kPaint);
    // Fastback: the glass runs down to the tail.
    cabin(s, d,
          {{-1.9f, 0.8f, 0.85f, 0.92f, 0.3f},
           {-0.8f, 0.74f, 0.85f, 1.3f, 0.3f},
           {0.1f, 0.74f, 0.85f, 1.3f, 0.3f},
           {0.7f, 0.82f, 0.82f, 0.9f, 0.3f}});
    s.box({0.0f, 0.95f, 1.3f}, {0.6f, 0.14f, 0.8f}, kPaint);  // hood scoop
    d.box({0.0f, 0.94f, 1.72f}, {0.5f, 0.1f, 0.04f}, kTrim);
    for (float stripe : {-0.22f, 0.22f}) d.box({stripe, 0.885f, 0.0f}, {0.14f, 0.02f, 4.3f}, kChrome);
    lightsAndBumpers(d, 2.25f, -2.25f, 0.92f, 0.62f);
}

void buggy(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-1.7f, 0.7f, 0.3f, 0.75f, 0.3f}, {0.6f, 0.72f, 0.3f, 0.72f, 0.3f}, {1.9f, 0.55f, 0.35f, 0.55f, 0.4f}},
           kPaint);
    // The roll cage: four posts and a roof frame.
    for (float x : {-0.6f, 0.6f})
        for (float z : {-1.0f, 0.5f}) d.box({x, 1.15f, z}, {0.08f, 0.8f, 0.08f}, kTrim);
    for (float x : {-0.6f, 0.6f}) d.box({x, 1.55f, -0.25f}, {0.08f, 0.08f, 1.58f}, kTrim);
    for (float z : {-1.0f, 0.5f}) d.box({0.0f, 1.55f, z}, {1.28f, 0.08f, 0.08f}, kTrim);
    d.box({0.0f, 0.85f, -0.3f}, {0.5f, 0.2f, 0.6f}, kTrim);     // seat
    d.cylinderX({0.0f, 0.8f, -1.85f}, 0.3f, 0.12f, 10, kTrim);  // spare wheel
    for (float side : {-1.0f, 1.0f}) d.box({side * 0.3f, 1.62f, 0.5f}, {0.22f, 0.16f, 0.08f}, kHeadlight);
}

void wedge(MeshBuilder& s, MeshBuilder& d) {
    s.loft({{-2.15f, 0.95f, 0.2f, 1.0f, 0.3f},
            {-1.2f, 0.98f, 0.18f, 1.0f, 0.35f},
            {0.6f, 0.96f, 0.18f, 0.72f, 0.4f},
            {2.2f, 0.85f, 0.2f, 0.4f, 0.45f}},
           kPaint);
    d.loft({{-1.0f, 0.6f, 0.9f, 1.02f, 0.4f},
            {-0.5f, 0.62f, 0.9f, 1.22f, 0.4f},
            {0.2f, 0.6f, 0.85f, 1.14f, 0.4f},
            {0.9f, 0.62f, 0.7f, 0.78f, 0.4f}},
           kGlass);
    for (float side : {-1.0f, 1.0f}) d.box({side * 0.96f, 0.55f, -0.6f}, {0.06f, 0.25f, 0.8f}, kTrim);  // air intakes
    d.box({0.0f, 1.04f, -2.0f}, {1.9f, 0.05f, 0.3f}, kTrim);                                            // ducktail
    lightsAndBumpers(d, 2.2f, -2.15f, 0.85f, 0.32f);
}

using Shape = void (*)(MeshBuilder&, MeshBuilder&);
// The position in this table is the car's id, so reordering changes which body an id gives. A
// count larger than the list would leave null pointers to be called.
constexpr Shape kShapes[kCarModelCount] = {sedan, hatchback, coupe, pickup, van, suv, formula, muscle, buggy, wedge};

// In C++ the remainder keeps the sign of id, so the count is added before a second remainder: with
// a count of 10, -1 becomes 9 and 12 becomes 2. The count must be above zero.
int fold(int id, int count) { return ((id % count) + count) % count; }

}  // namespace

CarBodyModel carBodyModel(int id) {
    id = fold(id, kCarModelCount);
    const std::string name = "Car_" + std::to_string(id + 1);
    MeshBuilder shell(name + " shell"), details(name + " details");
    kShapes[id](shell, details);
    return {shell.build(), details.build()};
}

engine::MeshPtr wheelModel(int id) {
    id = fold(id, kWheelModelCount);
    struct Style {
        float radius, width, rim;  // rim as a share of the radius
        int spokes;
        glm::vec4 rimColour;
    };
    static constexpr Style kStyles[kWheelModelCount] = {
        {0.4f, 0.3f, 0.62f, 5, {0.78f, 0.8f, 0.84f, 1.0f}},    {0.38f, 0.28f, 0.6f, 0, {0.85f, 0.85f, 0.88f, 1.0f}},
        {0.4f, 0.32f, 0.7f, 6, {0.12f, 0.12f, 0.13f, 1.0f}},   {0.42f, 0.36f, 0.55f, 4, {0.95f, 0.95f, 0.95f, 1.0f}},
        {0.4f, 0.3f, 0.68f, 8, {0.85f, 0.68f, 0.2f, 1.0f}},    {0.39f, 0.26f, 0.72f, 3, {0.9f, 0.2f, 0.15f, 1.0f}},
        {0.41f, 0.34f, 0.58f, 10, {0.6f, 0.62f, 0.66f, 1.0f}}, {0.4f, 0.3f, 0.65f, 7, {0.2f, 0.45f, 0.9f, 1.0f}},
        {0.43f, 0.4f, 0.5f, 6, {0.95f, 0.8f, 0.1f, 1.0f}},     {0.38f, 0.28f, 0.74f, 12, {0.92f, 0.93f, 0.96f, 1.0f}},
    };
    const Style& st = kStyles[id];
    const glm::vec4 rubber{0.07f, 0.07f, 0.08f, 1.0f};
    MeshBuilder b("Tire_" + std::to_string(id + 1));
    const float half = st.width * 0.5f;
    b.cylinderX({0, 0, 0}, st.radius, half, 12, rubber);
    const float rim = st.radius * st.rim;
    // The rim face stands a little proud of the tyre on both sides.
    b.cylinderX({0, 0, 0}, rim, half + 0.01f, 12, st.spokes == 0 ? st.rimColour : rubber * 1.6f);
    for (int i = 0; i < st.spokes; ++i) {
        const float angle = 360.0f * static_cast<float>(i) / static_cast<float>(st.spokes);
        const std::size_t from = b.vertexCount();
        b.box({0.0f, rim * 0.5f, 0.0f}, {st.width + 0.04f, rim * 0.95f, rim * 0.22f}, st.rimColour);
        b.transformSince(from, glm::rotate(glm::mat4(1.0f), glm::radians(angle), glm::vec3(1, 0, 0)));
    }
    b.cylinderX({0, 0, 0}, rim * 0.25f, half + 0.03f, 8, st.rimColour * glm::vec4(0.8f, 0.8f, 0.8f, 1.0f));
    return b.build();
}

}  // namespace content::generated
