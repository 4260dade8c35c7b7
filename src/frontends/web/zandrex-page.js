// The page around the reader: it loads the issue, starts the WebAssembly
// reader (createZandrex, from zandrex.js), queues the browser's input for
// it, draws the pictures it hands over on the canvas, and offers what it
// saves as downloads. The input goes as the browser gives it (a key's
// place and name, a pointer's screen pixel, a touch), and everything about
// what it means, when it goes and when a screen is finished is decided on
// the C++ side (PageHost and the front-end session).
"use strict";

(function () {
  const stage = document.getElementById("stage");
  const canvas = document.getElementById("screen");
  const context = canvas.getContext("2d", { alpha: false });
  const ended = document.getElementById("ended");
  const closing = document.getElementById("closing");
  const savedList = document.getElementById("saved");
  const progressLine = document.getElementById("progress");
  const failureLine = document.getElementById("failure");
  const oneFile = typeof window.ZANDREX_ISSUE === "string";
  // The issue file's own name and the page in one file's; make-page.py
  // writes the issue's into these two declarations.
  const issueFileName = "ZANDREX.EXE";
  const onePageName = "ZANDREX.html";
  let failed = false;     // a failure's sentence is shown
  const received = { reader: 0, issue: 0 };  // bytes loaded so far
  const expected = { reader: 0, issue: 0 };  // and in all, where the server says
  let earlyKeys = [];     // keys pressed before the reader runs
  const keyBar = document.getElementById("keys");

  if (typeof WebAssembly !== "object" || typeof WebAssembly.instantiate !== "function") {
    document.getElementById("no-wasm").hidden = false;
    canvas.hidden = true;
    return;
  }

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
  let panel = false;      // the panel is on screen, which says which keys are the reader's
  let places = null;      // the key places (KeyboardEvent.code) the reader has a key for
  let pressing = false;   // a mouse button pressed on the picture may still be held
  let touching = null;    // the finger followed on the picture (its identifier)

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
    takeEvent() {
      const event = queue.shift();
      if (event) taken++;
      return event;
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
      if (frames === 1) {
        firstFrameAt = now;
        progressLine.hidden = true;
      }
      if (keyAt >= 0) {
        keyLatencies.push(now - keyAt);
        keyAt = -1;
      }
      const waiting = frameWaiters;
      frameWaiters = [];
      for (const resolve of waiting) resolve(frames);
    },

    // The PNG file's bytes, made by the reader.
    screenshot(png) {
      screenshots++;
      const name = "ZANDREX-" + String(screenshots).padStart(4, "0") + ".png";
      forget(download(name, png, "image/png"));
    },

    screenName: showScreenName,
    panel(shown) { panel = shown; },
    places(codes) { places = new Set(codes); },
    toggleFullScreen: toggleFullScreen,

    ended(text, exitCode) {
      closingText = text;
      closing.textContent = text;
      ended.hidden = false;
      canvas.hidden = true;
      page.exitCode = exitCode;
      document.getElementById("again").focus();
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

  // A download's object URL is given back once the browser has had time to
  // read the blob (the click only starts the download).
  function forget(link) {
    setTimeout(function () { revoke(link); }, 10000);
  }

  function revoke(link) {
    URL.revokeObjectURL(link.href);
  }

  // A file the program closed after writing: one download, and a link to
  // it in the list of saved files (a new save of the same name replaces it).
  function fileSaved(name, bytes) {
    savedCount++;
    saved.set(name, bytes);
    const link = saveFolder ? offer(name, bytes, "application/octet-stream")
                            : download(name, bytes, "application/octet-stream");
    if (saveFolder) saveIntoFolder(name, bytes);
    for (const old of savedList.querySelectorAll("a")) {
      if (old.download === name) {
        old.remove();
        revoke(old);
      }
    }
    savedList.appendChild(link);
    document.getElementById("saved-label").hidden = false;
  }

  // The picture in the stage: the largest whole multiple of 640x480 in
  // device pixels (FitPicture) where the stage holds 640x480 CSS pixels;
  // in a smaller stage (a phone) the largest 4:3 size that fits, on whole
  // device pixels. Sharp pixels from 1x up, smoothed only below 1x. Text
  // mode the same size.
  function layout() {
    if (!reader) return;
    const ratio = window.devicePixelRatio || 1;
    const width = Math.floor(stage.clientWidth * ratio);
    const height = Math.floor(stage.clientHeight * ratio);
    const small = stage.clientWidth < 640 || stage.clientHeight < 480;
    const fit = small ? fractionalFit(width, height) : fitPicture(width, height);
    canvas.style.left = fit[0] / ratio + "px";
    canvas.style.top = fit[1] / ratio + "px";
    canvas.style.width = fit[2] / ratio + "px";
    canvas.style.height = fit[3] / ratio + "px";
    canvas.classList.toggle("smooth", fit[2] < 640);
  }

  function fractionalFit(width, height) {
    const w = Math.max(4, Math.min(width, Math.floor(height * 4 / 3)));
    const h = Math.floor(w * 3 / 4);
    return [Math.floor((width - w) / 2), Math.floor((height - h) / 2), w, h];
  }

  // A change of the pixel ratio (zoom, a move to another screen) without a
  // resize lays the picture out anew, and watches for the next change.
  function watchPixelRatio() {
    if (!window.matchMedia) return;
    const query = window.matchMedia("(resolution: " + (window.devicePixelRatio || 1) + "dppx)");
    const changed = function () {
      if (query.removeEventListener) query.removeEventListener("change", changed);
      layout();
      watchPixelRatio();
    };
    if (query.addEventListener) query.addEventListener("change", changed);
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

  // A keydown as the reader takes it: the key's place, the layout's name
  // for it and the modifiers.
  function keyEvent(event) {
    const state = function (name) {
      return typeof event.getModifierState === "function" && event.getModifierState(name);
    };
    return { type: "keydown", code: event.code, key: event.key, shift: event.shiftKey,
             control: event.ctrlKey, alt: event.altKey, numLock: state("NumLock"),
             capsLock: state("CapsLock"), repeat: event.repeat };
  }

  function toggleFullScreen() {
    if (document.fullscreenElement) {
      document.exitFullscreen();
    } else if (stage.requestFullscreen) {
      stage.requestFullscreen().catch(function () {});
    }
  }

  window.addEventListener("keydown", function (event) {
    if (!reader && closingText === null) {
      keepEarlyKey(event);
      return;
    }
    if (!reader || closingText !== null || event.metaKey) return;
    const pageKey = pageKeyOf(event);
    if (!pageKey && !readerTakes(event)) return;
    // A key the reader takes is its alone, so the page neither scrolls nor
    // goes back; the page's own keys come back to it from the reader.
    event.preventDefault();
    if (!pageKey) keyAt = event.timeStamp;
    push(keyEvent(event));
  });

  // The page's own keys: Alt+Enter (full screen) and Ctrl+F5 (a screenshot).
  function pageKeyOf(event) {
    return event.altKey && (event.code === "Enter" || event.code === "NumpadEnter") ||
           event.ctrlKey && event.code === "F5";
  }

  // The keys the program acts on where the panel is on screen; elsewhere
  // (the start screen, the title and farewell pictures) any key goes on.
  const PanelKeys = new Set(["ArrowUp", "ArrowDown", "ArrowLeft", "ArrowRight", "Enter",
                             "NumpadEnter", "Escape", "Home", "End", "KeyS", "Numpad8",
                             "Numpad2", "Numpad4", "Numpad6", "Numpad7", "Numpad1"]);

  // Whether a key goes to the reader: only a key it has, only while the
  // reader's area (or nothing) has the focus, never Tab (it moves through
  // the page), never with Ctrl, Alt or Meta, nor a function key (the
  // browser's shortcuts keep their meaning: Ctrl+S saves the page, the
  // program's S is plain S).
  function readerTakes(event) {
    if (places && !places.has(event.code)) return false;
    const focus = document.activeElement;
    if (focus && focus !== stage && focus !== document.body && focus !== document.documentElement) {
      return false;
    }
    if (event.ctrlKey || event.altKey || event.metaKey || event.code === "Tab" ||
        /^F\d+$/.test(event.code)) {
      return false;
    }
    return !panel || PanelKeys.has(event.code);
  }

  // The screen pixel under a point: 1:1 through the scale, absolute.
  function screenPixel(clientX, clientY) {
    const box = canvas.getBoundingClientRect();
    if (box.width <= 0 || box.height <= 0) return [0, 0];
    return [Math.floor((clientX - box.left) * 640 / box.width),
            Math.floor((clientY - box.top) * 480 / box.height)];
  }

  // A mouse or touch event at the screen pixel under it.
  function pointer(type, event, fields) {
    const at = screenPixel(event.clientX, event.clientY);
    fields.type = type;
    fields.x = at[0];
    fields.y = at[1];
    push(fields);
  }

  stage.addEventListener("mousemove", function (event) { pointer("mousemove", event, {}); });
  stage.addEventListener("mousedown", function (event) {
    if (event.button > 2 || event.target !== canvas) return;
    event.preventDefault();
    stage.focus({ preventScroll: true });
    pressing = true;
    pointer("mousedown", event, { button: event.button });
  });
  window.addEventListener("mouseup", function (event) {
    pressing = event.buttons !== 0;
    pointer("mouseup", event, { button: event.button });
  });
  // A button held while the page lost the focus stays held (the program
  // waits, as it does for a held button); its release, which the page may
  // not have seen, shows at the next move as a button no longer down.
  window.addEventListener("mousemove", function (event) {
    if (!pressing) return;
    pressing = event.buttons !== 0;
    pointer("buttons", event, { buttons: event.buttons });
  });
  stage.addEventListener("contextmenu", function (event) { event.preventDefault(); });
  // --- Touch: one finger at a time, followed until it lifts; what a touch
  // means on the screen shown is the reader's.
  function followed(event) {
    for (const touch of event.changedTouches) {
      if (touch.identifier === touching) return touch;
    }
    return null;
  }

  function touchStart(event) {
    event.preventDefault();
    showKeyBar();
    stage.focus({ preventScroll: true });
    if (touching !== null) return;
    touching = event.changedTouches[0].identifier;
    pointer("touchstart", event.changedTouches[0], {});
  }

  function touchMove(event) {
    event.preventDefault();
    const touch = followed(event);
    if (touch) pointer("touchmove", touch, {});
  }

  function touchEnd(event) {
    event.preventDefault();
    const touch = followed(event);
    if (!touch) return;
    touching = null;
    pointer("touchend", touch, {});
  }

  // A cancelled touch (the system took the finger over) clicks nothing.
  function touchCancel(event) {
    const touch = followed(event);
    if (!touch) return;
    touching = null;
    pointer("touchcancel", touch, {});
  }

  // A key as the keyboard gives it, without modifiers.
  function pressKey(code, key) {
    if (!reader || closingText !== null) return;
    push(keyEvent({ code: code, key: key }));
  }

  // --- The on-screen keys, on touch screens: real keys to the program.
  function showKeyBar() {
    if (!keyBar.hidden) return;
    keyBar.hidden = false;
    document.body.classList.add("touch");
    layout();
  }

  keyBar.addEventListener("click", function (event) {
    const button = event.target.closest("button");
    if (!button) return;
    pressKey(button.dataset.code, button.dataset.key);
    // A tap leaves the keyboard's keys with the reader; a key bar button
    // worked by the keyboard keeps the focus.
    if (event.detail > 0) stage.focus({ preventScroll: true });
  });
  if ((window.matchMedia && window.matchMedia("(pointer: coarse)").matches) ||
      "ontouchstart" in window) {
    showKeyBar();
  }

  canvas.addEventListener("touchstart", touchStart, { passive: false });
  canvas.addEventListener("touchmove", touchMove, { passive: false });
  canvas.addEventListener("touchend", touchEnd, { passive: false });
  canvas.addEventListener("touchcancel", touchCancel, { passive: false });

  window.addEventListener("resize", layout);
  watchPixelRatio();
  document.addEventListener("fullscreenchange", layout);
  document.getElementById("full-screen").addEventListener("click", toggleFullScreen);
  document.getElementById("screenshot").addEventListener("click", function () {
    push({ type: "screenshot" });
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
    if (oneFile) {
      return Promise.resolve(base64Bytes(window.ZANDREX_ISSUE));
    }
    return countedFetch(issueFileName, "issue").then(function (response) {
      return response.arrayBuffer().then(function (b) { return new Uint8Array(b); });
    }).catch(function () { return null; });
  }

  // The program's DOS directory in the memory file system. A file is offered
  // once it has its final name: a written file at its close, unless it is a
  // temporary one (.$$$, where a save is written before it replaces the
  // earlier one, or .BAK, where the earlier one waits meanwhile), and a file
  // renamed into place at its rename.
  function prepareFiles(module, issue) {
    const files = module.FS;
    files.mkdir("/dos");
    if (issue) files.writeFile("/dos/" + issueFileName, issue);
    const inDos = function (path) { return path && path.indexOf("/dos/") === 0; };
    const temporary = function (path) { return /\.(\$\$\$|BAK)$/i.test(path); };
    // A file is saved when it is written under its own name, or when a file
    // written in this run gets its first name; the earlier save renamed
    // aside and put back under its name again is no save.
    const fresh = new Set();
    const close = files.close;
    files.close = function (stream) {
      const path = stream.path;
      const written = (stream.flags & 3) !== 0;
      const result = close.apply(this, arguments);
      if (written && inDos(path)) {
        if (temporary(path)) fresh.add(path);
        else fileSaved(path.slice(5), files.readFile(path));
      }
      return result;
    };
    const rename = files.rename;
    files.rename = function (oldPath, newPath) {
      const result = rename.apply(this, arguments);
      const wasFresh = fresh.delete(oldPath);
      if (wasFresh && inDos(newPath) && !temporary(newPath)) {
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
    panel = false;
    pressing = false;
    touching = null;
    canvas.width = canvas.width;  // no picture of the run before
    queue = [];
    queued = 0;
    taken = 0;
    wake = null;
    settledAt = -1;
    closingText = null;
    image = null;
    ended.hidden = true;
    canvas.hidden = false;
    stage.focus({ preventScroll: true });
    const issue = issueBytes;
    const options = {
      page: page,
      preRun: [function (module) { prepareFiles(module, issue); }],
      onAbort: failedToRun,
    };
    if (compiledWasm) {
      options.instantiateWasm = function (imports, receive) {
        WebAssembly.instantiate(compiledWasm, imports).then(function (instance) {
          receive(instance, compiledWasm);
        }).catch(failedToRun);
        return {};
      };
    }
    let running;
    try {
      running = createZandrex(options);
    } catch (error) {
      failedToRun(error);
      return;
    }
    running.then(function (module) {
      if (failed) return;
      reader = module;
      layout();
      giveEarlyKeys();
    }, failedToRun);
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

  // --- Loading and its failures. Each way the reader can fail to load or
  // start ends in a sentence on the page that says what went wrong and what
  // to do; a line counts the bytes received while the files load.
  const Sentences = {
    noScript: "The reader's script zandrex.js could not be loaded, so the reader cannot start. " +
              "Put zandrex.js back beside index.html (make web builds it), or open " + onePageName + ", " +
              "the reader in one file.",
    damagedPage: "This page is damaged: the reader's script inside it is missing or broken. " +
                 "Build it again with make web, or fetch the page again.",
    fromDisk: "This page was opened from the disk, where the browser does not let it load its " +
              "program zandrex.wasm. Open " + onePageName + " instead (the reader in one file, which " +
              "opens from the disk), or serve the folder with make serve and open the address it prints.",
    missingWasm: function (why) {
      return "The reader's program zandrex.wasm could not be loaded (" + why + "). Put it back " +
             "beside index.html (make web builds it), or open " + onePageName + ", the reader in one file.";
    },
    network: "The reader's program zandrex.wasm could not be loaded: the connection failed or " +
             "was refused. Check the connection and reload the page.",
    damagedWasm: function (why) {
      return "The reader could not start: its program zandrex.wasm is damaged or does not belong " +
             "to this zandrex.js (" + why + "). Build the page again with make web, or open " +
             onePageName + ", the reader in one file.";
    },
    stopped: function (why) {
      return "The reader stopped with an error (" + why + "). Reload the page to read again.";
    },
  };

  function LoadFailure(sentence) {
    this.sentence = sentence;
  }

  // The sentence in place of the picture; the first failure is the one told.
  function fail(sentence) {
    if (failed) return;
    failed = true;
    reader = null;
    failureLine.textContent = sentence;
    failureLine.hidden = false;
    progressLine.hidden = true;
    canvas.hidden = true;
    ended.hidden = true;
  }

  // The module aborted, its start threw or its instantiation failed.
  function failedToRun(what) {
    const why = String(what && what.message || what || "no reason given");
    fail(frames > 0 ? Sentences.stopped(why) : Sentences.damagedWasm(why));
  }

  function kilobytes(bytes) {
    return Math.round(bytes / 1024);
  }

  function showProgress() {
    if (failed || frames > 0) return;
    const part = function (label, key) {
      return label + " " + kilobytes(received[key]) +
             (expected[key] ? " of " + kilobytes(expected[key]) : "") + " KB";
    };
    progressLine.textContent = "Loading: " + part("the reader", "reader") + ", " +
                               part("the issue", "issue") + " received";
    progressLine.hidden = false;
  }

  // A fetch whose body counts its bytes into `received[key]` as they come.
  // A failed fetch or an error status rejects with a LoadFailure.
  function countedFetch(url, key) {
    return fetch(url).then(function (response) {
      if (!response.ok) {
        throw new LoadFailure(Sentences.missingWasm(
          "the server answered " + response.status + (response.statusText ? " " + response.statusText : "")));
      }
      const length = Number(response.headers.get("Content-Length"));
      if (length > 0 && !response.headers.get("Content-Encoding")) expected[key] = length;
      if (!response.body || typeof ReadableStream !== "function") return response;
      const source = response.body.getReader();
      const counted = new ReadableStream({
        pull: function (controller) {
          return source.read().then(function (chunk) {
            if (chunk.done) {
              controller.close();
              return;
            }
            received[key] += chunk.value.length;
            showProgress();
            controller.enqueue(chunk.value);
          });
        },
      });
      return new Response(counted, { headers: { "Content-Type": response.headers.get("Content-Type") || "" } });
    }, function () {
      throw new LoadFailure(location.protocol === "file:" ? Sentences.fromDisk : Sentences.network);
    });
  }

  // The reader's .wasm, compiled while it streams in where the server gives
  // it its type.
  function compileReader() {
    return countedFetch("zandrex.wasm", "reader").then(function (response) {
      const typed = /^application\/wasm\b/.test(response.headers.get("Content-Type") || "");
      const compiled = typed && typeof WebAssembly.compileStreaming === "function"
        ? WebAssembly.compileStreaming(response)
        : response.arrayBuffer().then(function (bytes) { return WebAssembly.compile(bytes); });
      return compiled.catch(function (error) {
        throw new LoadFailure(Sentences.damagedWasm(String(error && error.message || error)));
      });
    });
  }

  // The start: the script's module there, the issue and the .wasm loaded.
  if (typeof createZandrex !== "function") {
    fail(oneFile ? Sentences.damagedPage : Sentences.noScript);
  } else {
    if (!oneFile) showProgress();
    Promise.all([loadIssue(), oneFile ? null : compileReader()]).then(function (loaded) {
      issueBytes = loaded[0];
      compiledWasm = loaded[1];
      start();
    }, function (error) {
      fail(error.sentence || Sentences.damagedWasm(String(error)));
    });
  }

  // --- Keys pressed before the reader runs: kept (at most a keyboard
  // buffer's worth) and given to it once it starts, as if pressed then. The
  // browser's own shortcuts, Tab and keys for the page's controls are left
  // to the browser, as once the reader runs.
  function keepEarlyKey(event) {
    if (failed || event.repeat || earlyKeys.length >= 15 || !readerTakes(event)) {
      return;
    }
    const key = keyEvent(event);
    key.repeat = false;
    earlyKeys.push(key);
  }

  function giveEarlyKeys() {
    const kept = earlyKeys;
    earlyKeys = [];
    for (const key of kept) push(key);
  }

  // --- Saving into a folder. Where the browser can write into a folder the
  // reader chose (the File System Access API), a button chooses it once;
  // each save is then written there under its own name, replacing the
  // earlier save of that name, instead of a new download. Writes go one
  // after the other; one that fails falls back to a download.
  const folderButton = document.getElementById("save-folder");
  const folderButtonText = folderButton.textContent;
  let saveFolder = null;
  let folderWrites = Promise.resolve();
  if (typeof window.showDirectoryPicker === "function") {
    folderButton.hidden = false;
    folderButton.addEventListener("click", chooseSaveFolder);
  }

  function chooseSaveFolder() {
    window.showDirectoryPicker({ id: "zandrex-saves", mode: "readwrite" }).then(function (folder) {
      saveFolder = folder;
      folderButton.textContent = "Saving into " + folder.name;
    }, function () {});  // cancelled: saves stay downloads
  }

  function saveIntoFolder(name, bytes) {
    const folder = saveFolder;
    folderWrites = folderWrites.then(function () {
      return folder.getFileHandle(name, { create: true }).then(function (file) {
        return file.createWritable();
      }).then(function (writable) {
        return writable.write(bytes).then(function () { return writable.close(); });
      });
    }).catch(function () {
      if (saveFolder === folder) {
        saveFolder = null;
        folderButton.textContent = folderButtonText;
      }
      download(name, bytes, "application/octet-stream");
    });
  }

  // --- What the picture shows, in words: the canvas's label, and a line
  // that screen readers announce when it changes.
  function showScreenName(name) {
    canvas.setAttribute("aria-label", name);
    document.getElementById("screen-name").textContent = name;
  }
})();
