#include "engine/backend/web/saved_progress.h"

#include <emscripten/emscripten.h>

#include "engine/store/commit_listener.h"
#include "platform/engine/store.h"

namespace engine::web {

namespace {

// One copy at a time: IndexedDB would run two side by side in either order.
// The page reads racerSave.copies (finished copies) and racerSave.busy.
EM_JS(void, racer_copy_saves, (), {
    var save = Module.racerSave || (Module.racerSave = {busy : false, again : false, copies : 0, failures : 0});
    if (save.busy) {
        save.again = true;
        return;
    }
    save.busy = true;
    var finished = function(error) {
        if (error) {
            save.failures++;
            console.error("racer: the save could not be copied to the browser's storage: " + error);
        } else {
            save.copies++;
        }
        if (save.again) {
            save.again = false;
            FS.syncfs(false, finished);
            return;
        }
        save.busy = false;
    };
    FS.syncfs(false, finished);
});

EM_JS(int, racer_owns_save, (), { return Module.racerSaveOwner ? 1 : 0; });

}  // namespace

// The page's console (and the page test) read and write the saved game through these.
extern "C" {
EMSCRIPTEN_KEEPALIVE int racer_saved_int(const char* key, int fallback) { return store().getInt(key, fallback); }
EMSCRIPTEN_KEEPALIVE int racer_save_int(const char* key, int value) { return store().setInt(key, value); }
}

void openSavedProgress() {
    if (!racer_owns_save()) {
        openStoreCopiedFrom(kSaveDirectory, "another tab has the game open");
        return;
    }
    openStoreIn(kSaveDirectory);
    setStoreCommitListener([] { racer_copy_saves(); });
}

void copySavesToBrowser() {
    if (racer_owns_save()) racer_copy_saves();
}

}  // namespace engine::web
