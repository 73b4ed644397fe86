// The page around the game: the menu bar, the keys, and the loop that
// steps a run; the drawing area is index.html's own (window.slalomScreen).
// The game itself is game.js with game.wasm: it describes itself once it
// has loaded (its keys, its menu bar, the numbers the two sides exchange),
// and from then on the page calls it on every event of its own and steps a
// run from its own timers and animation frames.
'use strict';

(() => {
  // A task of its own, at once: a message to ourselves, free of the 4 ms a
  // browser adds to a chain of zero-length timers.
  function taskPoster() {
    const channel = new MessageChannel();
    const waiting = [];
    channel.port1.onmessage = () => waiting.shift()();
    return (task) => {
      waiting.push(task);
      channel.port2.postMessage(0);
    };
  }
  const postTask = taskPoster();

  function greyed(el) {
    return el.getAttribute('aria-disabled') === 'true';
  }

  // A desktop menu bar, built from the game's own description, with the
  // WAI-ARIA menubar roles and states. By pointer: a press on a title opens
  // its menu, moving to another title while one is open switches to it,
  // releasing over an item chooses it, and a press elsewhere or Escape
  // closes the menu. By keyboard: F10 (or Alt) highlights the first title,
  // Left and Right move between titles, Down or Enter opens one, Up and Down
  // move through its items, Enter chooses, Escape closes. A greyed title
  // does not open and a greyed item cannot be chosen. `closed(event)`
  // hears of every menu closed by an event of the page: the keyboard is the
  // game's again.
  class MenuBar {
    constructor(bar, menus, choose, closed) {
      this.bar = bar;
      this.choose = choose;
      this.closed = closed;
      this.openMenu = null;
      this.items = new Map();
      this.menus = menus.map((m) => this.build(m));
      bar.replaceChildren(...this.menus);
      this.menus[0].querySelector('.menu-title').tabIndex = 0;
      document.addEventListener('pointerdown', (e) => {
        if (!bar.contains(e.target)) this.close(e);
      });
    }

    build({ caption, item, enabled, items }) {
      const menu = document.createElement('div');
      menu.className = 'menu';
      menu.setAttribute('role', 'none');
      const title = this.element('menu-title', 'menuitem', caption, item, enabled);
      title.setAttribute('aria-haspopup', 'menu');
      title.setAttribute('aria-expanded', 'false');
      const popup = document.createElement('div');
      popup.className = 'menu-popup';
      popup.setAttribute('role', 'menu');
      popup.setAttribute('aria-label', caption);
      for (const i of items) {
        const el = this.element('menu-item', i.checkable ? 'menuitemcheckbox' : 'menuitem', i.caption, i.item, i.enabled);
        if (i.checkable) el.setAttribute('aria-checked', String(i.checked));
        el.addEventListener('pointerup', (e) => {
          if (e.button === 0) this.pick(menu, el, e);
        });
        popup.append(el);
      }
      title.addEventListener('pointerdown', (e) => {
        if (e.button !== 0) return;
        e.preventDefault();
        if (this.openMenu === menu) this.close(e);
        else this.open(menu);
      });
      title.addEventListener('pointerenter', () => {
        if (this.openMenu !== null && this.openMenu !== menu) this.open(menu);
      });
      menu.append(title, popup);
      return menu;
    }

    element(className, role, caption, item, enabled) {
      const el = document.createElement('div');
      el.className = className;
      el.setAttribute('role', role);
      el.setAttribute('aria-disabled', String(!enabled));
      el.tabIndex = -1;
      el.textContent = caption;
      if (item !== null) {
        el.dataset.item = String(item);
        this.items.set(item, el);
      }
      return el;
    }

    isOpen() {
      return this.openMenu !== null;
    }

    // The bar has the keyboard: a menu is open or a title is highlighted.
    hasKeyboard() {
      return this.isOpen() || this.bar.contains(document.activeElement);
    }

    open(menu) {
      if (this.openMenu !== null && this.openMenu !== menu) this.shut();
      if (greyed(menu.querySelector('.menu-title'))) return;
      menu.classList.add('open');
      menu.querySelector('.menu-title').setAttribute('aria-expanded', 'true');
      this.openMenu = menu;
    }

    // Closed by an event of the page: the keyboard goes back to the game.
    close(event) {
      const had = this.hasKeyboard();
      this.shut();
      if (this.bar.contains(document.activeElement)) document.activeElement.blur();
      if (had) this.closed(event);
    }

    // Closed without the keyboard coming back (another window took it).
    shut() {
      if (this.openMenu === null) return;
      this.openMenu.classList.remove('open');
      this.openMenu.querySelector('.menu-title').setAttribute('aria-expanded', 'false');
      this.openMenu = null;
    }

    pick(menu, item, event) {
      if (this.openMenu !== menu || greyed(item)) return;
      this.close(event);
      this.choose(Number(item.dataset.item));
    }

    // From the start of a run to its result no key takes the keyboard to the
    // bar, Tab included; a menu opened with the pointer closes with Escape.
    setRunning(on) {
      this.running = on;
      this.menus[0].querySelector('.menu-title').tabIndex = on ? -1 : 0;
      if (on && !this.isOpen() && this.bar.contains(document.activeElement)) document.activeElement.blur();
    }

    // F10 or Alt: the first title highlighted.
    takeKeyboard() {
      this.shut();
      this.menus[0].querySelector('.menu-title').focus();
    }

    // A key while the bar has the keyboard; true when it was the bar's.
    onKey(e) {
      if (this.running) {
        if (e.key === 'Escape') this.close(e);
        return e.key === 'Escape' || PAGE_KEYS.has(e.key);
      }
      const menu = this.menus.find((m) => m.contains(document.activeElement)) ?? this.openMenu ?? this.menus[0];
      const at = this.menus.indexOf(menu);
      const title = menu.querySelector('.menu-title');
      const choices = [...menu.querySelectorAll('.menu-item')].filter((el) => !greyed(el));
      const item = menu.querySelector('.menu-item:focus');
      const toTitle = (step) => {
        const next = this.menus[(at + step + this.menus.length) % this.menus.length];
        const wasOpen = this.isOpen();
        this.shut();
        next.querySelector('.menu-title').focus();
        if (wasOpen) this.openAndEnter(next);
      };
      switch (e.key) {
        case 'ArrowLeft': toTitle(-1); return true;
        case 'ArrowRight': toTitle(1); return true;
        case 'ArrowDown':
        case 'ArrowUp':
          if (!this.isOpen()) {
            if (e.key === 'ArrowDown') this.openAndEnter(menu);
            return true;
          }
          if (choices.length > 0) {
            const i = choices.indexOf(item);
            const step = e.key === 'ArrowDown' ? 1 : -1;
            choices[i < 0 ? (step > 0 ? 0 : choices.length - 1) : (i + step + choices.length) % choices.length].focus();
          }
          return true;
        case 'Enter':
        case ' ':
          if (item !== null) this.pick(menu, item, e);
          else if (document.activeElement === title) this.openAndEnter(menu);
          return true;
        case 'Escape':
        case 'F10':
          this.close(e);
          return true;
        case 'Tab':
          this.close(e);
          return false;
        default:
          return false;
      }
    }

    openAndEnter(menu) {
      this.open(menu);
      if (this.openMenu !== menu) return;
      const first = [...menu.querySelectorAll('.menu-item')].find((el) => !greyed(el));
      (first ?? menu.querySelector('.menu-title')).focus();
    }

    setChecked(number, checked) {
      this.items.get(number)?.setAttribute('aria-checked', String(checked));
    }

    setEnabled(number, enabled) {
      const el = this.items.get(number);
      if (el === undefined) return;
      el.setAttribute('aria-disabled', String(!enabled));
      if (!enabled && this.openMenu?.contains(el) && el.classList.contains('menu-title')) this.shut();
    }

    shutDown() {
      this.shut();
      for (const el of this.items.values()) el.setAttribute('aria-disabled', 'true');
    }
  }

  // Steps a run from the page's own loop: each step says what the run
  // waits for next (a task of its own, a timer to a clock reading, the next
  // animation frame, or nothing: the run is over).
  class RunLoop {
    constructor(step, waits, changed) {
      this.step = step;
      this.waits = waits;
      this.changed = changed;
      this.running = false;
      this.timer = 0;
      this.frame = 0;
      this.next = () => this.takeStep();
    }

    start() {
      this.running = true;
      this.changed(true);
      postTask(this.next);
    }

    stop() {
      this.running = false;
      this.cancel();
    }

    cancel() {
      clearTimeout(this.timer);
      cancelAnimationFrame(this.frame);
      this.timer = 0;
      this.frame = 0;
    }

    takeStep() {
      this.cancel();
      if (!this.running) return;
      const next = this.step();
      const { none, now, displayFrame } = this.waits;
      if (next === none) {
        this.running = false;
        this.changed(false);
      } else if (next === now) {
        postTask(this.next);
      } else if (next === displayFrame) {
        this.waitForFrame();
      } else {
        // A clock reading: performance.now() is the counter the clock reads.
        this.timer = setTimeout(this.next, Math.max(0, Math.ceil(next - performance.now())));
      }
    }

    // A hidden page gets no animation frames: its wipe goes on at 20 steps a
    // second rather than waiting for the page to be seen again.
    waitForFrame() {
      this.frame = requestAnimationFrame(this.next);
      if (document.hidden) this.timer = setTimeout(this.next, 50);
    }

    pageHidden() {
      if (this.running && this.frame !== 0 && this.timer === 0) this.timer = setTimeout(this.next, 50);
    }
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

  // Keys that would scroll the page or move its focus, kept from the
  // browser while the game has the keyboard.
  const PAGE_KEYS = new Set(['ArrowLeft', 'ArrowRight', 'ArrowUp', 'ArrowDown', ' ', 'PageUp', 'PageDown',
    'Home', 'End', 'Shift']);

  // Touch steers as the keys do: a finger held on the left half of the game
  // area is Left, on the right half Right (a finger put down while none
  // steers steers, moving it across the middle turns the other way, lifting
  // it stops the turn), and any further finger held adds Shift.
  function watchTouch(area, key, codes) {
    const fingers = new Map();  // pointer id -> the key it holds
    const half = (e) => {
      const box = area.getBoundingClientRect();
      return e.clientX < box.left + box.width / 2 ? codes.ArrowLeft : codes.ArrowRight;
    };
    const holding = (code) => [...fingers.values()].includes(code);
    const steering = () => [...fingers.values()].find((c) => c !== codes.Shift);
    area.addEventListener('pointerdown', (e) => {
      if (e.pointerType !== 'touch') return;
      e.preventDefault();
      const code = steering() === undefined ? half(e) : codes.Shift;
      if (code === codes.Shift && holding(codes.Shift)) {
        fingers.set(e.pointerId, codes.Shift);
        return;
      }
      fingers.set(e.pointerId, code);
      key(code, true);
    });
    area.addEventListener('pointermove', (e) => {
      const held = fingers.get(e.pointerId);
      if (held === undefined || held === codes.Shift) return;
      const code = half(e);
      if (code === held) return;
      fingers.set(e.pointerId, code);
      key(code, true);
    });
    const lift = (e) => {
      const held = fingers.get(e.pointerId);
      if (held === undefined) return;
      fingers.delete(e.pointerId);
      if (!holding(held)) key(held, false);
    };
    area.addEventListener('pointerup', lift);
    area.addEventListener('pointercancel', lift);
    // Whether a finger holds Shift: the keyboard's Shift is not all of it.
    return () => holding(codes.Shift);
  }

  // The game's functions the page calls, and the page's events that call
  // them. Every key goes to the game with its place (the window, or the
  // page's menu bar while it has the keyboard) and whether it is a repeat;
  // while the game has the keyboard no key scrolls the page, and with Ctrl,
  // Alt or Meta the browser's shortcuts still work. Losing the keyboard to
  // another window or tab releases every held key; when it comes back, the
  // first key event tells the game whether Shift is down.
  function play(module, model, screen, menuBar) {
    const game = {
      key: module._slalom_key,
      click: module._slalom_click,
      lost: module._slalom_keyboard_lost,
      back: module._slalom_keyboard_back,
      step: module._slalom_step,
    };
    let ended = false;
    let keyboardAway = false;
    let running = false;
    const loop = new RunLoop(game.step, model.waits, (on) => {
      running = on;
      menuBar.setRunning(on);
      windowEl.dataset.run = on ? 'on' : 'off';
    });
    windowEl.dataset.run = 'off';

    // A click's handler runs from a task of its own, never inside the
    // click; a key that comes first lets it run before it.
    let pendingClick = null;
    const runClick = () => {
      if (pendingClick === null) return;
      const item = pendingClick;
      pendingClick = null;
      if (game.click(item) !== 0 && !ended) loop.start();
    };
    menuBar.choose = (item) => {
      pendingClick = item;
      postTask(runClick);
    };
    let touchShift = () => false;
    const shiftDown = (e) => (e.shiftKey || touchShift() ? 1 : 0);
    menuBar.closed = (event) => {
      if (!ended && event?.shiftKey !== undefined) game.back(shiftDown(event));
    };

    // The game has the keyboard unless the menu bar or another part of the
    // page (a link) has it.
    const gameHasKeyboard = () => !menuBar.hasKeyboard() &&
      (document.activeElement === null || document.activeElement === document.body ||
       windowEl.contains(document.activeElement));
    let altAlone = false;
    const onKey = (down) => (e) => {
      if (ended) return;
      runClick();
      if (keyboardAway) {
        keyboardAway = false;
        game.back(shiftDown(e));
      }
      const shortcut = e.ctrlKey || e.metaKey || (e.altKey && e.key !== 'Alt');
      const code = model.keys[e.key];
      const place = menuBar.hasKeyboard() ? model.places.ownMenu : model.places.window;
      // The menu bar's own keys; at idle F10, or Alt pressed and let go
      // alone, gives it the keyboard.
      if (down && menuBar.hasKeyboard() && !shortcut) {
        if (menuBar.onKey(e)) e.preventDefault();
      } else if (down && e.key === 'F10' && !shortcut && gameHasKeyboard()) {
        e.preventDefault();
        if (!running) menuBar.takeKeyboard();
      } else if (gameHasKeyboard() && PAGE_KEYS.has(e.key) && !shortcut) {
        e.preventDefault();
      }
      if (e.key === 'Alt') {
        if (down) altAlone = !e.repeat || altAlone;
        else if (altAlone && !running && gameHasKeyboard()) {
          e.preventDefault();
          menuBar.takeKeyboard();
        }
      } else if (down) {
        altAlone = false;
      }
      if (code !== undefined) game.key(code, down ? 1 : 0, e.repeat ? 1 : 0, place);
    };
    const keyboardLost = () => {
      if (ended) return;
      runClick();
      keyboardAway = true;
      game.lost();
    };
    window.addEventListener('keydown', onKey(true));
    window.addEventListener('keyup', onKey(false));
    window.addEventListener('blur', () => {
      menuBar.shut();
      keyboardLost();
    });
    document.addEventListener('visibilitychange', () => {
      if (!document.hidden) return;
      keyboardLost();
      loop.pageHidden();
    });
    touchShift = watchTouch(screen.canvas, (code, down) => {
      if (ended) return;
      runClick();
      game.key(code, down ? 1 : 0, 0, model.places.window);
    }, model.keys);

    return () => {
      ended = true;
      loop.stop();
      pendingClick = null;
    };
  }

  // The game's two files, fetched and checked by the page's head as soon as
  // it was read (window.slalomLoad). A download that brings nothing for
  // this long is given up.
  const STALL_MS = 20000;
  const load = window.slalomLoad;
  const { LoadFailure } = load;

  // Resets on every sign of progress; rejects `failed` once nothing has come
  // for STALL_MS.
  function watchdog() {
    let timer = 0;
    let reject = null;
    const failed = new Promise((_, r) => { reject = r; });
    const kick = () => {
      clearTimeout(timer);
      timer = setTimeout(() => reject(new LoadFailure('stalled')), STALL_MS);
    };
    kick();
    return { failed, kick, stop: () => clearTimeout(timer) };
  }

  // One line, never a build hint from the compiler's runtime.
  function failureText(reason, loaded) {
    if (loaded) return 'The game stopped because of an error.';
    if (reason instanceof LoadFailure) {
      if (reason.message === 'damaged') return 'The game files are damaged.';
      if (reason.message === 'stalled') return 'Loading the game failed: nothing arrived for 20 seconds.';
    }
    const hint = location.protocol === 'file:' ? ' Open it from a web server, not as a file.' : '';
    return `The game could not be loaded.${hint}`;
  }

  async function boot() {
    if (load.files === undefined) {
      windowEl.hidden = true;
      say('This game needs WebAssembly: install a current Firefox, Chrome, Edge or Safari.');
      return;
    }
    // The drawing area, fitted and showing the title since the page was
    // read (index.html).
    const screen = window.slalomScreen;
    let model = null;
    let menuBar = null;
    let shown = false;
    let stop = () => {};
    let running = false;
    const page = {
      describe: (description) => {
        model = description;
        screen.setSize(model.width, model.height);
        menuBar = new MenuBar(document.getElementById('menubar'), model.menus, () => {}, () => {});
      },
      show: (buffer, offset, rects) => {
        screen.show(buffer, offset, rects);
        if (!shown) statusEl.hidden = true;
        shown = true;
      },
      setChecked: (item, checked) => menuBar?.setChecked(item, checked),
      setEnabled: (item, enabled) => menuBar?.setEnabled(item, enabled),
      ended: () => {
        stop();
        menuBar.shutDown();
        windowEl.hidden = true;
        say('The game has ended.', 'Reload the page to play again.');
      },
    };
    const failed = (reason) => {
      stop();
      menuBar?.shutDown();
      windowEl.hidden = true;
      say(failureText(reason, running), running ? 'Reload the page to play again.' : 'Try again.');
    };
    const progress = (share) => say(`Loading the game… ${Math.round(share * 100)} %`);
    if (load.share > 0) progress(load.share);
    else say('Loading the game…');
    const guard = watchdog();
    load.progress = progress;
    load.arrived = guard.kick;
    try {
      const [wasm] = await Promise.race([load.files, guard.failed]);
      guard.stop();
      const module = await createSlalom({
        slalomPage: page,
        onAbort: (reason) => {
          if (running) failed(reason);
        },
        instantiateWasm: (imports, receive) => {
          WebAssembly.instantiate(wasm, imports).then((instance) => receive(instance, wasm), failed);
          return {};
        },
      });
      running = true;
      stop = play(module, model, screen, menuBar);
    } catch (reason) {
      guard.stop();
      load.abort.abort();
      failed(reason);
    }
  }

  boot();
})();
