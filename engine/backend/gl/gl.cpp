#include "engine/backend/gl/gl.h"

#include <stdexcept>
#include <string>

namespace gl {

// The name lists paste a bare function name, which takes no parentheses.
// NOLINTBEGIN(bugprone-macro-parentheses)
#define RACER_DEFINE_GL(name) decltype(&::gl##name) name = nullptr;
RACER_GL_FUNCTIONS(RACER_DEFINE_GL)
#undef RACER_DEFINE_GL

void load(ProcLookup lookup) {
#define RACER_LOAD_GL(name)                                             \
    name = reinterpret_cast<decltype(&::gl##name)>(lookup("gl" #name)); \
    if (!name) throw std::runtime_error("the OpenGL driver lacks gl" #name);
    RACER_GL_FUNCTIONS(RACER_LOAD_GL)
#undef RACER_LOAD_GL
}
// NOLINTEND(bugprone-macro-parentheses)

}  // namespace gl
