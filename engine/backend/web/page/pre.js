// Runs before the game starts: the save folder is IndexedDB's copy, loaded
// before main() opens the store (engine/backend/web/saved_progress.h).
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/racer");
  FS.mount(IDBFS, {}, "/racer");
  addRunDependency("racer-save");
  FS.syncfs(true, function (error) {
    if (error) console.error("racer: the saved progress could not be read from the browser's storage: " + error);
    removeRunDependency("racer-save");
  });
});
