/*
 * Holds the GLSL for each kind of drawing as a name, a vertex stage and a fragment stage. The
 * texts carry no #version line, so one must be put in front before compiling, and vertex data must
 * follow the fixed attribute locations. Lit meshes fade into the fog colour by 1 - exp(-density *
 * distance), which is 0 at the camera. The sky sits at depth 1, the far plane, so a depth test
 * against a cleared buffer must accept equal values. The chromatic pass shifts red and blue by
 * 0.025 * uIntensity in u and v at a screen corner, and by nothing at the centre.
 */
#include "engine/backend/sdl/shaders.h"

namespace engine::sdl::shaders {

// Lighting is per vertex: the software renderers this must run on pay per
// pixel, and a single sun on smooth arcade shapes needs no more.
const Source litMesh{"lit mesh", R"(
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
out vec4 vColor;
out vec2 vUv;
out float vFog;
void main() {
    vec4 world = uModel * vec4(aPosition, 1.0);
    vec3 normal = normalize(uNormalMatrix * aNormal);
    float diffuse = max(dot(normal, uSunDirection), 0.0);
    vColor = vec4(aColor.rgb * (uAmbient + uSunColor * diffuse), aColor.a);
    vUv = aUv;
    float distanceToEye = distance(world.xyz, uCameraPosition);
    vFog = 1.0 - exp(-uFogDensity * distanceToEye);
    gl_Position = uViewProjection * world;
}
)",
                      R"(
precision mediump float;
in vec4 vColor;
in vec2 vUv;
in float vFog;
uniform vec4 uMaterialColor;
uniform sampler2D uTexture;
uniform vec3 uFogColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 colour = vColor * uMaterialColor * texture(uTexture, vUv);
    fragColor = vec4(mix(colour.rgb, uFogColor, vFog), colour.a);
}
)"};

// The view direction is linear in screen position before normalising, so the
// vertex stage computes it and the fragment stage only normalises.
const Source sky{"sky", R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
uniform mat4 uInverseViewProjection;
uniform vec3 uCameraPosition;
out vec3 vDirection;
void main() {
    vec4 far = uInverseViewProjection * vec4(aCorner, 1.0, 1.0);
    vDirection = far.xyz - uCameraPosition * far.w;
    gl_Position = vec4(aCorner, 1.0, 1.0);
}
)",
                 R"(
precision mediump float;
in vec3 vDirection;
uniform vec3 uSunDirection;
uniform vec3 uZenithColor;
uniform vec3 uHorizonColor;
uniform vec3 uGroundColor;
layout(location = 0) out vec4 fragColor;
void main() {
    vec3 direction = normalize(vDirection);
    float up = direction.y;
    vec3 colour = up > 0.0 ? mix(uHorizonColor, uZenithColor, sqrt(up)) : mix(uHorizonColor, uGroundColor, min(-up * 4.0, 1.0));
    // The glow's powers by squaring: pow() is a log and an exp per pixel on a software renderer.
    float s2 = max(dot(direction, uSunDirection), 0.0);
    s2 *= s2;
    float s4 = s2 * s2;
    float s8 = s4 * s4;
    float s16 = s8 * s8;
    float s128 = s16 * s16;
    s128 *= s128;
    s128 *= s128;
    float s400 = s128 * s128 * s128 * s16;
    colour += vec3(1.0, 0.9, 0.7) * (s400 * 2.0 + s8 * s4 * 0.25);
    fragColor = vec4(colour, 1.0);
}
)"};

// Builds a quad that faces the camera by moving each corner along the camera's right and up
// vectors. Corners run from -1 to 1, so the half in the offset makes w the full width: size 2
// reaches 1 unit either side of the centre. The four corners of a quad must share the same centre
// and size. With uRound at 1, alpha is full out to radius 0.5, half at 0.75 and gone at 1; at 0
// the square stays whole. The discard comes after this fade, so the cut-off corners write neither
// colour nor depth.
const Source particles{"particles", R"(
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
)",
                       R"(
precision mediump float;
in vec2 vCorner;
in vec4 vColor;
uniform sampler2D uTexture;
uniform vec4 uMaterialColor;
uniform float uRound;
layout(location = 0) out vec4 fragColor;
void main() {
    vec4 colour = vColor * uMaterialColor * texture(uTexture, vCorner * 0.5 + 0.5);
    float edge = 1.0 - smoothstep(0.5, 1.0, length(vCorner));
    colour.a *= mix(1.0, edge, uRound);
    if (colour.a <= 0.003) discard;
    fragColor = colour;
}
)"};

// One pass, three reads: red and blue are pulled apart along the line from
// the centre, more strongly towards the edges.
const Source chromaticAberration{"chromatic aberration", R"(
precision highp float;
layout(location = 0) in vec2 aCorner;
out vec2 vUv;
void main() {
    vUv = aCorner * 0.5 + 0.5;
    gl_Position = vec4(aCorner, 0.0, 1.0);
}
)",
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

// Maps positions from 0 to uScreenSize onto clip space with the origin at the bottom-left, the
// same convention as the input's positions: on a 1280x720 screen, (320, 540) becomes (-0.5, 0.5).
// uScreenSize must not be zero in either direction. Depth is the same for every vertex, so
// overlapping shapes have to be ordered by when they are drawn. The texture is multiplied in each
// time, so a plainly coloured shape needs a white texture bound.
const Source canvas{"canvas", R"(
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
)",
                    R"(
precision mediump float;
in vec2 vUv;
in vec4 vColor;
uniform sampler2D uTexture;
layout(location = 0) out vec4 fragColor;
void main() {
    fragColor = vColor * texture(uTexture, vUv);
}
)"};

}  // namespace engine::sdl::shaders
