#ifdef RACER_HAS_WINDOW
#include "tests/layout/layout_check.h"

#include <algorithm>
#include <sstream>

#include "engine/backend/gl/text_layout.h"
#include "platform/engine/input.h"
#include "platform/engine/ui.h"

namespace layout_check {

namespace {

using engine::ScreenRect;

constexpr float kSlack = 1.5f;  // pixels of rounding a rectangle may be off by

std::string describe(const ScreenRect& r) {
    std::ostringstream out;
    out << "[" << r.min.x << ".." << r.max.x << " x " << r.min.y << ".." << r.max.y << "]";
    return out.str();
}

std::string hex(char32_t c) {
    std::ostringstream out;
    out << std::hex << std::uppercase << static_cast<unsigned>(c);
    return out.str();
}

bool inside(const ScreenRect& inner, const ScreenRect& outer, float slack = kSlack) {
    return inner.min.x >= outer.min.x - slack && inner.min.y >= outer.min.y - slack &&
           inner.max.x <= outer.max.x + slack && inner.max.y <= outer.max.y + slack;
}

glm::vec2 overlap(const ScreenRect& a, const ScreenRect& b) {
    return glm::max(glm::vec2(0.0f), glm::min(a.max, b.max) - glm::max(a.min, b.min));
}

bool overlapping(const ScreenRect& a, const ScreenRect& b) {
    const glm::vec2 both = overlap(a, b);
    return both.x > kSlack && both.y > kSlack;
}

bool isWithin(const engine::Object& object, const engine::Object& ancestor) {
    for (const engine::Transform* t = &object.transform(); t; t = t->parent())
        if (&t->object() == &ancestor) return true;
    return false;
}

// A cover or a press area: something that spans the whole screen on purpose.
bool spansScreen(const ScreenRect& rect, const ScreenRect& screen) { return inside(screen, rect); }

bool seen(const engine::Graphic& graphic) {
    if (graphic.color.a <= 0.01f) return false;
    if (const auto* label = dynamic_cast<const engine::TextLabel*>(&graphic)) return !label->plainText().empty();
    return true;
}

bool sameRect(const ScreenRect& a, const ScreenRect& b) {
    return glm::all(glm::lessThanEqual(glm::abs(a.min - b.min), glm::vec2(kSlack))) &&
           glm::all(glm::lessThanEqual(glm::abs(a.max - b.max), glm::vec2(kSlack)));
}

// A panel drawn on a backing: a widget with an image child that fills it.
bool isFrame(engine::Object& object) {
    auto* widget = object.getComponent<engine::Widget>();
    if (!widget) return false;
    for (const engine::Transform* child : object.transform().children()) {
        engine::Object& backing = child->object();
        auto* image = backing.getComponent<engine::Image>();
        if (image && backing.activeSelf() && image->color.a > 0.01f && !backing.getComponent<engine::Button>() &&
            sameRect(image->screenRect(), widget->screenRect()))
            return true;
    }
    return false;
}

struct ShownButton {
    engine::Button* button;
    ScreenRect rect;
};

// The buttons a player can see: live ones, not press areas, and not behind a
// cover that a page or popup laid over the whole screen.
std::vector<ShownButton> shownButtons(engine::World& world, const std::vector<engine::DrawItem>& items,
                                      const ScreenRect& screen) {
    std::vector<ShownButton> buttons;
    for (engine::Button* button : world.findAll<engine::Button>()) {
        engine::Object& object = button->object();
        auto* widget = object.getComponent<engine::Widget>();
        if (!object.activeInHierarchy() || !button->enabled() || !widget) continue;
        const ScreenRect rect = widget->screenRect();
        if (spansScreen(rect, screen)) continue;
        const auto own = std::find_if(items.begin(), items.end(),
                                      [&](const engine::DrawItem& item) { return &item.graphic->object() == &object; });
        const bool covered = own != items.end() && std::any_of(own + 1, items.end(), [&](const engine::DrawItem& item) {
                                 return seen(*item.graphic) && spansScreen(item.rect, screen);
                             });
        if (!covered) buttons.push_back({button, rect});
    }
    return buttons;
}

void checkDrawnItems(const std::vector<engine::DrawItem>& items, const engine::opengl::Font& font,
                     const ScreenRect& screen, std::vector<std::string>& out) {
    for (const engine::DrawItem& item : items) {
        if (!seen(*item.graphic) || spansScreen(item.rect, screen)) continue;
        const std::string path = pathOf(item.graphic->object());
        const auto* label = dynamic_cast<const engine::TextLabel*>(item.graphic);
        if (!label) {
            if (!inside(item.rect, screen)) out.push_back(path + " reaches off the screen " + describe(item.rect));
            continue;
        }
        for (const char32_t c : engine::opengl::decodeUtf8(label->plainText()))
            if (c != U'\n' && !font.hasGlyph(c)) {
                out.push_back(path + " \"" + label->plainText() + "\" has a character the interface font lacks (U+" +
                              hex(c) + "): it draws as '?'");
                break;
            }
        const float pixelSize = label->fontSize * item.pixelScale;
        std::vector<engine::opengl::TextQuad> quads;
        engine::opengl::layoutText(font, label->runs(), item.rect, pixelSize, label->alignment, quads);
        ScreenRect ink{glm::vec2(1e9f), glm::vec2(-1e9f)};
        for (const auto& quad : quads) {
            ink.min = glm::min(ink.min, quad.min);
            ink.max = glm::max(ink.max, quad.max);
        }
        // Glyphs may dip a little below the box; a line that runs out of it sideways or a block too tall does not fit.
        const ScreenRect allowed{item.rect.min - glm::vec2(kSlack, pixelSize * 0.25f),
                                 item.rect.max + glm::vec2(kSlack, pixelSize * 0.25f)};
        if (quads.empty()) continue;
        // A label's box may be wider than its words; the words themselves must be on the screen and in the box.
        if (!inside(ink, screen))
            out.push_back(path + " \"" + label->plainText() + "\" runs off the screen " + describe(ink));
        if (!inside(ink, allowed, 0.0f))
            out.push_back(path + " \"" + label->plainText() + "\" does not fit its box " + describe(item.rect) +
                          ", its text takes " + describe(ink));
    }
}

void checkButtons(engine::World& world, const std::vector<engine::DrawItem>& items, const ScreenRect& screen,
                  const Rules& rules, std::vector<std::string>& out) {
    const std::vector<ShownButton> buttons = shownButtons(world, items, screen);
    for (std::size_t i = 0; i < buttons.size(); ++i) {
        const ShownButton& a = buttons[i];
        engine::Object& object = a.button->object();
        const std::string path = pathOf(object);
        const glm::vec2 size = a.rect.size();
        if (rules.minimumButton > 0.0f && std::min(size.x, size.y) < rules.minimumButton - kSlack)
            out.push_back(path + " is too small for a finger: " + std::to_string(int(size.x)) + "x" +
                          std::to_string(int(size.y)) + " px");
        for (std::size_t j = i + 1; j < buttons.size(); ++j) {
            const ShownButton& b = buttons[j];
            if (isWithin(b.button->object(), object) || isWithin(object, b.button->object())) continue;
            if (overlapping(a.rect, b.rect)) out.push_back(path + " overlaps " + pathOf(b.button->object()));
        }
        // Over its panel's edge: every button lies inside the panel it sits on.
        for (const engine::Transform* t = object.transform().parent(); t; t = t->parent()) {
            if (!isFrame(t->object())) continue;
            auto* frame = t->object().getComponent<engine::Widget>();
            if (frame && !inside(a.rect, frame->screenRect()))
                out.push_back(path + " hangs over the edge of " + pathOf(t->object()));
            break;
        }
        // Hidden: something drawn later, not part of the button, lies over a good part of it.
        const auto own = std::find_if(items.begin(), items.end(),
                                      [&](const engine::DrawItem& item) { return &item.graphic->object() == &object; });
        if (own == items.end()) continue;
        for (auto later = own + 1; later != items.end(); ++later) {
            const engine::Object& over = later->graphic->object();
            if (isWithin(over, object) || !seen(*later->graphic) || spansScreen(later->rect, screen)) continue;
            if (dynamic_cast<const engine::TextLabel*>(later->graphic)) continue;  // captions may sit close by
            const glm::vec2 both = overlap(a.rect, later->rect);
            if (both.x * both.y > 0.2f * size.x * size.y) out.push_back(path + " is hidden under " + pathOf(over));
        }
    }
}

void checkFrames(engine::World& world, const ScreenRect& screen, std::vector<std::string>& out) {
    std::vector<std::pair<engine::Object*, ScreenRect>> frames;
    for (engine::Widget* widget : world.findAll<engine::Widget>()) {
        engine::Object& object = widget->object();
        if (!object.activeInHierarchy() || !isFrame(object)) continue;
        const ScreenRect rect = widget->screenRect();
        if (!spansScreen(rect, screen)) frames.emplace_back(&object, rect);
    }
    for (std::size_t i = 0; i < frames.size(); ++i)
        for (std::size_t j = i + 1; j < frames.size(); ++j) {
            engine::Object& a = *frames[i].first;
            engine::Object& b = *frames[j].first;
            if (a.transform().parent() != b.transform().parent()) continue;
            if (overlapping(frames[i].second, frames[j].second))
                out.push_back(pathOf(a) + " overlaps its neighbour " + pathOf(b));
        }
}

}  // namespace

std::string pathOf(const engine::Object& object) {
    std::string path = object.name();
    for (const engine::Transform* t = object.transform().parent(); t; t = t->parent())
        path = t->object().name() + "/" + path;
    return path;
}

std::vector<std::string> faults(engine::World& world, const engine::opengl::Font& font, const Rules& rules) {
    const ScreenRect screen{glm::vec2(0.0f), glm::vec2(world.service<engine::Input>().screenSize())};
    const std::vector<engine::DrawItem> items = world.service<engine::EventSystem>().drawList();
    std::vector<std::string> out;
    checkDrawnItems(items, font, screen, out);
    checkButtons(world, items, screen, rules, out);
    checkFrames(world, screen, out);
    return out;
}

}  // namespace layout_check
#endif
