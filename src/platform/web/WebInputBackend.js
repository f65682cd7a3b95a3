// The script half of WebInputBackend: pointer events on the canvas and the
// keys the game reads, buffered until the game's next input stage takes them.
mergeInto(LibraryManager.library, {
  $TorvanePointers: {
    // InputEvent::Kind, by number.
    TOUCH_DOWN: 0, TOUCH_MOVE: 1, TOUCH_UP: 2, MOUSE_MOVE: 3, MOUSE_DOWN: 4, MOUSE_UP: 5,
    PEN_MOVE: 6, PEN_DOWN: 7, PEN_UP: 8, KEY_DOWN: 9,
    // The keys the desktop game reads (Key, by number), by the browser's key names.
    KEYS: { ArrowUp: 0, ArrowDown: 1, PageUp: 2, PageDown: 3, Enter: 4, Escape: 5 },
    SLOTS: 3,        // the touchscreen's touch slots
    queue: [],       // kind, slot (the key's number for a key), x, y, kind, ...
    slotOf: {},      // pointerId -> touch slot of a finger that is down
    mouseDown: false,
    listeners: [],

    // Canvas pixels with the origin at the bottom-left, as the game counts them.
    point: function (canvas, e) {
      var r = canvas.getBoundingClientRect();
      var x = r.width > 0 ? (e.clientX - r.left) * canvas.width / r.width : 0;
      var y = r.height > 0 ? canvas.height - (e.clientY - r.top) * canvas.height / r.height : 0;
      return [x, y];
    },
    push: function (canvas, kind, slot, e) {
      var p = TorvanePointers.point(canvas, e);
      TorvanePointers.queue.push(kind, slot, p[0], p[1]);
    },
    freeSlot: function () {
      var taken = [];
      for (var id in TorvanePointers.slotOf) taken[TorvanePointers.slotOf[id]] = true;
      for (var s = 0; s < TorvanePointers.SLOTS; ++s) if (!taken[s]) return s;
      return -1;
    },
    down: function (canvas, e) {
      var P = TorvanePointers;
      if (e.pointerType === 'touch') {
        var slot = P.freeSlot();
        if (slot < 0) return;  // a fourth finger plays no part
        P.slotOf[e.pointerId] = slot;
        P.push(canvas, P.TOUCH_DOWN, slot, e);
      } else if (e.pointerType === 'pen') {
        P.push(canvas, P.PEN_DOWN, 0, e);
      } else {
        P.mouseButtons(canvas, e);
      }
      // Moves and the release still reach the canvas when the finger leaves it.
      if (canvas.setPointerCapture) {
        try { canvas.setPointerCapture(e.pointerId); } catch (err) { /* the pointer is already gone */ }
      }
    },
    move: function (canvas, e) {
      var P = TorvanePointers;
      if (e.pointerType === 'touch') {
        if (e.pointerId in P.slotOf) P.push(canvas, P.TOUCH_MOVE, P.slotOf[e.pointerId], e);
      } else if (e.pointerType === 'pen') {
        P.push(canvas, P.PEN_MOVE, 0, e);
      } else {
        P.push(canvas, P.MOUSE_MOVE, 0, e);
        P.mouseButtons(canvas, e);  // a button pressed while another is held comes as a move
      }
    },
    up: function (canvas, e) {
      var P = TorvanePointers;
      if (e.pointerType === 'touch') {
        if (!(e.pointerId in P.slotOf)) return;
        P.push(canvas, P.TOUCH_UP, P.slotOf[e.pointerId], e);
        delete P.slotOf[e.pointerId];
      } else if (e.pointerType === 'pen') {
        P.push(canvas, P.PEN_UP, 0, e);
      } else {
        P.mouseButtons(canvas, e);
      }
    },
    // The left button is the mouse's finger; its state is read from every event.
    mouseButtons: function (canvas, e) {
      var P = TorvanePointers;
      var left = (e.buttons & 1) !== 0;
      if (left === P.mouseDown) return;
      P.mouseDown = left;
      P.push(canvas, left ? P.MOUSE_DOWN : P.MOUSE_UP, 0, e);
    }
  },

  torvane_pointers_listen__deps: ['$TorvanePointers'],
  torvane_pointers_listen: function () {
    var P = TorvanePointers;
    var canvas = Module['canvas'];
    function on(target, type, handler) {
      target.addEventListener(type, handler, { passive: false });
      P.listeners.push([target, type, handler]);
    }
    on(canvas, 'pointerdown', function (e) { e.preventDefault(); P.down(canvas, e); });
    on(canvas, 'pointermove', function (e) { e.preventDefault(); P.move(canvas, e); });
    on(canvas, 'pointerup', function (e) { e.preventDefault(); P.up(canvas, e); });
    on(canvas, 'pointercancel', function (e) { P.up(canvas, e); });
    // Touch events come besides the pointer events: cancelling them keeps the
    // page from scrolling, zooming, or firing mouse events after the touch.
    ['touchstart', 'touchmove', 'touchend'].forEach(function (type) {
      on(canvas, type, function (e) { e.preventDefault(); });
    });
    on(canvas, 'contextmenu', function (e) { e.preventDefault(); });
    // A keyboard plays the menu as on the desktop; held keys repeat there too.
    on(window, 'keydown', function (e) {
      var key = P.KEYS[e.key];
      if (key === undefined || e.altKey || e.ctrlKey || e.metaKey) return;
      e.preventDefault();
      P.queue.push(P.KEY_DOWN, key, 0, 0);
    });
    on(document, 'selectstart', function (e) { e.preventDefault(); });
    // A page that loses the pointers (another window, a gesture of the system) lifts every finger.
    on(window, 'blur', function () {
      for (var id in P.slotOf) P.queue.push(P.TOUCH_UP, P.slotOf[id], 0, 0);
      P.slotOf = {};
      if (P.mouseDown) { P.mouseDown = false; P.queue.push(P.MOUSE_UP, 0, 0, 0); }
    });
  },

  torvane_pointers_stop__deps: ['$TorvanePointers'],
  torvane_pointers_stop: function () {
    var P = TorvanePointers;
    P.listeners.forEach(function (l) { l[0].removeEventListener(l[1], l[2], { passive: false }); });
    P.listeners = [];
    P.queue = [];
    P.slotOf = {};
    P.mouseDown = false;
  },

  torvane_pointers_take__deps: ['$TorvanePointers'],
  torvane_pointers_take: function (events, capacity) {
    var q = TorvanePointers.queue;
    var n = Math.min(capacity, q.length / 4);
    var base = events >> 2;
    for (var i = 0; i < n * 4; ++i) HEAPF32[base + i] = q[i];
    q.splice(0, n * 4);
    return n;
  }
});
