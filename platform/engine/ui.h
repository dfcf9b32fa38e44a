#pragma once
#include <cstdint>
// Interface widgets: components on scene objects under a Canvas.
//
// Layout. Every widget is a rectangle placed in its parent widget's rectangle
// by anchors (fractions of the parent, 0..1), a pivot, a size added to the
// anchored span (sizeDelta) and the pivot's offset from the anchor point
// (anchoredPosition), all in canvas units: pixels of the canvas's reference
// resolution. The canvas scales that to the screen. A widget's transform is
// kept in step: its world position is the pivot's screen position in pixels
// (origin bottom-left, y up) and its scale scales the rectangle, so moving or
// scaling a widget's object (a tween, game code) moves or scales the widget.
//
// Drawing. The backend walks EventSystem::drawList(): every visible image and
// text label, back to front, with its screen rectangle; the widget fields
// (colour, sprite name, fill, text runs) are the rest of what it draws.
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/ref.h"
#include "platform/engine/world.h"

namespace engine {

class Canvas;
class Graphic;
class EventSystem;

struct ScreenRect {
    glm::vec2 min{0.0f};
    glm::vec2 max{0.0f};
    bool contains(glm::vec2 point) const {
        return point.x >= min.x && point.x <= max.x && point.y >= min.y && point.y <= max.y;
    }
    glm::vec2 size() const { return max - min; }
    glm::vec2 center() const { return (min + max) * 0.5f; }
};

// A rectangle of the interface; alone it is a container that draws nothing.
class Widget : public Component {
public:
    glm::vec2 anchorMin{0.5f, 0.5f};
    glm::vec2 anchorMax{0.5f, 0.5f};
    glm::vec2 pivot{0.5f, 0.5f};
    glm::vec2 sizeDelta{100.0f, 100.0f};
    // Takes pointer hits (images and labels do by default, containers don't).
    bool raycastTarget = false;

    glm::vec2 anchoredPosition();
    void setAnchoredPosition(glm::vec2 position);
    // Sets the whole placement at once; the usual call in scene builders.
    Widget& place(glm::vec2 anchorMinimum, glm::vec2 anchorMaximum, glm::vec2 position, glm::vec2 size,
                  glm::vec2 pivotPoint = {0.5f, 0.5f});
    // Fills the parent completely.
    Widget& stretch();

    // Size in canvas units, and the rectangle on screen in pixels.
    virtual glm::vec2 size() const;
    ScreenRect screenRect();
    // The canvas this widget is drawn on, or nullptr when it is on none.
    Canvas* canvas() const;
    // The parent's widget, or nullptr at the top.
    Widget* parentWidget() const;

    // Brings the transform in step with the placement (the event system does
    // this for every widget each frame; reading screenRect does it on demand).
    virtual void syncLayout();
    // This widget as one that draws, or nullptr.
    virtual const Graphic* asGraphic() const { return nullptr; }

private:
    friend class EventSystem;
    ScreenRect rectAsPlaced() const;  // from the transform as it stands
    void writeLayout();
    glm::vec2 anchorReference() const;  // in the parent's local units, from the parent's pivot
    // size(), worked out once per layout pass of the event system (no size changes during one).
    glm::vec2 sizeInPass() const;
    static std::uint64_t layoutPass_;  // the pass under way, 0 outside one
    mutable std::uint64_t sizePass_ = 0;
    mutable glm::vec2 sizeInPass_{0.0f};
    // The parent's widget, handed down by the pass that walks the hierarchy.
    std::uint64_t parentPass_ = 0;
    Widget* parentInPass_ = nullptr;
    glm::vec2 anchoredPosition_{0.0f};
    glm::vec2 writtenLocal_{0.0f};  // what syncLayout last wrote into the transform
    glm::vec2 writtenReference_{0.0f};
};

// The root of an interface: covers the whole screen and scales the reference
// resolution to it. Canvases are root objects; a higher sortOrder draws on top.
class Canvas : public Widget {
public:
    glm::vec2 referenceResolution{1080.0f, 1920.0f};
    // 0 scales by width, 1 by height, between blends the two (logarithmically).
    float matchWidthOrHeight = 0.5f;
    // Scales the reference's short side to the screen's short side instead, as
    // phone layouts do: a page sized for the short side fits portrait and
    // landscape alike, and the long side gives the extra room.
    bool matchShortSide = false;
    int sortOrder = 0;

    float scaleFactor() const;
    // Places the canvas object over the screen: centre at the screen centre,
    // scale = scaleFactor, size = screen size in canvas units.
    void fitToScreen();
    glm::vec2 size() const override;  // the screen in canvas units
    void syncLayout() override { fitToScreen(); }

    void onEnable() override;
    void onDisable() override;
};

// A widget that draws something.
class Graphic : public Widget {
public:
    Graphic() { raycastTarget = true; }
    glm::vec4 color{1.0f, 1.0f, 1.0f, 1.0f};
    const Graphic* asGraphic() const override { return this; }
};

enum class FillMethod { None, Horizontal, Vertical, Radial360 };

class Image : public Graphic {
public:
    std::string sprite;  // a sprite name; empty draws a plain rectangle in `color`
    FillMethod fillMethod = FillMethod::None;
    int fillOrigin =
        0;  // Horizontal: 0 left, 1 right; Vertical: 0 bottom, 1 top; Radial: 0 bottom, 1 right, 2 top, 3 left
    bool fillClockwise = true;  // radial fills
    bool preserveAspect = false;

    float fillAmount() const { return fillAmount_; }
    void setFillAmount(float amount);  // clamped to 0..1

private:
    float fillAmount_ = 1.0f;
};

// One piece of a label's text: a run of characters in one colour, or an inline sprite.
struct TextRun {
    enum class Kind { Text, Sprite };
    Kind kind = Kind::Text;
    std::string text;    // Text runs
    std::string sprite;  // Sprite runs: the sprite name
    glm::vec4 color{1.0f};
};

// Rich text markup understood by labels: <color=#RRGGBB>, <color=#RRGGBBAA> or
// <color=red> ... </color> (nested colours stack), and <sprite name="cash">
// (also <sprite name=cash> and <sprite=3>, which names the sprite "3").
// Anything else in angle brackets stays as text.
std::vector<TextRun> parseRichText(const std::string& text, glm::vec4 baseColor);

enum class TextAlign { Left, Center, Right };

class TextLabel : public Graphic {
public:
    float fontSize = 36.0f;  // canvas units
    TextAlign alignment = TextAlign::Center;

    const std::string& text() const { return text_; }
    void setText(std::string text);
    bool richText() const { return richText_; }
    void setRichText(bool on);

    // The text as drawn: markup resolved into runs (one plain run without rich text).
    const std::vector<TextRun>& runs() const;
    // The visible characters only, sprites left out.
    std::string plainText() const;

private:
    std::string text_;
    bool richText_ = true;
    mutable std::vector<TextRun> runs_;
    mutable glm::vec4 runsColor_{-1.0f};
    mutable bool runsStale_ = true;
};

// Base of the controls that take presses: the event system delivers the
// pointer to the first one found on the hit element or its parents.
class Selectable : public Component {
public:
    bool interactable = true;
    bool pressed() const { return pressed_; }

    // Delivery from the event system; positions in screen pixels.
    virtual void onPointerDown(glm::vec2) {}
    virtual void onPointerDrag(glm::vec2) {}
    // stillOver: the pointer was released over this control.
    virtual void onPointerUp(glm::vec2, bool /*stillOver*/) {}
    // Another element (or nothing) was pressed after this one.
    virtual void onDeselect() {}

private:
    friend class EventSystem;
    bool pressed_ = false;
};

class Button : public Selectable {
public:
    std::vector<std::function<void()>> onClick;
    // Acts the moment it is pressed rather than when released over it: an
    // area a finger holds down to start something.
    bool clickOnPress = false;
    // Runs every click action, as a tap does (a failing action is logged and
    // the next one still runs).
    void click();

    void onPointerDown(glm::vec2) override;
    void onPointerUp(glm::vec2, bool stillOver) override;
};

class Slider : public Selectable {
public:
    float minValue = 0.0f;
    float maxValue = 1.0f;
    bool wholeNumbers = false;
    // Optional visuals kept in step with the value: the fill stretches from the
    // left edge to the value, the handle sits at it.
    Ref<Widget> fillRect;
    Ref<Widget> handleRect;
    std::vector<std::function<void(float)>> onValueChanged;

    float value() const { return value_; }
    // Clamps to the range (and rounds with wholeNumbers); raises onValueChanged
    // when the stored value changes, from code as from a drag.
    void setValue(float value);
    void setValueWithoutNotify(float value);
    float normalizedValue() const;

    void onPointerDown(glm::vec2 point) override;
    void onPointerDrag(glm::vec2 point) override;

private:
    float constrain(float value) const;
    void store(float value, bool notify);
    void valueFromPointer(glm::vec2 point);
    void updateVisuals();
    float value_ = 0.0f;
};

// A one-line text field: a press focuses it, typed characters and Backspace
// edit it, Enter or a press elsewhere ends the edit.
class InputField : public Selectable {
public:
    Ref<TextLabel> textComponent;  // shows the text
    Ref<TextLabel> placeholder;    // shown while the text is empty
    int characterLimit = 0;        // 0: no limit
    std::vector<std::function<void(const std::string&)>> onValueChanged;
    std::vector<std::function<void(const std::string&)>> onEndEdit;

    const std::string& text() const { return text_; }
    void setText(std::string text);  // raises onValueChanged when it changes
    bool focused() const { return focused_; }

    void onPointerDown(glm::vec2) override;
    void onDeselect() override;
    void onFrame(float dt) override;  // takes typed text while focused

private:
    void endEdit();
    void refreshLabels();
    std::string text_;
    bool focused_ = false;
};

// What the backend draws, back to front.
struct DrawItem {
    const Graphic* graphic = nullptr;  // an Image or a TextLabel
    ScreenRect rect;                   // pixels
    float pixelScale = 1.0f;           // screen pixels per canvas unit at this element
    int canvasSortOrder = 0;
};

// Hit tests over the interface and the delivery of presses and drags.
class EventSystem : public Service {
public:
    explicit EventSystem(World& world);

    // Every active element that takes pointer hits under the screen point,
    // whatever its depth and whether or not a parent covers the point; topmost first.
    const std::vector<Widget*>& raycastAll(glm::vec2 screenPoint);
    bool anyElementAt(glm::vec2 screenPoint) { return !raycastAll(screenPoint).empty(); }
    // The control that a press at the point reaches: the first one on the topmost
    // hit element or its parents.
    Selectable* controlAt(glm::vec2 screenPoint);

    // Back to front: canvases by sortOrder (then creation), each in hierarchy order.
    const std::vector<DrawItem>& drawList();

    // The control holding the pointer, if any.
    Selectable* pressedControl() const { return pressed_.ptr(); }

    void onInput() override;  // delivers this frame's pointer to the controls
    void onEndOfFrame(float dt) override;
    void onSceneUnloaded() override;

    // Canvases register themselves while enabled.
    void addCanvas(Canvas& canvas);
    void removeCanvas(Canvas& canvas);

private:
    void refreshLayout();
    void refreshLayoutIfStale();
    void collect(Object& object, const Canvas& canvas, Widget* parentWidget);

    World& world_;
    std::vector<Ref<Canvas>> canvases_;
    std::vector<DrawItem> drawList_;
    std::vector<std::pair<Widget*, ScreenRect>> hitList_;  // in draw order
    std::vector<Widget*> hits_;
    // The layout is made when it is read (by drawing or a hit test) and reused
    // until a frame ends or an object is activated, deactivated, reparented,
    // made or destroyed: hit tests run several times a frame.
    bool layoutStale_ = true;
    std::uint64_t layoutHierarchy_ = ~0ull;
    glm::vec2 lastPointer_{0.0f};
    Ref<Selectable> pressed_;
    Ref<Selectable> selected_;
};

// Shortcut for game code: is any interface element under this screen point?
bool isPointerOverUI(glm::vec2 screenPoint);

}  // namespace engine
