// The page's own side of the browser edition: the canvas over the whole
// viewport, the picture's drawing where the game's code places it, the mouse
// and the finger, the phone's keyboard, fullscreen, the ending line, and the
// single-threaded build's ways to give the page its thread. Every function
// here runs on the page's main thread, called by web_service.cpp
// (web_backend_single.cpp for the yields).
mergeInto(LibraryManager.library, {
  $webPage: {
    canvas: null,
    context: null,
    source: null,     // a canvas of the picture's own size, for enlarging it whole
    sourceContext: null,
    image: null,      // the picture as last put, whole, so that a put of some rows keeps the rest
    words: null,      // its pixels as 32-bit words
    area: null,       // the picture's place on the canvas, in device pixels, as the game's code gives it
    scaled: null,     // at a size that is no whole multiple: the picture at that size
    pointer: null,    // the mouse's last CSS position and buttons, passed in again when the layout changes
    playing: false,   // play has begun: a tap no longer opens the phone's keyboard
    field: null,      // the text field the phone's keyboard types into
    enterKey: null,   // the page's own Enter key, shown once the page is touched
    ended: false,
    listeners: [],    // [target, type, handler, options], removed at the end
    wheelPixels: 0,   // a wheel's turn in pixels not yet a whole notch
  },

  // Finds the canvas, which covers the whole viewport, and starts taking the
  // pointer and the layout in. 0 when the page has no canvas to draw on.
  webPageOpen__deps: ['$webPage', '$webPagePointerAt', '$webPageTouch', '$webPageListenToPhoneKeys'],
  webPageOpen: function(width, height) {
    var canvas = document.getElementById('picture');
    var context = canvas ? canvas.getContext('2d', {alpha: false}) : null;
    var source = document.createElement('canvas');
    var sourceContext = source.getContext('2d', {alpha: false});
    if (!context || !sourceContext) return 0;
    source.width = width;
    source.height = height;
    webPage.canvas = canvas;
    webPage.context = context;
    webPage.source = source;
    webPage.sourceContext = sourceContext;
    webPage.image = context.createImageData(width, height);
    webPage.words = new Uint32Array(webPage.image.data.buffer);

    function listen(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      webPage.listeners.push([target, type, handler, options]);
    }
    // Over the whole page, so that the bars count as off the picture. A
    // finger goes in as a touch, which the game's code makes the ring's.
    function pointerAt(event) {
      if (event.pointerType === 'touch') return webPageTouch(event);
      webPage.pointer = {x: event.clientX, y: event.clientY, buttons: event.buttons};
      webPagePointerAt(webPage.pointer);
    }
    listen(window, 'pointermove', pointerAt);
    listen(window, 'pointerdown', pointerAt);
    listen(window, 'pointerup', pointerAt);
    listen(window, 'pointercancel', pointerAt);
    listen(window, 'pointerout', function(event) {
      if (event.relatedTarget || event.pointerType === 'touch') return;
      webPage.pointer = null;
      _webPointerLeft();
    });
    webPageListenToPhoneKeys(listen);
    listen(canvas, 'contextmenu', function(event) { event.preventDefault(); });
    // A wheel's notch is about 100 pixels or 3 lines of scrolling; away from the player is up.
    listen(canvas, 'wheel', function(event) {
      event.preventDefault();
      var perNotch = event.deltaMode === 0 ? 100 : event.deltaMode === 1 ? 3 : 1;
      webPage.wheelPixels += event.deltaY / perNotch;
      var notches = Math.trunc(webPage.wheelPixels);
      if (notches !== 0) {
        webPage.wheelPixels -= notches;
        _webWheelTurned(-notches);
      }
    }, {passive: false});
    listen(document, 'fullscreenchange', function() {
      if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    });
    // The canvas's own size in device pixels, whenever the layout changes
    // (a resize, fullscreen, a zoom, a new pixel ratio). Engines without
    // devicePixelContentBoxSize (WebKit) give CSS pixels, rounded here; so
    // does chromium's device emulation, whose device pixel box stays at
    // ratio 1 (chromium 156): the device box is taken where it agrees with
    // the CSS size times the ratio to within the pixel its snapping moves.
    function observed(entries) {
      var entry = entries[entries.length - 1];
      var box = entry.devicePixelContentBoxSize && entry.devicePixelContentBoxSize[0];
      var ratio = window.devicePixelRatio || 1;
      var width = Math.round(entry.contentRect.width * ratio);
      var height = Math.round(entry.contentRect.height * ratio);
      if (box && Math.abs(box.inlineSize - width) <= 1 && Math.abs(box.blockSize - height) <= 1) {
        width = box.inlineSize;
        height = box.blockSize;
      }
      width = Math.max(width, 1);
      height = Math.max(height, 1);
      if (canvas.width !== width) canvas.width = width;
      if (canvas.height !== height) canvas.height = height;
      _webCanvasResized(width, height);
      if (webPage.pointer && !webPage.ended) webPagePointerAt(webPage.pointer);
    }
    var observer = new ResizeObserver(observed);
    try {
      observer.observe(canvas, {box: 'device-pixel-content-box'});
    } catch (e) {
      observer.observe(canvas);
    }
    return 1;
  },

  // The picture's place on the canvas, in its device pixels, as the game's
  // code places it: the canvas black around it and the picture drawn there.
  webPagePlace__deps: ['$webPage', '$webPageDraw'],
  webPagePlace: function(left, top, width, height) {
    var area = {left: left, top: top, width: width, height: height};
    webPage.area = area;
    var context = webPage.context;
    context.imageSmoothingEnabled = false;
    context.fillStyle = '#000';
    context.fillRect(0, 0, webPage.canvas.width, webPage.canvas.height);
    webPage.scaled = null;
    if (area.width % webPage.image.width !== 0 || area.width < webPage.image.width) {
      // Not a whole multiple: the picture scaled here, each device pixel the
      // picture pixel it falls on, as the pointer is mapped. (Not by the
      // game's own scaling in wasm: its memory is a fixed 32 MB, shared with
      // the game's worker, and a filled picture on a large screen takes tens.)
      var scaled = context.createImageData(area.width, area.height);
      var columns = new Int32Array(area.width);
      for (var x = 0; x < area.width; ++x) columns[x] = Math.floor(x * webPage.image.width / area.width);
      webPage.scaled = {image: scaled, words: new Uint32Array(scaled.data.buffer), columns: columns};
    }
    webPageDraw(0, webPage.image.height);
  },

  // A finger on the page, in the canvas's device pixels, into the game's
  // code, which moves the ring by it as on a touchpad and takes a tap as the
  // left button. Before play a tap also opens the phone's keyboard.
  $webPageTouch__deps: ['$webPage'],
  $webPageTouch: function(event) {
    if (event.target === webPage.enterKey) return;
    webPage.pointer = null;
    var canvas = webPage.canvas;
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0) return;
    var perCss = canvas.width / box.width;
    var x = (event.clientX - box.left) * perCss;
    var y = (event.clientY - box.top) * perCss;
    if (event.type === 'pointerdown') {
      // Nor a mouse's press after it, which would take the focus from the text field.
      event.preventDefault();
      webPage.enterKey.hidden = false;
      _webTouchBegan(event.pointerId, x, y, perCss, event.timeStamp);
    } else if (event.type === 'pointermove') {
      _webTouchMoved(event.pointerId, x, y, event.timeStamp);
    } else if (event.type === 'pointerup') {
      if (_webTouchEnded(event.pointerId, x, y, event.timeStamp) && !webPage.playing) {
        webPage.field.focus({preventScroll: true});
      }
    } else {
      _webTouchCancelled(event.pointerId);
    }
  },

  // A phone's keyboard types into the page's text field, and most report
  // their keys with no KeyboardEvent.code (keyCode 229 while they compose):
  // the text is read from the field's input events instead, and Enter and
  // Backspace by their names; none of it reaches the game's own key
  // handler. The field keeps fieldRest, so that a Backspace always has
  // something to delete. The page's own Enter key presses Enter.
  $webPageListenToPhoneKeys__deps: ['$webPage'],
  $webPageListenToPhoneKeys: function(listen) {
    var fieldRest = ' ';
    var field = document.getElementById('typing');
    var enterKey = document.getElementById('enter-key');
    webPage.field = field;
    webPage.enterKey = enterKey;
    field.value = fieldRest;
    // On the window and before the game's own handler, which it keeps from these keys.
    function phoneKey(event) {
      if (event.target !== field || event.code) return;
      event.stopImmediatePropagation();
      if (event.type === 'keydown' && (event.key === 'Enter' || event.key === 'Backspace')) {
        event.preventDefault();
        _webKeyTapped(event.key === 'Enter' ? 1 : 0);
      }
    }
    listen(window, 'keydown', phoneKey, true);
    listen(window, 'keyup', phoneKey, true);
    var encoder = new TextEncoder();
    function edited(event) {
      if (event.isComposing) return;
      var text = field.value;
      var kept = 0;
      while (kept < fieldRest.length && text[kept] === fieldRest[kept]) ++kept;
      for (var i = kept; i < fieldRest.length; ++i) _webKeyTapped(0);
      Array.from(text.slice(kept)).forEach(function(character) {
        var bytes = encoder.encode(character);
        var word = 0;
        for (var b = 0; b < bytes.length && b < 4; ++b) word += bytes[b] * Math.pow(256, b);
        _webCharacterTyped(word);
      });
      field.value = fieldRest;
      field.setSelectionRange(fieldRest.length, fieldRest.length);
    }
    listen(field, 'input', edited);
    listen(field, 'compositionend', edited);
    // Pressed without taking the focus from the field, so that the phone's keyboard stays.
    listen(enterKey, 'pointerdown', function(event) {
      event.preventDefault();
      _webKeyTapped(1);
    });
  },

  // The pointer at a CSS position of the viewport, in the canvas's device pixels.
  $webPagePointerAt__deps: ['$webPage'],
  $webPagePointerAt: function(pointer) {
    var canvas = webPage.canvas;
    var box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return;
    _webPointerMoved((pointer.x - box.left) * canvas.width / box.width,
                     (pointer.y - box.top) * canvas.height / box.height, pointer.buttons);
  },

  // Picture rows firstRow to endRow - 1, as last put, onto the canvas at the
  // picture's place: through the picture-sized canvas at a whole multiple,
  // which the canvas enlarges without smoothing, else scaled here.
  $webPageDraw__deps: ['$webPage'],
  $webPageDraw: function(firstRow, endRow) {
    var image = webPage.image;
    var area = webPage.area;
    if (!area) return;
    var scaled = webPage.scaled;
    if (!scaled) {
      var scale = area.width / image.width;
      webPage.sourceContext.putImageData(image, 0, 0, 0, firstRow, image.width, endRow - firstRow);
      webPage.context.drawImage(webPage.source, 0, firstRow, image.width, endRow - firstRow,
                                area.left, area.top + firstRow * scale, area.width, (endRow - firstRow) * scale);
      return;
    }
    var from = webPage.words;
    var to = scaled.words;
    var columns = scaled.columns;
    var firstOut = Math.ceil(firstRow * area.height / image.height);
    var endOut = Math.ceil(endRow * area.height / image.height);
    for (var y = firstOut; y < endOut; ++y) {
      var row = Math.floor(y * image.height / area.height) * image.width;
      var out = y * area.width;
      for (var x = 0; x < area.width; ++x) to[out + x] = from[row + columns[x]];
    }
    webPage.context.putImageData(scaled.image, area.left, area.top, 0, firstOut, area.width, endOut - firstOut);
  },

  // Rows of the picture, 4 bytes a pixel in the canvas's order, onto the canvas.
  webPagePutRows__deps: ['$webPage', '$webPageDraw'],
  webPagePutRows: function(pixels, width, firstRow, rowCount) {
    var start = firstRow * width * 4;
    var end = start + rowCount * width * 4;
    // The wasm memory is shared with the game's worker, and a canvas takes no
    // shared memory: the rows are copied out first.
    webPage.image.data.set(HEAPU8.subarray(pixels + start, pixels + end), start);
    webPageDraw(firstRow, firstRow + rowCount);
  },

  // Alt+Enter. In fullscreen the browser keeps Escape to leave it unless the
  // page locks the key (the Keyboard Lock API); where it can, Escape is the
  // game's, and leaving fullscreen takes Escape held for a while or Alt+Enter.
  webPageToggleFullscreen: function() {
    if (document.fullscreenElement) {
      document.exitFullscreen().catch(function() {});
      return;
    }
    var root = document.documentElement;
    if (!root.requestFullscreen) return;
    root.requestFullscreen({navigationUI: 'hide'}).then(function() {
      if (navigator.keyboard && navigator.keyboard.lock) return navigator.keyboard.lock(['Escape']);
    }).catch(function() {});
  },

  // The system pointer hidden over the page, as play begins.
  // The phone's keyboard closes then: a tap is the left button from now on.
  webPageHidePointer__deps: ['$webPage'],
  webPageHidePointer: function() {
    document.documentElement.style.cursor = 'none';
    webPage.playing = true;
    webPage.field.blur();
  },

  // The single-threaded build's ways to give the page its thread (Asyncify
  // unwinds the game's stack and winds it again on waking). A message to the
  // page itself comes back after the tasks already waiting, with none of the
  // 4 ms that browsers add to a chain of zero timeouts.
  $webPageYielding: null,
  webPageYield__deps: ['$webPageYielding'],
  webPageYield: function() {
    Asyncify.handleSleep(function(wakeUp) {
      if (!webPageYielding) webPageYielding = new MessageChannel();
      webPageYielding.port1.onmessage = function() { wakeUp(); };
      webPageYielding.port2.postMessage(0);
    });
  },
  webPagePause: function(milliseconds) {
    Asyncify.handleSleep(function(wakeUp) { setTimeout(wakeUp, milliseconds); });
  },

  // The end of the program: the page stops taking input and says so.
  webPageEnd__deps: ['$webPage'],
  webPageEnd: function(code) {
    webPage.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    webPage.listeners = [];
    webPage.ended = true;  // the last picture is still placed anew when the viewport changes
    if (webPage.field) {  // null when the page had no canvas to open on
      webPage.field.blur();
      webPage.enterKey.hidden = true;
    }
    document.documentElement.style.cursor = '';
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    var line = document.getElementById('ending');
    line.textContent = code === 0 ? 'The game has ended. Reload the page to play again.'
                                  : 'The game has stopped (status ' + code + '). Reload the page to try again.';
    line.hidden = false;
  },
});
