// The page's half of typing (web/BrowserLoop, web/PageBridge): a text box the player never sees,
// focused while the game wants text, so a phone shows its on-screen keyboard. What is typed into
// it reaches the game as text, or as an erase; keys that are no text still go to the canvas's
// keyboard handling as before.
Module.tirvoTyped = [];
// The box always holds this one character behind the caret, so an on-screen keyboard's backspace,
// which comes as no key, has something to erase and shows as an input.
const TIRVO_TEXT_KEEP = ' ';
let tirvoTextBox = null;

function tirvoTextBoxMade() {
  if (tirvoTextBox) return tirvoTextBox;
  const box = document.createElement('input');
  box.type = 'text';
  box.id = 'tirvo-text';
  box.autocomplete = 'off';
  box.spellcheck = false;
  box.setAttribute('autocapitalize', 'off');
  box.setAttribute('autocorrect', 'off');
  box.setAttribute('enterkeyhint', 'go');
  box.setAttribute('aria-hidden', 'true');
  // 16 px keeps phone browsers from zooming the page to the box.
  box.style.cssText = 'position:fixed;left:0;top:0;width:1px;height:1px;opacity:0;border:0;padding:0;' +
                      'font-size:16px;pointer-events:none;caret-color:transparent';
  const reset = () => {
    box.value = TIRVO_TEXT_KEEP;
    box.setSelectionRange(TIRVO_TEXT_KEEP.length, TIRVO_TEXT_KEEP.length);
  };
  const take = () => {
    const value = box.value;
    if (value.length < TIRVO_TEXT_KEEP.length) Module.tirvoTyped.push({erase: true});
    else if (value.startsWith(TIRVO_TEXT_KEEP) && value.length > TIRVO_TEXT_KEEP.length)
      Module.tirvoTyped.push({text: value.slice(TIRVO_TEXT_KEEP.length)});
    reset();
  };
  // An input method's text comes whole when its composition ends.
  box.addEventListener('input', (e) => { if (!e.isComposing) take(); });
  box.addEventListener('compositionend', take);
  // The canvas's handling turns key presses into text too; here the box's input alone does.
  box.addEventListener('keypress', (e) => e.stopPropagation());
  box.addEventListener('focus', reset);
  reset();
  document.body.appendChild(box);
  tirvoTextBox = box;
  return box;
}

Module.tirvoTextInput = (wanted) => {
  const focused = tirvoTextBox && document.activeElement === tirvoTextBox;
  if (wanted && !focused) tirvoTextBoxMade().focus({preventScroll: true});
  else if (!wanted && focused) tirvoTextBox.blur();
};

// A phone shows its keyboard only for a focus made within the player's touch, before the game
// has seen the touch: the game is asked whether the press went to an input field.
let tirvoTouchStart = null;
window.addEventListener('touchstart', (e) => {
  const t = e.changedTouches && e.changedTouches[0];
  tirvoTouchStart = t ? {x: t.clientX, y: t.clientY} : null;
}, {capture: true, passive: true});
window.addEventListener('touchend', () => {
  const canvas = document.getElementById('canvas');
  if (!tirvoTouchStart || !canvas || !Module._tirvo_web_takes_text) return;
  const r = canvas.getBoundingClientRect();
  if (Module._tirvo_web_takes_text(tirvoTouchStart.x - r.left, tirvoTouchStart.y - r.top))
    tirvoTextBoxMade().focus({preventScroll: true});
}, {capture: true, passive: true});
