// The small rich-text dialect of our labels: colour spans and inline sprites.
#include <array>
#include <optional>
#include <string_view>

#include "platform/engine/ui.h"

namespace engine {
namespace {

// Strips spaces only; tabs and line breaks stay. The result is a view into the caller's text.
std::string_view trim(std::string_view s) {
    while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
    while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
    return s;
}

// Removes one pair of matching quotes after trimming. Spaces inside the quotes are kept, and a
// lone or mismatched quote is left in place.
std::string_view unquote(std::string_view s) {
    s = trim(s);
    if (s.size() >= 2 && (s.front() == '"' || s.front() == '\'') && s.back() == s.front())
        return s.substr(1, s.size() - 2);
    return s;
}

std::optional<int> hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return std::nullopt;
}

// Accepts #RRGGBB, #RRGGBBAA or one of the names below, quoted or not. Names must match in lower
// case, while hex digits may be either case. Anything else gives nullopt, which makes the caller
// show the tag as text.
std::optional<glm::vec4> parseColor(std::string_view value) {
    value = unquote(value);
    if (!value.empty() && value.front() == '#') {
        value.remove_prefix(1);
        if (value.size() != 6 && value.size() != 8) return std::nullopt;
        // Starts at 1 so that six digits leave alpha opaque: #FF8000 gives 1, 128/255 (about
        // 0.502), 0 and 1.
        glm::vec4 colour(1.0f);
        for (std::size_t i = 0; i < value.size(); i += 2) {
            // The length check above makes the digits come in pairs, so i + 1 stays in range.
            auto high = hexDigit(value[i]), low = hexDigit(value[i + 1]);
            if (!high || !low) return std::nullopt;
            colour[static_cast<int>(i / 2)] = static_cast<float>(*high * 16 + *low) / 255.0f;
        }
        return colour;
    }
    struct Named {
        std::string_view name;
        glm::vec4 colour;
    };
    static const std::array<Named, 8> named{{
        {"white", {1, 1, 1, 1}},
        {"black", {0, 0, 0, 1}},
        {"red", {1, 0, 0, 1}},
        {"green", {0, 1, 0, 1}},
        {"blue", {0, 0, 1, 1}},
        {"yellow", {1, 0.92f, 0.016f, 1}},
        {"orange", {1, 0.5f, 0, 1}},
        {"grey", {0.5f, 0.5f, 0.5f, 1}},
    }};
    for (const auto& n : named)
        if (n.name == value) return n.colour;
    return std::nullopt;
}

// The sprite a tag names: <sprite=3>, <sprite name="cash">, <sprite name=cash>.
std::optional<std::string> spriteName(std::string_view tag) {
    if (tag.rfind("sprite", 0) != 0) return std::nullopt;
    std::string_view rest = tag.substr(6);
    if (!rest.empty() && rest.front() == '=') {
        const std::string_view value = unquote(rest.substr(1));
        // A value with a space in it is not taken as the short form, so a tag such as sprite=3
        // name=cash falls through to the name= search and yields cash.
        if (!value.empty() && value.find(' ') == std::string_view::npos) return std::string(value);
    }
    const auto name = rest.find("name=");
    // The name= must open the rest or follow a space, so that the tail of a longer attribute such
    // as filename= is not taken for it.
    if (name == std::string_view::npos || (name > 0 && rest[name - 1] != ' ')) return std::nullopt;
    std::string_view value = rest.substr(name + 5);
    if (!value.empty() && (value.front() == '"' || value.front() == '\'')) {
        // Only the same kind of quote closes the value, so the other kind may appear inside it. An
        // unclosed quote rejects the tag.
        const auto close = value.find(value.front(), 1);
        if (close == std::string_view::npos) return std::nullopt;
        value = value.substr(1, close - 1);
    } else {
        value = value.substr(0, value.find(' '));
    }
    if (value.empty()) return std::nullopt;
    return std::string(value);
}

}  // namespace

// Splits the text into runs of one colour each, with sprites as runs of their own. For example,
// a<color=red>b</color>c gives three runs: a in the base colour, b in red, c in the base colour.
// Tags that are not understood stay visible as text.
std::vector<TextRun> parseRichText(const std::string& text, glm::vec4 baseColor) {
    std::vector<TextRun> runs;
    // A stack of open colour spans whose back is the current colour. The base colour at the bottom
    // is never popped, so back() is always valid.
    std::vector<glm::vec4> colours{baseColor};
    auto appendText = [&](std::string_view piece) {
        if (piece.empty()) return;
        // Extends the last run when it is text of the same colour, so pieces split around a stray
        // '<' join again. A sprite in between forces a new run.
        if (runs.empty() || runs.back().kind != TextRun::Kind::Text || runs.back().color != colours.back())
            runs.push_back(TextRun{TextRun::Kind::Text, {}, {}, colours.back()});
        runs.back().text += piece;
    };

    const std::string_view all(text);
    std::size_t at = 0;
    while (at < all.size()) {
        const std::size_t open = all.find('<', at);
        if (open == std::string_view::npos) {
            appendText(all.substr(at));
            break;
        }
        appendText(all.substr(at, open - at));
        const std::size_t close = all.find('>', open + 1);
        // With no '>' left, no later tag can be complete either, so the rest is text.
        if (close == std::string_view::npos) {
            appendText(all.substr(open));
            break;
        }
        const std::string_view tag = trim(all.substr(open + 1, close - open - 1));
        bool understood = true;
        if (tag.rfind("color=", 0) == 0) {
            if (auto colour = parseColor(tag.substr(6)))
                colours.push_back(*colour);
            else
                understood = false;
        } else if (tag == "/color") {
            // A surplus closing tag is swallowed without effect.
            if (colours.size() > 1) colours.pop_back();
        } else if (auto sprite = spriteName(tag)) {
            runs.push_back(TextRun{TextRun::Kind::Sprite, {}, std::move(*sprite), colours.back()});
        } else {
            understood = false;
        }
        if (understood) {
            at = close + 1;
        } else {
            // Not markup we know: the '<' is text, and scanning goes on after it.
            appendText(all.substr(open, 1));
            // Steps past the '<' only, not the whole tag, because a real tag may begin before the
            // '>' found. In <<color=red> the first '<' becomes text and the colour tag is then
            // recognised.
            at = open + 1;
        }
    }
    return runs;
}

}  // namespace engine
