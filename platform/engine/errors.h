#pragma once
// Content is trusted, but a missing reference or an index past a list must not
// crash the game: checked access throws ContentError, and the frame loop logs
// it with the component and object it happened in and goes on.
#include <cstddef>
#include <stdexcept>
#include <string>

namespace engine {

class ContentError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Checked element access for any indexable container.
template <class Container>
decltype(auto) at(Container& items, std::size_t index) {
    if (index >= std::size(items))
        throw ContentError("index " + std::to_string(index) + " is past a list of " + std::to_string(std::size(items)));
    return items[index];
}

template <class T>
T& require(T* pointer, const char* what) {
    if (!pointer) throw ContentError(std::string("missing ") + what);
    return *pointer;
}

}  // namespace engine
