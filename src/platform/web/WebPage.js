// The script half of WebPage: saves in IndexedDB, the canvas size, the page's
// lifecycle, sound permission and readiness.
mergeInto(LibraryManager.library, {
  $TorvanePage: {
    folders: [],
    loaded: false,
    writing: false,    // a copy to IndexedDB is under way
    again: false,      // and another was asked for meanwhile
    activated: false,
    visibility: [],    // 1 hidden, 0 shown, in order
    listeners: [],

    // Saves as the page reports them: pending while a write has not reached
    // IndexedDB, written counts the copies that did, error the last failure.
    status: function () {
      if (!window.torvaneSaves) window.torvaneSaves = { loaded: false, pending: false, written: 0, error: '' };
      return window.torvaneSaves;
    },
    write: function () {
      var P = TorvanePage;
      if (!P.loaded || P.folders.length === 0) return;
      P.status().pending = true;
      if (P.writing) { P.again = true; return; }
      P.writing = true;
      FS.syncfs(false, function (err) {
        P.writing = false;
        var s = P.status();
        if (err) {
          s.error = String(err);
          console.warn('Torvane: saving to this browser failed (' + err + '); progress is kept until the page closes');
        } else {
          s.written++;
        }
        if (P.again) { P.again = false; P.write(); } else { s.pending = false; }
      });
    },
    resumeSound: function () {
      if (typeof AL === 'undefined' || !AL.contexts) return;
      for (var id in AL.contexts) {
        var ctx = AL.contexts[id];
        if (ctx && ctx.audioCtx && ctx.audioCtx.state === 'suspended') ctx.audioCtx.resume().catch(function () {});
      }
    }
  },

  torvane_page_listen__deps: ['$TorvanePage', '$FS', 'torvane_page_gesture'],
  torvane_page_listen: function () {
    var P = TorvanePage;
    function on(target, type, handler) {
      target.addEventListener(type, handler, true);
      P.listeners.push([target, type, handler]);
    }
    // The events that count as a user's gesture for the browser's sound rules. The
    // game opens its sound device in the first one (Safari starts no audio context
    // outside a gesture's handler) and every later one resumes a suspended context.
    ['pointerup', 'pointerdown', 'touchend', 'click', 'keydown'].forEach(function (type) {
      on(window, type, function (e) {
        if (e.isTrusted === false) return;
        if (!P.activated) {
          P.activated = true;
          _torvane_page_gesture();
        }
        P.resumeSound();
      });
    });
    on(document, 'visibilitychange', function () {
      var hidden = document.visibilityState === 'hidden';
      P.visibility.push(hidden ? 1 : 0);
      if (hidden) P.write();
    });
    on(window, 'pagehide', function () { P.write(); });
  },

  torvane_page_stop__deps: ['$TorvanePage'],
  torvane_page_stop: function () {
    TorvanePage.listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2], true); });
    TorvanePage.listeners = [];
  },

  torvane_folders_keep__deps: ['$TorvanePage', '$FS', '$IDBFS'],
  torvane_folders_keep: function (folder) {
    var path = UTF8ToString(folder);
    FS.mkdirTree(path);
    FS.mount(IDBFS, {}, path);
    TorvanePage.folders.push(path);
  },

  torvane_folders_load__deps: ['$TorvanePage', '$FS'],
  torvane_folders_load: function () {
    var P = TorvanePage;
    P.status();
    FS.syncfs(true, function (err) {
      if (err) {
        P.status().error = String(err);
        console.warn('Torvane: this browser keeps no saves (' + err + '); progress lasts until the page closes');
      }
      P.loaded = true;
      P.status().loaded = true;
    });
  },

  torvane_folders_loaded__deps: ['$TorvanePage'],
  torvane_folders_loaded: function () { return TorvanePage.loaded ? 1 : 0; },

  torvane_folders_write__deps: ['$TorvanePage'],
  torvane_folders_write: function () { TorvanePage.write(); },

  torvane_page_activated__deps: ['$TorvanePage'],
  torvane_page_activated: function () { return TorvanePage.activated ? 1 : 0; },

  torvane_page_canvas_size: function (ratio, pixels, width, height) {
    var canvas = Module['canvas'];
    var r = canvas.getBoundingClientRect();
    var k = Math.min(window.devicePixelRatio || 1, ratio);
    var area = r.width * r.height * k * k;
    if (area > pixels) k *= Math.sqrt(pixels / area);
    HEAP32[width >> 2] = Math.max(1, Math.floor(r.width * k));
    HEAP32[height >> 2] = Math.max(1, Math.floor(r.height * k));
  },

  // Emscripten's glfwSetWindowSize takes a size equal to the screen's for a wish to go
  // full screen and keeps the old size (a desktop browser in full screen, an installed
  // app): the page sizes the canvas and GLFW's window itself.
  torvane_page_resize__deps: ['$GLFW'],
  torvane_page_resize: function (width, height) {
    var canvas = Module['canvas'];
    if (canvas.width !== width) canvas.width = width;
    if (canvas.height !== height) canvas.height = height;
    if (GLFW.active) {
      GLFW.active.width = width;
      GLFW.active.height = height;
    }
  },

  torvane_page_take_visibility__deps: ['$TorvanePage'],
  torvane_page_take_visibility: function () {
    return TorvanePage.visibility.length ? TorvanePage.visibility.shift() : -1;
  },

  torvane_page_ready: function () {
    window.torvaneReady = true;
    window.dispatchEvent(new Event('torvaneready'));
  }
});
