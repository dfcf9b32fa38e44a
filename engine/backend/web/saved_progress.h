#pragma once
// Saved progress in the browser. The store's SQLite file lives in a folder of
// Emscripten's file system backed by IndexedDB: the page's start-up script
// (page/pre.js) mounts it and loads it from IndexedDB before the game starts;
// after every commit the folder is copied back, one IndexedDB transaction at
// a time (a commit during a copy starts one more copy when it ends). A tab
// killed between a commit and the end of its copy loses the writes since the
// last finished copy, never a half of one. A second tab of the game plays on
// a copy of the save and keeps nothing, so the first tab's files stay whole.
namespace engine::web {

// Where the page keeps the save, as the store's data directory.
inline constexpr const char* kSaveDirectory = "/racer";

// Opens the process-wide store on the page's save and, in the tab that owns
// it, copies it to IndexedDB after each commit.
void openSavedProgress();

// Copies it now (the page is being hidden or closed); nothing in a tab that does not own the save.
void copySavesToBrowser();

}  // namespace engine::web
