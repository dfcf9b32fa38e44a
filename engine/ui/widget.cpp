/*
 * Places widgets relative to their parent widget, from anchors, pivot, size delta and anchored
 * position, and writes the result to the transform. Sizes are worked out through the parents on
 * demand, and remembered while a layout pass is running. syncLayout() first takes in moves made
 * directly on the transform, then places the widget again.
 */
#include <algorithm>
#include <vector>

#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

Widget* Widget::parentWidget() const {
    // The remembered parent counts only when stamped with the running pass; pass 0 means none is
    // running.
    if (layoutPass_ != 0 && parentPass_ == layoutPass_) return parentInPass_;
    const Transform* parent = transform().parent();
    return parent ? parent->object().getComponent<Widget>() : nullptr;
}

Canvas* Widget::canvas() const {
    for (const Transform* t = &transform(); t; t = t->parent())
        if (auto* found = t->object().getComponent<Canvas>()) return found;
    return nullptr;
}

std::uint64_t Widget::layoutPass_ = 0;

glm::vec2 Widget::sizeInPass() const {
    if (layoutPass_ == 0) return size();
    if (sizePass_ != layoutPass_) {
        sizeInPass_ = size();
        sizePass_ = layoutPass_;
    }
    return sizeInPass_;
}

glm::vec2 Widget::size() const {
    const Widget* parent = parentWidget();
    if (!parent) return sizeDelta;
    // With a parent 800 wide, anchors at 0.25 and 0.75 and a delta of -20, the width is 800 * 0.5
    // - 20 = 380.
    return parent->sizeInPass() * (anchorMax - anchorMin) + sizeDelta;
}

glm::vec2 Widget::anchorReference() const {
    const Widget* parent = parentWidget();
    if (!parent) return glm::vec2(0.0f);
    const glm::vec2 parentSize = parent->sizeInPass();
    // A widget's local origin is its pivot, so a parent 800 wide with pivot 0.5 runs from -400 to
    // 400.
    const glm::vec2 parentMin = -parent->pivot * parentSize;
    return parentMin + parentSize * (anchorMin + (anchorMax - anchorMin) * pivot);
}

void Widget::writeLayout() {
    const glm::vec2 reference = anchorReference();
    const glm::vec2 local = reference + anchoredPosition_;
    const glm::vec3 now = transform().localPosition();
    // Written only when it moves: an unchanged widget keeps its world matrix cached.
    if (glm::vec2(now) != local) transform().setLocalPosition({local, now.z});
    // Both values are kept so that syncLayout() can recognise a foreign move and convert it back.
    writtenLocal_ = local;
    writtenReference_ = reference;
}

void Widget::syncLayout() {
    // Someone moved the object since the last layout (a tween, game code):
    // that move becomes the new anchored position.
    const glm::vec2 local(transform().localPosition());
    // With a written reference of -400, a transform moved to -350 gives an anchored position of
    // 50.
    if (local != writtenLocal_) anchoredPosition_ = local - writtenReference_;
    writeLayout();
}

glm::vec2 Widget::anchoredPosition() {
    syncLayout();
    return anchoredPosition_;
}

void Widget::setAnchoredPosition(glm::vec2 position) {
    anchoredPosition_ = position;
    writeLayout();
}

Widget& Widget::place(glm::vec2 anchorMinimum, glm::vec2 anchorMaximum, glm::vec2 position, glm::vec2 size,
                      glm::vec2 pivotPoint) {
    anchorMin = anchorMinimum;
    anchorMax = anchorMaximum;
    pivot = pivotPoint;
    sizeDelta = size;
    // Comes last, because it writes the layout from the anchors and pivot set above.
    setAnchoredPosition(position);
    return *this;
}

Widget& Widget::stretch() { return place({0.0f, 0.0f}, {1.0f, 1.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}); }

ScreenRect Widget::rectAsPlaced() const {
    const glm::vec2 extent = sizeInPass();
    const glm::vec2 low = -pivot * extent;
    const glm::vec2 high = low + extent;
    const glm::mat4 toWorld = transform().localToWorld();
    // Starts inside out, so the first corner sets both bounds. All four corners are needed because
    // a rotation can make any of them the extreme.
    ScreenRect rect{glm::vec2(1e30f), glm::vec2(-1e30f)};
    for (const glm::vec2 corner : {low, high, glm::vec2(low.x, high.y), glm::vec2(high.x, low.y)}) {
        const glm::vec2 onScreen(toWorld * glm::vec4(corner, 0.0f, 1.0f));
        rect.min = glm::min(rect.min, onScreen);
        rect.max = glm::max(rect.max, onScreen);
    }
    return rect;
}

ScreenRect Widget::screenRect() {
    std::vector<Widget*> chain;
    for (Widget* w = this; w; w = w->parentWidget()) chain.push_back(w);
    // Ancestors are synced too, since localToWorld() includes their positions.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) (*it)->syncLayout();
    return rectAsPlaced();
}

}  // namespace engine
