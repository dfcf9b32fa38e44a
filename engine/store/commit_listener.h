#pragma once
// A backend whose files only last once it copies them somewhere (the browser
// keeps the save in IndexedDB) hears here of every commit a saving store
// makes: each write on its own, each batch once.
#include <functional>

namespace engine {

// Replaces the listener; an empty function removes it. It runs after the
// commit, on the thread that wrote.
void setStoreCommitListener(std::function<void()> listener);

}  // namespace engine
