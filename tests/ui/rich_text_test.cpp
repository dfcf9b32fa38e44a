#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/engine/ui.h"

namespace {

using engine::TextRun;

// Runs written compactly: "text" for a white text run, "[name]" for a sprite,
// "text@r" for a run in pure red.
std::string describe(const std::vector<TextRun>& runs) {
    std::string out;
    for (const TextRun& run : runs) {
        if (!out.empty()) out += "|";
        if (run.kind == TextRun::Kind::Sprite) {
            out += "[" + run.sprite + "]";
            continue;
        }
        out += run.text;
        if (run.color == glm::vec4(1, 0, 0, 1))
            out += "@r";
        else if (run.color != glm::vec4(1))
            out += "@?";
    }
    return out;
}

TEST(RichText, ResolvesColoursAndSpritesAndKeepsUnknownMarkupAsText) {
    struct Case {
        std::string markup, runs;
    };
    const std::vector<Case> cases{
        {"250", "250"},
        {"<sprite name=\"cash\">250", "[cash]|250"},
        {"<sprite name=cash> 250", "[cash]| 250"},
        {"<sprite=0>x", "[0]|x"},
        {"a<color=#FF0000>b</color>c", "a|b@r|c"},
        {"<color=red>b<color=#ffffff>w</color>b</color>", "b@r|w|b@r"},
        {"<color=#FF000080>half</color>", "half@?"},
        {"1 < 2 and <b>bold</b>", "1 < 2 and <b>bold</b>"},
        {"<color=nonsense>x", "<color=nonsense>x"},
        {"tail <", "tail <"},
        {"</color>stray", "stray"},
    };
    // The base colour is white, which describe leaves unmarked, so text outside colour tags prints
    // bare.
    for (const auto& c : cases) EXPECT_EQ(describe(engine::parseRichText(c.markup, glm::vec4(1))), c.runs) << c.markup;
}

}  // namespace
