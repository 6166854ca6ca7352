// The page's side of the browser build, run before the game's main() (see browser_frames.h).
//   - /data, the game's data folder, lives in IndexedDB: it is read in before main() and
//     written back soon after anything in it changes, and at once when the page is hidden;
//   - the history's back presses the game's back key;
//   - sound is resumed on the first touch end, click or key press.
// Module.slime holds what the page and tests may look at (flush counts, the data state).

Module['slime'] = {
  dataReady: false,
  flushes: 0,       // write-backs finished
  flushErrors: 0,
  lastFlushMs: 0,   // performance.now() when the last write-back finished
};

(function () {
  var DATA = '/data';
  var CHECK_MS = 500; // how often the folder is looked at for changes
  var slime = Module['slime'];
  var flushing = false;
  var again = false;
  var flushedSignature = '';

  // What the folder holds now: every file's path, size and change time.
  function signature() {
    var parts = [];
    function walk(path) {
      var names;
      try { names = FS.readdir(path); } catch (e) { return; }
      names.forEach(function (name) {
        if (name === '.' || name === '..') return;
        var full = path + '/' + name;
        var st;
        try { st = FS.stat(full); } catch (e) { return; }
        if (FS.isDir(st.mode)) walk(full);
        else parts.push(full + ':' + st.size + ':' + (+st.mtime));
      });
    }
    walk(DATA);
    return parts.sort().join('|');
  }

  function flush() {
    if (!slime.dataReady) return;
    if (flushing) { again = true; return; }
    var sig = signature();
    if (sig === flushedSignature) return;
    flushing = true;
    FS.syncfs(false, function (err) {
      flushing = false;
      if (err) {
        slime.flushErrors++;
        console.warn('slimetoy: the save could not be written to the browser storage: ' + err);
      } else {
        flushedSignature = sig;
        slime.flushes++;
        slime.lastFlushMs = performance.now();
      }
      if (again) { again = false; flush(); }
    });
  }
  slime.flush = flush;

  Module['preRun'] = [].concat(Module['preRun'] || [], function () {
    ENV['SLIMETOY_ASSETS'] = '/assets';
    FS.mkdir(DATA);
    FS.mount(IDBFS, {}, DATA);
    addRunDependency('slime-data');
    FS.syncfs(true, function (err) {
      if (err) console.warn('slimetoy: the saved game could not be read from the browser storage: ' + err);
      flushedSignature = signature();
      slime.dataReady = true;
      removeRunDependency('slime-data');
    });
  });

  Module['postRun'] = [].concat(Module['postRun'] || [], function () {
    setInterval(flush, CHECK_MS);
    document.addEventListener('visibilitychange', function () {
      if (document.visibilityState === 'hidden') flush();
    });
    window.addEventListener('pagehide', flush);

    // Back: one history entry of our own, put back each time the player goes back, so the
    // browser's back button (and a phone's) keeps closing the game's panels.
    var armed = false;
    function armBack() {
      if (armed) return;
      armed = true;
      history.pushState({ slimetoy: true }, '');
    }
    window.addEventListener('popstate', function () {
      history.pushState({ slimetoy: true }, '');
      Module['_slime_web_back']();
    });

    // Sound: browsers start an audio context only from a gesture that ends (touchend,
    // pointerup, click) or a key, not from touchstart.
    function resumeAudio() {
      var sdl = Module['SDL2'];
      var ctx = sdl && sdl.audioContext;
      if (ctx && ctx.state !== 'running') ctx.resume();
    }
    function gesture() {
      resumeAudio();
      armBack();
    }
    ['touchend', 'pointerup', 'mouseup', 'click', 'keydown'].forEach(function (type) {
      window.addEventListener(type, gesture, true);
    });
  });
})();
