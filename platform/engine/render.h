#pragma once
// Rendering data: meshes, textures, materials, mesh renderers, cameras,
// animators and the scene-wide render settings. Nothing here draws: the
// window backend walks meshRenderers() and cameras() (and the particle
// systems) each frame; headless, tests read the same state back. Visibility
// is computed once a frame from the camera frustums, before drawing.
#include <array>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "platform/engine/component.h"
#include "platform/engine/layers.h"
#include "platform/engine/world.h"

namespace engine {

// An axis-aligned box.
struct Bounds {
    glm::vec3 min{0.0f};
    glm::vec3 max{0.0f};
    glm::vec3 center() const { return (min + max) * 0.5f; }
    glm::vec3 size() const { return max - min; }
};

// The six planes of a view volume, each (normal, distance) with the inside positive.
struct Frustum {
    std::array<glm::vec4, 6> planes{};
    static Frustum fromViewProjection(const glm::mat4& viewProjection);
    // True when any part of the box may lie inside (boxes across a corner may count as inside).
    bool intersects(const Bounds& box) const;
};

struct Mesh {
    std::string name;
    std::vector<glm::vec3> vertices;
    std::vector<glm::vec3> normals;      // one per vertex, or empty
    std::vector<glm::vec2> uvs;          // one per vertex, or empty
    std::vector<glm::vec4> colors;       // one per vertex, or empty
    std::vector<std::uint32_t> indices;  // triangles, three per face

    // The box around the vertices in the mesh's own space (zero when empty).
    Bounds bounds() const;
};
using MeshPtr = std::shared_ptr<Mesh>;

// RGBA8 pixels, row by row from the top; or only a name the backend resolves.
struct Texture {
    std::string name;
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> pixels;  // width × height × 4, or empty
};
using TexturePtr = std::shared_ptr<const Texture>;

// Shared by every renderer that lists it: changing one changes all of them.
struct Material {
    std::string name;
    glm::vec4 color{1.0f};
    TexturePtr texture;  // none: plain colour
};
using MaterialPtr = std::shared_ptr<Material>;

class RenderService;

class MeshRenderer : public Component {
public:
    ~MeshRenderer() override;

    MeshPtr mesh;

    // The material list is read and written whole, as the game does.
    std::vector<MaterialPtr> materials() const { return materials_; }
    void setMaterials(std::vector<MaterialPtr> materials) { materials_ = std::move(materials); }
    // The first material, or none.
    MaterialPtr material() const { return materials_.empty() ? nullptr : materials_.front(); }

    // Inside the view of some enabled camera as of the last frame's check.
    bool isVisible() const;
    // The mesh's box in world space at the last check.
    const Bounds& worldBounds() const { return worldBounds_; }

    void onCreate() override;
    void onDisable() override;
    void onDestroy() override;

private:
    friend class RenderService;
    RenderService* service_ = nullptr;
    std::vector<MaterialPtr> materials_;
    Bounds worldBounds_;
    // The mesh's own box, kept until the renderer shows another mesh or its vertex count changes.
    const Mesh* boundsOf_ = nullptr;
    std::size_t boundsVertexCount_ = 0;
    Bounds meshBounds_;
    std::uint64_t boundsTransformVersion_ = 0;  // the world matrix worldBounds_ was taken with
    // What the last check found of the renderer; whether the cameras see it is
    // worked out from that when first asked (drawing, or a game read).
    std::uint64_t check_ = 0;
    bool liveAtCheck_ = false;
    std::uint32_t layerMaskAtCheck_ = 0;
    mutable std::uint64_t visibleAsOf_ = 0;  // the check visible_ answers
    mutable bool visible_ = false;
};

// Looks along its object's forward axis (+Z) with its up axis (+Y) up.
class Camera : public Component {
public:
    ~Camera() override;

    float fieldOfView = 60.0f;  // vertical, degrees
    float nearClip = 0.3f;
    float farClip = 1000.0f;
    std::uint32_t cullingMask = layers::Everything;  // layers this camera shows
    // The part of the screen it draws into, in fractions of the screen: the
    // bottom-left corner (x, y), then width and height. Cameras draw in
    // creation order, each over the ones before it.
    glm::vec4 viewport{0.0f, 0.0f, 1.0f, 1.0f};
    // What its pixels show where no mesh is: the scene's sky, a plain colour,
    // or whatever the cameras before it drew (its meshes stand in front of that).
    enum class Background { Sky, SolidColor, Nothing };
    Background background = Background::Sky;
    glm::vec4 backgroundColor{0.0f, 0.0f, 0.0f, 1.0f};

    // Width over height of the part of the screen it draws to.
    float aspect() const;
    // The viewport in pixels of a screen (or render target) of that size: x, y, width, height.
    glm::ivec4 pixelRect(glm::ivec2 screenSize) const;
    bool fullScreen() const { return viewport == glm::vec4(0.0f, 0.0f, 1.0f, 1.0f); }
    glm::mat4 viewMatrix() const;
    glm::mat4 projectionMatrix() const;  // OpenGL clip space
    Frustum frustum() const;

    void onCreate() override;
    void onDestroy() override;

private:
    friend class RenderService;
    RenderService* service_ = nullptr;
};

// A procedural motion for objects that only need to turn: spinning about an
// axis, or swinging back and forth about it. Runs in scaled time while the
// component is enabled; switched off, it holds its pose.
enum class AnimatorMotion { Rotate, Swing };

class Animator : public Component {
public:
    AnimatorMotion motion = AnimatorMotion::Rotate;
    glm::vec3 axis{0.0f, 1.0f, 0.0f};  // in the target's parent space
    float speed = 90.0f;               // Rotate: degrees per second
    float amplitude = 30.0f;           // Swing: degrees either side
    float period = 2.0f;               // Swing: seconds for a full swing
    Ref<Object> target;                // the object moved; empty: this object

    // Seconds of motion played so far.
    float playedTime() const { return played_; }

    void onStart() override;
    void onFrame(float dt) override;

private:
    Transform& moved() const;
    glm::quat restRotation_{1.0f, 0.0f, 0.0f, 0.0f};
    float played_ = 0.0f;
};

struct ChromaticAberration {
    bool enabled = true;
    float intensity = 0.0f;  // not clamped: the game drives it past 1 at speed
};

// A post-processing profile: scene data the game writes and the backend applies.
struct PostProcessProfile {
    ChromaticAberration chromaticAberration;
};
using PostProcessProfilePtr = std::shared_ptr<PostProcessProfile>;

class RenderService : public Service {
public:
    explicit RenderService(World& world);
    ~RenderService() override;

    const std::vector<MeshRenderer*>& meshRenderers() const { return renderers_; }
    const std::vector<Camera*>& cameras() const { return cameras_; }

    glm::vec4 ambientColor{0.2f, 0.2f, 0.2f, 1.0f};

    // 0 draws textures at full resolution; each step up halves them.
    int textureQualityLevel() const { return textureQualityLevel_; }
    void setTextureQualityLevel(int level) { textureQualityLevel_ = level; }
    // How much each texture side is divided by at the current level.
    int textureDivisor() const;

    // What a slower device gives up, set from the game's quality setting and
    // kept across scene loads. The share of the screen's resolution the 3D
    // scene is shaded at (the window multiplies its own --render-scale in):
    float renderScale = 1.0f;
    // A scene shaded at a lower scale is blended up to the screen (true) or
    // shown in blocks of whole pixels (false), which costs a software renderer
    // a good deal less:
    bool smoothUpscale = true;
    // The share of their particles that systems emit, 0..1 (bursts keep at least
    // one):
    float particleDensity = 1.0f;
    // Post-processing (the chromatic aberration) is applied at all:
    bool postProcessing = true;

    // The profile in use; the scene sets it, a scene change drops it.
    PostProcessProfilePtr postProcessProfile;

    // Takes every renderer's world bounds (redone only for those that moved) and
    // the enabled cameras' views; isVisible() tests them against each other.
    void updateVisibility();

    void onEndOfFrame(float dt) override;
    void onSceneUnloaded() override;

private:
    friend class MeshRenderer;
    friend class Camera;

    struct View {
        Frustum frustum;
        std::uint32_t cullingMask = 0;
    };
    bool seenByAView(const MeshRenderer& renderer) const;

    World& world_;
    std::vector<MeshRenderer*> renderers_;
    std::vector<Camera*> cameras_;
    std::vector<View> views_;  // the enabled cameras at the last check
    std::uint64_t check_ = 0;
    int textureQualityLevel_ = 0;
};

// The current world's render settings and renderers.
inline RenderService& render() { return world().service<RenderService>(); }

}  // namespace engine
