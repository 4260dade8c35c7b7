// The page around the reader: it loads the issue, starts the WebAssembly
// reader (createZandrex, from zandrex.js), queues the browser's input for
// it, draws the pictures it hands over on the canvas, and offers what it
// saves as downloads. Everything about when input goes and when a screen is
// finished is decided on the C++ side (WebSession and the input pacer).
"use strict";

(function () {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const ended = document.getElementById("ended");
  const closing = document.getElementById("closing");
  const savedList = document.getElementById("saved");

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    document.getElementById("no-wasm").hidden = false;
    canvas.hidden = true;
    return;
  }

  // The event kinds WebSession takes (PageEvent in WebSession.cpp).
  const KeyEvent = 1, MotionEvent = 2, PressEvent = 3, ReleaseEvent = 4,
        ReleaseAllEvent = 5, ScreenshotEvent = 6;
  // Browser buttons (MouseEvent.button) to the mouse driver's bits.
  const ButtonBits = [1, 4, 2];
  const Shift = 1, Control = 2, Alt = 4;

  let reader = null;      // the running module
  let image = null;       // the canvas's pixels
  let queue = [];
  let queued = 0;         // input events queued since the run began
  let taken = 0;          // and taken by the reader
  let wake = null;        // resumes the sleeping reader
  let timer = 0;
  let frames = 0;         // pictures drawn
  let firstFrameAt = -1;  // ms after the navigation began
  let keyAt = -1;         // the last key's event time, until a picture shows it
  const keyLatencies = [];
  let settledAt = -1;     // `queued` when the reader last settled
  let settleWaiters = [];
  let frameWaiters = [];
  let screenshots = 0;
  let closingText = null;
  const saved = new Map();  // file name -> its bytes
  let savedCount = 0;

  // A turn of the browser without setTimeout's 4 ms clamp.
  const turns = new MessageChannel();
  let turnPending = null;
  turns.port1.onmessage = function () {
    const resume = turnPending;
    turnPending = null;
    if (resume) resume();
  };

  function push(event) {
    if (!reader || closingText !== null) return;
    queue.push(event);
    queued++;
    if (wake) wake();
  }

  const page = {
    takeEvent(heap, at) {
      const event = queue.shift();
      if (!event) return 0;
      taken++;
      heap[at] = event[1] | 0;
      heap[at + 1] = event[2] | 0;
      heap[at + 2] = event[3] | 0;
      heap[at + 3] = 0;
      return event[0];
    },

    sleep(timeoutMs, settled, wakeUp) {
      if (settled && taken === queued && queue.length === 0) {
        settledAt = queued;
        const waiting = settleWaiters;
        settleWaiters = [];
        for (const w of waiting) w.resolve();
      }
      const resume = function () {
        if (wake !== resume) return;
        wake = null;
        clearTimeout(timer);
        wakeUp();
      };
      wake = resume;
      if (queue.length > 0 || timeoutMs === 0) {
        turnPending = resume;
        turns.port2.postMessage(0);
      } else if (timeoutMs > 0) {
        timer = setTimeout(resume, timeoutMs);
      }
    },

    // 0xAARRGGBB pixels to the canvas's RGBA bytes, the area given only.
    present(heap, at, width, height, x, y, w, h) {
      if (!image || image.width !== width || image.height !== height) {
        canvas.width = width;
        canvas.height = height;
        image = context.createImageData(width, height);
        x = 0; y = 0; w = width; h = height;
      }
      const out = new Uint32Array(image.data.buffer);
      for (let row = y; row < y + h; row++) {
        let i = row * width + x;
        const end = i + w;
        for (; i < end; i++) {
          const v = heap[at + i];
          out[i] = (v & 0xFF00FF00) | ((v >>> 16) & 0xFF) | ((v & 0xFF) << 16);
        }
      }
      context.putImageData(image, 0, 0, x, y, w, h);
      frames++;
      const now = performance.now();
      if (frames === 1) firstFrameAt = now;
      if (keyAt >= 0) {
        keyLatencies.push(now - keyAt);
        keyAt = -1;
      }
      const waiting = frameWaiters;
      frameWaiters = [];
      for (const resolve of waiting) resolve(frames);
    },

    screenshot(indices, width, height, palette) {
      screenshots++;
      const name = "ZANDREX-" + String(screenshots).padStart(4, "0") + ".png";
      download(name, EncodeIndexedPng(width, height, indices, palette), "image/png");
    },

    ended(text, exitCode) {
      closingText = text;
      closing.textContent = text;
      ended.hidden = false;
      canvas.hidden = true;
      page.exitCode = exitCode;
      const waiting = settleWaiters;
      settleWaiters = [];
      for (const w of waiting) w.resolve();
    },
  };

  function offer(name, bytes, type) {
    const link = document.createElement("a");
    link.href = URL.createObjectURL(new Blob([bytes], { type: type }));
    link.download = name;
    link.textContent = name;
    return link;
  }

  function download(name, bytes, type) {
    const link = offer(name, bytes, type);
    link.click();
    return link;
  }

  // A file the program closed after writing: one download, and a link to
  // it in the list of saved files (a new save of the same name replaces it).
  function fileSaved(name, bytes) {
    savedCount++;
    saved.set(name, bytes);
    const link = download(name, bytes, "application/octet-stream");
    for (const old of savedList.querySelectorAll("a")) {
      if (old.download === name) old.remove();
    }
    savedList.appendChild(link);
    document.getElementById("saved-label").hidden = false;
  }

  // The picture in the stage: the largest whole multiple of 640x480 in
  // device pixels (FitPicture), 4:3 below that, on whole device pixels;
  // text mode the same size.
  function layout() {
    if (!reader) return;
    const ratio = window.devicePixelRatio || 1;
    const fit = fitPicture(Math.floor(stage.clientWidth * ratio),
                           Math.floor(stage.clientHeight * ratio));
    canvas.style.left = fit[0] / ratio + "px";
    canvas.style.top = fit[1] / ratio + "px";
    canvas.style.width = fit[2] / ratio + "px";
    canvas.style.height = fit[3] / ratio + "px";
  }

  function fitPicture(width, height) {
    const sp = reader.stackSave();
    const at = reader.stackAlloc(16);
    reader._ZxFitPicture(width, height, at);
    const heap = reader.HEAP32;
    const rect = [heap[at >> 2], heap[(at >> 2) + 1], heap[(at >> 2) + 2], heap[(at >> 2) + 3]];
    reader.stackRestore(sp);
    return rect;
  }

  function keyOf(event) {
    const modifiers = (event.shiftKey ? Shift : 0) | (event.ctrlKey ? Control : 0) |
                      (event.altKey ? Alt : 0);
    const sp = reader.stackSave();
    const result = reader._ZxKeyOfEvent(reader.allocateUTF8OnStack(event.code),
                                        reader.allocateUTF8OnStack(event.key), modifiers);
    reader.stackRestore(sp);
    return result;
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }

  window.addEventListener("keydown", function (event) {
    if (!reader || closingText !== null || event.metaKey) return;
    const key = keyOf(event);
    if (key === -2 || key === -3) {
      event.preventDefault();
      if (!event.repeat) {
        if (key === -2) toggleFullScreen(); else push([ScreenshotEvent]);
      }
      return;
    }
    if (key < 0) return;
    // The browser's own shortcuts (Ctrl+..., the function keys) keep working;
    // every other key is the reader's alone, so the page neither scrolls nor
    // goes back. The host's key repeat comes as further presses (typematic).
    const browsers = event.ctrlKey || /^F\d+$/.test(event.code);
    if (!browsers) event.preventDefault();
    keyAt = event.timeStamp;
    push([KeyEvent, key >> 8, key & 0xFF]);
  });

  // The screen pixel under a point: 1:1 through the scale, absolute.
  function screenPixel(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return [0, 0];
    return [Math.floor((clientX - box.left) * 640 / box.width),
            Math.floor((clientY - box.top) * 480 / box.height)];
  }

  stage.addEventListener("mousemove", function (event) {
    const at = screenPixel(event.clientX, event.clientY);
    push([MotionEvent, at[0], at[1]]);
  });
  stage.addEventListener("mousedown", function (event) {
    const bit = ButtonBits[event.button];
    if (!bit || event.target !== canvas) return;
    event.preventDefault();
    const at = screenPixel(event.clientX, event.clientY);
    push([PressEvent, bit, at[0], at[1]]);
  });
  window.addEventListener("mouseup", function (event) {
    const bit = ButtonBits[event.button];
    if (!bit) return;
    const at = screenPixel(event.clientX, event.clientY);
    push([ReleaseEvent, bit, at[0], at[1]]);
  });
  stage.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  // A tap is a click of the left button where the finger is.
  canvas.addEventListener("touchstart", function (event) {
    event.preventDefault();
    const touch = event.changedTouches[0];
    const at = screenPixel(touch.clientX, touch.clientY);
    push([MotionEvent, at[0], at[1]]);
    push([PressEvent, 1, at[0], at[1]]);
  }, { passive: false });
  canvas.addEventListener("touchend", function (event) {
    event.preventDefault();
    const touch = event.changedTouches[0];
    const at = screenPixel(touch.clientX, touch.clientY);
    push([ReleaseEvent, 1, at[0], at[1]]);
  }, { passive: false });
  // Keys and buttons held when the page loses the focus are let go.
  window.addEventListener("blur", function () { push([ReleaseAllEvent]); });
  document.addEventListener("visibilitychange", function () {
    if (document.hidden) push([ReleaseAllEvent]);
  });

  window.addEventListener("resize", layout);
  document.addEventListener("fullscreenchange", layout);
  document.getElementById("full-screen").addEventListener("click", toggleFullScreen);
  document.getElementById("screenshot").addEventListener("click", function () {
    push([ScreenshotEvent]);
  });
  document.getElementById("again").addEventListener("click", function () { start(); });

  function base64Bytes(text) {
    const binary = atob(text);
    const bytes = new Uint8Array(binary.length);
    for (let i = 0; i < binary.length; i++) bytes[i] = binary.charCodeAt(i);
    return bytes;
  }

  // The issue file: inside the one-file page, else fetched from beside it.
  // A missing file gives null: the reader then says so itself.
  function loadIssue() {
    if (typeof window.ZANDREX_ISSUE === "string") {
      return Promise.resolve(base64Bytes(window.ZANDREX_ISSUE));
    }
    return fetch("ZANDREX.EXE").then(function (response) {
      return response.ok ? response.arrayBuffer().then(function (b) { return new Uint8Array(b); })
                         : null;
    }).catch(function () { return null; });
  }

  // The program's DOS directory in the memory file system. A file is offered
  // once it has its final name: a written file at its close, unless it is a
  // temporary one (.$$$, where a save is written before it replaces the
  // earlier one), and a file renamed into place at its rename.
  function prepareFiles(module, issue) {
    const files = module.FS;
    files.mkdir("/dos");
    if (issue) files.writeFile("/dos/ZANDREX.EXE", issue);
    const inDos = function (path) { return path && path.indexOf("/dos/") === 0; };
    const temporary = function (path) { return /\.\$\$\$$/.test(path); };
    const close = files.close;
    files.close = function (stream) {
      const path = stream.path;
      const written = (stream.flags & 3) !== 0;
      const result = close.apply(this, arguments);
      if (written && inDos(path) && !temporary(path)) {
        fileSaved(path.slice(5), files.readFile(path));
      }
      return result;
    };
    const rename = files.rename;
    files.rename = function (oldPath, newPath) {
      const result = rename.apply(this, arguments);
      if (inDos(newPath) && !temporary(newPath)) {
        fileSaved(newPath.slice(5), files.readFile(newPath));
      }
      return result;
    };
  }

  // The issue and, served, the compiled .wasm are fetched side by side;
  // each run of the reader instantiates the compiled module anew.
  let issueBytes = null;
  let compiledWasm = null;
  function start() {
    reader = null;
    queue = [];
    queued = 0;
    taken = 0;
    wake = null;
    settledAt = -1;
    closingText = null;
    image = null;
    ended.hidden = true;
    canvas.hidden = false;
    const issue = issueBytes;
    const options = {
      page: page,
      preRun: [function (module) { prepareFiles(module, issue); }],
    };
    if (compiledWasm) {
      options.instantiateWasm = function (imports, receive) {
        WebAssembly.instantiate(compiledWasm, imports).then(function (instance) {
          receive(instance, compiledWasm);
        });
        return {};
      };
    }
    createZandrex(options).then(function (module) {
      reader = module;
      layout();
    });
  }

  // What the tests and the measurements look at.
  window.zandrex = {
    frames: function () { return frames; },
    // For the measurements: when the first picture was drawn, and each
    // key's time from its event to the end of drawing the picture it caused.
    firstFrameAt: function () { return firstFrameAt; },
    keyLatencies: function () { return keyLatencies.slice(); },
    // Resolves once the reader has taken every input queued so far, shown
    // its screen and waits (or has ended).
    settled: function () {
      const target = queued;
      if (closingText !== null || settledAt >= target && taken === queued) {
        return Promise.resolve();
      }
      return new Promise(function (resolve) {
        settleWaiters.push({ resolve: function () {
          if (closingText !== null || (settledAt >= target)) resolve();
          else settleWaiters.push(this);
        } });
      });
    },
    nextFrame: function () { return new Promise(function (r) { frameWaiters.push(r); }); },
    // The canvas as base64 RGBA.
    pixels: function () {
      const data = context.getImageData(0, 0, canvas.width, canvas.height).data;
      let binary = "";
      for (let i = 0; i < data.length; i += 0x8000) {
        binary += String.fromCharCode.apply(null, data.subarray(i, i + 0x8000));
      }
      return { width: canvas.width, height: canvas.height, rgba: btoa(binary) };
    },
    closingText: function () { return closingText; },
    exitCode: function () { return page.exitCode; },
    savedCount: function () { return savedCount; },
    saved: function (name) {
      const bytes = saved.get(name);
      return bytes ? btoa(String.fromCharCode.apply(null, bytes)) : null;
    },
    start: start,
  };

  const oneFile = typeof window.ZANDREX_ISSUE === "string";
  const wasm = oneFile || typeof WebAssembly.compileStreaming !== "function"
    ? Promise.resolve(null)
    : WebAssembly.compileStreaming(fetch("zandrex.wasm")).catch(function () { return null; });
  Promise.all([loadIssue(), wasm]).then(function (loaded) {
    issueBytes = loaded[0];
    compiledWasm = loaded[1];
    start();
  });

  // --- The screenshot's PNG file: 8-bit indexed, the rows stored uncompressed
  // in zlib's stored blocks (no compressor needed; every reader takes it).
  const crcTable = new Uint32Array(256);
  for (let n = 0; n < 256; n++) {
    let c = n;
    for (let k = 0; k < 8; k++) c = c & 1 ? 0xEDB88320 ^ (c >>> 1) : c >>> 1;
    crcTable[n] = c >>> 0;
  }
  function crc32(bytes, start, end) {
    let c = 0xFFFFFFFF;
    for (let i = start; i < end; i++) c = crcTable[(c ^ bytes[i]) & 0xFF] ^ (c >>> 8);
    return (c ^ 0xFFFFFFFF) >>> 0;
  }

  function EncodeIndexedPng(width, height, indices, palette) {
    const raw = new Uint8Array((width + 1) * height);
    for (let y = 0; y < height; y++) {
      raw[y * (width + 1)] = 0;  // filter: none
      raw.set(indices.subarray(y * width, (y + 1) * width), y * (width + 1) + 1);
    }
    const blocks = Math.max(1, Math.ceil(raw.length / 65535));
    const zlib = new Uint8Array(2 + raw.length + blocks * 5 + 4);
    let at = 0;
    zlib[at++] = 0x78; zlib[at++] = 0x01;
    for (let offset = 0, block = 0; block < blocks; block++) {
      const size = Math.min(65535, raw.length - offset);
      zlib[at++] = block === blocks - 1 ? 1 : 0;
      zlib[at++] = size & 0xFF; zlib[at++] = size >> 8;
      zlib[at++] = ~size & 0xFF; zlib[at++] = (~size >> 8) & 0xFF;
      zlib.set(raw.subarray(offset, offset + size), at);
      at += size;
      offset += size;
    }
    let a = 1, b = 0;
    for (let i = 0; i < raw.length; i++) {
      a = (a + raw[i]) % 65521;
      b = (b + a) % 65521;
    }
    const adler = ((b << 16) | a) >>> 0;
    zlib[at++] = adler >>> 24; zlib[at++] = (adler >>> 16) & 0xFF;
    zlib[at++] = (adler >>> 8) & 0xFF; zlib[at++] = adler & 0xFF;

    const header = new Uint8Array(13);
    const view = new DataView(header.buffer);
    view.setUint32(0, width);
    view.setUint32(4, height);
    header.set([8, 3, 0, 0, 0], 8);  // 8 bits, palette, deflate, no filter choice, no interlace
    const chunks = [["IHDR", header], ["PLTE", palette], ["IDAT", zlib], ["IEND", new Uint8Array(0)]];
    let total = 8;
    for (const chunk of chunks) total += 12 + chunk[1].length;
    const png = new Uint8Array(total);
    png.set([0x89, 0x50, 0x4E, 0x47, 0x0D, 0x0A, 0x1A, 0x0A], 0);
    const out = new DataView(png.buffer);
    let pos = 8;
    for (const chunk of chunks) {
      const data = chunk[1];
      out.setUint32(pos, data.length);
      for (let i = 0; i < 4; i++) png[pos + 4 + i] = chunk[0].charCodeAt(i);
      png.set(data, pos + 8);
      out.setUint32(pos + 8 + data.length, crc32(png, pos + 4, pos + 8 + data.length));
      pos += 12 + data.length;
    }
    return png;
  }
})();
