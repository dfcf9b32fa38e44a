#include <algorithm>

#include "platform/engine/input.h"
#include "platform/engine/object.h"
#include "platform/engine/ui.h"

namespace engine {

EventSystem::EventSystem(World& world) : world_(world) { world_.service<Input>(); }

bool isPointerOverUI(glm::vec2 screenPoint) {
    return World::current().service<EventSystem>().anyElementAt(screenPoint);
}

void EventSystem::addCanvas(Canvas& canvas) {
    if (std::find(canvases_.begin(), canvases_.end(), Ref<Canvas>(canvas)) == canvases_.end())
        canvases_.emplace_back(canvas);
}

void EventSystem::removeCanvas(Canvas& canvas) {
    std::erase_if(canvases_, [&](const Ref<Canvas>& c) { return c.ptr() == &canvas || !c; });
}

void EventSystem::onSceneUnloaded() {
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    pressed_.reset();
    selected_.reset();
}

void EventSystem::refreshLayoutIfStale() {
    if (!layoutStale_ && layoutHierarchy_ == world_.hierarchyVersion()) return;
    refreshLayout();
}

// Lays out every live widget, top-down, and lists what is drawn and what takes hits.
void EventSystem::refreshLayout() {
    layoutStale_ = false;
    layoutHierarchy_ = world_.hierarchyVersion();
    std::erase_if(canvases_, [](const Ref<Canvas>& c) { return !c; });
    std::stable_sort(canvases_.begin(), canvases_.end(),
                     [](const Ref<Canvas>& a, const Ref<Canvas>& b) { return a->sortOrder < b->sortOrder; });
    drawList_.clear();
    hitList_.clear();
    static std::uint64_t passes = 0;
    struct Pass {
        Pass() { Widget::layoutPass_ = ++passes; }
        ~Pass() { Widget::layoutPass_ = 0; }
    } pass;
    for (const Ref<Canvas>& canvas : canvases_)
        if (canvas->isActiveAndEnabled()) collect(canvas->object(), *canvas, canvas->parentWidget());
}

// The walk hands each widget its parent's, which every size and placement in
// the pass asks for: one lookup per object instead of several per widget.
void EventSystem::collect(Object& object, const Canvas& canvas, Widget* parentWidget) {
    if (!object.activeInHierarchy()) return;
    for (const auto& component : object.components()) {
        auto* widget = dynamic_cast<Widget*>(component.get());
        if (!widget) continue;
        widget->parentInPass_ = parentWidget;
        widget->parentPass_ = Widget::layoutPass_;
        if (!widget->isActiveAndEnabled()) continue;
        widget->syncLayout();
        const ScreenRect rect = widget->rectAsPlaced();
        if (const Graphic* graphic = widget->asGraphic())
            drawList_.push_back({graphic, rect, object.transform().lossyScale().x, canvas.sortOrder});
        if (widget->raycastTarget) hitList_.push_back({widget, rect});
    }
    if (object.transform().childCount() == 0) return;
    Widget* own = object.getComponent<Widget>();
    for (Transform* child : object.transform().children()) collect(child->object(), canvas, own);
}

const std::vector<DrawItem>& EventSystem::drawList() {
    refreshLayoutIfStale();
    return drawList_;
}

const std::vector<Widget*>& EventSystem::raycastAll(glm::vec2 screenPoint) {
    refreshLayoutIfStale();
    hits_.clear();
    for (auto it = hitList_.rbegin(); it != hitList_.rend(); ++it)
        if (it->second.contains(screenPoint)) hits_.push_back(it->first);
    return hits_;
}

// The control that takes a press at the point: the first one on the topmost
// hit element or its parents. A control that is not interactable still takes
// the press (and ignores it), so the one behind it is not pressed by mistake.
Selectable* EventSystem::controlAt(glm::vec2 screenPoint) {
    const auto& hits = raycastAll(screenPoint);
    if (hits.empty()) return nullptr;
    for (const Transform* t = &hits.front()->transform(); t; t = t->parent())
        for (Selectable* control : t->object().getComponents<Selectable>())
            if (control->isActiveAndEnabled()) return control;
    return nullptr;
}

void EventSystem::onInput() {
    Input& in = world_.service<Input>();
    in.beginFrame();
    const glm::vec2 at = in.pointerPosition();

    if (in.pointerWentUp()) {
        if (Selectable* released = pressed_.ptr()) {
            const bool stillOver = controlAt(at) == released;
            released->pressed_ = false;
            pressed_.reset();
            world_.guarded(*released, "onPointerUp", [&] { released->onPointerUp(at, stillOver); });
        }
    } else if (in.pointerHeld() && !in.pointerWentDown()) {
        if (Selectable* held = pressed_.ptr(); held && at != lastPointer_)
            world_.guarded(*held, "onPointerDrag", [&] { held->onPointerDrag(at); });
    }

    if (in.pointerWentDown()) {
        Selectable* target = controlAt(at);
        if (Selectable* previous = selected_.ptr(); previous && previous != target)
            world_.guarded(*previous, "onDeselect", [&] { previous->onDeselect(); });
        selected_ = target;
        if (target && target->interactable) {
            pressed_ = target;
            target->pressed_ = true;
            world_.guarded(*target, "onPointerDown", [&] { target->onPointerDown(at); });
        }
    }
    lastPointer_ = at;
}

// Tweens have moved the widgets by now: the next reader lays out afresh, which
// is the drawing of this frame, and the next frame's input reuses that layout.
void EventSystem::onEndOfFrame(float) { layoutStale_ = true; }

}  // namespace engine
