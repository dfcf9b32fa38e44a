// Runs before the game starts: the save folder is IndexedDB's copy, loaded
// before main() opens the store (engine/backend/web/saved_progress.h). One
// tab at a time owns the save, through a Web Lock held while the page lives:
// two tabs copying their own files into one IndexedDB could mix one tab's
// database with the other's log. Where the browser has no Web Locks (a page
// not served over https or from this machine), the tab takes the save.
Module.preRun = Module.preRun || [];
Module.preRun.push(function () {
  FS.mkdir("/racer");
  FS.mount(IDBFS, {}, "/racer");
  addRunDependency("racer-save");
  var load = function (owner) {
    Module.racerSaveOwner = owner;
    FS.syncfs(true, function (error) {
      if (error) console.error("racer: the saved progress could not be read from the browser's storage: " + error);
      removeRunDependency("racer-save");
    });
  };
  if (!navigator.locks) {
    load(true);
    return;
  }
  navigator.locks
    .request("racer-save", { ifAvailable: true }, function (lock) {
      load(lock !== null);
      if (lock) return new Promise(function () {});
    })
    .catch(function (error) {
      console.warn("racer: no lock on the save (" + error + "); this tab takes it");
      load(true);
    });
});
