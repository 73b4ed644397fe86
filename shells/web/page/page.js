// The page around the game: the drawing area, the menu bar, the keys, and
// the queue of events the game takes whenever it lets pending events run.
// The game itself is game.js with game.wasm; it reaches this page only
// through the `page` object below.
'use strict';

(() => {
  const WIDTH = 640;
  const HEIGHT = 400;
  // Event kinds, as the game's web toolkit reads them.
  const KEY_DOWN = 1;
  const KEY_UP = 2;
  const CLICK = 3;
  const FOCUS_LOST = 4;
  // The game's virtual-key codes of the only keys it reads.
  const GAME_KEYS = new Map([['ArrowLeft', 37], ['ArrowRight', 39], ['Shift', 16]]);

  // Events wait here, in order, until the game lets pending events run; an
  // idle game sleeps until the next one is posted.
  class EventQueue {
    constructor() {
      this.events = [];
      this.wakeUp = null;
      this.closed = false;
    }

    post(kind, value = 0) {
      if (this.closed) return;
      this.events.push(kind * 256 + value);
      const wakeUp = this.wakeUp;
      this.wakeUp = null;
      // The game goes on from a task of its own, never inside the handler
      // of the click or key that woke it.
      if (wakeUp) setTimeout(wakeUp, 0);
    }

    // The oldest event as kind * 256 + value, or -1 when there is none.
    take() {
      return this.events.length > 0 ? this.events.shift() : -1;
    }

    whenPosted(wakeUp) {
      if (this.events.length > 0) setTimeout(wakeUp, 0);
      else this.wakeUp = wakeUp;
    }

    close() {
      this.closed = true;
      this.events = [];
    }
  }

  // The 640 x 400 drawing area. Its backing store has one pixel per device
  // pixel, and the game's image is scaled onto it nearest-neighbour, so
  // every game pixel is a block of its own palette colour, never a blend.
  class Screen {
    constructor(canvas) {
      this.canvas = canvas;
      this.context = canvas.getContext('2d', { alpha: false });
      this.frame = document.createElement('canvas');
      this.frame.width = WIDTH;
      this.frame.height = HEIGHT;
      this.frameContext = this.frame.getContext('2d');
      this.frameContext.fillStyle = '#ffffff';
      this.frameContext.fillRect(0, 0, WIDTH, HEIGHT);
      this.image = this.frameContext.createImageData(WIDTH, HEIGHT);
      this.fitToDevice();
    }

    // `rgba`: WIDTH x HEIGHT pixels of 4 bytes.
    show(rgba) {
      this.image.data.set(rgba);
      this.frameContext.putImageData(this.image, 0, 0);
      this.paint();
    }

    paint() {
      this.context.imageSmoothingEnabled = false;
      this.context.drawImage(this.frame, 0, 0, this.canvas.width, this.canvas.height);
    }

    // Again whenever the ratio changes: page zoom, or another screen.
    fitToDevice() {
      const ratio = window.devicePixelRatio || 1;
      this.canvas.width = Math.round(WIDTH * ratio);
      this.canvas.height = Math.round(HEIGHT * ratio);
      this.paint();
      matchMedia(`(resolution: ${ratio}dppx)`)
        .addEventListener('change', () => this.fitToDevice(), { once: true });
    }
  }

  // A desktop menu bar: a press on a title opens its menu, moving to
  // another title while one is open switches to it, releasing over an item
  // chooses it, and a press elsewhere or Escape closes the menu. A greyed
  // title does not open and a greyed item does nothing.
  class MenuBar {
    constructor(bar, choose) {
      this.choose = choose;
      this.openMenu = null;
      this.items = new Map();
      for (const el of bar.querySelectorAll('[data-item]')) this.items.set(Number(el.dataset.item), el);
      for (const menu of bar.querySelectorAll('.menu')) this.wire(menu);
      document.addEventListener('pointerdown', (e) => {
        if (!bar.contains(e.target)) this.close();
      });
    }

    wire(menu) {
      const title = menu.querySelector('.menu-title');
      title.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        if (this.openMenu === menu) this.close();
        else this.open(menu);
      });
      title.addEventListener('pointerenter', () => {
        if (this.openMenu !== null && this.openMenu !== menu) this.open(menu);
      });
      for (const item of menu.querySelectorAll('.menu-item')) {
        item.addEventListener('pointerup', (e) => {
          if (e.button === 0) this.pick(menu, item);
        });
      }
    }

    isOpen() {
      return this.openMenu !== null;
    }

    open(menu) {
      this.close();
      if (greyed(menu.querySelector('.menu-title'))) return;
      menu.classList.add('open');
      menu.querySelector('.menu-title').setAttribute('aria-expanded', 'true');
      this.openMenu = menu;
    }

    close() {
      if (this.openMenu === null) return;
      this.openMenu.classList.remove('open');
      this.openMenu.querySelector('.menu-title').setAttribute('aria-expanded', 'false');
      this.openMenu = null;
    }

    pick(menu, item) {
      if (this.openMenu !== menu || greyed(item)) return;
      this.close();
      this.choose(Number(item.dataset.item));
    }

    setChecked(number, checked) {
      this.items.get(number)?.setAttribute('aria-checked', String(checked));
    }

    setEnabled(number, enabled) {
      const el = this.items.get(number);
      if (el === undefined) return;
      el.setAttribute('aria-disabled', String(!enabled));
      if (!enabled && this.openMenu?.contains(el) && el.classList.contains('menu-title')) this.close();
    }

    shutDown() {
      this.close();
      for (const el of this.items.values()) el.setAttribute('aria-disabled', 'true');
    }
  }

  // The game gives the thread back to the browser for one turn of its event
  // loop with this: a message to itself, free of the 4 ms a browser adds to
  // a chain of zero-length timers.
  function turnTaker() {
    const channel = new MessageChannel();
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()();
    return () => new Promise((resolve) => {
      waiting.push(resolve);
      channel.port2.postMessage(0);
    });
  }

  function greyed(el) {
    return el.getAttribute('aria-disabled') === 'true';
  }

  // Left, Right and Shift go to the game, repeats included; they never
  // scroll the page. With Ctrl, Alt or Meta the browser's shortcuts still
  // work. A menu of the page keeps the keyboard on the page; losing it to
  // another window or tab releases every held key.
  function watchKeys(queue, menuBar) {
    const forward = (kind) => (e) => {
      if (kind === KEY_DOWN && e.key === 'Escape' && menuBar.isOpen()) {
        menuBar.close();
        e.preventDefault();
        return;
      }
      const code = GAME_KEYS.get(e.key);
      if (code === undefined) return;
      if (!e.ctrlKey && !e.altKey && !e.metaKey) e.preventDefault();
      queue.post(kind, code);
    };
    window.addEventListener('keydown', forward(KEY_DOWN));
    window.addEventListener('keyup', forward(KEY_UP));
    window.addEventListener('blur', () => {
      menuBar.close();
      queue.post(FOCUS_LOST);
    });
    document.addEventListener('visibilitychange', () => {
      if (document.hidden) queue.post(FOCUS_LOST);
    });
  }

  const windowEl = document.getElementById('window');
  const statusEl = document.getElementById('status');

  // One line under the game; `link` adds a link that reloads the page.
  function say(text, link) {
    statusEl.replaceChildren(text);
    if (link !== undefined) {
      const a = document.createElement('a');
      a.href = location.href;
      a.textContent = link;
      statusEl.append(' ', a);
    }
    statusEl.hidden = false;
  }

  function boot() {
    if (typeof WebAssembly !== 'object' || typeof WebAssembly.instantiate !== 'function') {
      windowEl.hidden = true;
      say('This game needs WebAssembly: install a current Firefox, Chrome, Edge or Safari.');
      return;
    }
    const queue = new EventQueue();
    const screen = new Screen(document.getElementById('screen'));
    const menuBar = new MenuBar(document.getElementById('menubar'), (item) => queue.post(CLICK, item));
    watchKeys(queue, menuBar);
    let shown = false;
    const page = {
      takeEvent: () => queue.take(),
      whenPosted: (wakeUp) => queue.whenPosted(wakeUp),
      nextTurn: turnTaker(),
      show: (rgba) => {
        screen.show(rgba);
        if (!shown) statusEl.hidden = true;
        shown = true;
      },
      setChecked: (item, checked) => menuBar.setChecked(item, checked),
      setEnabled: (item, enabled) => menuBar.setEnabled(item, enabled),
      ended: () => {
        queue.close();
        menuBar.shutDown();
        windowEl.hidden = true;
        say('The game has ended.', 'Reload the page to play again.');
      },
    };
    const failed = (reason) => {
      const hint = location.protocol === 'file:' ? ' Open it from a web server, not as a file.' : '';
      say(`The game could not be loaded (${reason}).${hint}`);
    };
    if (typeof createSlalom !== 'function') {
      failed('game.js is missing');
      return;
    }
    say('Loading the game…');
    createSlalom({ slalomPage: page, onAbort: failed }).catch(failed);
  }

  boot();
})();
