// The page's own side of the browser edition: the picture's canvas, the
// pointer, the layout, fullscreen and the ending line. Every function here
// runs on the page's main thread, called by web_service.cpp.
mergeInto(LibraryManager.library, {
  $webPage: {
    canvas: null,
    context: null,
    image: null,      // the picture as last put, whole, so that a put of some rows keeps the rest
    listeners: [],    // [target, type, handler, options], removed at the end
    wheelPixels: 0,   // a wheel's turn in pixels not yet a whole notch
  },

  // Finds the canvas, sizes it to the picture and starts taking the pointer
  // and the viewport's size in. 0 when the page has no canvas to draw on.
  webPageOpen__deps: ['$webPage'],
  webPageOpen: function(width, height) {
    var canvas = document.getElementById('picture');
    var context = canvas ? canvas.getContext('2d', {alpha: false}) : null;
    if (!context) return 0;
    canvas.width = width;
    canvas.height = height;
    webPage.canvas = canvas;
    webPage.context = context;
    webPage.image = context.createImageData(width, height);

    function listen(target, type, handler, options) {
      target.addEventListener(type, handler, options);
      webPage.listeners.push([target, type, handler, options]);
    }
    function ratio() { return window.devicePixelRatio || 1; }
    function place() {
      _webViewportSized(Math.floor(window.innerWidth * ratio()), Math.floor(window.innerHeight * ratio()));
    }
    // Over the whole page, so that the bars count as off the picture.
    function pointerAt(event) { _webPointerMoved(event.clientX * ratio(), event.clientY * ratio(), event.buttons); }
    listen(window, 'pointermove', pointerAt);
    listen(window, 'pointerdown', pointerAt);
    listen(window, 'pointerup', pointerAt);
    listen(window, 'pointerout', function(event) { if (!event.relatedTarget) _webPointerLeft(); });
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
    listen(window, 'resize', place);
    listen(document, 'fullscreenchange', function() {
      if (!document.fullscreenElement && navigator.keyboard && navigator.keyboard.unlock) navigator.keyboard.unlock();
    });
    place();
    return 1;
  },

  // The canvas over the picture's area, given in device pixels.
  webPagePlace__deps: ['$webPage'],
  webPagePlace: function(left, top, width, height) {
    var ratio = window.devicePixelRatio || 1;
    var style = webPage.canvas.style;
    style.left = left / ratio + 'px';
    style.top = top / ratio + 'px';
    style.width = width / ratio + 'px';
    style.height = height / ratio + 'px';
  },

  // Rows of the picture, 4 bytes a pixel in the canvas's order, onto the canvas.
  webPagePutRows__deps: ['$webPage'],
  webPagePutRows: function(pixels, width, firstRow, rowCount) {
    var start = firstRow * width * 4;
    var end = start + rowCount * width * 4;
    // The wasm memory is shared with the game's worker, and a canvas takes no
    // shared memory: the rows are copied out first.
    webPage.image.data.set(HEAPU8.subarray(pixels + start, pixels + end), start);
    webPage.context.putImageData(webPage.image, 0, 0, 0, firstRow, width, rowCount);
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
  webPageHidePointer: function() { document.documentElement.style.cursor = 'none'; },

  // The end of the program: the page stops taking input and says so.
  webPageEnd__deps: ['$webPage'],
  webPageEnd: function(code) {
    webPage.listeners.forEach(function(l) { l[0].removeEventListener(l[1], l[2], l[3]); });
    webPage.listeners = [];
    document.documentElement.style.cursor = '';
    if (document.fullscreenElement) document.exitFullscreen().catch(function() {});
    var line = document.getElementById('ending');
    line.textContent = code === 0 ? 'The game has ended. Reload the page to play again.'
                                  : 'The game has stopped (status ' + code + '). Reload the page to try again.';
    line.hidden = false;
  },
});
