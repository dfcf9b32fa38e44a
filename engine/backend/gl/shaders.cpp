#include "engine/backend/gl/shaders.h"

#include <string>

namespace engine::opengl::shaders {

// Lighting and haze are per vertex: the software renderers this must run on
// pay per pixel, and a single sun on smooth arcade shapes needs no more.
namespace {
const std::string kLitVertexCommon = R"(
precision highp float;
layout(location = 0) in vec3 aPosition;
layout(location = 1) in vec3 aNormal;
layout(location = 2) in vec2 aUv;
layout(location = 3) in vec4 aColor;
uniform mat4 uModel;
uniform mat4 uViewProjection;
uniform mat3 uNormalMatrix;
uniform vec3 uSunDirection;
uniform vec3 uSunColor;
uniform vec3 uAmbient;
uniform vec3 uCameraPosition;
uniform float uFogDensity;
uniform vec4 uMaterialColor;
vec4 litColour() {
    vec3 normal = normalize(uNormalMatrix * aNormal);
    float diffuse = max(dot(normal, uSunDirection), 0.0);
    return vec4(aColor.rgb * (uAmbient + uSunColor * diffuse), aColor.a) * uMaterialColor;
}
float haze(vec3 world) {
    return 1.0 - exp(-uFogDensity * distance(world, uCameraPosition));
}
)";

const std::string kTexturedVertex = kLitVertexCommon + R"(
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vColor = litColour();
    vUv = aUv;
    vFog = haze(world.xyz);
    gl_Position = uViewProjection * world;
}
)";

const std::string kPlainVertex = kLitVertexCommon + R"(
uniform vec3 uFogColor;
out vec4 vColor;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec4 colour = litColour();
    vColor = vec4(mix(colour.rgb, uFogColor, haze(world.xyz)), colour.a);
    gl_Position = uViewProjection * world;
}
)";
}  // namespace

const Source litMesh{"lit mesh", kTexturedVertex, R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 colour = vColor * texture(uTexture, vUv);
    fragColor = vec4(mix(colour.rgb, uFogColor, vFog), colour.a);
}
)"};

// Most of the scene is coloured in its vertices, so its pixels only pass on
// what the vertices worked out: a software renderer shades them at a fraction
// of the cost of a texture read.
const Source plainMesh{"plain mesh", kPlainVertex, R"(
precision mediump float;
in vec4 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor;
}
)"};

// The sky is worked out at the corners of a coarse screen grid and blended
// across each cell: per pixel it would cost a software renderer several
// milliseconds a frame. The glow is soft enough for the grid to carry it.
const Source sky{"sky", R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
uniform vec3 uSunDirection;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
out vec3 vColor;
void main() {
    vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
    vec3 direction = normalize(far.xyz - uCameraPosition * far.w);
    float up = direction.y;
    vec3 colour = up > 0.0 ? mix(uHorizonColor, uZenithColor, sqrt(up)) : mix(uHorizonColor, uGroundColor, min(-up * 4.0, 1.0));
    float sun = max(dot(direction, uSunDirection), 0.0);
    colour += vec3(1.0, 0.9, 0.7) * (pow(sun, 64.0) * 0.6 + pow(sun, 12.0) * 0.25);
    vColor = colour;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)",
                 R"(
precision mediump float;
in vec3 vColor;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vec4(vColor, 1.0);
}
)"};

namespace {
constexpr const char* kParticleVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
layout(location = 1) in vec4 aCentreAndSize;
layout(location = 2) in vec4 aColor;
uniform mat4 uViewProjection;
uniform vec3 uCameraRight;
uniform vec3 uCameraUp;
out vec2 vCorner;
out vec4 vColor;
void main() {
    vec3 offset = (uCameraRight * aCorner.x + uCameraUp * aCorner.y) * (0.5 * aCentreAndSize.w);
    vCorner = aCorner;
    vColor = aColor;
    gl_Position = uViewProjection * vec4(aCentreAndSize.xyz + offset, 1.0);
}
)";
}  // namespace

// Textured particles show their picture on a square.
const Source particles{"particles", kParticleVertex, R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uMaterialColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 colour = vColor * uMaterialColor * texture(uTexture, vCorner * 0.5 + 0.5);
    if (colour.a <= 0.003) discard;
    fragColor = colour;
}
)"};

// Untextured particles are soft round dots, with no texture to read.
const Source particleDots{"particle dots", kParticleVertex, R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform vec4 uMaterialColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 colour = vColor * uMaterialColor;
    colour.a *= 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    if (colour.a <= 0.003) discard;
    fragColor = colour;
}
)"};

namespace {
// The screen quad with texture coordinates over the screen, for the passes that read the scene's target.
constexpr const char* kScreenVertex = R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)";
}  // namespace

// One pass, three reads: red and blue are pulled apart along the line from
// the centre, more strongly towards the edges.
const Source chromaticAberration{"chromatic aberration", kScreenVertex,
                                 R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uScene;
uniform float uIntensity;
layout(location = 0) out vec4 fragColor;
void main() {
    vec2 fromCentre = vUv - 0.5;
    vec2 shift = fromCentre * dot(fromCentre, fromCentre) * uIntensity * 0.1;
    float red = texture(uScene, vUv - shift).r;
    float green = texture(uScene, vUv).g;
    float blue = texture(uScene, vUv + shift).b;
    fragColor = vec4(red, green, blue, 1.0);
}
)"};

namespace {
// A picture as it is: the one shader Mesa's software renderer runs on its
// fast path, for the scene's copy and the interface's untinted pictures.
constexpr const char* kSampledAsIs = R"(
precision mediump float;
in vec2 vUv;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = texture(uTexture, vUv);
}
)";
}  // namespace

const Source screenCopy{"screen copy", kScreenVertex, kSampledAsIs};

namespace {
constexpr const char* kCanvasVertex = R"(
precision highp float;
layout(location = 0) in vec2 aPosition;
layout(location = 1) in vec2 aUv;
layout(location = 2) in vec4 aColor;
uniform vec2 uScreenSize;
out vec2 vUv;
out vec4 vColor;
void main() {
    vUv = aUv;
    vColor = aColor;
    gl_Position = vec4(aPosition / uScreenSize * 2.0 - 1.0, 0.0, 1.0);
}
)";
}  // namespace

// The clamp changes nothing on screen. It keeps Mesa's software renderer off
// its fast path for shaders that only sample and multiply, which in Mesa 22
// mixes up the channels of a tinted picture.
const Source canvasTinted{"canvas tinted", kCanvasVertex, R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = clamp(vColor * texture(uTexture, vUv), 0.0, 1.0);
}
)"};

// Pictures shown as painted, the most of the interface.
const Source canvasPlain{"canvas plain", kCanvasVertex, kSampledAsIs};

}  // namespace engine::opengl::shaders
