#pragma once
// Which shading language the context speaks: the shaders are written once and
// differ only in their version line.

namespace engine::opengl {

enum class GlslDialect { Desktop330, Es300 };

}  // namespace engine::opengl
