// The page's half of the browser build: the stores' folder, the back button, level addresses,
// the first tap that lets audio play, and what the C++ side reads back (web/PageBridge); the
// camera's half is web/camera.js, typing's web/text-input.js.
Module.tirvoBackPresses = 0;
Module.tirvoLinks = [];
Module.tirvoFrameCosts = [];
Module.tirvoStillReads = [];  // each chosen picture's QR read: its milliseconds and texts
Module.tirvoClipboard = '';
Module.tirvoShowError = (text) => {
  console.error('tirvo: ' + text);
  const status = document.getElementById('status');
  if (status) { status.textContent = text; status.hidden = false; }
};

// The stores' SQLite file is kept whole in localStorage, which the page can write synchronously:
// a store write is in the browser's keeping before the game hears it is done. (IndexedDB only
// answers later, and waiting for it from inside a frame would need Asyncify, which more than
// doubles the code's download.) The file goes back in place before the game starts.
const TIRVO_STORE_KEY = 'tirvo.db';
Module.tirvoKeepStores = (path) => {
  try {
    const bytes = FS.readFile(path);
    let text = '';
    for (let i = 0; i < bytes.length; i += 0x8000)
      text += String.fromCharCode.apply(null, bytes.subarray(i, i + 0x8000));
    localStorage.setItem(TIRVO_STORE_KEY, btoa(text));
    return true;
  } catch (e) {
    console.warn('tirvo: the browser did not keep the progress:', e.name || e);
    return false;
  }
};
Module.preRun = Module.preRun || [];
Module.preRun.push(() => {
  FS.mkdir('/data');
  try {
    const saved = localStorage.getItem(TIRVO_STORE_KEY);
    if (saved) FS.writeFile('/data/tirvo.db', Uint8Array.from(atob(saved), (c) => c.charCodeAt(0)));
  } catch (e) {
    console.warn('tirvo: the saved progress could not be read:', e.name || e);
  }
});

// A level address: index.html#CODE (or #tirvo://CODE). It is taken once, then the address
// goes back to the plain page, so a reload shows the menu.
function tirvoTakeHash() {
  const raw = location.hash.replace(/^#/, '');
  let fragment = raw;
  try {
    fragment = decodeURIComponent(raw);
  } catch (e) {
    // A stray '%': the game's own link reader judges the text as it came.
  }
  if (!fragment) return;
  Module.tirvoLinks.push(fragment);
  history.replaceState(history.state, '', location.pathname + location.search);
}
tirvoTakeHash();
window.addEventListener('hashchange', tirvoTakeHash);

// The browser's back is the game's back key: one history entry stays pushed above the page,
// and each time the player goes back it is pushed again.
if (!(history.state && history.state.tirvo)) {
  history.replaceState({tirvoBase: true}, '');
  history.pushState({tirvo: true}, '');
}
window.addEventListener('popstate', () => {
  history.pushState({tirvo: true}, '');
  Module.tirvoBackPresses++;
});

// SDL's audio calls back through dynCall, which this emscripten leaves out unless asked for by a
// name that a shell command line cannot carry.
function dynCall(sig, ptr, args) {
  return wasmTable.get(ptr).apply(null, args || []);
}

// Browsers keep audio silent until a gesture; the first tap or key resumes SDL's context. SDL
// 2.26 asks for this by a name that this emscripten's library does not have yet.
function autoResumeAudioContext(ctx) {
  const unlock = () => {
    if (ctx.state === 'suspended') ctx.resume();
    if (ctx.state !== 'suspended') {
      for (const type of ['touchend', 'mousedown', 'keydown']) window.removeEventListener(type, unlock, true);
    }
  };
  for (const type of ['touchend', 'mousedown', 'keydown']) window.addEventListener(type, unlock, true);
}

// What the player pastes into the page is what the game's paste reads.
window.addEventListener('paste', (e) => {
  const text = e.clipboardData && e.clipboardData.getData('text/plain');
  if (text) Module.tirvoClipboard = text;
});
window.addEventListener('focus', () => {
  if (navigator.clipboard && navigator.clipboard.readText)
    navigator.clipboard.readText().then((t) => { if (t) Module.tirvoClipboard = t; }).catch(() => {});
});

// A part (sx, sy, sw, sh) of a picture or video drawn at w x h on the canvas the holder keeps,
// read back as straight RGBA: how pictures reach the game.
Module.tirvoReadPixels = (holder, source, sx, sy, sw, sh, w, h) => {
  if (!holder.canvas) holder.canvas = document.createElement('canvas');
  const canvas = holder.canvas;
  if (canvas.width !== w) canvas.width = w;
  if (canvas.height !== h) canvas.height = h;
  const context = canvas.getContext('2d', {willReadFrequently: true});
  context.drawImage(source, sx, sy, sw, sh, 0, 0, w, h);
  return context.getImageData(0, 0, w, h).data;
};

// The gallery is the browser's file picker. The chosen picture is decoded here and handed to the
// game as straight RGBA (web/BrowserServices); a cancelled picker answers nothing.
const TIRVO_PICK_NOT_A_PICTURE = 1, TIRVO_PICK_TOO_LARGE = 2;
Module.tirvoPickPicture = (request, maxSide) => {
  let input = document.getElementById('tirvo-picker');
  if (!input) {
    input = document.createElement('input');
    input.type = 'file';
    input.accept = 'image/*';
    input.id = 'tirvo-picker';
    input.hidden = true;
    document.body.appendChild(input);
  }
  input.value = '';
  input.onchange = () => {
    const file = input.files && input.files[0];
    if (!file) return;
    const fail = (why) => Module._tirvo_web_picked(request, 0, 0, 0, why);
    createImageBitmap(file).then((bitmap) => {
      const w = bitmap.width, h = bitmap.height;
      if (w > maxSide || h > maxSide) return fail(TIRVO_PICK_TOO_LARGE);
      const rgba = Module.tirvoReadPixels({}, bitmap, 0, 0, w, h, w, h);
      bitmap.close();
      const ptr = Module._malloc(rgba.length);
      if (!ptr) return fail(TIRVO_PICK_TOO_LARGE);
      HEAPU8.set(rgba, ptr);
      Module._tirvo_web_picked(request, ptr, w, h, 0);
    }).catch(() => fail(TIRVO_PICK_NOT_A_PICTURE));
  };
  input.click();
};
